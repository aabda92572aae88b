#include "maximise_withdrawal.h"

namespace forms {

// The window manager honours a refusal that comes after the request.
bool withdrawMaximiseRequest(QWindow&) { return false; }

}  // namespace forms

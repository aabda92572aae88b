#include "maximise_withdrawal.h"

namespace forms {

// The window manager honours a refusal that comes after the request.
void withdrawMaximiseRequest(QWindow&) {}

}  // namespace forms

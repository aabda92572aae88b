#include "secondary_window.h"

namespace forms {

// X11 and Wayland give every top-level window its own taskbar entry and leave dialogs without
// an owner to the window manager: the window stays as it is.
void makeSecondaryWindow(QWidget&, QWindow&) {}

}  // namespace forms

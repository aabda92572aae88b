#pragma once
// Which window system Qt draws on.

namespace forms {

// Whether the program is a Wayland client of its own (Qt's wayland platform), where the
// compositor places every window; false on X11, also under XWayland.
bool onWayland();

}  // namespace forms

#pragma once

#include "maximise_withdrawal.h"

class QWidget;

namespace forms {

// Keeps a fixed-size window out of the maximised state, however it is asked for: a title bar that
// offers maximise whatever the window's flags say (Qt's own on Wayland under GNOME and weston),
// a double click on a title bar, a window manager's key. The window returns to its normal state
// at once. The request is first withdrawn by `withdraw` (the window system's own withdrawal; tests
// record the call instead).
void refuseMaximising(QWidget& window, void (*withdraw)(QWindow&) = withdrawMaximiseRequest);

}  // namespace forms

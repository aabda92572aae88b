#pragma once

class QWindow;

namespace forms {

// Withdraws a maximise request that has just been sent for the window, before the window system
// answers it. On Wayland the compositor's answer would be binding: a maximised size that a
// fixed-size window cannot take (weston ends a client that does not take it). Elsewhere nothing
// is sent: the window system lets a refusal come afterwards.
void withdrawMaximiseRequest(QWindow& window);

}  // namespace forms

#pragma once
// A window of the program beside its main window, such as an Info window.

class QWidget;
class QWindow;

namespace forms {

// Makes the top-level window a secondary window: no taskbar button of its own, while the main
// window may still come in front of it. On Windows it gets a dialog frame without an icon and is
// owned by owner, a hidden window of the program's (as a class library's application window owns
// its forms), so it has no Alt+Tab entry either. On X11 it stays a window of its own that asks the
// window manager for no taskbar or pager entry; on Wayland it stays as it is. owner must outlive
// window.
void makeSecondaryWindow(QWidget& window, QWindow& owner);

}  // namespace forms

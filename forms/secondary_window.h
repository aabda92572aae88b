#pragma once
// A window of the program beside its main window, such as an Info window.

class QWidget;
class QWindow;

namespace forms {

// Makes the top-level window a secondary window where the system tells them apart. On Windows it
// gets a dialog frame without an icon and is owned by owner, a hidden window of the program's
// (as a class library's application window owns its forms): so it has no taskbar button or
// Alt+Tab entry of its own, and the main window may still come in front of it. Elsewhere it
// stays a top-level window of its own. owner must outlive window.
void makeSecondaryWindow(QWidget& window, QWindow& owner);

}  // namespace forms

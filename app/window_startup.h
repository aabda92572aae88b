#pragma once

#include <functional>

class QWidget;
namespace forms {
class Application;
}

// Creates the program's windows in their start-up order (the calendar with its icon, then the
// Info window, hidden), shows the calendar and runs the event loop; returns its exit code.
// `beforeLoop` sees the calendar window just before the loop starts. The Info window is
// destroyed before the calendar.
int runWindows(forms::Application& app, const std::function<void(QWidget& calendar)>& beforeLoop = {});

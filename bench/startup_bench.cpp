// The calendar program's start-up, exactly as the program runs it, ending right after the first
// paint of the calendar's status bar (the last control painted): its clock stops there, so that
// no tick already due (where the start is slow, under valgrind) runs after it. bench/startup.sh
// times the whole process against bare_window.
#include <QTimer>
#include <QWidget>

#include "application.h"
#include "quit_after_first_paint.h"
#include "window_startup.h"

int main(int, char** argv) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    forms::Application app(qtArgc, qtArgv);
    QTimer* clock = nullptr;
    QuitAfterFirstPaint quit([&] { clock->stop(); });
    return runWindows(app, [&](QWidget& calendar) {
        clock = calendar.findChild<QTimer*>(QStringLiteral("Timer1"));
        calendar.findChild<QWidget*>(QStringLiteral("StatusBar1"))->installEventFilter(&quit);
    });
}

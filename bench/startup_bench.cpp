// The calendar program's start-up, exactly as the program runs it, ending right after the first
// paint of the calendar's status bar (the last control painted). bench/startup.sh times the whole
// process against bare_window.
//
// With ADVENT_BENCH_HOLD_CLOCK set (the instruction count under valgrind, where the start is so
// slow that the clock would tick before the first paint, which at full speed it never does), the
// clock's timer is stopped before the event loop begins.
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "application.h"
#include "quit_after_first_paint.h"
#include "window_startup.h"

int main(int, char** argv) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    forms::Application app(qtArgc, qtArgv);
    QuitAfterFirstPaint quit;
    return runWindows(app, [&](QWidget& calendar) {
        calendar.findChild<QWidget*>(QStringLiteral("StatusBar1"))->installEventFilter(&quit);
        if (std::getenv("ADVENT_BENCH_HOLD_CLOCK") != nullptr)
            calendar.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    });
}

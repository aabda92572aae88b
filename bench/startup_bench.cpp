// The calendar program's start-up, exactly as the program runs it, ending right after the first
// paint of the calendar's status bar (the last control painted). bench/startup.sh times the whole
// process against bare_window.
#include <QWidget>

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
    });
}

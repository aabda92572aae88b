// The floor for the calendar's start-up: a bare Qt main window (a menu bar, a central widget of
// the calendar's client size and a status bar) at the calendar's place, ending right after its
// status bar's first paint.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include "doors.h"
#include "quit_after_first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addAction(QStringLiteral("Adventskalender"));
    auto* client = new QWidget;
    client->setFixedSize(advent::kCalendarClientSize.width, advent::kCalendarClientSize.height);
    window.setCentralWidget(client);
    window.statusBar()->showMessage(QStringLiteral("00:00:00"));
    window.move(advent::kCalendarFrameCorner.x, advent::kCalendarFrameCorner.y);
    QuitAfterFirstPaint quit;
    window.statusBar()->installEventFilter(&quit);
    window.show();
    return app.exec();
}

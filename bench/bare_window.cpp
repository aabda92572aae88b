// The floor for the calendar's start-up: a bare Qt main window (the calendar's menu bar, a
// central widget of the calendar's client size and a status bar) at the calendar's place, ending
// right after its status bar's first paint.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "build_settings.h"
#include "doors.h"
#include "quit_after_first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    // The calendar's menu bar: its menu of three entries, and the club's address.
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Adventskalender"));
    menu->addAction(QStringLiteral("&Info"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Beenden"));
    window.menuBar()->addAction(QStringLiteral("&") + QString::fromUtf8(advent::build::kClubWebAddress));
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

// The floor for the calendar's start-up: a bare Qt main window (a menu bar, an 801 x 619 central
// widget and a status bar), ending right after its status bar's first paint.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include "quit_after_first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addAction(QStringLiteral("Adventskalender"));
    auto* client = new QWidget;
    client->setFixedSize(801, 619);
    window.setCentralWidget(client);
    window.statusBar()->showMessage(QStringLiteral("00:00:00"));
    window.move(188, 296);
    QuitAfterFirstPaint quit;
    window.statusBar()->installEventFilter(&quit);
    window.show();
    return app.exec();
}

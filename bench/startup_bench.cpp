// Start-up to the first painted window, for the calendar and for a bare Qt main window of the
// same size. Prints "<mode> <milliseconds> <peak RSS in KiB>".
//   startup_bench calendar | bare
#include <sys/resource.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "adventskalender.h"
#include "application.h"
#include "clock.h"
#include "desktop_services_opener.h"
#include "status_bar.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ends the event loop right after the watched widget has been painted for the first time.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(Clock::time_point start) : m_start(start) {}
    double milliseconds = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && milliseconds == 0) {
            QTimer::singleShot(0, [this] {
                milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - m_start).count();
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    Clock::time_point m_start;
};

long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    const bool calendar = argc > 1 && std::strcmp(argv[1], "calendar") == 0;
    forms::Application app(argc, argv);
    app.setTitle(QStringLiteral("Adventskalender"));
    FirstPaint watcher(start);
    if (calendar) {
        const advent::SystemClock clock;
        forms::DesktopServicesOpener opener;
        TTannhelmAdventskalender window({clock, app, opener});
        window.StatusBar1->installEventFilter(&watcher);  // the last control painted
        window.show();
        app.exec();
    } else {
        QMainWindow window;
        window.menuBar()->addAction(QStringLiteral("Adventskalender"));
        auto* client = new QWidget;
        client->setFixedSize(801, 619);
        window.setCentralWidget(client);
        window.move(188, 296);
        client->installEventFilter(&watcher);
        window.show();
        app.exec();
    }
    std::printf("%s %.2f %ld\n", calendar ? "calendar" : "bare", watcher.milliseconds, peakRssKiB());
    return 0;
}

// Preloaded into a Qt program (LD_PRELOAD), ends it right after its first frame: the first paint
// of any of its widgets, once that paint and the frame's flush are done. So a benchmark times the
// program exactly as a user starts it, from exec to its first picture on the screen, with no code
// of the program's changed and no exit counted.
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

class FirstFrameExit : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] { ::_exit(0); });
        }
        return false;
    }

  private:
    bool m_seen = false;
};

void watchForTheFirstFrame() { QCoreApplication::instance()->installEventFilter(new FirstFrameExit); }

// Runs as the library is loaded, before main: the application object calls it once it exists.
[[maybe_unused]] const bool kWatching = [] {
    qAddPreRoutine(watchForTheFirstFrame);
    return true;
}();

}  // namespace

// Preloaded into a Qt program (LD_PRELOAD), times each click from the moment its release reaches
// the program to the end of the paint it brings: the widgets painted in one go after the release
// (a repaint draws a region's widgets back to front without a return to the event loop, then puts
// the region on the screen). Appends one line a click to the file named by ADVENT_CLICK_TIMES:
// "<µs to the painted door> <µs until the event loop runs again>" (the second includes whatever
// the click's handler does after painting, such as a write), and "shown" after the first frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

using Clock = std::chrono::steady_clock;

long long microsecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

void append(const char* line) {
    const char* name = std::getenv("ADVENT_CLICK_TIMES");
    if (FILE* out = name ? std::fopen(name, "a") : nullptr) {
        std::fputs(line, out);
        std::fclose(out);
    }
}

class ClickToPaint : public QObject {
  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint) return paintTimed(receiver, event);
        if (event->type() == QEvent::MouseButtonRelease && event->spontaneous() && m_state == State::Idle) {
            m_release = Clock::now();
            m_state = State::AwaitingPaint;
        }
        return false;
    }

  private:
    enum class State { FirstFrame, Idle, AwaitingPaint, Painting };

    // Paints the widget here, so that the time taken is the paint's end.
    bool paintTimed(QObject* receiver, QEvent* event) {
        if (m_state == State::FirstFrame) {
            m_state = State::Idle;
            append("shown\n");
        }
        if (m_state != State::AwaitingPaint && m_state != State::Painting) return false;
        receiver->event(event);
        m_paintedAfter = microsecondsSince(m_release);
        if (m_state == State::AwaitingPaint) QTimer::singleShot(0, this, &ClickToPaint::answered);
        m_state = State::Painting;
        return true;
    }

    // The event loop runs again: the paints are over, and so is the click's handler.
    void answered() {
        char line[64];
        std::snprintf(line, sizeof line, "%lld %lld\n", m_paintedAfter, microsecondsSince(m_release));
        append(line);
        m_state = State::Idle;
    }

    State m_state = State::FirstFrame;
    Clock::time_point m_release;
    long long m_paintedAfter = 0;
};

void watchClicks() { QCoreApplication::instance()->installEventFilter(new ClickToPaint); }

// Runs as the library is loaded, before main: the application object calls it once it exists.
[[maybe_unused]] const bool kWatching = [] {
    qAddPreRoutine(watchClicks);
    return true;
}();

}  // namespace

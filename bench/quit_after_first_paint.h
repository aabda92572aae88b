#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

// Ends the event loop right after the first paint of the widget it watches, so that a benchmark
// times a process from exec to its first picture on the screen; what the program would do next
// (a timer already due) is stopped at that paint. Qt alone, for both programs.
class QuitAfterFirstPaint : public QObject {
  public:
    explicit QuitAfterFirstPaint(std::function<void()> stopTheRest = {})
        : m_stopTheRest(std::move(stopTheRest)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        if (m_stopTheRest) m_stopTheRest();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }

  private:
    std::function<void()> m_stopTheRest;
};

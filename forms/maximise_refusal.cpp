#include "maximise_refusal.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace forms {
namespace {

class MaximiseRefusal : public QObject {
  public:
    explicit MaximiseRefusal(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->windowState() & Qt::WindowMaximized)
                window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
        }
        return false;
    }
};

}  // namespace

void refuseMaximising(QWidget& window) { new MaximiseRefusal(window); }

}  // namespace forms

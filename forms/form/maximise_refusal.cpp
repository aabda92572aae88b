#include "maximise_refusal.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace forms {
namespace {

// Watches the native window, through which every way of asking passes: a title bar the program
// draws itself (Qt's own on Wayland) asks it directly, a window manager's change is reported to
// it before the widget hears of it. A maximise request is withdrawn at once where the window
// system would hold the window to it, and the window returned to its normal state.
class MaximiseRefusal : public QObject {
  public:
    MaximiseRefusal(QWidget& window, void (*withdraw)(QWindow&)) : QObject(&window), m_withdraw(withdraw) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) watch(static_cast<QWidget*>(watched)->windowHandle());
        return false;
    }

  private:
    void watch(QWindow* handle) {
        if (!handle || handle == m_watched) return;
        m_watched = handle;
        connect(handle, &QWindow::windowStateChanged, this, [this, handle](Qt::WindowState state) {
            if (state != Qt::WindowMaximized) return;
            m_withdraw(*handle);
            handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized);
        });
    }

    void (*m_withdraw)(QWindow&);
    QPointer<QWindow> m_watched;
};

}  // namespace

void refuseMaximising(QWidget& window, void (*withdraw)(QWindow&)) { new MaximiseRefusal(window, withdraw); }

}  // namespace forms

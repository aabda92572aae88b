#include "maximise_refusal.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "maximise_withdrawal.h"

namespace forms {
namespace {

class MaximiseRefusal : public QObject {
  public:
    explicit MaximiseRefusal(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::Show: watchRequests(*window); break;
            case QEvent::WindowStateChange:
                // Maximised by the window system (its own title bar, a key): back to normal.
                if (window->windowState() & Qt::WindowMaximized)
                    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
                break;
            default: break;
        }
        return false;
    }

  private:
    // A title bar that the program draws itself (Qt's own on Wayland) asks the native window
    // directly; that request is withdrawn at once, and the native window told it is normal.
    void watchRequests(QWidget& window) {
        QWindow* handle = window.windowHandle();
        if (!handle || handle == m_watched) return;
        m_watched = handle;
        connect(handle, &QWindow::windowStateChanged, this, [handle](Qt::WindowState state) {
            if (state != Qt::WindowMaximized) return;
            withdrawMaximiseRequest(*handle);
            handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized);
        });
    }

    QPointer<QWindow> m_watched;
};

}  // namespace

void refuseMaximising(QWidget& window) { new MaximiseRefusal(window); }

}  // namespace forms

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "secondary_window.h"

namespace forms {
namespace {

xcb_atom_t atomOf(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Asks for no taskbar and no pager entry each time the window is shown: a client sets the state
// of a window not yet mapped, and the window manager drops it when the window is hidden. Qt keeps
// the states it does not set itself.
class SkipTaskbar : public QObject {
  public:
    SkipTaskbar(QWidget& window, xcb_connection_t* connection)
        : QObject(&window),
          m_connection(connection),
          m_state(atomOf(connection, "_NET_WM_STATE")),
          m_skips{atomOf(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                  atomOf(connection, "_NET_WM_STATE_SKIP_PAGER")} {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            const auto window = static_cast<xcb_window_t>(static_cast<QWidget*>(watched)->winId());
            xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, window, m_state, XCB_ATOM_ATOM, 32, 2,
                                m_skips);
        }
        return false;
    }

  private:
    xcb_connection_t* m_connection;
    xcb_atom_t m_state;
    xcb_atom_t m_skips[2];
};

}  // namespace

// X11: a top-level window of its own (a transient one would stay above the main window) that asks
// the window manager for no taskbar or pager entry. Wayland has no such request: the compositor
// decides.
void makeSecondaryWindow(QWidget& window, QWindow&) {
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        new SkipTaskbar(window, x11->connection());
}

}  // namespace forms

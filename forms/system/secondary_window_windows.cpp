#include "secondary_window.h"

#include <QWidget>
#include <QWindow>

namespace forms {

void makeSecondaryWindow(QWidget& window, QWindow& owner) {
    // Qt gives a dialog with a close button and no system menu (which Qt adds to a plain window's
    // close button) WS_EX_DLGMODALFRAME, a frame that shows no icon, and makes a top-level
    // window's transient parent its owner.
    window.setWindowFlags((window.windowFlags() & ~(Qt::WindowType_Mask | Qt::WindowSystemMenuHint)) |
                          Qt::Dialog);
    owner.create();
    window.winId();
    window.windowHandle()->setTransientParent(&owner);
}

}  // namespace forms

#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QWindow>

#include "maximise_withdrawal.h"
#include "window_system.h"
#include "xdg-shell-client-protocol.h"

namespace forms {

void withdrawMaximiseRequest(QWindow& window) {
    if (!onWayland()) return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* toplevel =
        native ? static_cast<xdg_toplevel*>(native->nativeResourceForWindow("xdg_toplevel", &window))
               : nullptr;
    if (!toplevel) return;
    // Sent right behind the request, so the compositor's one answer is the normal state.
    xdg_toplevel_unset_maximized(toplevel);
}

}  // namespace forms

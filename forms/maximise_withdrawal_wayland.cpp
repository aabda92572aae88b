#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QWindow>

#include "maximise_withdrawal.h"
#include "xdg-shell-client-protocol.h"

namespace forms {

bool withdrawMaximiseRequest(QWindow& window) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* toplevel =
        native ? static_cast<xdg_toplevel*>(native->nativeResourceForWindow("xdg_toplevel", &window))
               : nullptr;
    if (!toplevel) return false;
    // Sent right behind the request, so the compositor's one answer is the normal state.
    xdg_toplevel_unset_maximized(toplevel);
    return true;
}

}  // namespace forms

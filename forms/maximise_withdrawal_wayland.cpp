#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QWindow>

#include "maximise_withdrawal.h"
#include "xdg-shell-client-protocol.h"

namespace forms {

void withdrawMaximiseRequest(QWindow& window) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* toplevel =
        native ? static_cast<xdg_toplevel*>(native->nativeResourceForWindow("xdg_toplevel", &window))
               : nullptr;
    if (!toplevel) return;
    // Sent right behind the request, so the compositor's one answer is the normal state.
    xdg_toplevel_unset_maximized(toplevel);
}

}  // namespace forms

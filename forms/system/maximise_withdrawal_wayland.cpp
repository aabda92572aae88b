#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QWindow>

#include "maximise_withdrawal.h"
#include "window_system.h"
#include "xdg-shell-client-protocol.h"

namespace forms {
namespace {

// The one call of the Wayland client library this needs, from the copy that Qt's Wayland platform
// has loaded: the program itself neither links nor loads the library, which an X11 session never
// needs.
using MarshalFlags = wl_proxy* (*)(wl_proxy*, uint32_t opcode, const wl_interface*, uint32_t version,
                                   uint32_t flags, ...);
using GetVersion = uint32_t (*)(wl_proxy*);

}  // namespace

void withdrawMaximiseRequest(QWindow& window) {
    if (!onWayland()) return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* toplevel =
        native ? static_cast<wl_proxy*>(native->nativeResourceForWindow("xdg_toplevel", &window)) : nullptr;
    void* library = toplevel ? ::dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD) : nullptr;
    if (!library) return;
    const auto marshal = reinterpret_cast<MarshalFlags>(::dlsym(library, "wl_proxy_marshal_flags"));
    const auto version = reinterpret_cast<GetVersion>(::dlsym(library, "wl_proxy_get_version"));
    // Sent right behind the request, so the compositor's one answer is the normal state (what
    // xdg_toplevel_unset_maximized sends).
    if (marshal && version) marshal(toplevel, XDG_TOPLEVEL_UNSET_MAXIMIZED, nullptr, version(toplevel), 0);
    ::dlclose(library);
}

}  // namespace forms

/*
 * Tells Wayland by the name of Qt's platform plugin.
 */
#include "window_system.h"

#include <QGuiApplication>

namespace forms {

// A prefix test, so "wayland-egl" counts as well as "wayland".
bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace forms

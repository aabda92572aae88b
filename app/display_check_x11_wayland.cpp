/*
 * Accepts the first of three environment variables that holds text, and otherwise builds the
 * message that main prints before it exits.
 */
#include <cstdlib>

#include "display_check.h"

std::optional<std::string> missingDisplay(const char* programPath) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset.
        if (value != nullptr && *value != '\0') return std::nullopt;
    }
    return std::string(
               "no display found (DISPLAY is not set); run it under a virtual display: xvfb-run -a ") +
           programPath;
}

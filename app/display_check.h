#pragma once

#include <optional>
#include <string>

// Where a display is named by environment variables (X11, Wayland), says why the program cannot
// show a window when none is named; nothing where there is always a display (Windows).
std::optional<std::string> missingDisplay(const char* programPath);

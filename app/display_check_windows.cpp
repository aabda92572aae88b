/*
 * Reports no problem whatever the program path, so start-up goes straight on.
 */
#include "display_check.h"

std::optional<std::string> missingDisplay(const char*) { return std::nullopt; }

#pragma once

#include <string>
#include <string_view>

namespace advent {

// The path of the running executable as the system reports it (/proc/self/exe on Linux,
// GetModuleFileNameW on Windows), in UTF-8; empty when it cannot be had.
std::string runningExecutablePath();

// The characters that end a folder's name in such a path.
std::string_view directorySeparators();

}  // namespace advent

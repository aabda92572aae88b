#include <unistd.h>

#include <climits>

#include "executable_path.h"

namespace advent {

std::string runningExecutablePath() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    return std::string(path, static_cast<std::size_t>(length));
}

std::string_view directorySeparators() { return "/"; }

}  // namespace advent

#include "progress_file.h"

#include <unistd.h>

#include <climits>
#include <stdexcept>

namespace advent {

std::string progressKey(int door) { return "Schl\xFCssel" + std::to_string(door); }

std::string progressValue(int door) { return std::to_string(door); }

std::string programDirectory(const std::string& executablePath) {
    const std::size_t slash = executablePath.rfind('/');
    if (slash == std::string::npos)
        throw std::logic_error(
            "Assertion fehlgeschlagen: Programmverzeichnis leer (Adventskalender, GetAppPath)");
    return executablePath.substr(0, slash + 1);
}

std::string runningExecutablePath() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    return std::string(path, static_cast<std::size_t>(length));
}

}  // namespace advent

#include <windows.h>

#include <vector>

#include "executable_path.h"
#include "windows_text.h"

namespace advent {

std::string runningExecutablePath() {
    // Paths may be longer than MAX_PATH: grow the buffer until the whole path fits.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return utf8FromWide(std::wstring_view(path.data(), length));
        if (path.size() >= 32768) return {};  // longer than any Windows path
        path.resize(path.size() * 2);
    }
}

std::string_view directorySeparators() { return "\\/"; }

}  // namespace advent

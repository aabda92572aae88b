#include <windows.h>

#include <vector>

#include "executable_path.h"

namespace advent {

std::string runningExecutablePath() {
    // Paths may be longer than MAX_PATH: grow the buffer until the whole path fits.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            const int wide = static_cast<int>(length);
            const int bytes =
                ::WideCharToMultiByte(CP_UTF8, 0, path.data(), wide, nullptr, 0, nullptr, nullptr);
            std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
            ::WideCharToMultiByte(CP_UTF8, 0, path.data(), wide, utf8.data(), bytes, nullptr, nullptr);
            return utf8;
        }
        if (path.size() >= 32768) return {};  // longer than any Windows path
        path.resize(path.size() * 2);
    }
}

std::string_view directorySeparators() { return "\\/"; }

}  // namespace advent

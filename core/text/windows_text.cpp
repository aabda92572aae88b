/*
 * Converts in two passes each way: the first call only counts the units needed, the second fills a
 * string of exactly that size.
 */
#include "windows_text.h"

#include <windows.h>

namespace advent {

std::string utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    // The explicit length keeps a terminating null out of the count, and the flag makes an
    // unpaired surrogate fail instead of becoming a replacement character.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, nullptr, 0,
                                            nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, utf8.data(), bytes, nullptr,
                          nullptr);
    return utf8;
}

bool wideFromUtf8(std::string_view text, std::wstring& wide) {
    wide.clear();
    if (text.empty()) return true;
    const int length = static_cast<int>(text.size());
    const int units = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    // The output was cleared above, so a failed conversion leaves it empty.
    if (units <= 0) return false;
    wide.resize(static_cast<std::size_t>(units));
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), units);
    return true;
}

}  // namespace advent

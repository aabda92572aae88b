#pragma once
// Text between the program (UTF-8) and the Windows API (UTF-16), on Windows.

#include <string>
#include <string_view>

namespace advent {

// The UTF-16 text in UTF-8; empty when it cannot be converted (an unpaired surrogate).
std::string utf8FromWide(std::wstring_view text);

// The UTF-8 text in UTF-16; nothing (false) when it is not valid UTF-8.
bool wideFromUtf8(std::string_view text, std::wstring& wide);

}  // namespace advent

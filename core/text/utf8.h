#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace advent {

// Whether the bytes are well-formed UTF-8: shortest forms only, no surrogates, nothing above
// U+10FFFF.
bool isValidUtf8(std::string_view text);

// The length (1 to 4) of the well-formed UTF-8 sequence that text begins with, or 0 when it
// begins with none (or is empty). With surrogates, the three-byte form of a surrogate counts.
std::size_t utf8SequenceLength(std::string_view text, bool surrogates = false);

// The code point of a sequence that utf8SequenceLength measured.
char32_t decodeUtf8(std::string_view sequence);

// Appends the code point (at most U+10FFFF; a surrogate in its three-byte form) in UTF-8.
void appendUtf8(std::string& text, char32_t codePoint);

}  // namespace advent

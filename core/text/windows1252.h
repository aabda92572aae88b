#pragma once
// Windows-1252, the single-byte code page of western Windows, beside Unicode.

#include <cstddef>
#include <optional>
#include <string_view>

namespace advent {

// The character of the byte; the five bytes the code page leaves free are the C1 controls of the
// same number, as Windows maps them.
char32_t fromWindows1252(unsigned char byte);

// The byte of the character, or nothing when the code page has none.
std::optional<unsigned char> toWindows1252(char32_t character);

// The character at `at` of a UTF-8 text, moving `at` past it; a byte that begins no well-formed
// sequence (a surrogate's three-byte form counts) is read as Windows-1252, as an older writer's.
char32_t nextCharacter(std::string_view text, std::size_t& at);

}  // namespace advent

/*
 * Maps between Windows-1252 bytes and code points through one table for 0x80 to 0x9F, and reads
 * texts that mix UTF-8 with such bytes.
 */
#include "windows1252.h"

#include <array>

#include "utf8.h"

namespace advent {
namespace {

// The characters of the bytes 0x80 to 0x9F; every other byte is the code point of its number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t fromWindows1252(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

std::optional<unsigned char> toWindows1252(char32_t character) {
    // Code points 0x80 to 0x9F must go through the table: U+0081 is found there and gives 0x81,
    // but U+0080 is not and gives nothing.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == character) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

char32_t nextCharacter(std::string_view text, std::size_t& at) {
    const std::size_t length = utf8SequenceLength(text.substr(at), true);
    // Needs at < text.size(). A lone E4 before "b" gives U+00E4 and moves one byte, so the next
    // call starts at "b".
    if (length == 0) return fromWindows1252(static_cast<unsigned char>(text[at++]));
    const char32_t character = decodeUtf8(text.substr(at, length));
    at += length;
    return character;
}

}  // namespace advent

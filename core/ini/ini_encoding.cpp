/*
 * Lets the INI rules, which work on Windows-1252 or UTF-8 text, serve UTF-16 LE files as well.
 * Reading and writing follow one path: detect the encoding from the bytes, bring the Windows-1252
 * names into the matching text form, run the search or the change, and convert the result back.
 * The encoding is worked out afresh on each call, and nothing is kept between calls.
 */
#include "ini_encoding.h"

#include "ini_text.h"
#include "utf8.h"
#include "windows1252.h"

namespace advent::ini {
namespace {

// The mark is not stripped: as text it becomes U+FEFF, the UTF-8 byte-order mark that the line
// reader skips, and bytesOf turns it back into FF FE.
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

bool beyondAscii(std::string_view bytes) {
    for (const char byte : bytes)
        if (static_cast<unsigned char>(byte) >= 0x80) return true;
    return false;
}

std::string utf8FromUtf16Le(std::string_view bytes) {
    std::string text;
    // A two-byte unit takes at most three bytes in UTF-8.
    text.reserve(bytes.size() * 3 / 2);
    const auto unitAt = [&](std::size_t at) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[at]) |
                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t unit = unitAt(at);
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < bytes.size()) {
            const char32_t low = unitAt(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of
                // two skips the low half; the loop adds its own two.
                appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        appendUtf8(text, unit);  // an unpaired surrogate too
    }
    // A last byte without its pair (a file cut short) reads as the unit it begins, as Windows reads it.
    if (at < bytes.size()) appendUtf8(text, static_cast<unsigned char>(bytes[at]));
    return text;
}

std::string utf16LeFromUtf8(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    const auto put = [&](char32_t unit) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    };
    for (std::size_t at = 0; at < text.size();) {
        const char32_t character = nextCharacter(text, at);
        if (character >= 0x10000) {
            // The reverse split: 0x1F600 leaves 0xF600, whose upper bits 0x3D give D83D and whose
            // lower ten bits 0x200 give DE00.
            put(0xD800 + ((character - 0x10000) >> 10));
            put(0xDC00 + ((character - 0x10000) & 0x3FF));
        } else {
            put(character);
        }
    }
    return bytes;
}

// For a UTF-8 or UTF-16 file the single byte FC (ü) becomes C3 BC, so that it can match the text
// being searched.
std::string textFromWindows1252(std::string_view name, Encoding encoding) {
    if (encoding == Encoding::Windows1252) return std::string(name);
    std::string text;
    for (const char byte : name) appendUtf8(text, fromWindows1252(static_cast<unsigned char>(byte)));
    return text;
}

std::string windows1252FromText(std::string_view text, Encoding encoding) {
    if (encoding == Encoding::Windows1252) return std::string(text);
    std::string name;
    // nextCharacter moves at forward itself, so the loop has no step of its own.
    for (std::size_t at = 0; at < text.size();)
        name += static_cast<char>(toWindows1252(nextCharacter(text, at)).value_or('?'));
    return name;
}

// UTF-16 counts as UTF-8 here because textOf has already converted it. The choice decides how
// names are compared and how a value's length is counted.
Characters charactersOf(Encoding encoding) {
    return encoding == Encoding::Windows1252 ? Characters::Windows1252 : Characters::Utf8;
}

}  // namespace

Encoding encodingOf(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeBom)) return Encoding::Utf16Le;
    // Pure ASCII fails beyondAscii and falls through to Windows-1252: it reads the same either
    // way, but an ü added later is written as the single byte FC.
    if (bytes.starts_with(kUtf8Bom) || (beyondAscii(bytes) && isValidUtf8(bytes))) return Encoding::Utf8;
    return Encoding::Windows1252;
}

std::string textOf(std::string_view bytes, Encoding encoding) {
    return encoding == Encoding::Utf16Le ? utf8FromUtf16Le(bytes) : std::string(bytes);
}

std::string bytesOf(std::string_view text, Encoding encoding) {
    return encoding == Encoding::Utf16Le ? utf16LeFromUtf8(text) : std::string(text);
}

std::vector<std::optional<std::string>> findValuesInFile(std::string_view bytes, std::string_view section,
                                                         std::span<const std::string_view> keys) {
    const Encoding encoding = encodingOf(bytes);
    std::vector<std::string> names;
    for (const std::string_view key : keys) names.push_back(textFromWindows1252(key, encoding));
    // The views are taken only once names is complete, since a growing vector moves its strings
    // and could leave earlier views dangling.
    const std::vector<std::string_view> nameViews(names.begin(), names.end());
    std::vector<std::optional<std::string>> values = findValues(
        textOf(bytes, encoding), textFromWindows1252(section, encoding), nameViews, charactersOf(encoding));
    for (std::optional<std::string>& value : values)
        if (value) value = windows1252FromText(*value, encoding);
    return values;
}

std::string withValueInFile(std::string_view bytes, std::string_view section, std::string_view key,
                            std::string_view value) {
    const Encoding encoding = encodingOf(bytes);
    const auto inFile = [&](std::string_view name) { return textFromWindows1252(name, encoding); };
    // The whole content goes to text and back, so untouched lines keep their bytes only because
    // bytesOf undoes textOf.
    return bytesOf(withValue(textOf(bytes, encoding), inFile(section), inFile(key), inFile(value),
                             charactersOf(encoding)),
                   encoding);
}

}  // namespace advent::ini

#pragma once
// The encodings an INI file is saved in by the program and by today's editors, and the text the
// INI rules (ini_text.h) read in each: Windows-1252 bytes as they are, UTF-8 as it is, UTF-16 LE
// as UTF-8. A file keeps its encoding: what is written into it is written in that encoding.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace advent::ini {

enum class Encoding {
    Windows1252,  // every file that is neither of these, as the program makes a new one
    Utf8,         // begins with a UTF-8 byte-order mark, or is valid UTF-8 beyond ASCII
    Utf16Le,      // begins with a UTF-16 little-endian byte-order mark
};

// The encoding the file's bytes are in.
Encoding encodingOf(std::string_view bytes);

// The file's bytes as text: UTF-16 LE becomes UTF-8, where an unpaired surrogate keeps its
// three-byte form, so that bytesOf gives the same bytes back. (The one exception: a last byte
// without its pair reads as the unit it begins, which bytesOf writes whole.)
std::string textOf(std::string_view bytes, Encoding encoding);
// The text as the file's bytes; the inverse of textOf.
std::string bytesOf(std::string_view text, Encoding encoding);

// findValues and withValue (ini_text.h) on a file's bytes in its encoding, with Windows-1252
// names and values: what is written goes in the file's encoding (a character beyond Windows-1252
// is read as '?').
std::vector<std::optional<std::string>> findValuesInFile(std::string_view bytes, std::string_view section,
                                                         std::span<const std::string_view> keys);
std::string withValueInFile(std::string_view bytes, std::string_view section, std::string_view key,
                            std::string_view value);

}  // namespace advent::ini

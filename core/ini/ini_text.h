#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The Windows profile (INI) format on the text of a file, without any I/O. The text is single-byte
// Windows-1252 or UTF-8 (ini_encoding.h makes it of a file's bytes); names and values given and
// returned are in the text's characters. Rules: lines end in CR LF, CR or LF; a line whose first
// non-blank character is ';' is a comment; "[name]" starts a section; "key=value" is an entry;
// names match without regard to case and blanks around names and values do not count; one pair of
// matching quotes around a value is dropped on reading; the first matching section and key win.
// A UTF-8 byte-order mark at the very start is not part of the first line.
namespace advent::ini {

// How a text writes its characters.
enum class Characters { Windows1252, Utf8 };

// The UTF-8 byte-order mark (which also marks a file as UTF-8, ini_encoding.h).
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The longest value a read returns; longer values are cut.
inline constexpr std::size_t kMaxValueLength = 2047;

// The value of key in section, or nothing when the section or the key is missing.
std::optional<std::string> findValue(std::string_view content, std::string_view section, std::string_view key,
                                     Characters characters = Characters::Windows1252);

// The values of several keys of one section, found in one pass over the content; each is
// nothing when missing.
std::vector<std::optional<std::string>> findValues(std::string_view content, std::string_view section,
                                                   std::span<const std::string_view> keys,
                                                   Characters characters = Characters::Windows1252);

// The content with key set to value in section: the first matching entry line is rewritten in
// place (keeping its line end); otherwise a new entry goes after the last non-blank line of the
// section; a missing section is appended at the end, on a new line. New lines end in CR LF.
// Every other byte stays as it was.
std::string withValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value, Characters characters = Characters::Windows1252);

// Case-insensitive equality of two names, as Windows-1252 folds case (in UTF-8 too, where a byte
// that begins no character is read as Windows-1252).
bool sameName(std::string_view a, std::string_view b, Characters characters = Characters::Windows1252);

}  // namespace advent::ini

#include "ini_text.h"

#include <vector>

#include "windows1252.h"

namespace advent::ini {
namespace {

// One line of the file: its text without the line end, and where the line end stops.
struct Line {
    std::size_t begin;  // first byte of the text
    std::size_t end;    // one past the text
    std::size_t next;   // one past the line end
};

// Walks the lines of a content one at a time, holding nothing but its place.
class LineReader {
  public:
    explicit LineReader(std::string_view content)
        : m_content(content), m_at(content.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0) {}

    // The next line, or false at the end.
    bool next(Line& line) {
        if (m_at >= m_content.size()) return false;
        std::size_t end = m_at;
        while (end < m_content.size() && m_content[end] != '\r' && m_content[end] != '\n') ++end;
        std::size_t after = end;
        if (after < m_content.size() && m_content[after] == '\r') ++after;
        if (after < m_content.size() && m_content[after] == '\n' && (after == end || m_content[end] == '\r'))
            ++after;
        line = {m_at, end, after};
        m_at = after;
        return true;
    }

  private:
    std::string_view m_content;
    std::size_t m_at;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The upper case of each lower-case letter of Windows-1252.
char32_t foldCase(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;  // and à..þ
    switch (c) {
        case 0x161: return 0x160;  // š
        case 0x153: return 0x152;  // œ
        case 0x17E: return 0x17D;  // ž
        case 0xFF: return 0x178;   // ÿ
        default: return c;
    }
}

// The name of a section header line, or nothing for other lines.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    const std::size_t close = line.find(']');
    return trim(close == std::string_view::npos ? line : line.substr(0, close));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

// The key and value of an entry line, or nothing for comments and lines without '='.
std::optional<Entry> entry(std::string_view line) {
    const std::string_view trimmed = trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Entry{trim(trimmed.substr(0, equals)), trim(trimmed.substr(equals + 1))};
}

std::string_view text(std::string_view content, const Line& line) {
    return content.substr(line.begin, line.end - line.begin);
}

// What one pass over the first section of a name finds: its header, its first entry of the key
// and its last non-blank line.
struct SectionScan {
    std::optional<Line> header;
    std::optional<Line> entryLine;
    Line lastNonBlank{};
};

// Visits each entry line of the first section named `section`, in order, until visit says stop.
template <typename Visit>
std::optional<Line> walkSection(std::string_view content, std::string_view section, Characters characters,
                                Visit&& visit) {
    LineReader reader(content);
    Line line{};
    while (reader.next(line)) {
        const auto name = sectionName(text(content, line));
        if (!name || !sameName(*name, section, characters)) continue;
        const Line header = line;
        while (reader.next(line) && !sectionName(text(content, line))) {
            if (!visit(line)) break;
        }
        return header;
    }
    return std::nullopt;
}

SectionScan scanSection(std::string_view content, std::string_view section, std::string_view key,
                        Characters characters) {
    SectionScan scan;
    scan.header = walkSection(content, section, characters, [&](const Line& line) {
        const std::string_view lineText = text(content, line);
        if (!trim(lineText).empty()) scan.lastNonBlank = line;
        const auto e = entry(lineText);
        if (e && sameName(e->key, key, characters)) {
            scan.entryLine = line;
            return false;
        }
        return true;
    });
    if (scan.header && scan.lastNonBlank.next == 0) scan.lastNonBlank = *scan.header;
    return scan;
}

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The value's first kMaxValueLength characters.
std::string_view cut(std::string_view value, Characters characters) {
    if (characters == Characters::Windows1252) return value.substr(0, kMaxValueLength);
    std::size_t at = 0;
    for (std::size_t count = 0; count < kMaxValueLength && at < value.size(); ++count)
        nextCharacter(value, at);
    return value.substr(0, at);
}

}  // namespace

bool sameName(std::string_view a, std::string_view b, Characters characters) {
    if (characters == Characters::Windows1252) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (foldCase(fromWindows1252(static_cast<unsigned char>(a[i]))) !=
                foldCase(fromWindows1252(static_cast<unsigned char>(b[i]))))
                return false;
        return true;
    }
    std::size_t atA = 0, atB = 0;
    while (atA < a.size() && atB < b.size())
        if (foldCase(nextCharacter(a, atA)) != foldCase(nextCharacter(b, atB))) return false;
    return atA == a.size() && atB == b.size();
}

std::optional<std::string> findValue(std::string_view content, std::string_view section, std::string_view key,
                                     Characters characters) {
    const std::string_view keys[] = {key};
    return std::move(findValues(content, section, keys, characters).front());
}

std::vector<std::optional<std::string>> findValues(std::string_view content, std::string_view section,
                                                   std::span<const std::string_view> keys,
                                                   Characters characters) {
    std::vector<std::optional<std::string>> values(keys.size());
    std::size_t missing = keys.size();
    walkSection(content, section, characters, [&](const Line& line) {
        const auto e = entry(text(content, line));
        if (!e) return true;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (values[i] || !sameName(e->key, keys[i], characters)) continue;
            values[i] = std::string(cut(unquote(e->value), characters));
            --missing;
        }
        return missing > 0;
    });
    return values;
}

std::string withValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value, Characters characters) {
    const std::string entryLine = std::string(key) + '=' + std::string(value);
    std::string result;
    result.reserve(content.size() + entryLine.size() + section.size() + 8);
    const SectionScan scan = scanSection(content, section, key, characters);

    if (!scan.header) {
        result.append(content);
        if (!content.empty() && content.back() != '\n' && content.back() != '\r') result += "\r\n";
        result += '[' + std::string(section) + "]\r\n" + entryLine + "\r\n";
        return result;
    }
    if (scan.entryLine) {
        result.append(content.substr(0, scan.entryLine->begin));
        result += entryLine;
        result.append(content.substr(scan.entryLine->end));
        return result;
    }
    // After the section's last non-blank line.
    const Line& after = scan.lastNonBlank;
    result.append(content.substr(0, after.next));
    if (after.next == after.end) result += "\r\n";  // the line had no line end (end of file)
    result += entryLine + "\r\n";
    result.append(content.substr(after.next));
    return result;
}

}  // namespace advent::ini

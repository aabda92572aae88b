#include "ini_text.h"

#include <vector>

namespace advent::ini {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// One line of the file: its text without the line end, and where the line end stops.
struct Line {
    std::size_t begin;  // first byte of the text
    std::size_t end;    // one past the text
    std::size_t next;   // one past the line end
};

std::vector<Line> splitLines(std::string_view content) {
    std::vector<Line> lines;
    std::size_t at = content.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    while (at < content.size()) {
        std::size_t end = at;
        while (end < content.size() && content[end] != '\r' && content[end] != '\n') ++end;
        std::size_t next = end;
        if (next < content.size() && content[next] == '\r') ++next;
        if (next < content.size() && content[next] == '\n' && (next == end || content[end] == '\r')) ++next;
        lines.push_back({at, end, next});
        at = next;
    }
    return lines;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

unsigned char foldCase(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);  // à..þ
    switch (c) {
        case 0x9A: return 0x8A;  // š
        case 0x9C: return 0x8C;  // œ
        case 0x9E: return 0x8E;  // ž
        case 0xFF: return 0x9F;  // ÿ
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

// Where a section's lines lie: its header index and one past its last line.
struct SectionSpan {
    std::size_t header;
    std::size_t end;
};

std::optional<SectionSpan> findSection(std::string_view content, const std::vector<Line>& lines,
                                       std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(text(content, lines[i]));
        if (!name || !sameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !sectionName(text(content, lines[end]))) ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> findEntry(std::string_view content, const std::vector<Line>& lines,
                                     const SectionSpan& span, std::string_view key) {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const auto e = entry(text(content, lines[i]));
        if (e && sameName(e->key, key)) return i;
    }
    return std::nullopt;
}

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldCase(static_cast<unsigned char>(a[i])) != foldCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<std::string> findValue(std::string_view content, std::string_view section,
                                     std::string_view key) {
    const std::vector<Line> lines = splitLines(content);
    const auto span = findSection(content, lines, section);
    if (!span) return std::nullopt;
    const auto index = findEntry(content, lines, *span, key);
    if (!index) return std::nullopt;
    const std::string_view value = unquote(entry(text(content, lines[*index]))->value);
    return std::string(value.substr(0, kMaxValueLength));
}

std::string withValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value) {
    const std::vector<Line> lines = splitLines(content);
    const std::string entryLine = std::string(key) + '=' + std::string(value);
    std::string result;
    result.reserve(content.size() + entryLine.size() + section.size() + 8);
    const auto span = findSection(content, lines, section);

    if (!span) {
        result.append(content);
        if (!content.empty() && content.back() != '\n' && content.back() != '\r') result += "\r\n";
        result += '[' + std::string(section) + "]\r\n" + entryLine + "\r\n";
        return result;
    }
    if (const auto index = findEntry(content, lines, *span, key)) {
        const Line& line = lines[*index];
        result.append(content.substr(0, line.begin));
        result += entryLine;
        result.append(content.substr(line.end));
        return result;
    }
    // After the section's last non-blank line.
    std::size_t last = span->end - 1;
    while (last > span->header && trim(text(content, lines[last])).empty()) --last;
    const Line& after = lines[last];
    result.append(content.substr(0, after.next));
    if (after.next == after.end) result += "\r\n";  // the line had no line end (end of file)
    result += entryLine + "\r\n";
    result.append(content.substr(after.next));
    return result;
}

}  // namespace advent::ini

// libFuzzer target over the INI reader and writer. Checks that reading is total, that a write
// followed by a read returns the written value, that a write leaves every other line as it was,
// byte for byte, and that a file's text gives its bytes back in every encoding, a write keeping
// the encoding and reading back as written.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ini_encoding.h"
#include "ini_text.h"

namespace {

struct Line {
    std::string text;
    std::string end;
    bool operator==(const Line&) const = default;
};

std::vector<Line> lines(std::string_view content) {
    std::vector<Line> result;
    std::size_t at = 0;
    while (at < content.size()) {
        std::size_t end = content.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = content.size();
        std::size_t next = end;
        if (next < content.size() && content[next] == '\r') ++next;
        if (next < content.size() && content[next] == '\n' && (next == end || content[end] == '\r')) ++next;
        result.push_back(
            {std::string(content.substr(at, end - at)), std::string(content.substr(end, next - end))});
        at = next;
    }
    return result;
}

bool blankAtEdge(std::string_view s) {
    return !s.empty() && (s.front() == ' ' || s.front() == '\t' || s.back() == ' ' || s.back() == '\t');
}

bool writable(std::string_view section, std::string_view key, std::string_view value) {
    const auto clean = [](std::string_view s) {
        return s.find_first_of("\r\n") == std::string_view::npos && !blankAtEdge(s);
    };
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return clean(section) && clean(key) && clean(value) && !section.empty() && !key.empty() &&
           section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
           key.front() != ';' && key.front() != '[' && !quoted &&
           value.size() <= advent::ini::kMaxValueLength && !section.starts_with("\xEF\xBB\xBF") &&
           !key.starts_with("\xEF\xBB\xBF");
}

void check(bool condition) {
    if (!condition) std::abort();
}

// The only change a write may make: one line rewritten in place (keeping its line end), or new
// lines (the entry, or the section header and the entry) inserted at one place, with the line
// before them ended if it was the unended last line.
void checkOnlyItsLinesChanged(const std::string& before, const std::string& after, const std::string& header,
                              const std::string& entry) {
    const std::vector<Line> a = lines(before), b = lines(after);
    const std::string bom = "\xEF\xBB\xBF";
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    if (a == b) {
        // Nothing changed: only right when the entry line was already exactly what a write makes.
        const auto isEntry = [&](const Line& line) { return line.text == entry || line.text == bom + entry; };
        check(std::any_of(a.begin(), a.end(), isEntry));
        return;
    }
    const std::vector<Line> removed(a.begin() + prefix, a.end() - suffix);
    const std::vector<Line> added(b.begin() + prefix, b.end() - suffix);
    if (removed.size() == 1 && added.size() == 1) {
        check((added[0].text == entry || added[0].text == bom + entry) && added[0].end == removed[0].end);
        return;
    }
    std::size_t first = 0;
    if (removed.size() == 1) {
        check(removed[0].end.empty() && !added.empty() && added[0] == Line{removed[0].text, "\r\n"});
        first = 1;
    } else {
        check(removed.empty());
    }
    const std::vector<Line> inserted(added.begin() + static_cast<std::ptrdiff_t>(first), added.end());
    const Line entryLine{entry, "\r\n"};
    check(inserted == std::vector<Line>{entryLine} ||
          inserted == std::vector<Line>{Line{header, "\r\n"}, entryLine});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string section = provider.ConsumeRandomLengthString(16);
    const std::string key = provider.ConsumeRandomLengthString(16);
    const std::string value = provider.ConsumeRandomLengthString(32);
    const std::string content = provider.ConsumeRemainingBytesAsString();

    const auto read = advent::ini::findValue(content, section, key);
    check(!read || read->size() <= advent::ini::kMaxValueLength);
    if (!writable(section, key, value)) return 0;

    const std::string written = advent::ini::withValue(content, section, key, value);
    check(advent::ini::findValue(written, section, key) == value);
    checkOnlyItsLinesChanged(content, written, "[" + section + "]", key + "=" + value);

    using advent::ini::Encoding;
    const Encoding encoding = advent::ini::encodingOf(content);
    // (In UTF-16 a last byte without its pair comes back as a whole unit.)
    const std::string whole = content.size() % 2 ? content + '\0' : content;
    check(advent::ini::bytesOf(advent::ini::textOf(content, encoding), encoding) ==
          (encoding == Encoding::Utf16Le ? whole : content));
    check(advent::ini::bytesOf(advent::ini::textOf(content, Encoding::Utf16Le), Encoding::Utf16Le) == whole);
    const std::string inFile = advent::ini::withValueInFile(content, section, key, value);
    const std::string_view keys[] = {key};
    // A write keeps the file's encoding, or leaves it plain ASCII (which every encoding reads alike);
    // only a Windows-1252 write may happen to spell valid UTF-8.
    const Encoding after = advent::ini::encodingOf(inFile);
    const bool ascii = std::none_of(inFile.begin(), inFile.end(), [](char c) { return c & 0x80; });
    check(after == encoding || ascii || encoding == Encoding::Windows1252);
    if (after == encoding || ascii)
        check(advent::ini::findValuesInFile(inFile, section, keys).front() == value);
    return 0;
}

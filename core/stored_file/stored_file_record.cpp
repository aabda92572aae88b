#include "stored_file_record.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace advent::stored_file {
namespace {

constexpr std::string_view kHeader = ";advent-change 1 ";
constexpr std::string_view kTrailer = ";advent-end ";
constexpr std::string_view kRawLine = ";|";  // a line of the new bytes as it is
constexpr std::string_view kHexLine = ";x";  // one that holds a lone carriage return, or no line end
constexpr std::string_view kDigits = "0123456789abcdef";

// FNV-1a, 64 bits: tells whether the head is still as recorded, and a record whole.
std::uint64_t hashOf(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
    return hash;
}

std::string hex(std::uint64_t value) {
    std::string digits(16, '0');
    for (std::size_t i = digits.size(); i-- > 0; value >>= 4) digits[i] = kDigits[value & 15];
    return digits;
}

std::uint64_t sectorStart(std::uint64_t offset) { return offset / kSectorBytes * kSectorBytes; }

// Past both ends, with a whole sector between: its zeros tell where the old content ended while the
// record is appended.
std::uint64_t recordOffset(std::uint64_t oldLength, std::uint64_t newLength) {
    return sectorStart(std::max(oldLength, newLength) + kSectorBytes - 1) + kSectorBytes;
}

// A comment line of length bytes (at least five), the last line before the record while the new
// bytes are in place.
std::string filler(std::size_t length) { return "\r\n;" + std::string(length - 5, '~') + "\r\n"; }

// The new bytes as comment lines: each line as it is, behind ";|", where it ends with its own line
// break and holds no other carriage return; else in hex.
void appendLines(std::string& record, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end == std::string_view::npos ? end : end + 1);
        bytes.remove_prefix(line.size());
        const std::size_t carriageReturn = line.find('\r');
        if (line.ends_with('\n') &&
            (carriageReturn == std::string_view::npos || carriageReturn + 2 == line.size())) {
            record.append(kRawLine).append(line);
            continue;
        }
        record.append(kHexLine);
        for (const char byte : line) {
            const auto value = static_cast<unsigned char>(byte);
            record.append({kDigits[value >> 4], kDigits[value & 15]});
        }
        record.append("\r\n");
    }
}

std::optional<std::uint64_t> number(std::string_view text, int base = 10) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Takes the text up to the next space (or the end) from rest.
std::string_view takeWord(std::string_view& rest) {
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return word;
}

// The bytes of the lines appendLines wrote; nothing when any line is not one of them.
std::optional<std::string> bytesOfLines(std::string_view lines) {
    std::string bytes;
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = lines.substr(0, end + 1);
        lines.remove_prefix(line.size());
        if (line.starts_with(kRawLine)) {
            bytes.append(line.substr(kRawLine.size()));
            continue;
        }
        if (!line.starts_with(kHexLine) || !line.ends_with("\r\n") || line.size() % 2 != 0)
            return std::nullopt;
        for (std::size_t at = kHexLine.size(); at + 2 < line.size(); at += 2) {
            const std::optional<std::uint64_t> value = number(line.substr(at, 2), 16);
            if (!value) return std::nullopt;
            bytes += static_cast<char>(*value);
        }
    }
    return bytes;
}

// The change a whole record at the end of bytes describes.
struct Recorded {
    std::uint64_t at = 0, from = 0, headHash = 0;
    std::string newBytes;
};

std::optional<Recorded> wholeRecordAtTheEnd(std::string_view bytes) {
    if (!bytes.ends_with("\r\n")) return std::nullopt;
    const std::size_t lastLine = bytes.rfind('\n', bytes.size() - 2) + 1;  // 0 when there is one line
    std::string_view trailer = bytes.substr(lastLine, bytes.size() - 2 - lastLine);
    if (!trailer.starts_with(kTrailer)) return std::nullopt;
    trailer.remove_prefix(kTrailer.size());
    const std::optional<std::uint64_t> at = number(takeWord(trailer));
    const std::optional<std::uint64_t> checksum = number(takeWord(trailer), 16);
    if (!at || !checksum || !trailer.empty() || *at >= lastLine || *at % kSectorBytes != 0)
        return std::nullopt;
    const std::string_view record = bytes.substr(*at, lastLine - *at);
    if (!record.starts_with(kHeader) || hashOf(record) != *checksum) return std::nullopt;
    const std::size_t headerEnd = record.find("\r\n");
    std::string_view header = record.substr(kHeader.size(), headerEnd - kHeader.size());
    const std::optional<std::uint64_t> from = number(takeWord(header)), oldLength = number(takeWord(header)),
                                       newLength = number(takeWord(header)),
                                       headHash = number(takeWord(header), 16);
    std::optional<std::string> newBytes = bytesOfLines(record.substr(headerEnd + 2));
    if (!from || !oldLength || !newLength || !headHash || !header.empty() || !newBytes ||
        *from % kSectorBytes != 0 || *from > std::min(*oldLength, *newLength) ||
        *at != recordOffset(*oldLength, *newLength) || newBytes->size() != *newLength - *from)
        return std::nullopt;
    return Recorded{*at, *from, *headHash, std::move(*newBytes)};
}

// Where bytes that end at end end once the zeros before end are taken away. A UTF-16 text (its byte
// order mark first) keeps its even length: the last zero of its last character stays.
std::size_t endBeforeZerosTo(std::string_view bytes, std::size_t end) {
    const std::size_t last = end == 0 ? std::string_view::npos : bytes.find_last_not_of('\0', end - 1);
    const std::size_t kept = last == std::string_view::npos ? 0 : last + 1;
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    return utf16 && kept % 2 != 0 ? kept + 1 : kept;
}

// Where the content of bytes that may end with a record cut short ends: before the zeros that run
// into the first sector of zeros, or at the end when there is none.
std::size_t endBeforeZeros(std::string_view bytes) {
    for (std::size_t sector = 0; sector + kSectorBytes <= bytes.size(); sector += kSectorBytes)
        if (bytes.substr(sector, kSectorBytes).find_first_not_of('\0') == std::string_view::npos)
            return endBeforeZerosTo(bytes, sector);
    return bytes.size();
}

// Where the content before a record ends: before the comment line the change put there, if it is.
std::size_t endBeforeFiller(std::string_view bytes) {
    if (!bytes.ends_with("~\r\n")) return bytes.size();
    const std::size_t tildes = bytes.find_last_not_of('~', bytes.size() - 3);
    if (tildes == std::string_view::npos || tildes < 2 || bytes.substr(tildes - 2, 3) != "\r\n;")
        return bytes.size();
    return tildes - 2;
}

}  // namespace

ChangeInPlace changeInPlace(std::string_view old, std::string_view updated) {
    const auto differs = std::mismatch(old.begin(), old.end(), updated.begin(), updated.end()).first;
    ChangeInPlace change;
    change.from = sectorStart(static_cast<std::uint64_t>(differs - old.begin()));
    change.newLength = updated.size();
    change.recordAt = recordOffset(old.size(), updated.size());
    const std::string_view newBytes = updated.substr(change.from);
    change.inPlace = std::string(newBytes).append(filler(change.recordAt - change.newLength));
    change.record = std::string(kHeader);
    for (const std::uint64_t value : {change.from, std::uint64_t{old.size()}, change.newLength})
        change.record.append(std::to_string(value)).append(" ");
    change.record.append(hex(hashOf(old.substr(0, change.from)))).append("\r\n");
    appendLines(change.record, newBytes);
    const std::uint64_t checksum = hashOf(change.record);
    change.record.append(kTrailer).append(std::to_string(change.recordAt)).append(" ");
    change.record.append(hex(checksum)).append("\r\n");
    return change;
}

bool mistakableForACutRecord(std::string_view content) {
    return endBeforeZeros(content) != content.size() ||
           endBeforeZerosTo(content, content.size()) != content.size();
}

Reading readCarried(std::string bytes) {
    std::size_t end = endBeforeZeros(bytes);
    if (const std::optional<Recorded> recorded = wholeRecordAtTheEnd(bytes)) {
        if (hashOf(std::string_view(bytes).substr(0, recorded->from)) == recorded->headHash) {
            bytes.resize(recorded->from);
            return {Reading::Repair::Finish, std::move(bytes.append(recorded->newBytes)), recorded->from};
        }
        const std::string_view before = std::string_view(bytes).substr(0, recorded->at);
        end = endBeforeZeros(before.substr(0, endBeforeFiller(before)));
    }
    if (end == bytes.size()) return {Reading::Repair::None, std::move(bytes), 0};
    bytes.resize(end);
    return {Reading::Repair::Cut, std::move(bytes), 0};
}

}  // namespace advent::stored_file

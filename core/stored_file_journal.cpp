#include "stored_file_journal.h"

#include <charconv>

#include "stored_file.h"

namespace advent::stored_file {
namespace {

constexpr std::string_view kMagic = "advent-journal 1\n";
constexpr std::size_t kChecksumDigits = 16;

std::string hex(std::uint64_t value) {
    std::string digits(kChecksumDigits, '0');
    for (std::size_t i = kChecksumDigits; i-- > 0; value >>= 4) digits[i] = "0123456789abcdef"[value & 15];
    return digits;
}

// Takes the text up to the next newline from rest.
std::optional<std::string_view> takeLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return line;
}

std::optional<std::uint64_t> takeNumber(std::string_view& rest) {
    const std::optional<std::string_view> line = takeLine(rest);
    std::uint64_t value = 0;
    if (!line || line->empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(line->data(), line->data() + line->size(), value);
    if (error != std::errc() || end != line->data() + line->size()) return std::nullopt;
    return value;
}

}  // namespace

std::size_t maxJournalBytes() { return kMaxBytes + 512; }

std::string journalName(std::string_view fileName, std::string_view identity) {
    std::string name(fileName);
    return name.append(".").append(identity).append(".journal");
}

// FNV-1a, 64 bits.
std::uint64_t headHash(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
    return hash;
}

std::string encodeJournal(const JournalEntry& entry) {
    std::string bytes(kMagic);
    bytes.append(entry.identity).append("\n");
    for (const std::uint64_t number : {entry.oldLength, entry.offset, entry.headHash})
        bytes.append(std::to_string(number)).append("\n");
    bytes.append(entry.oldBytes);
    return bytes.append(hex(headHash(bytes))).append("\n");
}

std::optional<JournalEntry> decodeJournal(std::string_view bytes) {
    if (bytes.size() < kMagic.size() + kChecksumDigits + 1 || !bytes.starts_with(kMagic) ||
        !bytes.ends_with('\n'))
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumDigits - 1);
    if (bytes.substr(body.size(), kChecksumDigits) != hex(headHash(body))) return std::nullopt;
    std::string_view rest = body.substr(kMagic.size());
    JournalEntry entry;
    const std::optional<std::string_view> identity = takeLine(rest);
    const std::optional<std::uint64_t> oldLength = takeNumber(rest), offset = takeNumber(rest),
                                       hash = takeNumber(rest);
    if (!identity || !oldLength || !offset || !hash || *offset > *oldLength ||
        rest.size() != *oldLength - *offset)
        return std::nullopt;
    entry.identity = *identity;
    entry.oldLength = *oldLength;
    entry.offset = *offset;
    entry.headHash = *hash;
    entry.oldBytes = rest;
    return entry;
}

}  // namespace advent::stored_file

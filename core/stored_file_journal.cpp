/*
 * Turns a change to the tail of a file into a record that can be stored, read back and held
 * against the file's present bytes. journalOf builds the entry and encodeJournal serializes it;
 * later decodeJournal rebuilds it, standingOf judges the file by it, and oldContent gives the
 * bytes for a rollback. The functions share no state, but they do share one walk: start at the
 * change's offset, then step to each sector boundary. journalOf, standingOf and sectorsBetween
 * must keep to the same walk, because a hash is matched to its sector by position alone.
 */
#include "stored_file_journal.h"

#include <algorithm>
#include <charconv>

#include "stored_file.h"

namespace advent::stored_file {
namespace {

// encodeJournal writes this line and decodeJournal insists on it, so changing it makes journals
// already on disk unreadable.
constexpr std::string_view kMagic = "advent-journal 2\n";
constexpr std::size_t kHashDigits = 16;

// Fills from the last digit back, so the width is fixed and leading zeros stay; decodeJournal
// relies on that to cut the hashes apart without separators.
std::string hex(std::uint64_t value) {
    std::string digits(kHashDigits, '0');
    for (std::size_t i = kHashDigits; i-- > 0; value >>= 4) digits[i] = "0123456789abcdef"[value & 15];
    return digits;
}

// FNV-1a, 64 bits: tells whether a part of a file is still as journaled, and a journal whole.
std::uint64_t hashOf(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
    return hash;
}

// The whole text must be digits: empty text, a sign, a space, trailing characters or a value over
// 64 bits all give nothing.
std::optional<std::uint64_t> number(std::string_view text, int base = 10) {
    std::uint64_t value = 0;
    if (text.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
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
    return line ? number(*line) : std::nullopt;
}

// The part of bytes, which begin at first in the file and end at length, that lies in [begin, end).
std::string_view part(std::string_view bytes, std::uint64_t first, std::uint64_t length, std::uint64_t begin,
                      std::uint64_t end) {
    // The inner max keeps the clamp's bounds in order when length lies before first; the result is
    // then empty. With first 700 and length 1000, asking for 700 to 1024 gives 300 bytes from
    // index 0.
    const std::uint64_t from = std::clamp(begin, first, std::max(first, length));
    const std::uint64_t to = std::clamp(end, from, std::max(from, length));
    return bytes.substr(static_cast<std::size_t>(from - first), static_cast<std::size_t>(to - from));
}

// Where the sector after the one that holds the byte at offset begins.
std::uint64_t nextSector(std::uint64_t offset) { return (offset / kSectorBytes + 1) * kSectorBytes; }

// The number of sectors from offset (the first one from offset to its end) to end.
std::size_t sectorsBetween(std::uint64_t offset, std::uint64_t end) {
    // From 700 to 1500 it counts two: 700 to 1024, then 1024 to 1500. An offset at or past the end
    // counts none.
    std::size_t sectors = 0;
    for (std::uint64_t begin = offset; begin < end; begin = nextSector(begin)) ++sectors;
    return sectors;
}

// Both are true for a sector whose bytes the change leaves the same; both false makes standingOf
// answer Foreign.
struct SectorMatch {
    bool old = false;
    bool updated = false;
};

// Whether the file's sector from begin to end holds the old bytes, and whether it holds the new
// ones (whose hash is newHash) up to the new end and any old ones after it: a shrinking change
// whose cut to the new length is still to come.
SectorMatch matchSector(const JournalEntry& entry, std::string_view content, std::uint64_t begin,
                        std::uint64_t end, std::uint64_t newHash) {
    const auto old = [&](std::uint64_t from, std::uint64_t to) {
        return part(entry.oldBytes, entry.offset, entry.oldLength, from, to);
    };
    const auto now = [&](std::uint64_t from, std::uint64_t to) {
        return part(content, 0, content.size(), from, to);
    };
    // The clamp keeps the split inside the sector: for 512 to 1024, a new length of 600 splits at
    // 600, 2000 gives 1024 and 100 gives 512.
    const std::uint64_t newEnd = std::clamp(entry.newLength, begin, end);
    return {now(begin, end) == old(begin, end),
            hashOf(now(begin, newEnd)) == newHash && now(newEnd, end) == old(newEnd, end)};
}

}  // namespace

JournalEntry journalOf(std::string identity, std::string_view old, std::string_view updated,
                       std::size_t offset) {
    // The offset may equal the old length, as when text is appended, and oldBytes is then empty;
    // beyond it, substr throws.
    JournalEntry entry{.identity = std::move(identity),
                       .oldLength = old.size(),
                       .newLength = updated.size(),
                       .offset = offset,
                       .headHash = hashOf(old.substr(0, offset)),
                       .oldBytes = std::string(old.substr(offset)),
                       .newSectorHashes = {}};
    for (std::uint64_t begin = offset; begin < updated.size(); begin = nextSector(begin))
        entry.newSectorHashes.push_back(hashOf(part(updated, 0, updated.size(), begin, nextSector(begin))));
    return entry;
}

Standing standingOf(const JournalEntry& entry, std::string_view content) {
    // The head is not journaled, only hashed, so a rollback has to take it from the file itself;
    // any difference there rules one out.
    if (content.size() < entry.offset ||
        hashOf(content.substr(0, static_cast<std::size_t>(entry.offset))) != entry.headHash)
        return Standing::Foreign;
    // Taking the longest of the three lengths means that bytes someone appended past both the old
    // and the new end are looked at too.
    const std::uint64_t end = std::max({std::uint64_t{content.size()}, entry.oldLength, entry.newLength});
    bool allOld = true, allNew = true;
    std::size_t sector = 0;
    for (std::uint64_t begin = entry.offset; begin < end; begin = nextSector(begin), ++sector) {
        // A sector past the new end has no stored hash; the hash of no bytes stands in, which fits
        // the empty stretch matchSector hashes there.
        const std::uint64_t newHash =
            sector < entry.newSectorHashes.size() ? entry.newSectorHashes[sector] : hashOf({});
        const SectorMatch match = matchSector(entry, content, begin, nextSector(begin), newHash);
        if (!match.old && !match.updated) return Standing::Foreign;
        allOld = allOld && match.old;
        allNew = allNew && match.updated;
    }
    // Matching sectors are not enough for Done, the length must fit too: a change from 1000 to 600
    // bytes whose new bytes are written but whose cut is pending comes out as Torn.
    if (allNew && content.size() == entry.newLength) return Standing::Done;
    return allOld ? Standing::NotBegun : Standing::Torn;
}

std::string oldContent(const JournalEntry& entry, std::string_view content) {
    // Right only if the head is unchanged, so standingOf has to be asked first.
    return std::string(content.substr(0, static_cast<std::size_t>(entry.offset))).append(entry.oldBytes);
}

// Old bytes at their largest, 16 digits for each of 8192 sectors and two to spare, and 512 bytes
// for the remaining lines: 4325920 in all.
std::size_t maxJournalBytes() { return kMaxBytes + (kMaxBytes / kSectorBytes + 2) * kHashDigits + 512; }

std::string journalName(std::string_view fileName, std::string_view identity) {
    std::string name(fileName);
    return name.append(".").append(identity).append(".journal");
}

std::string encodeJournal(const JournalEntry& entry) {
    std::string bytes(kMagic);
    // The identity is written as it is, so it must not hold a newline, which would end the field
    // early when read back.
    bytes.append(entry.identity).append("\n");
    for (const std::uint64_t value : {entry.oldLength, entry.newLength, entry.offset, entry.headHash})
        bytes.append(std::to_string(value)).append("\n");
    for (const std::uint64_t hash : entry.newSectorHashes) bytes.append(hex(hash));
    bytes.append("\n").append(entry.oldBytes);
    // The hash is taken before the append, so it covers everything ahead of it, the first line
    // included.
    return bytes.append(hex(hashOf(bytes))).append("\n");
}

std::optional<JournalEntry> decodeJournal(std::string_view bytes) {
    // The least size, 34 bytes, keeps the subtraction below from wrapping.
    if (bytes.size() < kMagic.size() + kHashDigits + 1 || !bytes.starts_with(kMagic) ||
        !bytes.ends_with('\n'))
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kHashDigits - 1);
    if (bytes.substr(body.size(), kHashDigits) != hex(hashOf(body))) return std::nullopt;
    std::string_view rest = body.substr(kMagic.size());
    const std::optional<std::string_view> identity = takeLine(rest);
    // These run left to right, each taking one line off rest, so the order must stay that of
    // encodeJournal.
    const std::optional<std::uint64_t> oldLength = takeNumber(rest), newLength = takeNumber(rest),
                                       offset = takeNumber(rest), hash = takeNumber(rest);
    const std::optional<std::string_view> hashes = takeLine(rest);
    // The offset is checked against the old length before the two are subtracted, so the
    // difference cannot wrap. The old bytes are whatever remains, and may hold newlines
    // themselves.
    if (!identity || !oldLength || !newLength || !offset || !hash || !hashes || *offset > *oldLength ||
        *offset > *newLength || rest.size() != *oldLength - *offset || hashes->size() % kHashDigits != 0)
        return std::nullopt;
    JournalEntry entry{.identity = std::string(*identity),
                       .oldLength = *oldLength,
                       .newLength = *newLength,
                       .offset = *offset,
                       .headHash = *hash,
                       .oldBytes = std::string(rest),
                       .newSectorHashes = {}};
    for (std::size_t at = 0; at < hashes->size(); at += kHashDigits) {
        const std::optional<std::uint64_t> sectorHash = number(hashes->substr(at, kHashDigits), 16);
        if (!sectorHash) return std::nullopt;
        entry.newSectorHashes.push_back(*sectorHash);
    }
    // An offset of 700 and a new length of 1500 need two hashes, 32 digits. With one too few,
    // standingOf would take the last sector for one past the new end.
    if (sectorsBetween(*offset, *newLength) != entry.newSectorHashes.size()) return std::nullopt;
    return entry;
}

}  // namespace advent::stored_file

#pragma once
// The journal of a change in place, as the stored file's rules write it before the first byte of
// the file changes: which file, its old and new length, its old bytes from the first one the change
// overwrites, and a hash of each sector of the new bytes. From that, and the file as a start finds
// it, the journal tells whether the change is done, not begun, cut halfway (a kill of every
// process, a power cut, a full disk: roll it back), or whether the file is no longer the one the
// change was made to (another writer's change, a hand edit, another file that took its identity),
// which is never rolled back. Bytes only; the rules do the writing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace advent::stored_file {

// The unit a disk writes whole: a power cut leaves each sector of the file old or new, never torn
// inside one. Sectors lie at multiples of it from the file's start.
inline constexpr std::size_t kSectorBytes = 512;

struct JournalEntry {
    std::string identity;         // the file's identity (FileFacts::identity)
    std::uint64_t oldLength = 0;  // the file's length before the change
    std::uint64_t newLength = 0;  // and after it
    std::uint64_t offset = 0;     // where the change begins
    std::uint64_t headHash = 0;   // a hash of the bytes before offset, which the change keeps
    std::string oldBytes;         // the old bytes from offset to the old end
    // A hash of the new bytes of each sector from offset on (the first one from offset to its
    // sector's end), up to the new end.
    std::vector<std::uint64_t> newSectorHashes;
};

// The entry of a change of old into updated from offset on (their first difference).
JournalEntry journalOf(std::string identity, std::string_view old, std::string_view updated,
                       std::size_t offset);

// Where a file stands against the change its journal describes.
enum class Standing {
    Done,      // it holds the new content
    NotBegun,  // it holds the old content
    Torn,      // from the change on each sector is old or new, some of each: roll it back
    Foreign,   // anything else: not the file this change was made to, or changed since
};

Standing standingOf(const JournalEntry& entry, std::string_view content);

// The old content the entry puts back into a file whose first bytes are content's.
std::string oldContent(const JournalEntry& entry, std::string_view content);

// The longest journal there is: one of a file of kMaxBytes and its header.
std::size_t maxJournalBytes();

// The name of the journal of a file (its name in its folder, and its identity).
std::string journalName(std::string_view fileName, std::string_view identity);

// The journal's bytes: a header line of its own, the numbers, the sector hashes, the old bytes,
// and a checksum of all of it last, so that a journal cut short by a crash is told from a whole
// one.
std::string encodeJournal(const JournalEntry& entry);

// The entry of a whole journal; nothing for one cut short, damaged or not a journal at all.
std::optional<JournalEntry> decodeJournal(std::string_view bytes);

}  // namespace advent::stored_file

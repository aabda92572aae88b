#pragma once
// The journal of a change in place, as the stored file's rules write it before the first byte of
// the file changes: which file, its old length, and its old bytes from the first one the change
// overwrites. Whatever ends the change halfway (a kill of every process, a power cut, a full disk),
// the journal puts the file back as it was. Bytes only; the rules do the writing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace advent::stored_file {

struct JournalEntry {
    std::string identity;         // the file's identity (FileFacts::identity)
    std::uint64_t oldLength = 0;  // the file's length before the change
    std::uint64_t offset = 0;     // where the change begins
    std::uint64_t headHash = 0;   // headHash() of the bytes before offset, which the change keeps
    std::string oldBytes;         // the old bytes from offset to the old end
};

// The longest journal there is: one of a file of kMaxBytes and its header.
std::size_t maxJournalBytes();

// The name of the journal of a file (its name in its folder, and its identity).
std::string journalName(std::string_view fileName, std::string_view identity);

// A hash of bytes, to tell whether a file still begins as the journaled one did.
std::uint64_t headHash(std::string_view bytes);

// The journal's bytes: a header line of its own, the numbers, the old bytes, and a checksum of
// all of it last, so that a journal cut short by a crash is told from a whole one.
std::string encodeJournal(const JournalEntry& entry);

// The entry of a whole journal; nothing for one cut short, damaged or not a journal at all.
std::optional<JournalEntry> decodeJournal(std::string_view bytes);

}  // namespace advent::stored_file

#pragma once
// The record of a change in place, which the file itself carries while the change runs, so that it
// goes wherever the file goes. Before the first byte in place changes, the record is appended past
// both the old and the new end, at a sector's start, and flushed: where the change begins (a
// sector's start), the old and new lengths, a hash of the bytes before that, which the change
// keeps, and the new bytes from there, as comment lines that INI readers skip, closed by a line
// with a checksum of all of it. Then the new bytes are written in place, and the file is cut to its
// new length. Whoever reads the file next finishes a change whose record is whole and whose head
// still matches; a record cut short is cut away with the zeros before it, which leaves the old
// content; a whole one that no longer fits the file (a hand edit) is cut away, never applied.
// Bytes only; the rules (stored_file_rules.cpp) do the writing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "stored_file.h"

namespace advent::stored_file {

// The unit a disk writes whole; a power cut may leave any sector that a pending write touched as
// garbage. Sectors lie at multiples of it from the file's start.
inline constexpr std::size_t kSectorBytes = 512;

// The longest a file may be while it carries the record of a change of files within kMaxBytes.
inline constexpr std::size_t kMaxCarryingBytes = 5 * kMaxBytes + 3 * kSectorBytes;

// A change in place of one content into another.
struct ChangeInPlace {
    std::uint64_t from = 0;      // the start of the sector that holds the first changed byte
    std::string inPlace;         // written at from: the new bytes, then a comment line up to the record
    std::uint64_t recordAt = 0;  // a sector's start, a sector or more past both ends
    std::string record;
    std::uint64_t newLength = 0;
};

// The change of old into updated, which differ.
ChangeInPlace changeInPlace(std::string_view old, std::string_view updated);

// Whether content could not be told from a record cut short: followed by a cut's zeros, it would
// not read back whole (it holds a sector of zero bytes, or ends with zero bytes that are not the
// last of a UTF-16 text).
bool mistakableForACutRecord(std::string_view content);

// What the bytes of a file hold, once what a record says is done.
struct Reading {
    enum class Repair {
        None,    // the bytes are the content
        Finish,  // a whole record: its new bytes go in at from, then the file is cut to the content's length
        Cut,     // a record cut short or no longer fitting: the file is cut to the content's length
    };
    Repair repair = Repair::None;
    std::string content;
    std::uint64_t from = 0;
};

Reading readCarried(std::string bytes);

}  // namespace advent::stored_file

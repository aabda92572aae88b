#pragma once
// The rules of the stored file that hold on every system: the names of its temporary files and
// where a change begins.

#include <cstddef>
#include <string>
#include <string_view>

namespace advent::stored_file {

// A new temporary name for the file named fileName: ".<file>.advent-tmp." and six random letters
// or digits, a pattern no one else uses.
std::string temporaryName(std::string_view fileName);

// Whether entry is a temporary name of the file named fileName, exactly by that pattern.
bool isTemporaryName(std::string_view entry, std::string_view fileName);

// The offset of the first byte where updated differs from old (the shorter length when one
// begins with the other).
std::size_t firstDifference(const std::string& old, const std::string& updated);

}  // namespace advent::stored_file

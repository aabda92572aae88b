#pragma once
// The names of the temporaries that a write of the stored file makes beside it, all beginning with
// a dot and the file's name: one being written, ".<file>.advent-tmp." and six random letters or
// digits, is renamed ".<file>.advent-new." and the same six once it is flushed, and takes the file's
// place from there.

#include <optional>
#include <string>
#include <string_view>

namespace advent::stored_file {

struct TemporaryNames {
    std::string written;   // while it is written
    std::string finished;  // once it is flushed
};

// A new pair of names for a temporary of the file named fileName.
TemporaryNames newTemporary(std::string_view fileName);

enum class TemporaryState { Written, Finished };

// The state of the temporary of the file named fileName that entry names, exactly by the pattern;
// nothing for any other name.
std::optional<TemporaryState> temporaryState(std::string_view entry, std::string_view fileName);

}  // namespace advent::stored_file

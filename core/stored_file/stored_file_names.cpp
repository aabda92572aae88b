/*
 * Makes the names of temporaries and recognises them again, both through prefix() and the same
 * constants, so temporaryState accepts what newTemporary makes.
 */
#include "stored_file_names.h"

#include <random>

namespace advent::stored_file {
namespace {

constexpr std::size_t kRandomPart = 6;
constexpr std::string_view kRandomLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kWritten = "tmp.";
constexpr std::string_view kFinished = "new.";

std::string prefix(std::string_view fileName, std::string_view state) {
    return std::string(1, '.').append(fileName).append(".advent-").append(state);
}

// The length is compared too, since a short or empty tail would also hold no foreign letter: for
// the file "a", ".a.advent-tmp.Ab3" has 17 characters where 20 are needed.
bool matches(std::string_view entry, std::string_view fileName, std::string_view state) {
    const std::string start = prefix(fileName, state);
    return entry.size() == start.size() + kRandomPart && entry.starts_with(start) &&
           entry.substr(start.size()).find_first_not_of(kRandomLetters) == std::string_view::npos;
}

}  // namespace

// Does not look in the folder, so a name may already be in use; createTemporary then answers
// Taken.
TemporaryNames newTemporary(std::string_view fileName) {
    std::random_device random;
    // Both bounds are included: 62 letters give the indexes 0 to 61.
    std::uniform_int_distribution<std::size_t> letter(0, kRandomLetters.size() - 1);
    std::string letters;
    for (std::size_t i = 0; i < kRandomPart; ++i) letters += kRandomLetters[letter(random)];
    return {prefix(fileName, kWritten) + letters, prefix(fileName, kFinished) + letters};
}

std::optional<TemporaryState> temporaryState(std::string_view entry, std::string_view fileName) {
    if (matches(entry, fileName, kWritten)) return TemporaryState::Written;
    if (matches(entry, fileName, kFinished)) return TemporaryState::Finished;
    return std::nullopt;
}

}  // namespace advent::stored_file

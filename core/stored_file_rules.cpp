/*
 * Builds and recognizes the names of a file's temporaries, and finds where two contents part.
 * Making and matching start from the same prefix and constants, so a name made here is recognized
 * in its state, before and after finishedName.
 */
#include "stored_file_rules.h"

#include <algorithm>
#include <random>

namespace advent::stored_file {
namespace {

constexpr std::size_t kRandomPart = 6;
constexpr std::string_view kRandomLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kBeingWritten = "tmp.";
constexpr std::string_view kFinished = "new.";

// The length must fit exactly, so a longer or shorter tail is refused: for "a.txt" the prefix with
// "tmp." has 18 characters and a match has 24.
bool matches(std::string_view entry, std::string_view fileName, std::string_view state) {
    const std::string prefix = temporaryPrefix(fileName).append(state);
    if (entry.size() != prefix.size() + kRandomPart || !entry.starts_with(prefix)) return false;
    return entry.substr(prefix.size()).find_first_not_of(kRandomLetters) == std::string_view::npos;
}

}  // namespace

std::string temporaryPrefix(std::string_view fileName) {
    std::string prefix(1, '.');
    prefix.append(fileName).append(".advent-");
    return prefix;
}

std::string temporaryName(std::string_view fileName) {
    std::random_device random;
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> letter(0, kRandomLetters.size() - 1);
    std::string name = temporaryPrefix(fileName).append(kBeingWritten);
    for (std::size_t i = 0; i < kRandomPart; ++i) name += kRandomLetters[letter(random)];
    return name;
}

std::string finishedName(std::string_view temporary) {
    std::string name(temporary);
    // Counted from the end, so that "tmp." within the file's own name stays: 24 characters give
    // 14. The name must come from temporaryName; one under 10 characters would wrap the
    // subtraction.
    const std::size_t state = name.size() - kRandomPart - kBeingWritten.size();
    return name.replace(state, kBeingWritten.size(), kFinished);
}

bool isTemporaryName(std::string_view entry, std::string_view fileName) {
    return matches(entry, fileName, kBeingWritten);
}

bool isFinishedName(std::string_view entry, std::string_view fileName) {
    return matches(entry, fileName, kFinished);
}

// Equal contents give their full size, which rewriteInPlace takes as nothing to write.
std::size_t firstDifference(const std::string& old, const std::string& updated) {
    return static_cast<std::size_t>(
        std::mismatch(old.begin(), old.end(), updated.begin(), updated.end()).first - old.begin());
}

}  // namespace advent::stored_file

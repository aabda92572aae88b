#pragma once

#include <optional>
#include <string>
#include <vector>

namespace advent {

// For the entries of one menu, in order, the position of each caption's access letter: the first
// character that is a digit or a letter A-Z (case ignored) not taken by an earlier entry. An
// entry without a free letter, and a separator ("-"), gets none.
std::vector<std::optional<std::size_t>> accessLetterPositions(const std::vector<std::string>& captions);

// The caption with '&' before its access letter and every literal '&' doubled, as menus expect.
std::string markAccessLetter(const std::string& caption, std::optional<std::size_t> position);

}  // namespace advent

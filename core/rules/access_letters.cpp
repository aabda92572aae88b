/*
 * Hands out the access keys of one menu and writes captions with them marked. The positions are
 * byte indexes into the unmarked caption, so markAccessLetter needs the same caption they were
 * found in.
 */
#include "access_letters.h"

#include <cctype>
#include <set>

namespace advent {

std::vector<std::optional<std::size_t>> accessLetterPositions(const std::vector<std::string>& captions) {
    std::set<char> taken;
    std::vector<std::optional<std::size_t>> positions;
    positions.reserve(captions.size());
    for (const std::string& caption : captions) {
        std::optional<std::size_t> position;
        if (caption != "-") {
            for (std::size_t i = 0; i < caption.size(); ++i) {
                const auto c = static_cast<unsigned char>(caption[i]);
                if (c >= 0x80 || !std::isalnum(c)) continue;  // only ASCII letters and digits
                const char key = static_cast<char>(std::toupper(c));
                // insert tells whether the key was still free and claims it at once: after "Open"
                // takes O, "Options" gets P at position 1.
                if (taken.insert(key).second) {
                    position = i;
                    break;
                }
            }
        }
        positions.push_back(position);
    }
    return positions;
}

std::string markAccessLetter(const std::string& caption, std::optional<std::size_t> position) {
    std::string marked;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // An empty optional equals no index, so such a caption gets no mark.
        if (position == i) marked += '&';
        if (caption[i] == '&') marked += '&';
        marked += caption[i];
    }
    return marked;
}

}  // namespace advent

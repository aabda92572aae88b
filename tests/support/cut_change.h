#pragma once
// A file as a kill or a power cut leaves a change in place of old into updated: its record whole
// past the old end, and the first bytes of what goes in place already there.
#include <string>

#include "stored_file_record.h"

namespace testing_support {

inline std::string cutChangeInPlace(const std::string& old, const std::string& updated, std::size_t inPlace) {
    const advent::stored_file::ChangeInPlace change = advent::stored_file::changeInPlace(old, updated);
    std::string file = old;
    file.resize(change.recordAt, '\0');
    file += change.record;
    return file.replace(change.from, inPlace, change.inPlace.substr(0, inPlace));
}

}  // namespace testing_support

#pragma once
// A file as a kill or a power cut leaves a change in place: the change's record whole past the end
// of what the file held, and the first bytes of what goes in place already there.
#include <string>

#include "stored_file_record.h"

namespace testing_support {

// What the file held before the change (its old content, or that edited by hand since), with the
// change's record and the first inPlace bytes of the change in place.
inline std::string cutChangeInPlace(const std::string& held, const advent::stored_file::ChangeInPlace& change,
                                    std::size_t inPlace = 0) {
    std::string file = held;
    file.resize(change.recordAt, '\0');
    file += change.record;
    return file.replace(change.from, inPlace, change.inPlace.substr(0, inPlace));
}

// The same for the change of old into updated.
inline std::string cutChangeInPlace(const std::string& old, const std::string& updated, std::size_t inPlace) {
    return cutChangeInPlace(old, advent::stored_file::changeInPlace(old, updated), inPlace);
}

}  // namespace testing_support

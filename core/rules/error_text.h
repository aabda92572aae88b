#pragma once

#include <string>

namespace advent {

// The text of the error box: the message, with a full stop added when it is not empty and the
// code of its last character is greater than that of the full stop.
std::string errorBoxText(const std::string& message);

}  // namespace advent

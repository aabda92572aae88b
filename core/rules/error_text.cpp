#include "error_text.h"

namespace advent {

std::string errorBoxText(const std::string& message) {
    // Compared as unsigned bytes, so a message ending in a non-ASCII letter gets its stop too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
    return message;
}

}  // namespace advent

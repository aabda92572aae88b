#pragma once

#include <string>

namespace advent {

// Hands a link (a web address or a mailto link) to the desktop, which opens it in the user's
// browser or mail program. The result is not looked at; tests put a recording one in place.
class DesktopOpener {
  public:
    virtual ~DesktopOpener() = default;
    virtual void open(const std::string& link) = 0;
};

}  // namespace advent

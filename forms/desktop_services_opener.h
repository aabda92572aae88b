#pragma once

#include "desktop_opener.h"

namespace forms {

// Opens links with the desktop's own opener (Qt's desktop services, xdg-open on Linux). The
// link goes over as one argument, never through a shell. Blanks are percent-encoded on the way,
// since the opener takes only valid URIs.
class DesktopServicesOpener final : public advent::DesktopOpener {
  public:
    void open(const std::string& link) override;
};

}  // namespace forms

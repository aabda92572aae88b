#pragma once

#include "desktop_opener.h"

namespace forms {

// Opens links with the desktop's own opener, the link handed over as it stands (blanks and
// parentheses of a mailto subject unchanged): on Linux xdg-open, with the link as its one argument
// and never through a shell; on Windows the shell's "open" (ShellExecuteW), its owner the active
// window. The result is not looked at: without a browser or mail program nothing happens.
class DesktopServicesOpener final : public advent::DesktopOpener {
  public:
    void open(const std::string& link) override;
};

}  // namespace forms

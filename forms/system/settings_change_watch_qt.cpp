#include "settings_change_watch.h"

namespace forms {

// Qt sends its locale-change event itself; there is no other report to forward.
void forwardRegionalSettingsChanges(QCoreApplication&) {}

}  // namespace forms

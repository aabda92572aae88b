#pragma once

class QCoreApplication;

namespace forms {

// Makes the operating system's report that the user changed their regional settings reach the
// application as Qt's locale-change event. Windows reports it as WM_SETTINGCHANGE "intl", which
// Qt 6 passes on as no event; elsewhere Qt's own event is all there is.
void forwardRegionalSettingsChanges(QCoreApplication& application);

}  // namespace forms

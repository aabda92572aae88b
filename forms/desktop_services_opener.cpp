#include "desktop_services_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace forms {

void DesktopServicesOpener::open(const std::string& link) {
    // The result is not looked at: without a browser or mail program nothing happens.
    QDesktopServices::openUrl(QUrl(QString::fromStdString(link), QUrl::TolerantMode));
}

}  // namespace forms

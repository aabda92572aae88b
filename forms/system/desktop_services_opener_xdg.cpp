/*
 * Starts xdg-open detached, so the program does not wait for it.
 */
#include <QProcess>
#include <QString>

#include "desktop_services_opener.h"

namespace forms {

void DesktopServicesOpener::open(const std::string& link) {
    QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(link)});
}

}  // namespace forms

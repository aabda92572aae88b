/*
 * Converts the UTF-8 link to wide text and hands it to the Windows shell; a link that does not
 * convert is dropped, and without an active window there is no owner.
 */
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <QApplication>
#include <QWidget>

#include "desktop_services_opener.h"
#include "windows_text.h"

namespace forms {

void DesktopServicesOpener::open(const std::string& link) {
    std::wstring wide;
    if (!advent::wideFromUtf8(link, wide)) return;
    const QWidget* active = QApplication::activeWindow();
    const HWND owner = active ? reinterpret_cast<HWND>(active->winId()) : nullptr;
    ::ShellExecuteW(owner, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace forms

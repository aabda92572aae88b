#include "settings_change_watch.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <cwchar>

namespace forms {
namespace {

// Windows broadcasts WM_SETTINGCHANGE with the section name "intl" to every top-level window when
// the user's regional settings change; each such message posts one locale-change event.
class RegionalSettingsFilter : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG") return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_SETTINGCHANGE && msg->lParam &&
            std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0)
            QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LocaleChange));
        return false;
    }
};

}  // namespace

void forwardRegionalSettingsChanges(QCoreApplication& application) {
    // Lives until the program ends; it takes itself out of the event loop when destroyed.
    static RegionalSettingsFilter filter;
    application.installNativeEventFilter(&filter);
}

}  // namespace forms

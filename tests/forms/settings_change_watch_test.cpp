// Windows tells a running program's windows of changed regional settings with WM_SETTINGCHANGE
// "intl"; the application gets one locale-change event for each, and none for other settings.
#include <windows.h>

#include <gtest/gtest.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include "settings_change_watch.h"

namespace {

class LocaleChangeCounter : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange) ++count;
        return false;
    }
};

TEST(SettingsChangeWatch, ForwardsWindowsRegionalSettingsChangesAsLocaleChangeEvents) {
    int argc = 1;
    char name[] = "settings_change_watch_test";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    LocaleChangeCounter counter;
    application.installEventFilter(&counter);
    forms::forwardRegionalSettingsChanges(application);
    QWindow window;
    window.show();
    QCoreApplication::processEvents();
    const auto hwnd = reinterpret_cast<HWND>(window.winId());

    // As Windows sends it to each top-level window.
    const auto tell = [hwnd](const wchar_t* section) {
        SendMessageW(hwnd, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(section));
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    tell(L"Policy");
    tell(L"Environment");
    EXPECT_EQ(counter.count, 0) << "other settings are not regional settings";
    tell(L"intl");
    EXPECT_EQ(counter.count, 1);
    tell(L"intl");
    EXPECT_EQ(counter.count, 2);
}

}  // namespace

// On Windows the Info window is a secondary window of the program: a dialog frame without an icon,
// owned by a hidden window of the program's, so that it has no taskbar button or Alt+Tab entry of
// its own, while the calendar window may still come in front of it.
#include <windows.h>

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QWidget>

#include "application.h"
#include "desktop_opener.h"
#include "info_window.h"
#include "label.h"

namespace {

class NoOpener final : public advent::DesktopOpener {
  public:
    void open(const std::string&) override {}
};

HWND handleOf(QWidget& window) { return reinterpret_cast<HWND>(window.winId()); }

// Whether upper stands above lower in the window order.
bool standsAbove(HWND upper, HWND lower) {
    for (HWND below = ::GetWindow(upper, GW_HWNDNEXT); below; below = ::GetWindow(below, GW_HWNDNEXT))
        if (below == lower) return true;
    return false;
}

TEST(InfoWindowOnWindows, IsOwnedByAHiddenWindowHasNoIconAndLetsTheCalendarInFront) {
    int argc = 1;
    char name[] = "info_windows_tests";
    char* argv[] = {name, nullptr};
    forms::Application app(argc, argv);
    QWidget calendar;
    calendar.setGeometry(188, 296, 801, 638);
    calendar.show();
    NoOpener opener;
    TForm2 info(opener);
    app.adoptSecondaryWindow(info);
    info.Show(calendar);
    QCoreApplication::processEvents();

    const HWND infoHandle = handleOf(info), calendarHandle = handleOf(calendar);
    const HWND owner = ::GetWindow(infoHandle, GW_OWNER);
    ASSERT_NE(owner, nullptr) << "an unowned window has a taskbar button of its own";
    EXPECT_NE(owner, calendarHandle);
    EXPECT_FALSE(::IsWindowVisible(owner));
    EXPECT_EQ(::GetWindow(calendarHandle, GW_OWNER), nullptr);
    const LONG_PTR extended = ::GetWindowLongPtrW(infoHandle, GWL_EXSTYLE);
    EXPECT_TRUE(extended & WS_EX_DLGMODALFRAME) << "a frame that shows the class's icon";
    EXPECT_FALSE(extended & (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW));
    EXPECT_EQ(::SendMessageW(infoHandle, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(::SendMessageW(infoHandle, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_TRUE(standsAbove(infoHandle, calendarHandle));

    calendar.raise();
    calendar.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(standsAbove(calendarHandle, infoHandle));

    // The title in Impact where Windows has it (every Windows does; Wine has not).
    const bool impact = QFontDatabase::hasFamily(QStringLiteral("Impact"));
    EXPECT_EQ(info.Label1->font().family(), impact ? "Impact" : "DejaVu Sans");
}

}  // namespace

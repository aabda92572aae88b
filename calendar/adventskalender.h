#pragma once

#include <QFont>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "clock.h"
#include "desktop_opener.h"
#include "doors.h"
#include "executable_path.h"
#include "form.h"
#include "progress_file.h"
#include "regional_settings_source.h"

class QAction;
class QMenu;
class QTimer;
namespace forms {
class PictureControl;
class StatusBar;
}  // namespace forms

// What the calendar window takes from its surroundings; tests put their own in place.
struct CalendarServices {
    const advent::Clock& clock;
    const advent::RegionalSettingsSource& settings;
    advent::DesktopOpener& opener;
    // The running executable's path, read afresh on each call.
    std::function<std::string()> executablePath = advent::runningExecutablePath;
};

// The calendar window: the winter landscape with its 24 doors, the menu bar, the status bar and
// the clock's timer.
class TTannhelmAdventskalender : public forms::Form {
    Q_OBJECT
  public:
    static constexpr QPoint kOuterTopLeft{advent::kCalendarFrameCorner.x, advent::kCalendarFrameCorner.y};
    static constexpr int kTimerIntervalMs = 100;
    static inline const QString kCoverHint =
        QStringLiteral("Hier klicken, um das T\u00fcrchen zu \u00f6ffnen");
    // What a screen reader says of an open door and of the finale picture.
    static inline const QString kOpenDoorDescription = QStringLiteral("ge\u00f6ffnet");
    static inline const QString kFinaleName = QStringLiteral("Weihnachtsgru\u00df");

    explicit TTannhelmAdventskalender(CalendarServices services, QWidget* parent = nullptr);

    // The program directory, with its trailing separator.
    std::string GetAppPath() const;

    // The timer's tick: the time into panel 0, then today's date sentence into panel 1.
    void Timer1Timer();
    // What the timer's signal runs: Timer1Timer, once the window's first frame is on the screen.
    void tick();

    // The content picture of door N (door 24: the finale picture) and the cover of door N.
    forms::PictureControl* bild(int door) const { return Bild.at(static_cast<std::size_t>(door - 1)); }
    forms::PictureControl* image(int door) const { return Image.at(static_cast<std::size_t>(door - 1)); }

    // The window's components, each also its Qt object name: the landscape, the menu and its
    // entries (N1 the line between two of them), the content pictures (Bild1 to Bild24) and the
    // door covers (Image1 to Image24) in door order, the status bar and the clock's timer.
    forms::PictureControl* Hintergrund = nullptr;
    QMenu* Adventskalender1 = nullptr;
    QAction* Info1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* Homepage1 = nullptr;
    std::array<forms::PictureControl*, advent::kDoorCount> Bild{};
    std::array<forms::PictureControl*, advent::kDoorCount> Image{};
    forms::StatusBar* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;

  signals:
    // The menu's "Info" was chosen: whoever owns the Info window shows it.
    void infoRequested();

  private:
    void createPictures();
    void createMenus();
    void createStatusBar();
    void createTimer();
    // Fits the status bar's font to the widest time text the settings can give.
    void fitTimePanel(const advent::RegionalSettings& settings);

    // Hides the covers of the doors that the progress file records as opened.
    void FormCreate();
    // The click handler of door N's cover.
    void ImageClick(int door);
    // Hides the door's cover so that its content picture shows.
    void showOpen(int door);
    void recordOpening(int door);
    void decodeClosedDoorsAhead();
    void Beenden1Click();
    void Homepage1Click();
    void Info1Click();

    CalendarServices m_services;
    std::string m_timeText;  // reused from tick to tick
    std::string m_dateText;
    QFont m_statusBarFont;  // before fitting
    // The settings the font was fitted for; none before the first tick, which fits it (the first
    // frame shows the panels empty).
    std::optional<advent::RegionalSettings> m_fittedSettings;
    bool m_closedDoorsDecoded = false;  // on a worker, from the first tick after the first frame
};

// The status bar clock: time and date sentence, rewritten at every tick.
#include <QFontMetrics>
#include <QPaintEvent>
#include <QTimer>

#include "application.h"
#include "calendar_fixture.h"
#include "font_fit.h"
#include "qt_printers.h"
#include "status_bar.h"
#include "status_texts.h"

using testing_support::CalendarTest;
using testing_support::SteppingClock;

namespace {

// Starts from the German settings and swaps only the names, the hour style and the designators.
// The separators stay German, so an evening time reads "6:04:09 PM" with colons.
advent::RegionalSettings english(bool designatorFirst = false, const char* am = "AM", const char* pm = "PM") {
    advent::RegionalSettings s = advent::germanRegionalSettings();
    s.longDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    s.longMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    s.twelveHourClock = true;
    s.hourLeadingZero = false;
    s.designatorFirst = designatorFirst;
    s.amDesignator = am;
    s.pmDesignator = pm;
    return s;
}

// One moment of the clock with the settings in force, and the exact texts that the time panel and
// the date panel must then show.
struct TickCase {
    advent::Date date;
    advent::TimeOfDay time;
    advent::RegionalSettings settings;
    const char* timeText;
    const char* dateSentence;
};

// GoogleTest finds this through the argument's type and prints the texts instead of raw bytes. The
// bars show the blanks at both ends of the sentence, which are part of the expected text.
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.timeText << " |" << c.dateSentence << "|"; }

class ClockTickTest : public CalendarTest, public testing::WithParamInterface<TickCase> {};

TEST_P(ClockTickTest, WritesTimeAndDateSentence) {
    const TickCase& c = GetParam();
    // The window already exists here, so both the moment and the settings are changed under it.
    // The tick has to look them up afresh; values kept from the start would give the wrong panel
    // texts.
    clock.set(c.date, c.time);
    settings.set(c.settings);
    window->Timer1Timer();
    EXPECT_EQ(window->StatusBar1->panelText(0).toStdString(), c.timeText);
    EXPECT_EQ(window->StatusBar1->panelText(1).toStdString(), c.dateSentence);
}

const advent::RegionalSettings kGerman = advent::germanRegionalSettings();

// The milliseconds are cut off, not rounded: 18:04:09.999 still shows "18:04:09". The hour is
// padded in German ("07:05:00") but the day is not ("der 1.Dezember"). English settings change the
// names while the words of the sentence stay German. An empty designator still leaves its blank,
// after the time ("6:04:09 ") or before it (" 6:04:09").
INSTANTIATE_TEST_SUITE_P(
    DatesAndSettings, ClockTickTest,
    testing::Values(
        TickCase{
            {2005, 12, 2}, {18, 4, 9, 999}, kGerman, "18:04:09", "  Heute ist Freitag, der 2.Dezember 2005 "},
        TickCase{
            {2005, 12, 1}, {7, 5, 0, 0}, kGerman, "07:05:00", "  Heute ist Donnerstag, der 1.Dezember 2005 "},
        TickCase{
            {2005, 12, 24}, {0, 0, 0, 0}, kGerman, "00:00:00", "  Heute ist Samstag, der 24.Dezember 2005 "},
        TickCase{{2005, 12, 31},
                 {23, 59, 59, 999},
                 kGerman,
                 "23:59:59",
                 "  Heute ist Samstag, der 31.Dezember 2005 "},
        TickCase{{2006, 1, 1}, {0, 0, 0, 1}, kGerman, "00:00:00", "  Heute ist Sonntag, der 1.Januar 2006 "},
        TickCase{{2005, 12, 2},
                 {18, 4, 9, 0},
                 english(),
                 "6:04:09 PM",
                 "  Heute ist Friday, der 2.December 2005 "},
        TickCase{{2005, 12, 2},
                 {9, 4, 9, 0},
                 english(true),
                 "AM 9:04:09",
                 "  Heute ist Friday, der 2.December 2005 "},
        TickCase{{2005, 12, 2},
                 {18, 4, 9, 0},
                 english(false, "", ""),
                 "6:04:09 ",
                 "  Heute ist Friday, der 2.December 2005 "},
        TickCase{{2005, 12, 2},
                 {18, 4, 9, 0},
                 english(true, "", ""),
                 " 6:04:09",
                 "  Heute ist Friday, der 2.December 2005 "}));

// The two readings give 23:59:59.990 and then 00:00:00.010 of the next day, so the expected panels
// show the old second beside the new date. Reading the date first would give Saturday the 31st
// next to "00:00:00".
TEST_F(CalendarTest, AtMidnightTheTimeIsReadBeforeTheDate) {
    // Each reading moves the clock on by 20 ms: the first lands before midnight, the second after.
    SteppingClock stepping({2005, 12, 31}, {23, 59, 59, 990}, std::chrono::milliseconds(20));
    // Has to be set before start(), so that the new window takes its readings from the stepping
    // clock. The expected texts also need the tick below to make the first reading, since one
    // earlier reading would already carry the time past midnight.
    windowClock = &stepping;
    start();
    window->Timer1Timer();
    EXPECT_EQ(window->StatusBar1->panelText(0), "23:59:59");
    EXPECT_EQ(window->StatusBar1->panelText(1), "  Heute ist Sonntag, der 1.Januar 2006 ");
}

// The widest of the time texts for every hour with minutes and seconds that use every digit.
int widestTimeText(const QFont& font, const advent::RegionalSettings& settings) {
    int widest = 0;
    std::string text;
    // All 24 hours are needed: they bring in both designators and, without a leading zero, hours
    // of one digit and of two.
    for (std::uint16_t hour = 0; hour < 24; ++hour) {
        // Digits can differ in width in a proportional font. The last digit of the minute runs
        // through 0 to 9 here, and 00 to 55 also double a digit, so a wide digit is not missed.
        for (const std::uint16_t minute : {0, 11, 22, 33, 44, 55, 6, 17, 28, 39, 59}) {
            for (const std::uint16_t second : {0, 59, 48}) {
                advent::formatTimeText(text, {hour, minute, second, 0}, settings);
                widest = std::max(widest, QFontMetrics(font).horizontalAdvance(QString::fromStdString(text)));
            }
        }
    }
    return widest;
}

TEST_F(CalendarTest, TheTimePanelFitsTheWidestTimeTheSettingsCanShow) {
    const forms::StatusBar& bar = *window->StatusBar1;
    // German settings: the font fitted to "00:00:00", as it always was, by the first tick, which
    // shows the first time.
    window->Timer1Timer();
    QFont base = bar.font();
    base.setPixelSize(11);
    base.setStretch(QFont::Unstretched);
    const QFont german = forms::narrowedToFit(base, "00:00:00", bar.textWidth(0));
    EXPECT_EQ(bar.panelFont(0), german);

    advent::RegionalSettings dotted = english(false, "a.m.", "p.m.");
    dotted.hourLeadingZero = true;
    for (const advent::RegionalSettings& s : {english(), english(true), dotted}) {
        settings.set(s);
        window->Timer1Timer();
        EXPECT_LE(widestTimeText(bar.panelFont(0), s), bar.textWidth(0)) << s.pmDesignator;
        EXPECT_GT(widestTimeText(bar.panelFont(0), s), bar.textWidth(0) * 3 / 4)
            << "not made smaller than needed";
    }
    // Designators too long for the panel at any legible size: the smallest size, cut at the edge.
    settings.set(english(false, "vormittags", "nachmittags"));
    window->Timer1Timer();
    EXPECT_EQ(bar.panelFont(0).pixelSize(), 6);
    settings.set(kGerman);
    window->Timer1Timer();
    EXPECT_EQ(bar.panelFont(0), german);
}

// The width in pixels that the date sentence's drawn text takes in its panel: from the panel's left
// edge to its last dark pixel.
int drawnDateWidth(TTannhelmAdventskalender& window) {
    const forms::StatusBar& bar = *window.StatusBar1;
    const QRect panel = bar.panelRect(1).adjusted(2, 2, -2, -2);
    const QImage image = window.StatusBar1->grab(panel).toImage();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) right = std::max(right, x);
    return right + 1;
}

// Only the time panel takes the font fitted to its times: the date sentence is drawn alike beside a
// 12-hour and a 24-hour time.
TEST_F(CalendarTest, ATwelveHourClockLeavesTheDateSentenceAsWideAsA24HourOne) {
    advent::RegionalSettings twentyFour = english();
    twentyFour.twelveHourClock = false;
    twentyFour.hourLeadingZero = true;
    settings.set(twentyFour);
    window->Timer1Timer();
    const std::string sentence = window->StatusBar1->panelText(1).toStdString();
    const int wide = drawnDateWidth(*window);
    EXPECT_EQ(window->StatusBar1->panelFont(1).stretch(), window->StatusBar1->font().stretch());
    settings.set(english());
    window->Timer1Timer();
    ASSERT_EQ(window->StatusBar1->panelText(1).toStdString(), sentence);
    EXPECT_NE(window->StatusBar1->panelFont(0), window->StatusBar1->panelFont(1))
        << "the time's font not fitted";
    EXPECT_GT(wide, 150);
    EXPECT_EQ(drawnDateWidth(*window), wide);
}

// Counts paint events of the status bar (with the rectangles painted) and of every picture.
struct PaintCounter : QObject {
    QWidget* bar;
    std::vector<QRect> barPaints;
    int picturePaints = 0;
    // Create it after the window has settled, or paints still pending from the set-up are counted
    // too. Qt drops the filters when this object is destroyed, so it may go before the window
    // does.
    explicit PaintCounter(TTannhelmAdventskalender& window) : bar(window.StatusBar1) {
        bar->installEventFilter(this);
        for (auto* picture : window.client()->findChildren<forms::PictureControl*>())
            picture->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // rect() is the bounding rectangle of the area to paint. Two panels painted in one
            // event are therefore recorded as a single rectangle around both.
            if (watched == bar)
                barPaints.push_back(static_cast<QPaintEvent*>(event)->rect());
            else
                ++picturePaints;
        }
        // False passes the event on, so the widgets still paint themselves while they are being
        // counted.
        return false;
    }
};

// A widget's update() only posts a request, and handling one event may post another, so the queue
// is worked through several times before the paints are counted.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST_F(CalendarTest, TenTicksWithinOneSecondRepaintTheTimeOnceAndNoPicture) {
    window->Timer1->stop();  // ticks come from the test alone
    clock.set({2005, 12, 2}, {18, 4, 9, 0});
    window->Timer1Timer();
    settle();
    PaintCounter counter(*window);
    clock.set({2005, 12, 2}, {18, 4, 10, 0});  // the second changes at the first of the ten ticks
    for (int tick = 0; tick < 10; ++tick) {
        // The milliseconds run from 0 to 900 and the second stays at 10. The first tick changes
        // the text from "18:04:09" to "18:04:10"; the other nine produce the same text again and
        // must not cause a paint.
        clock.set({2005, 12, 2}, {18, 4, 10, static_cast<std::uint16_t>(tick * 100)});
        window->Timer1Timer();
        settle();
    }
    // ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(counter.barPaints.size(), 1u);
    EXPECT_TRUE(window->StatusBar1->panelRect(0).contains(counter.barPaints[0]));
    EXPECT_EQ(counter.picturePaints, 0);
}

// At midnight both panels change; each is repainted within its own rectangle, and the date
// panel's repaint covers the date panel (not the time panel again).
TEST_F(CalendarTest, ANewDayRepaintsEachPanelWithinItsOwnArea) {
    window->Timer1->stop();
    clock.set({2005, 12, 2}, {23, 59, 59, 900});
    window->Timer1Timer();
    settle();
    PaintCounter counter(*window);
    clock.set({2005, 12, 3}, {0, 0, 0, 0});
    window->Timer1Timer();
    settle();
    const QRect time = window->StatusBar1->panelRect(0), date = window->StatusBar1->panelRect(1);
    ASSERT_FALSE(counter.barPaints.empty());
    bool timePainted = false, datePainted = false;
    // The two changes may arrive as one paint event or as several, so the flags are gathered over
    // all of them. The time panel need only be touched, but one single paint has to cover the
    // whole date panel.
    for (const QRect& painted : counter.barPaints) {
        EXPECT_TRUE((time | date).contains(painted)) << "painted outside the panels";
        timePainted = timePainted || painted.intersects(time);
        datePainted = datePainted || painted.contains(date);
    }
    EXPECT_TRUE(timePainted);
    EXPECT_TRUE(datePainted) << "the date panel was not repainted as a whole";
    EXPECT_EQ(counter.picturePaints, 0);
}

TEST_F(CalendarTest, AnUnchangedTickRepaintsNothing) {
    window->Timer1->stop();
    // This tick brings the panels up to date before counting starts, so the five ticks below find
    // nothing to change.
    window->Timer1Timer();
    settle();
    PaintCounter counter(*window);
    for (int tick = 0; tick < 5; ++tick) {
        window->Timer1Timer();
        settle();
    }
    EXPECT_TRUE(counter.barPaints.empty());
    EXPECT_EQ(counter.picturePaints, 0);
}

// A tick that comes before the window's first frame (where showing it took longer than the
// tick's interval) is left out, as Windows paints a window before it delivers its timers; the
// first frame shows the panels empty.
TEST_F(CalendarTest, TheClockTicksFromTheFirstFrameOn) {
    clock.set({2005, 12, 2}, {18, 4, 9, 0});
    window.reset();
    create();
    window->Timer1->stop();  // ticks come from the test alone
    window->show();
    ASSERT_TRUE(window->awaitsFirstFrame());
    window->tick();
    EXPECT_EQ(window->StatusBar1->panelText(0), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->awaitsFirstFrame(); }, 3000));
    window->tick();
    EXPECT_EQ(window->StatusBar1->panelText(0), "18:04:09");
}

TEST_F(CalendarTest, AHiddenCalendarWaitsForNoFrame) {
    clock.set({2005, 12, 2}, {18, 4, 9, 0});
    window.reset();
    create();
    window->Timer1->stop();
    window->tick();
    EXPECT_EQ(window->StatusBar1->panelText(0), "18:04:09");
}

TEST_F(CalendarTest, TheClockGoesOnWhileTheWindowIsMinimised) {
    window->showMinimized();
    QCoreApplication::processEvents();
    clock.set({2005, 12, 24}, {20, 15, 0, 0});
    // The window's own timer ticks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->StatusBar1->panelText(0) == "20:15:00"; }, 3000))
        << window->StatusBar1->panelText(0).toStdString();
    EXPECT_EQ(window->StatusBar1->panelText(1), "  Heute ist Samstag, der 24.Dezember 2005 ");
}

TEST_F(CalendarTest, TheClockGoesOnUnderTheRefusalBox) {
    // Each reading moves this clock on by half a second, so the shown time changes after a few
    // ticks without the test setting it.
    SteppingClock stepping({2005, 12, 1}, {10, 0, 0, 0}, std::chrono::milliseconds(500));
    windowClock = &stepping;
    start();
    QString shownBeforeTheBox;
    QString shownWhenTheBoxCloses;
    forms::runHandler([&] {
        // Both timers are armed before showMessage(), which does not return until the box is
        // closed. They fire in the event loop that runs under the box: one notes the time at 250
        // ms, the other notes it again at 700 ms and closes the box so that the test can go on.
        QTimer::singleShot(250, [&] { shownBeforeTheBox = window->StatusBar1->panelText(0); });
        QTimer::singleShot(700, [&] {
            shownWhenTheBoxCloses = window->StatusBar1->panelText(0);
            QApplication::activeModalWidget()->close();
        });
        forms::showMessage("Heute ist erst der 01.12.2005.");
    });
    // Makes sure that a time was really noted; otherwise the comparison below could pass against
    // an empty string.
    EXPECT_FALSE(shownBeforeTheBox.isEmpty());
    EXPECT_NE(shownWhenTheBoxCloses, shownBeforeTheBox);
}

}  // namespace

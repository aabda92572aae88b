/*
 * Builds the real Info window for each test and checks it through its public labels, its geometry,
 * a rendered image and simulated mouse events. A recording opener takes the place of the desktop,
 * so a click leaves a link in a list and starts no mail program. Layout and fonts can be read once
 * the form is polished, while pixels and gestures need it shown and exposed first. The two
 * parameterised fixtures reuse the same window for tables of placements and of gestures.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTest>
#include <functional>

#include "fixed_sources.h"
#include "info_window.h"
#include "label.h"
#include "maximise_request.h"
#include "picture_control.h"

using testing_support::RecordingOpener;

namespace {

// Compared character for character, so the spaces and parentheses of the subject must reach the
// opener unencoded.
const std::string kMailLink =
    "mailto:max.mustermann@tannhelm.example?subject=Frage zur Software (Adventskalender)";

// The Info window beside a stand-in for the calendar window, as large as the calendar's frame.
class InfoWindowTest : public testing::Test {
  protected:
    // Declared before the form, which is constructed with it; members are destroyed in reverse, so
    // the opener also outlives the form.
    RecordingOpener opener;
    QWidget mainWindow;
    TForm2 form{opener};

    void SetUp() override { mainWindow.setGeometry(188, 296, 801, 638); }
};

// The title in Impact, 24 pixels high, regular, where the system has it (every Windows does); else
// in a condensed heavy sans serif. The window takes the one there is when it is first shown.
TEST_F(InfoWindowTest, TheTitleIsImpactWhereTheSystemHasItAndACondensedHeavySansElsewhere) {
    // Asking for both fonts by flag tests both choices on every machine, whichever of them is
    // installed.
    const QFont impact = TForm2::titleFont(true), substitute = TForm2::titleFont(false);
    EXPECT_EQ(impact.family(), "Impact");
    EXPECT_EQ(impact.pixelSize(), 24);
    EXPECT_EQ(impact.weight(), QFont::Normal);
    EXPECT_EQ(substitute.family(), "DejaVu Sans");
    EXPECT_EQ(substitute.pixelSize(), 24);
    EXPECT_EQ(substitute.weight(), QFont::Black);
    EXPECT_EQ(substitute.stretch(), QFont::Condensed);
    // Polishing applies the font without showing the window, so the label can be read straight
    // away.
    form.ensurePolished();
    const bool installed = QFontDatabase::hasFamily("Impact");
    EXPECT_EQ(form.Label1->font(), installed ? impact : substitute);
}

TEST_F(InfoWindowTest, HoldsItsEightComponentsAtTheirPlaces) {
    EXPECT_EQ(form.windowTitle(), "Info");
    EXPECT_EQ(form.size(), QSize(364, 171));
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    const struct {
        forms::Label* label;
        QPoint place;
        const char* text;
    } labels[] = {
        {form.Label1, {11, 5}, "Tannhelm Adventskalender"},
        {form.Label2, {74, 39}, "Special Edition"},
        {form.Label3, {74, 108}, "Kontakt:"},
        {form.Label4, {74, 130}, "Max Mustermann"},
        {form.Label5, {74, 147}, "Email: max.mustermann@tannhelm.example"},
        {form.Label6, {75, 70}, "Sie h\u00e4tten gerne eine eigene Software f\u00fcr Ihre Firma, Ihren"},
        {form.Label7, {75, 85}, "Verein oder Club? Dann sollten Sie mich kontaktieren.."},
    };
    form.ensurePolished();  // the labels take their sizes when first polished
    for (const auto& [label, place, text] : labels) {
        EXPECT_EQ(label->pos(), place) << text;
        EXPECT_EQ(label->text().toStdString(), text);
        EXPECT_LE(label->geometry().right(), 364) << text;  // every text fits the window
    }
    EXPECT_TRUE(form.Label4->font().bold());
    EXPECT_FALSE(form.Label5->font().bold());
    // The box is 3 pixels wider and taller than the picture. Pixel (68, 159), checked below, is
    // column 55 and row 119 of the box, past the picture's 54 columns and 118 rows.
    EXPECT_EQ(form.AuthorPhoto->geometry(), QRect(13, 40, 57, 121));
    EXPECT_EQ(form.AuthorPhoto->picture().size(), QSize(54, 118));
    form.Show(mainWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The coordinates below are image pixels; they match window coordinates only at a device pixel
    // ratio of 1.
    const QImage shown = form.grab().toImage();
    EXPECT_EQ(shown.pixelColor(360, 5), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(68, 159), QColor(Qt::white));  // beside the photograph, inside its box
}

TEST_F(InfoWindowTest, IsNeverMaximised) {
    form.Show(mainWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const auto after = testing_support::requestMaximised(form);
    EXPECT_FALSE(after.maximised);
    EXPECT_EQ(after.size, QSize(364, 171));
}

TEST_F(InfoWindowTest, OnlyTheEmailLineHasTheHandAndTheHint) {
    EXPECT_EQ(form.Label5->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form.Label5->toolTip(), "Hier klicken um eine EMail zu schreiben");
    EXPECT_EQ(form.Label5->toolTipDuration(), 2500);
    // The casts give the braced list one element type; without them the loop could not deduce it
    // from pointers to different classes.
    for (QWidget* other : {static_cast<QWidget*>(form.Label1), static_cast<QWidget*>(form.Label4),
                           static_cast<QWidget*>(form.AuthorPhoto), static_cast<QWidget*>(&form)}) {
        EXPECT_TRUE(other->toolTip().isEmpty());
        EXPECT_EQ(other->cursor().shape(), Qt::ArrowCursor);
    }
}

struct PlacementCase {
    QRect mainWindow;
    QPoint expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failure would print raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << "main window at " << c.mainWindow.x() << "," << c.mainWindow.y();
}

// Adds only the parameter interface, because InfoWindowTest already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class InfoPlacementTest : public InfoWindowTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(InfoPlacementTest, FirstShowingIsCentredOverTheMainWindow) {
    // Replaces the geometry from SetUp, and must come before Show, which places the window.
    mainWindow.setGeometry(GetParam().mainWindow);
    form.Show(mainWindow);
    EXPECT_EQ(form.frameGeometry().topLeft(), GetParam().expected);
}

// Each expected corner is the main window's corner plus half the difference in size, with
// negatives raised to 0. First case: 188 + (801 - 364) / 2 = 188 + 218 = 406 and 296 + (638 - 171)
// / 2 = 296 + 233 = 529. Third case: -700 + 218 = -482 becomes 0. In the last the main window is
// the smaller one, so both offsets are negative and give 0.
INSTANTIATE_TEST_SUITE_P(Places, InfoPlacementTest,
                         testing::Values(PlacementCase{{188, 296, 801, 638}, {406, 529}},
                                         PlacementCase{{188, 296, 802, 639}, {407, 530}},  // div truncates
                                         PlacementCase{{-700, 100, 801, 638}, {0, 333}},
                                         PlacementCase{{100, -500, 801, 638}, {318, 0}},
                                         PlacementCase{{-900, -900, 801, 638}, {0, 0}},
                                         PlacementCase{{0, 0, 200, 100}, {0, 0}}));

TEST_F(InfoWindowTest, LaterShowingsFindItWhereItWasLeft) {
    form.Show(mainWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.move(50, 60);
    form.close();
    EXPECT_FALSE(form.isVisible());
    // Moves the main window so that centring again would show: it would give (718, 733) instead of
    // (50, 60).
    mainWindow.move(500, 500);
    form.Show(mainWindow);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(50, 60));
    form.Show(mainWindow);  // showing again only raises it
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(50, 60));
    // Counts over the whole process, so a second Info window made by a repeated Show would be
    // noticed.
    int infoWindows = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == "Info") ++infoWindows;
    EXPECT_EQ(infoWindows, 1);
}

// A gesture of the mouse in the shown Info window, and how many times it hands the mail link to
// the desktop.
struct GestureCase {
    const char* name;
    std::function<void(TForm2&)> gesture;
    std::size_t linksOpened;
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class InfoGestureTest : public InfoWindowTest, public testing::WithParamInterface<GestureCase> {};

TEST_P(InfoGestureTest, OnlyAClickOnTheEmailLineOpensTheMailLinkOnce) {
    form.Show(mainWindow);
    // The gestures go to windowHandle(), which is null until the native window exists.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    GetParam().gesture(form);
    // Checks number and text together; a count of 0 gives an empty vector, so any link at all
    // fails.
    EXPECT_EQ(opener.links, std::vector<std::string>(GetParam().linksOpened, kMailLink));
    EXPECT_TRUE(form.isVisible());
}

// The label's geometry is in the form's coordinates, as the mouse events need. Call it only after
// the form is polished, since the label has its final size only then.
QPoint emailLine(const TForm2& form) { return form.Label5->geometry().center(); }

// A double click contains two presses and two releases yet must open a single link. The cases are
// named by index because GoogleTest does not allow the spaces of their descriptions in test names.
INSTANTIATE_TEST_SUITE_P(
    Gestures, InfoGestureTest,
    testing::Values(
        GestureCase{"click on the email line",
                    [](TForm2& f) { QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, emailLine(f)); },
                    1},
        GestureCase{"double click on the email line",
                    [](TForm2& f) { QTest::mouseDClick(f.windowHandle(), Qt::LeftButton, {}, emailLine(f)); },
                    1},
        GestureCase{"press on the email line, release elsewhere",
                    [](TForm2& f) {
                        // Qt keeps sending the mouse to the widget that was pressed, so the label
                        // still receives the release at (300, 20), far above its top at 147, and
                        // must not take it for a click.
                        QTest::mousePress(f.windowHandle(), Qt::LeftButton, {}, emailLine(f));
                        QTest::mouseMove(f.windowHandle(), {300, 20});
                        QTest::mouseRelease(f.windowHandle(), Qt::LeftButton, {}, {300, 20});
                    },
                    0},
        GestureCase{"click on the contact line",
                    [](TForm2& f) {
                        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {},
                                          f.Label3->geometry().center());
                    },
                    0}),
    [](const testing::TestParamInfo<GestureCase>& param) { return "case" + std::to_string(param.index); });

}  // namespace

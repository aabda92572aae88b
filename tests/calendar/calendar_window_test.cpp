/*
 * Drives the calendar window with simulated clicks on dates the test chooses, then checks layout,
 * door rules, drawing, decoding and menu actions. Tests built on CalendarTest begin with a window
 * already shown for 7 December 2005 and move the fixture's clock before they click, because a
 * click is judged by the date at that moment. Results come back as the message box a click raised,
 * the control found at a point, or pixels grabbed from the client area. The BuiltInPictures tests
 * do without that window and check the stored pixels and resource names directly. In a sequence of
 * clicks door 24 has to come last, since the finale takes the later ones.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRegion>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <set>

#include "assets.h"
#include "calendar_fixture.h"
#include "doors.h"
#include "info_window.h"
#include "jpeg_decoder.h"
#include "jpeg_picture.h"
#include "picture_manifest.h"
#include "progress_file.h"
#include "status_bar.h"

using testing_support::CalendarTest;
using testing_support::doorCentre;

namespace {

TEST_F(CalendarTest, ControlsLieAtTheirPlacesInTheirLayers) {
    EXPECT_EQ(window->windowTitle(), "Adventskalender");
    EXPECT_EQ(window->frameGeometry().topLeft(),
              QPoint(advent::kCalendarFrameCorner.x, advent::kCalendarFrameCorner.y));
    EXPECT_EQ(window->client()->size(),
              QSize(advent::kCalendarClientSize.width, advent::kCalendarClientSize.height));
    // One pixel wider and higher than the finale below. The status bar starts at y = 600 and
    // covers the extra row, while the extra column at x = 800 stays in view.
    EXPECT_EQ(window->Hintergrund->geometry(), QRect(0, 0, 801, 601));
    EXPECT_EQ(window->bild(24)->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(window->StatusBar1->geometry(), QRect(0, 600, 801, 19));
    for (const advent::Door& d : advent::kDoors) {
        const QRect box(d.left, d.top, 100, 100);
        EXPECT_EQ(window->image(d.number)->geometry(), box) << d.number;
        EXPECT_EQ(window->image(d.number)->objectName(), QString("Image%1").arg(d.number));
        // Door 24's picture fills the calendar instead of a door box; its geometry is checked
        // above.
        if (d.number < 24) {
            EXPECT_EQ(window->bild(d.number)->geometry(), box) << d.number;
        }
    }
    // Stacking: background, content pictures, covers, finale, status bar.
    const QObjectList children = window->client()->children();
    // Qt keeps child widgets in stacking order, the lowest first, so an index in this list is a
    // layer. An additional child of the client area would shift the numbers below.
    QStringList order;
    for (const QObject* child : children) order << child->objectName();
    EXPECT_EQ(order.first(), "Hintergrund");
    // The background at 0 is followed by Bild1 to Bild23 at 1 to 23, the 24 covers at 24 to 47,
    // the finale at 48 and the status bar at 49.
    EXPECT_EQ(order.indexOf("Bild23"), 23);
    EXPECT_EQ(order.indexOf("Image1"), 24);
    EXPECT_EQ(order.indexOf("Image24"), 47);
    EXPECT_EQ(order.indexOf("Bild24"), 48);
    EXPECT_EQ(order.indexOf("StatusBar1"), 49);
}

TEST_F(CalendarTest, AtStartEveryCoverShowsAndTheFinaleIsHidden) {
    // childAt() passes over hidden widgets and returns the topmost one, so this shows both that
    // the cover is visible and that neither its content picture nor the finale lies above it.
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(controlAt(doorCentre(n)), window->image(n)) << n;
    EXPECT_FALSE(finaleShown());
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_EQ(window->Timer1->interval(), 100);
    // The panels get their texts from a tick, and the calls above run no event loop in which one
    // could arrive.
    EXPECT_EQ(window->StatusBar1->panelText(0), "");
    EXPECT_EQ(window->StatusBar1->panelText(1), "");
    EXPECT_EQ(window->StatusBar1->panelRect(0).left(), 0);
    // QRect::right() is left + width - 1, so the + 1 gives the edge where the next panel starts: 0
    // to 50, then 50 to 801.
    EXPECT_EQ(window->StatusBar1->panelRect(0).right() + 1, 50);
    EXPECT_EQ(window->StatusBar1->panelRect(1).left(), 50);
    EXPECT_EQ(window->StatusBar1->panelRect(1).right() + 1, 801);
}

TEST_F(CalendarTest, CoversCarryTheHandAndTheHintOthersNeither) {
    for (int n = 1; n <= 24; ++n) {
        EXPECT_EQ(window->image(n)->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(window->image(n)->toolTip(), "Hier klicken, um das T\u00fcrchen zu \u00f6ffnen");
        EXPECT_TRUE(window->bild(n)->toolTip().isEmpty());
        // A widget without a cursor of its own reports its parent's, so this also fails if the
        // hand is set on the client area instead of on the covers.
        EXPECT_EQ(window->bild(n)->cursor().shape(), Qt::ArrowCursor);
    }
    EXPECT_TRUE(window->Hintergrund->toolTip().isEmpty());
}

TEST_F(CalendarTest, MenuBarHasItsEntriesWithAccessLetters) {
    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 2);
    // text() keeps the & before the access letter, so moving the letter fails the comparison as
    // well as changing the word.
    EXPECT_EQ(bar[0]->text(), "&Adventskalender");
    EXPECT_EQ(bar[0]->menu(), window->Adventskalender1);
    EXPECT_EQ(bar[1], window->Homepage1);
    EXPECT_EQ(window->Homepage1->text(), "&www.tannhelm.example");
    // With no menu attached, the entry acts directly when it is triggered.
    EXPECT_EQ(window->Homepage1->menu(), nullptr);
    const QList<QAction*> items = window->Adventskalender1->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "&Info");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), "&Beenden");
}

// One click on one door: the date put on the clock beforehand, the door, and the exact refusal
// expected.
struct ClickCase {
    advent::Date today;
    int door;
    const char* refusal;  // nullptr: the door opens
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ClickCase's namespace.
// Door 2 on 1 December 2005 prints as "door 2 on 1.12.2005".
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << "door " << c.door << " on " << c.today.day << '.' << c.today.month << '.' << c.today.year;
}

// CalendarTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DoorClickTest : public CalendarTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(DoorClickTest, OpensOrRefusesByDate) {
    const ClickCase& c = GetParam();
    // The window was created with another date on this clock, so the click must read the date
    // afresh and not use one kept from creation.
    clock.set(c.today);
    const auto seen = clickDoor(c.door);
    if (c.refusal == nullptr) {
        EXPECT_FALSE(seen.shown);
        EXPECT_FALSE(coverShown(c.door));
        EXPECT_EQ(controlAt(doorCentre(c.door)), window->bild(c.door));
    } else {
        // Fatal, because text, icon and caption mean nothing when no box appeared.
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.text.toStdString(), c.refusal);
        EXPECT_EQ(seen.icon, forms::BoxIcon::None);
        EXPECT_EQ(seen.caption, "Adventskalender");
        EXPECT_TRUE(coverShown(c.door));
    }
    // Whether the door opened or was refused, the other 23 covers must be untouched.
    for (int n = 1; n <= 24; ++n)
        if (n != c.door) {
            EXPECT_TRUE(coverShown(n)) << n;
        }
}

// The cases sit on both sides of the rule: in December a door opens from its own day on, in
// whatever year. 15 January refuses door 1 although 15 is past 1, so the month counts too.
// Refusals write day and month with two digits, as in 01.12.2005. Door 24 can't be added here: its
// cover stays visible beneath the finale, which contradicts the check for an opened door.
INSTANTIATE_TEST_SUITE_P(
    Dates, DoorClickTest,
    testing::Values(
        ClickCase{
            {2005, 11, 30}, 1, "Heute ist erst der 30.11.2005. Du wirst doch nicht schummeln wollen???"},
        ClickCase{{2005, 12, 1}, 1, nullptr},
        ClickCase{{2005, 12, 1}, 2, "Heute ist erst der 01.12.2005. Du wirst doch nicht schummeln wollen???"},
        ClickCase{{2005, 12, 7}, 7, nullptr},
        ClickCase{{2005, 12, 7}, 8, "Heute ist erst der 07.12.2005. Du wirst doch nicht schummeln wollen???"},
        ClickCase{{2005, 12, 31}, 23, nullptr},
        ClickCase{{2006, 1, 15}, 1, "Heute ist erst der 15.01.2006. Du wirst doch nicht schummeln wollen???"},
        ClickCase{{2030, 12, 10}, 10, nullptr},
        ClickCase{
            {2030, 12, 10}, 11, "Heute ist erst der 10.12.2030. Du wirst doch nicht schummeln wollen???"}));

TEST_F(CalendarTest, AnOpenedDoorShowsItsContentPictureInExactlyItsBox) {
    clock.set({2005, 12, 5});
    clickDoor(5);
    const QImage shown = screen();
    const QImage content = window->bild(5)->picture().image();
    const QImage background = window->Hintergrund->picture().image();
    const advent::Door& d = advent::door(5);
    // Offsets 0 and 99 are the first and last pixels of a 100-pixel box, so a picture shifted or
    // scaled by even one pixel is likely to show at a corner.
    for (const QPoint p : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 99), QPoint(99, 99), QPoint(50, 50)})
        EXPECT_EQ(shown.pixel(d.left + p.x(), d.top + p.y()), content.pixel(p)) << p.x() << "," << p.y();
    // The nearest pixels beyond the left, right and lower edges, where the landscape must still be
    // seen.
    for (const QPoint p :
         {QPoint(d.left - 1, d.top), QPoint(d.left + 100, d.top + 99), QPoint(d.left, d.top + 100)})
        EXPECT_EQ(shown.pixel(p), background.pixel(p)) << p.x() << "," << p.y();
}

TEST_F(CalendarTest, DoorTwentyFourShowsTheFinaleWhichTakesEveryLaterClick) {
    clock.set({2005, 12, 24});
    EXPECT_FALSE(clickDoor(24).shown);
    EXPECT_TRUE(finaleShown());
    EXPECT_TRUE(coverShown(24));  // the cover stays beneath the finale
    // On 24 December the date allows each of these doors, so a click that got past the finale
    // would open its door and hide its cover.
    for (int n = 1; n <= 24; ++n) {
        EXPECT_EQ(controlAt(doorCentre(n)), window->bild(24)) << n;
        EXPECT_FALSE(clickDoor(n).shown);
        EXPECT_TRUE(coverShown(n)) << n;
    }
    // The menu bar and the status bar are not covered.
    EXPECT_EQ(controlAt({400, 610}), window->StatusBar1);
    // Showing the finale must not resize the client area.
    EXPECT_EQ(window->client()->size(),
              QSize(advent::kCalendarClientSize.width, advent::kCalendarClientSize.height));
}

TEST_F(CalendarTest, ColumnAtX800ShowsTheBackgroundColourInEveryState) {
    const QColor face = window->client()->palette().color(QPalette::Button);
    // ASSERT_EQ leaves only this lambda, so a state with a wrong column reports its first bad row
    // and the later states are still checked.
    const auto columnIsBackground = [&](const char* state) {
        const QImage shown = screen();
        for (int y = 0; y < 600; y += 7) ASSERT_EQ(shown.pixelColor(800, y), face) << state << " y=" << y;
        EXPECT_EQ(controlAt({800, 300}), window->Hintergrund) << state;
    };
    columnIsBackground("closed");
    clock.set({2005, 12, 31});
    // Doors 1 to 23 are opened before 24, as the finale would swallow their clicks.
    for (int n = 1; n <= 23; ++n) clickDoor(n);
    columnIsBackground("all open");
    clickDoor(24);
    columnIsBackground("finale");
}

TEST_F(CalendarTest, OnlyDrawnPicturesAreDecoded) {
    // The count runs on across windows and tests, so only its change is meaningful. It is taken
    // after the window is shown and measures this grab alone.
    const int decodes = forms::JpegPicture::decodeCount();
    window->client()->grab();
    // The landscape and the covers are drawn from their built-in pixels.
    EXPECT_EQ(forms::JpegPicture::decodeCount(), decodes);
    EXPECT_FALSE(window->Hintergrund->picture().isDecoded());
    // Covers are stored whole and count as decoded without any decode having run; the landscape is
    // stored in pieces and does not.
    for (int n = 1; n <= 24; ++n) EXPECT_TRUE(window->image(n)->picture().isDecoded()) << n;
    // Content pictures lie under opaque covers and are not drawn; neither is the hidden finale.
    for (int n = 1; n <= 24; ++n) EXPECT_FALSE(window->bild(n)->picture().isDecoded()) << n;
    // Late enough for both door 3 and door 24 to open.
    clock.set({2005, 12, 24});
    clickDoor(3);
    window->client()->grab();
    EXPECT_TRUE(window->bild(3)->picture().isDecoded());
    EXPECT_FALSE(window->bild(4)->picture().isDecoded());
    EXPECT_FALSE(window->bild(24)->picture().isDecoded());
    clickDoor(24);
    window->client()->grab();
    EXPECT_TRUE(window->bild(24)->picture().isDecoded());
}

// Once the first frame is out, what the closed doors hide decodes on a worker thread, so that a
// click paints its door without reading or decoding its picture. Before, only what the first
// frame shows (an open door's picture) is on its way.
TEST_F(CalendarTest, AfterTheFirstFrameWhatTheClosedDoorsHideIsDecodedAhead) {
    clock.set({2005, 12, 24});
    // Recorded before the window is created again, so that the new one starts with door 7 open and
    // its picture is needed for the first frame.
    advent::ProgressFile(advent::programDirectory(executablePath)).recordOpened(7);
    window.reset();
    // create() instead of start(), which would wait for exposure and let frames and timer ticks
    // through before the test can stop the timer.
    create();
    window->Timer1->stop();  // ticks come from the test alone
    window->show();
    window->tick();  // before the first frame: nothing more
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(window->bild(n)->picture().isDecodingAhead(), n == 7) << n;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->awaitsFirstFrame(); }, 3000));
    window->tick();
    for (int n = 1; n <= 24; ++n) {
        const forms::JpegPicture& hidden = window->bild(n)->picture();
        // Door 7's picture was started earlier and may have finished by now, so either state is
        // accepted for it.
        EXPECT_TRUE(hidden.isDecodingAhead() || (n == 7 && hidden.isDecoded())) << n;
    }
    clickDoor(3);
    // Nothing is grabbed here: the click itself must leave the picture ready.
    EXPECT_TRUE(window->bild(3)->picture().isDecoded());
}

// The pictures the first frame shows (the landscape, the covers) are built in as decoded pixels
// too: shown without a decode, and the same, pixel for pixel, as their JPEG decoded. Of the
// landscape only what the doors do not always cover is built in: at least everything outside
// their boxes.
TEST(BuiltInPictures, WhatTheFirstFrameShowsIsItsJpegDecodedPixelForPixelWithoutADecode) {
    int shown = 0;
    for (const assets::ManifestEntry& entry : assets::pictureManifest()) {
        if (!entry.shown) continue;
        for (const auto& [name, number] : assets::expand(entry, {})) {
            SCOPED_TRACE(name.toStdString());
            const QString path = QStringLiteral(":/assets/") + name;
            // Taken before the picture is loaded, so a decode during loading would count. The
            // reference below comes from decodeJpeg() directly, which must not move this count.
            const int decodes = forms::JpegPicture::decodeCount();
            const forms::JpegPicture picture = forms::JpegPicture::fromResource(path);
            QFile jpeg(path);
            ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
            const QImage decoded = forms::decodeJpeg(jpeg.readAll());
            ASSERT_FALSE(decoded.isNull());
            EXPECT_EQ(picture.size(), decoded.size());
            if (picture.pieces().empty()) {
                EXPECT_TRUE(picture.isDecoded());
                EXPECT_TRUE(picture.image() == decoded) << "not the JPEG's pixels";
            } else {
                EXPECT_EQ(entry.scene, "landscape") << "only the landscape is stored in parts";
                QRegion stored;
                for (const forms::PicturePiece& piece : picture.pieces()) {
                    // Tested before the piece is added, or each piece would overlap itself.
                    EXPECT_FALSE(stored.intersects(piece.rect)) << "pieces overlap";
                    stored += piece.rect;
                    EXPECT_TRUE(piece.image == decoded.copy(piece.rect)) << "not the JPEG's pixels";
                }
                // Pieces may reach into the door boxes but must not leave out anything beyond
                // them, so the boxes are taken away first and the stored area after that.
                QRegion outsideTheDoors(decoded.rect());
                for (const advent::Door& door : advent::kDoors)
                    outsideTheDoors -= QRect(door.left, door.top, advent::kDoorSize, advent::kDoorSize);
                EXPECT_TRUE((outsideTheDoors - stored).isEmpty()) << "a part outside the doors is missing";
                EXPECT_LT(picture.pieces().size(), 100u) << "pieces one above the other are joined";
            }
            EXPECT_EQ(forms::JpegPicture::decodeCount(), decodes) << "decoded";
            ++shown;
        }
    }
    // Without this total, a manifest with no entry marked as shown would pass with nothing
    // compared.
    EXPECT_EQ(shown, 1 + advent::kDoorCount) << "the landscape and every cover";
}

// A repaint of a part of a picture draws that part's own pixels, for a picture drawn from the
// pieces built in (the landscape) and for one decoded (a cover), wherever the part lies.
TEST(BuiltInPictures, ARepaintOfAPartDrawsThatPartsOwnPixels) {
    QWidget window;
    window.setFixedSize(advent::kCalendarClientSize.width, advent::kCalendarClientSize.height);
    const advent::Door& door = advent::door(1);
    const QRect doorBox(door.left, door.top, advent::kDoorSize, advent::kDoorSize);
    auto* landscape =
        forms::makePictureControl(&window, "Landscape", {0, 0, 801, 601}, assets::backgroundPicture());
    auto* cover = forms::makePictureControl(&window, "Cover", doorBox, assets::coverPicture(1));
    // Forces the path that draws from one whole image, as opposed to the landscape's pieces.
    cover->picture().image();  // decoded
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // If the landscape had no pieces, both controls would exercise the same drawing path and the
    // test would prove nothing about pieces.
    ASSERT_FALSE(landscape->picture().pieces().empty()) << "the landscape is not drawn from its pieces";
    const auto decoded = [](const QString& path) {
        QFile jpeg(path);
        EXPECT_TRUE(jpeg.open(QIODevice::ReadOnly));
        return forms::decodeJpeg(jpeg.readAll()).convertToFormat(QImage::Format_RGB32);
    };
    // render() places the part's top left corner at the canvas origin, so the result lines up with
    // copy(part). The black fill gives pixels the control leaves undrawn a defined value. Both
    // sides use RGB32 because images of different formats compare unequal.
    const auto drawn = [](QWidget& control, const QRect& part) {
        QImage canvas(part.size(), QImage::Format_RGB32);
        canvas.fill(Qt::black);
        control.render(&canvas, QPoint(), QRegion(part));
        return canvas;
    };
    const QImage landscapeJpeg = decoded(assets::backgroundPicture()),
                 coverJpeg = decoded(assets::coverPicture(1));
    // Outside the doors, where the landscape is built in: above them, and between doors 1 and 2.
    for (const QRect& part : {QRect(7, 3, 40, 7), QRect(0, 0, 800, 10), QRect(121, 20, 33, 90)})
        EXPECT_TRUE(drawn(*landscape, part) == landscapeJpeg.copy(part))
            << "landscape " << part.x() << "," << part.y();
    // The first part starts at different x and y offsets inside the cover, so ignored or swapped
    // offsets draw the wrong pixels.
    for (const QRect& part : {QRect(30, 40, 25, 20), QRect(0, 0, 100, 7)})
        EXPECT_TRUE(drawn(*cover, part) == coverJpeg.copy(part)) << "cover " << part.x() << "," << part.y();
}

// The program names its pictures from a table the build makes of the manifest: the same names.
TEST(BuiltInPictures, TheProgramNamesEachPictureAsTheManifestDoes) {
    const auto inResources = [](const QString& name) { return QStringLiteral(":/assets/") + name; };
    EXPECT_EQ(assets::backgroundPicture(), inResources(assets::pictureName("landscape")));
    EXPECT_EQ(assets::mainIcon(), inResources(assets::pictureName("icon")));
    EXPECT_EQ(assets::authorPhoto(), inResources(assets::pictureName("author")));
    for (const advent::Door& door : advent::kDoors) {
        // Door 24's content is listed under a scene of its own, not among the portraits.
        const bool finale = door.number == advent::kFinaleDoor;
        EXPECT_EQ(assets::coverPicture(door.number), inResources(assets::pictureName("cover", door.number)));
        EXPECT_EQ(assets::contentPicture(door.number),
                  inResources(assets::pictureName(finale ? "finale" : "portrait", door.number)));
        // Two equal names could still both point to nothing.
        EXPECT_TRUE(QFile::exists(assets::contentPicture(door.number))) << door.number;
    }
}

// What the calendar shows, in every state, is its pictures' JPEGs decoded and laid over each
// other: the landscape, what each door shows, the finale over all.
TEST_F(CalendarTest, EveryStateShowsThePicturesAsTheirJpegsDecode) {
    const auto decoded = [](const QString& path) {
        QFile jpeg(path);
        EXPECT_TRUE(jpeg.open(QIODevice::ReadOnly)) << path.toStdString();
        return forms::decodeJpeg(jpeg.readAll());
    };
    std::set<int> opened;
    // Builds the expected picture from the JPEGs and the set of opened doors alone, so each click
    // below must be matched by an insert into that set.
    const auto expectShown = [&](const char* state) {
        QImage expected = decoded(assets::backgroundPicture());
        {
            // The enclosing braces end the painter before the image is compared.
            QPainter painter(&expected);
            for (const advent::Door& door : advent::kDoors)
                painter.drawImage(door.left, door.top,
                                  decoded(opened.count(door.number) ? assets::contentPicture(door.number)
                                                                    : assets::coverPicture(door.number)));
            // By now the loop has also drawn the finale at door 24's box; this drawing from the
            // origin lies over it, which is why it comes last.
            if (opened.count(advent::kFinaleDoor))
                painter.drawImage(0, 0, decoded(assets::contentPicture(advent::kFinaleDoor)));
        }
        // Cuts off the status bar and the column at x = 800, which belong to no picture.
        const QImage shown = screen().copy(expected.rect()).convertToFormat(expected.format());
        ASSERT_EQ(shown.size(), expected.size());
        // Counting gives one failure per state instead of one for each wrong pixel.
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << state << ": pixels that differ";
    };
    expectShown("closed");
    clock.set({2005, 12, 31});
    for (const int door : {3, 11, 18}) {
        clickDoor(door);
        opened.insert(door);
    }
    expectShown("three open");
    // Doors 3, 11 and 18 are clicked a second time here; they must stay open, and the set ignores
    // the repeated insert.
    for (int door = 1; door < advent::kFinaleDoor; ++door) {
        clickDoor(door);
        opened.insert(door);
    }
    expectShown("all but the finale open");
    clickDoor(advent::kFinaleDoor);
    opened.insert(advent::kFinaleDoor);
    expectShown("finale");
}

TEST_F(CalendarTest, InfoShowsTheInfoWindowAndTheWebAddressOpensTheClubsSite) {
    // Wired as the program's start wires it.
    TForm2 info(opener);
    // The window only emits the signal. Both objects live in one thread, so the lambda runs inside
    // trigger() and the info window can be checked right after it.
    QObject::connect(window.get(), &TTannhelmAdventskalender::infoRequested, &info,
                     [&] { info.Show(*window); });
    QSignalSpy requested(window.get(), &TTannhelmAdventskalender::infoRequested);
    window->Info1->trigger();
    EXPECT_EQ(requested.count(), 1);
    EXPECT_TRUE(info.isVisible());
    EXPECT_TRUE(opener.links.empty());
    window->Homepage1->trigger();
    // Comparing the whole list also proves that the link was opened exactly once.
    EXPECT_EQ(opener.links, std::vector<std::string>{"http://www.tannhelm.example"});
}

TEST_F(CalendarTest, BeendenClosesTheWindow) {
    // trigger() runs the connected handler before it returns, so no events need processing before
    // the check.
    window->Beenden1->trigger();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace

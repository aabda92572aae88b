/*
 * Checks what a picture control draws, when it decodes, which gestures it counts as clicks, how it
 * reports a picture it cannot show and when its hint comes. Most tests build a PictureFixture, a
 * blue window around one control, show it and then read pixels from a grab of the window. Decoding
 * is followed through a count shared by all pictures of the process, so the tests compare it with
 * the value they took beforehand. Tests with unusable pictures draw inside answerBoxes, which
 * answers the error box and tells what it saw.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include "jpeg_fixture.h"
#include "message_box_answerer.h"
#include "picture_control.h"

using testing_support::near;
using testing_support::solidJpeg;

namespace {

// A window with one picture control in it, shown on the offscreen screen.
struct PictureFixture {
    // Declared before the control, which is built as its child; the window also deletes the
    // control.
    QWidget window;
    forms::PictureControl* control;
    int clicks = 0;

    // With bytes given, these are the picture and pictureSize has no effect; without, the picture
    // is a red JPEG of that size.
    PictureFixture(QSize pictureSize, QRect box, QByteArray bytes = {})
        : control(new forms::PictureControl(
              &window, "Picture", box,
              forms::JpegPicture("test", bytes.isEmpty() ? solidJpeg(pictureSize, Qt::red) : bytes))) {
        window.setFixedSize(200, 200);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(Qt::blue));
        QObject::connect(control, &forms::PictureControl::clicked, [this] { ++clicks; });
    }
    void show() {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // A grab draws the window and its visible children anew, so reading a pixel can itself cause
    // the first decode.
    QColor pixel(int x, int y) { return window.grab().toImage().pixelColor(x, y); }
    QPoint inWindow(QPoint p) { return control->mapTo(&window, p); }
};

TEST(PictureControl, DrawsThePictureUnscaledAtTheTopLeftOfItsBox) {
    // The picture covers x 10 to 59 and y 10 to 39, the box x 10 to 69 and y 10 to 49: (59, 39) is
    // the last red pixel, (60, 10) and (10, 40) the first ones past it.
    PictureFixture f({50, 30}, {10, 10, 60, 40});
    f.show();
    EXPECT_TRUE(near(f.pixel(10, 10), Qt::red));
    EXPECT_TRUE(near(f.pixel(59, 39), Qt::red));
    // The rest of the box shows what lies beneath.
    EXPECT_TRUE(near(f.pixel(60, 10), Qt::blue));
    EXPECT_TRUE(near(f.pixel(10, 40), Qt::blue));
}

TEST(PictureControl, ClipsALargerPictureToItsBox) {
    // Unclipped, the picture would reach (109, 109); the box ends at (49, 49).
    PictureFixture f({100, 100}, {10, 10, 40, 40});
    f.show();
    EXPECT_TRUE(near(f.pixel(49, 49), Qt::red));
    EXPECT_TRUE(near(f.pixel(50, 50), Qt::blue));
}

TEST(PictureControl, DecodesOnceWhenFirstDrawnAndNeverWhileHidden) {
    PictureFixture f({50, 50}, {0, 0, 50, 50});
    const int before = forms::JpegPicture::decodeCount();
    EXPECT_FALSE(f.control->picture().isDecoded());
    // Hidden explicitly, the control stays hidden when its window is shown.
    f.control->hide();
    f.show();
    f.window.grab();
    EXPECT_EQ(forms::JpegPicture::decodeCount(), before);
    f.control->show();
    f.window.grab();
    f.window.grab();
    f.control->repaint();
    // Two grabs and a repaint draw it at least three times, yet only the first drawing decodes.
    EXPECT_EQ(forms::JpegPicture::decodeCount(), before + 1);
    EXPECT_TRUE(f.control->picture().isDecoded());
}

TEST(PictureControl, OnAnOrdinaryScreenTheDoubleSizePictureIsNeitherDrawnNorDecoded) {
    PictureFixture f({50, 50}, {0, 0, 50, 50});
    // Green against the red of the ordinary picture, so the pixel tells which of the two was
    // drawn.
    f.control->setHighResolutionPicture(forms::JpegPicture("dense", solidJpeg({100, 100}, Qt::green)));
    f.show();
    EXPECT_TRUE(near(f.pixel(25, 25), Qt::red));
    EXPECT_FALSE(f.control->highResolutionPicture().isDecoded());
}

TEST(PictureControl, ReportsTheSizeFromTheHeaderWithoutDecoding) {
    const int before = forms::JpegPicture::decodeCount();
    const forms::JpegPicture picture("test", solidJpeg({64, 48}, Qt::green));
    EXPECT_EQ(picture.size(), QSize(64, 48));
    EXPECT_EQ(forms::JpegPicture::decodeCount(), before);
}

TEST(PictureControl, PicturesDecodedAheadGiveTheSameImageOnce) {
    const forms::JpegPicture first("first", solidJpeg({64, 48}, Qt::green));
    const forms::JpegPicture second("second", solidJpeg({8, 8}, Qt::blue));
    // Cut to 40 bytes, it cannot be decoded; the failure must surface in image(), not in
    // decodeAhead.
    const forms::JpegPicture damaged("damaged", solidJpeg({8, 8}, Qt::blue).left(40));
    const int before = forms::JpegPicture::decodeCount();
    forms::JpegPicture::decodeAhead({first, second, damaged});
    EXPECT_FALSE(first.isDecoded()) << "a result counts once it is taken";
    EXPECT_EQ(first.image().size(), QSize(64, 48));
    EXPECT_TRUE(near(first.image().pixelColor(10, 10), Qt::green));
    EXPECT_TRUE(near(second.image().pixelColor(3, 3), Qt::blue));
    EXPECT_THROW(damaged.image(), std::runtime_error);
    // Two, not three: the damaged picture does not count, and taking first's image twice counts
    // once.
    EXPECT_EQ(forms::JpegPicture::decodeCount(), before + 2);
    forms::JpegPicture::decodeAhead({first});  // decoded already: nothing to do
    EXPECT_EQ(forms::JpegPicture::decodeCount(), before + 2);
    EXPECT_TRUE(near(first.image().pixelColor(10, 10), Qt::green));
}

struct ClickCase {
    const char* name;
    // Both points are in window coordinates, since the events are sent to the window and Qt finds
    // the control itself.
    std::function<void(QWindow*, QPoint inside, QPoint outside)> gesture;
    int clicks;
};

class PictureClickTest : public testing::TestWithParam<ClickCase> {};

TEST_P(PictureClickTest, CountsPressAndReleaseOverTheSameControl) {
    PictureFixture f({50, 50}, {20, 20, 50, 50});
    f.show();
    // Only a shown window is sure to have a windowHandle. The inner point (25, 25) becomes (45,
    // 45) in the window; (150, 150) lies outside the box, which ends at 69.
    GetParam().gesture(f.window.windowHandle(), f.inWindow({25, 25}), QPoint(150, 150));
    EXPECT_EQ(f.clicks, GetParam().clicks);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
// A double click presses and releases twice, yet must count 1.
INSTANTIATE_TEST_SUITE_P(
    Gestures, PictureClickTest,
    testing::Values(
        ClickCase{"Click",
                  [](QWindow* w, QPoint in, QPoint) { QTest::mouseClick(w, Qt::LeftButton, {}, in); }, 1},
        ClickCase{"ReleaseElsewhere",
                  [](QWindow* w, QPoint in, QPoint out) {
                      // The control that took the press also gets the release outside it, so it
                      // has to check the place of the release.
                      QTest::mousePress(w, Qt::LeftButton, {}, in);
                      QTest::mouseMove(w, out);
                      QTest::mouseRelease(w, Qt::LeftButton, {}, out);
                  },
                  0},
        ClickCase{"DoubleClickCountsOnce",
                  [](QWindow* w, QPoint in, QPoint) { QTest::mouseDClick(w, Qt::LeftButton, {}, in); }, 1},
        ClickCase{"RightButton",
                  [](QWindow* w, QPoint in, QPoint) { QTest::mouseClick(w, Qt::RightButton, {}, in); }, 0}),
    [](const testing::TestParamInfo<ClickCase>& param) { return std::string(param.param.name); });

TEST(PictureControl, ATruncatedPictureShowsTheErrorBoxOnceInsteadOfCrashing) {
    const QByteArray whole = solidJpeg({50, 50}, Qt::red);
    PictureFixture f({50, 50}, {0, 0, 50, 50}, whole.left(40));
    const testing_support::SeenBox seen = testing_support::answerBoxes([&] {
        f.show();
        // Draws once more after the first showing: the failure must not be reported a second time.
        f.window.repaint();
    });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.icon, forms::BoxIcon::Stop);
    EXPECT_EQ(seen.caption, "Adventskalender");
    EXPECT_TRUE(seen.text.contains("test")) << seen.text.toStdString();
    EXPECT_TRUE(seen.text.endsWith('.'));
}

// A built-in picture that the program does not carry shows the error box once, naming it.
TEST(PictureControl, AMissingBuiltInPictureIsReportedOnceByName) {
    QWidget window;
    window.setFixedSize(100, 100);
    // Built outside answerBoxes: a missing resource must raise its box only as the window shows.
    new forms::PictureControl(&window, "Picture", {0, 0, 50, 50},
                              forms::JpegPicture::fromResource(":/assets/keines.jpg"));
    const testing_support::SeenBox seen = testing_support::answerBoxes([&] {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.repaint();
    });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.icon, forms::BoxIcon::Stop);
    EXPECT_TRUE(seen.text.contains(":/assets/keines.jpg fehlt im Programm")) << seen.text.toStdString();
}

TEST(PictureControl, ShowsItsHintAfterTheWakeUpDelay) {
    // The limits below rest on this delay: 300 ms is well before it, and 475 ms is 500 less 5 %.
    EXPECT_EQ(qApp->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    PictureFixture f({50, 50}, {0, 0, 50, 50});
    f.control->setHint("Hier klicken");
    f.show();
    // The pointer comes to rest on the control: no hint yet, then the hint after the delay.
    QElapsedTimer rested;
    // Started before the pointer moves, so the measured time is never shorter than the hint's own
    // wait.
    rested.start();
    QTest::mouseMove(f.control, {5, 5});
    QTest::qWait(300);
    EXPECT_FALSE(QToolTip::isVisible()) << "shown before the wake-up delay";
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_GE(rested.elapsed(), 475);  // Qt's coarse timers may fire up to 5 % early
    EXPECT_EQ(QToolTip::text(), "Hier klicken");
    // The tooltip belongs to the whole application; left open, it would be visible to a test that
    // runs next.
    QToolTip::hideText();
}

}  // namespace

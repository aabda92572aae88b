// On a screen with a device pixel ratio above 1 (125 % to 200 %, from ADVENT_TEST_SCALE) a
// picture control draws its double-size picture, scaled to the ratio (smoothly below 200 %), and
// only that one gets decoded.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QtMath>

#include "application.h"
#include "assets.h"
#include "form.h"
#include "jpeg_fixture.h"
#include "picture_control.h"

namespace {

// A window with one picture control at (10, 10), 50 x 50: red at its own size, blue at twice it.
struct RedAndBlueWindow {
    RedAndBlueWindow() {
        window.setFixedSize(100, 100);
        control = new forms::PictureControl(
            &window, "Picture", {10, 10, 50, 50},
            forms::JpegPicture("normal", testing_support::solidJpeg({50, 50}, Qt::red)));
        control->setHighResolutionPicture(
            forms::JpegPicture("dense", testing_support::solidJpeg({100, 100}, Qt::blue)));
    }
    QWidget window;
    forms::PictureControl* control;
};

TEST(DenseScreen, PictureControlsDrawTheirDoubleSizePicture) {
    RedAndBlueWindow w;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    const qreal ratio = w.window.devicePixelRatioF();
    ASSERT_EQ(ratio, qEnvironmentVariable("ADVENT_TEST_SCALE").toDouble());
    const QImage shown = w.window.grab().toImage();
    const int inside = qRound(35 * ratio), outside = qRound(65 * ratio);  // device pixels
    EXPECT_TRUE(testing_support::near(shown.pixelColor(inside, inside), Qt::blue));
    EXPECT_FALSE(testing_support::near(shown.pixelColor(outside, outside), Qt::blue))
        << "drawn at the wrong size";
    EXPECT_TRUE(w.control->highResolutionPicture().isDecoded());
    EXPECT_FALSE(w.control->picture().isDecoded());
}

// What is decoded ahead for a control is what it draws: its paint then decodes nothing more.
TEST(DenseScreen, TheDrawnPictureIsTheOneDecodedAhead) {
    RedAndBlueWindow w;
    const int before = forms::JpegPicture::decodeCount();
    forms::JpegPicture::decodeAhead({w.control->drawnPicture()});
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    w.window.grab();
    EXPECT_TRUE(w.control->highResolutionPicture().isDecoded());
    EXPECT_EQ(forms::JpegPicture::decodeCount(), before + 1) << "the paint decoded another picture";
}

// A window showing one picture control at (10, 10), 50 x 50, whose double-size picture is the
// given image; the window's contents in device pixels once shown.
struct DenseWindow {
    explicit DenseWindow(const QImage& dense) {
        window.setFixedSize(100, 100);
        auto* control = new forms::PictureControl(
            &window, "Picture", {10, 10, 50, 50},
            forms::JpegPicture("normal", testing_support::solidJpeg({50, 50}, Qt::black)));
        control->setHighResolutionPicture(forms::JpegPicture("dense", testing_support::jpegOf(dense)));
        window.show();
        shown = QTest::qWaitForWindowExposed(&window) ? window.grab().toImage() : QImage();
    }
    QWidget window;
    QImage shown;
};

TEST(DenseScreen, TheDoubleSizePictureIsDrawnWholeInItsPlace) {
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};  // by quarter, rows first
    QImage dense(100, 100, QImage::Format_RGB32);
    QPainter painter(&dense);
    for (int quarter = 0; quarter < 4; ++quarter)
        painter.fillRect(quarter % 2 * 50, quarter / 2 * 50, 50, 50, colours[quarter]);
    painter.end();
    const DenseWindow w(dense);
    ASSERT_FALSE(w.shown.isNull());
    const qreal ratio = w.shown.devicePixelRatioF();
    for (int quarter = 0; quarter < 4; ++quarter) {
        const QPointF middle(10 + quarter % 2 * 25 + 12.5, 10 + quarter / 2 * 25 + 12.5);  // logical
        const QPoint device = (middle * ratio).toPoint();
        EXPECT_TRUE(testing_support::near(w.shown.pixelColor(device), colours[quarter]))
            << "quarter " << quarter << " shows " << w.shown.pixelColor(device).name().toStdString();
    }
}

// A checkerboard of single pixels: scaled down smoothly (125 % to 175 %) it turns grey; drawn
// pixel for pixel (200 %) it keeps its pattern.
TEST(DenseScreen, BetweenOneAndTwoTheDoubleSizePictureIsScaledDownSmoothly) {
    QImage dense(100, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) dense.setPixelColor(x, y, (x + y) % 2 ? Qt::white : Qt::black);
    const DenseWindow w(dense);
    ASSERT_FALSE(w.shown.isNull());
    const qreal ratio = w.shown.devicePixelRatioF();
    int grey = 0, all = 0;
    for (int y = qCeil(15 * ratio); y < qFloor(55 * ratio); ++y) {
        for (int x = qCeil(15 * ratio); x < qFloor(55 * ratio); ++x, ++all) {
            const int level = w.shown.pixelColor(x, y).lightness();
            grey += level > 60 && level < 195;
        }
    }
    if (ratio == 2)
        EXPECT_EQ(grey, 0) << "of " << all << " pixels";
    else
        EXPECT_GT(grey, all / 2) << "of " << all << " pixels: not smoothed";
}

// The landscape, whose first-frame pixels are built in as pieces at its own size, shows its
// double-size picture on a dense screen, as a picture without pieces does: the same device pixels.
TEST(DenseScreen, TheLandscapeBuiltInAsPiecesShowsItsDoubleSizePicture) {
    const QString path = assets::backgroundPicture();
    const forms::JpegPicture builtIn = forms::JpegPicture::fromResource(path);
    ASSERT_FALSE(builtIn.pieces().empty()) << "the landscape is no longer built in as pieces";
    QFile jpeg(path);
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    const QRect box(QPoint(0, 0), builtIn.size());
    QWidget withPieces, withoutPieces;
    forms::makePictureControl(&withPieces, "Landschaft", box, path);
    auto* reference =
        new forms::PictureControl(&withoutPieces, "Vorbild", box, forms::JpegPicture("1x", jpeg.readAll()));
    QString densePath = path;
    densePath.replace(".jpg", "@2x.jpg");
    reference->setHighResolutionPicture(forms::JpegPicture::fromResource(densePath));
    for (QWidget* window : {&withPieces, &withoutPieces}) {
        window->setFixedSize(box.size());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    EXPECT_TRUE(withPieces.grab().toImage() == withoutPieces.grab().toImage())
        << "not the double-size picture";
}

}  // namespace

// A form that belongs at (188, 296) stays there while its frame fits the screen (Qt's offscreen
// screen, 800 x 800 device pixels), else it moves up just enough.
TEST(DenseScreen, AFormMovesUpJustEnoughForTheScreen) {
    forms::Form form;
    auto* control = new QWidget(form.client());
    control->setGeometry(0, 0, 100, 300);
    form.placeAt({188, 296});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect screen = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    ASSERT_LT(frame.height(), screen.height()) << "a form too high for this test's screens";
    EXPECT_EQ(frame.topLeft(), QPoint(188, std::min(296, screen.bottom() + 1 - frame.height())));
    EXPECT_LE(frame.bottom(), screen.bottom());
}

// A frame that comes after the showing (an X11 window manager's) is placed by the frame watch where
// the whole frame fits the screen, as the first showing placed the form, not where it was asked for.
TEST(DenseScreen, AFrameThatComesLaterKeepsTheFormWhereItFits) {
    class FramedForm : public forms::Form {
      public:
        QMargins frame;

      protected:
        QMargins currentFrameMargins() const override { return frame; }
    } form;
    auto* control = new QWidget(form.client());
    control->setGeometry(0, 0, 100, 300);
    form.placeAt({188, 296});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.frame = QMargins(1, 20, 1, 1);
    const QRect screen = form.screen()->availableGeometry();
    const int outerHeight = form.geometry().height() + 21;
    ASSERT_LT(outerHeight, screen.height()) << "a form too high for this test's screens";
    const QPoint client(189, std::min(296, screen.bottom() + 1 - outerHeight) + 20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.geometry().topLeft() == client; }, 3000))
        << "the client area is at " << testing::PrintToString(form.geometry().topLeft()) << ", not at "
        << testing::PrintToString(client);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", qgetenv("ADVENT_TEST_SCALE"));
    testing::InitGoogleTest(&argc, argv);
    forms::Application app(argc, argv);
    return RUN_ALL_TESTS();
}

// On a screen with a device pixel ratio above 1 (125 % to 200 %, from ADVENT_TEST_SCALE) a
// picture control draws its double-size picture, scaled to the ratio, and only that one gets
// decoded.
#include <gtest/gtest.h>

#include <QTest>

#include "application.h"
#include "jpeg_fixture.h"
#include "picture_control.h"

namespace {

TEST(DenseScreen, PictureControlsDrawTheirDoubleSizePicture) {
    QWidget window;
    window.setFixedSize(100, 100);
    auto* control = new forms::PictureControl(
        &window, "Picture", {10, 10, 50, 50},
        forms::JpegPicture("normal", testing_support::solidJpeg({50, 50}, Qt::red)));
    control->setHighResolutionPicture(
        forms::JpegPicture("dense", testing_support::solidJpeg({100, 100}, Qt::blue)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = window.devicePixelRatioF();
    ASSERT_EQ(ratio, qEnvironmentVariable("ADVENT_TEST_SCALE").toDouble());
    const QImage shown = window.grab().toImage();
    const int inside = qRound(35 * ratio), outside = qRound(65 * ratio);  // device pixels
    EXPECT_TRUE(testing_support::near(shown.pixelColor(inside, inside), Qt::blue));
    EXPECT_FALSE(testing_support::near(shown.pixelColor(outside, outside), Qt::blue))
        << "drawn at the wrong size";
    EXPECT_TRUE(control->highResolutionPicture().isDecoded());
    EXPECT_FALSE(control->picture().isDecoded());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", qgetenv("ADVENT_TEST_SCALE"));
    testing::InitGoogleTest(&argc, argv);
    forms::Application app(argc, argv);
    return RUN_ALL_TESTS();
}

// On a screen with a device pixel ratio of 2 a picture control draws its picture at twice the
// size, and only that one gets decoded.
#include <gtest/gtest.h>

#include <QTest>

#include "application.h"
#include "jpeg_fixture.h"
#include "picture_control.h"

namespace {

TEST(DenseScreen, PictureControlsDrawTheirPictureAtTwiceTheSize) {
    QWidget window;
    window.setFixedSize(100, 100);
    auto* control = new forms::PictureControl(
        &window, "Picture", {10, 10, 50, 50},
        forms::JpegPicture("normal", testing_support::solidJpeg({50, 50}, Qt::red)));
    control->setHighResolutionPicture(
        forms::JpegPicture("dense", testing_support::solidJpeg({100, 100}, Qt::blue)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_GE(window.devicePixelRatioF(), 2.0);
    const QImage shown = window.grab().toImage();
    EXPECT_TRUE(testing_support::near(shown.pixelColor(70, 70), Qt::blue));  // device pixels
    EXPECT_TRUE(control->highResolutionPicture().isDecoded());
    EXPECT_FALSE(control->picture().isDecoded());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    testing::InitGoogleTest(&argc, argv);
    forms::Application app(argc, argv);
    return RUN_ALL_TESTS();
}

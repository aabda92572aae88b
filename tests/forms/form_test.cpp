#include <gtest/gtest.h>

#include <QTest>

#include "form.h"
#include "jpeg_fixture.h"
#include "picture_control.h"

namespace {

// A form with a background box one pixel wider and taller than its picture, a bar at its foot
// and a control that reaches beyond both.
struct FormFixture {
    forms::Form form;
    forms::PictureControl* outlier;

    FormFixture() {
        const auto picture = [](QSize size) {
            return forms::JpegPicture("p", testing_support::solidJpeg(size, Qt::gray));
        };
        new forms::PictureControl(form.client(), "background", {0, 0, 801, 601}, picture({800, 600}));
        new forms::PictureControl(form.client(), "bar", {0, 600, 801, 19}, picture({801, 19}));
        outlier = new forms::PictureControl(form.client(), "outlier", {900, 10, 10, 10}, picture({10, 10}));
        form.applySizeRule();
    }
};

TEST(Form, ClientSizeIsTheBoundingRectangleOfVisibleControls) {
    FormFixture f;
    EXPECT_EQ(f.form.client()->size(), QSize(910, 619));
    f.outlier->hide();
    EXPECT_EQ(f.form.client()->size(), QSize(801, 619));
    f.outlier->show();
    EXPECT_EQ(f.form.client()->size(), QSize(910, 619));
    // The form watches every control of its client area, whatever its kind.
    auto* tall = new QWidget(f.form.client());
    tall->setGeometry(0, 0, 10, 700);
    tall->hide();
    EXPECT_EQ(f.form.client()->size(), QSize(910, 619));
    tall->show();
    EXPECT_EQ(f.form.client()->size(), QSize(910, 700));
}

TEST(Form, RefusesEveryOtherSize) {
    FormFixture f;
    f.outlier->hide();
    f.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form));
    const QSize outer = f.form.size();
    for (const QSize asked : {QSize(1200, 900), QSize(300, 200), QSize(0, 0)}) {
        f.form.resize(asked);
        QApplication::processEvents();
        EXPECT_EQ(f.form.size(), outer);
        EXPECT_EQ(f.form.client()->size(), QSize(801, 619));
    }
}

TEST(Form, CanBeMinimisedButNotMaximised) {
    forms::Form form;
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(Form, IsPlacedByItsOuterTopLeftCorner) {
    forms::Form form;
    form.placeAt({188, 296});
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(188, 296));
}

}  // namespace

#include <gtest/gtest.h>

#include <QMoveEvent>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "form.h"
#include "jpeg_fixture.h"
#include "maximise_refusal.h"
#include "maximise_request.h"
#include "picture_control.h"
#include "qt_printers.h"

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
    // Before the window shows, the rule is applied once, as it shows; then at every change.
    f.outlier->hide();
    f.outlier->show();
    f.outlier->hide();
    f.form.show();
    EXPECT_EQ(f.form.client()->size(), QSize(801, 619));
    f.outlier->show();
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
    FormFixture f;
    EXPECT_TRUE(f.form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f.form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f.form.windowFlags() & Qt::WindowCloseButtonHint);
    // A title bar that offers maximise anyway (Qt's own on Wayland) asks for the state: refused.
    f.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form));
    const QSize outer = f.form.size();
    const auto after = testing_support::requestMaximised(f.form);
    EXPECT_FALSE(after.maximised);
    EXPECT_EQ(after.size, outer);
}

// Where the window system holds a window to the maximise it was asked for (Wayland), the request
// is withdrawn while the window is still maximised, before the window is put back (each time the
// platform reports the state).
TEST(Form, AMaximiseRequestIsWithdrawnBeforeTheWindowIsPutBack) {
    static std::vector<bool> withdrawnWhileMaximised;
    QWidget window;
    forms::refuseMaximising(window, [](QWindow& handle) {
        withdrawnWhileMaximised.push_back(handle.windowStates() & Qt::WindowMaximized);
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(testing_support::requestMaximised(window).maximised);
    EXPECT_FALSE(withdrawnWhileMaximised.empty());
    EXPECT_TRUE(std::ranges::all_of(withdrawnWhileMaximised, std::identity{}));
}

TEST(Form, IsPlacedByItsOuterTopLeftCorner) {
    forms::Form form;
    form.placeAt({188, 296});
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(188, 296));
}

// A form under a simulated window manager: the frame is what the test says it is now, as an X11
// window manager reports it (it may add it after the window is shown, without a move).
class FramedForm : public forms::Form {
  public:
    QMargins frame;
    // When set, the time the frame watch sees (the test moves it on); otherwise the real time.
    std::optional<std::chrono::steady_clock::time_point> simulatedNow;
    using forms::Form::setFrameWatchTime;

    FramedForm() {
        (new QWidget(client()))->setGeometry(0, 0, 100, 80);
        applySizeRule();
    }

    // Where the window system has said the client area went, in order.
    std::vector<QPoint> moves;

  protected:
    QMargins currentFrameMargins() const override { return frame; }
    std::chrono::steady_clock::time_point now() const override {
        return simulatedNow ? *simulatedNow : forms::Form::now();
    }
    void moveEvent(QMoveEvent* event) override {
        moves.push_back(event->pos());
        forms::Form::moveEvent(event);
    }
};

// Waits until the form's client area is at the given screen point.
bool clientArrivesAt(const QWidget& form, QPoint place) {
    return QTest::qWaitFor([&] { return form.geometry().topLeft() == place; }, 3000);
}

constexpr QPoint kOuterPlace{188, 296};
constexpr QPoint kClientUnderFrame{189, 316};  // kOuterPlace inside a frame 1 px wide, 20 px high

TEST(FormFrame, AFrameAddedAfterShowingMovesTheClientAreaUnderIt) {
    FramedForm form;
    form.placeAt(kOuterPlace);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.frame = QMargins(1, 20, 1, 1);
    EXPECT_TRUE(clientArrivesAt(form, kClientUnderFrame))
        << testing::PrintToString(form.geometry().topLeft());
}

TEST(FormFrame, AFrameThatComesLaterThanTheSettlingTimeIsStillFound) {
    FramedForm form;
    form.setFrameWatchTime(std::chrono::milliseconds(100));
    form.placeAt(kOuterPlace);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(300);  // a window manager busy starting frames the window late
    form.frame = QMargins(1, 20, 1, 1);
    EXPECT_TRUE(clientArrivesAt(form, kClientUnderFrame))
        << testing::PrintToString(form.geometry().topLeft());
}

// A window manager that is itself starting (or a busy machine) may frame the window seconds after
// it was shown: the first showing waits 10 s for the frame, and no longer.
TEST(FormFrame, AFirstShowingWaitsTenSecondsForItsFrame) {
    using namespace std::chrono_literals;
    for (const auto& [frameAfter, found] : {std::pair{9500ms, true}, std::pair{10500ms, false}}) {
        FramedForm form;
        form.simulatedNow = std::chrono::steady_clock::time_point{};
        form.placeAt(kOuterPlace);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QPoint unframed = form.geometry().topLeft();
        *form.simulatedNow += frameAfter;
        form.frame = QMargins(1, 20, 1, 1);
        if (found) {
            EXPECT_TRUE(clientArrivesAt(form, kClientUnderFrame)) << frameAfter.count() << " ms";
        } else {
            QTest::qWait(300);
            EXPECT_EQ(form.geometry().topLeft(), unframed) << frameAfter.count() << " ms";
        }
    }
}

TEST(FormFrame, TheCornerIsKeptWhileTheFirstShowingSettles) {
    FramedForm form;
    form.frame = QMargins(1, 20, 1, 1);
    form.placeAt(kOuterPlace);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(clientArrivesAt(form, kClientUnderFrame));
    QTest::qWait(200);  // the watch has seen the corner in place a few times
    // A resize that crossed the window manager's placement puts the client area at the corner.
    form.moves.clear();
    form.windowHandle()->setPosition(kOuterPlace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::ranges::count(form.moves, kOuterPlace) > 0; }, 3000));
    EXPECT_TRUE(clientArrivesAt(form, kClientUnderFrame))
        << testing::PrintToString(form.geometry().topLeft());
}

TEST(FormFrame, AfterSettlingTheUserMayMoveTheWindow) {
    FramedForm form;
    form.frame = QMargins(1, 20, 1, 1);
    form.setFrameWatchTime(std::chrono::milliseconds(100));
    form.placeAt(kOuterPlace);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(clientArrivesAt(form, kClientUnderFrame));
    QTest::qWait(300);  // beyond the watch
    const QPoint dragged(400, 300);
    form.windowHandle()->setPosition(dragged);
    ASSERT_TRUE(clientArrivesAt(form, dragged));
    // Shown again after minimising: still where the user put it.
    form.hide();
    form.show();
    QTest::qWait(200);
    EXPECT_EQ(form.geometry().topLeft(), dragged);
}

}  // namespace

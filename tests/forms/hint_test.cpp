// Hints show while either of the program's windows is active, never while another program is, and
// go as soon as the pointer leaves their control.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolTip>
#include <QWindow>

#include "label.h"

namespace {

class HintTest : public testing::Test {
  protected:
    QWidget first, second;
    forms::Label* hinted = new forms::Label(&first, "hinted", {10, 10}, "Mit Hinweis", QFont());
    forms::Label* plain = new forms::Label(&first, "plain", {10, 60}, "Ohne Hinweis", QFont());

    void SetUp() override {
        hinted->setHint("Hier klicken");
        first.setGeometry(100, 100, 200, 100);
        second.setGeometry(400, 100, 200, 100);
        first.show();
        second.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first) && QTest::qWaitForWindowExposed(&second));
    }
    void TearDown() override { QToolTip::hideText(); }
    static void activate(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Rests the pointer on the hinted label: whether its hint comes within a second.
    bool hintComes() {
        QTest::mouseMove(first.windowHandle(), hinted->geometry().center());
        QTest::mouseMove(first.windowHandle(), hinted->geometry().center() + QPoint(1, 0));
        return QTest::qWaitFor([] { return QToolTip::isVisible() && QToolTip::text() == "Hier klicken"; },
                               1000);
    }
};

TEST_F(HintTest, AHintShowsWhileEitherOfTheProgramsWindowsIsActive) {
    for (QWidget* active : {&first, &second}) {
        activate(*active);
        EXPECT_TRUE(hintComes()) << (active == &first ? "its own window active" : "the other window active");
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    }
}

TEST_F(HintTest, NoHintShowsWhileAnotherProgramIsActive) {
    QWindow otherProgram;  // no window of the program's widgets
    otherProgram.setGeometry(700, 100, 100, 100);
    otherProgram.show();
    otherProgram.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherProgram));
    EXPECT_FALSE(hintComes());
}

TEST_F(HintTest, AHintGoesAsThePointerLeavesItsControl) {
    activate(first);
    ASSERT_TRUE(hintComes());
    QTest::mouseMove(first.windowHandle(), plain->geometry().center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(QToolTip::isVisible());
}

}  // namespace

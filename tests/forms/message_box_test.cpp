/*
 * Opens the program's message boxes and checks their look, their closing and their behaviour while
 * open. Where a box blocks its caller, the call runs inside answerBoxes, which answers the box and
 * returns what it saw of it for the checks that follow. The layout and maximise tests build a box
 * directly and do not run it modally. The error tests go through runHandler or showStartupFailure,
 * so they cover the way from a failure to the text on the screen.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "application.h"
#include "maximise_request.h"
#include "message_box.h"
#include "message_box_answerer.h"

using testing_support::answerBoxes;

namespace {

TEST(MessageBox, PlainBoxHasTheTitleNoIconAndIsCentredOnTheScreen) {
    const auto seen = answerBoxes([] { forms::showMessage("Heute ist erst der 03.12.2005."); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "Adventskalender");
    EXPECT_EQ(seen.text, "Heute ist erst der 03.12.2005.");
    EXPECT_EQ(seen.icon, forms::BoxIcon::None);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    // Centres are whole pixels, so odd and even sizes may differ by one in each direction; the sum
    // of both may be 2.
    EXPECT_LE((seen.frame.center() - screenCentre).manhattanLength(), 2);
}

TEST(MessageBox, EnterAndEscapeBothCloseIt) {
    // Qt tells the main Return key from the Enter key of the number pad, so both are tried.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)}) {
        const auto seen = answerBoxes([] { forms::showMessage("x"); }, key);
        EXPECT_EQ(seen.count, 1) << key;  // one key press closed it
    }
}

TEST(MessageBox, WrapsTextAtHalfTheScreenWidth) {
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    forms::MessageBox shortBox("t", "kurz", forms::BoxIcon::None);
    forms::MessageBox longBox("t", QString("Wort ").repeated(200), forms::BoxIcon::None);
    // adjustSize lays the box out without showing it, which gives the labels their final widths.
    shortBox.adjustSize();
    longBox.adjustSize();
    const auto* shortLabel = shortBox.findChild<QLabel*>("message");
    const auto* longLabel = longBox.findChild<QLabel*>("message");
    EXPECT_LT(shortLabel->width(), half);
    EXPECT_EQ(longLabel->width(), half);
    EXPECT_GT(longLabel->height(), 5 * shortLabel->height());
}

TEST(MessageBox, IsNeverMaximised) {
    forms::MessageBox box("t", "x", forms::BoxIcon::None);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QSize size = box.size();
    const auto after = testing_support::requestMaximised(box);
    EXPECT_FALSE(after.maximised);
    EXPECT_EQ(after.size, size);
}

TEST(MessageBox, TimersKeepRunningUnderIt) {
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    forms::MessageBox box("t", "x", forms::BoxIcon::None);
    // This must be set before exec, which does not return until the box closes. In 120 ms a 10 ms
    // timer could tick about 12 times; asking for 5 leaves room for a slow machine.
    QTimer::singleShot(120, &box, &QDialog::accept);
    box.exec();
    EXPECT_GE(ticks, 5);
}

TEST(ErrorBox, ShowsAnEscapedExceptionWithStopIconAndFullStop) {
    const auto seen = answerBoxes([] {
        // The exception must not leave runHandler: its text becomes the box's message, with a full
        // stop added because it has none.
        forms::runHandler(
            [] { throw std::runtime_error("In /tmp/Daten.ini kann nicht geschrieben werden"); });
    });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "Adventskalender");
    EXPECT_EQ(seen.icon, forms::BoxIcon::Stop);
    EXPECT_EQ(seen.text, "In /tmp/Daten.ini kann nicht geschrieben werden.");
}

// The counterpart of the added full stop: "Halt!" must not become "Halt!.".
TEST(ErrorBox, KeepsAMessageThatEndsInAnExclamationMark) {
    const auto seen = answerBoxes([] { forms::runHandler([] { throw std::runtime_error("Halt!"); }); });
    EXPECT_EQ(seen.text, "Halt!");
}

TEST(StartupFailureBox, NamesTheFailureUnderItsOwnCaption) {
    const auto seen = answerBoxes([] { forms::showStartupFailure("std::bad_alloc", "kein Speicher"); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "Anwendungsfehler");
    EXPECT_EQ(seen.icon, forms::BoxIcon::Stop);
    EXPECT_TRUE(seen.text.contains("std::bad_alloc"));
    EXPECT_TRUE(seen.text.contains("kein Speicher"));
}

}  // namespace

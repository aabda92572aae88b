#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "adventskalender.h"
#include "doors.h"
#include "fixed_sources.h"
#include "message_box_answerer.h"
#include "picture_control.h"

namespace testing_support {

inline QPoint doorCentre(int n) {
    const advent::Door& d = advent::door(n);
    return {d.left + advent::kDoorSize / 2, d.top + advent::kDoorSize / 2};
}

// The calendar window on the offscreen screen, with a clock and settings the test sets.
class CalendarTest : public testing::Test {
  protected:
    FixedClock clock{{2005, 12, 7}};
    FixedSettings settings;
    RecordingOpener opener;
    const advent::Clock* windowClock = &clock;  // the clock the window is created with
    QTemporaryDir programFolder;                // the executable's folder, where the progress file lies
    std::unique_ptr<TTannhelmAdventskalender> window;

    std::string executablePath = programFolder.filePath("adventskalender").toStdString();

    void SetUp() override { start(); }

    // Creates the calendar window as the program's start does; its boxes are answered.
    SeenBox create() {
        return answerBoxes([this] {
            window = std::make_unique<TTannhelmAdventskalender>(
                CalendarServices{*windowClock, settings, opener, [this] { return executablePath; }});
        });
    }
    // Creates the calendar window and shows it.
    void start() {
        create();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    std::string progressFile() const { return programFolder.filePath("Daten.ini").toStdString(); }

    // A left click at a client point, delivered through the window as the platform would.
    SeenBox clickAt(QPoint clientPoint) {
        const QPoint inWindow = window->client()->mapTo(window.get(), clientPoint);
        return answerBoxes([&] { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow); });
    }
    SeenBox clickDoor(int n) { return clickAt(doorCentre(n)); }

    QWidget* controlAt(QPoint clientPoint) { return window->client()->childAt(clientPoint); }
    QImage screen() { return window->client()->grab().toImage(); }
    bool coverShown(int n) { return window->image(n)->isVisibleTo(window->client()); }
    bool finaleShown() { return window->bild(advent::kFinaleDoor)->isVisibleTo(window->client()); }
};

}  // namespace testing_support

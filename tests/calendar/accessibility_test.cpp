// What a screen reader finds in the calendar: named doors that say when they are open and that it
// can press as a click would, no picture that cannot be seen, the finale, and the status bar's
// texts.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <map>
#include <vector>

#include "calendar_fixture.h"
#include "progress_file.h"
#include "status_bar.h"

using testing_support::answerBoxes;
using testing_support::CalendarTest;
using testing_support::SeenBox;

namespace {

// Every visible, named interface under the root, by name.
void collect(QAccessibleInterface* node, std::multimap<QString, QAccessibleInterface*>& named) {
    if (node == nullptr || node->state().invisible) return;
    if (!node->text(QAccessible::Name).isEmpty()) named.emplace(node->text(QAccessible::Name), node);
    for (int i = 0; i < node->childCount(); ++i) collect(node->child(i), named);
}

QString doorName(int n) { return QStringLiteral("T\u00fcrchen %1").arg(n); }

class AccessibilityTest : public CalendarTest {
  protected:
    std::multimap<QString, QAccessibleInterface*> named() {
        std::multimap<QString, QAccessibleInterface*> found;
        collect(QAccessible::queryAccessibleInterface(window.get()), found);
        return found;
    }
    // The one visible interface of door n, and whether it says it is open.
    bool doorSaysOpen(int n) {
        const auto all = named();
        EXPECT_EQ(all.count(doorName(n)), 1u) << doorName(n).toStdString();
        const auto it = all.find(doorName(n));
        return it != all.end() && it->second->text(QAccessible::Description) == "ge\u00f6ffnet";
    }
};

TEST_F(AccessibilityTest, EveryDoorIsNamedAndDescribedByItsHint) {
    const auto all = named();
    for (int n = 1; n <= advent::kFinaleDoor; ++n) {
        ASSERT_EQ(all.count(doorName(n)), 1u) << n;
        EXPECT_EQ(all.find(doorName(n))->second->text(QAccessible::Description),
                  TTannhelmAdventskalender::kCoverHint);
        EXPECT_FALSE(doorSaysOpen(n));
    }
}

TEST_F(AccessibilityTest, AnOpenedDoorSaysSoAndTheOthersStayClosed) {
    clickDoor(5);  // 7 December
    EXPECT_TRUE(doorSaysOpen(5));
    EXPECT_FALSE(doorSaysOpen(6));
    EXPECT_FALSE(doorSaysOpen(12));  // refused: still closed
}

// The press action does what a click does: the door rule, the refusal box, the record.
TEST_F(AccessibilityTest, AScreenReaderPressesADoorAsAClickWould) {
    QAccessibleInterface* door5 = named().find(doorName(5))->second;
    EXPECT_EQ(door5->role(), QAccessible::Button);
    ASSERT_NE(door5->actionInterface(), nullptr);
    EXPECT_EQ(door5->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    bool openWhenTheCallReturned = true;
    EXPECT_FALSE(answerBoxes([&] {
                     door5->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                     openWhenTheCallReturned = doorSaysOpen(5);
                 }).shown);
    EXPECT_FALSE(openWhenTheCallReturned) << "the call waits for the press; a refusal box would block it";
    EXPECT_TRUE(doorSaysOpen(5));
    EXPECT_FALSE(coverShown(5));
    EXPECT_EQ(advent::ProgressFile(advent::programDirectory(executablePath)).openedDoors(),
              std::vector<int>{5});

    QAccessibleInterface* door12 = named().find(doorName(12))->second;
    const SeenBox refusal =
        answerBoxes([&] { door12->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); });
    EXPECT_TRUE(refusal.shown);
    EXPECT_TRUE(refusal.text.startsWith("Heute ist erst der"));
    EXPECT_TRUE(coverShown(12));
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << "pressing takes no focus";
}

// Under a closed cover the content picture is not reported as showing; an opened door's cover
// neither; the background, under everything, is a picture without actions.
TEST_F(AccessibilityTest, PicturesThatCannotBeSeenAreNotReportedAsShowing) {
    const auto reported = [](QWidget* control) {
        return !QAccessible::queryAccessibleInterface(control)->state().invisible;
    };
    EXPECT_FALSE(reported(window->bild(5)));
    EXPECT_TRUE(reported(window->image(5)));
    clickDoor(5);
    EXPECT_TRUE(reported(window->bild(5)));
    EXPECT_FALSE(reported(window->image(5)));
    QAccessibleInterface* background = QAccessible::queryAccessibleInterface(window->Hintergrund);
    EXPECT_EQ(background->role(), QAccessible::Graphic);
    EXPECT_TRUE(background->actionInterface() == nullptr ||
                background->actionInterface()->actionNames().isEmpty());
}

TEST_F(AccessibilityTest, TheFinaleIsNamedOnceItShows) {
    EXPECT_EQ(named().count("Weihnachtsgru\u00df"), 0u);
    clock.set({2005, 12, 24});
    clickDoor(24);
    EXPECT_EQ(named().count("Weihnachtsgru\u00df"), 1u);
}

TEST_F(AccessibilityTest, TheStatusBarPanelsCarryTheClockTexts) {
    window->Timer1Timer();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window->StatusBar1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    ASSERT_EQ(bar->childCount(), 2);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "18:04:09");  // the fixed clock, German settings
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "  Heute ist Mittwoch, der 7.Dezember 2005 ");
    EXPECT_EQ(bar->indexOfChild(bar->child(1)), 1);
    clock.set({2005, 12, 8});
    window->Timer1Timer();
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "  Heute ist Donnerstag, der 8.Dezember 2005 ");
}

TEST_F(AccessibilityTest, NoControlTakesTheKeyboardFocus) {
    for (const QWidget* control : window->client()->findChildren<QWidget*>())
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus) << control->objectName().toStdString();
}

}  // namespace

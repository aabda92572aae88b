// Opened doors are recorded in Daten.ini beside the executable and restored at the next start.
#include <sys/stat.h>

#include "calendar_fixture.h"
#include "file_bytes.h"

using testing_support::CalendarTest;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// The \xFC escape ends at the "s", which is no hex digit, so it gives one Windows-1252 byte. Tests
// append the door number, so door 5 has the key ending in "ssel5".
const std::string kKey = "Schl\xFCssel";

// Replaces the inherited SetUp with an empty one, so each test decides what Daten.ini holds and
// what the clock says before it calls start() or create().
class ProgressTest : public CalendarTest {
  protected:
    void SetUp() override {}  // each test prepares the file first
    // Asks for doors 1 to 24 in ascending order, so the result compares directly with a list built
    // the same way.
    std::vector<int> closedDoors() {
        std::vector<int> closed;
        for (int n = 1; n <= 24; ++n)
            if (coverShown(n)) closed.push_back(n);
        return closed;
    }
};

TEST_F(ProgressTest, FirstOpeningsWriteExactlyTheseBytes) {
    start();
    EXPECT_EQ(closedDoors().size(), 24u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(progressFile())));  // starting never creates it
    // The order 5, 1, 3 is deliberately unsorted: the bytes expected below follow the clicks, not
    // the door numbers. The first opening also has to write the section line.
    for (const int door : {5, 1, 3}) EXPECT_FALSE(clickDoor(door).shown);
    EXPECT_EQ(readBytes(progressFile()),
              "[Section]\r\n" + kKey + "5=5\r\n" + kKey + "1=1\r\n" + kKey + "3=3\r\n");
    // Hidden files are listed too, so a temporary left behind under a dot name would fail this.
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Daten.ini"});
}

TEST_F(ProgressTest, RecordedDoorsStartOpenInAnyMonthBeforeTheWindowShows) {
    // Door 24 is recorded here with a matching value, yet it is expected to stay closed and the
    // finale not to show; 5 and 6 open although the month is July.
    writeBytes(progressFile(), "[Section]\r\n" + kKey + "6=6\r\n" + kKey + "5=5\r\n" + kKey + "24=24\r\n");
    clock.set({2006, 7, 15});
    // Only create() is called, so the covers are checked while the window is still hidden.
    EXPECT_FALSE(create().shown);
    EXPECT_FALSE(window->isVisible());
    std::vector<int> expected;
    for (int n = 1; n <= 24; ++n)
        if (n != 5 && n != 6) expected.push_back(n);
    EXPECT_EQ(closedDoors(), expected);
    EXPECT_FALSE(finaleShown());
}

struct RestoreCase {
    const char* name;
    std::string file;
    // Must be in ascending order, as the test collects the open doors from 1 to 24.
    std::vector<int> open;
};

class RestoreTest : public ProgressTest, public testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, OpensOnlyDoorsWhoseValueIsTheirNumber) {
    writeBytes(progressFile(), GetParam().file);
    create();
    std::vector<int> open;
    for (int n = 1; n <= 24; ++n)
        if (!coverShown(n)) open.push_back(n);
    EXPECT_EQ(open, GetParam().open);
}

// Values count as text, not as numbers: "05" does not open door 5. HandEdited shows what is
// tolerated: blanks around names and values, another case, quotes and an unended last line.
// Garbage passes the length 7 because its text begins with a NUL, which would otherwise end it at
// once; its section line is never completed, so 2=2 belongs to no section.
INSTANTIATE_TEST_SUITE_P(
    Files, RestoreTest,
    testing::Values(RestoreCase{"LeadingZero", "[Section]\r\n" + kKey + "5=05\r\n", {}},
                    RestoreCase{"OtherNumber", "[Section]\r\n" + kKey + "5=6\r\n", {}},
                    RestoreCase{"Word", "[Section]\r\n" + kKey + "5=ja\r\n", {}},
                    RestoreCase{"Empty", "[Section]\r\n" + kKey + "5=\r\n", {}},
                    RestoreCase{"OtherSection", "[Other]\r\n" + kKey + "5=5\r\n", {}},
                    RestoreCase{"Comment", "[Section]\r\n;" + kKey + "5=5\r\n", {}},
                    RestoreCase{
                        "HandEdited", "[ section ]\n  schl\xFCssel7 = \"7\" \n" + kKey + "1=1", {1, 7}},
                    RestoreCase{"Garbage", std::string("\0\xFF\x01[Sec", 7) + "\r\n" + kKey + "2=2", {}},
                    RestoreCase{"EntriesInAnyOrder",
                                "[Section]\r\n" + kKey + "23=23\r\n" + kKey + "2=2\r\n" + kKey + "11=11\r\n",
                                {2, 11, 23}}),
    [](const testing::TestParamInfo<RestoreCase>& param) { return std::string(param.param.name); });

// A writer killed mid-write leaves its temporary beside the file; the next start tidies it away
// and keeps the file and anything else in the folder.
TEST_F(ProgressTest, StartingTidiesAwayTemporariesThatAKilledWriterLeft) {
    writeBytes(progressFile(), "[Section]\r\n" + kKey + "6=6\r\n");
    writeBytes(programFolder.filePath(".Daten.ini.advent-tmp.Ab3dE9").toStdString(), "[Sec");
    // Shares the start of its name with the temporary, so tidying by that start alone would delete
    // it.
    writeBytes(programFolder.filePath(".Daten.ini.notiz").toStdString(), "mine");
    EXPECT_FALSE(create().shown);
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{".Daten.ini.notiz", "Daten.ini"}));
    EXPECT_EQ(readBytes(progressFile()), "[Section]\r\n" + kKey + "6=6\r\n");
}

TEST_F(ProgressTest, AWrongValueIsOverwrittenInPlaceOnTheNextOpening) {
    // The LF endings, the note, the foreign key, the second section and the missing final line end
    // must all survive; just "05" becomes "5".
    writeBytes(progressFile(), "; meine Notizen\n[Section]\n" + kKey + "5=05\nFarbe=rot\n\n[Anderes]\nx=1");
    clock.set({2005, 12, 5});
    start();
    // The wrong value leaves the door closed, so the click below really is an opening that gets
    // recorded.
    EXPECT_TRUE(coverShown(5));
    clickDoor(5);
    EXPECT_EQ(readBytes(progressFile()),
              "; meine Notizen\n[Section]\n" + kKey + "5=5\nFarbe=rot\n\n[Anderes]\nx=1");
}

TEST_F(ProgressTest, DoorTwentyFourIsNeverRecorded) {
    clock.set({2005, 12, 24});
    start();
    clickDoor(24);
    EXPECT_TRUE(finaleShown());
    // The file did not exist before, so even an empty one made by the click would fail here.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(progressFile())));
}

// Looks at the file whenever the door's content picture is painted.
struct FileAtPaint : QObject {
    std::string path;
    std::vector<std::string> seen;  // the file's bytes at each paint
    FileAtPaint(QWidget& picture, std::string file) : path(std::move(file)) {
        picture.installEventFilter(this);
    }
    // Reads the file before the picture handles the paint, and returns false so that the event
    // still reaches it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) seen.push_back(readBytes(path));
        return false;
    }
};

// The door is painted open at the click, before its opening is recorded (a write that may take its
// time on a slow stick), and the opening is recorded once it is.
TEST_F(ProgressTest, ADoorIsPaintedOpenBeforeItsOpeningIsRecorded) {
    start();
    // Made after start(), since it needs the window's picture, and before the click, so that the
    // first paint is caught.
    FileAtPaint paints(*window->bild(5), progressFile());
    EXPECT_FALSE(clickDoor(5).shown);
    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(paints.seen.empty()) << "the open door was never painted";
    // Looks at the first paint alone; later ones may well find the entry.
    EXPECT_EQ(paints.seen.front().find(kKey + "5=5"), std::string::npos) << "painted only once recorded";
    EXPECT_EQ(readBytes(progressFile()), "[Section]\r\n" + kKey + "5=5\r\n");
}

TEST_F(ProgressTest, AReadOnlyFileShowsTheErrorBoxAndTheDoorStaysOpenForTheRun) {
    const std::string before = "[Section]\r\n" + kKey + "1=1\r\n";
    writeBytes(progressFile(), before);
    ::chmod(progressFile().c_str(), 0444);
    start();
    const auto seen = clickDoor(7);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "Adventskalender");
    EXPECT_EQ(seen.icon, forms::BoxIcon::Stop);
    EXPECT_EQ(seen.text.toStdString(), "In " + progressFile() + " kann nicht geschrieben werden.");
    EXPECT_FALSE(coverShown(7));
    // The folder itself stays writable, so a replacement by rename could have succeeded; the bytes
    // show that the file's mode was respected.
    EXPECT_EQ(readBytes(progressFile()), before);
    // The next start finds door 7 closed again.
    start();
    EXPECT_TRUE(coverShown(7));
    EXPECT_FALSE(coverShown(1));
}

TEST_F(ProgressTest, AnEmptyProgramDirectoryIsReportedAndEveryDoorStartsClosed) {
    // A bare name without a slash has no directory part to place Daten.ini in.
    executablePath = "adventskalender";
    const auto seen = create();
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.text.contains("Adventskalender")) << seen.text.toStdString();
    EXPECT_EQ(seen.icon, forms::BoxIcon::Stop);
    EXPECT_EQ(closedDoors().size(), 24u);
    // create() does not show the window, so it is shown here and waited for before the click.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // A click still opens the door; the failure to record it shows in the box.
    EXPECT_TRUE(clickDoor(3).shown);
    EXPECT_FALSE(coverShown(3));
}

}  // namespace

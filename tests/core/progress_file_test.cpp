/*
 * Checks how opened doors are stored as entries of Daten.ini and read back, and how the program's
 * folder is cut from its path. Both rest on one rule: a folder ends in its separator, so that a
 * file name can follow directly. The fixture gives each of its tests a fresh temporary folder and
 * removes it afterwards.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "executable_path.h"
#include "file_bytes.h"
#include "progress_file.h"

namespace advent {
namespace {

TEST(ProgressFile, KeysAreSchluesselWithTheByteFCAndValuesTheDoorNumber) {
    EXPECT_EQ(progressKey(5), "\x53\x63\x68\x6C\xFC\x73\x73\x65\x6C\x35");
    EXPECT_EQ(progressKey(23), "Schl\xFCssel23");
    EXPECT_EQ(progressValue(7), "7");
    EXPECT_EQ(std::string(kNoValue), "kein Wert");
}

class ProgressFileTest : public testing::Test {
  protected:
    std::string folder;
    void SetUp() override {
        // mkdtemp writes the real name over the six X's, so it needs a buffer it may change.
        std::string name = (std::filesystem::temp_directory_path() / "progress-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name + "/";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(ProgressFileTest, RecordsEachDoorAsItsOwnEntry) {
    const ProgressFile progress(folder);
    EXPECT_EQ(progress.path(), folder + "Daten.ini");
    EXPECT_TRUE(progress.openedDoors().empty()) << "a missing file records no door";
    progress.recordOpened(7);
    progress.recordOpened(12);
    EXPECT_EQ(testing_support::readBytes(progress.path()),
              "[Section]\r\nSchl\xFCssel7=7\r\nSchl\xFCssel12=12\r\n");
    EXPECT_EQ(progress.openedDoors(), (std::vector<int>{7, 12}));
}

// Doors 1 and 3 count despite case, blanks and quotes. Door 2 holds 3, 04 is not the text 4, 5
// stands in another section, and 24 is left out though its value matches.
TEST_F(ProgressFileTest, CountsADoorOnlyWhenItsEntryHoldsItsOwnNumber) {
    testing_support::writeBytes(folder + "Daten.ini",
                                "[section]\nSCHL\xDCSSEL1 = 1\nSchl\xFCssel2=3\nSchl\xFCssel3=\"3\"\n"
                                "Schl\xFCssel4=04\nSchl\xFCssel24=24\n[Other]\nSchl\xFCssel5=5\n");
    EXPECT_EQ(ProgressFile(folder).openedDoors(), (std::vector<int>{1, 3}));
}

TEST(ProgramDirectory, IsThePathCutAfterItsLastSeparator) {
    EXPECT_EQ(programDirectory("/opt/kalender/adventskalender"), "/opt/kalender/");
    EXPECT_EQ(programDirectory("/adventskalender"), "/");
    EXPECT_EQ(programDirectory("/opt/kalender/"), "/opt/kalender/");
    try {
        programDirectory("adventskalender");
        ADD_FAILURE() << "an empty directory part was accepted";
    } catch (const std::logic_error& e) {
        // The argument is all lower case, so a message that merely repeats it would not pass.
        EXPECT_NE(std::string(e.what()).find("Adventskalender"), std::string::npos);
    }
}

TEST(ProgramDirectory, ComesFromTheRunningExecutable) {
    const std::string path = runningExecutablePath();
    EXPECT_TRUE(path.starts_with("/"));
    // Renaming the test program breaks this check.
    EXPECT_TRUE(path.ends_with("/core_tests")) << path;
}

}  // namespace
}  // namespace advent

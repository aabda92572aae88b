#include <gtest/gtest.h>

#include "progress_file.h"

namespace advent {
namespace {

TEST(ProgressFile, KeysAreSchluesselWithTheByteFCAndValuesTheDoorNumber) {
    EXPECT_EQ(progressKey(5), "\x53\x63\x68\x6C\xFC\x73\x73\x65\x6C\x35");
    EXPECT_EQ(progressKey(23), "Schl\xFCssel23");
    EXPECT_EQ(progressValue(7), "7");
    EXPECT_EQ(std::string(kNoValue), "kein Wert");
}

TEST(ProgramDirectory, IsThePathCutAfterItsLastSeparator) {
    EXPECT_EQ(programDirectory("/opt/kalender/adventskalender"), "/opt/kalender/");
    EXPECT_EQ(programDirectory("/adventskalender"), "/");
    EXPECT_EQ(programDirectory("/opt/kalender/"), "/opt/kalender/");
    try {
        programDirectory("adventskalender");
        ADD_FAILURE() << "an empty directory part was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Adventskalender"), std::string::npos);
    }
}

TEST(ProgramDirectory, ComesFromTheRunningExecutable) {
    const std::string path = runningExecutablePath();
    EXPECT_TRUE(path.starts_with("/"));
    EXPECT_TRUE(path.ends_with("/core_tests")) << path;
}

}  // namespace
}  // namespace advent

// The journal of a change in place on Linux (a second hard link keeps the write in place): made
// durable, its folder's name included, before the file's first byte changes, and used only in a
// folder that is the user's alone; without one the change is refused, and only a user with no home
// or state folder at all changes the file unjournaled.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <vector>

#include "ini_file.h"
#include "ini_file_fixture.h"

namespace advent {
namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

const std::string kOld = "[Section]\r\n" + kKey + "1=1\r\n";
const std::string kNew = kOld + kKey + "7=7\r\n";

class JournalTest : public IniFileTest {
  protected:
    void SetUp() override {
        IniFileTest::SetUp();
        writeBytes(path, kOld);
        fs::create_hard_link(path, folder / "zweiter-name.ini");
    }
    void TearDown() override {
        if (fs::exists(fs::symlink_status(stateFolder))) {
            fs::permissions(stateFolder, fs::perms::owner_all);
            ::lchown(stateFolder.c_str(), ::geteuid(), ::getegid());
        }
        IniFileTest::TearDown();
    }
};

// The folders a traced program flushed, in order, up to its first write of the file itself.
std::vector<std::string> flushedBeforeTheFirstWriteOf(const std::string& trace, const std::string& file) {
    const std::regex flushed(R"re(fsync\(\d+<([^>]*)>\) += 0)re");
    const std::regex written(R"re(pwrite64\(\d+<([^>]*)>)re");
    std::vector<std::string> folders;
    std::istringstream lines(trace);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, match, written) && match[1] == file) break;
        if (std::regex_search(line, match, flushed)) folders.push_back(match[1]);
    }
    return folders;
}

// The first change in place makes the state folder and the folder of journals: the journal, the
// folder of journals and each folder that took a new folder are flushed before the file changes.
TEST_F(JournalTest, AFolderOfJournalsMadeForTheChangeIsDurableBeforeTheFileChanges) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    const std::string trace = (folder / "trace").string();
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME=" + stateFolder.string() +
                                " strace -f -y -o " + trace +
                                " -e trace=pwrite64,fsync " INI_WRITE_DRIVER " " + path + " Zaehler 5";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::string> flushed = flushedBeforeTheFirstWriteOf(readBytes(trace), path);
    const fs::path journalFolder = stateFolder / "adventskalender";
    for (const fs::path& needed : {journalFolder, stateFolder, stateFolder.parent_path()})
        EXPECT_NE(std::find(flushed.begin(), flushed.end(), needed.string()), flushed.end())
            << needed << " not flushed before the file's first write:\n"
            << readBytes(trace);
    EXPECT_TRUE(std::any_of(flushed.begin(), flushed.end(), [&](const std::string& f) {
        return f.starts_with(journalFolder.string() + "/");
    })) << "the journal not flushed before the file's first write";
    EXPECT_EQ(readBytes(path), kOld + "Zaehler=5\r\n");
    EXPECT_EQ(journals(), std::set<std::string>{}) << "a journal outlived its change";
}

struct FolderCase {
    const char* what;
    std::function<void(const fs::path& state)> prepare;
    bool needsRoot = false;
    bool byAnotherUser = false;  // the file is written by nobody, to whom it belongs
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.what; }

class UntrustedFolderTest : public JournalTest, public testing::WithParamInterface<FolderCase> {};

// A change in place is refused, with the file, its other name and the folder left as they were,
// and the file still reads as it is.
TEST_P(UntrustedFolderTest, RefusesAChangeInPlaceAndStillReadsTheFile) {
    const FolderCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
    c.prepare(stateFolder);
    if (c.byAnotherUser) {
        fs::permissions(folder, fs::perms(0777));
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    const std::string file = path;
    const auto write = [&] { return writesEntry(file, kKey + "7", "7"); };
    EXPECT_FALSE(c.byAnotherUser ? runUnprivileged(write) : write());
    EXPECT_EQ(readBytes(path), kOld);
    EXPECT_EQ(readBytes((folder / "zweiter-name.ini").string()), kOld);
    EXPECT_EQ(TIniFile(path).ReadString("Section", kKey + "1", ""), "1");
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"Daten.ini", "zweiter-name.ini"}));
}

const FolderCase kUntrusted[] = {
    {"a folder of journals others may write",
     [](const fs::path& state) {
         fs::create_directories(state / "adventskalender");
         fs::permissions(state / "adventskalender", fs::perms(0777));
     }},
    {"a folder of journals that is a link",
     [](const fs::path& state) {
         fs::create_directories(state.string() + "-woanders");
         fs::create_directories(state);
         fs::create_directory_symlink(state.string() + "-woanders", state / "adventskalender");
     }},
    {"a folder of journals of another user",
     [](const fs::path& state) {
         fs::create_directories(state / "adventskalender");
         ASSERT_EQ(::chown((state / "adventskalender").c_str(), kNobody, kNobody), 0);
     },
     true},
    {"a state folder that cannot be made: a file in its place",
     [](const fs::path& state) { writeBytes(state.string(), "kein Ordner"); }},
    {"a state folder that its user may not write (root's)",
     [](const fs::path& state) {
         fs::create_directories(state);
         fs::permissions(state, fs::perms(0755));
     },
     true, true},
};

INSTANTIATE_TEST_SUITE_P(Folders, UntrustedFolderTest, testing::ValuesIn(kUntrusted),
                         [](const testing::TestParamInfo<FolderCase>& param) {
                             return "case" + std::to_string(param.index);
                         });

TEST_F(JournalTest, WithNoHomeOrStateFolderAtAllTheChangeGoesAheadUnjournaled) {
    const auto write = [&] {
        ::unsetenv("XDG_STATE_HOME");
        ::unsetenv("HOME");
        return writesEntry(path, kKey + "7", "7");
    };
    EXPECT_EQ(runInChild(write), 0);
    EXPECT_EQ(readBytes(path), kNew);
    EXPECT_EQ(readBytes((folder / "zweiter-name.ini").string()), kNew);
}

}  // namespace
}  // namespace advent

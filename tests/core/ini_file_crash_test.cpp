// The INI file when its writer is killed, its disk fails under it, or someone races it: the file
// holds the old or the new content byte for byte, and nothing outside its folder is touched.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <random>
#include <regex>
#include <sstream>
#include <vector>

#include "ini_file.h"
#include "ini_file_fixture.h"
#include "stored_file.h"

namespace advent {
namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

// A file whose section comes first, so that a change in it moves the megabytes after it.
const std::string kHead = "[Section]\r\nZaehler=";
std::string foreignLines() {
    std::string lines = "\r\n[Fremd]\r\n";
    while (lines.size() < 3'900'000) lines += "Zeile=" + std::string(100, 'z') + "\r\n";
    return lines;
}

// The file's content at the program's next start, which finishes or cuts away a change in place that
// did not end.
std::string contentAtNextStart(const std::string& path) {
    stored_file::tidy(path);
    return readBytes(path);
}

// Writers killed at random moments on the way in place (a second hard link keeps them there),
// with values that make the file grow and shrink across pages, by SIGKILL, or by SIGTERM or SIGHUP
// to their whole process group as a logout sends them: every start finds one whole file.
TEST_F(IniFileTest, AWriterInPlaceKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    const std::string rest = foreignLines();
    writeBytes(path, kHead + "0" + rest);
    fs::create_hard_link(path, folder / "zweiter-name.ini");
    std::mt19937 random(20261214);
    for (int round = 0; round < 30; ++round) {
        const pid_t writer = ::fork();
        if (writer == 0) {
            ::setpgid(0, 0);
            TIniFile ini(path);
            for (int i = 1;; ++i)
                ini.WriteString("Section", "Zaehler", std::string(1 + i % 9 * 5, 'a' + i % 26));
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(5'000, 80'000)(random));
        ::setpgid(writer, writer);  // whichever of the two runs first
        ::kill(-writer, std::array{SIGKILL, SIGTERM, SIGHUP}[round % 3]);
        ::waitpid(writer, nullptr, 0);
        const std::string content = contentAtNextStart(path);
        ASSERT_TRUE(content.starts_with(kHead)) << "round " << round;
        const std::size_t end = content.find("\r\n", kHead.size());
        const std::string value = content.substr(kHead.size(), end - kHead.size());
        ASSERT_TRUE(value == "0" || value == std::string(value.size(), value.front())) << "round " << round;
        ASSERT_TRUE(content.substr(end) == rest) << "round " << round << ": torn after the value " << value;
    }
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"Daten.ini", "zweiter-name.ini"}));
    EXPECT_FALSE(madeAStateFolder());
}

// Faults made exact with strace: a signal or an error injected at a system call of the writer
// (ini_write_driver).
struct FaultCase {
    const char* name;
    bool inPlace;         // a second hard link keeps the write in place
    const char* value;    // "noch zu" stands there: a longer value grows the file, a shorter shrinks it
    const char* strace;   // what strace injects
    bool written;         // whether the file ends with the new content (else with the old)
    bool killed = false;  // the writer is killed (else it reports what it did)
    bool refusedAnyway = false;  // it reports the write refused, and the next start finishes it
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultTest : public IniFileTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, TheFileHoldsTheOldOrTheNewContentAndTheAnswerSaysWhich) {
    const FaultCase& c = GetParam();
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    const std::string rest = foreignLines();
    const std::string old = kHead + "noch zu" + rest, updated = kHead + c.value + rest;
    writeBytes(path, old);
    if (c.inPlace) fs::create_hard_link(path, folder / "zweiter-name.ini");
    const std::string command = std::string("strace -o /dev/null ") + c.strace + " " INI_WRITE_DRIVER " " +
                                path + " Zaehler '" + c.value + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    const std::string content = contentAtNextStart(path);
    EXPECT_TRUE(content == (c.written ? updated : old)) << "neither the expected file nor whole";
    if (!c.killed) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (c.written && !c.refusedAnyway ? 0 : 1))
            << "reported " << WEXITSTATUS(status);
    }
    EXPECT_FALSE(madeAStateFolder());
    std::set<std::string> expected{"Daten.ini"};
    if (c.inPlace) expected.insert("zweiter-name.ini");
    EXPECT_EQ(filesInFolder(), expected);
}

// The first pwrite64 of a change in place appends its record, the second writes the new bytes in
// place; the first fsync flushes the record, the second the new bytes. Once the record is flushed,
// the next start finishes the change.
const FaultCase kFaults[] = {
    {"the program killed before it cuts the file to its new length, shrinking", true, "5",
     "-e inject=ftruncate:signal=KILL", true, true},
    {"the program killed as it grows the file", true, "ja, seit dem 5. Dezember",
     "-e inject=pwrite64:signal=KILL:when=2", true, true},
    {"the program killed as it appends the record", true, "5", "-e inject=pwrite64:signal=KILL:when=1", false,
     true},
    {"the program killed as it flushes the record", true, "5", "-e inject=fsync:signal=KILL:when=1", true,
     true},
    {"the program killed as it flushes the new bytes", true, "ja, seit dem 5. Dezember",
     "-e inject=fsync:signal=KILL:when=2", true, true},
    {"a change in place that cannot be undone either (a full copy-on-write disk): finished at the next start",
     true, "ja, seit dem 5. Dezember", "-e inject=pwrite64:error=ENOSPC:when=2+", true, false, true},
    {"a record that cannot be written", true, "5", "-e inject=pwrite64:error=ENOSPC:when=1", false},
    {"a write in place that makes no progress", true, "5", "-f -e inject=pwrite64:retval=0", false},
    {"a write of the temporary file that makes no progress", false, "5", "-f -e inject=pwrite64:retval=0",
     false},
    {"a failing flush in place", true, "5", "-f -e inject=fsync:error=EIO", false},
    {"a failing flush of the temporary file", false, "5", "-f -e inject=fsync:error=EIO", false},
    {"a failing rename", false, "5", "-f -e inject=rename,renameat,renameat2:error=EIO", false},
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& param) {
                             return "case" + std::to_string(param.index);
                         });

// A refused write leaves one line on stderr that says why: the path, what was done and what the
// system answered; the refusal itself stays the error box's.
TEST_F(IniFileTest, ARefusedWriteSaysWhyOnStderr) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    struct WhyCase {
        const char* what;
        const char* strace;  // injected, or nothing
        mode_t mode;
        const char* said;
    };
    for (const WhyCase& c : {WhyCase{"a full disk", "-e inject=pwrite64:error=ENOSPC", 0644,
                                     "not written: write: No space left on device"},
                             WhyCase{"a read-only file", "", 0444, "not written: the file is read-only"}}) {
        writeBytes(path, "[Section]\r\n");
        ::chmod(path.c_str(), c.mode);
        const std::string said = (folder / "stderr").string();
        const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 strace -o /dev/null ") +
                                    c.strace + " " INI_WRITE_DRIVER " " + path + " Zaehler 5 2>" + said;
        EXPECT_NE(std::system(command.c_str()), 0) << c.what;
        EXPECT_NE(readBytes(said).find("adventskalender: " + path + ": " + c.said), std::string::npos)
            << c.what << ": " << readBytes(said);
        ::chmod(path.c_str(), 0644);
    }
}

// What a write does to the disk, in order, as strace sees it: each write or flush of the
// temporary file, its rename to the finished name, the rename over Daten.ini, each flush of the
// folder. Consecutive repeats are
// folded into one.
std::vector<std::string> diskSteps(const std::string& trace, const std::string& folder) {
    const std::regex renamed(R"re(renamea?t?2?\(\d+<[^>]*>, "([^"]+)", \d+<[^>]*>, "Daten\.ini".*= 0)re");
    const std::regex finished(
        R"re(renamea?t?2?\(\d+<[^>]*>, "([^"]+)", \d+<[^>]*>, "[^"]*advent-new[^"]*".*= 0)re");
    const std::regex onFile(R"re((pwrite64|write|fsync|fdatasync)\(\d+<([^>]*)>)re");
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string temporary;
    std::smatch match;
    for (const std::string& line : lines)
        if (std::regex_search(line, match, finished)) temporary = folder + "/" + match[1].str();
    std::vector<std::string> steps;
    for (const std::string& line : lines) {
        std::string step;
        if (std::regex_search(line, match, renamed))
            step = "rename";
        else if (std::regex_search(line, match, finished))
            step = "mark finished";
        else if (std::regex_search(line, match, onFile) && match[2] == temporary)
            step = match[1].str().find("sync") != std::string::npos ? "flush" : "write";
        else if (std::regex_search(line, match, onFile) && match[2] == folder && match[1].str() != "write")
            step = "flush folder";
        if (!step.empty() && (steps.empty() || steps.back() != step)) steps.push_back(step);
    }
    return steps;
}

// A crash at any moment leaves the old or the new content only if the new content is on the disk
// before the rename, and the rename before the write is reported done.
TEST_F(IniFileTest, AReplacementIsWrittenFlushedRenamedAndTheFolderFlushedInThatOrder) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    for (const bool fileExists : {true, false}) {
        if (fileExists) writeBytes(path, "[Section]\r\nA=1\r\n");
        const std::string trace = (folder / "trace").string();
        // LeakSanitizer cannot run under ptrace.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0 strace -f -y -o " + trace +
            " -e trace=write,pwrite64,fsync,fdatasync,rename,renameat,renameat2 " INI_WRITE_DRIVER " " +
            path + " Zaehler 5";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(diskSteps(readBytes(trace), folder.string()),
                  (std::vector<std::string>{"write", "flush", "mark finished", "rename", "flush folder"}))
            << (fileExists ? "replacing the file" : "making the file") << "\n"
            << readBytes(trace);
        fs::remove(trace);
        fs::remove(path);
    }
}

// A temporary that will take the old file's mode is made for its user alone from the start, so
// that nobody can open it before it has that mode.
TEST_F(IniFileTest, ATemporaryBesideAnExistingFileIsMadeForItsUserAlone) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    writeBytes(path, "[Section]\r\nA=1\r\n");
    fs::permissions(path, fs::perms(0644));
    const std::string trace = (folder / "trace").string();
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 strace -f -o " + trace +
                                " -e trace=open,openat " INI_WRITE_DRIVER " " + path + " Zaehler 5";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::istringstream lines(readBytes(trace));
    int made = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("advent-tmp") == std::string::npos || line.find("O_CREAT") == std::string::npos)
            continue;
        ++made;
        EXPECT_NE(line.find(", 0600)"), std::string::npos) << line;
    }
    EXPECT_EQ(made, 1);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644)) << "the file's mode not kept";
}

// A FIFO, or a link to a device, in the file's place is found and refused without being opened:
// no read or write open of it, which a device could answer with a side effect (a tape rewinds).
TEST_F(IniFileTest, AFifoOrADeviceInTheFilesPlaceIsRefusedWithoutBeingOpened) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    for (const bool fifo : {true, false}) {
        if (fifo) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        } else {
            fs::create_symlink("/dev/null", path);
        }
        const std::string trace = (folder / "trace").string();
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 strace -f -o " + trace +
                                    " -e trace=open,openat " INI_WRITE_DRIVER " " + path +
                                    " Zaehler 5 2>/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "not refused";
        std::istringstream lines(readBytes(trace));
        int found = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("\"Daten.ini\"") == std::string::npos &&
                line.find("\"null\"") == std::string::npos && line.find("\"/dev/null\"") == std::string::npos)
                continue;
            ++found;
            EXPECT_NE(line.find("O_PATH"), std::string::npos) << "opened: " << line;
        }
        EXPECT_GT(found, 0) << "never looked for";
        fs::remove(trace);
        fs::remove(path);
    }
}

// In a shared sticky folder the owner of Daten.ini swaps it with a link to a file outside, over
// and over, while root writes: root never follows the link, so the file outside is never read
// into the folder nor written.
TEST_F(IniFileTest, ALinkSwappedInWhileRootWritesIsNeverFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, and another user to race it";
    fs::permissions(folder, fs::perms(0711));  // the other user reaches the shared folder inside
    const fs::path outside = folder / "geheim";
    fs::create_directory(outside);
    const std::string secret = "[Section]\r\nGEHEIM=nur root\r\n";
    writeBytes((outside / "root.ini").string(), secret);
    fs::permissions(outside / "root.ini", fs::perms(0600));
    struct stat before = {};
    ::stat((outside / "root.ini").c_str(), &before);

    const fs::path shared = folder / "geteilt";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    const std::string daten = (shared / "Daten.ini").string();
    writeBytes(daten, "[Section]\r\n");
    fs::create_symlink(outside / "root.ini", shared / "tausch");
    for (const fs::path& p : {shared / "Daten.ini", shared / "tausch"})
        ASSERT_EQ(::lchown(p.c_str(), kNobody, kNobody), 0);

    const pid_t swapper = ::fork();
    if (swapper == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        for (;;) ::renameat2(AT_FDCWD, daten.c_str(), AT_FDCWD, (shared / "tausch").c_str(), RENAME_EXCHANGE);
    }
    int written = 0;
    for (int i = 0; i < 2000; ++i) written += writesEntry(daten, kKey + std::to_string(i % 23 + 1), "1");
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);

    struct stat after = {};
    ::stat((outside / "root.ini").c_str(), &after);
    EXPECT_EQ(readBytes((outside / "root.ini").string()), secret);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    for (const auto& entry : fs::directory_iterator(shared))
        if (fs::is_regular_file(fs::symlink_status(entry.path()))) {  // the link itself leads outside
            EXPECT_EQ(readBytes(entry.path().string()).find("GEHEIM"), std::string::npos) << entry.path();
        }
    EXPECT_GT(written, 0) << "no write got through the race at all";
}

}  // namespace
}  // namespace advent

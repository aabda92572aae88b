// The INI file on a bad day: other people's files, FIFOs, huge files, other owners, sticky and
// unreadable folders, links, a lock held by someone else. Each case checks the outcome and that
// nothing else in the folder changed.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "ini_file.h"
#include "ini_file_fixture.h"

namespace advent {
namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

constexpr uid_t kNobody = 65534;

enum class User { Root, Nobody };
enum class Outcome { Written, Refused };

struct HardDayCase {
    const char* name;
    User user;
    std::function<void(const fs::path& folder, const std::string& path)> prepare;
    Outcome outcome;
    // What the folder holds afterwards besides Daten.ini: name -> bytes ("" for "left alone").
    std::map<std::string, std::string> others;
    // Checks what Daten.ini became, beyond holding the entry.
    std::function<void(const fs::path& folder, const std::string& path)> check = nullptr;
};

void PrintTo(const HardDayCase& c, std::ostream* os) { *os << c.name; }

// A folder that the given user owns or may write, as the case needs.
void chownTo(const fs::path& p, uid_t user) { ASSERT_EQ(::lchown(p.c_str(), user, user), 0) << p; }

const std::string kStart = "[Section]\r\n";
const std::string kWritten = "[Section]\r\nSchl\xFCssel7=7\r\n";

class HardDayTest : public IniFileTest, public testing::WithParamInterface<HardDayCase> {};

TEST_P(HardDayTest, WritesOrRefusesAndLeavesEverythingElseAlone) {
    const HardDayCase& c = GetParam();
    if (c.user == User::Nobody && ::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    fs::permissions(folder, fs::perms::all);  // the fixture's folder, reachable for nobody
    c.prepare(folder, path);
    std::map<std::string, std::string> before;
    for (const auto& [name, bytes] : c.others) before[name] = readBytes((folder / name).string());

    const std::string file = path;
    const auto write = [&] {
        try {
            TIniFile(file).WriteString("Section", kKey + "7", "7");
            return true;
        } catch (const EIniFileException&) {
            return false;
        }
    };
    const bool written = c.user == User::Nobody ? runUnprivileged(write) : write();
    EXPECT_EQ(written, c.outcome == Outcome::Written);
    for (const auto& [name, bytes] : before) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / name))) << name << " was removed";
        if (fs::is_regular_file(fs::symlink_status(folder / name))) {
            EXPECT_EQ(readBytes((folder / name).string()), bytes) << name;
        }
    }
    if (c.check) c.check(folder, path);
}

void startFile(const fs::path&, const std::string& path) { writeBytes(path, kStart); }

const HardDayCase kCases[] = {
    {"user files that look like temporaries stay",
     User::Root,
     [](const fs::path& f, const std::string& p) {
         startFile(f, p);
         for (const char* name : {".Daten.ini.backup", ".Daten.ini.sicher", ".Daten.ini.notiz1"})
             writeBytes((f / name).string(), kStart);
     },
     Outcome::Written,
     {{".Daten.ini.backup", ""}, {".Daten.ini.sicher", ""}, {".Daten.ini.notiz1", ""}},
     [](const fs::path&, const std::string& p) { EXPECT_EQ(readBytes(p), kWritten); }},
    {"a stale temporary of ours goes; a link or another user's file of that name stays",
     User::Root,
     [](const fs::path& f, const std::string& p) {
         startFile(f, p);
         writeBytes((f / ".Daten.ini.advent-tmp.Ab3dE9").string(), "half");
         writeBytes((f / ".Daten.ini.advent-tmp.other1").string(), "theirs");
         chownTo(f / ".Daten.ini.advent-tmp.other1", kNobody);
         fs::create_symlink("Daten.ini", f / ".Daten.ini.advent-tmp.link01");
     },
     Outcome::Written,
     {{".Daten.ini.advent-tmp.other1", ""}, {".Daten.ini.advent-tmp.link01", ""}},
     [](const fs::path& f, const std::string&) {
         EXPECT_FALSE(fs::exists(f / ".Daten.ini.advent-tmp.Ab3dE9"));
     }},
    {"a FIFO is refused, not waited on",
     User::Root,
     [](const fs::path&, const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     Outcome::Refused,
     {},
     [](const fs::path&, const std::string& p) { EXPECT_TRUE(fs::is_fifo(p)); }},
    {"a 2 GB sparse file is refused and stays sparse",
     User::Root,
     [](const fs::path&, const std::string& p) {
         startFile({}, p);
         fs::resize_file(p, 2'000'000'000);
     },
     Outcome::Refused,
     {},
     [](const fs::path&, const std::string& p) {
         struct stat info {};
         ASSERT_EQ(::stat(p.c_str(), &info), 0);
         EXPECT_EQ(info.st_size, 2'000'000'000);
         EXPECT_LT(info.st_blocks, 1000);
     }},
    {"another user's 0644 file in a world-writable folder is not replaced",
     User::Nobody,
     [](const fs::path& f, const std::string& p) { startFile(f, p); },
     Outcome::Refused,
     {},
     [](const fs::path&, const std::string& p) {
         EXPECT_EQ(readBytes(p), kStart);
         EXPECT_EQ(fs::status(p).permissions(), fs::perms(0644));
         struct stat info {};
         ASSERT_EQ(::stat(p.c_str(), &info), 0);
         EXPECT_EQ(info.st_uid, 0u);
     }},
    {"a 0666 file of root in a sticky folder is written in place",
     User::Nobody,
     [](const fs::path& f, const std::string& p) {
         startFile(f, p);
         fs::permissions(p, fs::perms(0666));
         fs::permissions(f, fs::perms(01777));
     },
     Outcome::Written,
     {},
     [](const fs::path&, const std::string& p) {
         EXPECT_EQ(readBytes(p), kWritten);
         struct stat info {};
         ASSERT_EQ(::stat(p.c_str(), &info), 0);
         EXPECT_EQ(info.st_uid, 0u);
     }},
    {"a folder that cannot be read (0733) still takes the entry",
     User::Nobody,
     [](const fs::path& f, const std::string& p) {
         startFile(f, p);
         fs::permissions(p, fs::perms(0666));
         fs::permissions(f, fs::perms(0733));
     },
     Outcome::Written,
     {},
     [](const fs::path&, const std::string& p) { EXPECT_EQ(readBytes(p), kWritten); }},
    {"a writable file in a read-only folder is written in place",
     User::Nobody,
     [](const fs::path& f, const std::string& p) {
         startFile(f, p);
         fs::permissions(p, fs::perms(0666));
         fs::permissions(f, fs::perms(0755));
     },
     Outcome::Written,
     {},
     [](const fs::path&, const std::string& p) { EXPECT_EQ(readBytes(p), kWritten); }},
    {"a hard link keeps sharing the content",
     User::Root,
     [](const fs::path& f, const std::string& p) {
         startFile(f, p);
         fs::create_hard_link(p, f / "zweiter-name.ini");
     },
     Outcome::Written,
     {},
     [](const fs::path& f, const std::string& p) {
         EXPECT_EQ(readBytes((f / "zweiter-name.ini").string()), kWritten);
         EXPECT_EQ(fs::hard_link_count(p), 2u);
     }},
    {"a dangling link stays a link and its target is made",
     User::Root,
     [](const fs::path&, const std::string& p) { fs::create_symlink("ziel.ini", p); },
     Outcome::Written,
     {},
     [](const fs::path& f, const std::string& p) {
         EXPECT_TRUE(fs::is_symlink(p));
         EXPECT_EQ(readBytes((f / "ziel.ini").string()), "[Section]\r\nSchl\xFCssel7=7\r\n");
     }},
    {"root does not follow another user's link",
     User::Root,
     [](const fs::path& f, const std::string& p) {
         writeBytes((f / "ziel.ini").string(), kStart);
         fs::create_symlink("ziel.ini", p);
         chownTo(p, kNobody);
     },
     Outcome::Refused,
     {{"ziel.ini", ""}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HardDayTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HardDayCase>& param) {
                             return "case" + std::to_string(param.index);
                         });

TEST_F(IniFileTest, AFolderLockHeldElsewhereMakesTheWriteGiveUp) {
    writeBytes(path, kStart);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        ::flock(fd, LOCK_SH);
        ::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    TIniFile ini(path);
    EXPECT_THROW(ini.WriteString("Section", kKey + "7", "7"), EIniFileException);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(readBytes(path), kStart);
    ini.WriteString("Section", kKey + "7", "7");  // once released, the write goes through
    EXPECT_EQ(readBytes(path), kWritten);
}

TEST_F(IniFileTest, AFifoReadsAsMissingWithoutWaiting) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    EXPECT_EQ(TIniFile(path).ReadString("Section", kKey + "1", "kein Wert"), "kein Wert");
}

TEST_F(IniFileTest, AFileOverTheLimitReadsAsMissing) {
    writeBytes(path,
               "[Section]\r\nSchl\xFC"
               "ssel1=1\r\n" +
                   std::string(TIniFile::kMaxFileBytes, ';'));
    EXPECT_EQ(TIniFile(path).ReadString("Section", kKey + "1", "kein Wert"), "kein Wert");
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADVENT_ASAN 1
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(ADVENT_ASAN)
// Millions of short lines are read in one pass with memory of the file's size: under an address
// space limit of 64 MiB above what the test uses, well below a 24-byte record for each of the
// 4 million lines.
TEST_F(IniFileTest, ManyLinesAreReadWithMemoryBoundedByTheFileSize) {
    std::string content(TIniFile::kMaxFileBytes - 64, '\n');
    content += "[Section]\nSchl\xFCssel5=5\nSchl\xFCssel9=9\n";
    writeBytes(path, content);
    fs::permissions(folder, fs::perms::all);
    const std::string file = path;
    EXPECT_TRUE(runUnprivileged([&] {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        std::string status = readBytes("/proc/self/statm");
        const long pages = std::stol(status);
        limit.rlim_cur = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + 64L * 1024 * 1024);
        ::setrlimit(RLIMIT_AS, &limit);
        const auto values = TIniFile(file).ReadStrings("Section", {kKey + "5", kKey + "9", kKey + "1"}, "-");
        return values == std::vector<std::string>{"5", "9", "-"};
    }));
}
#endif

}  // namespace
}  // namespace advent

// The INI file on a bad day: other people's files, FIFOs, huge files, other owners, sticky and
// unreadable folders, links, a lock held by someone else. Each case checks the outcome and that
// nothing else in the folder changed.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>

#include "ini_file.h"
#include "ini_file_fixture.h"
#include "stored_file.h"

namespace advent {
namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

// Root stands for whoever runs the tests: such a case calls the write directly in the test
// process, with no change of user. Only Nobody switches to uid 65534, in a child. A case that
// needs real root to prepare says so through needsRoot.
enum class User { Root, Nobody };
enum class Outcome { Written, Refused };

// The cases fill this struct by position, so one that sets needsRoot but has no check must pass
// nullptr in between. Both prepare and check run with the test process's own rights, even when the
// write itself runs as Nobody.
struct HardDayCase {
    const char* name;
    User user;
    std::function<void(const fs::path& folder, const std::string& path)> prepare;
    Outcome outcome;
    // What the folder holds afterwards besides Daten.ini: name -> bytes ("" for "left alone").
    std::map<std::string, std::string> others;
    // Checks what Daten.ini became, beyond holding the entry.
    std::function<void(const fs::path& folder, const std::string& path)> check = nullptr;
    // Whether preparing it takes root's rights (chown, chattr +a).
    bool needsRoot = false;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// HardDayCase. The test names hold only an index, and this is what puts the readable case name
// into a failure.
void PrintTo(const HardDayCase& c, std::ostream* os) { *os << c.name; }

// A folder that the given user owns or may write, as the case needs.
void chownTo(const fs::path& p, uid_t user) { ASSERT_EQ(::lchown(p.c_str(), user, user), 0) << p; }

const std::string kStart = "[Section]\r\n";
// What kStart becomes once the entry 7 is written. The escape \xFC ends before the s, which is no
// hex digit; a letter from a to f there would be swallowed into it.
const std::string kWritten = "[Section]\r\nSchl\xFCssel7=7\r\n";

class HardDayTest : public IniFileTest, public testing::WithParamInterface<HardDayCase> {};

TEST_P(HardDayTest, WritesOrRefusesAndLeavesEverythingElseAlone) {
    const HardDayCase& c = GetParam();
    // Only root may change to another uid, so without it the child could not become nobody.
    if (c.user == User::Nobody && ::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root to prepare";
    // This has to come before prepare, because several cases then set a folder mode of their own,
    // such as 01777 or 0733, which a later call would overwrite.
    fs::permissions(folder, fs::perms::all);  // the fixture's folder, reachable for nobody
    c.prepare(folder, path);
    std::map<std::string, std::string> before;
    // The bytes to compare with are read from disk after prepare, so the values in others are not
    // used, only the names.
    for (const auto& [name, bytes] : c.others) before[name] = readBytes((folder / name).string());

    const std::string file = path;
    const auto write = [&] { return writesEntry(file, kKey + "7", "7"); };
    // A process that has given up root cannot take it back, so the write as nobody runs in a
    // child. Its answer returns as the exit code: 0 counts as written, any other code as not
    // written.
    const bool written = c.user == User::Nobody ? runUnprivileged(write) : write();
    EXPECT_EQ(written, c.outcome == Outcome::Written);
    for (const auto& [name, bytes] : before) {
        // symlink_status looks at the name itself and not at what it points to. A link is
        // therefore checked only for still being there, while a regular file must also keep its
        // bytes.
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / name))) << name << " was removed";
        if (fs::is_regular_file(fs::symlink_status(folder / name))) {
            EXPECT_EQ(readBytes((folder / name).string()), bytes) << name;
        }
    }
    if (c.check) c.check(folder, path);
}

// The folder is unused; the parameter is there so that the signature matches prepare, and a caller
// may pass an empty path.
void startFile(const fs::path&, const std::string& path) { writeBytes(path, kStart); }

// A file of the given size: kStart with door 1, then foreign lines.
std::string fileOfSize(std::size_t size) {
    std::string content = kStart + kKey + "1=1\r\n[Fremd]\r\n";
    while (content.size() < size) content += "Zeile=" + std::string(60, 'z') + "\r\n";
    // Cuts the overshoot and ends on a whole line break, so the size is exact. For 8192: the 34
    // bytes of head and 120 lines of 68 make 8194, cut to 8190, plus two for the line break. The
    // size must be at least 36 to keep the head whole, and below 2 the subtraction would wrap
    // around.
    content.resize(size - 2);
    return content + "\r\n";
}

// Sets or clears one of chattr's flags on a file or folder.
void setFlag(const fs::path& p, int flag, bool on) {
    // Opening for reading works for folders as well as files, and O_NONBLOCK keeps the open from
    // waiting should the path be a FIFO.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
    int flags = 0;
    ASSERT_EQ(::ioctl(fd, FS_IOC_GETFLAGS, &flags), 0) << p;
    // The ioctl sets the whole flag word at once, so the current flags are read first and only the
    // one bit is changed.
    flags = on ? flags | flag : flags & ~flag;
    ASSERT_EQ(::ioctl(fd, FS_IOC_SETFLAGS, &flags), 0) << p;
    ::close(fd);
}

int flagsOf(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
    int flags = 0;
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void. If the
    // ioctl fails, the test is marked as failed and the result is 0.
    EXPECT_EQ(::ioctl(fd, FS_IOC_GETFLAGS, &flags), 0) << p;
    ::close(fd);
    return flags;
}

// A chain of symbolic links: Daten.ini, then l2 to l<count>, the last pointing at ziel.ini.
void makeLinkChain(const fs::path& f, int count) {
    writeBytes((f / "ziel.ini").string(), kStart);
    // The count includes Daten.ini itself. With 3 the chain is Daten.ini to l2, l2 to l3, l3 to
    // ziel.ini; with 1 Daten.ini points straight at ziel.ini. Linux follows at most 40 links in
    // one lookup, which is why the cases use 40 and 41.
    for (int link = 1; link <= count; ++link)
        fs::create_symlink(link == count ? "ziel.ini" : "l" + std::to_string(link + 1),
                           f / (link == 1 ? "Daten.ini" : "l" + std::to_string(link)));
}

// The position in this array gives the test its name (case0, case1 and so on), so a case inserted
// in the middle renames those after it.
const HardDayCase kCases[] = {
    {"user files that look like temporaries stay",
     User::Root,
     [](const fs::path& f, const std::string& p) {
         startFile(f, p);
         // These names share the prefix .Daten.ini. with the program's own temporaries but lack
         // advent-tmp, so a cleanup that went by the prefix alone would delete them.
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
         // Three names of the same pattern that differ in one respect each: this one is a regular
         // file of the writing user and must go, the next belongs to nobody, and the last is a
         // link.
         writeBytes((f / ".Daten.ini.advent-tmp.Ab3dE9").string(), "half");
         writeBytes((f / ".Daten.ini.advent-tmp.other1").string(), "theirs");
         chownTo(f / ".Daten.ini.advent-tmp.other1", kNobody);
         fs::create_symlink("Daten.ini", f / ".Daten.ini.advent-tmp.link01");
     },
     Outcome::Written,
     {{".Daten.ini.advent-tmp.other1", ""}, {".Daten.ini.advent-tmp.link01", ""}},
     [](const fs::path& f, const std::string&) {
         EXPECT_FALSE(fs::exists(f / ".Daten.ini.advent-tmp.Ab3dE9"));
     },
     true},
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
         // Growing the file this way leaves a hole, so it has its full length but hardly takes any
         // disk space.
         fs::resize_file(p, 2'000'000'000);
     },
     Outcome::Refused,
     {},
     [](const fs::path&, const std::string& p) {
         struct stat info = {};
         ASSERT_EQ(::stat(p.c_str(), &info), 0);
         EXPECT_EQ(info.st_size, 2'000'000'000);
         // st_blocks counts units of 512 bytes, so this allows less than 512,000 bytes on disk. A
         // rewrite that filled the hole would take millions of blocks.
         EXPECT_LT(info.st_blocks, 1000);
     }},
    {"another user's 0644 file in a world-writable folder is not replaced",
     User::Nobody,
     [](const fs::path& f, const std::string& p) { startFile(f, p); },
     Outcome::Refused,
     {},
     [](const fs::path&, const std::string& p) {
         // The folder lets nobody rename a file of their own over this one, so the refusal has to
         // come from the program. Content, mode and owner together show that the old file is still
         // there.
         EXPECT_EQ(readBytes(p), kStart);
         EXPECT_EQ(fs::status(p).permissions(), fs::perms(0644));
         struct stat info = {};
         ASSERT_EQ(::stat(p.c_str(), &info), 0);
         EXPECT_EQ(info.st_uid, 0u);
     }},
    {"a 0666 file of root in a sticky folder is written in place",
     User::Nobody,
     [](const fs::path& f, const std::string& p) {
         startFile(f, p);
         fs::permissions(p, fs::perms(0666));
         // The sticky bit stops nobody from renaming over root's file, while mode 0666 still lets
         // them write into it.
         fs::permissions(f, fs::perms(01777));
     },
     Outcome::Written,
     {},
     [](const fs::path&, const std::string& p) {
         EXPECT_EQ(readBytes(p), kWritten);
         struct stat info = {};
         ASSERT_EQ(::stat(p.c_str(), &info), 0);
         // A file put in its place by nobody would belong to nobody, so the owner still being root
         // shows that the content was changed in place.
         EXPECT_EQ(info.st_uid, 0u);
     }},
    {"a folder that cannot be read (0733) still takes the entry",
     User::Nobody,
     [](const fs::path& f, const std::string& p) {
         startFile(f, p);
         fs::permissions(p, fs::perms(0666));
         // With 0733 others may create and reach names in the folder but not list it, so the write
         // has to manage without a directory listing.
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
         // Nobody can neither create a temporary here nor rename one, which leaves writing into
         // the file itself.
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
         // A rename over Daten.ini would separate the two names and leave the old content under
         // this one.
         EXPECT_EQ(readBytes((f / "zweiter-name.ini").string()), kWritten);
         EXPECT_EQ(fs::hard_link_count(p), 2u);
     }},
    {"a dangling link stays a link and its target is made",
     User::Root,
     [](const fs::path&, const std::string& p) { fs::create_symlink("ziel.ini", p); },
     Outcome::Written,
     {},
     [](const fs::path& f, const std::string& p) {
         // A rename onto the link's own name would turn Daten.ini into a regular file; the new
         // file has to appear at the link's target.
         EXPECT_TRUE(fs::is_symlink(p));
         EXPECT_EQ(readBytes((f / "ziel.ini").string()), "[Section]\r\nSchl\xFCssel7=7\r\n");
     }},
    {"a file of exactly 4 MiB takes no entry that would push it over the limit",
     User::Root,
     [](const fs::path&, const std::string& p) { writeBytes(p, fileOfSize(TIniFile::kMaxFileBytes)); },
     Outcome::Refused,
     {},
     [](const fs::path&, const std::string& p) {
         // Compared inside EXPECT_TRUE so that a failure does not print both files of several
         // megabytes.
         EXPECT_TRUE(readBytes(p) == fileOfSize(TIniFile::kMaxFileBytes)) << "the file changed";
         // The limit is inclusive: a file of exactly kMaxFileBytes is still read, and only the 14
         // bytes of the new entry would be too many.
         EXPECT_EQ(TIniFile(p).ReadString("Section", kKey + "1", "-"), "1") << "no longer read";
     }},
    {"a replacement keeps the ACL, extended attributes and chattr flags, so the ACL's user may still write",
     User::Root,
     [](const fs::path& f, const std::string& p) {
         startFile(f, p);
         fs::permissions(p, fs::perms(0640));
         // The ACL comes after the chmod, because on a file with an ACL chmod changes the mask and
         // not the owning group's entry. setfacl works the mask out as rw-, the union of the
         // group's r-- and the user's rw-.
         ASSERT_EQ(std::system(("setfacl -m u:65534:rw " + p).c_str()), 0);
         ASSERT_EQ(::setxattr(p.c_str(), "user.notiz", "Vereinsfeier", 12, 0), 0);
         setFlag(p, FS_NODUMP_FL, true);
     },
     Outcome::Written,
     {},
     [](const fs::path&, const std::string& p) {
         EXPECT_EQ(readBytes(p), kWritten);
         EXPECT_EQ(commandOutput("getfacl -cn " + p),
                   "user::rw-\nuser:65534:rw-\ngroup::r--\nmask::rw-\nother::---\n\n");
         // The attribute was stored as 12 bytes without a terminator, so the buffer filled with
         // zeros is what makes the string comparison below valid.
         char note[32] = {};
         EXPECT_EQ(::getxattr(p.c_str(), "user.notiz", note, sizeof note), 12);
         EXPECT_STREQ(note, "Vereinsfeier");
         EXPECT_TRUE(flagsOf(p) & FS_NODUMP_FL);
         // Comes after the comparison with kWritten, because it adds a second entry to the file.
         EXPECT_TRUE(runUnprivileged([&] { return writesEntry(p, kKey + "9", "9"); }));
     }},
    {"a folder's default ACL gives the replacement no access the old file did not give",
     User::Root,
     [](const fs::path& f, const std::string& p) {
         startFile(f, p);
         fs::permissions(p, fs::perms(0640));
         // Set after Daten.ini exists, so the old file has no entry for uid 65534, while a file
         // created in the folder from now on inherits one.
         ASSERT_EQ(std::system(("setfacl -d -m u:65534:rw " + f.string()).c_str()), 0);
     },
     Outcome::Written,
     {},
     [](const fs::path&, const std::string& p) {
         EXPECT_EQ(readBytes(p), kWritten);
         EXPECT_EQ(commandOutput("getfacl -cn " + p), "user::rw-\ngroup::r--\nother::---\n\n");
         EXPECT_FALSE(
             runUnprivileged([&] { return TIniFile(p).ReadString("Section", kKey + "7", "-") == "7"; }));
     }},
    {"a folder that only takes appends is written in place and collects no temporary",
     User::Root,
     [](const fs::path& f, const std::string& p) {
         startFile(f, p);
         // In an append-only folder names can be added but not removed or renamed, so a temporary
         // made there could not be cleaned up again.
         setFlag(f, FS_APPEND_FL, true);
     },
     Outcome::Written,
     {},
     [](const fs::path& f, const std::string& p) {
         // Cleared first, since the fixture cannot empty the folder while the flag is set.
         setFlag(f, FS_APPEND_FL, false);
         EXPECT_EQ(readBytes(p), kWritten);
         EXPECT_EQ(std::distance(fs::directory_iterator(f), fs::directory_iterator()), 1);
     },
     true},
    {"a chain of 40 links is written, as the system reads it",
     User::Root,
     [](const fs::path& f, const std::string&) { makeLinkChain(f, 40); },
     Outcome::Written,
     {},
     [](const fs::path& f, const std::string& p) {
         EXPECT_TRUE(fs::is_symlink(p));
         EXPECT_EQ(readBytes((f / "ziel.ini").string()), kWritten);
         EXPECT_EQ(TIniFile(p).ReadString("Section", kKey + "7", "-"), "7");
     }},
    {"a chain of 41 links is refused, as the system does not read it",
     User::Root,
     [](const fs::path& f, const std::string&) { makeLinkChain(f, 41); },
     Outcome::Refused,
     {{"ziel.ini", ""}},
     [](const fs::path&, const std::string& p) {
         EXPECT_EQ(TIniFile(p).ReadString("Section", kKey + "7", "-"), "-");
     }},
    {"root does not follow another user's link",
     User::Root,
     [](const fs::path& f, const std::string& p) {
         writeBytes((f / "ziel.ini").string(), kStart);
         fs::create_symlink("ziel.ini", p);
         // lchown changes the link and not ziel.ini, so the target stays with the user who made it
         // and only the link is foreign.
         chownTo(p, kNobody);
     },
     Outcome::Refused,
     {{"ziel.ini", ""}},
     nullptr,
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, HardDayTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HardDayCase>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the descriptive case names cannot be used here.
                             return "case" + std::to_string(param.index);
                         });

// The group goes over to the replacement, and so does every chattr flag that says how the file
// is kept, each tried alone (those this file system refuses to set are left out).
TEST_F(IniFileTest, AReplacementKeepsTheGroupAndEveryFlagOfHowTheFileIsKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file another group";
    const std::pair<int, const char*> flags[] = {
        {FS_SECRM_FL, "s"},  {FS_UNRM_FL, "u"},    {FS_COMPR_FL, "c"},  {FS_SYNC_FL, "S"},
        {FS_NODUMP_FL, "d"}, {FS_NOATIME_FL, "A"}, {FS_NOCOMP_FL, "m"}, {FS_JOURNAL_DATA_FL, "j"},
        {FS_NOTAIL_FL, "t"}, {FS_NOCOW_FL, "C"}};
    int tried = 0;
    for (const auto& [flag, letter] : flags) {
        writeBytes(path, kStart);
        ASSERT_EQ(::chown(path.c_str(), 0, kNobody), 0);
        const int fd = ::open(path.c_str(), O_RDONLY);
        int set = flagsOf(path) | flag;
        const bool taken = ::ioctl(fd, FS_IOC_SETFLAGS, &set) == 0;
        ::close(fd);
        // A file system may refuse the flag or accept the call and drop it, so the flag is read
        // back before the case counts as tried.
        if (!taken || (flagsOf(path) & flag) == 0) continue;  // not kept by this file system
        ++tried;
        EXPECT_TRUE(writesEntry(path, kKey + "7", "7")) << letter;
        EXPECT_EQ(readBytes(path), kWritten) << letter;
        EXPECT_TRUE(flagsOf(path) & flag) << "chattr +" << letter << " lost";
        struct stat info = {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_gid, kNobody) << "the group lost (with +" << letter << ")";
        setFlag(path, flag, false);
        fs::remove(path);
    }
    // Without this the test would pass on a file system that keeps none of the flags, having
    // checked nothing.
    EXPECT_GE(tried, 4) << "too few flags kept here to tell";
}

// A folder of another user's above the file: root follows no link of theirs on the way, neither
// to write nor to read (the start's read walks the same way), but its own links it follows.
TEST_F(IniFileTest, RootFollowsNoOtherUsersLinkInTheFolderPartOfThePath) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, and another user's folder";
    fs::permissions(folder, fs::perms(0755));
    const fs::path secret = folder / "geheim", own = folder / "eigen";
    fs::create_directory(secret);
    fs::permissions(secret, fs::perms(0700));
    writeBytes((secret / "Daten.ini").string(), kWritten);
    fs::create_directory(own);
    chownTo(own, kNobody);
    // A relative target is resolved from the folder that holds the link, so eigen/weg leads to
    // geheim beside eigen.
    fs::create_symlink("../geheim", own / "weg");
    chownTo(own / "weg", kNobody);
    const std::string throughTheirs = (own / "weg" / "Daten.ini").string();
    // The file behind the link does hold the value 7, so getting the default back shows that the
    // link was not followed.
    EXPECT_EQ(TIniFile(throughTheirs).ReadString("Section", kKey + "7", "-"), "-")
        << "read through their link";
    EXPECT_FALSE(writesEntry(throughTheirs, kKey + "8", "8"));
    EXPECT_EQ(readBytes((secret / "Daten.ini").string()), kWritten);
    // With the target gone, the second attempt covers creating a new file through the link, after
    // the first covered changing an existing one.
    fs::remove(secret / "Daten.ini");
    EXPECT_FALSE(writesEntry(throughTheirs, kKey + "8", "8"));
    EXPECT_FALSE(fs::exists(secret / "Daten.ini")) << "made through their link";

    fs::create_symlink("geheim", folder / "meiner");  // root's own link
    EXPECT_TRUE(writesEntry((folder / "meiner" / "Daten.ini").string(), kKey + "7", "7"));
    EXPECT_EQ(readBytes((secret / "Daten.ini").string()), kWritten);
}

TEST_F(IniFileTest, AFolderLockHeldElsewhereMakesTheWriteGiveUp) {
    writeBytes(path, kStart);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // The holder takes only a shared lock, which conflicts with an exclusive one but not with
        // another shared one. The expected refusal therefore also pins that the write wants the
        // folder for itself.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        ::flock(fd, LOCK_SH);
        ::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until the child has its lock; without this the write could run before the folder is
    // held.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    TIniFile ini(path);
    EXPECT_THROW(ini.WriteString("Section", kKey + "7", "7"), EIniFileException);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(readBytes(path), kStart);
    // The same object is used again, so a refused write must leave it usable. By now the holder
    // has been waited for, and its lock went with its descriptors.
    ini.WriteString("Section", kKey + "7", "7");  // once released, the write goes through
    EXPECT_EQ(readBytes(path), kWritten);
}

// The two ways a write takes: replacing the file, or (with a second hard link) changing it in place.
enum class Route { Replace, InPlace };
// The text also becomes the test name's suffix, so it must be different for each route and hold
// only letters, digits and underscores.
std::string PrintToString(Route route) { return route == Route::Replace ? "Replace" : "InPlace"; }

class RouteTest : public IniFileTest, public testing::WithParamInterface<Route> {
  protected:
    // Daten.ini with the given content, linked a second time for the route in place.
    void startWith(const std::string& content) {
        writeBytes(path, content);
        if (GetParam() == Route::InPlace) fs::create_hard_link(path, folder / "zweiter-name.ini");
    }
    // Compared with the whole folder, so a temporary left behind by a refused write makes the test
    // fail.
    std::set<std::string> expectedFiles() const {
        if (GetParam() == Route::Replace) return {"Daten.ini"};
        return {"Daten.ini", "zweiter-name.ini"};
    }
};

// Under ulimit -f a write that would pass the limit ends in the error, not in SIGXFSZ.
TEST_P(RouteTest, AFileSizeLimitRefusesTheWriteInsteadOfEndingTheProgram) {
    const std::string content = fileOfSize(40 * 1024);
    startWith(content);
    const std::string file = path;
    const int code = runInChild([&] {
        // The file has 40 KiB and the limit is 32 KiB, so writing the file out again has to pass
        // the limit. It is set in the child because it would otherwise hold for the rest of the
        // test run. Exit code 0 means limited and refused, 1 means the write went through, and
        // death by a signal gives 128 plus its number.
        const rlimit limit{32 * 1024, 32 * 1024};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 && !writesEntry(file, kKey + "7", "7");
    });
    EXPECT_EQ(code, 0) << "128 + " << SIGXFSZ << " is SIGXFSZ";
    EXPECT_TRUE(readBytes(path) == content) << "the file changed";
    EXPECT_EQ(filesInFolder(), expectedFiles());
}

// A full disk fails before a byte of the file changes.
TEST_P(RouteTest, AFullDiskRefusesTheWriteAndKeepsTheFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
    // The small file system is mounted over the fixture's folder itself, so path leads into it.
    // The state folder lies beside that folder and is not affected by the full disk.
    const fs::path disk = folder;
    if (std::system(("mount -t tmpfs -o size=64k advent-test " + disk.string()).c_str()) != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string content = fileOfSize(8192);  // whole pages: one more byte needs one more page
    startWith(content);
    {
        std::ofstream filler(disk / "fueller", std::ios::binary);
        const std::string block(4096, 'f');
        // Each block is flushed at once, so the loop ends when the file system refuses one and not
        // when a buffer happens to be emptied.
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    const bool written = writesEntry(path, kKey + "7", "7");
    // Removed before the folder is listed, as it is not among the expected files.
    fs::remove(disk / "fueller");
    const std::string after = readBytes(path);
    const std::set<std::string> files = filesInFolder();
    // Everything is read before the unmount, which takes the files with it, and checked only
    // afterwards, so that no failed check leaves the folder mounted when the fixture wants to
    // delete it.
    ASSERT_EQ(std::system(("umount " + disk.string()).c_str()), 0);
    EXPECT_FALSE(written);
    EXPECT_TRUE(after == content) << "the file changed";
    EXPECT_EQ(files, expectedFiles());
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteTest, testing::Values(Route::Replace, Route::InPlace),
                         [](const testing::TestParamInfo<Route>& param) {
                             return PrintToString(param.param);
                         });

// One deadline for every lock a write waits for: the folder held for most of it and then the file
// held make it give up after the bound, not after the bound twice.
TEST_F(IniFileTest, AllLockWaitsOfAWriteShareOneDeadline) {
    writeBytes(path, kStart);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // A process that holds an exclusive lock on what for the given time, once it has it.
    const auto holdLock = [&](const std::string& what, int flags, int milliseconds) {
        const pid_t holder = ::fork();
        if (holder == 0) {
            ::flock(::open(what.c_str(), flags), LOCK_EX);
            static_cast<void>(::write(ready[1], "x", 1));
            ::usleep(static_cast<useconds_t>(milliseconds) * 1000);
            ::_exit(0);
        }
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1);
        return holder;
    };
    const int bound = static_cast<int>(TIniFile::kWaitBound.count());
    const pid_t folderHolder = holdLock(folder.string(), O_RDONLY | O_DIRECTORY, bound * 3 / 4);
    const pid_t fileHolder = holdLock(path, O_RDONLY, bound * 4);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(writesEntry(path, kKey + "7", "7"));
    const auto waited = std::chrono::steady_clock::now() - start;
    for (const pid_t holder : {folderHolder, fileHolder}) {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
    }
    EXPECT_GE(waited, TIniFile::kWaitBound);
    EXPECT_LT(waited, TIniFile::kWaitBound * 5 / 4);
    EXPECT_EQ(readBytes(path), kStart);
}

TEST_F(IniFileTest, AFifoReadsAsMissingWithoutWaiting) {
    // Nobody ever opens the other end, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    EXPECT_EQ(TIniFile(path).ReadString("Section", kKey + "1", "kein Wert"), "kein Wert");
}

TEST_F(IniFileTest, AFileOverTheLimitReadsAsMissing) {
    // The entry stands at the very start and the file is 25 bytes over the limit, so the default
    // value shows that the file is ignored as a whole and not read up to the limit.
    writeBytes(path,
               "[Section]\r\nSchl\xFC"
               "ssel1=1\r\n" +
                   std::string(TIniFile::kMaxFileBytes, ';'));
    EXPECT_EQ(TIniFile(path).ReadString("Section", kKey + "1", "kein Wert"), "kein Wert");
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature, GCC by defining __SANITIZE_ADDRESS__.
// AddressSanitizer reserves a huge range of address space for itself, so the limit set in this
// test cannot work under it.
#define ADVENT_ASAN 1
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(ADVENT_ASAN)
// Millions of short lines are read in one pass with memory of the file's size: under an address
// space limit of 64 MiB above what the test uses, well below a 24-byte record for each of the
// 4 million lines.
TEST_F(IniFileTest, ManyLinesAreReadWithMemoryBoundedByTheFileSize) {
    // Leaves 64 bytes for the 36 bytes of real lines, so the file stays within the limit. They
    // stand at the end, so every empty line has to be passed before a value is found.
    std::string content(TIniFile::kMaxFileBytes - 64, '\n');
    content += "[Section]\nSchl\xFCssel5=5\nSchl\xFCssel9=9\n";
    writeBytes(path, content);
    fs::permissions(folder, fs::perms::all);
    const std::string file = path;
    // The limit would stay on the test process, so it is set in a child. If an allocation fails
    // there, the exception ends the child with code 2, which counts as false.
    EXPECT_TRUE(runUnprivileged([&] {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        std::string status = readBytes("/proc/self/statm");
        // The first number in statm is the process's whole address space in pages; stol stops at
        // the space after it.
        const long pages = std::stol(status);
        limit.rlim_cur = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + 64L * 1024 * 1024);
        ::setrlimit(RLIMIT_AS, &limit);
        const auto values = TIniFile(file).ReadStrings("Section", {kKey + "5", kKey + "9", kKey + "1"}, "-");
        // The values come back in the order of the keys asked for, with the default in the place
        // of the missing one.
        return values == std::vector<std::string>{"5", "9", "-"};
    }));
}
#endif

}  // namespace
}  // namespace advent

namespace advent {
namespace {

// A program started with its standard streams closed: the files a write opens never take their
// places, so what the program writes to them meanwhile (Qt's warnings, from any thread) never lands
// in Daten.ini.
TEST_F(IniFileTest, AWriteWithTheStandardStreamsClosedLeavesNothingOfThemInTheFile) {
    // Replaced, with a change that leaves the file as it is; in place, with a line added far from
    // its first sector.
    for (const bool inPlace : {false, true}) {
        const std::string content = "[Section]\r\n" + std::string(700, ';') + "\r\n";
        const std::string expected = inPlace ? content + "A=1\r\n" : content;
        writeBytes(path, content);
        if (inPlace) fs::create_hard_link(path, folder / "zweiter-name.ini");
        const std::string file = path;
        EXPECT_EQ(runInChild([&] {
                      for (int fd = 0; fd <= 2; ++fd) ::close(fd);
                      return stored_file::update(file, [&](const std::string& old) {
                          for (int fd = 0; fd <= 2; ++fd) static_cast<void>(::write(fd, "Warnung\n", 8));
                          return inPlace ? old + "A=1\r\n" : old;
                      });
                  }),
                  0)
            << (inPlace ? "in place" : "replaced");
        EXPECT_EQ(readBytes(path), expected) << (inPlace ? "in place" : "replaced");
        fs::remove(folder / "zweiter-name.ini");
    }
}

}  // namespace
}  // namespace advent

// A change in place on Linux (a second hard link keeps the write there): its record is flushed
// before the file's first byte in place changes, nothing is made outside the file's folder (no
// state folder, nothing in the home folder, also for root with a user's HOME), and a record that a
// crash left in the file is finished by whoever reads it next, another user included.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <vector>

#include "cut_change.h"
#include "ini_file.h"
#include "ini_file_fixture.h"
#include "stored_file.h"
#include "stored_file_record.h"

namespace advent {
namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

const std::string kOld = "[Section]\r\n" + kKey + "1=1\r\n" + std::string(700, ';') + "\r\n";
const std::string kNew = kOld + kKey + "7=7\r\n";

class InPlaceTest : public IniFileTest {
  protected:
    void SetUp() override {
        IniFileTest::SetUp();
        writeBytes(path, kOld);
        fs::create_hard_link(path, folder / "zweiter-name.ini");
    }
};

// One call on the file as strace shows it: which, and its offset (pwrite64) or length (ftruncate).
struct FileCall {
    std::string call;
    long long number = -1;
    bool operator==(const FileCall&) const = default;
    friend void PrintTo(const FileCall& c, std::ostream* out) { *out << c.call << " " << c.number; }
};

std::vector<FileCall> callsOn(const std::string& trace, const std::string& file) {
    const std::regex call(R"re(^(?:\d+ +)?(pwrite64|fsync|ftruncate)\(\d+<([^>]*)>(.*)\) += 0?\d*$)re");
    const std::regex last(R"re(, (\d+)$)re");
    std::vector<FileCall> calls;
    std::istringstream lines(trace);
    std::smatch match, number;
    for (std::string line; std::getline(lines, line);) {
        if (!std::regex_search(line, match, call) || match[2] != file) continue;
        const std::string rest = match[3];
        calls.push_back({match[1], std::regex_search(rest, number, last) ? std::stoll(number[1]) : -1});
    }
    return calls;
}

TEST_F(InPlaceTest, TheRecordIsFlushedBeforeTheFileChangesAndNothingIsMadeOutsideItsFolder) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    const fs::path home = folder.string() + "-home";
    fs::create_directory(home);
    const std::string trace = (folder / "trace").string();
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 HOME=" + home.string() +
                                " XDG_STATE_HOME=" + stateFolder.string() + " strace -f -y -o " + trace +
                                " -e trace=pwrite64,fsync,ftruncate " INI_WRITE_DRIVER " " + path + " " +
                                kKey + "7 7";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const stored_file::ChangeInPlace change = stored_file::changeInPlace(kOld, kNew);
    const std::vector<FileCall> expected = {{"pwrite64", static_cast<long long>(change.recordAt)}, {"fsync"},
                                            {"pwrite64", static_cast<long long>(change.from)},     {"fsync"},
                                            {"ftruncate", static_cast<long long>(kNew.size())},    {"fsync"}};
    EXPECT_EQ(callsOn(readBytes(trace), path), expected) << readBytes(trace);
    EXPECT_EQ(readBytes(path), kNew);
    EXPECT_EQ(readBytes((folder / "zweiter-name.ini").string()), kNew);
    EXPECT_FALSE(madeAStateFolder());
    EXPECT_TRUE(fs::is_empty(home)) << "something made in the home folder";
    fs::remove_all(home);
}

// As a power cut in the middle of the change leaves the file: the record whole, the new bytes
// half in place. Another user, who may only read the file, reads the new content and cannot
// change it; the owner's next start finishes the change for both names.
TEST_F(InPlaceTest, ARecordLeftInTheFileIsFinishedForWhoeverReadsItNext) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to read the file as another user";
    const std::string torn = ::testing_support::cutChangeInPlace(kOld, kNew, 512);
    writeBytes(path, torn);
    fs::permissions(folder, fs::perms(0755));
    fs::permissions(path, fs::perms(0644));
    const std::string file = path;
    EXPECT_TRUE(
        runUnprivileged([&] { return TIniFile(file).ReadString("Section", kKey + "7", "zu") == "7"; }));
    EXPECT_FALSE(runUnprivileged([&] { return writesEntry(file, kKey + "9", "9"); }));
    EXPECT_EQ(readBytes(path), torn) << "changed by a reader";
    TIniFile(path).Tidy();
    EXPECT_EQ(readBytes(path), kNew);
    EXPECT_EQ(readBytes((folder / "zweiter-name.ini").string()), kNew);
}

}  // namespace
}  // namespace advent

// What the core takes from Windows: the INI file on disk (exact bytes in a folder with umlauts and
// CJK characters, the read-only attribute, a lock held elsewhere given up within the bound, hard
// links kept), and the user's regional settings.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "executable_path.h"
#include "ini_file.h"
#include "progress_file.h"
#include "system_regional_settings.h"

namespace advent {
namespace {

namespace fs = std::filesystem;

const std::string kKey = "Schl\xFCssel";

std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class StoredFileWindowsTest : public testing::Test {
  protected:
    fs::path folder;
    fs::path file;
    std::string path;  // UTF-8, as the program has it

    void SetUp() override {
        const std::string suffix = std::to_string(std::random_device()());
        folder = fs::temp_directory_path() / fs::path(u8"Vereinsfeier \u00c4 \u65e5\u672c " +
                                                      std::u8string(suffix.begin(), suffix.end()));
        fs::create_directories(folder);
        file = folder / "Daten.ini";
        path = utf8(file);
    }
    void TearDown() override {
        ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(folder);
    }
    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(utf8(entry.path().filename()));
        return names;
    }
};

TEST_F(StoredFileWindowsTest, WritesCreateTheFileWithExactlyTheseBytesInAFolderOfAnyName) {
    TIniFile ini(path);
    for (const char* door : {"5", "1", "3"}) ini.WriteString("Section", kKey + door, door);
    EXPECT_EQ(readBytes(file), "[Section]\r\n" + kKey + "5=5\r\n" + kKey + "1=1\r\n" + kKey + "3=3\r\n");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
    EXPECT_EQ(TIniFile(path).ReadString("Section", kKey + "3", "kein Wert"), "3");
}

TEST_F(StoredFileWindowsTest, AReadOnlyFileIsRefusedAndLeftAsItWas) {
    writeBytes(file, "[Section]\r\n" + kKey + "1=1\r\n");
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    TIniFile ini(path);
    EXPECT_THROW(ini.WriteString("Section", kKey + "2", "2"), EIniFileException);
    EXPECT_EQ(readBytes(file), "[Section]\r\n" + kKey + "1=1\r\n");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
}

TEST_F(StoredFileWindowsTest, ALockHeldElsewhereIsWaitedForWithinTheBoundOnly) {
    writeBytes(file, "[Section]\r\n");
    const HANDLE other =
        ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    OVERLAPPED whole{};
    ASSERT_TRUE(::LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(TIniFile(path).WriteString("Section", kKey + "7", "7"), EIniFileException);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, TIniFile::kLockBound);
    EXPECT_LT(waited, TIniFile::kLockBound * 3 / 2);
    EXPECT_EQ(readBytes(file), "[Section]\r\n");
    ::UnlockFileEx(other, 0, MAXDWORD, MAXDWORD, &whole);
    ::CloseHandle(other);
    TIniFile(path).WriteString("Section", kKey + "7", "7");  // once released, the write goes through
    EXPECT_EQ(readBytes(file), "[Section]\r\n" + kKey + "7=7\r\n");
}

TEST_F(StoredFileWindowsTest, AHardLinkKeepsSharingTheContent) {
    writeBytes(file, "[Section]\r\n");
    ASSERT_TRUE(::CreateHardLinkW((folder / "zweiter-name.ini").c_str(), file.c_str(), nullptr));
    TIniFile(path).WriteString("Section", kKey + "7", "7");
    EXPECT_EQ(readBytes(folder / "zweiter-name.ini"), "[Section]\r\n" + kKey + "7=7\r\n");
    // Asked of Windows itself: the C runtime's stat always says one link.
    const HANDLE handle = ::CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    EXPECT_TRUE(::GetFileInformationByHandle(handle, &info));
    ::CloseHandle(handle);
    EXPECT_EQ(info.nNumberOfLinks, 2u);
}

TEST_F(StoredFileWindowsTest, AValueThatIsThereChangesNothingOnDisk) {
    writeBytes(file, "[Section]\n" + kKey + "5=5\n");
    const auto before = fs::last_write_time(file);
    TIniFile(path).WriteString("Section", kKey + "5", "5");
    EXPECT_EQ(fs::last_write_time(file), before);
    EXPECT_EQ(readBytes(file), "[Section]\n" + kKey + "5=5\n");
}

// The tests run with the user's settings of en-US (LC_ALL=en_US.UTF-8 for Wine): Windows' own
// pictures and names, read and translated, with the week starting on Sunday.
TEST(WindowsSystem, GivesTheUsersRegionalSettings) {
    const RegionalSettings s = readUserRegionalSettings();
    EXPECT_EQ(s.shortDateFormat, "M/d/yyyy");
    EXPECT_EQ(s.dateSeparator, "/");
    EXPECT_EQ(s.longDayNames[0], "Sunday");
    EXPECT_EQ(s.longDayNames[1], "Monday");
    EXPECT_EQ(s.shortMonthNames[11], "Dec");
    EXPECT_EQ(s.amDesignator, "AM");
    EXPECT_TRUE(s.twelveHourClock);
    EXPECT_FALSE(s.hourLeadingZero);
}

TEST(WindowsSystem, GivesTheProgramsFolderWithItsSeparator) {
    const std::string executable = runningExecutablePath();
    EXPECT_TRUE(executable.ends_with("\\core_tests.exe")) << executable;
    EXPECT_EQ(programDirectory(executable), executable.substr(0, executable.size() - 14));
}

}  // namespace
}  // namespace advent

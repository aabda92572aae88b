// What the core takes from Windows: the INI file on disk (exact bytes in a folder with umlauts and
// CJK characters, the read-only attribute, a lock held elsewhere given up within the bound, hard
// links kept, a change in place carrying its record in the file, which Windows' own profile
// functions pass over; other programs that hold the file, writers by two names, writers killed),
// and the user's regional settings.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "cut_change.h"
#include "executable_path.h"
#include "ini_file.h"
#include "progress_file.h"
#include "stored_file.h"
#include "stored_file_operations.h"
#include "stored_file_record.h"
#include "stored_file_rules.h"
#include "stored_file_windows.h"
#include "system_regional_settings.h"
#include "windows_text.h"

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

    // A folder name that the system's code page can say, for tests that hand the path to another
    // program on its command line.
    virtual std::u8string folderName() const { return u8"Vereinsfeier \u00c4 \u65e5\u672c "; }

    void SetUp() override {
        const std::string suffix = std::to_string(std::random_device()());
        folder =
            fs::temp_directory_path() / fs::path(folderName() + std::u8string(suffix.begin(), suffix.end()));
        fs::create_directories(folder);
        file = folder / "Daten.ini";
        path = utf8(file);
        // Each test's own %LOCALAPPDATA%, where no write may make anything.
        if (const wchar_t* before = _wgetenv(L"LOCALAPPDATA")) m_localAppData = before;
        m_testAppData = folder.wstring() + L"-local";
        fs::create_directories(m_testAppData);
        _wputenv_s(L"LOCALAPPDATA", m_testAppData.c_str());
    }
    void TearDown() override {
        ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(folder);
        _wputenv_s(L"LOCALAPPDATA", m_localAppData.c_str());
        fs::remove_all(m_testAppData);
    }
    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(utf8(entry.path().filename()));
        return names;
    }

  private:
    std::wstring m_localAppData, m_testAppData;
};

TEST_F(StoredFileWindowsTest, WritesCreateTheFileWithExactlyTheseBytesInAFolderOfAnyName) {
    TIniFile ini(path);
    for (const char* door : {"5", "1", "3"}) ini.WriteString("Section", kKey + door, door);
    EXPECT_EQ(readBytes(file), "[Section]\r\n" + kKey + "5=5\r\n" + kKey + "1=1\r\n" + kKey + "3=3\r\n");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
    EXPECT_EQ(TIniFile(path).ReadString("Section", kKey + "3", "kein Wert"), "3");
}

// Notepad's "Unicode" file: Windows' own profile functions write and read it in UTF-16, and so do
// we, each reading the other's doors.
TEST_F(StoredFileWindowsTest, AUtf16FileIsSharedWithWindowsOwnProfileFunctions) {
    writeBytes(file, "\xFF\xFE");
    ASSERT_TRUE(::WritePrivateProfileStringW(L"Section", L"Schl\u00FCssel3", L"3", file.c_str()));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Section", kKey + "3", "kein Wert"), "3");
    ini.WriteString("Section", kKey + "5", "5");

    const std::string bytes = readBytes(file);
    EXPECT_TRUE(bytes.starts_with("\xFF\xFE") && bytes.size() % 2 == 0);
    EXPECT_EQ(bytes.find("Section"), std::string::npos) << "a single-byte line in a UTF-16 file";
    for (const wchar_t* door : {L"3", L"5"}) {
        wchar_t value[16] = {};
        ::GetPrivateProfileStringW(L"Section", (L"Schl\u00FCssel" + std::wstring(door)).c_str(), L"", value,
                                   16, file.c_str());
        EXPECT_EQ(std::wstring(value), door);
    }
}

TEST_F(StoredFileWindowsTest, APathRelativeToTheCurrentFolderIsWrittenThere) {
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    TIniFile("Daten.ini").WriteString("Section", kKey + "5", "5");
    fs::current_path(before);
    EXPECT_EQ(readBytes(file), "[Section]\r\n" + kKey + "5=5\r\n");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
}

// A path that is no UTF-8 names no file: refused with the error box, read as no file.
TEST_F(StoredFileWindowsTest, APathThatIsNoTextIsRefused) {
    const std::string broken = utf8(folder) + "\\Daten\xFF.ini";
    EXPECT_THROW(TIniFile(broken).WriteString("Section", kKey + "5", "5"), EIniFileException);
    EXPECT_EQ(TIniFile(broken).ReadString("Section", kKey + "5", "-"), "-");
    EXPECT_TRUE(filesInFolder().empty());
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
    EXPECT_GE(waited, TIniFile::kWaitBound);
    EXPECT_LT(waited, TIniFile::kWaitBound * 3 / 2);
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

// A change in place (a second hard link) makes nothing outside the file's folder; a record that a
// kill left in the file is finished at the next start, length and all. While it is there, Windows'
// own profile functions see the old entries and nothing of the record.
TEST_F(StoredFileWindowsTest, AChangeInPlaceCarriesItsRecordInTheFileAndTheNextStartFinishesIt) {
    // A door before numbered notes over three sectors, which the change moves.
    std::string notes = "[Notizen]\r\n";
    for (int i = 10; notes.size() < 1500; ++i)
        notes += "Notiz" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    const std::string door1 = "[Section]\r\n" + kKey + "1=1\r\n";
    const std::string old = door1 + notes, updated = door1 + kKey + "7=7\r\n" + notes;
    writeBytes(file, old);
    ASSERT_TRUE(::CreateHardLinkW((folder / "zweiter-name.ini").c_str(), file.c_str(), nullptr));
    TIniFile(path).WriteString("Section", kKey + "7", "7");
    EXPECT_EQ(readBytes(folder / "zweiter-name.ini"), updated);
    EXPECT_TRUE(fs::is_empty(_wgetenv(L"LOCALAPPDATA"))) << "something made outside the file's folder";

    // As a kill halfway through the change leaves it: the record whole, a sector of the new bytes in
    // place.
    writeBytes(file, ::testing_support::cutChangeInPlace(old, updated, 512));
    wchar_t sections[256] = {};
    const DWORD length = ::GetPrivateProfileSectionNamesW(sections, 256, file.c_str());
    EXPECT_EQ(std::wstring(sections, length), std::wstring(L"Section\0Notizen\0", 16));
    wchar_t value[64] = {};
    ::GetPrivateProfileStringW(L"Notizen", L"Notiz12", L"-", value, 64, file.c_str());
    EXPECT_EQ(std::wstring(value), L"12");
    stored_file::tidy(path);
    EXPECT_EQ(readBytes(file), updated);
    EXPECT_EQ(readBytes(folder / "zweiter-name.ini"), updated);
}

// What Windows answers, as the rules see it: another program that has a file open (a virus scanner)
// and ReplaceFileW's 1175 and 1176, which leave both files as they were, are waited out; so is
// access denied at a file's name (a pending delete), which is a refusal anywhere else. Wine never
// answers 1175 or 1176.
TEST(WindowsSystem, ErrorCodesGiveTheStatusesTheRulesWaitOutOrNot) {
    using stored_file::Status;
    EXPECT_EQ(stored_file::statusOfWindowsError(ERROR_ACCESS_DENIED, true), Status::Busy);
    EXPECT_EQ(stored_file::statusOfWindowsError(ERROR_ACCESS_DENIED, false), Status::Failed);
    const std::pair<DWORD, Status> table[] = {
        {ERROR_FILE_NOT_FOUND, Status::Missing},
        {ERROR_FILE_EXISTS, Status::Taken},
        {ERROR_ALREADY_EXISTS, Status::Taken},
        {ERROR_SHARING_VIOLATION, Status::Busy},
        {ERROR_LOCK_VIOLATION, Status::Busy},
        {ERROR_UNABLE_TO_REMOVE_REPLACED, Status::Busy},
        {ERROR_UNABLE_TO_MOVE_REPLACEMENT, Status::Busy},
        {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, Status::Failed},
        {ERROR_DISK_FULL, Status::Failed},
        {ERROR_PATH_NOT_FOUND, Status::Failed},
    };
    for (const auto& [code, status] : table)
        for (const bool atName : {false, true})
            EXPECT_EQ(stored_file::statusOfWindowsError(code, atName), status) << code;
}

// The temporaries are hidden; Daten.ini, made or replaced, is hidden only where its user hid it.
TEST_F(StoredFileWindowsTest, DatenIniIsHiddenOnlyWhereItsUserHidIt) {
    const auto hidden = [&] { return (::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN) != 0; };
    TIniFile(path).WriteString("Section", kKey + "1", "1");
    EXPECT_FALSE(hidden()) << "made";
    TIniFile(path).WriteString("Section", kKey + "2", "2");
    EXPECT_FALSE(hidden()) << "replaced";
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    TIniFile(path).WriteString("Section", kKey + "3", "3");
    EXPECT_TRUE(hidden()) << "replaced after its user hid it";
    EXPECT_EQ(readBytes(file), "[Section]\r\n" + kKey + "1=1\r\n" + kKey + "2=2\r\n" + kKey + "3=3\r\n");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
}

TEST_F(StoredFileWindowsTest, AValueThatIsThereChangesNothingOnDisk) {
    writeBytes(file, "[Section]\n" + kKey + "5=5\n");
    const auto before = fs::last_write_time(file);
    TIniFile(path).WriteString("Section", kKey + "5", "5");
    EXPECT_EQ(fs::last_write_time(file), before);
    EXPECT_EQ(readBytes(file), "[Section]\n" + kKey + "5=5\n");
}

// Another program that opens the file as a virus scanner does, sharing reading only, for a while.
class Holder {
  public:
    Holder(const fs::path& file, std::chrono::milliseconds time) {
        m_handle = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(m_handle, INVALID_HANDLE_VALUE);
        m_thread = std::thread([this, time] {
            std::this_thread::sleep_for(time);
            ::CloseHandle(m_handle);
        });
    }
    ~Holder() { m_thread.join(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

  private:
    HANDLE m_handle;
    std::thread m_thread;
};

TEST_F(StoredFileWindowsTest, AProgramHoldingTheFileIsWaitedOutWithinTheBound) {
    using namespace std::chrono_literals;
    for (const auto held : {150ms, 5000ms}) {
        writeBytes(file, "[Section]\r\n");
        const bool written = [&] {
            const Holder holder(file, held);
            try {
                TIniFile(path).WriteString("Section", kKey + "7", "7");
                return true;
            } catch (const EIniFileException&) {
                return false;
            }
        }();
        EXPECT_EQ(written, held < TIniFile::kWaitBound) << held.count() << " ms";
        EXPECT_EQ(readBytes(file), written ? "[Section]\r\n" + kKey + "7=7\r\n" : "[Section]\r\n");
        EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
    }
}

// A virus scanner opens every new or changed file in the file's folder for 150 ms as its writer
// closes it, sharing only reading: ten doors written beside it, none refused, none lost.
void writeBesideAScanner(const fs::path& folder, const std::string& path) {
    using namespace std::chrono_literals;
    std::atomic<bool> stop = false;
    std::thread scanner([&] {
        std::set<std::pair<std::uint64_t, std::uint64_t>> seen;  // a file and its last change
        while (!stop) {
            {
                std::error_code error;
                for (const auto& entry : fs::directory_iterator(folder, error)) {
                    const HANDLE handle =
                        ::CreateFileW(entry.path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                    if (handle == INVALID_HANDLE_VALUE) continue;
                    BY_HANDLE_FILE_INFORMATION info{};
                    ::GetFileInformationByHandle(handle, &info);
                    const std::uint64_t file =
                        (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
                    const std::uint64_t changed = (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                                  info.ftLastWriteTime.dwLowDateTime;
                    if (seen.insert({file, changed}).second) std::this_thread::sleep_for(150ms);
                    ::CloseHandle(handle);
                }
            }
            std::this_thread::sleep_for(1ms);
        }
    });
    int refused = 0;
    for (int door = 1; door <= 10; ++door) {
        try {
            TIniFile(path).WriteString("Section", kKey + std::to_string(door), std::to_string(door));
        } catch (const EIniFileException&) {
            ++refused;
        }
    }
    stop = true;
    scanner.join();
    EXPECT_EQ(refused, 0);
    TIniFile(path).Tidy();  // a backup the scanner held when the last write was done goes at the next start
    for (int door = 1; door <= 10; ++door)
        EXPECT_EQ(TIniFile(path).ReadString("Section", kKey + std::to_string(door), "-"),
                  std::to_string(door));
}

TEST_F(StoredFileWindowsTest, AScannerOpeningEveryNewFileLosesNoDoor) {
    writeBesideAScanner(folder, path);
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
}

TEST_F(StoredFileWindowsTest, AScannerOpeningEveryChangedFileLosesNoDoorChangedInPlace) {
    writeBytes(file, "[Section]\r\n");
    ASSERT_TRUE(::CreateHardLinkW((folder / "zweiter-name.ini").c_str(), file.c_str(), nullptr));
    writeBesideAScanner(folder, path);
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"Daten.ini", "zweiter-name.ini"}));
}

class WriterProcessTest : public StoredFileWindowsTest {
    std::u8string folderName() const override { return u8"Vereinsfeier "; }
};

// Runs the write driver with the arguments (keys Tuer<n>: its command line is in the system's
// code page); its process.
PROCESS_INFORMATION startDriver(const std::vector<std::wstring>& arguments) {
    const fs::path driver = fs::path(runningExecutablePath()).parent_path() / "ini_write_driver.exe";
    std::wstring command = L"\"" + driver.wstring() + L"\"";
    for (const std::wstring& argument : arguments) command += L" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process));
    return process;
}

DWORD finish(const PROCESS_INFORMATION& process) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 99;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return code;
}

std::vector<std::wstring> doorArguments(const std::wstring& file, int first, int last) {
    std::vector<std::wstring> arguments{file};
    for (int door = first; door <= last; ++door) {
        arguments.push_back(L"Tuer" + std::to_wstring(door));
        arguments.push_back(std::to_wstring(door));
    }
    return arguments;
}

// The file's name through Wine's drive Z:, which is the whole Unix file system: a second drive
// letter for the same file, as SUBST or a mapped drive gives one on Windows. Empty on Windows.
std::wstring secondDriveName(const fs::path& file) {
    using UnixName = char* (*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr) return {};
    char* name = unixName(file.c_str());
    if (name == nullptr) return {};
    std::wstring second = L"Z:";
    for (const char* c = name; *c != '\0'; ++c) second += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    ::HeapFree(::GetProcessHeap(), 0, name);
    return second;
}

// The file's name through its folder's short (8.3) name.
std::wstring shortName(const fs::path& file) {
    std::wstring folder(MAX_PATH, L'\0');
    const DWORD length = ::GetShortPathNameW(file.parent_path().c_str(), folder.data(), MAX_PATH);
    folder.resize(length < MAX_PATH ? length : 0);
    return folder + L"\\" + file.filename().wstring();
}

// Three calendars reach one file by three names (its own, its folder's short name, a second drive
// letter): they lock the same file, so none loses another's doors. On a busy machine a writer may
// be refused once its wait reaches the bound, as designed (the user sees the error box): every
// door a writer reports written is there.
TEST_F(WriterProcessTest, WritersByThreeNamesOfOneFileLoseNothing) {
    const std::wstring second = secondDriveName(file), third = shortName(file);
    if (second.empty()) GTEST_SKIP() << "needs Wine's drive Z:";
    ASSERT_NE(third, L"\\Daten.ini");
    ASSERT_NE(third, file.wstring()) << "the folder has no short name of its own";
    const fs::path reports = fs::temp_directory_path();
    int written = 0, refused = 0;
    for (int round = 0; round < 3; ++round) {
        fs::remove(file);
        std::vector<PROCESS_INFORMATION> writers;
        const std::pair<std::wstring, int> names[] = {{file.wstring(), 1}, {second, 9}, {third, 17}};
        for (const auto& [name, first] : names) {
            const fs::path report = reports / ("advent-written-" + std::to_string(first) + ".txt");
            fs::remove(report);
            ::SetEnvironmentVariableW(L"ADVENT_WRITTEN_KEYS", report.c_str());
            writers.push_back(startDriver(doorArguments(name, first, std::min(first + 7, 23))));
        }
        ::SetEnvironmentVariableW(L"ADVENT_WRITTEN_KEYS", nullptr);
        for (const PROCESS_INFORMATION& writer : writers) EXPECT_LE(finish(writer), 1u) << "round " << round;
        for (const int first : {1, 9, 17}) {
            const fs::path report = reports / ("advent-written-" + std::to_string(first) + ".txt");
            std::ifstream keys(report);
            std::set<std::string> reported;
            for (std::string key; std::getline(keys, key);) reported.insert(key);
            keys.close();
            fs::remove(report);
            for (int door = first; door <= std::min(first + 7, 23); ++door) {
                const std::string key = "Tuer" + std::to_string(door);
                if (!reported.contains(key)) {
                    ++refused;
                    continue;
                }
                ++written;
                EXPECT_EQ(TIniFile(path).ReadString("Section", key, "-"), std::to_string(door))
                    << "round " << round << ", door " << door;
            }
        }
    }
    EXPECT_GT(written, refused) << "most writes are refused: the writers do not take turns";
    if (refused > 0)
        std::printf("%d of %d writes refused after the wait's bound\n", refused, written + refused);
}

// Writers killed at random moments (TerminateProcess): a new start finds Daten.ini with every
// door a writer reported as written.
TEST_F(WriterProcessTest, AWriterKilledAtAnyMomentLosesNoRecordedDoor) {
    std::mt19937 random(20261215);
    std::set<int> recorded;
    for (int round = 0; round < 20; ++round) {
        const int door = 1 + round % 23;
        PROCESS_INFORMATION writer = startDriver(doorArguments(file.wstring(), door, door));
        ::Sleep(std::uniform_int_distribution<DWORD>(0, 200)(random));  // a write takes about 80 ms
        ::TerminateProcess(writer.hProcess, 77);
        if (finish(writer) == 0) recorded.insert(door);
        TIniFile(path).Tidy();
        for (const int done : recorded)
            ASSERT_EQ(TIniFile(path).ReadString("Section", "Tuer" + std::to_string(done), "-"),
                      std::to_string(done))
                << "round " << round << ", door " << done;
    }
    EXPECT_FALSE(recorded.empty()) << "no writer finished: the kills came too early to test anything";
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

// A name with an unpaired surrogate (Windows allows one in a file name) has no UTF-8: it gives
// nothing rather than a path that names another file.
TEST(WindowsSystem, TextWithAnUnpairedSurrogateIsNoText) {
    EXPECT_EQ(utf8FromWide(L"Ordner\xD800.ini"), "");
    EXPECT_EQ(utf8FromWide(L"Ordner\u00c4.ini"), "Ordner\xC3\x84.ini");
}

TEST(WindowsSystem, GivesTheProgramsFolderWithItsSeparator) {
    const std::string executable = runningExecutablePath();
    EXPECT_TRUE(executable.ends_with("\\core_tests.exe")) << executable;
    EXPECT_EQ(programDirectory(executable), executable.substr(0, executable.size() - 14));
}

}  // namespace
}  // namespace advent

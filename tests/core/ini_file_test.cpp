// The INI file on disk: reads change nothing, writes replace the file whole under a lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "file_bytes.h"
#include "ini_file.h"
#include "ini_file_fixture.h"
#include "ini_text.h"
#include "same_bytes.h"

namespace advent {
namespace {

using testing_support::readBytes;
using testing_support::sameBytes;
using testing_support::writeBytes;

// Drives TIniFile against real files in the fixture's folder and judges it by the raw bytes and
// file names found there afterwards. A test puts the starting file down with writeBytes or leaves
// it out, calls ReadString or WriteString, then reads the result back past TIniFile. Listing the
// folder catches a temporary or lock file left behind. The later tests add child processes: a user
// without rights, two writers at once, and writers killed at work.
TEST_F(IniFileTest, ReadingAMissingFileGivesTheDefaultAndCreatesNothing) {
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Section", kKey + "1", "kein Wert"), "kein Wert");
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(IniFileTest, WritesCreateTheFileWithExactlyTheseBytesAndNothingElse) {
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Section", kKey + "3", "kein Wert"), "kein Wert");
    for (const char* door : {"5", "1", "3"}) ini.WriteString("Section", kKey + door, door);
    EXPECT_EQ(readBytes(path), "[Section]\r\n" + kKey + "5=5\r\n" + kKey + "1=1\r\n" + kKey + "3=3\r\n");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
    EXPECT_EQ(ini.ReadString("Section", kKey + "3", "kein Wert"), "3");
}

// Notepad's "Unicode": the door is read and the new one written in UTF-16; the limit counts bytes.
TEST_F(IniFileTest, AUtf16FileIsReadAndWrittenInUtf16UpToTheLimitInBytes) {
    // Puts a zero byte behind each character, which is right for ASCII only; the ü is therefore
    // spelled out as FC 00, its zero added as a char because a zero inside a literal would end the
    // string there.
    const auto utf16 = [](std::string_view ascii) {
        std::string bytes;
        for (const char c : ascii) bytes.append({c, '\0'});
        return bytes;
    };
    const std::string file = "\xFF\xFE" + utf16("[Section]\r\nSchl") + "\xFC" + '\0' + utf16("ssel3=3\r\n");
    writeBytes(path, file);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Section", kKey + "3", "kein Wert"), "3");
    ini.WriteString("Section", kKey + "5", "5");
    EXPECT_TRUE(sameBytes(readBytes(path), file + utf16("Schl") + "\xFC" + '\0' + utf16("ssel5=5\r\n")));
    EXPECT_EQ(ini.ReadString("Section", kKey + "5", "kein Wert"), "5");

    // Door 6 adds 17 characters (its line and the end of the last line), 34 bytes: a file 20 bytes
    // short of the limit takes it not.
    const std::string full =
        readBytes(path) + std::string(TIniFile::kMaxFileBytes - 20 - readBytes(path).size(), ';');
    // The filler has no line break, so the write must end the last line before it adds its own.
    // The 20 bytes left would hold the addition if its characters were counted, but not at two
    // bytes each.
    writeBytes(path, full);
    EXPECT_THROW(TIniFile(path).WriteString("Section", kKey + "6", "6"), EIniFileException);
    EXPECT_TRUE(sameBytes(readBytes(path), full));
}

TEST_F(IniFileTest, WritingAValueThatIsThereChangesNothingOnDisk) {
    writeBytes(path, "[Section]\n" + kKey + "5=5\n");
    struct stat before = {};
    ::stat(path.c_str(), &before);
    TIniFile(path).WriteString("Section", kKey + "5", "5");
    struct stat after = {};
    ::stat(path.c_str(), &after);
    // A replacement is made while the old file still exists and so has another inode; equal
    // numbers show that no replacement took place, which equal bytes alone would not.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(readBytes(path), "[Section]\n" + kKey + "5=5\n");
}

TEST_F(IniFileTest, KeepsTheFileModeAndSymbolicLinks) {
    writeBytes(path, "[Section]\n");
    // Mode 0640 is neither the 0644 a new file gets under the usual umask 022 nor the 0600 of
    // mkstemp, so it survives a replacement only if it is carried over.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    TIniFile(path).WriteString("Section", kKey + "2", "2");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    fs::create_directory(folder / "real");
    const fs::path target = folder / "real" / "progress.ini";
    writeBytes(target.string(), "[Section]\n");
    const std::string link = (folder / "link.ini").string();
    fs::create_symlink(target, link);
    // Renaming a new file over the link's own name would turn the link into a plain file and leave
    // the target old, so the write has to land on the file behind the link.
    TIniFile(link).WriteString("Section", kKey + "4", "4");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(target.string()), "[Section]\n" + kKey + "4=4\r\n");
}

TEST_F(IniFileTest, AReadOnlyFileIsRefusedAndLeftAsItWas) {
    writeBytes(path, "[Section]\r\n" + kKey + "1=1\r\n");
    // Replacing a file asks for write permission on its folder, not on the file, and root passes
    // mode checks anyway. The refusal therefore has to come from looking at the file's own mode.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    TIniFile ini(path);
    try {
        ini.WriteString("Section", kKey + "2", "2");
        ADD_FAILURE() << "the write was not refused";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(std::string(e.what()), refusal());
    }
    EXPECT_EQ(readBytes(path), "[Section]\r\n" + kKey + "1=1\r\n");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
}

TEST_F(IniFileTest, AFolderThatMayNotBeWrittenIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a user who does not own the folder";
    writeBytes(path, "[Section]\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const std::string expected = refusal();
    const std::string file = path;
    // The message is compared inside the child, which hands back only the verdict; a write that
    // goes through without an exception counts as false.
    EXPECT_TRUE(runUnprivileged([&] {
        try {
            TIniFile(file).WriteString("Section", kKey + "2", "2");
        } catch (const EIniFileException& e) {
            return e.what() == expected;
        }
        return false;
    }));
    EXPECT_EQ(readBytes(path), "[Section]\r\n");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
}

TEST_F(IniFileTest, ADirectoryInPlaceOfTheFileReadsAsMissingAndRefusesWrites) {
    fs::create_directory(path);
    // On Linux a directory can be opened for reading and fails only at the read itself, so a
    // successful open does not yet mean that there is a file.
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Section", kKey + "1", "kein Wert"), "kein Wert");
    EXPECT_THROW(ini.WriteString("Section", kKey + "1", "1"), EIniFileException);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
}

TEST_F(IniFileTest, AMissingFolderIsRefused) {
    TIniFile ini((folder / "fehlt" / "Daten.ini").string());
    EXPECT_THROW(ini.WriteString("Section", kKey + "1", "1"), EIniFileException);
}

TEST_F(IniFileTest, TwoProcessesWritingAtOnceLoseNoEntry) {
    constexpr int kRounds = 60;
    const auto writer = [&](const char* prefix) {
        // Each write reads the whole file, adds a line and puts the whole back. Unless one lock
        // spans all of that, the slower process would overwrite the other's new line with its
        // older copy. No file is put down first, so the two also compete to create it.
        return startChild([&] {
            TIniFile ini(path);
            for (int i = 0; i < kRounds; ++i)
                ini.WriteString("Section", prefix + std::to_string(i), std::to_string(i));
            return true;
        });
    };
    const pid_t a = writer("a"), b = writer("b");
    int status = 0;
    ::waitpid(a, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::waitpid(b, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const TIniFile ini(path);
    for (int i = 0; i < kRounds; ++i) {
        EXPECT_EQ(ini.ReadString("Section", "a" + std::to_string(i), "-"), std::to_string(i));
        EXPECT_EQ(ini.ReadString("Section", "b" + std::to_string(i), "-"), std::to_string(i));
    }
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
}

TEST_F(IniFileTest, AKillDuringWritesLeavesTheOldOrTheNewFileWhole) {
    // A large file, so that a kill often lands in the middle of writing it.
    std::string filler = "[Filler]\r\n";
    while (filler.size() < 4'000'000) filler += "Zeile=" + std::string(100, 'z') + "\r\n";
    writeBytes(path, filler + "[Section]\r\nZaehler=0\r\n");
    // The pause before the kill grows from 20 ms to 69 ms over the eight rounds, so that the kills
    // fall at different points of a write. The kernel drops a dead process's flock, so the next
    // round is not held up by it.
    for (int round = 0; round < 8; ++round) {
        const pid_t child = startChild([&] {
            TIniFile ini(path);
            // The loop has no end and only the kill stops it; the return behind it just gives the
            // lambda its bool result.
            for (int i = 1;; ++i) ini.WriteString("Section", "Zaehler", std::to_string(i));
            return true;
        });
        ::usleep(20'000 + round * 7'000);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string content = readBytes(path);
        ASSERT_TRUE(content.starts_with(filler)) << "round " << round;
        // How far the child counted cannot be known here, so the expected file is rebuilt around
        // whatever number is found. The section stands last, so a file cut short would lose it
        // first.
        const auto value = ini::findValue(content, "Section", "Zaehler");
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(sameBytes(content, filler + "[Section]\r\nZaehler=" + *value + "\r\n"));
    }
    // The next write clears what the killed writers left behind.
    TIniFile(path).WriteString("Section", "Zaehler", "fertig");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"Daten.ini"});
}

}  // namespace
}  // namespace advent

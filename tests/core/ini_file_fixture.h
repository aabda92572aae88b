#pragma once
// A temporary folder with a Daten.ini path for tests of the INI file on disk, and ways to run a
// step in a child process or as an ordinary user.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "file_bytes.h"
#include "ini_file.h"

namespace advent {

namespace fs = std::filesystem;

inline const std::string kKey = "Schl\xFCssel";

class IniFileTest : public testing::Test {
  protected:
    fs::path folder;
    fs::path stateFolder;  // the user's state folder, where no write makes anything
    std::string path;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ini-test-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        path = (folder / "Daten.ini").string();
        stateFolder = folder.string() + "-state";
        ::setenv("XDG_STATE_HOME", stateFolder.c_str(), 1);
    }
    void TearDown() override {
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
        fs::remove_all(stateFolder);
        ::unsetenv("XDG_STATE_HOME");
    }
    // Whether a write made something outside the file's folder: the state folder.
    bool madeAStateFolder() const { return fs::exists(fs::symlink_status(stateFolder)); }
    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::string refusal() const { return "In " + path + " kann nicht geschrieben werden"; }
};

constexpr uid_t kNobody = 65534;

// Starts the action in a child process (as the given user) and returns its process id. The child
// ends with exit code 0 when the action returns true, 1 when false, 2 when it throws or cannot
// change user; it never returns into the test runner.
inline pid_t startChild(const std::function<bool()>& action, uid_t user = ::geteuid()) {
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 2;
        try {
            if (user == ::geteuid() || (::setgid(user) == 0 && ::setuid(user) == 0)) code = action() ? 0 : 1;
        } catch (...) {
        }
        ::_exit(code);
    }
    return child;
}

// Runs the action as startChild does and waits for it: its exit code, or 128 plus the signal
// that ended it.
inline int runInChild(const std::function<bool()>& action, uid_t user = ::geteuid()) {
    const pid_t child = startChild(action, user);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// Runs the action in a child process without root's rights; true when it succeeded there.
inline bool runUnprivileged(const std::function<bool()>& action) {
    return runInChild(action, ::geteuid() == 0 ? kNobody : ::geteuid()) == 0;
}

// Whether a write of one entry to the file goes through (false when it is refused).
inline bool writesEntry(const std::string& path, const std::string& key, const std::string& value) {
    try {
        TIniFile(path).WriteString("Section", key, value);
        return true;
    } catch (const EIniFileException&) {
        return false;
    }
}

// What a shell command prints on its standard output.
inline std::string commandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
        ::pclose(pipe);
    }
    return output;
}

}  // namespace advent

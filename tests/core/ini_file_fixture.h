#pragma once
// A temporary folder with a Daten.ini path for tests of the INI file on disk, and a way to run
// a step as an ordinary user.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "file_bytes.h"

namespace advent {

namespace fs = std::filesystem;

inline const std::string kKey = "Schl\xFCssel";

class IniFileTest : public testing::Test {
  protected:
    fs::path folder;
    std::string path;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ini-test-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        path = (folder / "Daten.ini").string();
    }
    void TearDown() override {
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::string refusal() const { return "In " + path + " kann nicht geschrieben werden"; }
};

// Runs the action in a child process without root's rights; true when it succeeded there.
inline bool runUnprivileged(const std::function<bool()>& action) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        ::_exit(action() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace advent

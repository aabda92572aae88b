#pragma once
// A small file kept on disk and changed whole, such as the progress file: read without blocking,
// changed under a lock so that two programs writing at once lose nothing and a crash leaves the
// old or the new content. The rules are written once (stored_file.cpp) over a small set of
// operations per system (stored_file_operations.h).

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace advent::stored_file {

// A larger file counts as unreadable and is never written: a real one is under 1 KiB.
inline constexpr std::size_t kMaxBytes = std::size_t{4} * 1024 * 1024;
// The longest a read or a write waits for other programs that hold the file, all waits together.
inline constexpr std::chrono::milliseconds kLockBound{2000};

// How a write waits for other writers' locks: the time now, and a pause before trying again.
// Writes wait on the steady clock; tests give a clock of their own.
struct LockWait {
    std::function<std::chrono::steady_clock::time_point()> now = [] {
        return std::chrono::steady_clock::now();
    };
    std::function<void(std::chrono::milliseconds)> pause = [](std::chrono::milliseconds time) {
        std::this_thread::sleep_for(time);
    };
};

// The content of the regular file at path, if it has at most kMaxBytes and can be read; opens
// without blocking, waits within kLockBound for a program that holds the file (a virus scanner)
// and changes nothing.
std::optional<std::string> read(const std::string& path, const LockWait& wait = {});

// Replaces the file's content by change(content) under the write lock ("" for a missing file,
// which is then made). Leaves the file alone when the content stays the same. False, with the file
// as it was, when it may not be written: not a regular file, not writable for the running user,
// over kMaxBytes before or after, a lock or a file that another program holds not had within
// kLockBound, or a failing disk.
bool update(const std::string& path, const std::function<std::string(const std::string&)>& change,
            const LockWait& wait = {});

// Tidies what a killed writer left beside the file: puts a finished temporary in the place of a
// missing file, and removes the other temporaries when no writer holds the file. Never waits and
// never fails.
void tidy(const std::string& path);

}  // namespace advent::stored_file

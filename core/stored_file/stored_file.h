#pragma once
// A small file kept on disk, such as the progress file: read without a lock, changed under the
// writers' lock so that two programs writing at once lose nothing, and a crash or a power cut
// leaves the old or the new content for whoever reads it next. The rules are written once
// (stored_file_rules.cpp) over a small set of operations per system (stored_file_operations.h).

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace advent::stored_file {

// A larger file counts as unreadable and is never written: a real one is under 1 KiB.
inline constexpr std::size_t kMaxBytes = std::size_t{4} * 1024 * 1024;
// The longest a read or a write waits for other programs that hold the file, all waits together.
inline constexpr std::chrono::milliseconds kWaitBound{2000};

// The content of the regular file at path, if it has at most kMaxBytes and can be read; takes no
// lock, waits within kWaitBound for a program that holds the file (a virus scanner) and changes
// nothing. A change in place that a crash cut short reads as the content the next writer leaves.
std::optional<std::string> read(const std::string& path);

// Replaces the file's content by change(content) under the writers' lock ("" for a missing file,
// which is then made); change may run more than once, when another writer came first. Leaves the
// file alone when the content stays the same. False, with the file as it was, when it may not be
// written: not a regular file, not writable for the running user, over kMaxBytes before or after,
// a lock or a file that another program holds not had within kWaitBound, or a failing disk.
bool update(const std::string& path, const std::function<std::string(const std::string&)>& change);

// Tidies what a killed writer left: finishes or cuts away a change in place that it left in the
// file, puts a finished temporary in the place of a missing file, and removes the other
// temporaries when no writer holds the file. Never waits and never fails.
void tidy(const std::string& path);

}  // namespace advent::stored_file

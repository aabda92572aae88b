#pragma once
// The rules of the stored file, the same on every system, over its operations
// (stored_file_operations.h): the names of its temporaries, how long a write waits, and the read,
// write and tidy themselves, which the tests also run over a fake system.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "stored_file.h"
#include "stored_file_operations.h"

namespace advent::stored_file {

// When a write gives up waiting for other writers: kLockBound after it began, on its clock.
class Deadline {
  public:
    explicit Deadline(const LockWait& wait) : m_wait(wait), m_end(wait.now() + kLockBound) {}
    bool passed() const { return m_wait.now() >= m_end; }
    // The pause before something another program holds is tried again.
    void pause() const { m_wait.pause(std::chrono::milliseconds(10)); }

  private:
    const LockWait& m_wait;
    std::chrono::steady_clock::time_point m_end;
};

// What every temporary of the file named fileName begins with: ".<file>.advent-".
std::string temporaryPrefix(std::string_view fileName);

// A new name for a temporary being written: ".<file>.advent-tmp." and six random letters or digits.
std::string temporaryName(std::string_view fileName);

// The name a flushed temporary takes before it is put in place: "tmp" becomes "new".
std::string finishedName(std::string_view temporary);

// Whether entry is, exactly by the pattern, a temporary of the file named fileName being written.
bool isTemporaryName(std::string_view entry, std::string_view fileName);

// Whether entry is, exactly by the pattern, a finished temporary of the file named fileName.
bool isFinishedName(std::string_view entry, std::string_view fileName);

// The offset of the first byte where updated differs from old (the shorter length when one
// begins with the other).
std::size_t firstDifference(const std::string& old, const std::string& updated);

// read, update and tidy of stored_file.h over the given operations.
std::optional<std::string> read(FileOperations& operations, const LockWait& wait);
bool update(FileOperations& operations, const std::function<std::string(const std::string&)>& change,
            const LockWait& wait);
void tidy(FileOperations& operations);

}  // namespace advent::stored_file

#pragma once
// The rules of the stored file that hold on every system: the names of its temporary files, where
// a change begins, and when a write stops waiting for other writers.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "stored_file.h"

namespace advent::stored_file {

// When a write gives up waiting for other writers: kLockBound after it began, on its clock.
class Deadline {
  public:
    explicit Deadline(const LockWait& wait) : m_wait(wait), m_end(wait.now() + kLockBound) {}
    bool passed() const { return m_wait.now() >= m_end; }
    std::chrono::milliseconds left() const {
        return std::max(std::chrono::milliseconds(0),
                        std::chrono::duration_cast<std::chrono::milliseconds>(m_end - m_wait.now()));
    }
    // The pause before a lock is tried again.
    void pause() const { m_wait.pause(std::chrono::milliseconds(10)); }

  private:
    const LockWait& m_wait;
    std::chrono::steady_clock::time_point m_end;
};

// A new temporary name for the file named fileName: ".<file>.advent-tmp." and six random letters
// or digits, a pattern no one else uses.
std::string temporaryName(std::string_view fileName);

// Whether entry is a temporary name of the file named fileName, exactly by that pattern.
bool isTemporaryName(std::string_view entry, std::string_view fileName);

// The offset of the first byte where updated differs from old (the shorter length when one
// begins with the other).
std::size_t firstDifference(const std::string& old, const std::string& updated);

}  // namespace advent::stored_file

// How long a write waits for other writers' locks, on a clock that moves only while the write
// pauses: the waits cost no real time, and what the write waited is exact.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "ini_file_fixture.h"
#include "stored_file_rules.h"

namespace advent {
namespace {

using namespace std::chrono_literals;
using testing_support::readBytes;
using testing_support::writeBytes;

// An exclusive lock held by another open file description, as another writer holds it.
class HeldLock {
  public:
    explicit HeldLock(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        EXPECT_EQ(::flock(m_fd, LOCK_EX | LOCK_NB), 0) << path;
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    void release() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

  private:
    int m_fd;
};

struct LockCase {
    const char* name;
    std::chrono::milliseconds folderFreedAt;
    std::chrono::milliseconds fileFreedAt;
    bool written;
    std::chrono::milliseconds waitedAtLeast;
    std::chrono::milliseconds waitedAtMost;
    friend void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }
};

class StoredFileLockTest : public IniFileTest, public testing::WithParamInterface<LockCase> {};

TEST_P(StoredFileLockTest, AWriteWaitsForOtherWritersWithinOneBound) {
    const LockCase& c = GetParam();
    const std::string start = "[Section]\r\nA=1\r\n";
    writeBytes(path, start);
    HeldLock folderLock(folder.string());
    HeldLock fileLock(path);

    std::chrono::steady_clock::time_point now{};
    const std::chrono::steady_clock::time_point begin = now;
    const stored_file::WaitClock wait{[&] { return now; },
                                      [&](std::chrono::milliseconds time) {
                                          now += time;
                                          if (now - begin >= c.folderFreedAt) folderLock.release();
                                          if (now - begin >= c.fileFreedAt) fileLock.release();
                                      }};
    const auto writeB = [](const std::string&) { return std::string("B"); };
    const bool written = stored_file::update(*stored_file::systemOperations(path), writeB, wait);

    EXPECT_EQ(written, c.written);
    EXPECT_EQ(readBytes(path), c.written ? "B" : start);
    EXPECT_GE(now - begin, c.waitedAtLeast);
    EXPECT_LE(now - begin, c.waitedAtMost);
}

// The bound is 2 s for all locks of one write together; a write tries again every 10 ms.
INSTANTIATE_TEST_SUITE_P(
    Bounds, StoredFileLockTest,
    testing::Values(LockCase{"FreedWithinTheBound", 1500ms, 1900ms, true, 1900ms, 1910ms},
                    LockCase{"FileHeldOn", 1500ms, 60s, false, 2000ms, 2010ms},
                    LockCase{"FolderHeldOn", 60s, 0ms, false, 2000ms, 2010ms}),
    [](const testing::TestParamInfo<LockCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace advent

// The rewrite in place, for files that cannot be replaced (hard links, a folder that may not be
// written, an owner or attributes a replacement could not keep).
//
// A single write within one page is all or nothing even when the program is killed: the kernel
// checks for a fatal signal before each page it copies. Anything more (many pages, or a write and
// a truncate) is done by a helper process that blocks every signal, so that a logout or a kill of
// the program lets it finish. What no writer in place can close: a power loss in the middle, or a
// SIGKILL sent to the helper itself, leaves part of the change on disk.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "stored_file_posix_parts.h"
#include "stored_file_rules.h"

namespace advent::stored_file::posix {
namespace {

// Puts the old bytes back from `from` on and the old length; as far as it goes.
void restore(int fd, const std::string& old, std::size_t from) {
    writeAllAt(fd, old.data() + from, old.size() - from, static_cast<off_t>(from));
    static_cast<void>(::ftruncate(fd, static_cast<off_t>(old.size())));
    static_cast<void>(::fsync(fd));
}

// Writes the changed bytes, cuts the file to its new length and flushes it; on a failure puts
// the old bytes back. Allocates nothing, so that the helper process may run it.
bool applyChange(int fd, const std::string& old, const std::string& updated, std::size_t from) {
    const bool done =
        writeAllAt(fd, updated.data() + from, updated.size() - from, static_cast<off_t>(from)) &&
        (updated.size() >= old.size() || ::ftruncate(fd, static_cast<off_t>(updated.size())) == 0) &&
        ::fsync(fd) == 0;
    if (!done) restore(fd, old, from);
    return done;
}

// Room for a longer file before a byte of the old content moves, so a full disk or a quota fails
// with the file as it was. Where the file system cannot reserve room, the new tail is written
// past the old end first (and cut off again if that fails).
bool reserve(int fd, const std::string& old, const std::string& updated) {
    if (updated.size() <= old.size()) return true;
    const std::size_t grows = updated.size() - old.size();
    const auto oldEnd = static_cast<off_t>(old.size());
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, oldEnd, static_cast<off_t>(grows)) == 0) return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) return false;
    if (writeAllAt(fd, updated.data() + old.size(), grows, oldEnd)) return true;
    static_cast<void>(::ftruncate(fd, oldEnd));
    return false;
}

// Whether the process's file size limit (ulimit -f) keeps it from writing up to this size.
bool beyondSizeLimit(std::size_t size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur;
}

struct Change {
    int fd;
    const std::string& old;
    const std::string& updated;
    std::size_t from;
};

int runChange(void* change) {
    const auto& c = *static_cast<const Change*>(change);
    return applyChange(c.fd, c.old, c.updated, c.from) ? 0 : 1;
}

// Runs applyChange in a helper process with every signal blocked and waits for its answer. The
// helper shares the program's memory, as posix_spawn's child does (no copy of page tables, no
// copy-on-write afterwards), and outlives the program if that is killed meanwhile.
bool applyInHelper(int fd, const std::string& old, const std::string& updated, std::size_t from) {
    constexpr std::size_t kStackBytes = std::size_t{64} * 1024;
    const std::unique_ptr<char[]> stack(new char[kStackBytes]);
    Change change{fd, old, updated, from};
    sigset_t all, previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);  // the helper starts with every signal blocked
    const pid_t helper =
        ::clone(runChange, stack.get() + kStackBytes, CLONE_VM | CLONE_VFORK | SIGCHLD, &change);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (helper < 0) return applyChange(fd, old, updated, from);  // no helper to be had
    int status = 0;
    while (::waitpid(helper, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool rewriteInPlace(int fd, const std::string& old, const std::string& updated) {
    const std::size_t from = firstDifference(old, updated);
    if (from == old.size() && from == updated.size()) return true;
    if (beyondSizeLimit(std::max(old.size(), updated.size())) || !reserve(fd, old, updated)) return false;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const bool onlyTruncate = from == updated.size();
    const bool onePageWrite = updated.size() >= old.size() && from / page == (updated.size() - 1) / page;
    if (onlyTruncate || onePageWrite) return applyChange(fd, old, updated, from);
    return applyInHelper(fd, old, updated, from);
}

bool writeAllAt(int fd, const char* bytes, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::pwrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;  // an error, or no progress (which would loop for ever)
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace advent::stored_file::posix

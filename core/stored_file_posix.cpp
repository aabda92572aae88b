// The stored file on POSIX systems. A write normally replaces the file: under an exclusive lock on
// the folder (and the file's, against writers in place), a temporary file beside it takes the new
// content and what the old file carried, is flushed and renamed over it, and the folder is
// flushed. Where the folder cannot take that, the file is rewritten in place under its own lock.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/ioctl.h>

#include <cerrno>

#include "stored_file.h"
#include "stored_file_posix_parts.h"
#include "stored_file_rules.h"

namespace advent::stored_file {
namespace {

using namespace posix;

// The content of an open regular file of at most kMaxBytes, read from its start.
std::optional<std::string> readOpenFile(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxBytes) return std::nullopt;
    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t got =
            ::pread(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (got == 0) break;  // it shrank meanwhile
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        done += static_cast<std::size_t>(got);
    }
    content.resize(done);
    return content;
}

// Takes an exclusive flock before the deadline, or returns false.
bool lockBy(int fd, const Deadline& deadline) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (deadline.passed()) return false;
        deadline.pause();
    }
}

// While a write runs, a file size limit (ulimit -f) makes the write fail instead of ending the
// program with SIGXFSZ.
class FileSizeSignalIgnored {
  public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &m_previous);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &m_previous, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

  private:
    struct sigaction m_previous {};
};

// Removes the temporary files of this program that a writer killed mid-write left behind: regular
// files of the running user, matching the pattern exactly. Called under the folder lock, when no
// living writer has one.
void removeStaleTemporariesIn(int folder, const std::string& name) {
    const int listFd = ::dup(folder);
    if (listFd < 0) return;
    DIR* dir = ::fdopendir(listFd);
    if (dir == nullptr) {
        ::close(listFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, name)) continue;
        struct stat info {};
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

// A new temporary file beside the target: mode 0600 when it will take an old file's mode, else
// what a new file gets (umask, a default ACL).
std::pair<Descriptor, std::string> makeTemporary(int folder, const std::string& name, bool replacing) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = temporaryName(name);
        Descriptor fd(::openat(folder, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               replacing ? 0600 : 0666));
        if (fd.valid()) return {std::move(fd), temporary};
        if (errno != EEXIST) break;
    }
    throw Refused{};
}

// The folder descriptor a lock can be taken on, when the folder may be read.
Descriptor openForLock(const WriteTarget& target) {
    return Descriptor(::openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Whether the folder can take a temporary file renamed over the target: it may be written, is not
// append-only, and the rename would neither split hard links nor give the file another owner
// (only root may give the replacement that owner).
bool takesRename(const WriteTarget& target, int folderForLock) {
    if (folderForLock < 0 || ::faccessat(target.folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    int flags = 0;
    if (::ioctl(folderForLock, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)))
        return false;
    if (!target.file.valid()) return true;
    return target.info.st_nlink == 1 && (target.info.st_uid == ::geteuid() || ::geteuid() == 0);
}

enum class Outcome { Done, Again };

// Reads what the target holds (nothing when it is missing) and applies the change; the result
// may not grow over the limit.
std::string changedContent(const WriteTarget& target,
                           const std::function<std::string(const std::string&)>& change, std::string& old) {
    if (target.file.valid()) {
        std::optional<std::string> content = readOpenFile(target.file.get());
        if (!content) throw Refused{};
        old = std::move(*content);
    }
    std::string updated = change(old);
    if (updated.size() > kMaxBytes) throw Refused{};
    return updated;
}

// The normal way: folder lock, file lock, temporary file, flush, rename, flush the folder.
Outcome replace(WriteTarget& target, int folder, const std::function<std::string(const std::string&)>& change,
                const Deadline& deadline) {
    if (!lockBy(folder, deadline)) throw Refused{};
    if (!stillNamed(target)) return Outcome::Again;  // another writer replaced it meanwhile
    if (target.file.valid() && !lockBy(target.file.get(), deadline)) throw Refused{};
    removeStaleTemporariesIn(folder, target.name);

    std::string old;
    const std::string updated = changedContent(target, change, old);
    if (target.file.valid() && updated == old) return Outcome::Done;

    auto [fd, temporary] = makeTemporary(folder, target.name, target.file.valid());
    const auto abandon = [&, name = temporary] { ::unlinkat(folder, name.c_str(), 0); };
    if (target.file.valid() && !carryOver(target.file.get(), target.info, fd.get())) {
        abandon();  // what the file carries would be lost: change it where it is
        if (!rewriteInPlace(target.file.get(), old, updated)) throw Refused{};
        return Outcome::Done;
    }
    if (!writeAllAt(fd.get(), updated.data(), updated.size(), 0) || ::fsync(fd.get()) != 0) {
        abandon();
        throw Refused{};
    }
    // A missing file is made only if it is still missing; a file system without that check
    // renames as usual.
    int renamed = target.file.valid()
                      ? ::renameat(folder, temporary.c_str(), folder, target.name.c_str())
                      : ::renameat2(folder, temporary.c_str(), folder, target.name.c_str(), RENAME_NOREPLACE);
    if (renamed != 0 && (errno == EINVAL || errno == ENOSYS) && !target.file.valid())
        renamed = ::renameat(folder, temporary.c_str(), folder, target.name.c_str());
    if (renamed != 0) {
        abandon();
        if (errno == EEXIST) return Outcome::Again;
        throw Refused{};
    }
    static_cast<void>(::fsync(folder));
    return Outcome::Done;
}

// The way for a folder that cannot take a rename: the file itself, under its own lock.
Outcome changeInPlace(WriteTarget& target, const std::function<std::string(const std::string&)>& change,
                      const Deadline& deadline) {
    if (!target.file.valid()) {
        target.file =
            Descriptor(::openat(target.folder.get(), target.name.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
        if (!target.file.valid()) {
            if (errno == EEXIST) return Outcome::Again;
            throw Refused{};
        }
        if (::fstat(target.file.get(), &target.info) != 0) throw Refused{};
    }
    if (!lockBy(target.file.get(), deadline)) throw Refused{};
    if (!stillNamed(target)) return Outcome::Again;  // replaced while we waited: lock the new file
    std::string old;
    const std::string updated = changedContent(target, change, old);
    if (!rewriteInPlace(target.file.get(), old, updated)) throw Refused{};
    return Outcome::Done;
}

}  // namespace

std::optional<std::string> read(const std::string& path) {
    // Without blocking: a FIFO or a device never stalls the program.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) return std::nullopt;
    return readOpenFile(fd.get());
}

bool update(const std::string& path, const std::function<std::string(const std::string&)>& change,
            const LockWait& wait) {
    const FileSizeSignalIgnored sizeSignalIgnored;
    const Deadline deadline(wait);
    try {
        for (;;) {
            WriteTarget target = openWriteTarget(path, O_RDWR);
            if (target.file.valid()) {
                // Only a regular file; one without its owner's write bit is read-only, also for root.
                const struct stat& info = target.info;
                if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0 ||
                    static_cast<std::uintmax_t>(info.st_size) > kMaxBytes)
                    return false;
            }
            const Descriptor folder = openForLock(target);
            const Outcome outcome = takesRename(target, folder.get())
                                        ? replace(target, folder.get(), change, deadline)
                                        : changeInPlace(target, change, deadline);
            if (outcome == Outcome::Done) return true;
            if (deadline.passed()) return false;
        }
    } catch (const Refused&) {
        return false;
    }
}

void removeStaleTemporaries(const std::string& path) {
    try {
        const WriteTarget target = openWriteTarget(path, O_PATH);
        const Descriptor folder = openForLock(target);
        // Only when no writer holds the folder: tidying never waits.
        if (folder.valid() && ::flock(folder.get(), LOCK_EX | LOCK_NB) == 0)
            removeStaleTemporariesIn(folder.get(), target.name);
    } catch (const Refused&) {
    }
}

}  // namespace advent::stored_file

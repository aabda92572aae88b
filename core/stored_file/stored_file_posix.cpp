// The stored file's operations on a POSIX system. Writers lock the folder (where it may be read)
// and the file with flock; a temporary beside the file takes what the file carries and is renamed
// over it. What each system does its own way (the walk to the file, what a replacement carries, a
// rename that replaces nothing, reserving room) comes from stored_file_posix_parts.h.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "stored_file_operations.h"
#include "stored_file_posix_parts.h"

namespace advent::stored_file {
namespace {

using namespace posix_parts;

// What the last failed call did and what the system answered, for FileOperations::lastFailure.
thread_local std::string lastFailed;

// The status of the failed call that did what, from errno, which it notes.
Status failure(const char* what) {
    lastFailed = std::string(what) + ": " + std::strerror(errno);
    if (errno == ENOENT) return Status::Missing;
    if (errno == EEXIST) return Status::Taken;
    if (errno == EWOULDBLOCK || errno == EINTR) return Status::Busy;
    return Status::Failed;
}

Status statusOf(bool done, const char* what) { return done ? Status::Done : failure(what); }

// A failure that errno does not describe.
Status failed(const char* what) {
    lastFailed = what;
    return Status::Failed;
}

}  // namespace

int posix_parts::aboveStandardStreams(int fd) {
    if (fd < 0 || fd > STDERR_FILENO) return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (moved < 0) return fd;
    const int null = ::open("/dev/null", O_RDWR);  // takes the lowest free slot: this one, or a lower
    if (null >= 0 && null != fd) {
        ::dup2(null, fd);
        if (null > STDERR_FILENO) ::close(null);
    }
    if (null < 0) ::close(fd);
    return moved;
}

namespace {

// Whether the process's file size limit (ulimit -f) keeps it from writing up to this size.
bool beyondSizeLimit(std::uint64_t size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur;
}

// While an operation object lives, a file size limit makes a write fail instead of ending the
// program with SIGXFSZ.
class FileSizeSignalIgnored {
  public:
    FileSizeSignalIgnored() {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &m_previous);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &m_previous, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

  private:
    struct sigaction m_previous = {};
};

// Reads size bytes from the start of fd, fewer when it shrank meanwhile.
Status readWhole(int fd, std::size_t size, std::string& content) {
    content.assign(size, '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t got =
            ::pread(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failure("read");
        done += static_cast<std::size_t>(got);
    }
    content.resize(done);
    return Status::Done;
}

// A file opened to write it, of any of the kinds the rules write.
template <typename Kind>
class PosixFile : public Kind {
  public:
    explicit PosixFile(Descriptor fd) : m_fd(std::move(fd)) {}

    Status writeAt(std::uint64_t offset, const char* bytes, std::size_t size) override {
        if (beyondSizeLimit(offset + size)) return failed("write: beyond the file size limit (ulimit -f)");
        std::size_t done = 0;
        while (done < size) {
            const ssize_t wrote =
                ::pwrite(m_fd.get(), bytes + done, size - done, static_cast<off_t>(offset + done));
            if (wrote < 0 && errno == EINTR) continue;
            // An error, or no progress (which would loop for ever).
            if (wrote <= 0) return wrote < 0 ? failure("write") : failed("write: no progress");
            done += static_cast<std::size_t>(wrote);
        }
        return Status::Done;
    }

    Status setLength(std::uint64_t length) override {
        return statusOf(::ftruncate(m_fd.get(), static_cast<off_t>(length)) == 0, "set the length");
    }

    Status reserve(std::uint64_t length) override {
        if (beyondSizeLimit(length)) return failed("reserve room: beyond the file size limit (ulimit -f)");
        if (reserveRoom(m_fd.get(), length)) return Status::Done;
        return errno == EOPNOTSUPP || errno == ENOSYS ? Status::Unsupported : failure("reserve room");
    }

    Status flush() override { return statusOf(::fsync(m_fd.get()) == 0, "flush"); }

  protected:
    Descriptor m_fd;
};

// A temporary in the folder of the file that target holds; they outlive it.
class PosixTemporary final : public PosixFile<Temporary> {
  public:
    PosixTemporary(Descriptor fd, const OpenedPath& target, std::string name)
        : PosixFile(std::move(fd)), m_target(target), m_name(std::move(name)) {}

    Status carryOver() override {
        return posix_parts::carryOver(m_target.file.get(), m_target.info, m_fd.get()) ? Status::Done
                                                                                      : Status::Failed;
    }

    Status finish(const std::string& name) override {
        const int folder = m_target.folder.get();
        const Status status =
            statusOf(::renameat(folder, m_name.c_str(), folder, name.c_str()) == 0, "rename");
        m_fd = Descriptor();
        return status;
    }

  private:
    const OpenedPath& m_target;
    std::string m_name;
};

class PosixOperations final : public FileOperations {
  public:
    explicit PosixOperations(std::string path) : m_path(std::move(path)) { lastFailed.clear(); }

    Status open(bool forWrite) override {
        m_target = OpenedPath{};
        m_readableFolder = Descriptor();
        try {
            m_target = openPath(m_path, forWrite ? O_RDWR : O_RDONLY);
        } catch (const Refused&) {
            return failure("open");
        }
        return m_target.file.valid() ? Status::Done : Status::Missing;
    }

    std::string fileName() override { return m_target.name; }

    Status facts(FileFacts& facts) override {
        const struct stat& info = m_target.info;
        facts.regular = S_ISREG(info.st_mode);
        facts.writable = (info.st_mode & S_IWUSR) != 0;
        facts.size = static_cast<std::uint64_t>(info.st_size);
        // Only root may give a replacement another owner.
        facts.replaceable = info.st_nlink == 1 && (info.st_uid == ::geteuid() || ::geteuid() == 0);
        return Status::Done;
    }

    Status lock() override {
        if (readableFolder() >= 0 && ::flock(readableFolder(), LOCK_EX | LOCK_NB) != 0)
            return failure("lock the folder");
        if (m_target.file.valid() && ::flock(m_target.file.get(), LOCK_EX | LOCK_NB) != 0)
            return failure("lock the file");
        return Status::Done;
    }

    bool stillNamed() override { return posix_parts::stillNamed(m_target); }

    Status read(std::string& content, std::size_t maxBytes) override {
        struct stat info = {};
        const int fd = m_target.file.get();
        if (::fstat(fd, &info) != 0) return failure("read");
        if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return failed("read: larger than it may be");
        return readWhole(fd, static_cast<std::size_t>(info.st_size), content);
    }

    // A file opened to read it is opened again, exactly that file, for writing; the first
    // descriptor keeps the lock.
    Status openForChange(std::unique_ptr<WritableFile>& file) override {
        if (!m_target.file.valid()) return Status::Failed;
        Descriptor writer;
        if ((::fcntl(m_target.file.get(), F_GETFL) & O_ACCMODE) == O_RDWR)
            writer = Descriptor(::fcntl(m_target.file.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
        else
            try {
                writer = reopen(m_target, O_RDWR);
            } catch (const Refused&) {
                return failure("open to change it in place");
            }
        if (!writer.valid()) return failure("open to change it in place");
        file = std::make_unique<PosixFile<WritableFile>>(std::move(writer));
        return Status::Done;
    }

    Status create() override {
        const Descriptor made(::openat(m_target.folder.get(), m_target.name.c_str(),
                                       O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                                       0666));
        return statusOf(made.valid(), "create");
    }

    // Only in a folder that may be written, is not append-only, and may be read, so that writers
    // can lock it. Mode 0600 when it will take an old file's mode, else what a new file gets
    // (umask, a default ACL).
    Status createTemporary(const std::string& name, std::unique_ptr<Temporary>& temporary) override {
        if (!folderTakesNewFiles()) return Status::Unsupported;
        Descriptor made(::openat(m_target.folder.get(), name.c_str(),
                                 O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 m_target.file.valid() ? 0600 : 0666));
        if (!made.valid()) return failure("create a temporary");
        temporary = std::make_unique<PosixTemporary>(std::move(made), m_target, name);
        return Status::Done;
    }

    Status replaceWith(const std::string& temporary, const std::string&) override {
        const int folder = m_target.folder.get();
        return statusOf(::renameat(folder, temporary.c_str(), folder, m_target.name.c_str()) == 0, "replace");
    }

    // Made only if the name is still free (renameNoReplace), which the folder's lock also keeps
    // from replacing another writer's file where a file system cannot check it.
    Status moveIntoPlace(const std::string& temporary) override {
        const int folder = m_target.folder.get();
        const char* name = m_target.name.c_str();
        return statusOf(renameNoReplace(folder, temporary.c_str(), name), "move into place");
    }

    Status flushFolder() override { return statusOf(::fsync(readableFolder()) == 0, "flush the folder"); }

    std::vector<std::string> listTemporaries(const std::string& prefix) override {
        std::vector<std::string> names;
        const int listFd =
            aboveStandardStreams(::openat(m_target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (listFd < 0) return names;
        DIR* dir = ::fdopendir(listFd);
        if (dir == nullptr) {
            ::close(listFd);
            return names;
        }
        while (const dirent* entry = ::readdir(dir)) {
            if (!std::string_view(entry->d_name).starts_with(prefix)) continue;
            struct stat info = {};
            if (::fstatat(m_target.folder.get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
                names.emplace_back(entry->d_name);
        }
        ::closedir(dir);
        return names;
    }

    std::string lastFailure() const override { return lastFailed; }

    Status removeTemporary(const std::string& name) override {
        return statusOf(::unlinkat(m_target.folder.get(), name.c_str(), 0) == 0, "remove a temporary");
    }

  private:
    bool folderTakesNewFiles() {
        if (readableFolder() < 0 || ::faccessat(m_target.folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
            return false;
        return !keepsItsNames(readableFolder());
    }
    // The folder opened for reading (what flock and fsync take), opened when first asked for; -1
    // where it may not be read.
    int readableFolder() {
        if (!m_readableFolder.valid())
            m_readableFolder =
                Descriptor(::openat(m_target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return m_readableFolder.get();
    }

    const FileSizeSignalIgnored m_sizeSignalIgnored;
    std::string m_path;
    OpenedPath m_target;
    Descriptor m_readableFolder;  // see readableFolder()
};

}  // namespace

std::unique_ptr<FileOperations> systemOperations(const std::string& path) {
    return std::make_unique<PosixOperations>(path);
}

}  // namespace advent::stored_file

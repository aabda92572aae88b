#include "ini_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "ini_text.h"

namespace advent {
namespace {

using Clock = std::chrono::steady_clock;

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

  private:
    int m_fd;
};

struct WriteRefused {};
// The folder cannot take a temporary file and a rename; the file is rewritten in place instead.
struct UseInPlace {};

// Takes a flock within the bound, or returns false.
bool lockWithin(int fd, int operation, std::chrono::milliseconds bound) {
    const auto deadline = Clock::now() + bound;
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The content of an open regular file of at most kMaxFileBytes, read from its start.
std::optional<std::string> readOpenFile(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > TIniFile::kMaxFileBytes) return std::nullopt;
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

// Opens without blocking (a FIFO or device never stalls the program) and reads a regular file.
std::optional<std::string> readWholeFile(const std::string& path) {
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) return std::nullopt;
    return readOpenFile(fd.get());
}

bool writeAllAt(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The file a write must change: the end of a chain of symbolic links (which may not exist yet, so
// that a dangling link stays a link). A link owned by another user is not followed by root, nor
// in a sticky, world-writable folder unless the folder's owner made it (as the kernel's
// protected-symlinks rule has it).
std::string resolveLinks(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
        struct stat folder {};
        if (::stat(folderOf(path).c_str(), &folder) != 0) throw WriteRefused{};
        const uid_t me = ::geteuid();
        const bool stickyShared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
        if (link.st_uid != me && (me == 0 || (stickyShared && link.st_uid != folder.st_uid)))
            throw WriteRefused{};
        std::string target(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 4095) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) throw WriteRefused{};
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : folderOf(path) + "/" + target;
    }
    throw WriteRefused{};  // a loop of links
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Temporary files are named ".<file>.advent-tmp.XXXXXX": a pattern no one else uses.
std::string temporaryPrefix(const std::string& target) {
    std::string prefix(1, '.');
    prefix.append(baseName(target)).append(".advent-tmp.");
    return prefix;
}
constexpr std::size_t kRandomPart = 6;

bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kRandomPart || !name.starts_with(prefix)) return false;
    for (const char c : name.substr(prefix.size()))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Removes the temporary files of this program that a writer killed mid-write left behind: regular
// files of the running user, matching the pattern exactly. Called under the folder lock, when no
// living writer has one.
void removeStaleTemporaries(int folderFd, const std::string& target) {
    const int listFd = ::dup(folderFd);
    if (listFd < 0) return;
    DIR* dir = ::fdopendir(listFd);
    if (dir == nullptr) {
        ::close(listFd);
        return;
    }
    const std::string prefix = temporaryPrefix(target);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, prefix)) continue;
        struct stat info {};
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

bool mayWrite(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// Whether the folder can take a temporary file renamed over the target.
bool folderCanReplace(const std::string& folder, const struct stat* existing) {
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
    if (existing == nullptr) return true;
    if (existing->st_nlink > 1) return false;  // a rename would split the hard links
    // Another user's file: only root may give the replacement that owner, and a sticky folder
    // would not even let the rename happen.
    const uid_t me = ::geteuid();
    return existing->st_uid == me || me == 0;
}

// The normal way: under the folder lock (and the file's, against writers in place), a temporary
// file beside the target, flushed, renamed over it, and the folder flushed.
void replaceAtomically(const std::string& target, const std::string& section, const std::string& key,
                       const std::string& value) {
    const std::string folder = folderOf(target);
    const Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid()) throw UseInPlace{};  // a folder we may not read cannot be locked
    if (!lockWithin(folderFd.get(), LOCK_EX, TIniFile::kLockBound)) throw WriteRefused{};
    removeStaleTemporaries(folderFd.get(), target);

    const Descriptor current(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!current.valid() && errno != ENOENT) throw WriteRefused{};
    struct stat info {};
    std::string content;
    if (current.valid()) {
        if (!lockWithin(current.get(), LOCK_EX, TIniFile::kLockBound)) throw WriteRefused{};
        const std::optional<std::string> read = readOpenFile(current.get());
        if (!read || ::fstat(current.get(), &info) != 0) throw WriteRefused{};
        content = *read;
    }
    const std::string updated = ini::withValue(content, section, key, value);
    if (current.valid() && updated == content) return;  // nothing to change on disk

    std::string temporary = folder + "/" + temporaryPrefix(target) + std::string(kRandomPart, 'X');
    const Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid()) throw WriteRefused{};
    const auto abandon = [&] { ::unlink(temporary.c_str()); };
    if (current.valid() && (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) &&
        ::fchown(fd.get(), info.st_uid, info.st_gid) != 0) {
        abandon();
        throw UseInPlace{};  // the replacement could not keep the owner
    }
    const mode_t mode = current.valid() ? (info.st_mode & 07777) : newFileMode();
    if (::fchmod(fd.get(), mode) != 0 || !writeAllAt(fd.get(), updated) || ::fsync(fd.get()) != 0 ||
        ::rename(temporary.c_str(), target.c_str()) != 0) {
        abandon();
        throw WriteRefused{};
    }
    ::fsync(folderFd.get());
}

// The fallback when the folder cannot take a rename but the file is writable (or may be made
// there): the file itself is rewritten under its own lock, truncated to the new length, flushed.
void rewriteInPlace(const std::string& target, const std::string& section, const std::string& key,
                    const std::string& value) {
    const auto deadline = Clock::now() + TIniFile::kLockBound;
    for (;;) {
        const Descriptor fd(
            ::open(target.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, newFileMode()));
        if (!fd.valid()) throw WriteRefused{};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !lockWithin(fd.get(), LOCK_EX, left)) throw WriteRefused{};
        struct stat opened {
        }, named{};
        if (::fstat(fd.get(), &opened) != 0) throw WriteRefused{};
        if (::stat(target.c_str(), &named) != 0 || named.st_ino != opened.st_ino ||
            named.st_dev != opened.st_dev)
            continue;  // replaced while we waited: lock the new file
        const std::optional<std::string> content = readOpenFile(fd.get());
        if (!content) throw WriteRefused{};
        const std::string updated = ini::withValue(*content, section, key, value);
        if (updated == *content) return;
        if (!writeAllAt(fd.get(), updated) ||
            ::ftruncate(fd.get(), static_cast<off_t>(updated.size())) != 0 || ::fsync(fd.get()) != 0)
            throw WriteRefused{};
        return;
    }
}

}  // namespace

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    return ReadStrings(section, {key}, defaultValue).front();
}

std::vector<std::string> TIniFile::ReadStrings(const std::string& section,
                                               const std::vector<std::string>& keys,
                                               const std::string& defaultValue) const {
    if (!m_content) m_content = readWholeFile(m_path);
    std::vector<std::string> values(keys.size(), defaultValue);
    if (!*m_content) return values;
    const std::vector<std::string_view> names(keys.begin(), keys.end());
    const auto found = ini::findValues(**m_content, section, names);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (found[i]) values[i] = *found[i];
    return values;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    m_content.reset();  // later reads see the file as this write leaves it
    try {
        const std::string target = resolveLinks(m_path);
        struct stat info {};
        const bool exists = ::stat(target.c_str(), &info) == 0;
        if (!exists && errno != ENOENT) throw WriteRefused{};
        if (exists) {
            // Only a regular file, writable for us; one without its owner's write bit is
            // read-only, also for root.
            if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0 || !mayWrite(target))
                throw WriteRefused{};
            if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) throw WriteRefused{};
        }
        try {
            if (!folderCanReplace(folderOf(target), exists ? &info : nullptr)) throw UseInPlace{};
            replaceAtomically(target, section, key, value);
        } catch (const UseInPlace&) {
            rewriteInPlace(target, section, key, value);
        }
    } catch (const WriteRefused&) {
        throw EIniFileException("In " + m_path + " kann nicht geschrieben werden");
    }
}

void TIniFile::RemoveStaleTemporaries() const {
    try {
        const std::string target = resolveLinks(m_path);
        const Descriptor folderFd(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // Only when no writer holds the folder: tidying never waits.
        if (folderFd.valid() && ::flock(folderFd.get(), LOCK_EX | LOCK_NB) == 0)
            removeStaleTemporaries(folderFd.get(), target);
    } catch (const WriteRefused&) {
    }
}

}  // namespace advent

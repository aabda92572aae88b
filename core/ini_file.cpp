#include "ini_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "ini_text.h"

namespace advent {
namespace {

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

// The whole content of a regular file, or nothing when it is missing or unreadable.
std::optional<std::string> readWholeFile(const std::string& path) {
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) return content;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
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

// The file a write must replace: the target of a symbolic link, so that the link stays.
std::string resolveLinks(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && ::realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

struct WriteRefused {};

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The temporary file name pattern for a target: hidden, beside it, six random characters.
std::string temporaryPrefix(const std::string& target) {
    std::string prefix(1, '.');
    prefix.append(baseName(target)).push_back('.');
    return prefix;
}
constexpr std::size_t kRandomPart = 6;

// Removes temporary files that a writer killed mid-write left behind. Called under the folder
// lock: no living writer has one then.
void removeStaleTemporaries(const std::string& folder, const std::string& target) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::string prefix = temporaryPrefix(target);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() == prefix.size() + kRandomPart && name.starts_with(prefix))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Replaces the file with the new content: temporary file beside it, flushed, renamed over it.
void replaceFile(const std::string& target, const std::string& content, mode_t mode) {
    std::string temporary = folderOf(target) + "/" + temporaryPrefix(target) + std::string(kRandomPart, 'X');
    const Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid()) throw WriteRefused{};
    const bool written = ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), content) &&
                         ::fsync(fd.get()) == 0 && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        ::unlink(temporary.c_str());
        throw WriteRefused{};
    }
}

}  // namespace

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    if (!m_content) m_content = readWholeFile(m_path);
    if (!*m_content) return defaultValue;
    return ini::findValue(**m_content, section, key).value_or(defaultValue);
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    m_content.reset();  // later reads see the file as this write leaves it
    try {
        const std::string target = resolveLinks(m_path);
        const std::string folder = folderOf(target);
        // The lock is on the folder, which the rename does not replace.
        const Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folderFd.valid() || ::flock(folderFd.get(), LOCK_EX) != 0) throw WriteRefused{};
        removeStaleTemporaries(folder, target);

        struct stat info {};
        const bool exists = ::stat(target.c_str(), &info) == 0;
        if (!exists && errno != ENOENT) throw WriteRefused{};
        // A file without its owner's write permission is read-only, also for root.
        if (exists && (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0)) throw WriteRefused{};

        std::string content;
        if (exists) {
            const std::optional<std::string> current = readWholeFile(target);
            if (!current) throw WriteRefused{};
            content = *current;
        }
        const std::string updated = ini::withValue(content, section, key, value);
        if (exists && updated == content) return;  // nothing to change on disk
        replaceFile(target, updated, exists ? (info.st_mode & 07777) : newFileMode());
        const Descriptor folderSync(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folderSync.valid()) ::fsync(folderSync.get());
    } catch (const WriteRefused&) {
        throw EIniFileException("In " + m_path + " kann nicht geschrieben werden");
    }
}

}  // namespace advent

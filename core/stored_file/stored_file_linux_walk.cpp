// The walk from a path to the file a read or a write opens, one name at a time, folders included:
// every link on the way is followed by the same rule. Every decision is made on what was opened
// (fstat of the descriptor), never on a second look-up of the same name.
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "stored_file_posix_parts.h"

namespace advent::stored_file::posix_parts {
namespace {

constexpr int kMaxLinks = 40;  // as many as the kernel follows when it reads the file

// The folder part of a path ("." when there is none) and its last part, which must be a name.
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    if (slash + 1 == path.size()) throw Refused{};  // names a folder
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The kernel's protected-symlinks rule, also where the machine turned it off, and stricter for
// root: only root's own links are followed by root.
bool mayFollow(const struct stat& link, const struct stat& folder) {
    const uid_t me = ::geteuid();
    if (link.st_uid == me) return true;
    if (me == 0) return false;
    const bool stickyShared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !stickyShared || link.st_uid == folder.st_uid;
}

// The target of the link named name in folder, read from the link that was checked.
std::string followLink(int folder, const std::string& name) {
    const Descriptor link(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat linkInfo = {};
    struct stat folderInfo = {};
    if (!link.valid() || ::fstat(link.get(), &linkInfo) != 0 || ::fstat(folder, &folderInfo) != 0)
        throw Refused{};
    if (!S_ISLNK(linkInfo.st_mode) || !mayFollow(linkInfo, folderInfo)) throw Refused{};
    std::string target(static_cast<std::size_t>(linkInfo.st_size > 0 ? linkInfo.st_size : 4095) + 1, '\0');
    const ssize_t length = ::readlinkat(link.get(), "", target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) throw Refused{};
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// Opens the folder that path names from base (AT_FDCWD for the working folder), one name at a
// time, following each link by the same rule as the file's own name; followed counts the links
// on the whole way.
Descriptor openFolder(int base, const std::string& path, int& followed) {
    Descriptor folder(::openat(path.starts_with('/') ? AT_FDCWD : base, path.starts_with('/') ? "/" : ".",
                               O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) throw Refused{};
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        const std::string name = path.substr(at, slash - at);
        at = slash + 1;
        if (name.empty() || name == ".") continue;
        Descriptor next(::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            if ((errno != ENOTDIR && errno != ELOOP) || ++followed > kMaxLinks) throw Refused{};
            next = openFolder(folder.get(), followLink(folder.get(), name), followed);
        }
        folder = std::move(next);
    }
    return folder;
}

}  // namespace

Descriptor reopen(const OpenedPath& target, int access) {
    const int flags = access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    Descriptor file(::open(("/proc/self/fd/" + std::to_string(target.file.get())).c_str(), flags));
    if (!file.valid() && errno == ENOENT)
        file = Descriptor(::openat(target.folder.get(), target.name.c_str(), flags | O_NOFOLLOW));
    struct stat info = {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || info.st_dev != target.info.st_dev ||
        info.st_ino != target.info.st_ino)
        throw Refused{};
    return file;
}

OpenedPath openPath(const std::string& path, int access) {
    auto [folder, name] = splitPath(path);
    int followed = 0;
    OpenedPath target{openFolder(AT_FDCWD, folder, followed), name, {}, {}};
    for (;; ++followed) {
        // Found first without opening it (O_PATH opens a link itself): a device or a FIFO is never
        // opened, and is refused on what fstat says.
        target.file =
            Descriptor(::openat(target.folder.get(), target.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!target.file.valid()) {
            if (errno == ENOENT) return target;
            throw Refused{};
        }
        if (::fstat(target.file.get(), &target.info) != 0) throw Refused{};
        if (!S_ISLNK(target.info.st_mode)) {
            if (access != O_PATH && S_ISREG(target.info.st_mode)) target.file = reopen(target, access);
            return target;
        }
        if (followed >= kMaxLinks) throw Refused{};
        const std::string link = followLink(target.folder.get(), target.name);
        auto [linkFolder, linkName] = splitPath(link);
        if (link.find('/') != std::string::npos)
            target.folder = openFolder(target.folder.get(), linkFolder, followed);
        target.name = linkName;
        target.file = Descriptor();
    }
}

bool stillNamed(const OpenedPath& target) {
    struct stat named = {};
    if (::fstatat(target.folder.get(), target.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT && !target.file.valid();
    return target.file.valid() && named.st_dev == target.info.st_dev && named.st_ino == target.info.st_ino;
}

}  // namespace advent::stored_file::posix_parts

// What a replacement file takes over from the file it replaces, as `cp --preserve=all` would:
// owner, group, mode, extended attributes (the POSIX ACL is one: system.posix_acl_access) and the
// file flags of chattr that a user may set.
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "stored_file_posix_parts.h"

namespace advent::stored_file::posix_parts {
namespace {

// The chattr flags that describe how a file is kept rather than what the file system made of it.
constexpr unsigned kCarriedFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL |
                                   FS_NOATIME_FL | FS_NOCOMP_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL |
                                   FS_NOCOW_FL;

// The file's flags; 0 where the file system keeps none.
std::optional<unsigned> flagsOf(int fd) {
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) return static_cast<unsigned>(flags);
    if (errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS) return 0u;
    return std::nullopt;
}

bool carryFlags(int from, int to) {
    const std::optional<unsigned> wanted = flagsOf(from), present = flagsOf(to);
    if (!wanted || !present) return false;
    const unsigned flags = (*present & ~kCarriedFlags) | (*wanted & kCarriedFlags);
    if (flags == *present) return true;
    int value = static_cast<int>(flags);
    return ::ioctl(to, FS_IOC_SETFLAGS, &value) == 0;
}

// The names of the file's extended attributes, each ending in '\0'; empty where there are none.
std::optional<std::string> attributeNames(int fd) {
    for (int attempt = 0; attempt < 3; ++attempt) {  // the list may grow between the two calls
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP ? std::optional<std::string>("") : std::nullopt;
        std::string names(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) return names.substr(0, static_cast<std::size_t>(got));
        if (errno != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> attribute(int fd, const char* name) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) return value.substr(0, static_cast<std::size_t>(got));
        if (errno != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

// Copies every attribute; one the new file already has with the same value (a security label
// the system gave it) is left as it is.
bool carryAttributes(int from, int to) {
    const std::optional<std::string> names = attributeNames(from);
    if (!names) return false;
    for (std::size_t at = 0; at < names->size(); at = names->find('\0', at) + 1) {
        const char* name = names->c_str() + at;
        const std::optional<std::string> value = attribute(from, name);
        if (!value) return false;
        if (attribute(to, name) == value) continue;
        if (::fsetxattr(to, name, value->data(), value->size(), 0) != 0) return false;
    }
    return true;
}

// Whether the list of attribute names (each ending in '\0') holds name.
bool listed(const std::string& names, std::string_view name) {
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1)
        if (std::string_view(names.c_str() + at) == name) return true;
    return false;
}

// The access ACL that a new file inherits from its folder's default ACL goes where the old file had
// none, so that the replacement gives exactly the old file's access.
bool dropInheritedAcl(const std::string& oldNames, int to) {
    constexpr const char* kAcl = "system.posix_acl_access";
    if (listed(oldNames, kAcl)) return true;
    return ::fremovexattr(to, kAcl) == 0 || errno == ENODATA || errno == ENOTSUP;
}

}  // namespace

bool carryOver(int from, const struct stat& info, int to) {
    // The owner first: a change of owner clears set-id bits that the mode then gives back.
    struct stat made = {};
    if (::fstat(to, &made) != 0) return false;
    if ((info.st_uid != made.st_uid || info.st_gid != made.st_gid) &&
        ::fchown(to, info.st_uid, info.st_gid) != 0)
        return false;
    // An inherited ACL goes before the mode is set, which then stands alone as on the old file.
    // Flags before any byte is written: some (no copy-on-write) take effect only on an empty file.
    // The old file's ACL after the mode, which it then agrees with, as it did on the old file.
    const std::optional<std::string> names = attributeNames(from);
    return names && dropInheritedAcl(*names, to) && ::fchmod(to, info.st_mode & 07777) == 0 &&
           carryFlags(from, to) && carryAttributes(from, to);
}

}  // namespace advent::stored_file::posix_parts

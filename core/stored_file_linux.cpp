// What the stored file's POSIX operations take from Linux itself: a file system's own id and an
// inode's generation, renameat2's RENAME_NOREPLACE, fallocate, and the chattr flags of a folder.
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "stored_file_posix_parts.h"

namespace advent::stored_file::posix_parts {

// The file system's own id (not the device number, which a remount may change), the inode's
// number, and its generation (or, where the file system keeps none, its birth time), which tell a
// file from a later one that took its number.
std::string identity(int fd, const struct stat& info) {
    struct statfs system = {};
    std::uint64_t fsid = 0;
    if (::fstatfs(fd, &system) == 0)
        std::memcpy(&fsid, &system.f_fsid, std::min(sizeof fsid, sizeof system.f_fsid));
    if (fsid == 0) fsid = info.st_dev;  // a file system without an id of its own
    std::uint64_t born = 0;
    if (unsigned generation = 0; ::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0 && generation != 0) {
        born = generation;
    } else if (struct statx extended = {}; ::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &extended) == 0 &&
                                           (extended.stx_mask & STATX_BTIME)) {
        born = static_cast<std::uint64_t>(extended.stx_btime.tv_sec) * 1'000'000'000u +
               extended.stx_btime.tv_nsec;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%llx-%llx-%llx", static_cast<unsigned long long>(fsid),
                  static_cast<unsigned long long>(info.st_ino), static_cast<unsigned long long>(born));
    return text;
}

// A file system that cannot check the name (EINVAL, ENOSYS) renames after a look.
bool renameNoReplace(int folder, const char* from, const char* to) {
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat info = {};
    if (::fstatat(folder, to, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(folder, from, folder, to) == 0;
}

bool reserveRoom(int fd, std::uint64_t length) {
    return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length)) == 0;
}

bool keepsItsNames(int folder) {
    int flags = 0;
    return ::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

}  // namespace advent::stored_file::posix_parts

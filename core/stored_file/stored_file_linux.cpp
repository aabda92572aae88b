// What the stored file's POSIX operations take from Linux itself: renameat2's RENAME_NOREPLACE,
// fallocate, and the chattr flags of a folder.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <cerrno>

#include "stored_file_posix_parts.h"

namespace advent::stored_file::posix_parts {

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

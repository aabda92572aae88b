#pragma once
// The pieces of the stored file's operations on a POSIX system (stored_file_posix.cpp): what every
// such system has (descriptors), and what each does its own way: on Linux the walk to the file
// (stored_file_linux_walk.cpp), what a replacement carries (stored_file_linux_carry.cpp) and the
// rest (stored_file_linux.cpp).

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>

namespace advent::stored_file::posix_parts {

// A path that may not be opened; caught where the operation gives its answer.
struct Refused {};

// The descriptor moved above the standard streams where it is one of 0 to 2 (a program started
// with them closed), that slot given /dev/null: what the program writes to stderr never lands in
// a file of the user's.
int aboveStandardStreams(int fd);

// Closes a descriptor when it goes out of scope. Never one of the standard streams.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(aboveStandardStreams(fd)) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

  private:
    int m_fd = -1;
};

// What each system does its own way (on Linux: stored_file_linux*.cpp).

// Where a path leads: the folder that holds the file (on Linux an O_PATH descriptor), the file's name in
// it, and the file itself opened, with what fstat said of it, when the name exists.
struct OpenedPath {
    Descriptor folder;
    std::string name;
    Descriptor file;
    struct stat info = {};
};

// Opens the file a path names, following symbolic links (in the folders on the way too) one step
// at a time without following any by name: a link that another user made is not followed by
// root, nor in a sticky, world-writable folder unless the folder's owner made it. At most 40
// links, as the kernel reads. A regular file is opened with access (O_RDWR, O_RDONLY, or O_PATH to
// find it only), anything else only found (O_PATH). A missing name (also at a link's end) gives a
// target without a file. Raises Refused for anything else that cannot be opened so.
OpenedPath openPath(const std::string& path, int access);

// Opens the regular file that target holds again, exactly that file, with access: through /proc,
// or where there is no /proc by its name, which must still lead to it. Raises Refused otherwise.
Descriptor reopen(const OpenedPath& target, int access);

// Whether the target's folder entry is still the file that was opened (or still missing).
bool stillNamed(const OpenedPath& target);

// Gives the replacement what the file carried besides its bytes: owner and group, mode, extended
// attributes (the POSIX ACL among them) and the file flags a user may set. False when any of it
// cannot be carried over.
bool carryOver(int from, const struct stat& info, int to);

// Gives the entry from in folder the name to, unless to names something: true when done, else
// false with errno (EEXIST when to names something).
bool renameNoReplace(int folder, const char* from, const char* to);

// Reserves room for the file to grow to length, its bytes and length unchanged: true when done,
// else false with errno (EOPNOTSUPP where the file system reserves nothing).
bool reserveRoom(int fd, std::uint64_t length);

// Whether the folder (opened to read it) keeps the names it has: append-only or immutable, so that
// a temporary made there could never be renamed or removed.
bool keepsItsNames(int folder);

}  // namespace advent::stored_file::posix_parts

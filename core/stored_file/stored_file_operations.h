#pragma once
// The operations the stored file's rules (stored_file_rules.cpp) ask of a system: FileOperations,
// on one file named by a path (its folder's names and the writers' lock), and the files it opens to
// write (WritableFile: the file itself, a temporary). One implementation per system
// (stored_file_posix.cpp, stored_file_windows.cpp) and a fake in the tests that fails each call in
// turn. An object serves one read, write or tidy; the files it opens live no longer, and an
// operation that opens one gives it only when it answers Done. Each system translates its own
// errors into these statuses: one that says another program has the file or the name for a moment
// (Windows' access denied for a file being deleted, a sharing violation) answers Busy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace advent::stored_file {

// What an operation reports.
enum class Status {
    Done,
    Missing,      // the name names nothing (for a temporary: it has gone)
    Taken,        // a name that had to be new names something
    Busy,         // another program has the file for the moment: worth trying again until the deadline
    Unsupported,  // the file system cannot do it
    Failed,       // anything else
};

// What the open file is.
struct FileFacts {
    bool regular = false;   // a plain file, not a device, a FIFO or a folder
    bool writable = false;  // its owner's write bit is set (on Windows: it is not read-only)
    std::uint64_t size = 0;
    bool replaceable = false;  // a replacement beside it would keep it whole: one link, an owner it may have
};

// A file opened to write it, closed when it goes.
class WritableFile {
  public:
    virtual ~WritableFile() = default;

    // Writes the bytes at the offset (past the end, with zeros between): Done, Failed.
    virtual Status writeAt(std::uint64_t offset, const char* bytes, std::size_t size) = 0;
    // Sets the length: Done, Failed.
    virtual Status setLength(std::uint64_t length) = 0;
    // Reserves room to grow to length, its bytes and length unchanged: Done, Unsupported where the
    // file system reserves nothing, Failed (a full disk).
    virtual Status reserve(std::uint64_t length) = 0;
    // Makes the bytes and the length durable: Done, Failed.
    virtual Status flush() = 0;
};

// A new file beside the stored file, written to take its place.
class Temporary : public WritableFile {
  public:
    // Takes what the stored file carries besides its bytes, where the system's replace does not
    // keep that itself: Done, Failed.
    virtual Status carryOver() = 0;
    // Renames it (through its handle where the system can) and closes it: Done, Taken, Failed.
    virtual Status finish(const std::string& name) = 0;
};

class FileOperations {
  public:
    virtual ~FileOperations() = default;

    // Opens the named file to read it (and, for a write, to check it may be written), closing one
    // opened before: Done, Missing (the name names nothing), Busy, Failed.
    virtual Status open(bool forWrite) = 0;
    // The file's own name in its folder, once open was asked (after links, where the system
    // follows them itself).
    virtual std::string fileName() = 0;
    // What the open file is: Done, Failed.
    virtual Status facts(FileFacts& facts) = 0;
    // Locks out other writers of the open file (for no file, of the name if the system can),
    // without waiting: Done, Busy while another writer holds them, Failed. Readers are never
    // locked out.
    virtual Status lock() = 0;
    // Whether the name still names the open file, or still nothing when none is open.
    virtual bool stillNamed() = 0;
    // Reads the open file from its start, at most maxBytes (fewer when it shrank meanwhile): Done,
    // Busy, Failed.
    virtual Status read(std::string& content, std::size_t maxBytes) = 0;
    // Opens the open file again to change it in place, as file: Done, Busy while another program
    // has it open without sharing writing, Failed.
    virtual Status openForChange(std::unique_ptr<WritableFile>& file) = 0;
    // Makes the missing file, empty: Done, Taken when it exists, Busy, Failed.
    virtual Status create() = 0;

    // Makes a new temporary of this name beside the file, for this user only (hidden where the
    // system hides files), and opens it: Done, Taken when the name names something, Unsupported
    // (or Failed) where the folder takes no new file that could be renamed over the file.
    virtual Status createTemporary(const std::string& name, std::unique_ptr<Temporary>& temporary) = 0;
    // Puts the closed temporary of this name in the file's place, keeping what the file carries:
    // Done, Missing (no such temporary), Busy, Failed. On a failure the file is the old one
    // or, where the system's replace leaves that, missing. Where the system's replace keeps the old
    // file under another name meanwhile, it takes the name backup (a temporary's), removed once done.
    virtual Status replaceWith(const std::string& temporary, const std::string& backup) = 0;
    // Gives the closed temporary of this name the file's name: Done, Taken when that names
    // something, Missing, Busy, Failed.
    virtual Status moveIntoPlace(const std::string& temporary) = 0;
    // Makes the folder's names durable: Done, Failed.
    virtual Status flushFolder() = 0;
    // The names of the regular files of this user in the file's folder that begin with prefix.
    virtual std::vector<std::string> listTemporaries(const std::string& prefix) = 0;
    // Removes a closed temporary: Done, Missing, Busy while another program has it open, Failed.
    virtual Status removeTemporary(const std::string& name) = 0;

    // What the last call that failed (of this object or a file it opened) did and what the system
    // answered, as "flush: No space left on device"; empty while none failed.
    virtual std::string lastFailure() const = 0;
};

// The running system's operations on the file at path (UTF-8); nothing when the path cannot name
// a file there.
std::unique_ptr<FileOperations> systemOperations(const std::string& path);

}  // namespace advent::stored_file

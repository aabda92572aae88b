#pragma once
// The operations the stored file's rules (stored_file.cpp) ask of a system, on one file named by
// a path: one implementation per system (stored_file_linux*.cpp, stored_file_windows.cpp) and a
// fake in the tests that fails each of them in turn. An object serves one read, write or tidy.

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
    Denied,       // access is refused: the user may not, or (Windows) another program is deleting it
    Unsupported,  // the file system cannot do it
    Failed,       // anything else
};

// What the open file is.
struct FileFacts {
    bool regular = false;   // a plain file, not a device, a FIFO or a folder
    bool writable = false;  // its owner's write bit is set (on Windows: it is not read-only)
    std::uint64_t size = 0;
    bool replaceable = false;  // a replacement beside it would keep it whole: one link, an owner it may have
    // The same for every name of the file and across remounts, another for any other file (also
    // one that took a removed file's number).
    std::string identity;
};

// Which open file a byte operation works on.
enum class Open { File, Temporary, Journal };

class FileOperations {
  public:
    virtual ~FileOperations() = default;

    // Opens the named file to read it (and, for a write, to check it may be written); Missing when
    // the name names nothing. Closes a file opened before.
    virtual Status open(bool forWrite) = 0;
    // The file's own name in its folder, once open was asked (after links, where the system
    // follows them itself).
    virtual std::string fileName() = 0;
    // What the open file is.
    virtual Status facts(FileFacts& facts) = 0;
    // Locks out other writers of the open file (for no file, of the name if the system can),
    // without waiting: Busy while another writer holds them. Readers are never locked out.
    virtual Status lock() = 0;
    // Whether the name still names the open file, or still nothing when none is open.
    virtual bool stillNamed() = 0;
    // Reads the open file from its start, at most maxBytes (fewer when it shrank meanwhile).
    virtual Status read(std::string& content, std::size_t maxBytes) = 0;
    // Opens the open file for changing it in place (also when it was opened only to read it).
    virtual Status openForChange() = 0;
    // Makes the missing file, empty, and opens it for changing in place; Taken when it exists.
    virtual Status create() = 0;

    // Makes a new temporary of this name beside the file, for this user only (hidden where the
    // system hides files), and opens it; Taken when the name names something, Unsupported (or
    // Failed, Denied) where the folder takes no new file that could be renamed over the file.
    virtual Status createTemporary(const std::string& name) = 0;
    // Gives the open temporary what the open file carries besides its bytes, where the system's
    // replace does not do that itself.
    virtual Status carryToTemporary() = 0;
    // Renames the open temporary and closes it.
    virtual Status finishTemporary(const std::string& name) = 0;
    // Puts the closed temporary of this name in the file's place, keeping what the file carries.
    // On a failure the file is the old one or, where the system's replace leaves that, missing.
    // Where the system's replace keeps the old file under another name meanwhile, it takes the name
    // backup (a temporary's), and removes it once done.
    virtual Status replaceWith(const std::string& temporary, const std::string& backup) = 0;
    // Gives the closed temporary of this name the file's name; Taken when that names something.
    virtual Status moveIntoPlace(const std::string& temporary) = 0;
    // Makes the folder's names durable.
    virtual Status flushFolder() = 0;
    // The names of the regular files of this user in the file's folder that begin with prefix.
    virtual std::vector<std::string> listTemporaries(const std::string& prefix) = 0;
    // Removes a closed temporary; Busy while another program has it open.
    virtual Status removeTemporary(const std::string& name) = 0;
    // Closes the open temporary.
    virtual void closeTemporary() = 0;

    // Opens the journal of this name in this user's own folder for journals, made anew or emptied;
    // madeFolder says whether that folder was made for it. Unsupported where the user has no home
    // or state folder at all; Failed where the folder cannot be made or opened, or it or the
    // journal is not this user's alone (another may write it, or it is a link); Busy while another
    // program has the journal.
    virtual Status createJournal(const std::string& name, bool& madeFolder) = 0;
    // Makes the names in the folder of journals durable, and with folderIsNew the folder's own name
    // (each folder that createJournal made). Done or Failed.
    virtual Status flushJournalNames(bool folderIsNew) = 0;
    // Reads the journal of this name whole, at most maxBytes; Missing when there is none,
    // Unsupported where the user has no folder for journals, or it or the journal is not this
    // user's alone (it is not used), Busy while another program has it, Failed for anything else.
    virtual Status readJournal(const std::string& name, std::string& content, std::size_t maxBytes) = 0;
    // Closes the open journal and removes the journal of this name, not durably (through its own
    // handle where it is open); Done also when there is none, Busy, Failed.
    virtual Status removeJournal(const std::string& name) = 0;

    // Writes the bytes at the offset of the open file, temporary or journal.
    virtual Status writeAt(Open which, std::uint64_t offset, const char* bytes, std::size_t size) = 0;
    // Sets the length of the open file, temporary or journal.
    virtual Status setLength(Open which, std::uint64_t length) = 0;
    // Reserves room for the open file to grow to length, without changing its bytes or length;
    // Unsupported where the file system reserves nothing.
    virtual Status reserve(std::uint64_t length) = 0;
    // Makes the bytes and the length of the open file, temporary or journal durable.
    virtual Status flush(Open which) = 0;
};

// The running system's operations on the file at path (UTF-8); nothing when the path cannot name
// a file there.
std::unique_ptr<FileOperations> systemOperations(const std::string& path);

}  // namespace advent::stored_file

// The folder of this user's journals on a POSIX system: $XDG_STATE_HOME/adventskalender, or
// ~/.local/state/adventskalender, made for this user only when first needed, and used only while it
// is this user's alone.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "stored_file_posix_parts.h"

namespace advent::stored_file::posix_parts {
namespace {

// The state folder the XDG base directories name; empty where there is none (no home).
std::string stateFolder() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') return state;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/state";
    return {};
}

}  // namespace

bool ownedByMeAlone(const struct stat& info) {
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool trustedJournal(int journal) {
    struct stat info = {};
    return ::fstat(journal, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
           ownedByMeAlone(info);
}

JournalFolder openJournalFolder(bool create) {
    JournalFolder journals;
    const std::string state = stateFolder();
    if (state.empty()) return journals;
    journals.path = state + "/adventskalender";
    if (create) {
        // Each missing step, as mkdir -p would, for this user only, noting the folders that then
        // hold a new name.
        std::size_t end = 0;
        do {
            end = journals.path.find('/', end + 1);
            const std::string step = journals.path.substr(0, end);
            if (::mkdir(step.c_str(), 0700) == 0) {
                const std::size_t parent = step.rfind('/');
                journals.madeIn.push_back(parent == 0 ? "/" : step.substr(0, parent));
            }
        } while (end != std::string::npos);
    }
    journals.folder =
        Descriptor(::open(journals.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info = {};
    journals.trusted =
        journals.folder.valid() && ::fstat(journals.folder.get(), &info) == 0 && ownedByMeAlone(info);
    return journals;
}

}  // namespace advent::stored_file::posix_parts

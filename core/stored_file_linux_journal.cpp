// The folder of this user's journals on Linux: $XDG_STATE_HOME/adventskalender, or
// ~/.local/state/adventskalender, made for this user only when first needed.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "stored_file_linux_parts.h"

namespace advent::stored_file::linux_parts {
namespace {

// The state folder the XDG base directories name; empty where there is none (no home).
std::string stateFolder() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') return state;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/state";
    return {};
}

}  // namespace

Descriptor openJournalFolder(bool create) {
    const std::string state = stateFolder();
    if (state.empty()) return Descriptor();
    const std::string folder = state + "/adventskalender";
    if (create) {
        // Each missing step, as mkdir -p would, for this user only.
        for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
             slash = folder.find('/', slash + 1))
            ::mkdir(folder.substr(0, slash).c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
    }
    return Descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace advent::stored_file::linux_parts

// Writes entries into an INI file one after another, as the calendar does for each door:
// ini_write_driver <file> <key> <value> [<key> <value> ...], in section "Section". Each entry is
// written on its own: a refused one is reported on stderr and the next is tried. Where the
// environment's ADVENT_WRITTEN_KEYS names a file, the key of each entry written is appended to it,
// one a line. Exit code 0 when all were written, 1 when one was refused. For tests that trace,
// fault or kill a writer from outside, or run several at once.
#include <cstdio>
#include <cstdlib>

#include "ini_file.h"

namespace {

void reportWritten(const char* key) {
    const char* report = std::getenv("ADVENT_WRITTEN_KEYS");
    std::FILE* out = report ? std::fopen(report, "a") : nullptr;
    if (!out) return;
    std::fprintf(out, "%s\n", key);
    std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: ini_write_driver <file> <key> <value> [<key> <value> ...]\n");
        return 2;
    }
    advent::TIniFile ini(argv[1]);
    int refused = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        try {
            ini.WriteString("Section", argv[i], argv[i + 1]);
            reportWritten(argv[i]);
        } catch (const advent::EIniFileException& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ++refused;
        }
    }
    return refused == 0 ? 0 : 1;
}

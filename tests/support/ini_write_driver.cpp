// Writes entries into an INI file one after another, as the calendar does for each door:
// ini_write_driver <file> <key> <value> [<key> <value> ...], in section "Section". Exit code 0
// when all were written, 1 when one was refused. For tests that trace, fault or kill a writer
// from outside, or run several at once.
#include <cstdio>

#include "ini_file.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: ini_write_driver <file> <key> <value> [<key> <value> ...]\n");
        return 2;
    }
    try {
        advent::TIniFile ini(argv[1]);
        for (int i = 2; i + 1 < argc; i += 2) ini.WriteString("Section", argv[i], argv[i + 1]);
        return 0;
    } catch (const advent::EIniFileException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

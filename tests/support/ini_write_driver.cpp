// Writes one entry into an INI file, as the calendar does for a door: ini_write_driver <file>
// <key> <value>, in section "Section". Exit code 0 when written, 1 when refused. For tests that
// trace, fault or kill a writer from outside.
#include <cstdio>

#include "ini_file.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: ini_write_driver <file> <key> <value>\n");
        return 2;
    }
    try {
        advent::TIniFile(argv[1]).WriteString("Section", argv[2], argv[3]);
        return 0;
    } catch (const advent::EIniFileException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

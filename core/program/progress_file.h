#pragma once

#include <string>
#include <vector>

namespace advent {

// The file beside the program that remembers opened doors 1 to 23: "Daten.ini", section
// "Section", key "Schlüssel<N>" (the ü as the Windows-1252 byte 0xFC), value "<N>".
class ProgressFile {
  public:
    static constexpr const char* kFileName = "Daten.ini";

    // The progress file of the program in programDirectory (which ends in its separator).
    explicit ProgressFile(const std::string& programDirectory) : m_path(programDirectory + kFileName) {}

    const std::string& path() const { return m_path; }

    // The doors the file records as opened, in number order; none when the file is missing or
    // cannot be read. A door counts only when its entry holds exactly its own number.
    std::vector<int> openedDoors() const;

    // Records door N as opened. Raises EIniFileException when the file may not be written.
    void recordOpened(int door) const;

    // Tidies what a writer killed mid-write left behind (a finished copy takes the place of a
    // missing file); called before the doors are read. Never waits and never fails.
    void tidy() const;

  private:
    std::string m_path;
};

// The entry's key and value for door N, and the default of every read (never a door number).
std::string progressKey(int door);
std::string progressValue(int door);
inline constexpr const char* kNoValue = "kein Wert";

// The folder part of an executable's path, up to and including its last directory separator.
// Raises an assertion failure when that part is empty.
std::string programDirectory(const std::string& executablePath);

}  // namespace advent

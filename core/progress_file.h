#pragma once

#include <string>

namespace advent {

// The file beside the program that remembers opened doors 1 to 23: section "Section", key
// "Schlüssel<N>" (the ü as the Windows-1252 byte 0xFC), value "<N>".
inline constexpr const char* kProgressFileName = "Daten.ini";
inline constexpr const char* kProgressSection = "Section";
inline constexpr const char* kNoValue = "kein Wert";  // the default of every read; never a door number

std::string progressKey(int door);
std::string progressValue(int door);

// The folder part of an executable's path, up to and including its last '/'. Raises an
// assertion failure when that part is empty.
std::string programDirectory(const std::string& executablePath);

// The path of the running executable as the system reports it (/proc/self/exe).
std::string runningExecutablePath();

}  // namespace advent

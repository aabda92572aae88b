#include "progress_file.h"

#include <stdexcept>

#include "doors.h"
#include "executable_path.h"
#include "ini_file.h"

namespace advent {
namespace {

constexpr const char* kSection = "Section";

}  // namespace

std::vector<int> ProgressFile::openedDoors() const {
    std::vector<std::string> keys;
    for (int door = 1; door < kFinaleDoor; ++door) keys.push_back(progressKey(door));
    // All doors from one pass over the file.
    const std::vector<std::string> values = TIniFile(m_path).ReadStrings(kSection, keys, kNoValue);
    std::vector<int> opened;
    for (int door = 1; door < kFinaleDoor; ++door)
        if (values[static_cast<std::size_t>(door - 1)] == progressValue(door)) opened.push_back(door);
    return opened;
}

void ProgressFile::recordOpened(int door) const {
    TIniFile(m_path).WriteString(kSection, progressKey(door), progressValue(door));
}

void ProgressFile::tidy() const { TIniFile(m_path).Tidy(); }

std::string progressKey(int door) { return "Schl\xFCssel" + std::to_string(door); }

std::string progressValue(int door) { return std::to_string(door); }

std::string programDirectory(const std::string& executablePath) {
    const std::size_t separator = executablePath.find_last_of(directorySeparators());
    if (separator == std::string::npos)
        throw std::logic_error(
            "Assertion fehlgeschlagen: Programmverzeichnis leer (Adventskalender, GetAppPath)");
    return executablePath.substr(0, separator + 1);
}

}  // namespace advent

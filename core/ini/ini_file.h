#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "stored_file.h"

namespace advent {

// Raised when a write to an INI file is refused.
class EIniFileException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An INI file on disk, bound to a path; nothing is touched until it is read or written. Reads take
// no lock, wait at most kWaitBound for a program that holds the file, and never create or change
// anything. A write changes one line and leaves
// every other byte as it was, as a stored file (stored_file.h): a crash leaves the old or the new
// file, two programs writing at once lose nothing.
class TIniFile {
  public:
    static constexpr std::size_t kMaxFileBytes = stored_file::kMaxBytes;
    static constexpr std::chrono::milliseconds kWaitBound = stored_file::kWaitBound;

    explicit TIniFile(std::string path) : m_path(std::move(path)) {}

    // The value of key in section, at most 2047 characters; the default when the file, the
    // section or the key is missing or the file cannot be read. The file is read once for all
    // reads of this object, until it writes.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // The values of several keys of one section, from one pass over the file.
    std::vector<std::string> ReadStrings(const std::string& section, const std::vector<std::string>& keys,
                                         const std::string& defaultValue) const;

    // Stores value under key in section, creating file and section when missing; leaves every
    // other byte as it was. Raises EIniFileException "In <path> kann nicht geschrieben werden"
    // when the file or its folder may not be written.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    // Tidies what a killed writer left beside the file: a finished copy takes the place of a
    // missing file, other temporaries go when no writer holds the file. Never waits or fails.
    void Tidy() const;

  private:
    std::string m_path;
    mutable std::optional<std::optional<std::string>> m_content;  // the file as last read, if read
};

}  // namespace advent

/*
 * Reads and writes INI values by joining the stored-file functions, which handle the disk, to the
 * encoding-aware search and change of a file's bytes. Reads share one cached copy of the content,
 * which a write discards.
 */
#include "ini_file.h"

#include "ini_encoding.h"
#include "stored_file.h"

namespace advent {

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    return ReadStrings(section, {key}, defaultValue).front();
}

std::vector<std::string> TIniFile::ReadStrings(const std::string& section,
                                               const std::vector<std::string>& keys,
                                               const std::string& defaultValue) const {
    // The outer optional says whether a read was tried, the inner one whether it gave content. A
    // failed read is therefore remembered too, and yields defaults until the next write.
    if (!m_content) m_content = stored_file::read(m_path);
    std::vector<std::string> values(keys.size(), defaultValue);
    if (!*m_content) return values;
    const std::vector<std::string_view> names(keys.begin(), keys.end());
    const auto found = ini::findValuesInFile(**m_content, section, names);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (found[i]) values[i] = *found[i];
    return values;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    m_content.reset();  // later reads see the file as this write leaves it
    // The change is made to the content update passes in, not to the cached copy.
    const bool written = stored_file::update(m_path, [&](const std::string& content) {
        return ini::withValueInFile(content, section, key, value);
    });
    if (!written) throw EIniFileException("In " + m_path + " kann nicht geschrieben werden");
}

void TIniFile::Tidy() const { stored_file::tidy(m_path); }

}  // namespace advent

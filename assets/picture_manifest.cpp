#include "picture_manifest.h"

#include <QRegularExpression>
#include <stdexcept>

#include "doors.h"
#include "picture_manifest_text.h"

namespace assets {

std::vector<ManifestEntry> parseManifest(const QString& text) {
    static const QRegularExpression line(
        R"(^(\S+)\s+(\d+)x(\d+)\s+(\S+)\s+(built-in|built-in-progressive|installed)\s*$)");
    std::vector<ManifestEntry> entries;
    for (const QString& raw : text.split('\n')) {
        if (raw.trimmed().isEmpty() || raw.startsWith('#')) continue;
        const QRegularExpressionMatch m = line.match(raw);
        if (!m.hasMatch())
            throw std::runtime_error("picture manifest: cannot read \"" + raw.toStdString() + '"');
        entries.push_back({m.captured(1), QSize(m.captured(2).toInt(), m.captured(3).toInt()), m.captured(4),
                           m.captured(5) != "installed", m.captured(5) == "built-in-progressive"});
    }
    return entries;
}

const std::vector<ManifestEntry>& pictureManifest() {
    static const std::vector<ManifestEntry> entries = parseManifest(QString::fromUtf8(kPictureManifestText));
    return entries;
}

std::vector<std::pair<QString, int>> expand(const ManifestEntry& entry, const std::vector<int>& iconSizes) {
    std::vector<std::pair<QString, int>> names;
    QString name = entry.pattern;
    if (entry.pattern.contains("{door}") || entry.pattern.contains("{content}")) {
        const bool contentOnly = entry.pattern.contains("{content}");
        for (const advent::Door& door : advent::kDoors) {
            if (contentOnly && door.number == advent::kFinaleDoor) continue;
            name = entry.pattern;
            name.replace("{door}", QString::number(door.number))
                .replace("{content}", QString::number(door.number));
            names.emplace_back(name, door.number);
        }
    } else if (entry.pattern.contains("{size}")) {
        for (const int size : iconSizes)
            names.emplace_back(QString(entry.pattern).replace("{size}", QString::number(size)), size);
    } else if (entry.pattern.contains("{finale}")) {
        names.emplace_back(name.replace("{finale}", QString::number(advent::kFinaleDoor)),
                           advent::kFinaleDoor);
    } else {
        names.emplace_back(name, 0);
    }
    return names;
}

QString pictureName(const QString& scene, int door) {
    for (const ManifestEntry& entry : pictureManifest()) {
        if (entry.scene != scene || !entry.builtIn) continue;
        for (const auto& [name, number] : expand(entry, {}))
            if (number == door || door == 0) return name;
    }
    return {};
}

}  // namespace assets

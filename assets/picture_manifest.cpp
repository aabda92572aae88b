/*
 * Parses manifest text into entries and expands their file name patterns into concrete names with
 * numbers. The built-in text is parsed at first use and kept from then on; the lookup by scene and
 * door uses an index built from the expanded entries at its own first use. A line that cannot be
 * read throws, so a caller gets the complete list or none.
 */
#include "picture_manifest.h"

#include <QHash>
#include <QStringList>
#include <stdexcept>

#include "doors.h"
#include "picture_manifest_text.h"

namespace assets {

std::vector<ManifestEntry> parseManifest(const QString& text) {
    std::vector<ManifestEntry> entries;
    for (const QString& raw : text.split('\n')) {
        // A # starts a comment only in the first column.
        if (raw.trimmed().isEmpty() || raw.startsWith('#')) continue;
        const QStringList fields = raw.split(' ', Qt::SkipEmptyParts);
        // With other than four fields the size list stays empty, so `wide` and `high` stay false
        // and the check below rejects the line.
        const QStringList size = fields.size() == 4 ? fields[1].split('x') : QStringList();
        bool wide = false, high = false;
        const QSize pixels = size.size() == 2 ? QSize(size[0].toInt(&wide), size[1].toInt(&high)) : QSize();
        const QString use = fields.value(3);
        if (!wide || !high ||
            (use != "built-in" && use != "built-in-shown" && use != "built-in-progressive" &&
             use != "installed"))
            throw std::runtime_error("picture manifest: cannot read \"" + raw.toStdString() + '"');
        entries.push_back({fields[0], pixels, fields[2], use != "installed", use == "built-in-progressive",
                           use == "built-in-shown"});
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
            // {content} leaves out the finale's door, which {finale} covers under its own scene.
            if (contentOnly && door.number == advent::kFinaleDoor) continue;
            name = entry.pattern;
            name.replace("{door}", QString::number(door.number))
                .replace("{content}", QString::number(door.number));
            names.emplace_back(name, door.number);
        }
    } else if (entry.pattern.contains("{size}")) {
        // No icon sizes, no names.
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
    // Indexed once. (The program names its pictures from the build's table, built_in_pictures.h.)
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> index;
        for (const ManifestEntry& entry : pictureManifest()) {
            if (!entry.builtIn) continue;
            // Entries with {size} therefore add nothing to the index. The others are stored under
            // keys such as "cover/5", or "landscape/0" for a scene without doors.
            for (const auto& [name, number] : expand(entry, {}))
                index.insert(entry.scene + '/' + QString::number(number), name);
        }
        return index;
    }();
    return names.value(scene + '/' + QString::number(door));
}

}  // namespace assets

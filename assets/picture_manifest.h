#pragma once

#include <QSize>
#include <QString>
#include <utility>
#include <vector>

// The picture manifest (pictures.manifest, built into the program): every picture the painter
// draws, by file name pattern, size, scene and use.
namespace assets {

struct ManifestEntry {
    QString pattern;  // a file name, with {door}, {content}, {finale} or {size} in it
    QSize size;
    QString scene;
    bool builtIn = true;
    bool progressive = false;
    bool shown = false;  // its decoded pixels are built in too (<name>.pixels)
};

// The entries of the manifest built into the program.
const std::vector<ManifestEntry>& pictureManifest();

// Parses manifest text; throws std::runtime_error naming the line that cannot be read.
std::vector<ManifestEntry> parseManifest(const QString& text);

// The file names an entry stands for, each with its door number or icon size (0 when none).
std::vector<std::pair<QString, int>> expand(const ManifestEntry& entry, const std::vector<int>& iconSizes);

// The file name of a built-in picture: the scene's picture for a door (0 for a scene without
// doors); empty when the manifest has none.
QString pictureName(const QString& scene, int door = 0);

}  // namespace assets

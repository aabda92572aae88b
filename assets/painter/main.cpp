// Paints every picture that the picture manifest lists into one folder (each JPEG also at twice
// the size, as @2x), and writes the door table beside them (doors.txt) for the end-to-end tests:
//   advent_painter <output folder> <club web address> [<folder of the club's photographs>]
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>

#include "doors.h"
#include "painting.h"
#include "picture_manifest.h"
#include "shown_pixels.h"

namespace {

using namespace painter;
using assets::ManifestEntry;

// The sizes a Windows program's icon carries: the shell picks one for each view and scale.
constexpr int kWindowsIconSizes[] = {16, 24, 32, 48, 256};

struct Inputs {
    QString webAddress;
    QStringList photos;  // empty: the content pictures are painted
};

// The name of a picture's double-size copy: "bild1.jpg" gives "bild1@2x.jpg".
QString denseName(QString name) { return name.insert(name.lastIndexOf('.'), QStringLiteral("@2x")); }

// Writes the picture at its size and at twice its size.
void writeBoth(const QDir& out, const QString& name, QSize size, JpegKind kind, const Scene& scene) {
    writeJpeg(render(size, 1, scene), out.filePath(name), kind);
    writeJpeg(render(size, 2, scene), out.filePath(denseName(name)), kind);
}

void writeChecked(const QImage& image, QSize size, const QString& path) {
    if (image.size() != size) throw std::runtime_error(path.toStdString() + ": painted at another size");
    if (path.endsWith(".ico"))
        writeIco(image, path);
    else
        writePng(image, path);
}

// Paints one picture of the manifest: `number` is its door or icon size, where it has one.
void paintPicture(const QDir& out, const ManifestEntry& entry, const QString& name, int number,
                  const Inputs& in) {
    const JpegKind kind = entry.progressive ? JpegKind::Progressive : JpegKind::Baseline;
    const QString& scene = entry.scene;
    if (scene == "landscape") {
        writeBoth(out, name, entry.size, kind, [&](QPainter& p) { drawLandscape(p, in.webAddress); });
    } else if (scene == "finale") {
        writeBoth(out, name, entry.size, kind, [&](QPainter& p) { drawFinale(p, in.webAddress); });
    } else if (scene == "cover") {
        writeBoth(out, name, entry.size, kind, [number](QPainter& p) { drawCover(p, number); });
    } else if (scene == "portrait" && !in.photos.isEmpty()) {
        const QString& photo = in.photos[number - 1];
        writeJpeg(squarePhoto(photo, entry.size.width()), out.filePath(name));
        writeJpeg(squarePhoto(photo, 2 * entry.size.width()), out.filePath(denseName(name)));
    } else if (scene == "portrait") {
        writeBoth(out, name, entry.size, kind, [number](QPainter& p) { drawPortrait(p, number); });
    } else if (scene == "author") {
        writeBoth(out, name, entry.size, kind, drawAuthorPhoto);
    } else if (scene == "icon") {
        writeChecked(paintIcon(), entry.size, out.filePath(name));
    } else if (scene == "windows-icon") {
        std::vector<QImage> images;
        for (const int size : kWindowsIconSizes) images.push_back(paintThemeIcon(size));
        writeIconGroup(images, out.filePath(name));
    } else if (scene == "theme-icon") {
        writeChecked(paintThemeIcon(number), QSize(number, number), out.filePath(name));
    } else {
        throw std::runtime_error("the manifest names an unknown scene: " + scene.toStdString());
    }
}

// The parts of the landscape that can ever be seen: all but each door's box as far as both its
// cover and the picture its opening shows fill it (the finale fills the whole calendar, so at
// least its door's box). Parts of the same width one above the other are joined.
std::vector<QRect> visibleLandscape(QSize landscape) {
    QSize cover, content, finale;
    for (const ManifestEntry& entry : assets::pictureManifest()) {
        if (entry.scene == "cover") cover = entry.size;
        if (entry.scene == "portrait") content = entry.size;
        if (entry.scene == "finale") finale = entry.size;
    }
    QRegion visible(QRect(QPoint(0, 0), landscape));
    for (const advent::Door& door : advent::kDoors) {
        const QPoint corner(door.left, door.top);
        const QSize opened = door.number == advent::kFinaleDoor ? finale : content;
        visible -= QRect(corner, QSize(advent::kDoorSize, advent::kDoorSize)) & QRect(corner, cover) &
                   QRect(corner, opened);
    }
    std::vector<QRect> pieces;
    for (const QRect& band : visible) {
        const auto above = std::find_if(pieces.begin(), pieces.end(), [&](const QRect& piece) {
            return piece.left() == band.left() && piece.right() == band.right() &&
                   piece.bottom() + 1 == band.top();
        });
        if (above != pieces.end())
            above->setBottom(band.bottom());
        else
            pieces.push_back(band);
    }
    return pieces;
}

// Paints it, and for a picture the first frame shows, adds its decoded pixels to the file of them
// beside the pictures: of the landscape only what can be seen.
void paint(const QDir& out, const ManifestEntry& entry, const QString& name, int number, const Inputs& in,
           std::vector<std::pair<QString, QByteArray>>& shown) {
    paintPicture(out, entry, name, number, in);
    if (entry.shown)
        shown.emplace_back(
            name, decodedPixels(out.filePath(name), entry.scene == "landscape" ? visibleLandscape(entry.size)
                                                                               : std::vector<QRect>()));
}

// The calendar's place and client size: frame corner x and y, client width and height.
void writeWindowTable(const QDir& out) {
    std::ofstream table(out.filePath("window.txt").toStdString());
    table << advent::kCalendarFrameCorner.x << ' ' << advent::kCalendarFrameCorner.y << ' '
          << advent::kCalendarClientSize.width << ' ' << advent::kCalendarClientSize.height << '\n';
    if (!table.flush()) throw std::runtime_error("cannot write window.txt");
}

// One line per door: number, left, top, cover picture, content picture.
void writeDoorTable(const QDir& out) {
    std::ofstream table(out.filePath("doors.txt").toStdString());
    for (const advent::Door& door : advent::kDoors) {
        const bool finale = door.number == advent::kFinaleDoor;
        table << door.number << ' ' << door.left << ' ' << door.top << ' '
              << assets::pictureName("cover", door.number).toStdString() << ' '
              << assets::pictureName(finale ? "finale" : "portrait", door.number).toStdString() << '\n';
    }
    if (!table.flush()) throw std::runtime_error("cannot write doors.txt");
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: advent_painter <output folder> <club web address> [<photo folder>]\n");
        return 2;
    }
    try {
        const QDir out(QString::fromLocal8Bit(argv[1]));
        if (!QDir().mkpath(out.path())) throw std::runtime_error("cannot create " + out.path().toStdString());
        const Inputs inputs{QString::fromUtf8(argv[2]),
                            argc == 4 ? clubPhotos(QString::fromLocal8Bit(argv[3])) : QStringList()};
        std::vector<std::pair<QString, QByteArray>> shown;
        for (const ManifestEntry& entry : assets::pictureManifest())
            for (const auto& [name, number] : assets::expand(entry, {ADVENT_ICON_SIZES}))
                paint(out, entry, name, number, inputs, shown);
        writeFile(out.filePath(forms::kShownPixelsFile), forms::shownPixelsFile(shown));
        writeDoorTable(out);
        writeWindowTable(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "advent_painter: %s\n", e.what());
        return 1;
    }
    return 0;
}

/*
 * Picks the club's photographs from a folder and turns a single one into a square picture. Only
 * paths are chosen at first: nothing is decoded until squarePhoto reads a file, so a damaged
 * photograph is counted by clubPhotos and throws later.
 */
#include <QDir>
#include <QImageReader>
#include <stdexcept>

#include "doors.h"
#include "painting.h"

namespace painter {

QStringList clubPhotos(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists())
        throw std::runtime_error("ADVENT_PHOTO_DIR " + folder.toStdString() + " does not exist");
    const QStringList names =
        dir.entryList({"*.jpg", "*.jpeg", "*.png", "*.JPG", "*.JPEG", "*.PNG"}, QDir::Files, QDir::Name);
    // Files beyond this count are ignored, so a new file that sorts early pushes the last one out.
    constexpr int needed = advent::kDoorCount - 1;
    if (names.size() < needed)
        throw std::runtime_error("ADVENT_PHOTO_DIR " + folder.toStdString() + " holds " +
                                 std::to_string(names.size()) +
                                 " photographs (JPEG or PNG); the calendar needs " + std::to_string(needed));
    QStringList files;
    for (int i = 0; i < needed; ++i) files << dir.filePath(names[i]);
    return files;
}

QImage squarePhoto(const QString& file, int size) {
    QImageReader reader(file);
    reader.setAutoTransform(true);  // photographs taken upright show upright
    const QImage photo = reader.read();
    if (photo.isNull())
        throw std::runtime_error("cannot read the photograph " + file.toStdString() + ": " +
                                 reader.errorString().toStdString());
    const int side = std::min(photo.width(), photo.height());
    // The halves are whole numbers: 601 x 400 gives side 400 starting at x = 100, leaving 101
    // columns off on the right.
    const QImage square = photo.copy((photo.width() - side) / 2, (photo.height() - side) / 2, side, side);
    return square.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace painter

// Paints every picture of the program into one folder, each also at twice the size (@2x):
//   advent_painter <output folder> <club web address> [<folder of the club's photographs>]
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <exception>

#include "painting.h"

namespace {

using namespace painter;

// Writes the picture at its size and at twice its size.
void writeBoth(const QDir& out, const QString& name, QSize size, const Scene& scene,
               JpegKind kind = JpegKind::Baseline) {
    writeJpeg(render(size, 1, scene), out.filePath(name + ".jpg"), kind);
    writeJpeg(render(size, 2, scene), out.filePath(name + "@2x.jpg"), kind);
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
        const QString webAddress = QString::fromUtf8(argv[2]);
        const QStringList photos = argc == 4 ? clubPhotos(QString::fromLocal8Bit(argv[3])) : QStringList();
        const QSize calendar(kCalendarWidth, kCalendarHeight), door(kDoorPixels, kDoorPixels);

        writeBoth(out, "hintergrund", calendar, [&](QPainter& p) { drawLandscape(p, webAddress); });
        writeBoth(out, "bild24", calendar, [&](QPainter& p) { drawFinale(p, webAddress); });
        for (int n = 1; n <= 24; ++n) {
            writeBoth(out, QString("image%1").arg(n), door, [n](QPainter& p) { drawCover(p, n); });
            if (n == 24) continue;
            const QString name = QString("bild%1").arg(n);
            if (photos.isEmpty()) {
                writeBoth(out, name, door, [n](QPainter& p) { drawPortrait(p, n); });
            } else {
                writeJpeg(squarePhoto(photos[n - 1], kDoorPixels), out.filePath(name + ".jpg"));
                writeJpeg(squarePhoto(photos[n - 1], 2 * kDoorPixels), out.filePath(name + "@2x.jpg"));
            }
        }
        writeBoth(out, "authorphoto", QSize(kPhotoWidth, kPhotoHeight), drawAuthorPhoto,
                  JpegKind::Progressive);
        const QImage icon = paintIcon();
        writePng(icon, out.filePath("mainicon.png"));
        writeIco(icon, out.filePath("mainicon.ico"));
        for (const int size : {ADVENT_ICON_SIZES})
            writePng(paintThemeIcon(size), out.filePath(QString("icon-%1.png").arg(size)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "advent_painter: %s\n", e.what());
        return 1;
    }
    return 0;
}

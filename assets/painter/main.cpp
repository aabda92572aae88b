// Paints every picture of the calendar into one folder:
//   advent_painter <output folder> <club web address>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "painting.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: advent_painter <output folder> <club web address>\n");
        return 2;
    }
    try {
        const QDir out(QString::fromLocal8Bit(argv[1]));
        if (!QDir().mkpath(out.path())) throw std::runtime_error("cannot create " + out.path().toStdString());
        const QString webAddress = QString::fromUtf8(argv[2]);
        painter::writeJpeg(painter::paintLandscape(webAddress), out.filePath("hintergrund.jpg"));
        painter::writeJpeg(painter::paintFinale(webAddress), out.filePath("bild24.jpg"));
        for (int door = 1; door <= 24; ++door) {
            painter::writeJpeg(painter::paintCover(door), out.filePath(QString("image%1.jpg").arg(door)));
            if (door < 24)
                painter::writeJpeg(painter::paintPortrait(door), out.filePath(QString("bild%1.jpg").arg(door)));
        }
        painter::writePng(painter::paintIcon(), out.filePath("mainicon.png"));
        painter::writeJpeg(painter::paintAuthorPhoto(), out.filePath("authorphoto.jpg"), painter::JpegKind::Progressive);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "advent_painter: %s\n", e.what());
        return 1;
    }
    return 0;
}

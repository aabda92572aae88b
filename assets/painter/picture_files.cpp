#include <QImageWriter>
#include <stdexcept>

#include "painting.h"

namespace painter {
namespace {

constexpr int kDotsPerMeterAt72Dpi = 2835;  // 72 dpi, as the JFIF header stores it

void write(const QImage& image, const QString& path, const char* format, int quality, bool progressive) {
    QImage copy = image.convertToFormat(QImage::Format_RGB32);
    copy.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
    copy.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
    QImageWriter writer(path, format);
    if (quality >= 0) writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(copy))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
}

}  // namespace

void writeJpeg(const QImage& image, const QString& path, JpegKind kind) {
    write(image, path, "jpeg", 90, kind == JpegKind::Progressive);
}

void writePng(const QImage& image, const QString& path) {
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
}

}  // namespace painter

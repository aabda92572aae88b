/*
 * Turns painted scenes into image files. A scene is rendered to a QImage, which Qt's writers
 * encode as JPEG or PNG, while both kinds of Windows icon are assembled byte by byte in memory and
 * then written in one call. The pixels for the first frame are taken from a JPEG read back from
 * disk, so that file has to be written first. Failures to open, encode or write end in an
 * exception that carries the path.
 */
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <array>
#include <cstdint>
#include <stdexcept>

#include "jpeg_decoder.h"
#include "painting.h"
#include "shown_pixels.h"

namespace painter {
namespace {

constexpr int kDotsPerMeterAt72Dpi = 2835;  // 72 dpi, as the JFIF header stores it

// Always throws, so callers carry on after it without a return of their own.
void fail(const QString& path, const QString& why) {
    throw std::runtime_error("cannot write " + path.toStdString() + ": " + why.toStdString());
}

// The standard 16 colours of Windows icons, in palette order.
constexpr std::array<QRgb, 16> kStandardPalette = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

// Compares squared distances in RGB and ignores alpha. The strict comparison gives a tie to the
// lower index. A palette colour finds itself at distance 0: pure red gives 9.
int nearestPaletteIndex(QRgb colour) {
    int best = 0;
    int bestDistance = INT32_MAX;
    for (int i = 0; i < 16; ++i) {
        const QRgb c = kStandardPalette[static_cast<std::size_t>(i)];
        const int dr = qRed(c) - qRed(colour), dg = qGreen(c) - qGreen(colour), db = qBlue(c) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Appends the lowest `bytes` bytes of the value, least significant first: 744 (0x2E8) in 4 bytes
// becomes E8 02 00 00.
void putLittleEndian(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

QImage render(QSize size, int scale, const Scene& scene) {
    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The scene keeps its own coordinates: at scale 2, a point drawn at (50, 50) lands on pixel
    // (100, 100) of an image twice as wide and high.
    p.scale(scale, scale);
    scene(p);
    return image;
}

void writeJpeg(const QImage& image, const QString& path, JpegKind kind) {
    // The resolution is set on a copy because the caller's image is const; RGB32 also leaves no
    // alpha channel to encode.
    QImage copy = image.convertToFormat(QImage::Format_RGB32);
    copy.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
    copy.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(kind == JpegKind::Progressive);
    if (!writer.write(copy)) fail(path, writer.errorString());
}

QByteArray decodedPixels(const QString& jpegPath, const std::vector<QRect>& pieces) {
    QFile jpeg(jpegPath);
    if (!jpeg.open(QIODevice::ReadOnly)) fail(jpegPath, jpeg.errorString());
    // Decoding the written file, rather than taking the painted image, keeps the losses of JPEG
    // compression in the pixels, so they match what the program would decode itself.
    const QImage image = forms::decodeJpeg(jpeg.readAll());
    if (image.isNull() || image.format() != QImage::Format_RGB32) fail(jpegPath, "the JPEG does not decode");
    const std::vector<QRect> all = {image.rect()};
    return forms::shownPixels(image, pieces.empty() ? all : pieces);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    // The flush brings out errors of buffered writing here, where they can still be reported; the
    // destructor could not pass them on.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        fail(path, out.errorString());
}

void writePng(const QImage& image, const QString& path) {
    QImageWriter writer(path, "png");
    if (!writer.write(image)) fail(path, writer.errorString());
}

// The image has to be square, since the width serves as the height too, and its width a multiple
// of 8, so that colour rows fill whole 32-bit units without padding.
void writeIco(const QImage& image, const QString& path) {
    const int size = image.width();
    const int xorRow = size / 2;                // 4 bits a pixel
    const int andRow = ((size + 31) / 32) * 4;  // 1 bit a pixel, rows padded to 32 bits
    // Header, palette, colour rows and mask rows: for 32 x 32 pixels that is 40 + 64 + 512 + 128 =
    // 744 bytes.
    const int bitmapBytes = 40 + 16 * 4 + size * xorRow + size * andRow;
    QByteArray ico;
    putLittleEndian(ico, 0, 2);  // reserved
    putLittleEndian(ico, 1, 2);  // an icon
    putLittleEndian(ico, 1, 2);  // one image
    // Width and height have one byte each in the directory entry.
    ico.append(static_cast<char>(size));
    ico.append(static_cast<char>(size));
    ico.append(static_cast<char>(16));  // colours
    ico.append('\0');
    putLittleEndian(ico, 1, 2);  // planes
    putLittleEndian(ico, 4, 2);  // bits a pixel
    putLittleEndian(ico, static_cast<std::uint32_t>(bitmapBytes), 4);
    // The 6-byte file header and one 16-byte directory entry come before the image.
    putLittleEndian(ico, 22, 4);  // where the image starts
    // BITMAPINFOHEADER; the height counts the colour bitmap and the mask.
    for (const auto& [value, bytes] : std::initializer_list<std::pair<std::uint32_t, int>>{
             {40, 4},
             {static_cast<std::uint32_t>(size), 4},
             {static_cast<std::uint32_t>(2 * size), 4},
             {1, 2},
             {4, 2},
             {0, 4},
             {static_cast<std::uint32_t>(size * (xorRow + andRow)), 4},
             {0, 4},
             {0, 4},
             {16, 4},
             {0, 4}})
        putLittleEndian(ico, value, bytes);
    // Palette entries are stored blue, green, red and a zero byte.
    for (const QRgb c : kStandardPalette) {
        ico.append(static_cast<char>(qBlue(c)));
        ico.append(static_cast<char>(qGreen(c)));
        ico.append(static_cast<char>(qRed(c)));
        ico.append('\0');
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = size - 1; y >= 0; --y)  // bottom-up rows
        for (int x = 0; x < size; x += 2) {
            // Transparent pixels take index 0, black, because Windows combines the colours with
            // the background by XOR where the mask is set, and black leaves it unchanged.
            const auto index = [&](int px) {
                const QRgb c = argb.pixel(px, y);
                return qAlpha(c) < 128 ? 0 : nearestPaletteIndex(c);
            };
            // Two pixels share a byte, the left one in the high four bits.
            ico.append(static_cast<char>((index(x) << 4) | index(x + 1)));
        }
    // A set mask bit means transparent, with the leftmost pixel in the highest bit: x = 10 sets
    // 0x20 in byte 1. The alpha threshold must stay the same as for the colours above.
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(andRow, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(argb.pixel(x, y)) < 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        ico.append(row);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) fail(path, file.errorString());
}

void writeIconGroup(const std::vector<QImage>& images, const QString& path) {
    QByteArray header;
    QByteArray data;
    putLittleEndian(header, 0, 2);  // reserved
    putLittleEndian(header, 1, 2);  // an icon
    putLittleEndian(header, static_cast<std::uint32_t>(images.size()), 2);
    // Image data begins after the 6-byte header and 16 bytes of directory per image: five images
    // start at 86.
    const auto firstImage = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "png"))
            fail(path, "cannot encode PNG");
        header.append(static_cast<char>(image.width() % 256));  // 256 is written as 0
        header.append(static_cast<char>(image.height() % 256));
        header.append('\0');  // no palette
        header.append('\0');
        putLittleEndian(header, 1, 2);   // planes
        putLittleEndian(header, 32, 2);  // bits a pixel
        putLittleEndian(header, static_cast<std::uint32_t>(png.size()), 4);
        // The offset uses the length of the data gathered so far, so the PNG may be appended only
        // after its entry is written.
        putLittleEndian(header, firstImage + static_cast<std::uint32_t>(data.size()), 4);
        data.append(png);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header + data) != header.size() + data.size())
        fail(path, file.errorString());
}

}  // namespace painter

/*
 * Turns chosen rectangles of a picture into one block of little-endian words, and such a block
 * back into images. The writer puts a header and a table of rectangles before the pixels, so the
 * reader can check each rectangle and then step through the pixels in table order. The images it
 * returns point into the block itself, and one bad entry rejects the whole block.
 */
#include "shown_pixels.h"

#include <QtEndian>
#include <cstdint>

namespace forms {
namespace {

constexpr std::uint32_t kMagic = 0x50564441;  // "ADVP"
constexpr qsizetype kWord = 4;
constexpr qsizetype kHeaderWords = 4;
constexpr qsizetype kPieceWords = 4;

void putWord(QByteArray& out, std::uint32_t value) {
    const std::uint32_t little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), kWord);
}

// index counts words, not bytes: index 3 reads the four bytes from offset 12.
std::uint32_t wordAt(const uchar* bytes, qsizetype index) {
    return qFromLittleEndian<std::uint32_t>(bytes + index * kWord);
}

}  // namespace

QByteArray shownPixels(const QImage& picture, const std::vector<QRect>& pieces) {
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    for (const std::uint32_t word : {kMagic, std::uint32_t(pixels.width()), std::uint32_t(pixels.height()),
                                     std::uint32_t(pieces.size())})
        putWord(out, word);
    for (const QRect& piece : pieces)
        for (const int value : {piece.x(), piece.y(), piece.width(), piece.height()})
            putWord(out, std::uint32_t(value));
    // bottom() is the last row inside the piece, hence the <=.
    for (const QRect& piece : pieces)
        for (int y = piece.top(); y <= piece.bottom(); ++y)
            out.append(reinterpret_cast<const char*>(pixels.constScanLine(y)) + qsizetype{piece.x()} * kWord,
                       qsizetype{piece.width()} * kWord);
    return out;
}

ShownPixels readShownPixels(const uchar* bytes, qsizetype size) {
    // QImage needs 32-bit pixels on a 4-byte boundary, and the header must be there in full before
    // its words are read.
    if (bytes == nullptr || reinterpret_cast<std::uintptr_t>(bytes) % kWord != 0 ||
        size < kHeaderWords * kWord)
        return {};
    const std::uint32_t width = wordAt(bytes, 1), height = wordAt(bytes, 2), count = wordAt(bytes, 3);
    constexpr std::uint32_t kLargest = 1 << 15;  // QImage's own limit on a side
    if (wordAt(bytes, 0) != kMagic || width == 0 || height == 0 || width > kLargest || height > kLargest ||
        count == 0 || count > std::uint32_t((size / kWord - kHeaderWords) / kPieceWords))
        return {};
    ShownPixels shown{QSize(int(width), int(height)), {}};
    std::vector<PicturePiece>& pieces = shown.pieces;
    pieces.reserve(count);
    // The pixels begin behind the table: with two pieces at (4 + 2 * 4) * 4 = 48.
    qsizetype at = (kHeaderWords + qsizetype{count} * kPieceWords) * kWord;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype word = kHeaderWords + i * kPieceWords;
        const std::uint32_t left = wordAt(bytes, word), top = wordAt(bytes, word + 1);
        const std::uint32_t wide = wordAt(bytes, word + 2), high = wordAt(bytes, word + 3);
        // Each within the picture, so no sum below overflows.
        if (wide == 0 || high == 0 || left >= width || top >= height || wide > width - left ||
            high > height - top)
            return {};
        // Widened before multiplying, since sides of 32768 would give 4294967296 bytes, one more
        // than 32 bits can hold.
        const qsizetype length = qsizetype{wide} * high * kWord;
        if (length > size - at) return {};
        pieces.push_back(
            {QRect(int(left), int(top), int(wide), int(high)),
             QImage(bytes + at, int(wide), int(high), qsizetype{wide} * kWord, QImage::Format_RGB32)});
        at += length;
    }
    // Bytes left over after the last piece make the block invalid too.
    if (at != size) return {};
    return shown;
}

}  // namespace forms

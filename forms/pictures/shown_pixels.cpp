/*
 * Packs decoded pixels into little-endian words and reads them back as images. shownPixels makes
 * one picture's block and shownPixelsFile joins named blocks behind an index; findShownPixels cuts
 * one block out again, and readShownPixels lays images over it. Neither reader copies pixels, so
 * the views and images are good only while the file's bytes live. Both check lengths against the
 * bytes that remain, and give an empty result when the layout does not add up.
 */
#include "shown_pixels.h"

#include <QtEndian>
#include <cstdint>

namespace forms {
namespace {

// Written low byte first, so this value is stored as the bytes 41 44 56 50.
constexpr std::uint32_t kMagic = 0x50564441;      // "ADVP"
constexpr std::uint32_t kFileMagic = 0x53564441;  // "ADVS"
constexpr qsizetype kWord = 4;
constexpr qsizetype kHeaderWords = 4;
constexpr qsizetype kPieceWords = 4;

void putWord(QByteArray& out, std::uint32_t value) {
    const std::uint32_t little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), kWord);
}

// The little-endian word that starts at byte `at`.
std::uint32_t wordAt(const uchar* bytes, qsizetype at) {
    return qFromLittleEndian<std::uint32_t>(bytes + at);
}

// Rounds up to a multiple of four: 5 becomes 8, while 8 stays 8.
qsizetype wholeWords(qsizetype bytes) { return (bytes + kWord - 1) / kWord * kWord; }

}  // namespace

QByteArray shownPixelsFile(const std::vector<std::pair<QString, QByteArray>>& pixelsByName) {
    QByteArray out;
    putWord(out, kFileMagic);
    putWord(out, std::uint32_t(pixelsByName.size()));
    for (const auto& [name, pixels] : pixelsByName) {
        const QByteArray utf8 = name.toUtf8();
        putWord(out, std::uint32_t(utf8.size()));
        out.append(utf8);
        // The stored length is that of the unpadded name. The padding keeps the next word, and the
        // first pixels after the index, on a 4-byte boundary counted from the file's start, which
        // readShownPixels relies on.
        out.append(wholeWords(utf8.size()) - utf8.size(), '\0');
        putWord(out, std::uint32_t(pixels.size()));
    }
    for (const auto& [name, pixels] : pixelsByName) out.append(pixels);
    return out;
}

QByteArrayView findShownPixels(QByteArrayView file, QStringView name) {
    const auto* bytes = reinterpret_cast<const uchar*>(file.data());
    const qsizetype size = file.size();
    if (size < 2 * kWord || wordAt(bytes, 0) != kFileMagic) return {};
    const qsizetype count = wordAt(bytes, kWord);
    const QByteArray wanted = name.toUtf8();
    // The entries first; the pixels follow them, in the same order.
    qsizetype at = 2 * kWord;
    qsizetype pixels = 0;  // the pixels' length so far
    qsizetype foundAt = -1, foundLength = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (size - at < kWord) return {};
        const qsizetype nameLength = wordAt(bytes, at);
        at += kWord;
        // The second test also covers the length word behind the padded name, so the read below
        // stays inside the file.
        if (nameLength > size - at || wholeWords(nameLength) + kWord > size - at) return {};
        // The first of several equal names wins. The walk still goes on, since the pixels start
        // only after the last entry.
        const bool match = foundAt < 0 && file.sliced(at, nameLength) == QByteArrayView(wanted);
        at += wholeWords(nameLength);
        const qsizetype length = wordAt(bytes, at);
        at += kWord;
        if (match) {
            foundAt = pixels;
            foundLength = length;
        }
        if (length > size - pixels) return {};
        pixels += length;
    }
    // The lengths must fill the rest of the file exactly. A single entry with a 5-byte name puts
    // the pixels at 8 + 4 + 8 + 4 = 24.
    if (foundAt < 0 || pixels != size - at) return {};
    return file.sliced(at + foundAt, foundLength);
}

QByteArray shownPixels(const QImage& picture, const std::vector<QRect>& pieces) {
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    for (const std::uint32_t word : {kMagic, std::uint32_t(pixels.width()), std::uint32_t(pixels.height()),
                                     std::uint32_t(pieces.size())})
        putWord(out, word);
    for (const QRect& piece : pieces)
        for (const int value : {piece.x(), piece.y(), piece.width(), piece.height()})
            putWord(out, std::uint32_t(value));
    // Each piece must lie within the picture, as its coordinates are used unchecked. Rows are
    // packed without padding.
    for (const QRect& piece : pieces)
        for (int y = piece.top(); y <= piece.bottom(); ++y)
            out.append(reinterpret_cast<const char*>(pixels.constScanLine(y)) + qsizetype{piece.x()} * kWord,
                       qsizetype{piece.width()} * kWord);
    return out;
}

ShownPixels readShownPixels(const uchar* bytes, qsizetype size) {
    if (bytes == nullptr || reinterpret_cast<std::uintptr_t>(bytes) % kWord != 0 ||
        size < kHeaderWords * kWord)
        return {};
    const std::uint32_t width = wordAt(bytes, kWord), height = wordAt(bytes, 2 * kWord),
                        count = wordAt(bytes, 3 * kWord);
    constexpr std::uint32_t kLargest = 1 << 15;  // QImage's own limit on a side
    // Dividing the size bounds count without a product that could overflow: 48 bytes are 12 words,
    // room for at most (12 - 4) / 4 = 2 pieces.
    if (wordAt(bytes, 0) != kMagic || width == 0 || height == 0 || width > kLargest || height > kLargest ||
        count == 0 || count > std::uint32_t((size / kWord - kHeaderWords) / kPieceWords))
        return {};
    ShownPixels shown{QSize(int(width), int(height)), {}};
    std::vector<PicturePiece>& pieces = shown.pieces;
    pieces.reserve(count);
    qsizetype at = (kHeaderWords + qsizetype{count} * kPieceWords) * kWord;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype entry = (kHeaderWords + i * kPieceWords) * kWord;
        const std::uint32_t left = wordAt(bytes, entry), top = wordAt(bytes, entry + kWord);
        const std::uint32_t wide = wordAt(bytes, entry + 2 * kWord), high = wordAt(bytes, entry + 3 * kWord);
        // Each within the picture, so no sum below overflows.
        if (wide == 0 || high == 0 || left >= width || top >= height || wide > width - left ||
            high > height - top)
            return {};
        const qsizetype length = qsizetype{wide} * high * kWord;
        if (length > size - at) return {};
        // QImage neither copies nor owns these bytes; the row length is passed because the rows
        // are packed.
        pieces.push_back(
            {QRect(int(left), int(top), int(wide), int(high)),
             QImage(bytes + at, int(wide), int(high), qsizetype{wide} * kWord, QImage::Format_RGB32)});
        at += length;
    }
    if (at != size) return {};
    return shown;
}

}  // namespace forms

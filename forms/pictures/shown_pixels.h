#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QRect>
#include <QStringView>
#include <utility>
#include <vector>

namespace forms {

// A part of a picture, carried as its decoded pixels.
struct PicturePiece {
    QRect rect;    // where it lies in the picture
    QImage image;  // its pixels, left where they are carried
};

// The decoded pixels of a picture that the first frame shows, built into the program so that it
// is shown undecoded and uncopied: the whole picture in one piece, or only the parts of it that
// can ever be seen. Little-endian 32-bit words: "ADVP", the picture's width and height, the number
// of pieces and each piece's left, top, width and height; then each piece's rows in turn, four
// bytes a pixel (RGB32).
QByteArray shownPixels(const QImage& picture, const std::vector<QRect>& pieces);

// The file beside the pictures that holds the pixels of all of them that the first frame shows,
// so that the program looks up one file, not one for each: "ADVS", the number of pictures, then
// for each the length of its file name, the name (UTF-8, padded with zeros to whole words) and
// the length of its pixels; then each picture's pixels in turn, as above.
inline constexpr char kShownPixelsFile[] = "shown.pixels";
QByteArray shownPixelsFile(const std::vector<std::pair<QString, QByteArray>>& pixelsByName);
// The pixels of the picture of that file name in such a file; empty when it holds none, or is no
// such file.
QByteArrayView findShownPixels(QByteArrayView file, QStringView name);

struct ShownPixels {
    QSize pictureSize;
    std::vector<PicturePiece> pieces;
};

// The picture's size and its pieces, each image over the bytes themselves (which must outlive
// it); nothing (no size, no pieces) when the bytes are no such file, or do not start on a 4-byte
// boundary.
ShownPixels readShownPixels(const uchar* bytes, qsizetype size);

}  // namespace forms

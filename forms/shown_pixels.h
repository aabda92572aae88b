#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <vector>

namespace forms {

// A part of a picture, carried as its decoded pixels.
struct PicturePiece {
    QRect rect;    // where it lies in the picture
    QImage image;  // its pixels, left where they are carried
};

// The decoded pixels of a picture that the first frame shows, built into the program beside its
// JPEG (<name>.pixels) so that it is shown undecoded and uncopied: the whole picture in one piece,
// or only the parts of it that can ever be seen. Little-endian 32-bit words: "ADVP", the picture's
// width and height, the number of pieces and each piece's left, top, width and height; then each
// piece's rows in turn, four bytes a pixel (RGB32).
QByteArray shownPixels(const QImage& picture, const std::vector<QRect>& pieces);

struct ShownPixels {
    QSize pictureSize;
    std::vector<PicturePiece> pieces;
};

// The picture's size and its pieces, each image over the bytes themselves (which must outlive
// it); nothing (no size, no pieces) when the bytes are no such file, or do not start on a 4-byte
// boundary.
ShownPixels readShownPixels(const uchar* bytes, qsizetype size);

}  // namespace forms

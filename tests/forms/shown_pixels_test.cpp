// The file of the pixels the first frame shows: what the painter writes, the program reads back,
// and what is no such file yields nothing rather than pixels read out of bounds.
#include <gtest/gtest.h>

#include <QtEndian>
#include <cstdint>
#include <functional>

#include "shown_pixels.h"

namespace {

// In a picture as small as 30 by 20 no two pixels are alike, so a piece read from the wrong place
// or with the wrong row length shows. Pixel (29, 19) is (203, 209, 48).
QImage gradient(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256));
    return image;
}

// Bytes on a 4-byte boundary, as the program's resources keep them.
struct Aligned {
    QByteArray bytes;
    explicit Aligned(QByteArray b) : bytes(std::move(b)) {}
    // The images in the result point into bytes, so this object must outlive any use of their
    // pixels.
    forms::ShownPixels read() const {
        return forms::readShownPixels(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    }
};

// Words count from 0 and take 4 bytes each: word 3 is bytes 12 to 15.
void setWord(QByteArray& bytes, qsizetype word, std::uint32_t value) {
    qToLittleEndian(value, bytes.data() + word * 4);
}

TEST(ShownPixels, PiecesReadBackAsThePicturesOwnPixels) {
    const QImage picture = gradient({30, 20});
    // Pieces of different widths that touch the right and bottom edges and leave a gap, x 10 to 24
    // in rows 5 to 19.
    const std::vector<QRect> pieces = {{0, 0, 30, 5}, {0, 5, 10, 15}, {25, 5, 5, 15}};
    const Aligned file(forms::shownPixels(picture, pieces));
    const forms::ShownPixels shown = file.read();
    EXPECT_EQ(shown.pictureSize, QSize(30, 20));
    ASSERT_EQ(shown.pieces.size(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(shown.pieces[i].rect, pieces[i]);
        EXPECT_TRUE(shown.pieces[i].image == picture.copy(pieces[i])) << i;
        // Left where the bytes are: nothing copied.
        EXPECT_GE(shown.pieces[i].image.constBits(), reinterpret_cast<const uchar*>(file.bytes.constData()));
        EXPECT_LT(shown.pieces[i].image.constBits(),
                  reinterpret_cast<const uchar*>(file.bytes.constData()) + file.bytes.size());
    }
}

TEST(ShownPixels, WhatIsNoSuchFileGivesNoPieces) {
    const QByteArray good = forms::shownPixels(gradient({8, 6}), {{0, 0, 8, 3}, {2, 3, 4, 3}});
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> spoil;
    };
    // Word 3 holds the number of pieces, and each piece takes four words from word 4 on, so 4 + 4
    // is the second piece's x and 4 + 6 its width. With x 7 and width 4 it would end at 11 in a
    // picture 8 wide; x 2 plus 0xFFFFFFFE is 0 in 32 bits, which a plain sum would let pass.
    const Case cases[] = {
        {"another magic", [](QByteArray& b) { b[0] = 'X'; }},
        {"cut short", [](QByteArray& b) { b.chop(4); }},
        {"a word too long", [](QByteArray& b) { b.append(4, '\0'); }},
        {"no header", [](QByteArray& b) { b.truncate(12); }},
        {"no pieces", [](QByteArray& b) { setWord(b, 3, 0); }},
        {"more pieces than the file holds", [](QByteArray& b) { setWord(b, 3, 0xFFFFFFFF); }},
        {"a piece beyond the right edge", [](QByteArray& b) { setWord(b, 4 + 4, 7); }},
        {"a piece of no width", [](QByteArray& b) { setWord(b, 4 + 6, 0); }},
        {"a width that wraps around", [](QByteArray& b) { setWord(b, 4 + 6, 0xFFFFFFFE); }},
        {"a side beyond QImage's", [](QByteArray& b) { setWord(b, 1, 1u << 20); }},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so that each case has just one fault.
        QByteArray spoilt = good;
        c.spoil(spoilt);
        // The bytes are gone after this statement; only the number of pieces and the size may be
        // looked at below.
        const forms::ShownPixels shown = Aligned(spoilt).read();
        EXPECT_TRUE(shown.pieces.empty()) << c.name;
        EXPECT_TRUE(shown.pictureSize.isEmpty()) << c.name;
    }
    // Without this, a reader that refused everything would pass the cases above.
    EXPECT_EQ(Aligned(good).read().pieces.size(), 2u) << "the unspoilt file reads";
    // Off a 4-byte boundary the pixels cannot be shown where they are.
    const QByteArray shifted = QByteArray(1, '\0') + good;
    // The same good bytes, one address further on: only the alignment differs.
    EXPECT_TRUE(forms::readShownPixels(reinterpret_cast<const uchar*>(shifted.constData()) + 1, good.size())
                    .pieces.empty());
}

TEST(ShownPixels, TheFileOfAllFindsEachPictureByName) {
    const QByteArray first = forms::shownPixels(gradient({4, 4}), {{0, 0, 4, 4}});
    const QByteArray second = forms::shownPixels(gradient({6, 2}), {{0, 0, 6, 2}});
    const QByteArray file = forms::shownPixelsFile({{"a.jpg", first}, {"bäume.jpg", second}});
    EXPECT_EQ(forms::findShownPixels(file, u"a.jpg"), QByteArrayView(first));
    // The ä is one UTF-16 unit but two bytes in UTF-8, so the name's length differs between the
    // two forms.
    EXPECT_EQ(forms::findShownPixels(file, u"bäume.jpg"), QByteArrayView(second));
    EXPECT_TRUE(forms::findShownPixels(file, u"c.jpg").isEmpty());
    // The beginning of a stored name is not a match.
    EXPECT_TRUE(forms::findShownPixels(file, u"a.jp").isEmpty());
    // Each picture's pixels start on a word, so they can be shown where they are.
    EXPECT_EQ((forms::findShownPixels(file, u"bäume.jpg").data() - file.constData()) % 4, 0);
    // Even one byte missing at the very end makes the lookup come back empty.
    for (const qsizetype cut : {qsizetype{0}, qsizetype{7}, qsizetype{12}, file.size() - 1})
        EXPECT_TRUE(forms::findShownPixels(QByteArrayView(file).first(cut), u"a.jpg").isEmpty()) << cut;
    QByteArray longName = file;
    // A length of 2147483647 runs far past the end of the file; the lookup must give nothing
    // instead of following it.
    setWord(longName, 2, 0x7FFFFFFF);
    EXPECT_TRUE(forms::findShownPixels(longName, u"a.jpg").isEmpty());
}

}  // namespace

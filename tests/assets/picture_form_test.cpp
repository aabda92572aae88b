// Every picture the build paints is a baseline JFIF 1.01 JPEG, three 8-bit components,
// 72 x 72 dpi, of its stated pixel size.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The defaults stand for "not found": a file that is missing or breaks off before its frame header
// keeps a width and height of 0 and so fails the size checks.
struct JpegForm {
    bool jfif = false;
    int versionMajor = 0, versionMinor = 0;
    int densityUnit = 0, densityX = 0, densityY = 0;
    bool baseline = false, progressive = false;
    int precision = 0, width = 0, height = 0, components = 0;
};

// A file that cannot be opened gives an empty vector, not an error. The empty second iterator
// marks the end of the stream.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Walks the marker segments up to the frame header.
JpegForm readForm(const std::vector<std::uint8_t>& b) {
    JpegForm form;
    // A JPEG starts with the bytes FF D8; anything else returns the form with its defaults.
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return form;
    // Each step needs four bytes: FF, the marker and a two-byte length, high byte first.
    for (std::size_t at = 2; at + 4 <= b.size();) {
        if (b[at] != 0xFF) break;
        const std::uint8_t marker = b[at + 1];
        // The length counts its own two bytes but not the two of the marker. With 00 10 it is 16,
        // so a segment at 2 is followed by the next at 2 + 2 + 16 = 20.
        const std::size_t length = (b[at + 2] << 8) | b[at + 3];
        const std::uint8_t* s = &b[at + 4];
        // A segment that claims to run past the end of the file ends the walk before its contents
        // are read.
        if (at + 2 + length > b.size()) break;
        // The 16 bytes are the length (2), the identifier with its zero (5), version (2), unit
        // (1), densities (4) and thumbnail size (2). The explicit count of 5 keeps the zero byte
        // in the string compared.
        if (marker == 0xE0 && length >= 16 &&
            std::string(reinterpret_cast<const char*>(s), 5) == std::string("JFIF\0", 5)) {
            form.jfif = true;
            form.versionMajor = s[5];
            form.versionMinor = s[6];
            form.densityUnit = s[7];
            form.densityX = (s[8] << 8) | s[9];
            form.densityY = (s[10] << 8) | s[11];
        } else if (marker == 0xC0 || marker == 0xC2) {
            form.baseline = marker == 0xC0;
            form.progressive = marker == 0xC2;
            form.precision = s[0];
            // The frame header stores the height before the width.
            form.height = (s[1] << 8) | s[2];
            form.width = (s[3] << 8) | s[4];
            form.components = s[5];
            // Stops here because the compressed data further on is not made of segments with
            // lengths.
            return form;
        }
        at += 2 + length;
    }
    return form;
}

struct Expected {
    std::string file;
    int width, height;
};

// Gives 49 pictures for each scale: 2 large ones, 24 covers and 23 small content pictures.
std::vector<Expected> calendarPictures(int scale = 1) {
    const std::string suffix = scale == 1 ? ".jpg" : "@2x.jpg";
    std::vector<Expected> all = {{"hintergrund" + suffix, 800 * scale, 600 * scale},
                                 {"bild24" + suffix, 800 * scale, 600 * scale}};
    for (int n = 1; n <= 24; ++n) {
        all.push_back({"image" + std::to_string(n) + suffix, 100 * scale, 100 * scale});
        // Number 24 is left out because bild24 is already listed at the large size.
        if (n < 24) all.push_back({"bild" + std::to_string(n) + suffix, 100 * scale, 100 * scale});
    }
    return all;
}

TEST(PaintedPictures, HaveTheStatedFormAtTheirSizeAndAtTwiceIt) {
    auto pictures = calendarPictures(1);
    const auto dense = calendarPictures(2);
    pictures.insert(pictures.end(), dense.begin(), dense.end());
    // 49 pictures at each of two scales; guards against a list that silently became shorter.
    ASSERT_EQ(pictures.size(), 98u);
    for (const Expected& e : pictures) {
        SCOPED_TRACE(e.file);
        const JpegForm form = readForm(readFile(std::string(ADVENT_PICTURE_DIR) + "/" + e.file));
        EXPECT_TRUE(form.jfif);
        EXPECT_EQ(form.versionMajor, 1);
        EXPECT_EQ(form.versionMinor, 1);
        EXPECT_EQ(form.densityUnit, 1);  // dots per inch
        EXPECT_EQ(form.densityX, 72);
        EXPECT_EQ(form.densityY, 72);
        EXPECT_TRUE(form.baseline);
        EXPECT_EQ(form.precision, 8);
        EXPECT_EQ(form.components, 3);
        EXPECT_EQ(form.width, e.width);
        EXPECT_EQ(form.height, e.height);
    }
}

TEST(PaintedPictures, AreAllDifferent) {
    const auto pictures = calendarPictures();
    // Compares whole files byte by byte, each pair once. Two missing files would both read as
    // empty and so fail as equal.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(readFile(std::string(ADVENT_PICTURE_DIR) + "/" + pictures[i].file),
                      readFile(std::string(ADVENT_PICTURE_DIR) + "/" + pictures[j].file))
                << pictures[i].file << " and " << pictures[j].file;
}

// The photograph is kept out of calendarPictures() because the test above demands baseline JPEGs.
TEST(PaintedPictures, TheAuthorPhotographIsAProgressiveJpeg) {
    for (const auto& [file, scale] :
         {std::pair{"/authorphoto.jpg", 1}, std::pair{"/authorphoto@2x.jpg", 2}}) {
        const JpegForm form = readForm(readFile(std::string(ADVENT_PICTURE_DIR) + file));
        EXPECT_TRUE(form.jfif) << file;
        EXPECT_TRUE(form.progressive) << file;
        EXPECT_EQ(form.densityX, 72) << file;
        EXPECT_EQ(form.components, 3) << file;
        EXPECT_EQ(form.width, 54 * scale) << file;
        EXPECT_EQ(form.height, 118 * scale) << file;
    }
}

// Starts at the highest byte and shifts down to the lowest: 40 00 00 00 (hex) gives 64. The caller
// makes sure that the bytes exist; four are the most that fit.
std::uint32_t littleEndian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b[at + static_cast<std::size_t>(i)];
    return value;
}

TEST(PaintedPictures, TheIconIsOne32PixelImageInTheStandardSixteenColoursWithAMask) {
    const auto ico = readFile(std::string(ADVENT_PICTURE_DIR) + "/mainicon.ico");
    // Directory header and one entry (6 + 16), bitmap header (40), palette (16 x 4), 4-bit pixels
    // (32 rows of 16 bytes) and mask (32 rows of 4 bytes): 766 bytes. It must hold before the
    // fixed offsets below are read.
    ASSERT_GE(ico.size(), 22u + 40 + 64 + 32 * 16 + 32 * 4);
    EXPECT_EQ(littleEndian(ico, 2, 2), 1u);  // an icon
    EXPECT_EQ(littleEndian(ico, 4, 2), 1u);  // one image
    EXPECT_EQ(ico[6], 32);
    EXPECT_EQ(ico[7], 32);
    EXPECT_EQ(ico[8], 16);
    EXPECT_EQ(littleEndian(ico, 12, 2), 4u);  // bits a pixel
    // The directory entry's last field is the offset of the image data, from which the following
    // positions are counted.
    const std::size_t header = littleEndian(ico, 18, 4);
    // An icon's bitmap header states twice the image height, 2 x 32.
    EXPECT_EQ(littleEndian(ico, header + 8, 4), 64u);  // colour bitmap and mask
    EXPECT_EQ(littleEndian(ico, header + 14, 2), 4u);
    // The standard palette: black first, white last, silver in the middle (B, G, R, 0).
    const std::size_t palette = header + 40;
    EXPECT_EQ(std::vector<std::uint8_t>(ico.begin() + palette, ico.begin() + palette + 4),
              (std::vector<std::uint8_t>{0, 0, 0, 0}));
    // Palette entry 7, at 7 x 4 = 28 bytes; the last entry, 15, is at 60.
    EXPECT_EQ(std::vector<std::uint8_t>(ico.begin() + palette + 28, ico.begin() + palette + 32),
              (std::vector<std::uint8_t>{192, 192, 192, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(ico.begin() + palette + 60, ico.begin() + palette + 64),
              (std::vector<std::uint8_t>{255, 255, 255, 0}));
    // The page is white with black in its middle; the corners are transparent in the mask.
    const std::size_t pixels = palette + 64, mask = pixels + 32 * 16;
    // Rows are stored bottom up with two pixels a byte, the left one in the high half. Pixel (6,
    // 26) is in byte (31 - 26) x 16 + 3 = 83, high half.
    const auto colourAt = [&](int x, int y) {
        const std::uint8_t pair = ico[pixels + static_cast<std::size_t>((31 - y) * 16 + x / 2)];
        return x % 2 ? pair & 0x0F : pair >> 4;
    };
    // Also bottom up, with eight pixels a byte and the leftmost in the highest bit: (16, 16) is
    // bit 0x80 of byte 15 x 4 + 2 = 62.
    const auto transparentAt = [&](int x, int y) {
        return (ico[mask + static_cast<std::size_t>((31 - y) * 4 + x / 8)] & (0x80 >> (x % 8))) != 0;
    };
    EXPECT_TRUE(transparentAt(0, 0));
    EXPECT_TRUE(transparentAt(31, 31));
    EXPECT_FALSE(transparentAt(16, 16));
    EXPECT_EQ(colourAt(6, 26), 15);  // white page
    int black = 0;
    // Counts palette index 0 in the middle 20 x 20 pixels, 400 in all.
    for (int y = 8; y < 28; ++y)
        for (int x = 6; x < 26; ++x) black += colourAt(x, y) == 0;
    EXPECT_GT(black, 60);  // the large 24
}

// The Windows program's icon: the theme's page at each size the shell shows, as 32-bit PNGs.
TEST(PaintedPictures, TheWindowsIconHoldsTheThemePageAtEachSizeTheShellShows) {
    const auto ico = readFile(std::string(ADVENT_PICTURE_DIR) + "/adventskalender.ico");
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(littleEndian(ico, 2, 2), 1u);  // an icon
    ASSERT_EQ(littleEndian(ico, 4, 2), 5u);
    // The header and five 16-byte entries must be there before the loop reads them.
    ASSERT_GE(ico.size(), 6u + 5 * 16);
    const int sizes[] = {16, 24, 32, 48, 256};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const int size = sizes[i];
        SCOPED_TRACE(size);
        EXPECT_EQ(ico[entry], size % 256);  // 256 is written as 0
        EXPECT_EQ(ico[entry + 1], size % 256);
        EXPECT_EQ(littleEndian(ico, entry + 6, 2), 32u);  // bits a pixel
        // The entry gives the length of its PNG and then its offset from the start of the file.
        const std::size_t length = littleEndian(ico, entry + 8, 4), at = littleEndian(ico, entry + 12, 4);
        // Checked first, because fromData reads straight from the file's bytes.
        ASSERT_LE(at + length, ico.size());
        const QImage image = QImage::fromData(ico.data() + at, static_cast<int>(length), "png");
        const QImage theme(QString(ADVENT_PICTURE_DIR) + "/icon-" + QString::number(size) + ".png");
        // An image that could not be decoded has size 0 x 0 and stops the test here, so two null
        // images cannot pass as equal.
        ASSERT_EQ(image.size(), QSize(size, size));
        // One common format, so that only the pixels count and not how each PNG was stored.
        EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), theme.convertToFormat(QImage::Format_ARGB32));
    }
}

}  // namespace

// Every picture the build paints is a baseline JFIF 1.01 JPEG, three 8-bit components,
// 72 x 72 dpi, of its stated pixel size.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct JpegForm {
    bool jfif = false;
    int versionMajor = 0, versionMinor = 0;
    int densityUnit = 0, densityX = 0, densityY = 0;
    bool baseline = false, progressive = false;
    int precision = 0, width = 0, height = 0, components = 0;
};

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Walks the marker segments up to the frame header.
JpegForm readForm(const std::vector<std::uint8_t>& b) {
    JpegForm form;
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return form;
    for (std::size_t at = 2; at + 4 <= b.size();) {
        if (b[at] != 0xFF) break;
        const std::uint8_t marker = b[at + 1];
        const std::size_t length = (b[at + 2] << 8) | b[at + 3];
        const std::uint8_t* s = &b[at + 4];
        if (at + 2 + length > b.size()) break;
        if (marker == 0xE0 && length >= 16 && std::string(reinterpret_cast<const char*>(s), 5) == std::string("JFIF\0", 5)) {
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
            form.height = (s[1] << 8) | s[2];
            form.width = (s[3] << 8) | s[4];
            form.components = s[5];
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

std::vector<Expected> calendarPictures() {
    std::vector<Expected> all = {{"hintergrund.jpg", 800, 600}, {"bild24.jpg", 800, 600}};
    for (int n = 1; n <= 24; ++n) {
        all.push_back({"image" + std::to_string(n) + ".jpg", 100, 100});
        if (n < 24) all.push_back({"bild" + std::to_string(n) + ".jpg", 100, 100});
    }
    return all;
}

TEST(PaintedPictures, HaveTheStatedForm) {
    const auto pictures = calendarPictures();
    ASSERT_EQ(pictures.size(), 49u);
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
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(readFile(std::string(ADVENT_PICTURE_DIR) + "/" + pictures[i].file),
                      readFile(std::string(ADVENT_PICTURE_DIR) + "/" + pictures[j].file))
                << pictures[i].file << " and " << pictures[j].file;
}

TEST(PaintedPictures, TheAuthorPhotographIsAProgressiveJpeg) {
    const JpegForm form = readForm(readFile(std::string(ADVENT_PICTURE_DIR) + "/authorphoto.jpg"));
    EXPECT_TRUE(form.jfif);
    EXPECT_TRUE(form.progressive);
    EXPECT_EQ(form.components, 3);
    EXPECT_EQ(form.width, 54);
    EXPECT_EQ(form.height, 118);
}

}  // namespace

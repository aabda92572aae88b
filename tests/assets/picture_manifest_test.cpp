// The picture manifest as the painter and the program read it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "picture_manifest.h"

namespace {

// A scene and number that name no built-in picture give an empty string: a door out of range, or a
// number for a scene that has none.
TEST(PictureManifest, NamesEachBuiltInPictureOnce) {
    EXPECT_EQ(assets::pictureName("landscape"), "hintergrund.jpg");
    EXPECT_EQ(assets::pictureName("cover", 7), "image7.jpg");
    EXPECT_EQ(assets::pictureName("portrait", 23), "bild23.jpg");
    EXPECT_EQ(assets::pictureName("finale", 24), "bild24.jpg");
    EXPECT_EQ(assets::pictureName("portrait", 24), "") << "the finale door has no small content picture";
    EXPECT_EQ(assets::pictureName("icon"), "mainicon.png") << "the .ico is installed, not built in";
    EXPECT_EQ(assets::pictureName("cover", 25), "");
    EXPECT_EQ(assets::pictureName("cover", 0), "");
    EXPECT_EQ(assets::pictureName("landscape", 3), "");
    // Every built-in picture by its scene and number, as the painter lists them.
    int named = 0;
    // Goes the other way round: every name the manifest expands to must be found again from its
    // scene and number. The count of 51 catches entries that went missing, which the loop alone
    // would not notice.
    for (const assets::ManifestEntry& entry : assets::pictureManifest()) {
        if (!entry.builtIn) continue;
        for (const auto& [name, number] : assets::expand(entry, {})) {
            EXPECT_EQ(assets::pictureName(entry.scene, number), name);
            ++named;
        }
    }
    EXPECT_EQ(named, 1 + 1 + 24 + 23 + 1 + 1) << "landscape, finale, covers, content pictures, author, icon";
}

TEST(PictureManifest, ExpandsDoorsAndIconSizes) {
    // The comment and the blank line yield no entry, so five lines give three.
    const auto entries = assets::parseManifest(
        "# a comment\n"
        "\n"
        "bild{content}.jpg  100x100  portrait  built-in\n"
        "icon-{size}.png    0x0      theme-icon installed\n"
        "photo.jpg          54x118   author    built-in-progressive\n");
    ASSERT_EQ(entries.size(), 3u);
    const auto contents = assets::expand(entries[0], {});
    // {content} stands for doors 1 to 23, and each name comes with its number.
    ASSERT_EQ(contents.size(), 23u);
    EXPECT_EQ(contents.front(), (std::pair<QString, int>{"bild1.jpg", 1}));
    EXPECT_EQ(contents.back(), (std::pair<QString, int>{"bild23.jpg", 23}));
    // {size} takes its values from the list passed in, and the size serves as the number.
    EXPECT_EQ(assets::expand(entries[1], {16, 256}),
              (std::vector<std::pair<QString, int>>{{"icon-16.png", 16}, {"icon-256.png", 256}}));
    EXPECT_FALSE(entries[1].builtIn);
    // The one word "built-in-progressive" sets the progressive flag.
    EXPECT_TRUE(entries[2].progressive);
    EXPECT_EQ(entries[2].size, QSize(54, 118));
}

TEST(PictureManifest, RefusesALineItCannotRead) {
    // One fault in each line: no fourth field, a size without its height, a height that is not a
    // number, and an unknown last word.
    for (const char* line : {"bild.jpg 100x100 portrait", "bild.jpg 100 portrait built-in",
                             "bild.jpg 100xa portrait built-in", "bild.jpg 100x100 portrait embedded"})
        EXPECT_THROW(assets::parseManifest(line), std::runtime_error) << line;
}

}  // namespace

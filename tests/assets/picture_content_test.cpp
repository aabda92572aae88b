// A few looks at what the painter drew, enough to catch a broken painter.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// A missing or unreadable picture fails the test under its name, but the test goes on with a null
// image. The conversion gives every picture the same pixel format, whatever the JPEG decoder
// delivered.
QImage picture(const std::string& name) {
    QImage image(QString::fromStdString(std::string(ADVENT_PICTURE_DIR) + "/" + name));
    EXPECT_FALSE(image.isNull()) << name;
    return image.convertToFormat(QImage::Format_RGB32);
}

// Channel means on the 0 to 255 scale of the pixels; light() weighs the three channels equally,
// unlike qGray.
struct Mean {
    double red = 0, green = 0, blue = 0;
    double light() const { return (red + green + blue) / 3; }
};

// The area must lie inside the image and must not be empty, because its pixel count is the
// divisor. QRect's bottom() and right() are the last row and column inside it, hence <=: {0, 570,
// 800, 30} covers rows 570 to 599.
Mean mean(const QImage& image, const QRect& area) {
    Mean m;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            m.red += qRed(c);
            m.green += qGreen(c);
            m.blue += qBlue(c);
        }
    const double n = double(area.width()) * area.height();
    return {m.red / n, m.green / n, m.blue / n};
}

// Mean absolute difference per channel between two pictures of the same size.
double difference(const QImage& a, const QImage& b) {
    // The loops run over a's size, so b must be at least as large. If every pixel differs by 6 in
    // red alone, the result is 6 / 3 = 2.0.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

TEST(PictureContent, TheLandscapeHasBlueSkyAboveAndBrightSnowBelow) {
    const QImage landscape = picture("hintergrund.jpg");
    const Mean sky = mean(landscape, {0, 0, 500, 40});
    EXPECT_GT(sky.blue, sky.red + 60);
    const Mean foot = mean(landscape, {0, 570, 800, 30});
    EXPECT_GT(foot.light(), 200);
    // Lighter toward the horizon.
    EXPECT_GT(mean(landscape, {0, 150, 400, 10}).light(), mean(landscape, {0, 0, 400, 10}).light());
}

TEST(PictureContent, CoversAreReddishBrownPlanksWithAWhiteNumberTopLeft) {
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE(n);
        const QImage cover = picture("image" + std::to_string(n) + ".jpg");
        // Columns 60 to 94 and rows 5 to 24 of the cover.
        const Mean planks = mean(cover, {60, 5, 35, 20});  // right of the number, above any motif
        EXPECT_GT(planks.red, planks.green + 30);
        EXPECT_GT(planks.green, planks.blue - 10);
        EXPECT_LT(planks.light(), 150);
        int white = 0;
        // Each comparison adds 0 or 1. The box has 35 x 27 = 945 pixels, of which more than 40
        // must be nearly white.
        for (int y = 5; y < 32; ++y)
            for (int x = 5; x < 40; ++x) white += qGray(cover.pixel(x, y)) > 220;
        EXPECT_GT(white, 40);
    }
}

TEST(PictureContent, TheCoversAndTheContentPicturesAreAllDifferent) {
    for (const char* kind : {"image", "bild"}) {
        // Only 23 small content pictures: bild24 is the finale, which is compared with the
        // landscape below.
        const int count = std::string(kind) == "image" ? 24 : 23;
        std::vector<QImage> pictures;
        for (int n = 1; n <= count; ++n) pictures.push_back(picture(kind + std::to_string(n) + ".jpg"));
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j)
                EXPECT_GT(difference(pictures[i], pictures[j]), 2.0)
                    << kind << i + 1 << " and " << kind << j + 1;
    }
}

TEST(PictureContent, TheFinaleIsTheLandscapeWithGreetingAndGroup) {
    const QImage landscape = picture("hintergrund.jpg"), finale = picture("bild24.jpg");
    // Cuts the same area out of both pictures, so difference() gets two images of equal size and
    // its mean is not diluted by the rest of the picture.
    const auto areaDifference = [&](const QRect& area) {
        return difference(landscape.copy(area), finale.copy(area));
    };
    EXPECT_LT(areaDifference({560, 0, 240, 40}), 2.0);      // logo and web address unchanged
    EXPECT_GT(areaDifference({100, 80, 600, 150}), 10.0);   // the greeting
    EXPECT_GT(areaDifference({200, 400, 400, 200}), 20.0);  // the group down to the bottom edge
    // The same area is measured in both pictures, so the landscape's own colour there is the
    // yardstick for the greeting's red.
    const Mean gold = mean(finale, {100, 80, 600, 150});
    EXPECT_GT(gold.red, mean(landscape, {100, 80, 600, 150}).red);
}

TEST(PictureContent, PicturesAtTwiceTheSizeShowTheSame) {
    for (const char* name : {"hintergrund", "bild24", "image6", "bild5", "authorphoto"}) {
        const QImage normal = picture(std::string(name) + ".jpg");
        const QImage dense = picture(std::string(name) + "@2x.jpg");
        // Must stop the test on a mismatch, since difference() relies on equal sizes after the
        // scaling.
        ASSERT_EQ(dense.size(), normal.size() * 2) << name;
        // Smooth scaling blends neighbouring pixels; the limit of 8 levels leaves room for that
        // and for JPEG losses.
        const QImage reduced = dense.scaled(normal.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(difference(reduced, normal), 8.0) << name;
    }
}

}  // namespace

// Started with its pages not in memory (from a slow USB stick just plugged in), the calendar draws
// its first frame from the JPEGs decoded instead of reading their built-in pixels: the same frame,
// pixel for pixel.
#include <QFile>
#include <QPainter>

#include "assets.h"
#include "calendar_fixture.h"
#include "jpeg_decoder.h"
#include "jpeg_picture.h"

using testing_support::CalendarTest;

namespace {

QImage decoded(const QString& path) {
    QFile jpeg(path);
    EXPECT_TRUE(jpeg.open(QIODevice::ReadOnly)) << path.toStdString();
    return forms::decodeJpeg(jpeg.readAll());
}

TEST_F(CalendarTest, NotInMemoryTheFirstFrameIsDecodedFromTheJpegsAndTheSame) {
    EXPECT_TRUE(window->Hintergrund->picture().pieces().empty()) << "the built-in pixels were read";
    EXPECT_TRUE(window->Hintergrund->picture().isDecoded());
    EXPECT_TRUE(window->image(1)->picture().isDecoded());
    QImage expected = decoded(assets::backgroundPicture());
    {
        QPainter painter(&expected);
        for (const advent::Door& door : advent::kDoors)
            painter.drawImage(door.left, door.top, decoded(assets::coverPicture(door.number)));
    }
    const QImage shown = screen().copy(expected.rect()).convertToFormat(expected.format());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels that differ";
}

}  // namespace

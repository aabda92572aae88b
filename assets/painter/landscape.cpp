/*
 * Paints the calendar's landscape and the finale picture from back to front in fixed pixel
 * coordinates, so that each layer may hide the lower parts of earlier ones. The finale is the same
 * landscape with a greeting and a group of people on top. The random layers draw from one
 * generator with a constant seed, which makes the picture repeatable; adding or removing a draw in
 * one layer changes the random shapes of the layers after it.
 */
#include <QFont>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "painting.h"

namespace painter {
namespace {

void drawSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, 330);
    sky.setColorAt(0.0, QColor(8, 40, 125));
    sky.setColorAt(0.55, QColor(40, 100, 190));
    sky.setColorAt(1.0, QColor(160, 200, 238));
    // The fill stops at 340, since the ridges and the snow field cover what lies below.
    p.fillRect(QRectF(0, 0, kCalendarWidth, 340), sky);
}

void drawSun(QPainter& p) {
    const QPointF centre(690, 72);
    p.save();
    for (int i = 0; i < 32; ++i) {
        // Steps of a sixteenth of pi carry the 32 rays once round the circle, and 0.1 tilts them
        // off the axes. Even rays are long and strong, odd ones short and faint.
        const double angle = i * M_PI / 16.0 + 0.1;
        const double outer = i % 2 ? 95 : 150;
        p.setPen(QPen(QColor(255, 250, 215, i % 2 ? 70 : 110), i % 2 ? 2 : 3));
        p.drawLine(centre + QPointF(std::cos(angle) * 36, std::sin(angle) * 36),
                   centre + QPointF(std::cos(angle) * outer, std::sin(angle) * outer));
    }
    QRadialGradient glow(centre, 70);
    glow.setColorAt(0.0, QColor(255, 255, 245));
    glow.setColorAt(0.4, QColor(255, 250, 205));
    // Alpha 0 at the rim lets the glow fade out without an edge; it is painted after the rays and
    // so softens their inner ends.
    glow.setColorAt(1.0, QColor(255, 240, 180, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, 70, 70);
    p.restore();
}

// One mountain ridge: a jagged silhouette, lit from the sun at the right, snow on its upper part.
void drawRidge(QPainter& p, Random& random, int baseY, int amplitude, QColor rock, double snowDepth) {
    // Y grows downwards, so negative values are peaks: an amplitude of 70 gives points from 70
    // above the base line to 23 below it.
    std::uniform_int_distribution<int> jag(-amplitude, amplitude / 3);
    QList<QPointF> peaks;
    // The points run 40 pixels past both sides, which keeps the ends of the silhouette out of the
    // picture.
    for (int x = -40; x <= kCalendarWidth + 40; x += 40) peaks.append(QPointF(x, baseY + jag(random)));
    QPainterPath ridge;
    ridge.moveTo(peaks.first().x(), baseY + 220);
    for (const QPointF& point : peaks) ridge.lineTo(point);
    ridge.lineTo(peaks.last().x(), baseY + 220);
    ridge.closeSubpath();
    QLinearGradient shade(0, baseY - amplitude, 0, baseY + 160);
    shade.setColorAt(0, rock.lighter(115));
    shade.setColorAt(1, rock.darker(130));
    p.fillPath(ridge, shade);
    // Snow on the slopes: bright where it faces the sun, blue-grey in the shade.
    for (int i = 0; i + 1 < peaks.size(); ++i) {
        const QPointF a = peaks[i], b = peaks[i + 1];
        const bool facesSun = b.y() < a.y();
        QPainterPath snow;
        snow.moveTo(a);
        snow.lineTo(b);
        // The term (i * 7) % 5 runs through 0, 2, 4, 1, 3, so the snow's depth varies between 0.6
        // and 1.0 of snowDepth without taking a number from the generator. With a depth of 38 that
        // is 22.8 to 38 pixels.
        snow.lineTo(b + QPointF(-6, snowDepth * (0.6 + 0.4 * ((i * 7) % 5) / 4.0)));
        snow.lineTo(a + QPointF(8, snowDepth * 0.8));
        snow.closeSubpath();
        p.fillPath(snow, facesSun ? QColor(248, 251, 255) : QColor(200, 214, 236));
    }
}

void drawCloudSea(QPainter& p, Random& random) {
    std::uniform_int_distribution<int> dx(-20, 20), dy(-8, 8), radius(30, 60);
    p.save();
    p.setPen(Qt::NoPen);
    for (int x = -20; x < kCalendarWidth + 40; x += 40) {
        const int r = radius(random);
        QRadialGradient puff(QPointF(x + dx(random), 322 + dy(random)), r);
        puff.setColorAt(0.0, QColor(255, 255, 255, 240));
        puff.setColorAt(1.0, QColor(225, 235, 248, 0));
        p.setBrush(puff);
        // The puff fades out sideways at r, while the half-axis of 0.7 r cuts it off above and
        // below, which makes the clouds flat.
        p.drawEllipse(puff.center(), r * 1.7, r * 0.7);
    }
    // A translucent band joins the separate puffs, so gaps between them do not show the ridges at
    // full strength.
    p.fillRect(QRectF(0, 318, kCalendarWidth, 30), QColor(246, 249, 255, 190));
    p.restore();
}

// Draws with the pen it finds, so the caller must switch the pen off first or the branches get
// outlines.
void drawFir(QPainter& p, double x, double baseY, double height) {
    const double width = height * 0.42;
    p.fillRect(QRectF(x - width * 0.06, baseY - height * 0.12, width * 0.12, height * 0.14),
               QColor(70, 45, 30));
    // Tiers are 0.38 of the height tall but only 0.21 apart, so each overlaps the one below. The
    // top tier starts at 0.73, which puts the tip at 1.11 times `height` above baseY: 222 pixels
    // for a height of 200.
    for (int tier = 0; tier < 4; ++tier) {
        const double bottom = baseY - height * 0.1 - tier * height * 0.21;
        const double half = width * (1.0 - tier * 0.2) / 2;
        const QPolygonF branches(
            {QPointF(x - half, bottom), QPointF(x + half, bottom), QPointF(x, bottom - height * 0.38)});
        p.setBrush(QColor(20, 70, 44));
        p.drawPolygon(branches);
        // Snow lying on the branches: a bright band on the sunny right side, softer on the left.
        p.setBrush(QColor(245, 249, 255));
        p.drawPolygon(QPolygonF({QPointF(x - half, bottom), QPointF(x - half / 2, bottom - 6),
                                 QPointF(x + half / 2, bottom - 4), QPointF(x + half, bottom)}));
        p.setBrush(QColor(255, 255, 255));
        p.drawPolygon(
            QPolygonF({QPointF(x, bottom - height * 0.38), QPointF(x + half * 0.55, bottom - height * 0.12),
                       QPointF(x + half * 0.2, bottom - height * 0.14)}));
    }
}

void drawForests(QPainter& p, Random& random) {
    std::uniform_real_distribution<double> size(120, 200), jitter(-10, 10);
    p.save();
    p.setPen(Qt::NoPen);
    // Five firs at each side, 36 px apart.
    for (const double left : {10.0, 635.0})
        for (int i = 0; i < 5; ++i) {
            // The left group stands at 10 to 154 and the right one at 635 to 779, before the
            // jitter of up to 10 pixels, which leaves the middle of the picture free.
            const double x = left + 36 * i;
            drawFir(p, x + jitter(random), 472 + jitter(random), size(random));
        }
    p.restore();
}

void drawSnowField(QPainter& p, Random& random) {
    QPainterPath slope;
    slope.moveTo(0, 430);
    // The control points lift the left part of the edge and lower the right part, so the field
    // begins as a gentle wave.
    slope.cubicTo(220, 390, 520, 470, 800, 420);
    slope.lineTo(800, 600);
    slope.lineTo(0, 600);
    slope.closeSubpath();
    QLinearGradient light(0, 400, 300, 600);
    light.setColorAt(0.0, QColor(250, 252, 255));
    light.setColorAt(1.0, QColor(220, 231, 245));
    p.fillPath(slope, light);
    // Banks in front: lit from the upper right, shaded below.
    for (const QRectF& bank : {QRectF(-80, 515, 430, 150), QRectF(410, 535, 470, 130)}) {
        // The brightest point is moved right and up from the bank's middle, which puts the shade
        // at the lower left.
        QRadialGradient shade(bank.center() + QPointF(60, -40), bank.width() / 2);
        shade.setColorAt(0.0, QColor(255, 255, 255));
        shade.setColorAt(1.0, QColor(214, 226, 242));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawEllipse(bank);
    }
    // Glitter in the snow.
    std::uniform_real_distribution<double> x(0, kCalendarWidth), y(440, kCalendarHeight);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1));
    for (int i = 0; i < 160; ++i) p.drawPoint(QPointF(x(random), y(random)));
}

void drawEmblem(QPainter& p, const QString& webAddress) {
    p.save();
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(webAddress);
    // The plate grows to the left with the text and keeps 6 pixels to the right edge: offset 52
    // less the extra width of 46. Inside, the badge takes 6 to 28 and the text starts at 34.
    const QRectF plate(kCalendarWidth - textWidth - 52, 6, textWidth + 46, 30);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(QColor(10, 40, 90, 150));
    p.drawRoundedRect(plate, 6, 6);
    // The emblem: a fir on a red round shield.
    const QPointF badge(plate.left() + 17, plate.center().y());
    p.setBrush(QColor(200, 30, 40));
    p.drawEllipse(badge, 11, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 245));
    p.drawPolygon(QPolygonF({badge + QPointF(0, -8), badge + QPointF(6, 5), badge + QPointF(-6, 5)}));
    p.setPen(Qt::white);
    p.drawText(QRectF(plate.left() + 34, plate.top(), textWidth + 8, plate.height()), Qt::AlignVCenter,
               webAddress);
    p.restore();
}

// Gold blackletter (Blankenburg where installed, else a bold serif).
QFont greetingFont() {
    QFont font(QStringLiteral("Blankenburg_UNZ1A"));
    // Qt silently substitutes a font that is not installed, so the family actually chosen has to
    // be compared with the one asked for.
    if (QFontInfo(font).family() != font.family()) {
        font = QFont(QStringLiteral("DejaVu Serif"));
        font.setBold(true);
        font.setItalic(true);
    }
    return font;
}

void drawGreeting(QPainter& p) {
    const QString first = QStringLiteral("Frohe Weihnachten");
    const QString second = QStringLiteral("und einen guten Rutsch!!!");
    QFont font = greetingFont();
    int pixels = 72;  // the largest size at which the longer line fits across the upper middle
    // The size is set before the count drops, so when the loop ends the font already has the size
    // that was measured. The smallest size tried is 13, which is kept even if the line is still
    // too wide.
    do font.setPixelSize(pixels--);
    while (QFontMetricsF(font).horizontalAdvance(second) > 560 && pixels > 12);
    QLinearGradient gold(0, 90, 0, 250);
    gold.setColorAt(0.0, QColor(255, 236, 140));
    gold.setColorAt(0.5, QColor(218, 165, 40));
    gold.setColorAt(1.0, QColor(160, 105, 20));
    // The gradient is fixed to the picture, not to the text, so one run from light to dark gold
    // spans both lines.
    const auto line = [&](double left, double baseline, const QString& text) {
        QPainterPath path;
        path.addText(QPointF(left, baseline), font, text);
        p.setPen(QPen(QColor(70, 40, 0), 2.5));
        p.setBrush(gold);
        p.drawPath(path);
    };
    const double secondWidth = QFontMetricsF(font).horizontalAdvance(second);
    line(110, 140, first);
    // Subtracting the measured width makes the line end at 700; at the full 560 pixels it would
    // start at 140.
    line(700 - secondWidth, 140 + QFontMetricsF(font).height() * 0.95, second);  // set to the right
}

}  // namespace

void drawLandscape(QPainter& p, const QString& webAddress) {
    // The cloud sea must come between the second and third ridge: it hides the feet of the far
    // two, while the third stands in front of it. The firs follow the snow field because they
    // stand on it.
    Random random(2005);
    drawSky(p);
    drawSun(p);
    drawRidge(p, random, 190, 70, QColor(92, 108, 140), 38);
    drawRidge(p, random, 250, 50, QColor(70, 86, 118), 26);
    drawCloudSea(p, random);
    drawRidge(p, random, 350, 30, QColor(120, 132, 150), 22);
    drawSnowField(p, random);
    drawForests(p, random);
    drawEmblem(p, webAddress);
}

void drawFinale(QPainter& p, const QString& webAddress) {
    drawLandscape(p, webAddress);
    drawGreeting(p);
    // The group in traditional costume, from the lower middle down to the bottom edge.
    Random random(24);
    // Rows go from back to front with 10, 9 and 8 people, so nearer ones overlap those behind. Row
    // 1 starts at 223 against 195 for row 0, a shift of 28 in a spacing of 46, which places its
    // people near the gaps; the scale factor rises from 0.95 to 1.19.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 10 - row; ++i)
            drawPerson(p, 195 + row * 22 + i * 46 + (row % 2) * 6, 372 + row * 58, 0.95 + row * 0.12, random,
                       Costume::Traditional);
}

}  // namespace painter

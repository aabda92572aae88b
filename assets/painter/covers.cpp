/*
 * Paints a door's cover in layers: planks over the whole square, then the motif that the door
 * table gives for the number, then the digits on top. The motif helpers use fixed coordinates and
 * set their own pen and brush, since no painter state is saved between them. The generator is
 * seeded from the door number alone, so painting the same door again, at another scale for
 * instance, repeats the same grain.
 */
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "doors.h"
#include "painting.h"

namespace painter {
namespace {

void paintPlanks(QPainter& p, Random& random) {
    std::uniform_int_distribution<int> shade(-14, 14);
    for (int x = 0; x < kDoorPixels; x += 12) {
        // The shade of -14 to 14 is halved for green and cut to a third for blue, so planks vary
        // mainly in red, from 136 to 164, and stay brown.
        const QColor plank(150 + shade(random), 70 + shade(random) / 2, 38 + shade(random) / 3);
        p.fillRect(QRectF(x, 0, 12, kDoorPixels), plank);
        p.setPen(QColor(95, 42, 22));
        p.drawLine(QPointF(x, 0), QPointF(x, kDoorPixels));
        // Grain: long wavy lines down the plank.
        p.setPen(QPen(plank.darker(118), 0.8));
        p.setBrush(Qt::NoBrush);
        for (int line = 0; line < 3; ++line) {
            // The three lines start 2.5, 6 and 9.5 pixels into the plank plus at most 0.9; with
            // the wobble of 0.8 they stay inside its 12 pixels.
            const double offset = x + 2.5 + line * 3.5 + static_cast<double>(random() % 10) / 10.0;
            QPainterPath grain;
            grain.moveTo(offset, 0);
            // The random value is cast to int before 2 is subtracted, because an unsigned result
            // would wrap instead of going negative.
            for (int y = 10; y <= kDoorPixels; y += 10)
                grain.lineTo(offset + (static_cast<int>(random() % 5) - 2) * 0.4, y);
            p.drawPath(grain);
        }
    }
    p.setPen(QPen(QColor(60, 25, 12), 4));
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle's edge, so an inset of 2 puts the 4 pixel frame exactly
    // along the border without clipping.
    p.drawRect(QRectF(2, 2, kDoorPixels - 4, kDoorPixels - 4));
    p.setPen(QPen(QColor(35, 15, 8), 2));
    p.drawLine(QPointF(kDoorPixels / 2.0, 0), QPointF(kDoorPixels / 2.0, kDoorPixels));
}

void paintKnobs(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(kDoorPixels / 2.0 - 8, kDoorPixels / 2.0), 4, 4);
    p.drawEllipse(QPointF(kDoorPixels / 2.0 + 8, kDoorPixels / 2.0), 4, 4);
}

// Candles stand side by side on the wreath's centre line, and the first `lit` of them from the
// left get a flame.
void paintWreath(QPainter& p, int candles, int lit, bool burntDown) {
    const QPointF centre(55, 72);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 100, 45));
    p.drawEllipse(centre, 36, 13);
    p.setBrush(QColor(190, 20, 30));
    for (int i = 0; i < 6; ++i) p.drawEllipse(centre + QPointF(-30 + i * 12, 4), 3, 3);
    for (int i = 0; i < candles; ++i) {
        // Burnt down, four candles are 32, 26, 20 and 14 pixels high from left to right; more than
        // five would bring the height below 2.
        const double height = burntDown ? 32 - i * 6 : 30;
        const QRectF candle(centre.x() - 27 + i * 16, centre.y() - height, 9, height);
        p.setBrush(QColor(200, 20, 35));
        p.drawRect(candle);
        if (i < lit) {
            p.setBrush(QColor(255, 200, 40));
            p.drawEllipse(QPointF(candle.center().x(), candle.top() - 5), 3, 5);
        }
    }
}

// The order shapes the figure: the beard covers the lower face and the coat's top edge, and the
// hat covers the top of the face.
void paintSanta(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 20, 30));
    p.drawRoundedRect(QRectF(35, 50, 40, 45), 10, 10);  // coat
    p.setBrush(QColor(250, 220, 195));
    p.drawEllipse(QPointF(55, 40), 11, 11);  // face
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(55, 52), 12, 9);  // beard
    p.setBrush(QColor(200, 20, 30));
    p.drawPolygon(QPolygonF({QPointF(43, 33), QPointF(67, 33), QPointF(72, 18)}));  // hat
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(72, 18), 3, 3);
    p.setBrush(QColor(40, 110, 200));
    p.drawRect(QRectF(62, 62, 18, 16));  // the present
    p.setBrush(QColor(250, 210, 40));
    p.drawRect(QRectF(69, 62, 4, 16));
}

void paintBells(QPainter& p) {
    p.setPen(Qt::NoPen);
    for (const double x : {40.0, 68.0}) {
        // Gradient coordinates are absolute, so each bell needs its own gradient around its x.
        QLinearGradient gold(x - 14, 0, x + 14, 0);
        gold.setColorAt(0, QColor(255, 225, 110));
        gold.setColorAt(1, QColor(190, 130, 20));
        QPainterPath bell;
        bell.moveTo(x - 16, 85);
        bell.cubicTo(x - 14, 60, x - 12, 45, x, 45);
        bell.cubicTo(x + 12, 45, x + 14, 60, x + 16, 85);
        bell.closeSubpath();
        p.fillPath(bell, gold);
        p.setBrush(QColor(140, 90, 10));
        p.drawEllipse(QPointF(x, 87), 4, 4);
    }
    // The bow and leaves come last because they must cover the tops of both bells.
    p.setBrush(QColor(200, 20, 30));
    p.drawPolygon(QPolygonF({QPointF(54, 44), QPointF(38, 34), QPointF(40, 52)}));
    p.drawPolygon(QPolygonF({QPointF(54, 44), QPointF(70, 34), QPointF(68, 52)}));
    p.setBrush(QColor(20, 110, 40));
    p.drawEllipse(QPointF(50, 38), 7, 4);
    p.drawEllipse(QPointF(60, 38), 7, 4);
    p.setBrush(QColor(210, 20, 30));
    p.drawEllipse(QPointF(55, 36), 3, 3);
}

}  // namespace

void drawCover(QPainter& p, int number) {
    Random random(static_cast<Random::result_type>(number) * 104729u);
    paintPlanks(p, random);
    // A motif without a case here would leave bare planks with the number.
    switch (advent::door(number).motif) {
        case advent::DoorMotif::Plain: paintKnobs(p); break;
        case advent::DoorMotif::WreathTwoCandles: paintWreath(p, 4, 2, false); break;
        case advent::DoorMotif::WreathThreeCandles: paintWreath(p, 4, 3, false); break;
        case advent::DoorMotif::WreathFourCandles: paintWreath(p, 4, 4, true); break;
        case advent::DoorMotif::SantaClaus: paintSanta(p); break;
        case advent::DoorMotif::Bells: paintBells(p); break;
    }
    // The number: large white bold digits with a dark outline, legible on every motif.
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(27);
    QPainterPath digits;
    digits.addText(QPointF(8, 31), font, QString::number(number));
    // Outline first, fill second: the white covers the inner half of the 2.5 pixel stroke, so the
    // digits keep their full weight and a dark rim of 1.25 pixels remains.
    p.setPen(QPen(QColor(30, 10, 4), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(digits);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(digits);
}

}  // namespace painter

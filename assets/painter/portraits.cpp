#include <QLinearGradient>
#include <QPainter>
#include <array>

#include "painting.h"

namespace painter {
namespace {

const std::array<QColor, 6> kSkinTones = {QColor(250, 220, 195), QColor(236, 190, 150), QColor(205, 150, 110),
                                           QColor(160, 110, 75),  QColor(120, 80, 55),   QColor(245, 205, 175)};
const std::array<QColor, 6> kHairColours = {QColor(40, 28, 20),  QColor(120, 70, 30), QColor(220, 190, 120),
                                             QColor(170, 60, 30), QColor(200, 200, 200), QColor(15, 15, 15)};
const std::array<QColor, 8> kClothes = {QColor(180, 30, 40), QColor(30, 90, 160), QColor(40, 120, 60),
                                         QColor(230, 180, 40), QColor(110, 50, 130), QColor(240, 240, 240),
                                         QColor(60, 60, 70),  QColor(200, 90, 30)};

template <typename List>
const QColor& pick(const List& list, Random& random) {
    return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
}

}  // namespace

void paintPerson(QPainter& p, double x, double headTop, double scale, Random& random) {
    const QColor skin = pick(kSkinTones, random);
    const QColor hair = pick(kHairColours, random);
    const QColor clothes = pick(kClothes, random);
    const int headwear = std::uniform_int_distribution<int>(0, 3)(random);
    const double head = 26 * scale;
    p.save();
    p.setPen(Qt::NoPen);
    // Shoulders and body.
    p.setBrush(clothes);
    p.drawRoundedRect(QRectF(x - head * 1.1, headTop + head * 1.15, head * 2.2, head * 1.8), head * 0.5, head * 0.5);
    if (headwear == 2) {  // a scarf
        p.setBrush(pick(kClothes, random));
        p.drawRect(QRectF(x - head * 0.6, headTop + head * 1.05, head * 1.2, head * 0.3));
    }
    // Hair behind the face, then the face.
    p.setBrush(hair);
    p.drawEllipse(QRectF(x - head * 0.55, headTop - head * 0.05, head * 1.1, head * 1.05));
    p.setBrush(skin);
    p.drawEllipse(QRectF(x - head * 0.45, headTop + head * 0.12, head * 0.9, head * 1.0));
    // Eyes and a smile.
    p.setBrush(QColor(30, 30, 40));
    p.drawEllipse(QPointF(x - head * 0.17, headTop + head * 0.52), head * 0.06, head * 0.07);
    p.drawEllipse(QPointF(x + head * 0.17, headTop + head * 0.52), head * 0.06, head * 0.07);
    p.setPen(QPen(QColor(150, 40, 40), std::max(1.0, head * 0.05)));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(x - head * 0.2, headTop + head * 0.6, head * 0.4, head * 0.25), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    if (headwear == 1) {  // a woollen hat with a bobble
        p.setBrush(pick(kClothes, random));
        p.drawChord(QRectF(x - head * 0.55, headTop - head * 0.3, head * 1.1, head * 0.9), 0, 180 * 16);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x, headTop - head * 0.3), head * 0.15, head * 0.15);
    } else if (headwear == 3) {  // a Santa hat
        p.setBrush(QColor(200, 20, 30));
        p.drawPolygon(QPolygonF({QPointF(x - head * 0.55, headTop + head * 0.15), QPointF(x + head * 0.55, headTop + head * 0.15),
                                 QPointF(x + head * 0.7, headTop - head * 0.5)}));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(x - head * 0.6, headTop + head * 0.05, head * 1.2, head * 0.18));
    }
    p.restore();
}

QImage paintPortrait(int door) {
    QImage image(kDoorPixels, kDoorPixels, QImage::Format_RGB32);
    Random random(static_cast<unsigned>(door) * 7919u);
    // A setting of its own per door: a soft coloured backdrop.
    const QColor backdrop = QColor::fromHsv((door * 47) % 360, 70, 215);
    image.fill(backdrop);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 70, kDoorPixels, 30, backdrop.darker(115));
    const int people = door % 3 + 1;
    const double scale = people == 1 ? 1.25 : people == 2 ? 1.0 : 0.85;
    for (int i = 0; i < people; ++i) {
        const double x = kDoorPixels * (i + 1.0) / (people + 1.0);
        paintPerson(p, x, 16 + (i % 2) * 6, scale, random);
    }
    return image;
}

QImage paintAuthorPhoto() {
    QImage image(54, 118, QImage::Format_RGB32);
    QLinearGradient studio(0, 0, 0, 118);
    studio.setColorAt(0, QColor(120, 140, 170));
    studio.setColorAt(1, QColor(60, 70, 95));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), studio);
    Random random(4711);
    paintPerson(p, 27, 22, 1.2, random);
    p.fillRect(QRectF(0, 80, 54, 38), QColor(45, 50, 70));  // a dark jacket down to the edge
    return image;
}

}  // namespace painter

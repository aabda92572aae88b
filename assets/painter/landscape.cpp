#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "painting.h"

namespace painter {
namespace {

void paintSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, 330);
    sky.setColorAt(0.0, QColor(12, 52, 140));
    sky.setColorAt(0.6, QColor(48, 112, 196));
    sky.setColorAt(1.0, QColor(150, 196, 235));
    p.fillRect(0, 0, kCalendarWidth, 340, sky);
}

void paintSun(QPainter& p) {
    const QPointF centre(690, 70);
    p.save();
    p.setPen(QPen(QColor(255, 250, 210, 110), 3));
    for (int i = 0; i < 24; ++i) {
        const double angle = i * M_PI / 12.0;
        const double inner = 38, outer = i % 2 ? 90 : 130;
        p.drawLine(centre + QPointF(std::cos(angle) * inner, std::sin(angle) * inner),
                   centre + QPointF(std::cos(angle) * outer, std::sin(angle) * outer));
    }
    QRadialGradient glow(centre, 60);
    glow.setColorAt(0.0, QColor(255, 255, 240));
    glow.setColorAt(0.45, QColor(255, 248, 200));
    glow.setColorAt(1.0, QColor(255, 240, 180, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, 60, 60);
    p.restore();
}

// One mountain ridge: a jagged silhouette with snow above the snow line.
void paintRidge(QPainter& p, Random& random, int baseY, int amplitude, QColor rock, double snowShare) {
    QPainterPath ridge;
    ridge.moveTo(0, baseY + 60);
    std::uniform_int_distribution<int> jag(-amplitude, amplitude / 3);
    QList<QPointF> peaks;
    for (int x = 0; x <= kCalendarWidth; x += 40) {
        const QPointF point(x, baseY + jag(random));
        peaks.append(point);
        ridge.lineTo(point);
    }
    ridge.lineTo(kCalendarWidth, baseY + 200);
    ridge.lineTo(0, baseY + 200);
    ridge.closeSubpath();
    p.fillPath(ridge, rock);
    // Snow: a band following the ridge line.
    QPainterPath snow;
    snow.moveTo(peaks.first());
    for (const QPointF& point : peaks) snow.lineTo(point);
    for (auto it = peaks.rbegin(); it != peaks.rend(); ++it) snow.lineTo(*it + QPointF(0, amplitude * snowShare));
    snow.closeSubpath();
    p.fillPath(snow, QColor(240, 246, 255));
}

void paintCloudSea(QPainter& p, Random& random) {
    std::uniform_int_distribution<int> dx(-20, 20), dy(-8, 8), radius(30, 60);
    p.save();
    p.setPen(Qt::NoPen);
    for (int x = -20; x < kCalendarWidth + 40; x += 45) {
        const int r = radius(random);
        QRadialGradient puff(QPointF(x + dx(random), 320 + dy(random)), r);
        puff.setColorAt(0.0, QColor(255, 255, 255, 235));
        puff.setColorAt(1.0, QColor(225, 235, 248, 0));
        p.setBrush(puff);
        p.drawEllipse(puff.center(), r * 1.6, r * 0.7);
    }
    p.fillRect(0, 318, kCalendarWidth, 30, QColor(246, 249, 255, 200));
    p.restore();
}

void paintFir(QPainter& p, double x, double baseY, double height) {
    const double width = height * 0.42;
    p.fillRect(QRectF(x - width * 0.06, baseY - height * 0.12, width * 0.12, height * 0.14), QColor(70, 45, 30));
    for (int tier = 0; tier < 4; ++tier) {
        const double tierBottom = baseY - height * 0.1 - tier * height * 0.21;
        const double tierWidth = width * (1.0 - tier * 0.2);
        QPolygonF branches({QPointF(x - tierWidth / 2, tierBottom), QPointF(x + tierWidth / 2, tierBottom),
                            QPointF(x, tierBottom - height * 0.38)});
        p.setBrush(QColor(22, 74, 46));
        p.drawPolygon(branches);
        QPolygonF snow({QPointF(x - tierWidth / 2, tierBottom), QPointF(x - tierWidth / 4, tierBottom - 5),
                        QPointF(x + tierWidth / 4, tierBottom - 3), QPointF(x + tierWidth / 2, tierBottom)});
        p.setBrush(QColor(245, 248, 255));
        p.drawPolygon(snow);
        QPolygonF cap({QPointF(x - tierWidth * 0.12, tierBottom - height * 0.3),
                       QPointF(x + tierWidth * 0.12, tierBottom - height * 0.3), QPointF(x, tierBottom - height * 0.38)});
        p.drawPolygon(cap);
    }
}

void paintForests(QPainter& p, Random& random) {
    std::uniform_real_distribution<double> size(110, 190), jitter(-10, 10);
    p.save();
    p.setPen(Qt::NoPen);
    for (double x = 10; x < 170; x += 38) paintFir(p, x + jitter(random), 470 + jitter(random), size(random));
    for (double x = 640; x < 800; x += 38) paintFir(p, x + jitter(random), 470 + jitter(random), size(random));
    p.restore();
}

void paintSnowField(QPainter& p) {
    QPainterPath slope;
    slope.moveTo(0, 430);
    slope.cubicTo(220, 390, 520, 470, 800, 420);
    slope.lineTo(800, 600);
    slope.lineTo(0, 600);
    slope.closeSubpath();
    QLinearGradient light(0, 400, 300, 600);
    light.setColorAt(0.0, QColor(250, 252, 255));
    light.setColorAt(1.0, QColor(214, 226, 242));
    p.fillPath(slope, light);
    // Banks in front, with a soft shadow on their lower side.
    for (const QRectF& bank : {QRectF(-80, 520, 420, 140), QRectF(420, 540, 460, 120)}) {
        QRadialGradient shade(bank.center() - QPointF(40, 30), bank.width() / 2);
        shade.setColorAt(0.0, QColor(255, 255, 255));
        shade.setColorAt(1.0, QColor(200, 214, 235));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawEllipse(bank);
    }
}

void paintEmblem(QPainter& p, const QString& webAddress) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont font("DejaVu Sans", 9, QFont::Bold);
    font.setPixelSize(12);
    p.setFont(font);
    const int textWidth = p.fontMetrics().horizontalAdvance(webAddress);
    const QRectF plate(kCalendarWidth - textWidth - 52, 6, textWidth + 46, 30);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(QColor(10, 40, 90, 150));
    p.drawRoundedRect(plate, 6, 6);
    // The emblem: a small fir on a round shield.
    const QPointF badge(plate.left() + 17, plate.center().y());
    p.setBrush(QColor(200, 30, 40));
    p.drawEllipse(badge, 11, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 245));
    p.drawPolygon(QPolygonF({badge + QPointF(0, -8), badge + QPointF(6, 5), badge + QPointF(-6, 5)}));
    p.setPen(Qt::white);
    p.drawText(QRectF(plate.left() + 34, plate.top(), textWidth + 8, plate.height()), Qt::AlignVCenter, webAddress);
    p.restore();
}

}  // namespace

QImage paintLandscape(const QString& webAddress) {
    QImage image(kCalendarWidth, kCalendarHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Random random(2005);
    paintSky(p);
    paintSun(p);
    paintRidge(p, random, 190, 70, QColor(92, 108, 140), 0.55);
    paintRidge(p, random, 250, 50, QColor(70, 86, 118), 0.45);
    paintCloudSea(p, random);
    paintRidge(p, random, 350, 30, QColor(120, 132, 150), 0.7);
    paintSnowField(p);
    paintForests(p, random);
    paintEmblem(p, webAddress);
    return image;
}

QImage paintFinale(const QString& webAddress) {
    QImage image = paintLandscape(webAddress);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font("DejaVu Serif", 40, QFont::Bold);
    font.setItalic(true);
    // The largest size at which the longer line fits across the upper middle.
    const QString first = QStringLiteral("Frohe Weihnachten");
    const QString second = QStringLiteral("und einen guten Rutsch!!!");
    int pixels = 60;
    do font.setPixelSize(pixels--);
    while (QFontMetricsF(font).horizontalAdvance(second) > 600 && pixels > 12);
    p.setFont(font);
    QLinearGradient gold(0, 90, 0, 260);
    gold.setColorAt(0.0, QColor(255, 232, 130));
    gold.setColorAt(0.5, QColor(212, 160, 40));
    gold.setColorAt(1.0, QColor(150, 100, 20));
    const auto greet = [&](const QRectF& box, int align, const QString& text) {
        QPainterPath path;
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(text);
        const double x = align == Qt::AlignRight ? box.right() - width : box.left();
        path.addText(QPointF(x, box.bottom()), font, text);
        p.setPen(QPen(QColor(90, 50, 0), 3));
        p.setBrush(gold);
        p.drawPath(path);
    };
    greet(QRectF(90, 80, 600, 70), Qt::AlignLeft, first);
    greet(QRectF(110, 150, 600, 70), Qt::AlignRight, second);
    // The group in traditional costume, from the lower middle down to the bottom edge.
    Random random(24);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 9 - row; ++i)
            paintPerson(p, 215 + row * 20 + i * 45 + (row % 2) * 10, 380 + row * 55, 0.9 + row * 0.12, random);
    return image;
}

}  // namespace painter

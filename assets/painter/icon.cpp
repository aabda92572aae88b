#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "painting.h"

namespace painter {

QImage paintIcon() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);  // no antialiasing: every pixel is one of the 16 colours
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(3, 3, 25, 27);
    p.setPen(QColor(0x80, 0x80, 0x80));  // the torn edge at the top
    for (int x = 5; x < 28; x += 3) p.drawPoint(x, 5);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawLine(4, 29, 28, 29);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x00, 0x00));
    p.drawRect(4, 4, 24, 1);  // the red binding strip
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(19);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setStretch(90);
    QPainterPath digits;
    digits.addText(0, 0, font, QStringLiteral("24"));
    const QRectF bounds = digits.boundingRect();
    p.setBrush(Qt::black);
    p.translate(16 - bounds.center().x(), 18 - bounds.center().y());
    p.drawPath(digits);
    return image;
}

}  // namespace painter

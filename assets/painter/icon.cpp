#include <QFont>
#include <QPainter>

#include "painting.h"

namespace painter {

QImage paintIcon() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(3, 2, 25, 28);
    p.setPen(QColor(128, 128, 128));
    for (int x = 6; x < 27; x += 4) p.drawPoint(x, 4);  // the tear-off edge
    QFont font("DejaVu Sans", 12, QFont::Bold);
    font.setPixelSize(17);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(3, 6, 26, 24), Qt::AlignCenter, QStringLiteral("24"));
    return image;
}

}  // namespace painter

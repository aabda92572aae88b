#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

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

QImage paintThemeIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const int margin = std::max(1, size / 10);
    const int line = std::max(1, size / 32);  // outline width
    const QRect page(margin, margin / 2, size - 2 * margin, size - margin);
    p.fillRect(page, Qt::black);
    p.fillRect(page.adjusted(line, line, -line, -line), Qt::white);
    const int strip = std::max(2, size / 8);  // the red binding strip
    p.fillRect(page.left() + line, page.top() + line, page.width() - 2 * line, strip,
               QColor(0xD0, 0x10, 0x10));
    if (size >= 32) {  // the shadow line at the foot of the page
        p.fillRect(page.left() + line, page.bottom() - 2 * line + 1, page.width() - 2 * line, line,
                   QColor(0xC0, 0xC0, 0xC0));
    }

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStretch(size < 32 ? 80 : 90);
    if (size < 24) font.setStyleStrategy(QFont::NoAntialias);  // solid black pixels when tiny
    // The largest pixel size whose digits fit the page below the strip.
    const QRect room = page.adjusted(line + 1, line + strip + 1, -line - 1, -line - 1);
    QRectF bounds;
    for (int pixels = room.height(); pixels > 4; --pixels) {
        font.setPixelSize(pixels);
        QPainterPath digits;
        digits.addText(0, 0, font, QStringLiteral("24"));
        bounds = digits.boundingRect();
        if (bounds.width() <= room.width() && bounds.height() <= room.height()) break;
    }
    p.setRenderHint(QPainter::Antialiasing, size >= 24);
    p.setRenderHint(QPainter::TextAntialiasing, size >= 24);
    p.setFont(font);
    p.setPen(Qt::black);
    // Baseline on a whole pixel, text centred in the room.
    const QPointF origin(std::round(room.center().x() + 0.5 - bounds.center().x()),
                         std::round(room.center().y() + 0.5 - bounds.center().y()));
    p.drawText(origin, QStringLiteral("24"));
    return image;
}

}  // namespace painter

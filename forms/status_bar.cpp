/*
 * Lays out text panels from their declared widths and paints them with a size grip on top.
 * panelRect is the one source of panel geometry, for painting as well as for the partial repaint
 * after a text change.
 */
#include "status_bar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

namespace forms {

StatusBar::StatusBar(QWidget* parent, const QString& objectName, std::vector<int> panelWidths)
    : QWidget(parent), m_widths(std::move(panelWidths)) {
    setObjectName(objectName);
    // One text for each width, as panelCount() counts the texts while panelRect() indexes the
    // widths.
    for (std::size_t i = 0; i < m_widths.size(); ++i) m_texts.append(QString());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setForegroundRole(QPalette::ButtonText);
}

// The last panel ignores its own width: widths 100 and 50 in a bar 400 wide give panel 1 left 100
// and width 300. The top two pixel rows stay free.
QRect StatusBar::panelRect(int index) const {
    int left = 0;
    for (int i = 0; i < index; ++i) left += m_widths[static_cast<std::size_t>(i)];
    const bool last = index == panelCount() - 1;
    const int right = last ? width() : left + m_widths[static_cast<std::size_t>(index)];
    return QRect(left, 2, right - left, height() - 2);
}

void StatusBar::setPanelText(int index, const QString& text) {
    if (m_texts.at(index) == text) return;
    m_texts[index] = text;
    update(panelRect(index));
}

QRect StatusBar::sizeGripRect() const {
    const int extent = height() - 2;
    return QRect(width() - extent, height() - extent, extent, extent);
}

void StatusBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    for (int i = 0; i < panelCount(); ++i) {
        const QRect panel = panelRect(i);
        if (!event->region().intersects(panel)) continue;
        qDrawShadePanel(&painter, panel, palette(), /*sunken=*/true, 1);
        painter.save();
        // Intersecting keeps the event's clip in force; restore() then lifts this panel's clip
        // before the next one.
        painter.setClipRect(panel.adjusted(1, 1, -1, -1), Qt::IntersectClip);
        painter.drawText(panel.adjusted(3, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         m_texts.at(i));
        painter.restore();
    }
    // Drawn last, so the grip lies over the last panel's corner.
    QStyleOptionSizeGrip grip;
    grip.initFrom(this);
    grip.rect = sizeGripRect();
    grip.corner = Qt::BottomRightCorner;
    style()->drawControl(QStyle::CE_SizeGrip, &grip, &painter, this);
}

}  // namespace forms

/*
 * Lays out, stores and paints a row of text panels in one widget. The panel widths given at
 * construction fix the number and order of panels, and every rectangle is worked out from them and
 * the bar's current size. Setting a text or font changes the stored panel and asks for a repaint
 * of its rectangle; painting then reads both back. Text changes are also announced to assistive
 * technology under the same panel index.
 */
#include "status_bar.h"

#include "status_bar_accessible.h"

#include <qdrawutil.h>
#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace forms {

StatusBar::StatusBar(QWidget* parent, const QString& objectName, const std::vector<int>& panelWidths)
    : QWidget(parent) {
    setObjectName(objectName);
    for (const int width : panelWidths) m_panels.push_back({width, {}, {}, {}});
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setForegroundRole(QPalette::ButtonText);
    // The static local runs the installation once, however many bars are made.
    static const bool installed = [] {
        QAccessible::installFactory(statusBarAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

// With widths 100 and 50 in a bar 300 wide, panel 1 starts at 100 and is 200 wide: the last
// panel's own width is not used. The index must be in range, as it is not checked here.
QRect StatusBar::panelRect(int index) const {
    int left = 0;
    for (int i = 0; i < index; ++i) left += m_panels[static_cast<std::size_t>(i)].width;
    const bool last = index == panelCount() - 1;
    const int right = last ? width() : left + m_panels[static_cast<std::size_t>(index)].width;
    return QRect(left, 2, right - left, height() - 2);
}

void StatusBar::setPanelText(int index, std::string_view utf8) {
    Panel& panel = m_panels.at(static_cast<std::size_t>(index));
    if (panel.utf8 == utf8) return;
    // The bytes are kept beside the converted text so that the comparison above needs no
    // conversion.
    panel.utf8.assign(utf8);
    panel.text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    update(panelRect(index));
    if (QAccessible::isActive()) {  // tells a screen reader; costs nothing without one
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        changed.setChild(index);
        QAccessible::updateAccessibility(&changed);
    }
}

// Leaves the frame and a pixel of space on the left, the frame on the right: a panel 100 wide
// gives a text rectangle of 97 and a textWidth() of 96.
QRect StatusBar::textRect(int index) const { return panelRect(index).adjusted(2, 0, -1, 0); }

// Fits to the panel's width at the time of the call; a later resize of the bar does not fit the
// font again.
void StatusBar::fitFontToPanel(int index, const QFont& font, const WidthOf& widthOf) {
    m_panels.at(static_cast<std::size_t>(index)).font = fittedToWidth(font, textWidth(index), widthOf);
    update(panelRect(index));
}

QFont StatusBar::panelFont(int index) const {
    const std::optional<QFont>& own = m_panels.at(static_cast<std::size_t>(index)).font;
    return own ? *own : font();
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
        // An empty panel draws no text, so the first frame (before the clock's first tick) loads
        // no font for it.
        const QString text = panelText(i);
        if (text.isEmpty()) continue;
        painter.save();
        painter.setFont(panelFont(i));
        // Keeps long text off the one-pixel frame; the restore below lifts this clip again for the
        // next panel.
        painter.setClipRect(panel.adjusted(1, 1, -1, -1), Qt::IntersectClip);
        painter.drawText(textRect(i), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter.restore();
    }
    // Drawn after the panels, since the grip lies over the right end of the last one.
    QStyleOptionSizeGrip grip;
    grip.initFrom(this);
    grip.rect = sizeGripRect();
    grip.corner = Qt::BottomRightCorner;
    style()->drawControl(QStyle::CE_SizeGrip, &grip, &painter, this);
}

}  // namespace forms

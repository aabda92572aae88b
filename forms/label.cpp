#include "label.h"

#include "application.h"

namespace forms {

Label::Label(QWidget* parent, const QString& objectName, const QPoint& topLeft, const QString& text,
             const QFont& font)
    : QLabel(text, parent) {
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setFont(font);
    move(topLeft);
    adjustSize();
}

void Label::setHint(const QString& hint) {
    setToolTip(hint);
    setToolTipDuration(Application::kHintDisplayMs);
}

void Label::mousePressEvent(QMouseEvent* event) { m_click.press(*event); }

void Label::mouseReleaseEvent(QMouseEvent* event) {
    if (m_click.release(*event, *this)) emit clicked();
}

void Label::mouseDoubleClickEvent(QMouseEvent*) { m_click.doubleClick(); }

}  // namespace forms

#include "label.h"

#include <QEvent>

namespace forms {

Label::Label(QWidget* parent, const QString& objectName, const QPoint& topLeft, const QString& text,
             const QFont& font)
    : QLabel(text, parent) {
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setFont(font);
    move(topLeft);
    connect(new ClickTracker(this), &ClickTracker::clicked, this, &Label::clicked);
}

bool Label::event(QEvent* event) {
    // Polished (and sized) when its window is shown, not when the event loop starts.
    if (event->type() == QEvent::PolishRequest && !isVisible()) return true;
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish ||
        (event->type() == QEvent::FontChange && testAttribute(Qt::WA_WState_Polished)))
        adjustSize();
    return handled;
}

}  // namespace forms

/*
 * Lets the click tracker see each event first, and recomputes the label's size only after the base
 * class has handled a polish or a later font change.
 */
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
}

bool Label::event(QEvent* event) {
    switch (m_clicks.take(*this, event)) {
        case ClickTracker::Taken::Click: emit clicked(); return true;
        case ClickTracker::Taken::Yes: return true;
        case ClickTracker::Taken::No: break;
    }
    // Polished (and sized) when its window is shown, not when the event loop starts.
    if (event->type() == QEvent::PolishRequest && !isVisible()) return true;
    const bool handled = QLabel::event(event);
    // A font set before polishing, as in the constructor, measures nothing here: the polish to
    // come sizes the label once.
    if (event->type() == QEvent::Polish ||
        (event->type() == QEvent::FontChange && testAttribute(Qt::WA_WState_Polished)))
        adjustSize();
    return handled;
}

}  // namespace forms

/*
 * Sets a control's tooltip and turns its mouse events into clicks. take remembers a left press in
 * m_pressed and answers Click on a release inside the control.
 */
#include "click_tracker.h"

#include <QMouseEvent>
#include <QWidget>

#include "application.h"

namespace forms {

void ClickTracker::setHint(QWidget& control, const QString& hint) {
    control.setToolTip(hint);
    control.setToolTipDuration(Application::kHintDisplayMs);
}

ClickTracker::Taken ClickTracker::take(const QWidget& control, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) m_pressed = true;
            break;
        // A double click arrives as press, release, double click, release; with the flag cleared
        // here, the last release reports no second click.
        case QEvent::MouseButtonDblClick: m_pressed = false; break;
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() != Qt::LeftButton || !m_pressed) break;
            m_pressed = false;
            if (control.rect().contains(release->position().toPoint())) {
                event->accept();
                return Taken::Click;
            }
            break;
        }
        default: return Taken::No;
    }
    // Mouse events that make no click are still accepted, so Qt does not pass them to the parent.
    event->accept();
    return Taken::Yes;
}

}  // namespace forms

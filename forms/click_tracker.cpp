/*
 * Turns a control's raw mouse events into clicked() through an event filter. A left press arms
 * m_pressed, and a left release disarms it and reports a click if it lies inside the control.
 */
#include "click_tracker.h"

#include <QMouseEvent>
#include <QWidget>

#include "application.h"

namespace forms {

ClickTracker::ClickTracker(QWidget* control) : QObject(control), m_control(control) {
    control->installEventFilter(this);
}

void ClickTracker::setHint(QWidget& control, const QString& hint) {
    control.setToolTip(hint);
    control.setToolTipDuration(Application::kHintDisplayMs);
}

bool ClickTracker::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_control) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) m_pressed = true;
            break;
        // Qt sends press, release, double click, release: disarming here makes the last release
        // report nothing.
        case QEvent::MouseButtonDblClick: m_pressed = false; break;
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() != Qt::LeftButton || !m_pressed) break;
            // Disarmed even when the release lies outside, so a later release cannot count.
            m_pressed = false;
            if (m_control->rect().contains(release->position().toPoint())) emit clicked();
            break;
        }
        default: return false;
    }
    event->accept();  // the control takes every press and release, as a clickable control does
    // Stops the event here, so the control's own mouse handlers do not see it.
    return true;
}

}  // namespace forms

/*
 * Turns a control's mouse events into clicks and manages its tooltip. take keeps the left press in
 * m_pressed between calls and answers Click when the release falls inside the control. When the
 * pointer leaves a control that has a hint, it also closes the hint through takeHintAway.
 */
#include "click_tracker.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "application.h"

namespace forms {

void ClickTracker::setHint(QWidget& control, const QString& hint) {
    control.setToolTip(hint);
    control.setToolTipDuration(Application::kHintDisplayMs);
    // Also while the program's other window is the active one (Application::notify).
    control.window()->setAttribute(Qt::WA_AlwaysShowToolTips);
}

void ClickTracker::takeHintAway() {
    // Qt's own hint window lingers 300 ms after its control is left; closed, it goes at once.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible()) {
            // Closing hides the window now; its deletion waits for the event loop, so Qt can
            // finish with it first.
            window->close();
            window->deleteLater();
        }
}

ClickTracker::Taken ClickTracker::take(const QWidget& control, QEvent* event) {
    switch (event->type()) {
        case QEvent::Leave:
            if (!control.toolTip().isEmpty()) takeHintAway();
            // The event stays with the control, and m_pressed is kept: a press that leaves and
            // comes back before its release still clicks.
            return Taken::No;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) m_pressed = true;
            break;
        case QEvent::MouseButtonDblClick: m_pressed = false; break;
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() != Qt::LeftButton || !m_pressed) break;
            // Cleared before the position is checked, so a release outside ends the press too.
            m_pressed = false;
            if (control.rect().contains(release->position().toPoint())) {
                event->accept();
                return Taken::Click;
            }
            break;
        }
        default: return Taken::No;
    }
    event->accept();
    return Taken::Yes;
}

}  // namespace forms

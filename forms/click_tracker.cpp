#include "click_tracker.h"

#include <QMouseEvent>
#include <QWidget>

namespace forms {

void ClickTracker::press(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) m_pressed = true;
}

bool ClickTracker::release(const QMouseEvent& event, const QWidget& control) {
    if (event.button() != Qt::LeftButton || !m_pressed) return false;
    m_pressed = false;
    return control.rect().contains(event.position().toPoint());
}

}  // namespace forms

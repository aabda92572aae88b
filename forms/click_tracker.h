#pragma once

class QMouseEvent;
class QWidget;

namespace forms {

// Tells a click on one control apart from other mouse gestures: a left press on the control and
// its release over the same control. The second press of a double click is no click.
class ClickTracker {
  public:
    void press(const QMouseEvent& event);
    void doubleClick() { m_pressed = false; }
    // True when this release completes a click.
    bool release(const QMouseEvent& event, const QWidget& control);

  private:
    bool m_pressed = false;
};

}  // namespace forms

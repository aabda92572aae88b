#pragma once

#include <QString>

class QEvent;
class QWidget;

namespace forms {

// Gives a control the program's mouse behaviour: the control hands it each event first (from
// its event()), and it tells a click: a left press on the control and its release over the same
// control; the second press of a double click is no click. The control's hint goes as the
// pointer leaves it. A plain member of the control, not an object of its own that filters every
// event the control gets.
class ClickTracker {
  public:
    enum class Taken {
        No,     // not a press or release: the control handles the event as usual
        Yes,    // the control's press or release, taken (as a clickable control takes them)
        Click,  // taken, and it ended a click
    };
    Taken take(const QWidget& control, QEvent* event);

    // A tooltip shown after the pointer rested on the control, for the program's hint time,
    // while any of the program's windows is active.
    static void setHint(QWidget& control, const QString& hint);

  private:
    static void takeHintAway();
    bool m_pressed = false;
};

}  // namespace forms

#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace forms {

// Gives a control the program's mouse behaviour. It watches the control's mouse events and
// reports a click: a left press on the control and its release over the same control; the
// second press of a double click is no click.
class ClickTracker : public QObject {
    Q_OBJECT
  public:
    // Becomes the control's child and watches it from then on.
    explicit ClickTracker(QWidget* control);

    // A tooltip shown after the pointer rested on the control, for the program's hint time.
    static void setHint(QWidget& control, const QString& hint);

  signals:
    void clicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_control;
    bool m_pressed = false;
};

}  // namespace forms

#pragma once

#include <QLabel>

#include "click_tracker.h"

namespace forms {

// A single-line label that sizes itself to its text and reports clicks like a picture control.
// It takes its size when it is first polished (before it is first shown), so that a label of a
// hidden window costs no text layout.
class Label : public QLabel {
    Q_OBJECT
  public:
    Label(QWidget* parent, const QString& objectName, const QPoint& topLeft, const QString& text,
          const QFont& font);

    // A tooltip shown after the pointer rested on the label, for the program's hint time.
    void setHint(const QString& hint) { ClickTracker::setHint(*this, hint); }

  signals:
    void clicked();

  protected:
    bool event(QEvent* event) override;

  private:
    ClickTracker m_clicks;
};

}  // namespace forms

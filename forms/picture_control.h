#pragma once

#include <QWidget>

#include "click_tracker.h"
#include "jpeg_picture.h"

namespace forms {

// Shows a picture unscaled at the top-left of its box, clipped to the box. Reports a click: a
// left press and its release over the same control (the second press of a double click is no
// click). Can carry a hint and a cursor of its own.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    PictureControl(QWidget* parent, const QString& objectName, const QRect& box, JpegPicture picture);

    const JpegPicture& picture() const { return m_picture; }
    // A tooltip shown after the pointer rested on the control, for the program's hint time.
    void setHint(const QString& hint);

    void setVisible(bool visible) override;

signals:
    void clicked();
    void visibilityChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    JpegPicture m_picture;
    ClickTracker m_click;
    bool m_failed = false;
};

}  // namespace forms

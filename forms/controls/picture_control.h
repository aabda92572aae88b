#pragma once

#include <QWidget>

#include "click_tracker.h"
#include "jpeg_picture.h"

namespace forms {

// Makes a picture control for a built-in picture and, where the resources hold one, its "@2x"
// variant at twice the size.
class PictureControl;
PictureControl* makePictureControl(QWidget* parent, const QString& objectName, const QRect& box,
                                   const QString& resource);

// Shows a picture unscaled at the top-left of its box, clipped to the box; a control that lies
// wholly under a visible picture above it draws (and decodes) nothing. Reports a click: a
// left press and its release over the same control (the second press of a double click is no
// click). Can carry a hint and a cursor of its own.
class PictureControl : public QWidget {
    Q_OBJECT
  public:
    PictureControl(QWidget* parent, const QString& objectName, const QRect& box, JpegPicture picture);

    const JpegPicture& picture() const { return m_picture; }
    // The same picture at twice the size, drawn instead on screens with a device pixel ratio
    // above 1.
    void setHighResolutionPicture(JpegPicture picture) { m_highResolution = std::move(picture); }
    const JpegPicture& highResolutionPicture() const { return m_highResolution; }
    // The picture drawn on the control's screen: the high-resolution one where the device pixel
    // ratio is above 1 and there is one, else the picture (to decode ahead what will be drawn).
    const JpegPicture& drawnPicture();
    // A tooltip shown after the pointer rested on the control, for the program's hint time.
    void setHint(const QString& hint) { ClickTracker::setHint(*this, hint); }
    // A control that acts on a click is a button to assistive technology, which can press it.
    void setPressable(bool pressable) { m_pressable = pressable; }
    bool isPressable() const { return m_pressable; }
    // Does what a click does, for assistive technology: no focus, no pointer.
    Q_INVOKABLE void press() { emit clicked(); }
    // Whether a visible picture stacked above this one covers all of it.
    bool isCovered() const;

  signals:
    void clicked();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    friend PictureControl* makePictureControl(QWidget*, const QString&, const QRect&, const QString&);

    const QImage& imageToDraw();
    // Whether the picture covers the whole control.
    bool fillsBox() const;

    JpegPicture m_picture;
    JpegPicture m_highResolution;
    QString m_highResolutionResource;  // the "@2x" resource, until it is first looked up
    QImage m_denseImage;               // the high-resolution image, marked with its pixel ratio
    ClickTracker m_clicks;
    bool m_failed = false;
    bool m_pressable = false;
};

}  // namespace forms

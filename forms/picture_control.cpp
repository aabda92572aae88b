#include "picture_control.h"

#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "application.h"

namespace forms {

PictureControl* makePictureControl(QWidget* parent, const QString& objectName, const QRect& box,
                                   const QString& resource) {
    auto* control = new PictureControl(parent, objectName, box, JpegPicture::fromResource(resource));
    QString dense = resource;
    dense.insert(dense.lastIndexOf('.'), QStringLiteral("@2x"));
    if (QFile::exists(dense)) control->setHighResolutionPicture(JpegPicture::fromResource(dense));
    return control;
}

PictureControl::PictureControl(QWidget* parent, const QString& objectName, const QRect& box,
                               JpegPicture picture)
    : QWidget(parent), m_picture(std::move(picture)) {
    setObjectName(objectName);
    setGeometry(box);
    // A picture that fills its box hides what lies beneath, so Qt need not paint it there; a
    // control fully covered this way is never painted and its picture never decoded.
    const QSize pictureSize = m_picture.size();
    setAttribute(Qt::WA_OpaquePaintEvent,
                 pictureSize.width() >= box.width() && pictureSize.height() >= box.height());
    connect(new ClickTracker(this), &ClickTracker::clicked, this, &PictureControl::clicked);
}

void PictureControl::paintEvent(QPaintEvent* event) {
    if (m_failed) return;
    try {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        painter.drawImage(QPoint(0, 0), imageToDraw());
    } catch (...) {
        // Never show a box from inside a paint: report it once the paint is over.
        m_failed = true;
        QTimer::singleShot(0, Application::instance(), [error = std::current_exception()] {
            Application::instance()->showException(error);
        });
    }
}

const QImage& PictureControl::imageToDraw() {
    if (devicePixelRatioF() < 2 || m_highResolution.size().isEmpty()) return m_picture.image();
    if (m_denseImage.isNull()) {
        m_denseImage = m_highResolution.image();  // shares the pixels
        m_denseImage.setDevicePixelRatio(2);
    }
    return m_denseImage;
}

}  // namespace forms

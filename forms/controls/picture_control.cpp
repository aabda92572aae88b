#include "picture_control.h"

#include <QAccessible>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "application.h"
#include "picture_control_accessible.h"

namespace forms {

PictureControl* makePictureControl(QWidget* parent, const QString& objectName, const QRect& box,
                                   const QString& resource) {
    auto* control = new PictureControl(parent, objectName, box, JpegPicture::fromResource(resource));
    QString dense = resource;
    dense.insert(dense.lastIndexOf('.'), QStringLiteral("@2x"));
    control->m_highResolutionResource = dense;  // looked up only on a dense screen
    return control;
}

PictureControl::PictureControl(QWidget* parent, const QString& objectName, const QRect& box,
                               JpegPicture picture)
    : QWidget(parent), m_picture(std::move(picture)) {
    setObjectName(objectName);
    setGeometry(box);
    static const bool installed = [] {
        QAccessible::installFactory(pictureControlAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

bool PictureControl::fillsBox() const {
    const QSize pictureSize = m_picture.size();
    return pictureSize.width() >= width() && pictureSize.height() >= height();
}

bool PictureControl::isCovered() const {
    // The siblings stacked above come after it; the cheap tests first, as every paint asks.
    const QObjectList& siblings = parentWidget()->children();
    const QRect box = geometry();
    for (auto above = std::find(siblings.begin(), siblings.end(), this); above != siblings.end(); ++above) {
        if (*above == this || !(*above)->isWidgetType()) continue;
        const auto* widget = static_cast<const QWidget*>(*above);
        if (!widget->isVisible() || !widget->geometry().contains(box)) continue;
        if (const auto* control = qobject_cast<const PictureControl*>(widget);
            control != nullptr && control->fillsBox())
            return true;
    }
    return false;
}

bool PictureControl::event(QEvent* event) {
    switch (m_clicks.take(*this, event)) {
        case ClickTracker::Taken::Click: emit clicked(); return true;
        case ClickTracker::Taken::Yes: return true;
        case ClickTracker::Taken::No: return QWidget::event(event);
    }
    return QWidget::event(event);
}

void PictureControl::paintEvent(QPaintEvent* event) {
    // A picture that lies wholly under another is not drawn, so it is not decoded until it shows.
    if (m_failed || isCovered()) return;
    try {
        // Each rectangle of the region on its own: the painter's clip stays a plain rectangle,
        // which keeps the raster engine from building a mask of the whole region.
        QPainter painter(this);
        if (devicePixelRatioF() <= 1 && !m_picture.isDecoded() && !m_picture.pieces().empty()) {
            // Only the parts of the picture that can be seen are stored: drawn from them, undecoded.
            for (const QRect& r : event->region())
                for (const PicturePiece& piece : m_picture.pieces())
                    if (const QRect part = r & piece.rect; !part.isEmpty())
                        painter.drawImage(part.topLeft(), piece.image,
                                          part.translated(-piece.rect.topLeft()));
            return;
        }
        const QImage& image = imageToDraw();
        const int ratio = image.devicePixelRatio() >= 2 ? 2 : 1;
        // Between 1 and 2 (125 %, 150 %, 175 %) the double-size picture is scaled down, smoothly.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != devicePixelRatioF());
        const QRect pictureRect(QPoint(0, 0), image.size() / ratio);
        for (const QRect& r : event->region()) {
            const QRect part = r & pictureRect;
            if (!part.isEmpty())
                painter.drawImage(part, image, QRect(part.topLeft() * ratio, part.size() * ratio));
        }
    } catch (...) {
        // Never show a box from inside a paint: report it once the paint is over.
        m_failed = true;
        QTimer::singleShot(0, Application::instance(), [error = std::current_exception()] {
            Application::instance()->showException(error);
        });
    }
}

const JpegPicture& PictureControl::drawnPicture() {
    if (devicePixelRatioF() <= 1) return m_picture;
    if (!m_highResolutionResource.isEmpty()) {
        if (QFile::exists(m_highResolutionResource))
            m_highResolution = JpegPicture::fromResource(m_highResolutionResource);
        m_highResolutionResource.clear();
    }
    return m_highResolution.size().isEmpty() ? m_picture : m_highResolution;
}

const QImage& PictureControl::imageToDraw() {
    if (&drawnPicture() == &m_picture) return m_picture.image();
    if (m_denseImage.isNull()) {
        m_denseImage = m_highResolution.image();  // shares the pixels
        m_denseImage.setDevicePixelRatio(2);
    }
    return m_denseImage;
}

}  // namespace forms

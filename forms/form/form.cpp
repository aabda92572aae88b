#include "form.h"

#include <QChildEvent>
#include <QLayout>
#include <QMoveEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <vector>

#include "layout.h"
#include "maximise_refusal.h"
#include "placement.h"
#include "window_system.h"

namespace forms {

Form::Form(QWidget* parent) : QMainWindow(parent), m_client(new QWidget(this)) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_client->setObjectName("client");
    m_client->setAutoFillBackground(true);
    m_client->setBackgroundRole(QPalette::Button);
    setCentralWidget(m_client);
    refuseMaximising(*this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_client->installEventFilter(this);  // to watch each control as it is added
    m_frameWatch.setInterval(kFrameWatchIntervalMs);
    connect(&m_frameWatch, &QTimer::timeout, this, &Form::keepFrameCorner);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded:
            if (watched == m_client) static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            // Before the window is shown, and while its showing shows each control, the
            // showing applies the rule once for all of them.
            if (watched != m_client && isVisible() && !m_showing) applySizeRule();
            break;
        default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form::placeAt(const QPoint& outerTopLeft) {
    move(outerTopLeft);
    m_outerPlace = outerTopLeft;
}

QMargins Form::currentFrameMargins() const {
    const QWindow* window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}

void Form::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    keepFrameCorner();
}

void Form::paintEvent(QPaintEvent* event) {
    // The window is painted before its controls, in the same pass: they follow before any timer.
    m_painted = true;
    QMainWindow::paintEvent(event);
}

void Form::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first showing is watched: later the user may have moved the window. Wayland lets no
    // client place its window, so there is nothing to keep.
    if (!m_outerPlace || onWayland()) return;
    m_frameWatchEnd = now() + kFrameWaitTime;
    m_frameSeen = false;
    m_frameCorrections = 0;
    m_frameWatch.start();
}

void Form::keepFrameCorner() {
    if (!m_frameWatch.isActive()) return;
    if (now() >= m_frameWatchEnd || m_frameCorrections == kMaxFrameCorrections) {
        m_frameWatch.stop();
        m_outerPlace.reset();
        return;
    }
    // No frame (yet): the window system put the window where it was asked for.
    const QMargins frame = currentFrameMargins();
    if (frame.isNull()) return;
    // The showing settles from when the frame comes: a window manager that is itself starting
    // (or a busy machine) may frame the window seconds after it was shown.
    if (!m_frameSeen) {
        m_frameSeen = true;
        m_frameWatchEnd = now() + m_frameWatchTime;
    }
    const QPoint clientPlace = fittedOuterPlace(frame) + QPoint(frame.left(), frame.top());
    if (geometry().topLeft() == clientPlace) return;
    ++m_frameCorrections;
    // Placed by the client area: the frame a widget remembers may be out of date here.
    setGeometry(QRect(clientPlace, geometry().size()));
}

QPoint Form::fittedOuterPlace(const QMargins& frame) const {
    const QScreen* shownOn = screen();
    if (!shownOn) return *m_outerPlace;
    const QRect area = shownOn->availableGeometry();
    const QSize outer = geometry().size().grownBy(frame);
    const advent::Point place = advent::fittedPlace(
        {m_outerPlace->x(), m_outerPlace->y()}, {outer.width(), outer.height()},
        {area.x(), area.y(), area.width(), area.height()}, shownOn->devicePixelRatio() == 1.0);
    return {place.x, place.y};
}

QSize Form::ruledClientSize() const {
    std::vector<advent::Box> boxes;
    for (const QWidget* control : m_client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisibleTo(m_client)) continue;
        const QRect g = control->geometry();
        boxes.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    const advent::Size size = advent::clientSizeFor(boxes);
    return QSize(size.width, size.height);
}

void Form::applySizeRule() { m_client->setFixedSize(ruledClientSize()); }

void Form::setVisible(bool visible) {
    const bool showing = visible && !isVisible();
    if (showing) {
        applySizeRule();
        // Fitted to the screen at the size the layout now gives, with the frame where the system
        // knows it before the window shows (Windows); a frame that comes later refines it.
        if (m_outerPlace && !onWayland()) {
            layout()->activate();
            create();
            move(fittedOuterPlace(currentFrameMargins()));
        }
    }
    m_showing = showing;
    QMainWindow::setVisible(visible);
    m_showing = false;
}

}  // namespace forms

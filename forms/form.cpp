#include "form.h"

#include <QChildEvent>
#include <QLayout>
#include <QMoveEvent>
#include <QShowEvent>
#include <vector>

#include "layout.h"

namespace forms {

Form::Form(QWidget* parent) : QMainWindow(parent), m_client(new QWidget(this)) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_client->setObjectName("client");
    m_client->setAutoFillBackground(true);
    m_client->setBackgroundRole(QPalette::Button);
    setCentralWidget(m_client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_client->installEventFilter(this);  // to watch each control as it is added
    m_frameWatch.setInterval(kFrameWatchIntervalMs);
    connect(&m_frameWatch, &QTimer::timeout, this, [this] {
        if (m_frameWatchEnd.hasExpired()) m_frameWatch.stop();
        placeFrameCorner();
    });
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded:
            if (watched == m_client) static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (watched != m_client) applySizeRule();
            break;
        default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form::placeAt(const QPoint& outerTopLeft) {
    move(outerTopLeft);
    m_pendingFramePlace = outerTopLeft;
}

void Form::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    placeFrameCorner();
}

void Form::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window manager may add its frame without moving the client area, so no move event tells
    // of it: look again a few times while the first showing settles.
    if (!m_pendingFramePlace) return;
    m_frameWatchEnd.setRemainingTime(kFrameWatchMs);
    m_frameWatch.start();
}

void Form::placeFrameCorner() {
    // A window manager that draws a frame puts the client area where it was asked for; once the
    // frame is known, the window moves once more so that the frame's corner is there instead.
    if (!m_pendingFramePlace) return;
    const QRect frame = frameGeometry();
    if (frame.topLeft() == geometry().topLeft()) return;  // no frame (yet)
    const QPoint wanted = *m_pendingFramePlace;
    m_pendingFramePlace.reset();
    m_frameWatch.stop();
    if (frame.topLeft() != wanted) move(wanted);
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

}  // namespace forms

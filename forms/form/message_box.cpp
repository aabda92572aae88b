/*
 * Builds the modal box with one OK button and shows it in three ways. The two everyday functions
 * read the title and the main window from the Application object at each call, put the box on the
 * stack and block in exec() until it is closed. The start-up variant takes neither from it, so it
 * also works with a plain QApplication, or with none, when only the stderr line appears. A box
 * gets its size from its layout and its position only when shown, because the frame is measured
 * then.
 */
#include "message_box.h"

#include <QApplication>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include "application.h"
#include "maximise_refusal.h"

namespace forms {

void removeFrameIcon(QWidget& window) {
    // Before the native window exists there is no handle, and the call does nothing.
    if (QWindow* handle = window.windowHandle()) handle->setIcon(QIcon());
}

MessageBox::MessageBox(const QString& caption, const QString& text, BoxIcon icon, QWidget* owner)
    : QDialog(owner), m_text(text), m_icon(icon) {
    setWindowTitle(caption);
    // A dialog frame with a close button only; with an owner it stays above the owner's window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // Qt's own title bar on Wayland offers maximise even to a dialog; a fixed-size box refuses it.
    refuseMaximising(*this);

    auto* row = new QHBoxLayout;
    if (icon == BoxIcon::Stop) {
        auto* iconLabel = new QLabel;
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(extent));
        iconLabel->setAlignment(Qt::AlignTop);
        row->addWidget(iconLabel);
    }
    auto* message = new QLabel(text);
    message->setObjectName("message");
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) message->setMaximumWidth(screen->geometry().width() / 2);
    // Wrap only where the text is wider than half the screen.
    const int textWidth = message->fontMetrics().horizontalAdvance(text) + 2;
    // A wrapping label would otherwise settle for a narrower width. On a screen 1920 wide the
    // maximum is 960: a text measuring 300 gets a minimum of 302, one measuring 1500 gets 960 and
    // wraps. Without a screen the maximum stays at Qt's default.
    message->setMinimumWidth(std::min(textWidth, message->maximumWidth()));
    row->addWidget(message, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);  // Enter; Esc rejects the dialog, which closes it the same way
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    // The box follows the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString MessageBox::text() const { return m_text; }

void MessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    removeFrameIcon(*this);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the frame, title bar included, since move() takes the frame's corner: a 400 by
        // 200 frame on a 1920 by 1080 screen goes to (760, 440).
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

namespace {

QString applicationTitle() {
    // The cast gives null when there is no application object or it is of another class; the
    // caption is then empty, and mainWindow() likewise leaves the box without an owner.
    const Application* app = qobject_cast<Application*>(QCoreApplication::instance());
    return app ? app->title() : QString();
}

QWidget* mainWindow() {
    const Application* app = qobject_cast<Application*>(QCoreApplication::instance());
    return app ? app->mainWindow() : nullptr;
}

}  // namespace

void showMessage(const QString& text) {
    MessageBox box(applicationTitle(), text, BoxIcon::None, mainWindow());
    box.exec();
}

void showErrorBox(const QString& text) {
    MessageBox box(applicationTitle(), text, BoxIcon::Stop, mainWindow());
    box.exec();
}

void showStartupFailure(const QString& kind, const QString& message) {
    const QString text = QStringLiteral("Ausnahme %1 im Modul adventskalender.\n%2").arg(kind, message);
    // Written before the box, whose exec() blocks, so the text is out even if no box can be shown.
    std::fprintf(stderr, "Anwendungsfehler: %s\n", qPrintable(text));
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        MessageBox box(QStringLiteral("Anwendungsfehler"), text, BoxIcon::Stop);
        box.exec();
    }
}

}  // namespace forms

#include "info_window.h"

#include <QFontDatabase>

#include "application.h"
#include "assets.h"
#include "build_settings.h"
#include "font_fit.h"
#include "label.h"
#include "maximise_refusal.h"
#include "message_box.h"
#include "picture_control.h"
#include "placement.h"

namespace {

constexpr int kWindowFontPixels = 11;  // the window font's character height
const QString kOfferFirstLine =
    QStringLiteral("Sie h\u00e4tten gerne eine eigene Software f\u00fcr Ihre Firma, Ihren");
constexpr int kOfferWidth = 280;  // the longest line's designed width

QFont windowFont() {
    QFont font = QApplication::font();
    font.setPixelSize(kWindowFontPixels);
    return font;
}

QFont bold(QFont font) {
    font.setBold(true);
    return font;
}

QFont editionFont() {
    QFont font = QApplication::font();
    font.setPixelSize(16);
    return font;
}

}  // namespace

QFont TForm2::titleFont(bool impactInstalled) {
    if (impactInstalled) {
        QFont impact(QStringLiteral("Impact"));
        impact.setPixelSize(24);
        return impact;
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    font.setWeight(QFont::Black);
    font.setStretch(QFont::Condensed);
    return font;
}

TForm2::TForm2(advent::DesktopOpener& opener) : m_opener(opener) {
    setObjectName("Form2");
    setWindowTitle(QStringLiteral("Info"));
    // A dialog frame with a close button only, yet a top-level window of its own: not transient for
    // the calendar, which may be brought in front of it (on Windows the application owns it).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    forms::refuseMaximising(*this);
    setAttribute(Qt::WA_QuitOnClose, false);  // closing it only hides it; the calendar ends the program
    setFixedSize(kClientSize);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Label1 = new forms::Label(this, "Label1", {11, 5}, QStringLiteral("Tannhelm Adventskalender"),
                              titleFont(false));
    Label2 = new forms::Label(this, "Label2", {74, 39}, QStringLiteral("Special Edition"), editionFont());
    const QFont font = windowFont();
    Label3 = new forms::Label(this, "Label3", {74, 108}, QStringLiteral("Kontakt:"), font);
    Label4 = new forms::Label(this, "Label4", {74, 130}, QString::fromUtf8(advent::build::kAuthorName),
                              bold(font));
    Label5 =
        new forms::Label(this, "Label5", {74, 147},
                         QStringLiteral("Email: ") + QString::fromUtf8(advent::build::kAuthorEmail), font);
    AuthorPhoto = forms::makePictureControl(this, "AuthorPhoto", {13, 40, 57, 121}, assets::authorPhoto());
    Label6 = new forms::Label(this, "Label6", {75, 70}, kOfferFirstLine, font);
    Label7 = new forms::Label(this, "Label7", {75, 85},
                              QStringLiteral("Verein oder Club? Dann sollten Sie mich kontaktieren.."), font);

    Label5->setCursor(Qt::PointingHandCursor);
    Label5->setHint(kMailHint);
    connect(Label5, &forms::Label::clicked, this, forms::guarded(this, &TForm2::Label5Click));
}

void TForm2::Show(const QWidget& mainWindow) {
    if (!m_shownBefore) placeCentredOver(mainWindow);
    m_shownBefore = true;
    setWindowState(windowState() & ~Qt::WindowMinimized);  // a minimised window comes back
    show();
    raise();
    activateWindow();
}

bool TForm2::event(QEvent* event) {
    // A hidden window is polished when it is first shown, not when the event loop starts.
    if (event->type() == QEvent::PolishRequest && !isVisible()) return true;
    if (event->type() == QEvent::Polish) {
        // Before the labels take their sizes, once: the window font narrowed where the platform's
        // font is wider than the designed layout. Measured only now, so that the hidden window
        // costs no font loading at start.
        const QFont font = forms::narrowedToFit(windowFont(), kOfferFirstLine, kOfferWidth);
        for (forms::Label* label : {Label3, Label5, Label6, Label7}) label->setFont(font);
        Label4->setFont(bold(font));
        Label1->setFont(titleFont(QFontDatabase::hasFamily(QStringLiteral("Impact"))));
    }
    return QWidget::event(event);
}

void TForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    forms::removeFrameIcon(*this);
}

void TForm2::placeCentredOver(const QWidget& mainWindow) {
    // Before its first showing the window has no frame yet: it takes the main window's frame
    // margins for its own, which are the same on an ordinary desktop.
    const QRect mainOuter = mainWindow.frameGeometry();
    const QRect mainInner = mainWindow.geometry();
    const QMargins frame(mainInner.left() - mainOuter.left(), mainInner.top() - mainOuter.top(),
                         mainOuter.right() - mainInner.right(), mainOuter.bottom() - mainInner.bottom());
    const QSize outer = size().grownBy(frame);
    const advent::Point place =
        advent::centredOver({mainOuter.left(), mainOuter.top(), mainOuter.width(), mainOuter.height()},
                            {outer.width(), outer.height()});
    move(place.x, place.y);
}

void TForm2::Label5Click() { m_opener.open(advent::build::kMailLink); }

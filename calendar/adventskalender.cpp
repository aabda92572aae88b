#include "adventskalender.h"

#include <QMenuBar>
#include <QTimer>
#include <stdexcept>

#include "access_letters.h"
#include "application.h"
#include "assets.h"
#include "build_settings.h"
#include "doors.h"
#include "message_box.h"
#include "picture_control.h"
#include "status_bar.h"
#include "status_texts.h"

namespace {

constexpr QRect kBackgroundBox{0, 0, 801, 601};
constexpr QRect kFinaleBox{0, 0, 800, 600};
// The background's 601 rows run from 0 to 600, so the bar shares row 600 with it and, being
// created later, lies on top there. The finale's 600 rows end just above the bar.
constexpr QRect kStatusBarBox{0, 600, 801, 19};
constexpr int kTimePanelWidth = 50;

QString doorName(int number) { return QStringLiteral("T\u00fcrchen %1").arg(number); }

// A door's cover and its content picture both take this box, so hiding the cover uncovers exactly
// the content picture.
QRect doorBox(int number) {
    const advent::Door& d = advent::door(number);
    return QRect(d.left, d.top, advent::kDoorSize, advent::kDoorSize);
}

// Adds the entries of one menu with the access letters assigned over that menu.
std::vector<QAction*> addEntries(QWidget* menu, const std::vector<std::string>& captions) {
    // The result runs parallel to the captions, with an empty position for a separator, so
    // letters[i] belongs to captions[i].
    const auto letters = advent::accessLetterPositions(captions);
    std::vector<QAction*> actions;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* action = new QAction(menu);
        if (captions[i] == "-")
            action->setSeparator(true);
        else
            action->setText(QString::fromStdString(advent::markAccessLetter(captions[i], letters[i])));
        menu->addAction(action);
        actions.push_back(action);
    }
    // Separators are returned too, so an action's index equals its caption's index; createMenus
    // picks its entries by these positions.
    return actions;
}

}  // namespace

TTannhelmAdventskalender::TTannhelmAdventskalender(CalendarServices services, QWidget* parent)
    : forms::Form(parent), m_services(std::move(services)) {
    setObjectName("TannhelmAdventskalender");
    setWindowTitle(QStringLiteral("Adventskalender"));
    createPictures();
    createMenus();
    createStatusBar();
    // The timer starts here, but a QTimer fires only from a running event loop, and by then
    // StatusBar1 and its unfitted font are set.
    createTimer();
    applySizeRule();
    placeAt(kOuterTopLeft);
    forms::runHandler([this] { FormCreate(); });
}

// Asks the service for the path on each call and keeps nothing, so FormCreate and recordOpening
// each work out the directory anew.
std::string TTannhelmAdventskalender::GetAppPath() const {
    return advent::programDirectory(m_services.executablePath());
}

void TTannhelmAdventskalender::FormCreate() {
    const advent::ProgressFile progress(GetAppPath());
    progress.tidy();  // what a writer killed mid-write left behind, a finished copy put in place
    for (const int door : progress.openedDoors()) showOpen(door);
    // What each door and the landscape show now decodes on a worker thread while the start-up goes
    // on (a picture built in decoded needs nothing; where those pixels are not in memory, the
    // worker reads the JPEGs while the window is made).
    std::vector<forms::JpegPicture> shown{Hintergrund->drawnPicture()};
    for (const advent::Door& door : advent::kDoors) {
        forms::PictureControl* control =
            image(door.number)->isVisibleTo(client()) ? image(door.number) : bild(door.number);
        shown.push_back(control->drawnPicture());
    }
    forms::JpegPicture::decodeAhead(shown);
}

// Creation order is stacking order, as Qt puts a new child above its older siblings: the landscape
// lies lowest, then the content pictures, then the covers, and the finale on top of them all.
void TTannhelmAdventskalender::createPictures() {
    Hintergrund =
        forms::makePictureControl(client(), "Hintergrund", kBackgroundBox, assets::backgroundPicture());
    // Follows the listed order for stacking, yet files each picture under its own door number, so
    // bild(door) does not depend on that order.
    for (const int door : advent::kContentPictureOrder)
        Bild[door - 1] = forms::makePictureControl(client(), QString("Bild%1").arg(door), doorBox(door),
                                                   assets::contentPicture(door));
    for (const advent::Door& door : advent::kDoors) {
        auto* cover = forms::makePictureControl(client(), QString("Image%1").arg(door.number),
                                                doorBox(door.number), assets::coverPicture(door.number));
        cover->setCursor(Qt::PointingHandCursor);
        cover->setHint(kCoverHint);
        cover->setPressable(true);
        cover->setAccessibleName(doorName(door.number));
        cover->setAccessibleDescription(kCoverHint);
        // The number is copied into the handler because the loop variable is gone by the time of a
        // click.
        connect(cover, &forms::PictureControl::clicked, this,
                [this, number = door.number] { forms::runHandler([&] { ImageClick(number); }); });
        Image[door.number - 1] = cover;
    }
    Bild[advent::kFinaleDoor - 1] = forms::makePictureControl(client(), "Bild24", kFinaleBox,
                                                              assets::contentPicture(advent::kFinaleDoor));
    // Stays hidden until ImageClick shows it; visible, it would lie over the landscape and all the
    // doors.
    bild(advent::kFinaleDoor)->hide();
    bild(advent::kFinaleDoor)->setAccessibleName(kFinaleName);
}

void TTannhelmAdventskalender::createMenus() {
    QMenuBar* MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");
    Adventskalender1 = new QMenu(MainMenu1);
    Adventskalender1->setObjectName("Adventskalender1");
    // The two bar entries get their letters in one call and so never share one. The drop-down's
    // entries are a separate call, as a letter need only be unique within its own menu: "Info" and
    // "Beenden" become "&Info" and "&Beenden".
    const auto bar = addEntries(MainMenu1, {"Adventskalender", advent::build::kClubWebAddress});
    bar[0]->setMenu(Adventskalender1);
    Homepage1 = bar[1];
    Homepage1->setObjectName("Homepage1");

    const auto items = addEntries(Adventskalender1, {"Info", "-", "Beenden"});
    Info1 = items[0];
    N1 = items[1];
    Beenden1 = items[2];
    Info1->setObjectName("Info1");
    N1->setObjectName("N1");
    Beenden1->setObjectName("Beenden1");
    connect(Info1, &QAction::triggered, this, forms::guarded(this, &TTannhelmAdventskalender::Info1Click));
    connect(Beenden1, &QAction::triggered, this,
            forms::guarded(this, &TTannhelmAdventskalender::Beenden1Click));
    connect(Homepage1, &QAction::triggered, this,
            forms::guarded(this, &TTannhelmAdventskalender::Homepage1Click));
}

void TTannhelmAdventskalender::createStatusBar() {
    StatusBar1 = new forms::StatusBar(client(), "StatusBar1", {kTimePanelWidth, kTimePanelWidth});
    StatusBar1->setGeometry(kStatusBarBox);
    // The window font's height (11 pixels); the time panel's own is narrowed where needed so the
    // time fits it: at the first tick, the first text the panel shows.
    m_statusBarFont = StatusBar1->font();
    m_statusBarFont.setPixelSize(11);
    StatusBar1->setFont(m_statusBarFont);
}

// Precondition: samples.digits holds at least one text, since its first element is read without a
// check.
void TTannhelmAdventskalender::fitTimePanel(const advent::RegionalSettings& settings) {
    const advent::TimeTextSamples samples = advent::sampleTimeTexts(settings);
    const auto widest = [](const QFontMetrics& metrics, const std::vector<std::string>& texts) {
        int width = 0;
        for (const std::string& text : texts)
            width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(text)));
        return width;
    };
    // The needed width is the widest hour text plus the amount by which the widest digit text
    // exceeds the first one. With widths of 40, 42 and 41 pixels, that is 40 + 42 - 41 = 41. Each
    // fit starts from the unfitted font, so an earlier narrowing does not carry over into the
    // next.
    StatusBar1->fitFontToPanel(0, m_statusBarFont, [&](const QFontMetrics& metrics) {
        return widest(metrics, samples.hours) + widest(metrics, samples.digits) -
               metrics.horizontalAdvance(QString::fromStdString(samples.digits.front()));
    });
    // Noted only after the fit, so if fitting throws, the next tick tries again.
    m_fittedSettings = settings;
}

void TTannhelmAdventskalender::createTimer() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kTimerIntervalMs);
    connect(Timer1, &QTimer::timeout, this, forms::guarded(this, &TTannhelmAdventskalender::tick));
    Timer1->start();
    if (!Timer1->isActive()) throw std::runtime_error("Nicht gen\u00fcgend Timer verf\u00fcgbar");
}

void TTannhelmAdventskalender::ImageClick(int door) {
    const advent::Date today = m_services.clock.today();
    if (!advent::mayOpen(door, today)) {
        forms::showMessage(
            QString::fromStdString(advent::refusalText(today, m_services.settings.regionalSettings())));
        return;
    }
    if (door == advent::kFinaleDoor) {
        bild(door)->show();  // the cover stays beneath the finale
        return;
    }
    // Drawn open at once, then recorded: the write (a flush on a slow stick) comes after the door
    // is on the screen, and the door shows open even when recording fails.
    showOpen(door);
    client()->repaint(image(door)->geometry());
    recordOpening(door);
}

// Shared by the start-up and the click, so it records nothing itself. A door outside 1 to 24 makes
// image() throw std::out_of_range before anything changes.
void TTannhelmAdventskalender::showOpen(int door) {
    image(door)->hide();
    // The content picture now stands for the door, for a screen reader too.
    bild(door)->setAccessibleName(doorName(door));
    bild(door)->setAccessibleDescription(kOpenDoorDescription);
}

void TTannhelmAdventskalender::recordOpening(int door) {
    advent::ProgressFile(GetAppPath()).recordOpened(door);
}

void TTannhelmAdventskalender::tick() {
    // The first tick fits the clock's font, which the first frame (its panels still empty) does
    // not need: a tick that comes before it is left out.
    if (awaitsFirstFrame()) return;
    if (!m_closedDoorsDecoded) decodeClosedDoorsAhead();
    Timer1Timer();
}

void TTannhelmAdventskalender::decodeClosedDoorsAhead() {
    // What the closed doors hide decodes on a worker thread once the first frame is out, so that a
    // click paints its door at once, without reading the picture (from a slow stick) or decoding it.
    // An open door's picture is decoded or on its way already, and decodeAhead leaves it.
    m_closedDoorsDecoded = true;
    std::vector<forms::JpegPicture> contents;
    contents.reserve(advent::kDoorCount);
    for (const advent::Door& door : advent::kDoors) contents.push_back(bild(door.number)->drawnPicture());
    forms::JpegPicture::decodeAhead(contents);
}

void TTannhelmAdventskalender::Timer1Timer() {
    // Time before date, so that 00:00:00 never stands beside the old day.
    const advent::RegionalSettings& settings = m_services.settings.regionalSettings();
    if (!m_fittedSettings || !advent::sameTimeTextForm(settings, *m_fittedSettings))
        fitTimePanel(settings);  // the first tick, or the settings changed
    advent::formatTimeText(m_timeText, m_services.clock.timeOfDay(), settings);
    StatusBar1->setPanelText(0, m_timeText);
    // The date is a second clock reading. If midnight falls between the two, 23:59:59 stands
    // beside the new day until the next tick, due about 100 ms later.
    advent::formatDateSentence(m_dateText, m_services.clock.today(), settings);
    StatusBar1->setPanelText(1, m_dateText);
}

void TTannhelmAdventskalender::Beenden1Click() { close(); }

void TTannhelmAdventskalender::Homepage1Click() { m_services.opener.open(advent::build::kWebLink); }

void TTannhelmAdventskalender::Info1Click() { emit infoRequested(); }

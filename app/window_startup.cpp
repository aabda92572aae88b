#include "window_startup.h"

#include <QIcon>
#include <optional>

#include "adventskalender.h"
#include "application.h"
#include "assets.h"
#include "build_settings.h"
#include "clock.h"
#include "desktop_services_opener.h"
#include "info_window.h"

int runWindows(forms::Application& app, const std::function<void(QWidget& calendar)>& beforeLoop) {
    app.setTitle(QStringLiteral("Adventskalender"));
    // Lets a compositor match the windows with the installed desktop entry.
    app.setDesktopFileName(QString::fromUtf8(advent::build::kAppId));
    const advent::SystemClock clock;
    forms::DesktopServicesOpener opener;
    TTannhelmAdventskalender TannhelmAdventskalender({clock, app, opener});
    // The icon belongs to the calendar's frame and taskbar button; dialog frames carry none.
    TannhelmAdventskalender.setWindowIcon(QIcon(assets::mainIcon()));
    // Made at the first "Info" (the first frame does not need it); declared after the calendar
    // window and so destroyed before it.
    std::optional<TForm2> Form2;
    QObject::connect(&TannhelmAdventskalender, &TTannhelmAdventskalender::infoRequested,
                     &TannhelmAdventskalender, [&] {
                         forms::runHandler([&] {
                             if (!Form2) app.adoptSecondaryWindow(Form2.emplace(opener));
                             Form2->Show(TannhelmAdventskalender);
                         });
                     });
    app.setMainWindow(&TannhelmAdventskalender);
    TannhelmAdventskalender.show();
    if (beforeLoop) beforeLoop(TannhelmAdventskalender);
    return app.exec();
}

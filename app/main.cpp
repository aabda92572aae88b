// Start-up: the application object, its title and icon, the calendar window, the event loop.
#include <cxxabi.h>

#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <typeinfo>

#include "adventskalender.h"
#include "application.h"
#include "assets.h"
#include "build_settings.h"
#include "clock.h"
#include "desktop_services_opener.h"
#include "display_guard.h"
#include "info_window.h"
#include "message_box.h"

namespace {

bool hasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// The readable name of an exception's type, such as "std::runtime_error".
QString typeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && readable ? readable : type.name());
    std::free(readable);
    return name;
}

}  // namespace

int main(int /*argc*/, char** argv) {
    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "adventskalender: no display found (DISPLAY is not set); run it under a virtual "
                     "display: xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }
    // The command line is not read: Qt gets the program's name alone, so that none of its own
    // options (-reverse, -style, ...) changes the calendar.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    std::optional<forms::Application> application;
    {
        const DisplayGuard guard;
        application.emplace(qtArgc, qtArgv);
    }
    forms::Application& app = *application;
    try {
        app.setTitle(QStringLiteral("Adventskalender"));
        // Lets a compositor match the windows with the installed desktop entry.
        app.setDesktopFileName(QString::fromUtf8(advent::build::kAppId));
        const advent::SystemClock clock;
        forms::DesktopServicesOpener opener;
        TTannhelmAdventskalender TannhelmAdventskalender({clock, app, opener});
        // The icon belongs to the calendar's frame and taskbar button; dialog frames carry none.
        TannhelmAdventskalender.setWindowIcon(QIcon(assets::mainIcon()));
        // Created after the calendar window and so destroyed before it.
        TForm2 Form2(opener);
        QObject::connect(&TannhelmAdventskalender, &TTannhelmAdventskalender::infoRequested, &Form2,
                         [&] { forms::runHandler([&] { Form2.Show(TannhelmAdventskalender); }); });
        app.setMainWindow(&TannhelmAdventskalender);
        TannhelmAdventskalender.show();
        return app.exec();
    } catch (const std::exception& e) {
        forms::showStartupFailure(typeName(typeid(e)), QString::fromUtf8(e.what()));
    } catch (...) {
        forms::showStartupFailure(QStringLiteral("unbekannt"), QString());
    }
    return 1;
}

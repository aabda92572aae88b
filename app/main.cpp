// Start-up: the display check, the application object, the windows, the event loop.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <typeinfo>

#include "application.h"
#include "display_guard.h"
#include "message_box.h"
#include "windows.h"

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
    try {
        return runWindows(*application);
    } catch (const std::exception& e) {
        forms::showStartupFailure(typeName(typeid(e)), QString::fromUtf8(e.what()));
    } catch (...) {
        forms::showStartupFailure(QStringLiteral("unbekannt"), QString());
    }
    return 1;
}

// Start-up: the display check, the application object, the windows, the event loop.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <typeinfo>

#include "application.h"
#include "display_check.h"
#include "display_guard.h"
#include "message_box.h"
#include "running_mark.h"
#include "window_startup.h"

namespace {

// The readable name of an exception's type, such as "std::runtime_error".
QString typeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && readable ? readable : type.name());
    std::free(readable);
    return name;
}

}  // namespace

int main(int /*argc*/, char** argv) {
    if (const std::optional<std::string> problem = missingDisplay(argv[0])) {
        std::fprintf(stderr, "adventskalender: %s\n", problem->c_str());
        return 1;
    }
    markRunning();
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

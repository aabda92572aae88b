#include "application.h"

#include <QEvent>
#include <QProxyStyle>

#include "error_text.h"
#include "message_box.h"
#include "secondary_window.h"
#include "settings_change_watch.h"
#include "system_regional_settings.h"

namespace forms {
namespace {

// The platform style with the program's hint delay.
class HintStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return Application::kHintWakeUpMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setStyle(new HintStyle);
    reloadRegionalSettings();
    forwardRegionalSettingsChanges(*this);
}

Application* Application::instance() { return static_cast<Application*>(QCoreApplication::instance()); }

void Application::reloadRegionalSettings() { m_settings = advent::readUserRegionalSettings(); }

QString exceptionMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

void Application::adoptSecondaryWindow(QWidget& window) {
    if (!m_secondaryOwner) m_secondaryOwner = std::make_unique<QWindow>();
    makeSecondaryWindow(window, *m_secondaryOwner);
}

void Application::showException(const std::exception_ptr& error) {
    const std::string text = advent::errorBoxText(exceptionMessage(error).toStdString());
    showErrorBox(QString::fromStdString(text));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // A hint shows while one of the program's windows is active, whichever: the windows ask for
    // every hint (ClickTracker::setHint), and none goes out while another program is active.
    if (event->type() == QEvent::ToolTip && activeWindow() == nullptr) return true;
    // Last line of defence: handlers run under runHandler, but nothing may end the loop.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) reloadRegionalSettings();
    return QApplication::event(event);
}

}  // namespace forms

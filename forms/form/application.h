#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <exception>
#include <memory>
#include <utility>

#include "regional_settings.h"
#include "regional_settings_source.h"

namespace forms {

// The one application object: title, icon, hints, the regional settings and the default
// handling of exceptions that escape an event handler.
class Application : public QApplication, public advent::RegionalSettingsSource {
    Q_OBJECT
  public:
    // Hints show after the pointer rested this long on a control, for this long.
    static constexpr int kHintWakeUpMs = 500;
    static constexpr int kHintDisplayMs = 2500;

    Application(int& argc, char** argv);

    static Application* instance();

    // The application title: the caption of the message and error boxes. Kept apart from Qt's
    // display name, which Qt would append to every other window's title.
    void setTitle(const QString& title) { m_title = title; }
    const QString& title() const { return m_title; }

    // The main window: message and error boxes are modal dialogs of it.
    void setMainWindow(QWidget* window) { m_mainWindow = window; }
    QWidget* mainWindow() const { return m_mainWindow; }

    const advent::RegionalSettings& regionalSettings() const override { return m_settings; }
    // Reads the regional settings from the system again.
    void reloadRegionalSettings();

    // Shows the error box for an exception that escaped a handler.
    void showException(const std::exception_ptr& error);

    bool notify(QObject* receiver, QEvent* event) override;

    // Makes the window a secondary window of the program (secondary_window.h), owned where the
    // system owns one by a hidden window that lives as long as the application.
    void adoptSecondaryWindow(QWidget& window);

  protected:
    bool event(QEvent* event) override;

  private:
    advent::RegionalSettings m_settings;
    QString m_title;
    QPointer<QWidget> m_mainWindow;
    std::unique_ptr<QWindow> m_secondaryOwner;  // made with the first secondary window
};

// The message of an exception, whatever its type.
QString exceptionMessage(const std::exception_ptr& error);

// Runs one event handler; an exception that escapes it is shown in the error box and the
// program goes on with the next event.
template <typename Handler>
void runHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        Application::instance()->showException(std::current_exception());
    }
}

// Wraps a member function as a slot that runs under runHandler, for member-pointer connects.
template <typename Object, typename... Args>
auto guarded(Object* object, void (Object::*method)(Args...)) {
    return [object, method](Args... args) { runHandler([&] { (object->*method)(args...); }); };
}

}  // namespace forms

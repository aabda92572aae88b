// The application reads the user's regional settings again when the system reports a change.
#include <gtest/gtest.h>

#include <QEvent>

#include "application.h"

namespace {

class LocaleEnvironment {
  public:
    LocaleEnvironment() : m_saved(qgetenv("LC_ALL")), m_was(qEnvironmentVariableIsSet("LC_ALL")) {}
    // An unset variable and an empty one both read as an empty array, so the flag decides between
    // putting the value back and removing the variable.
    ~LocaleEnvironment() { m_was ? qputenv("LC_ALL", m_saved) : qunsetenv("LC_ALL"); }
    // A copy would restore the environment a second time, at the wrong moment.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

  private:
    QByteArray m_saved;
    bool m_was;
};

TEST(Application, ReadsTheRegionalSettingsAgainOnALocaleChange) {
    const LocaleEnvironment restore;
    forms::Application& app = *forms::Application::instance();
    QEvent change(QEvent::LocaleChange);

    qputenv("LC_ALL", "de_DE.UTF-8");
    // sendEvent delivers the event before it returns, so the next line already sees the new
    // settings.
    QCoreApplication::sendEvent(&app, &change);
    EXPECT_EQ(app.regionalSettings().longMonthNames[11], "Dezember");

    qputenv("LC_ALL", "en_US.UTF-8");
    EXPECT_EQ(app.regionalSettings().longMonthNames[11], "Dezember") << "read only when told";
    QCoreApplication::sendEvent(&app, &change);
    EXPECT_EQ(app.regionalSettings().longMonthNames[11], "December");
    EXPECT_EQ(app.regionalSettings().pmDesignator, "PM");
}

}  // namespace

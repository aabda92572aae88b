// The desktop opener hands a link to xdg-open as it stands: one argument, blanks and parentheses
// of a mailto subject unchanged.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "desktop_services_opener.h"

namespace {

TEST(DesktopOpener, HandsTheLinkToXdgOpenAsItStands) {
    QTemporaryDir folder;
    const QString received = folder.filePath("received");
    // Found before an installed xdg-open because its folder goes first on PATH.
    QFile opener(folder.filePath("xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    // Writes the argument count and the first argument, then renames: the file that the wait below
    // polls for appears only when complete.
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" >'%1.part' && mv '%1.part' '%1'\n")
                     .arg(received)
                     .toUtf8());
    // Linux refuses to run a file still open for writing.
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.path().toUtf8() + ":" + path);
    const std::string link = "mailto:a@b.example?subject=Frage zur Software (Adventskalender)";
    forms::DesktopServicesOpener().open(link);
    // Put back before the first assertion that could leave the test, so later tests find PATH as
    // it was.
    qputenv("PATH", path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(received); }, 20000)) << "xdg-open never ran";
    QFile got(received);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll().toStdString(), "1|" + link);
}

}  // namespace

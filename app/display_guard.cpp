#include "display_guard.h"

#include <unistd.h>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler previousHandler = nullptr;

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage>& heldMessages() {
    static QList<HeldMessage> messages;
    return messages;
}

// The display the platform was asked for, as the user named it.
QByteArray displayName() {
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        QByteArray value = qgetenv(variable);
        if (!value.isEmpty()) return value;
    }
    return QByteArrayLiteral("(none)");
}

void holdOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "adventskalender: cannot open the display '%s'\n", displayName().constData());
        std::fflush(stderr);
        _exit(1);
    }
    heldMessages().append({type, QByteArray(context.category), text});
}

}  // namespace

DisplayGuard::DisplayGuard() { previousHandler = qInstallMessageHandler(holdOrExit); }

DisplayGuard::~DisplayGuard() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : heldMessages()) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        if (previousHandler)
            previousHandler(message.type, context, message.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message.text));
    }
    heldMessages().clear();
}

/*
 * Replaces Qt's message handler for as long as the guard lives: ordinary messages are queued, and
 * a fatal one becomes a single line on stderr and exit code 1. The constructor keeps the handler
 * it replaced; the destructor reinstalls it and replays the queue in arrival order. The saved
 * handler and the queue are shared by the whole process, so two guards must not overlap.
 */
#include "display_guard.h"

#include <unistd.h>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

QtMessageHandler previousHandler = nullptr;

// Owns copies of the category and text, because the context's pointers need not outlive the
// handler call.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage>& heldMessages() {
    static QList<HeldMessage> messages;
    return messages;
}

// The display the platform was asked for, as the user named it (with the platform, or without).
QByteArray displayName(bool withPlatform = true) {
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        // The string_view compares characters; two const char pointers would compare addresses.
        if (!withPlatform && variable == std::string_view("QT_QPA_PLATFORM")) continue;
        QByteArray value = qgetenv(variable);
        if (!value.isEmpty()) return value;
    }
    return QByteArrayLiteral("(none)");
}

// The first platform plugin that Qt could not find, from the messages held back; empty if none.
QByteArray missingPlugin() {
    static const QRegularExpression notFound(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]+)\""));
    for (const HeldMessage& message : heldMessages())
        if (const QRegularExpressionMatch match = notFound.match(message.text); match.hasMatch())
            return match.captured(1).toUtf8();
    return {};
}

void holdOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt reports a missing plugin before the fatal message, so the queue already holds the
        // text to search.
        const QByteArray plugin = missingPlugin();
        if (plugin.isEmpty())
            std::fprintf(stderr, "adventskalender: cannot open the display '%s'\n",
                         displayName().constData());
        else
            std::fprintf(stderr,
                         "adventskalender: cannot open the display '%s': Qt's platform plugin '%s' is not "
                         "installed\n",
                         displayName(false).constData(), plugin.constData());
        // _exit neither flushes stdio nor runs static destructors, so the line is flushed by hand;
        // returning instead would let Qt abort.
        std::fflush(stderr);
        _exit(1);
    }
    heldMessages().append({type, QByteArray(context.category), text});
}

}  // namespace

DisplayGuard::DisplayGuard() { previousHandler = qInstallMessageHandler(holdOrExit); }

DisplayGuard::~DisplayGuard() {
    // Restored before the replay, so that a replayed message cannot land in the list being walked.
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

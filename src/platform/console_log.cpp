/*
 * Defines the log categories and a message handler that relabels lines from "korvu." categories as
 * "default", whose name Qt's default format leaves out. File, line, function and message type pass
 * through unchanged.
 */
#include "platform/console_log.h"

#include <cstring>

namespace korvu {

Q_LOGGING_CATEGORY(logTv, "korvu.tv")
Q_LOGGING_CATEGORY(logCatchup, "korvu.catchup")
Q_LOGGING_CATEGORY(logDownload, "korvu.download")
Q_LOGGING_CATEGORY(logPlayer, "korvu.player")
Q_LOGGING_CATEGORY(logEpg, "korvu.epg")

namespace {

QtMessageHandler previousHandler = nullptr;

void printWithoutGroup(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && std::strncmp(context.category, "korvu.", 6) == 0) {
        const QMessageLogContext plain(context.file, context.line, context.function, "default");
        previousHandler(type, plain, message);
        return;
    }
    previousHandler(type, context, message);
}

} // namespace

void installPlainConsoleLines()
{
    // Call once: a second call would store printWithoutGroup as its own predecessor, and the next
    // line would recurse without end.
    previousHandler = qInstallMessageHandler(printWithoutGroup);
}

} // namespace korvu

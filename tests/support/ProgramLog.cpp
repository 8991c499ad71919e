/*
 * Adds each Qt message to one shared list, then hands it to the handler installed before;
 * passedOn, once set, keeps a second call from making Capture pass messages to itself.
 */
#include "ProgramLog.h"

#include <QtGlobal>

namespace {
QtMessageHandler passedOn = nullptr;

void Capture(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    ProgramLogLines() << text;
    if (passedOn) passedOn(type, context, text);
}
} // namespace

QStringList& ProgramLogLines() {
    static QStringList lines;
    return lines;
}

bool LoggedDatabaseFailure(const QString& words) {
    return !ProgramLogLines().filter(QStringLiteral("Database failure: ")).filter(words).isEmpty();
}

void CaptureProgramLog() {
    if (!passedOn) passedOn = qInstallMessageHandler(Capture);
}

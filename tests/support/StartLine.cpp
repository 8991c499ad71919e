#include "StartLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>

namespace start_line {

namespace {
QString GoFile(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("go"));
}
} // namespace

void Wait(const QString& dataFolder) {
    std::printf("ready\n");
    std::fflush(stdout);
    while (!QFileInfo::exists(GoFile(dataFolder)))
        QThread::msleep(5);
}
void Redraw(const QString& dataFolder) { QFile::remove(GoFile(dataFolder)); }

::testing::AssertionResult Release(std::vector<std::unique_ptr<QProcess>>& workers, const QString& dataFolder) {
    QFile go(GoFile(dataFolder));
    for (auto& w : workers) {
        // Peeked, not read: the whole output is read once the workstation is done.
        while (!w->peek(1 << 20).contains("ready") && w->waitForReadyRead(120000)) {
        }
        if (!w->peek(1 << 20).contains("ready")) {
            // A worker that never got ready (ended in its set-up): the others still go, and find it gone, rather
            // than wait at the line for ever.
            if (go.open(QIODevice::WriteOnly)) go.close();
            return ::testing::AssertionFailure() << w->peek(1 << 20).toStdString();
        }
    }
    if (!go.open(QIODevice::WriteOnly))
        return ::testing::AssertionFailure() << "cannot write " << go.fileName().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace start_line

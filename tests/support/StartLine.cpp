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
    for (auto& w : workers) {
        // Peeked, not read: the whole output is read once the workstation is done.
        while (!w->peek(1 << 20).contains("ready") && w->waitForReadyRead(120000)) {
        }
        if (!w->peek(1 << 20).contains("ready")) return ::testing::AssertionFailure() << w->peek(1 << 20).toStdString();
    }
    QFile go(GoFile(dataFolder));
    if (!go.open(QIODevice::WriteOnly))
        return ::testing::AssertionFailure() << "cannot write " << go.fileName().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace start_line

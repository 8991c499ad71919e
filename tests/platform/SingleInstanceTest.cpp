#include "platform/ui/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ui::SingleInstance::SetLockPath(dir_.filePath(QStringLiteral("quellmar.lock"))); }
    void TearDown() override { ui::SingleInstance::SetLockPath(QString()); }

    // A lock file as a copy of the station writes it, held by process `pid`.
    static void WriteLock(qint64 pid, const QString& program) {
        QFile f(ui::SingleInstance::LockPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(pid) + "\n" + program.toUtf8() + "\n" +
                QSysInfo::machineHostName().toUtf8() + "\n");
    }

    QTemporaryDir dir_;
};

TEST_F(SingleInstanceTest, SecondCopyIsRefusedWhileTheFirstRuns) {
    ui::SingleInstance first, second;
    ASSERT_TRUE(first.Acquire());
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(first.Acquire()); // asking again keeps it
    first.Release();
    EXPECT_TRUE(second.Acquire());
}

TEST_F(SingleInstanceTest, LockOfACrashedRunIsTakenOver) {
    // A process that has ended: its number is no longer alive.
    QProcess gone;
    qint64 pid = 0;
    QObject::connect(&gone, &QProcess::started, [&] { pid = gone.processId(); });
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForFinished());
    ASSERT_GT(pid, 0);
    WriteLock(pid, QStringLiteral("true"));

    ui::SingleInstance station;
    EXPECT_TRUE(station.Acquire());
}

TEST_F(SingleInstanceTest, LockOfALiveProgramIsNotTakenOver) {
    // A lock written by a program that still runs, however old the file.
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    WriteLock(running.processId(), QStringLiteral("sleep"));
    ui::SingleInstance station;
    EXPECT_FALSE(station.Acquire());
    running.kill();
    running.waitForFinished();
}

} // namespace

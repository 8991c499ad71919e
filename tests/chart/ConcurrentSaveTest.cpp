// Several workstations saving requests on one embedded database at once, and a save cut off at any moment. The
// workstations are this test program run again in worker mode, each with its own connection on a shared folder.
#include "StartLine.h"
#include "ChartCommandsFixture.h"
#include "OrderingScript.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "platform/db/EmbeddedDatabase.h"
#include "shell/frmReportViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <memory>
#include <vector>

using namespace modGlobals;

namespace {

constexpr int kOrdersPerSave = 3;
const char* const kFolderVariable = "QUELLMAR_SAVE_WORKER_FOLDER";
const char* const kSavesVariable = "QUELLMAR_SAVE_WORKER_SAVES"; // 0: until the process is killed

// One workstation: the chart of the demo patient on the shared database, saving two laboratory orders and an
// x-ray order again and again, with the laboratory and x-ray charged at once. The orders go straight into the grid
// (the exam clicks are not what is tried here) and the save runs as the save button runs it once the nurse is
// validated.
class ConcurrentSaveWorker : public ChartCommandsTest {};

TEST_F(ConcurrentSaveWorker, SavesRequests) {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty()) GTEST_SKIP() << "run by the concurrent-save tests only";
    const int saves = qEnvironmentVariableIntValue(kSavesVariable);
    CurrentUser->UseConnection(db::Connection::OpenEmbedded(folder));
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    ValidatedUserID = QStringLiteral("N1001");
    RequestingDoctorCode = QStringLiteral("109");
    RequestingDoctorName = QStringLiteral("O'Brien, Patrick T.");
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    // Every workstation is ready before any saves, so the saves meet.
    start_line::Wait(folder);
    const QStringList orders[kOrdersPerSave] = {
        {QString(), "LB", "LIVP", "Liver Function Profile", "1", "1500", "CC", "N", "", "lstListLaboratory", "", "0",
         "SER", "0", "0", "0", "", "", "", "", ""},
        {QString(), "LB", "RENP", "Renal Profile", "1", "1300", "CC", "Y", "", "lstListLaboratory", "", "0", "SER",
         "0", "0", "0", "", "", "", "", ""},
        {QString(), "XR", "ABD1", "Abdomen", "1", "900", "", "N", "", "lstListXray", "", "0", "", "0", "0", "0", "",
         "R/O ILEUS", "", "", ""}};
    for (int n = 0; saves == 0 || n < saves; ++n) {
        for (const QStringList& row : orders) chart->mshflexOrders->AddDataRow(row);
        // Any message (a locked database, a failed save) is one the scripted prompter did not expect: the worker
        // fails with it.
        ASSERT_TRUE(chart->SaveRequests());
        prompter().VerifyDone();
        chart->mshflexOrders->ClearData();
        if (auto* viewer = ui::Forms::Find<frmReportViewer>()) ui::Forms::Unload(viewer);
        printf("saved %d\n", n + 1);
        fflush(stdout);
    }
}

class ConcurrentSaves : public ChartCommandsTest {
protected:
    void SetUp() override {
        ChartCommandsTest::SetUp();
        // Every workstation charges the laboratory and x-ray at once.
        Hospital(QStringLiteral("IsLBDirectCharging"), 1);
        Hospital(QStringLiteral("IsXRDirectCharging"), 1);
    }
    std::unique_ptr<QProcess> Worker(int saves) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = WorkstationEnvironment();
        env.insert(QString::fromLatin1(kFolderVariable), DataFolder());
        env.insert(QString::fromLatin1(kSavesVariable), QString::number(saves));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ConcurrentSaveWorker.SavesRequests")});
        return p;
    }
    qint64 Max(const QString& table) {
        return Count(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM %1").arg(table));
    }
    // Whole saves only: every request since `first` has its log-book row, its station-log row and one charge, and
    // the requests come in whole saves.
    void ExpectWholeSaves(qint64 first, int expected = -1) {
        const qint64 requests =
            Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE rowid > ?"), {first});
        if (expected >= 0) EXPECT_EQ(requests, expected);
        EXPECT_EQ(requests % kOrdersPerSave, 0) << requests;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT RequestNum) FROM STATION..tbNurseCommunicationFile WHERE "
                                       "rowid > ?"), {first}), requests);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile f JOIN "
                                       "STATION..tbNurseLogBook l ON l.RequestNum = f.RequestNum WHERE f.rowid > ?"),
                        {first}),
                  requests);
        // Charged: the log-book row carries its charge slip; the charging work rows (each save empties its nurse's
        // first) never hold a request twice.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile f JOIN "
                                       "STATION..tbNurseLogBook l ON l.RequestNum = f.RequestNum WHERE f.rowid > ? AND "
                                       "IFNULL(l.ReferenceNum, '') <> ''"), {first}),
                  requests);
        EXPECT_EQ(
            Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT RequestNum FROM STATION..tbNurse_DepartmentCharging "
                                 "GROUP BY RequestNum HAVING COUNT(*) > 1)")),
            0);
        for (const auto& f : db::embedded::Files())
            EXPECT_EQ(Scalar(QStringLiteral("PRAGMA %1.integrity_check").arg(f.schema)).toString(), QStringLiteral("ok"))
                << f.file.toStdString();
    }
};

TEST_F(ConcurrentSaves, EightWorkstationsSavingAtOnceLoseAndDoubleNothing) {
    constexpr int kWorkers = 8, kSaves = 20;
    const qint64 first = Max(QStringLiteral("STATION..tbNurseCommunicationFile"));
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < kWorkers; ++i) workers.push_back(Worker(kSaves));
    ASSERT_TRUE(start_line::Release(workers, DataFolder()));
    for (auto& w : workers) {
        ASSERT_TRUE(w->waitForFinished(300000)) << "a workstation never finished";
        const QString out = QString::fromLocal8Bit(w->readAll());
        EXPECT_EQ(w->exitCode(), 0) << out.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("locked")) || out.contains(QStringLiteral("in use by another program")))
            << out.toStdString();
    }
    ExpectWholeSaves(first, kWorkers * kSaves * kOrdersPerSave);
}

TEST_F(ConcurrentSaves, ASaveCutOffAtAnyMomentLeavesWholeRequestsOrNothing) {
    const qint64 first = Max(QStringLiteral("STATION..tbNurseCommunicationFile"));
    for (int round = 0; round < 4; ++round) {
        QFile::remove(QDir(DataFolder()).filePath(QStringLiteral("go")));
        auto w = Worker(0);
        // Past its first save, then cut off somewhere inside one of the next.
        QByteArray out;
        while (!out.contains("ready") && w->waitForReadyRead(120000)) out += w->readAll();
        QFile go(QDir(DataFolder()).filePath(QStringLiteral("go")));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        while (!out.contains("saved ") && w->waitForReadyRead(120000)) out += w->readAll();
        ASSERT_TRUE(out.contains("saved ")) << out.toStdString();
        QThread::msleep(QRandomGenerator::global()->bounded(5, 120));
        w->kill();
        w->waitForFinished();
        // The next connection finds the interrupted save's journal and takes the save back whole.
        CurrentUser->UseConnection(db::Connection::OpenEmbedded(DataFolder()));
        ExpectWholeSaves(first);
    }
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE rowid > ?"), {first}), 0);
}

} // namespace

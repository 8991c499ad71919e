// Several workstations posting charges on one embedded database at once: each save takes a slip number of its own
// and is written whole. The workstations are this test program run again in worker mode, each with its own
// connection on a shared folder.
#include "StartLine.h"
#include "ChargeFixture.h"
#include "../support/ValidationScript.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <memory>
#include <vector>

namespace {

const char* const kFolderVariable = "QUELLMAR_CHARGE_WORKER_FOLDER";
const char* const kSavesVariable = "QUELLMAR_CHARGE_WORKER_SAVES";

class ConcurrentChargeWorker : public ChargeTest {};

// One workstation: the charge window of the demo patient, posting a ventilator day and a catheter again and again.
TEST_F(ConcurrentChargeWorker, PostsCharges) {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty()) GTEST_SKIP() << "run by the concurrent charge tests only";
    const int saves = qEnvironmentVariableIntValue(kSavesVariable);
    modGlobals::CurrentUser->UseConnection(db::Connection::OpenEmbedded(folder));
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    frmCharge* w = OpenCharges();
    ASSERT_NE(w, nullptr);
    start_line::Wait(folder);
    for (int n = 0; n < saves; ++n) {
        // The priced rows go straight into the grid (typing them in is not what is tried here).
        const QStringList rows[2] = {
            {QStringLiteral("1"), QStringLiteral("IE"), QStringLiteral("MVEN"),
             QStringLiteral("Mechanical Ventilator per day"), QStringLiteral("1"), QStringLiteral("3600"),
             QStringLiteral("3600"), QString(), QString(), QStringLiteral("3600")},
            {QStringLiteral("2"), QStringLiteral("CS"), QStringLiteral("CSR02"),
             QStringLiteral("Foley catheter Fr 16 PC"), QStringLiteral("1"), QStringLiteral("145"),
             QStringLiteral("145"), QStringLiteral("CSR"), QString(), QStringLiteral("145")}};
        w->mshflexEntry->SetRows(3);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < rows[r].size(); ++c) w->mshflexEntry->SetTextMatrix(r + 1, c, rows[r][c]);
        prompter().ExpectMessageContaining(QStringLiteral("Please verify that the items entered"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        // Any other message (a locked database, a failed save) fails the workstation.
        ASSERT_TRUE(w->SaveCharges());
        prompter().VerifyDone();
        // The slip shows this save's two lines only, whatever the other stations posted meanwhile.
        auto* slip = ui::Forms::Find<frmReportViewer>();
        ASSERT_NE(slip, nullptr);
        const QString page = slip->CRViewer1->ReportSource()->PageText().join(u'\n');
        EXPECT_TRUE(page.contains(w->SlipNumber) && page.contains(QStringLiteral("Total of 2 item(s)")))
            << page.toStdString();
        ui::Forms::Unload(slip);
        printf("saved %d\n", n + 1);
        fflush(stdout);
    }
}

class ConcurrentChargeSaves : public ChargeTest {};

TEST_F(ConcurrentChargeSaves, EightWorkstationsNeverShareASlipNumber) {
    constexpr int kWorkers = 8, kSaves = 20;
    // A hundred and sixty ventilator days would pass the demo patient's credit line.
    Switch(QStringLiteral("CheckCredLim"), false);
    const qint64 before = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges"));
    // Only this test's saves carry a room: the demo's posted charges predate it.
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE RoomID IS NOT NULL")), 0);
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < kWorkers; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = WorkstationEnvironment();
        env.insert(QString::fromLatin1(kFolderVariable), DataFolder());
        env.insert(QString::fromLatin1(kSavesVariable), QString::number(kSaves));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ConcurrentChargeWorker.PostsCharges")});
        workers.push_back(std::move(p));
    }
    ASSERT_TRUE(start_line::Release(workers, DataFolder()));
    for (auto& w : workers) {
        ASSERT_TRUE(w->waitForFinished(300000)) << "a workstation never finished";
        const QString out = QString::fromLocal8Bit(w->readAll());
        EXPECT_EQ(w->exitCode(), 0) << out.toStdString();
    }
    const qint64 saves = kWorkers * kSaves;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges")) - before, saves);
    // One slip per save, each with its service in the log book, its catheter in the stock card, and both on the bill.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT ChargeSlip) FROM STATION..tbNurseCharges WHERE ItemID = "
                                   "'MVEN' AND RoomID IS NOT NULL")),
              saves);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges c WHERE c.RoomID IS NOT NULL AND "
                                   "(SELECT COUNT(*) FROM INVENTORY..tbInvStockCard s WHERE s.RefNum = c.ChargeSlip) = 1 "
                                   "AND (SELECT COUNT(*) FROM BILLING..tbBillDailyBill b WHERE b.RefNum = c.ChargeSlip) = 2 "
                                   "AND (SELECT COUNT(*) FROM STATION..tbNurseLogBook l WHERE l.ReferenceNum = "
                                   "c.ChargeSlip) = 1")),
              saves);
    // The print table holds the last slip's two lines.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbICUChargePrint")), 2);
    for (const auto& f : db::embedded::Files())
        EXPECT_EQ(Scalar(QStringLiteral("PRAGMA %1.integrity_check").arg(f.schema)).toString(), QStringLiteral("ok"))
            << f.file.toStdString();
}

} // namespace

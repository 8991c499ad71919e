// Charge slips and walk-in assessments draw from one counter: workstations posting charges and saving walk-in
// assessments at once never get the same number. The workstations are this test program run again in worker mode.
#include "AssessmentFixture.h"
#include "StartLine.h"
#include "../support/ValidationScript.h"
#include "components/clsCurrentuser.h"
#include "platform/db/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <memory>
#include <vector>

namespace {

// The parent test sets both variables in each child's environment. The names must equal those
// ConcurrentChargeWorker reads, since one environment serves both kinds of worker.
const char* const kAssessmentWorkerFolder = "QUELLMAR_CHARGE_WORKER_FOLDER";
const char* const kAssessmentWorkerSaves = "QUELLMAR_CHARGE_WORKER_SAVES";

class ConcurrentAssessmentWorker : public AssessmentTest {};

// One workstation saving walk-in assessments of one ventilator day, again and again.
TEST_F(ConcurrentAssessmentWorker, SavesWalkIns) {
    const QString folder = qEnvironmentVariable(kAssessmentWorkerFolder);
    // A plain run of the whole test program reaches this test too; with no folder set it stops
    // here before touching any database.
    if (folder.isEmpty()) GTEST_SKIP() << "run by the concurrent assessment test only";
    // A missing or non-numeric value reads as 0: the loop then saves nothing and the worker still
    // passes, so only the parent's row counts would show it.
    const int saves = qEnvironmentVariableIntValue(kAssessmentWorkerSaves);
    modGlobals::CurrentUser->UseConnection(db::Connection::OpenEmbedded(folder));
    SignInAs(QStringLiteral("N1002"), QStringLiteral("nurse2"));
    auto* w = ui::Forms::Load<frmAssessmentEntry>();
    FillDepartments(w);
    // The slow set-up comes before the wait, so that the stations' saves overlap instead of
    // running one after another.
    start_line::Wait(folder);
    for (int n = 0; n < saves; ++n) {
        w->txtName->setText(QStringLiteral("WALK-IN %1").arg(n));
        FillRows(w, {{QStringLiteral("1"), QStringLiteral("IE"), QStringLiteral("MVEN"),
                      QStringLiteral("Mechanical Ventilator per day"), QStringLiteral("1"), QStringLiteral("3000"),
                      QStringLiteral("3000")}});
        // The sign-off answer is queued first because the save asks for it while it runs.
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        ASSERT_TRUE(w->SaveAssessment());
        prompter().VerifyDone();
        if (auto* viewer = ui::Forms::Find<frmReportViewer>()) ui::Forms::Unload(viewer);
    }
}

class ConcurrentAssessmentSaves : public AssessmentTest {};

TEST_F(ConcurrentAssessmentSaves, ChargesAndWalkInsNeverShareANumber) {
    constexpr int kEach = 3, kSaves = 10;
    // The three charge workers post 3 x 10 saves of 3,745 (3,600 + 145) to one patient, 112,350 in
    // all, so the credit limit check is switched off.
    Switch(QStringLiteral("CheckCredLim"), false);
    // QProcess can't be copied or moved, hence the pointers. If an assertion returns early,
    // destroying the vector kills the workers still running.
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < 2 * kEach; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = WorkstationEnvironment();
        env.insert(QString::fromLatin1(kAssessmentWorkerFolder), DataFolder());
        env.insert(QString::fromLatin1(kAssessmentWorkerSaves), QString::number(kSaves));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        // Workers 0 to 2 post charges and 3 to 5 save walk-ins.
        p->start(QCoreApplication::applicationFilePath(),
                 {i < kEach ? QStringLiteral("--gtest_filter=ConcurrentChargeWorker.PostsCharges")
                            : QStringLiteral("--gtest_filter=ConcurrentAssessmentWorker.SavesWalkIns")});
        workers.push_back(std::move(p));
    }
    ASSERT_TRUE(start_line::Release(workers, DataFolder()));
    for (auto& w : workers) {
        // The five minutes apply to each wait in turn, not to the whole group.
        ASSERT_TRUE(w->waitForFinished(300000)) << "a workstation never finished";
        const QString out = QString::fromLocal8Bit(w->readAll());
        EXPECT_EQ(w->exitCode(), 0) << out.toStdString();
    }
    // The counter's value behind each number: "C0004530Q" of a charge slip and "C4530Q" of a walk-in alike.
    const QString value = QStringLiteral("CAST(REPLACE(REPLACE(REPLACE(%1, 'C', ''), 'Q', ''), 'A', '') AS INT)");
    // 3 workers x 10 saves must give 30 different numbers; a repeated number or a lost save lowers
    // the count.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM STATION..tbCashAssessment WHERE IDNum = 'CASH'")),
              kEach * kSaves);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT ChargeSlip) FROM STATION..tbNurseCharges WHERE RoomID IS NOT "
                                   "NULL")),
              kEach * kSaves);
    // The distinct counts can't see a number used once in each table. Compared as integers,
    // "C0004530Q" and "C4530Q" both become 4530 and match, though their texts differ.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment a WHERE a.IDNum = 'CASH' AND EXISTS "
                                   "(SELECT 1 FROM STATION..tbNurseCharges c WHERE c.RoomID IS NOT NULL AND %1 = %2)")
                        .arg(value.arg(QStringLiteral("c.ChargeSlip")), value.arg(QStringLiteral("a.RefNum")))),
              0);
    for (const auto& f : db::embedded::Files())
        EXPECT_EQ(Scalar(QStringLiteral("PRAGMA %1.integrity_check").arg(f.schema)).toString(), QStringLiteral("ok"))
            << f.file.toStdString();
}

} // namespace

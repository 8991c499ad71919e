// The cash assessment window on the hospital-scale database: a code typed and Enter (looked up among 6,000
// services and priced for the patient's room), and a ten-line assessment saved with its slip, durability on.
#include "BenchPaths.h"
#include "ChartReads.h"
#include "HospitalScale.h"
#include "billing/BillingWindows.h"
#include "billing/assessments/frmAssessmentClinical.h"
#include "billing/assessments/frmCashAssessment.h"
#include "billing/assessments/frmClinicalAssessmentRemarks.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/frmReportViewer.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Yes to every question, and the nurse N1001 accepted by the user validation.
class SavingPrompter : public bench::AnsweringPrompter {
public:
    ui::Answer MsgBox(const QString&, ui::Buttons, const QString&, ui::Icon, int) override { return ui::Answer::Yes; }
    // No dialog is shown for the two kinds handled here. For the user validation, the two globals
    // are set directly and 1 is returned as its result; the remarks window has its button's
    // handler called and hands back the result that leaves. Any other dialog goes to the base
    // class, so a save that raises a new kind of dialog may need its own branch here.
    int ShowModal(QDialog& d) override {
        if (dynamic_cast<frmTransaction_UserValidation*>(&d)) {
            modGlobals::ValidatedUserID = QStringLiteral("N1001");
            modGlobals::ValidatedUserName = QStringLiteral("Dela Cruz, Maria Santos");
            return 1;
        }
        if (auto* remarks = dynamic_cast<frmClinicalAssessmentRemarks*>(&d)) {
            remarks->cmdOption_Click();
            return remarks->result();
        }
        return bench::AnsweringPrompter::ShowModal(d);
    }
};

// The three columns both sides need: the windows take them as inputs, the floor binds the first
// two to its statements.
struct Patient {
    QString IdNum, HospNum, RoomID;
};

// Takes the undischarged stay with the highest IDNum, so an action and its floor, each reading its
// own copy of the same hospital, work on the same patient.
Patient CashPatient() {
    db::Connection& c = modGlobals::Db();
    const db::Recordset rs = c.Open(QStringLiteral(
        "SELECT TOP 1 IDNum, HospNum, RoomID FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NULL ORDER BY IDNum DESC"));
    return {rs.Fields(QStringLiteral("IDNum")).Text(), rs.Fields(QStringLiteral("HospNum")).Text(),
            rs.Fields(QStringLiteral("RoomID")).Text()};
}

// Sets up what the window relies on before opening it: the prompter that answers its dialogs, the
// report layouts, the settings and the station code. The prompter stays in place afterwards, since
// the previous one is not kept.
frmCashAssessment* Open(const Patient& p) {
    ui::SetPrompter(std::make_unique<SavingPrompter>());
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    modGlobals::LoadHospitalSettings();
    modGlobals::StationCode = QStringLiteral("ICU");
    // Several benchmarks of one process come through here, so the windows are registered just the
    // first time.
    if (!ui::IsWindowAvailable(QStringLiteral("frmCashAssessment"))) billing::RegisterWindows();
    QVariantMap inputs{{QStringLiteral("txtId"), p.IdNum},
                       {QStringLiteral("txtPno"), p.HospNum},
                       {QStringLiteral("txtRoom"), p.RoomID},
                       {QStringLiteral("txtPatient"), QStringLiteral("BENCH, PATIENT")},
                       {QStringLiteral("lblDeptCode"), QStringLiteral("ICU")}};
    QVariantList departments;
    for (const char* d : {"LB", "PH", "CS", "OX", "MD"})
        departments.append(QVariant(QVariantList{QString::fromLatin1(d), QString::fromLatin1(d)}));
    inputs.insert(QStringLiteral("lvwDepartments"), departments);
    ui::OpenWindow(QStringLiteral("frmCashAssessment"), inputs);
    return ui::Forms::Find<frmCashAssessment>();
}

void BM_CashAssessmentCodeAndEnter(benchmark::State& state) {
    bench::OpenHospital();
    frmCashAssessment* w = Open(CashPatient());
    for (auto _ : state) {
        state.PauseTiming();
        // Row 1 is wiped from column 1 on, outside the timing, so that each Enter looks up and
        // prices the code again instead of finding the last round's answer in the row.
        for (int c = 1; c < w->mshflexEntry->Cols(); ++c) w->mshflexEntry->SetTextMatrix(1, c, QString());
        // Two rows are the heading and the one entry line; anything a previous Enter added below
        // goes.
        w->mshflexEntry->SetRows(2);
        w->mshflexEntry->SetTextMatrix(1, AssessmentFrame::colDept, QStringLiteral("LB"));
        w->entry->MoveTo(1, AssessmentFrame::colCode);
        w->txtEntry->setText(QStringLiteral("X03000"));
        state.ResumeTiming();
        int key = Qt::Key_Return;
        w->entry->txtEntry_KeyDown(key, Qt::NoModifier);
    }
    // Checked once, after the loop: the row was cleared before the last Enter, so a price standing
    // here was put there by that Enter.
    if (w->mshflexEntry->TextMatrix(1, AssessmentFrame::colUnitPrice).isEmpty()) state.SkipWithError("not priced");
    ui::Forms::DestroyAll();
}
QUELLMAR_BENCHMARK(BM_CashAssessmentCodeAndEnter)->Unit(benchmark::kMillisecond);

// The clinical window: a laboratory code typed and Enter, searched as a service of the department, then among the
// laboratory's exams, priced, with its remarks taken.
void BM_ClinicalAssessmentCodeAndEnter(benchmark::State& state) {
    bench::OpenHospital();
    const Patient p = CashPatient();
    // Called for what it sets up on the way (prompter, settings, station code). The cash window it
    // opens is not wanted and is destroyed at once, before the clinical window is loaded.
    Open(p);
    ui::Forms::DestroyAll();
    auto* w = ui::Forms::Load<frmAssessmentClinical>();
    w->txtId->setText(p.IdNum);
    w->txtRoom->setText(p.RoomID);
    for (const char* d : {"LB", "XR", "MD"})
        w->lvwDepartments->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromLatin1(d)}));
    for (auto _ : state) {
        state.PauseTiming();
        for (int c = 1; c < w->mshflexEntry->Cols(); ++c) w->mshflexEntry->SetTextMatrix(1, c, QString());
        w->mshflexEntry->SetRows(2);
        w->mshflexEntry->SetTextMatrix(1, AssessmentFrame::colDept, QStringLiteral("LB"));
        w->entry->MoveTo(1, AssessmentFrame::colCode);
        w->txtEntry->setText(QStringLiteral("X03000"));
        state.ResumeTiming();
        int key = Qt::Key_Return;
        w->entry->txtEntry_KeyDown(key, Qt::NoModifier);
    }
    if (w->mshflexEntry->TextMatrix(1, AssessmentFrame::colUnitPrice).isEmpty()) state.SkipWithError("not priced");
    ui::Forms::DestroyAll();
}
QUELLMAR_BENCHMARK(BM_ClinicalAssessmentCodeAndEnter)->Unit(benchmark::kMillisecond);

// Ten priced lines saved under one number, the slip's rows filled and its first page laid out.
void BM_SaveTenLineCashAssessment(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("assess"),
                             {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db"), QStringLiteral("BILLING.db")});
    const bench::StationWindow station;
    // Runs after the copy is made and before Open loads the settings. The loop below counts a save
    // without a slip on screen as an error, so the slip must be switched on first.
    modGlobals::Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsPrintChargeSlip = 1, "
                                            "IsShowAmount = 1"));
    frmCashAssessment* w = Open(CashPatient());
    const auto fill = [w] {
        w->mshflexEntry->SetRows(12);
        for (int r = 1; r <= 10; ++r) {
            const QStringList row{QString::number(r), QStringLiteral("LB"),
                                  QStringLiteral("X%1").arg(r * 6, 5, 10, QLatin1Char('0')),
                                  QStringLiteral("Exam %1").arg(r), QStringLiteral("1"), QStringLiteral("350"),
                                  QStringLiteral("350")};
            for (int c = 0; c < row.size(); ++c) w->mshflexEntry->SetTextMatrix(r, c, row[c]);
        }
    };
    // The station has saved once before the saves measured: its statements prepared and its first preview made,
    // as the floor's statements are prepared before its loop.
    fill();
    // An error set before the loop makes the loop run no rounds, so no break is needed here.
    if (!w->SaveAssessment()) state.SkipWithError("the first save failed");
    bench::CloseViewers();
    for (auto _ : state) {
        state.PauseTiming();
        fill();
        state.ResumeTiming();
        // Inside the loop SkipWithError only marks the run as failed; the break is what leaves it.
        if (!w->SaveAssessment()) {
            state.SkipWithError("the save failed");
            break;
        }
        state.PauseTiming();
        // The viewer proves that the slip was laid out. It is closed before the next round,
        // untimed, or the next search would find the old one and pass a save that printed nothing.
        auto* viewer = ui::Forms::Find<frmReportViewer>();
        if (!viewer) {
            state.SkipWithError("no slip");
            break;
        }
        bench::CloseViewers();
        state.ResumeTiming();
    }
    ui::Forms::DestroyAll();
}
// By hand: the server's clock, the number taken from the counter, the ten items written under it (each also on
// billing's out-patient daily out for the cashier) and the slip's rows filled from them, in one transaction,
// durability on; then what the window shows again after a save: the settings its reset reads afresh, the patient's
// fund (the admission's bill, the fund given and used), the slip's rows for its page and the admission's assessments.
void BM_SaveTenLineCashAssessment_Floor(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("assess-floor"),
                             {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db"), QStringLiteral("BILLING.db")});
    const Patient p = CashPatient();
    bench::Floor floor(copy.Folder());
    // Raises the counter and returns the value it had before, in one statement: a counter at 41
    // becomes 42 and returns 41, which the loop turns into IC0000041.
    sqlite3_stmt* counter = floor.Prepare("UPDATE main.tbICUChargeSlip SET AssessNum = AssessNum + 1 RETURNING AssessNum - 1");
    sqlite3_stmt* item = floor.Prepare(R"(
INSERT INTO main.tbCashAssessment (IDNum, HospNum, PatientName, RefNum, AssessmentType, RevenueID, ItemID, Description,
       Quantity, Amount, RecordStatus, AssessDate, UserID)
VALUES (?1, ?2, 'BENCH, PATIENT', ?3, 'IC', 'LB', ?4, ?5, 1, 350, NULL, datetime('now'), 'N1001'))");
    // The cashier's line in billing, under the assessment's number.
    sqlite3_stmt* cashier = floor.Prepare(R"(
INSERT INTO BILLING.tbBillOPDailyOut (IDNum, ChargeSlip, RevenueID, ItemID, Amount, TransDate)
VALUES (?1, ?2, 'LB', ?3, 350, datetime('now')))");
    sqlite3_stmt* slip = floor.Prepare(R"(
INSERT INTO main.tbICUAssessPrint (RefNum, LineNo, RevenueID, Department, ItemID, Description, Quantity, UnitPrice, Amount)
SELECT RefNum, ROW_NUMBER() OVER (ORDER BY rowid), RevenueID, RevenueID, ItemID, Description, Quantity, Amount, Amount
FROM main.tbCashAssessment WHERE RefNum = ?1)");
    sqlite3_stmt* clock = floor.Prepare("SELECT strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')");
    sqlite3_stmt* settings = floor.Prepare(bench::kSettings);
    sqlite3_stmt* switches = floor.Prepare(bench::kSwitches);
    // UNION ALL keeps equal rows; a plain UNION would merge two identical charges into one.
    sqlite3_stmt* bill = floor.Prepare(R"(
SELECT RevenueID, Amount, DrCr FROM BILLING.tbBillDailyBill WHERE IDNum = ?1
UNION ALL SELECT RevenueID, Amount, DrCr FROM BILLING.tbBillCredit WHERE IDNum = ?1)");
    sqlite3_stmt* fund = floor.Prepare(R"(
SELECT (SELECT IFNULL(SUM(Amount), 0) FROM BILLING.tbParsCDFTransaction WHERE HospNum = ?1),
       (SELECT IFNULL(SUM(Amount), 0) FROM BILLING.tbParsCDFUtilized WHERE HospNum = ?1))");
    sqlite3_stmt* slipPage = floor.Prepare(
        "SELECT LineNo, Department, ItemID, Description, Quantity, UnitPrice, Amount FROM main.tbICUAssessPrint "
        "WHERE RefNum = ?1");
    // The ten lines of a save can share one AssessDate, which is kept to the second, so AssessID
    // settles their order.
    sqlite3_stmt* list = floor.Prepare(R"(
SELECT AssessID, PatientName, COALESCE(RevenueID, AssessmentType), ItemID, Amount, RefNum, Quantity, Description,
       AssessDate, ORNumber, RecordStatus, Remarks
FROM main.tbCashAssessment WHERE IDNum = ?1 ORDER BY AssessDate DESC, AssessID)");
    const QByteArray id = p.IdNum.toUtf8(), hosp = p.HospNum.toUtf8();
    for (auto _ : state) {
        floor.Rows(clock);
        // IMMEDIATE takes the write lock at the start, before the counter is touched, so the
        // number and the rows written under it belong to one writer.
        floor.Exec("BEGIN IMMEDIATE");
        const QByteArray number = "IC" + QByteArray::number(floor.Number(counter)).rightJustified(7, '0');
        for (int r = 1; r <= 10; ++r) {
            const QByteArray code = "X" + QByteArray::number(r * 6).rightJustified(5, '0');
            floor.Rows(item, {id, hosp, number, code, "Exam " + QByteArray::number(r)});
            floor.Rows(cashier, {id, number, code});
        }
        floor.Rows(slip, {number});
        floor.Exec("COMMIT");
        // The reads after the save share one transaction, and so one view of the data, instead of
        // opening one for each statement.
        floor.Exec("BEGIN");
        floor.Rows(settings);
        floor.Rows(switches);
        floor.Rows(bill, {id});
        floor.Rows(fund, {hosp});
        floor.Rows(slipPage, {number});
        floor.Rows(list, {id});
        floor.Exec("COMMIT");
    }
}
// The iteration count is fixed and equal to the action's below, because every save leaves ten more
// assessments on the patient's list that the next round reads; with a count chosen by speed, the
// faster side would read a longer list. Each repetition calls the function again and starts from a
// new copy.
QUELLMAR_BENCHMARK(BM_SaveTenLineCashAssessment_Floor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);

// The reporter pairs the two by function name, this one's plus "_Floor", so they must be renamed
// together.
QUELLMAR_BENCHMARK(BM_SaveTenLineCashAssessment)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);

} // namespace

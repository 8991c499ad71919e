// The case-rate discharge order opened for a patient with a long stay's codes: 20 saved diagnoses, some with their
// procedure and tag, and 15 procedures posted to the admission.
#include "ChartReads.h"
#include "HospitalScale.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "chart/frmFinal.h"
#include "core/HospitalSettings.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <optional>
#include <vector>
#include <cstdio>

namespace {

using modGlobals::Db;

// The codes are written on the benchmark's own copy of the files they go into (see LongStayCopy), in one
// transaction that is committed before the window reads them, as a station reads what another has saved.
void AddLongStayCodes(const QString& IdNum) {
    db::Transaction codes(Db());
    for (int i = 1; i <= 20; ++i) {
        const QString icd = QStringLiteral("ZB%1.0").arg(i, 2, 10, QLatin1Char('0'));
        Db().Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbICDDiagMain (Code, Description) VALUES (?, ?)"),
                     {icd, QStringLiteral("Bench diagnosis %1").arg(i)});
        if (i % 2 == 0)
            Db().Execute(QStringLiteral("INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageID, Description, "
                                        "Status) VALUES (?, 'MCR-AMI', ?, '1')"),
                         {icd, QStringLiteral("Bench case rate %1").arg(i)});
        Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNum, DiagnosisID, OrderNumber, "
                                    "PrimaryDiagnosis) VALUES (?, ?, ?, ?)"),
                     {IdNum, icd, QString::number(i), i == 1 ? QStringLiteral("Y") : QStringLiteral("N")});
    }
    for (int i = 1; i <= 15; ++i) {
        const QString rvs = QStringLiteral("9%1").arg(i, 4, 10, QLatin1Char('0'));
        Db().Execute(QStringLiteral("INSERT INTO MEDICARE..tbMed_Procedures (RVSCode, PackageID, Description, Status) "
                                    "VALUES (?, 'PCR-CHO', ?, '1')"),
                     {rvs, QStringLiteral("Bench procedure %1").arg(i)});
        Db().Execute(QStringLiteral("INSERT INTO MEDICARE..tbMedRVS (Node_Key, Description, Unit) VALUES (?, ?, 30)"),
                     {rvs, QStringLiteral("Bench procedure %1").arg(i)});
        Db().Execute(QStringLiteral("INSERT INTO BILLING..tbBillProcedure (IDNum, RVSCode, OperationDate) "
                                    "VALUES (?, ?, GETDATE())"),
                     {IdNum, rvs});
        // The first five were saved with a diagnosis, the first as first case rate.
        if (i <= 5)
            Db().Execute(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNum, ICD, RVS, ICDDescription, "
                                        "RVSDescription, CaseType) VALUES (?, ?, ?, '', '', ?)"),
                         {IdNum, QStringLiteral("ZB%1.0").arg(i, 2, 10, QLatin1Char('0')), rvs,
                          i == 1 ? QStringLiteral("1") : QString()});
    }
    codes.Commit();
}

// The files the long stay's codes are written into: the catalogues, the insurer's case rates, the admission's
// diagnoses, its posted procedures and the station's saved codes.
QStringList WrittenByLongStayCodes() {
    return {QStringLiteral("BUILD_FILE.db"), QStringLiteral("MEDICARE.db"), QStringLiteral("PATIENT_DATA.db"),
            QStringLiteral("BILLING.db"), QStringLiteral("STATION.db")};
}

void BM_CaseRateDischargeOrderOpen(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("dcropen"), WrittenByLongStayCodes());
    frmFinal* chart = bench::OpenUnitChart();
    if (!chart) {
        state.SkipWithError("no patient at the unit");
        return;
    }
    modGlobals::LoadHospitalSettings();
    modGlobals::DOrderCaseRate = true;
    modGlobals::UseICDNurseDischarge = true;
    const QString id = text::Trim(chart->txtId->text());
    AddLongStayCodes(id);
    for (auto _ : state) {
        frmHBPSCaseRate window;
        window.SetIdNum(id);
        window.Form_Load();
        benchmark::DoNotOptimize(window.mshflxICD->Rows());
        if (window.mshflxICD->TextMatrix(30, 2).isEmpty()) state.SkipWithError("the rows did not load");
    }
}

// A right click on a 20-row order: the first case rate moves between two rows, every row's shares and the totals
// recomputed.
void BM_CaseRateTagging(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("dcrtag"), WrittenByLongStayCodes());
    frmFinal* chart = bench::OpenUnitChart();
    if (!chart) {
        state.SkipWithError("no patient at the unit");
        return;
    }
    modGlobals::LoadHospitalSettings();
    modGlobals::DOrderCaseRate = true;
    modGlobals::UseICDNurseDischarge = true;
    const QString id = text::Trim(chart->txtId->text());
    AddLongStayCodes(id);
    frmHBPSCaseRate window;
    window.SetIdNum(id);
    window.Form_Load();
    int row = 2;
    for (auto _ : state) {
        row = row == 2 ? 4 : 2; // two case-rate diagnoses in turn
        if (!window.PrepareCaseRateMenu(row)) {
            state.SkipWithError("the row offers no tag");
            break;
        }
        window.mnuCase1->trigger();
        window.ActOnCaseRateMenuChoice();
        benchmark::DoNotOptimize(window.FirstCaseRatePF());
    }
}

// The nurse confirms and signs in; any other message is a refusal and is printed.
class SendingNurse : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        if (!text.contains(QStringLiteral("Are you sure"))) std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::Answer::Yes;
    }
    int ShowModal(QDialog& d) override {
        if (!dynamic_cast<frmTransaction_UserValidation*>(&d)) {
            std::fprintf(stderr, "window: %s\n", qPrintable(d.objectName()));
            return 0;
        }
        modGlobals::ValidatedUserID = QStringLiteral("N1001");
        return 1;
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// Sending a 20-row order with three doctors' fees: the checks, then the diagnosis, procedure and fee rows and the
// notice in one transaction, durability on.
void BM_CaseRateSend(benchmark::State& state) {
    auto previous = ui::SetPrompter(std::make_unique<SendingNurse>());
    bench::WritableCopy copy(QStringLiteral("dcrsend"), {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db")});
    frmFinal* chart = bench::OpenUnitChart();
    if (!chart) {
        ui::SetPrompter(std::move(previous));
        return state.SkipWithError("no patient at the unit");
    }
    modGlobals::LoadHospitalSettings();
    modGlobals::DOrderCaseRate = true;
    modGlobals::UseICDNurseDischarge = true;
    modGlobals::RequireCaseRateTag = false;
    const QString id = text::Trim(chart->txtId->text());
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?"), {id});
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbOpenCloseTank WHERE Idnum = ?"), {id});
    QStringList codes;
    for (db::Recordset rs = Db().Open(QStringLiteral("SELECT TOP 20 Code FROM BUILD_FILE..tbICDDiagMain ORDER BY Code"));
         !rs.Eof(); rs.MoveNext())
        codes << rs.Fields(QStringLiteral("Code")).Text();
    if (codes.isEmpty()) {
        ui::SetPrompter(std::move(previous));
        return state.SkipWithError("no diagnosis codes");
    }
    // The window closes with the send; its widgets are let go before the next opening, outside the time, as the
    // room transfer's are.
    std::optional<frmHBPSCaseRate> opened;
    for (auto _ : state) {
        state.PauseTiming();
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice WHERE IDNum = ?"), {id});
        opened.reset();
        frmHBPSCaseRate& window = opened.emplace();
        window.SetIdNum(id);
        window.Form_Load();
        window.mshflxICD->SetRows(21);
        for (int r = 1; r <= 20; ++r) {
            window.mshflxICD->SetTextMatrix(r, 1, codes[(r - 1) % codes.size()]);
            window.mshflxICD->SetTextMatrix(r, 3, QStringLiteral("Bench diagnosis %1").arg(r));
            window.mshflxICD->SetTextMatrix(r, 2, r % 4 == 0 ? QStringLiteral("9%1").arg(r, 4, 10, QLatin1Char('0'))
                                                            : QString());
        }
        for (ui::FlexGrid* grid : {window.flxCaseRate1Dr, window.flxCaseRate2Dr, window.mshflxPF}) {
            grid->SetTextMatrix(1, 0, QStringLiteral("101"));
            grid->SetTextMatrix(1, 1, QStringLiteral("Bench, Doctor"));
            grid->SetTextMatrix(1, 2, QStringLiteral("50,000"));
        }
        state.ResumeTiming();
        window.Command1_Click(1);
    }
    opened.reset();
    if (Db().Open(QStringLiteral("SELECT 1 FROM STATION..tbNurseDischargeNotice WHERE IDNum = ? AND RecordStatus = 'F'"),
                  {id})
            .Eof())
        state.SkipWithError("the order was not sent");
    ui::SetPrompter(std::move(previous));
}

} // namespace

// By hand, what the send must do: its checks read before the transaction, in one read transaction (the station's
// setting for discharge instructions with the open oxygen tank, the admission's requests for the pending ones the
// chart shows, and the grid's distinct codes among the diagnosis catalogue and the insurer's active case rates, in
// one read); then the notice waiting for the patient read, the stored lists the order rewrites read again to guard it
// (the case-rate rows, the diagnoses, the doctors' fees and the billing checklist, as the window loaded them), the
// twenty diagnoses and their case-rate rows written afresh, the three doctors' fees written afresh and the discharge
// notice, in one transaction (durability on).
void BM_CaseRateSend_Floor(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("dcrsend-floor"), {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db")});
    frmFinal* chart = bench::OpenUnitChart();
    if (!chart) return state.SkipWithError("no patient at the unit");
    const QByteArray id = text::Trim(chart->txtId->text()).toUtf8();
    bench::Floor floor(copy.Folder());
    std::vector<QByteArray> codes;
    sqlite3_stmt* catalogue = floor.Prepare("SELECT Code FROM BUILD_FILE.tbICDDiagMain ORDER BY Code LIMIT 20");
    while (sqlite3_step(catalogue) == SQLITE_ROW)
        codes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(catalogue, 0)));
    sqlite3_reset(catalogue);
    if (codes.empty()) return state.SkipWithError("no diagnosis codes");
    sqlite3_stmt* setting = floor.Prepare(
        "SELECT (SELECT RequireDcrInstructionsBeforeClearance FROM main.tbNursing_Settings LIMIT 1), EXISTS (SELECT 1 "
        "FROM main.tbOpenCloseTank WHERE IDNum = ?1 AND Status = '1')");
    sqlite3_stmt* requests = floor.Prepare(bench::kRequests);
    QByteArray marks;
    for (size_t i = 1; i <= codes.size(); ++i)
        marks += (i > 1 ? ", ?" : "?") + QByteArray::number(i);
    const QByteArray known = "SELECT Code FROM BUILD_FILE.tbICDDiagMain WHERE Code IN (" + marks +
                             ") UNION SELECT ICDCode FROM MEDICARE.tbMed_MedicalCaseRates WHERE ICDCode IN (" + marks +
                             ") AND Status = '1'";
    sqlite3_stmt* valid = floor.Prepare(known.constData());
    sqlite3_stmt* waiting = floor.Prepare(
        "SELECT RecordStatus FROM main.tbNurseDischargeNotice WHERE IDNum = ?1 AND IFNULL(RecordStatus, '') <> 'C'");
    sqlite3_stmt* clearDiagnoses = floor.Prepare("DELETE FROM PATIENT_DATA.tbPatientDiagnosis WHERE IDNum = ?1");
    sqlite3_stmt* diagnosis = floor.Prepare(
        "INSERT INTO PATIENT_DATA.tbPatientDiagnosis (IDNum, DiagnosisID, OrderNumber, PrimaryDiagnosis) VALUES (?1, ?2, ?3, ?4)");
    sqlite3_stmt* clearRates = floor.Prepare("DELETE FROM main.tbPxICDRVS WHERE IDNum = ?1");
    sqlite3_stmt* rate = floor.Prepare(
        "INSERT INTO main.tbPxICDRVS (IDNum, CaseType, RVS, ICD, ICDDescription, RVSDescription) VALUES (?1, ?3, '', ?2, ?4, '')");
    sqlite3_stmt* clearFees = floor.Prepare("DELETE FROM main.tbNurseProfFees WHERE IDNum = ?1");
    sqlite3_stmt* fee = floor.Prepare(
        "INSERT INTO main.tbNurseProfFees (IDNum, DoctorID, DoctorName, PF, OrderNumber, CaseType) VALUES (?1, ?2, 'Bench, Doctor', '50000', ?3, '1')");
    sqlite3_stmt* notice = floor.Prepare(R"(
INSERT INTO main.tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, StationID, UserID, OrderedDate, BillUpTo)
VALUES (?1, 'F', datetime('now'), 'ICU', 'N1001', datetime('now'), date('now')))");
    sqlite3_stmt* gone = floor.Prepare("DELETE FROM main.tbNurseDischargeNotice WHERE IDNum = ?1");
    const std::vector<sqlite3_stmt*> stored = {
        floor.Prepare(
            "SELECT CaseType, ICD, RVS, ICDDescription, RVSDescription FROM main.tbPxICDRVS WHERE IDNum = ?1"),
        floor.Prepare("SELECT DiagnosisID, OrderNumber, PrimaryDiagnosis FROM PATIENT_DATA.tbPatientDiagnosis "
                      "WHERE IDNum = ?1"),
        floor.Prepare("SELECT DoctorID, DoctorName, PF, OrderNumber, CaseType, RoleID FROM main.tbNurseProfFees "
                      "WHERE IDNum = ?1"),
        floor.Prepare("SELECT ItemID, UserID FROM main.tbNurse_BillingCheckList WHERE IDNum = ?1")};
    for (auto _ : state) {
        floor.Exec("BEGIN");
        floor.Rows(setting, {id});
        floor.Rows(requests, {id});
        for (size_t i = 0; i < codes.size(); ++i)
            sqlite3_bind_text(valid, static_cast<int>(i + 1), codes[i].constData(), static_cast<int>(codes[i].size()),
                              SQLITE_STATIC);
        floor.Rows(valid);
        floor.Exec("COMMIT");
        floor.Exec("BEGIN IMMEDIATE");
        floor.Rows(waiting, {id});
        for (sqlite3_stmt* list : stored)
            floor.Rows(list, {id});
        floor.Rows(clearDiagnoses, {id});
        floor.Rows(clearRates, {id});
        for (int r = 1; r <= 20; ++r) {
            const QByteArray& code = codes[static_cast<size_t>(r - 1) % codes.size()];
            floor.Rows(diagnosis, {id, code, QByteArray::number(r), r == 1 ? "Y" : "N"});
            floor.Rows(rate, {id, code, r == 1 ? "1" : "", "Bench diagnosis " + QByteArray::number(r)});
        }
        floor.Rows(clearFees, {id});
        for (int d = 1; d <= 3; ++d) floor.Rows(fee, {id, QByteArray::number(100 + d), QByteArray::number(d)});
        floor.Rows(notice, {id});
        floor.Exec("COMMIT");
        state.PauseTiming();
        floor.Rows(gone, {id});
        state.ResumeTiming();
    }
}
QUELLMAR_BENCHMARK(BM_CaseRateSend_Floor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);
QUELLMAR_BENCHMARK(BM_CaseRateSend)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);
QUELLMAR_BENCHMARK(BM_CaseRateDischargeOrderOpen)->Unit(benchmark::kMillisecond);
QUELLMAR_BENCHMARK(BM_CaseRateTagging)->Unit(benchmark::kMillisecond);

// The case-rate discharge order opened for a patient with a long stay's codes: 20 saved diagnoses, some with their
// procedure and tag, and 15 procedures posted to the admission.
#include "HospitalScale.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "chart/frmFinal.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using modGlobals::Db;

// The codes are written inside a transaction that is rolled back afterwards: the generated hospital stays as it is.
void AddLongStayCodes(const QString& IdNum) {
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
}

void BM_CaseRateDischargeOrderOpen(benchmark::State& state) {
    frmFinal* chart = bench::OpenUnitChart();
    if (!chart) {
        state.SkipWithError("no patient at the unit");
        return;
    }
    modGlobals::LoadHospitalSettings();
    modGlobals::DOrderCaseRate = true;
    modGlobals::UseICDNurseDischarge = true;
    const QString id = text::Trim(chart->txtId->text());
    db::Transaction codes(Db());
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
    frmFinal* chart = bench::OpenUnitChart();
    if (!chart) {
        state.SkipWithError("no patient at the unit");
        return;
    }
    modGlobals::LoadHospitalSettings();
    modGlobals::DOrderCaseRate = true;
    modGlobals::UseICDNurseDischarge = true;
    const QString id = text::Trim(chart->txtId->text());
    db::Transaction codes(Db());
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
    for (auto _ : state) {
        state.PauseTiming();
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice WHERE IDNum = ?"), {id});
        frmHBPSCaseRate window;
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
    if (Db().Open(QStringLiteral("SELECT 1 FROM STATION..tbNurseDischargeNotice WHERE IDNum = ? AND RecordStatus = 'F'"),
                  {id})
            .Eof())
        state.SkipWithError("the order was not sent");
    ui::SetPrompter(std::move(previous));
}

} // namespace

BENCHMARK(BM_CaseRateSend)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_CaseRateDischargeOrderOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaseRateTagging)->Unit(benchmark::kMillisecond);

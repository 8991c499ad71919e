// The discharge instruction sheet of a patient going home with twenty medicines: the new sheet window opened for the
// chart's patient (header, stored sheet, plan and the medicines' grid), and the sheet saved with its medicines in one
// transaction (durability on) and laid out for printing.
#include "BenchPaths.h"
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "core/DischargeSheetMode.h"
#include "core/HospitalSettings.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "discharge/instructions/frmDCRInstructionMedicationSheet.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/frmReportViewer.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>

namespace {

// Lets a save run unattended: questions get Yes, where a No would stop the action being measured,
// and the user validation dialog is passed without being shown.
class SigningNurse : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        // A message without the word "successfully" is printed to stderr but still answered Yes,
        // so the round goes on and the text is left as the trace of what happened.
        if (!text.contains(QStringLiteral("successfully"))) std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::Answer::Yes;
    }
    int ShowModal(QDialog& d) override {
        if (!dynamic_cast<frmTransaction_UserValidation*>(&d)) return 0;
        // The validated user is handed over through this global, so it is set before 1 is
        // returned. A dialog of another type leaves it untouched and gets 0.
        modGlobals::ValidatedUserID = QStringLiteral("N1001");
        return 1;
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// Twenty take-home medicines and a sheet on file for the chart's patient.
QString PrepareSheet(frmFinal* chart) {
    const QString idNum = chart->txtId->text().trimmed();
    auto& db = modGlobals::Db();
    // Clearing first keeps the count at exactly twenty however often the same patient is prepared;
    // the row checks in the benchmarks depend on it.
    db.Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeMedications WHERE IDNum = ?"), {idNum});
    for (int i = 1; i <= 20; ++i)
        db.Execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeMedications (Drug, Dose, Frequency, Duration, "
                                  "TimeA, TimeB, TimeC, Transdate, UserID, IDNum) "
                                  "VALUES (?, '1 tab', 'OD', '1 month', '8 AM', '', '', GETDATE(), 'N1001', ?)"),
                   {QStringLiteral("MEDICINE %1 500MG TAB").arg(i), idNum});
    // Runs on the signed-in user's connection, so the caller must hold a WritableCopy of
    // STATION.db by then, or the rows would go into the generated hospital.
    db.Execute(QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
               {idNum, QStringLiteral("Rest at home; keep the wound dry."), QString(), QStringLiteral("N1001"),
                QStringLiteral("N1001"), QStringLiteral("Gonzales, Paolo"), QStringLiteral("12/30/2026"), true, 0,
                QStringLiteral("Soft diet")});
    return idNum;
}

// The newer sheet window opened by a discharge order window on the unit's first patient, twenty medicines on file.
std::unique_ptr<discharge::frmDCRInstructionMedicationSheet> OpenSheet() {
    modGlobals::LoadHospitalSettings();
    // Null here means an empty census; it is passed on as a null window, which the benchmarks turn
    // into a skip.
    frmFinal* chart = bench::OpenUnitChart();
    if (!chart) return nullptr;
    PrepareSheet(chart);
    modGlobals::DCRSheetFromCaseRate = true;
    return std::make_unique<discharge::frmDCRInstructionMedicationSheet>(
        discharge::frmDCRInstructionMedicationSheet::Variant::New);
}

void BM_InstructionSheetOpen(benchmark::State& state) {
    // Declared before the window so that it is destroyed after it: the window never outlives the
    // files it works on.
    bench::WritableCopy copy(QStringLiteral("sheetopen"), {QStringLiteral("STATION.db")});
    const auto window = OpenSheet();
    if (!window) return state.SkipWithError("no chart");
    for (auto _ : state) {
        // The same window is loaded again every round, so the timing covers the load alone and not
        // the window's construction or the preparation of the data.
        window->Form_Load();
        benchmark::DoNotOptimize(window->grdDrugs->Rows());
    }
    // Twenty medicines and one row more make 21. A load that added to the grid instead of
    // refilling it would show here too: two rounds would give 41.
    if (window->grdDrugs->Rows() != 21) state.SkipWithError("the medicines were not loaded");
    ui::Forms::DestroyAll();
}
QUELLMAR_BENCHMARK(BM_InstructionSheetOpen)->Unit(benchmark::kMillisecond);

// Ordering by rowid gives the medicines in the order they were inserted. Both floors share this
// text, and the save floor uses it for its guard and for the printed sheet.
constexpr const char* kSheetMedicines = "SELECT Drug, Dose, Frequency, Duration, TimeA, TimeB, TimeC "
                                        "FROM main.tbNurseDischargeMedications WHERE IDNum = ?1 ORDER BY rowid";

// By hand: the patient's header, the sheet, the admission's home care plan with its template's description, and the
// medicines, in one read transaction.
void BM_InstructionSheetOpen_Floor(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("sheetopen-floor"), {QStringLiteral("STATION.db")});
    frmFinal* chart = bench::OpenUnitChart();
    if (!chart) return state.SkipWithError("no chart");
    // The rows are written through the program's connection before the floor opens its own on the
    // same folder. The id is kept as UTF-8 bytes because Rows binds QByteArray values.
    const QByteArray id = PrepareSheet(chart).toUtf8();
    bench::Floor floor(copy.Folder());
    // The history is a left join, so a patient without a history row still gives a header, with a
    // null diagnosis.
    sqlite3_stmt* header = floor.Prepare(R"(
SELECT M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate, P.AdmDate, P.DcrDate, P.RoomID, H.FinalDiagnosis
FROM PATIENT_DATA.tbPatient P JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN PATIENT_DATA.tbPatientHistory H ON H.IDNum = P.IDNum WHERE P.IDNum = ?1)");
    sqlite3_stmt* sheet = floor.Prepare(
        "SELECT Instructions, Medications, CheckUpTo, CheckUpInOn, Diet FROM main.tbNurseDischargeInstructions WHERE IDNum = ?1");
    sqlite3_stmt* plan = floor.Prepare(R"(
SELECT H.ActivityLevel, H.DietInstruction, H.Consideration, H.WhatToObserve, H.Treatment, H.ReceivedBy, H.GuardianName,
       H.DischargeNurse, H.DocDate, H.ReceivedDate, H.DescriptionID, T.Description, H.FollowUpDoctor, H.PlanDate
FROM main.tbNurseHomeCarePlan H LEFT JOIN main.tbHCPInterpretation T ON T.Code = H.DescriptionID WHERE H.IDNum = ?1)");
    sqlite3_stmt* medicines = floor.Prepare(kSheetMedicines);
    int rows = 0;
    for (auto _ : state) {
        // One transaction around the four reads takes the read locks once per round instead of
        // once per statement.
        floor.Exec("BEGIN");
        floor.Rows(header, {id});
        floor.Rows(sheet, {id});
        floor.Rows(plan, {id});
        rows = floor.Rows(medicines, {id});
        floor.Exec("COMMIT");
    }
    state.counters["medicines"] = rows;
}
QUELLMAR_BENCHMARK(BM_InstructionSheetOpen_Floor)->Unit(benchmark::kMillisecond);

void BM_InstructionSheetSaveAndPrint(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<SigningNurse>());
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    bench::WritableCopy copy(QStringLiteral("sheet"), {QStringLiteral("STATION.db")});
    const bench::StationWindow station;
    const auto window = OpenSheet();
    if (!window) return state.SkipWithError("no chart");
    window->Form_Load();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The round number makes the text differ each time, "(1)" then "(2)", so every save has a
        // changed sheet to write. Setting it is not timed.
        window->txtDCRInstructions->setPlainText(QStringLiteral("Rest at home; keep the wound dry. (%1)").arg(++round));
        state.ResumeTiming();
        window->lblExit_Click(1);
        state.PauseTiming();
        // Closed outside the timing, so that viewers from earlier rounds neither pile up nor count
        // towards the save.
        bench::CloseViewers();
        state.ResumeTiming();
    }
    if (window->grdDrugs->Rows() != 21) state.SkipWithError("the medicines were not saved");
    ui::Forms::DestroyAll();
}
// By hand: the stored sheet and its medicines read again to guard the save, the sheet written, its twenty medicines
// written afresh, in one transaction (durability on), and the medicines read back for the printed sheet.
void BM_InstructionSheetSaveAndPrint_Floor(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("sheet-floor"), {QStringLiteral("STATION.db")});
    frmFinal* chart = bench::OpenUnitChart();
    if (!chart) return state.SkipWithError("no chart");
    const QByteArray id = PrepareSheet(chart).toUtf8();
    bench::Floor floor(copy.Folder());
    // An update is enough because PrepareSheet has already put a sheet on file for this patient;
    // without that row it would change nothing.
    sqlite3_stmt* sheet = floor.Prepare(R"(
UPDATE main.tbNurseDischargeInstructions SET Instructions = ?2, CheckUpTo = 'Gonzales, Paolo', CheckUpInOn = '12/30/2026',
       Diet = 'Soft diet', UserID = 'N1001', TransDate = datetime('now') WHERE IDNum = ?1)");
    sqlite3_stmt* clear = floor.Prepare("DELETE FROM main.tbNurseDischargeMedications WHERE IDNum = ?1");
    // The numbered parameters let the id be bound first and the drug second, although the drug
    // comes first in the column list.
    sqlite3_stmt* medicine = floor.Prepare(R"(
INSERT INTO main.tbNurseDischargeMedications (Drug, Dose, Frequency, Duration, TimeA, TimeB, TimeC, Transdate, UserID, IDNum)
VALUES (?2, '1 tab', 'OD', '1 month', '8 AM', '', '', datetime('now'), 'N1001', ?1))");
    sqlite3_stmt* printed = floor.Prepare(kSheetMedicines);
    // What the window loaded, read again to guard the save: the stored sheet and its medicines.
    sqlite3_stmt* storedSheet =
        floor.Prepare("SELECT Instructions, Medications, CheckUpTo, CheckUpInOn, Diet, TransNum "
                      "FROM main.tbNurseDischargeInstructions WHERE IDNum = ?1");
    int round = 0;
    for (auto _ : state) {
        // IMMEDIATE takes the write lock before the guard reads, so no other connection can change
        // the sheet between the check and the write.
        floor.Exec("BEGIN IMMEDIATE");
        floor.Rows(storedSheet, {id});
        floor.Rows(printed, {id});
        floor.Rows(sheet, {id, "Rest at home; keep the wound dry. (" + QByteArray::number(++round) + ")"});
        // Without this delete each round would add twenty rows, and the second would already read
        // back forty.
        floor.Rows(clear, {id});
        for (int i = 1; i <= 20; ++i) floor.Rows(medicine, {id, "MEDICINE " + QByteArray::number(i) + " 500MG TAB"});
        floor.Exec("COMMIT");
        // Read after the commit, so the printed sheet is taken from the saved rows and the write
        // lock is not held for it.
        floor.Rows(printed, {id});
    }
}
// Ten rounds repeated five times make fifty saves, or two in the smoke run. Each repetition enters
// the function again, with a fresh copy and the round number back at zero.
QUELLMAR_BENCHMARK(BM_InstructionSheetSaveAndPrint_Floor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(5))
    ->ReportAggregatesOnly(true);

// The counts match the floor's, so the two aggregates rest on the same number of saves.
QUELLMAR_BENCHMARK(BM_InstructionSheetSaveAndPrint)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(5))
    ->ReportAggregatesOnly(true);

} // namespace

// The patient list and the chart on the hospital-scale database: the unit's census searched and filled, every
// patient of the hospital by last name, a row click, and the chart opened with its header.
#include "ChartReads.h"
#include "HospitalScale.h"
#include "chart/ExamCatalogues.h"
#include "chart/frmFinal.h"
#include "chart/frmRemarks.h"
#include "chart/frmSearch.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "requests/frmRequest.h"

#include <cstdio>
#include <vector>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// A message during a measured step is a fault of the bench data: it is printed and answered, never waited for.
class PrintingPrompter : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::Answer::No;
    }
    // The remarks of an ordered exam are accepted as they open, with a reason for the departments that need one.
    int ShowModal(QDialog& d) override {
        if (auto* remarks = dynamic_cast<frmRemarks*>(&d)) {
            remarks->txtReason->setPlainText(QStringLiteral("R/O PNEUMONIA"));
            remarks->Command1_Click();
            return 1;
        }
        return 0;
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

frmSearch* List() {
    // Set at every benchmark: the benchmarks of other windows, run in between in any order, set their own.
    ui::SetPrompter(std::make_unique<PrintingPrompter>());
    bench::OpenHospital();
    static bool settings = (modGlobals::LoadHospitalSettings(), true);
    (void)settings;
    return ui::Forms::Load<frmSearch>();
}

void BM_PatientListCensus(benchmark::State& state) {
    frmSearch* list = List();
    list->optSearchType[0]->setChecked(true);
    for (auto* box : list->txtSearch) box->clear();
    for (auto _ : state) list->cmdSearch_Click();
    state.counters["rows"] = list->mshflexList->Rows() - 1;
}
QUELLMAR_BENCHMARK(BM_PatientListCensus)->Unit(benchmark::kMillisecond);

void BM_AllPatientsByLastName(benchmark::State& state) {
    frmSearch* list = List();
    list->optSearchType[1]->setChecked(true);
    int i = 0;
    for (auto _ : state) {
        list->txtSearch[0]->setText(QStringLiteral("LAST%1").arg(100 + i++ % 800));
        list->cmdSearch_Click();
    }
    state.counters["rows"] = list->mshflexList->Rows() - 1;
    list->txtSearch[0]->clear();
    list->optSearchType[0]->setChecked(true);
}
// Every name of the cycle once, as its floor does, so both read the same rows.
QUELLMAR_BENCHMARK(BM_AllPatientsByLastName)->Unit(benchmark::kMillisecond)->Iterations(bench::Times(800));

void BM_PatientListRowClick(benchmark::State& state) {
    frmSearch* list = List();
    list->optSearchType[0]->setChecked(true);
    list->cmdSearch_Click();
    const int rows = list->mshflexList->Rows() - 1;
    int i = 0;
    for (auto _ : state) {
        list->mshflexList->SetRow(1 + i++ % rows);
        list->mshflexList_Click();
    }
}
QUELLMAR_BENCHMARK(BM_PatientListRowClick)->Unit(benchmark::kMillisecond);

void BM_OpenChartWithHeader(benchmark::State& state) {
    frmSearch* list = List();
    list->optSearchType[0]->setChecked(true);
    list->cmdSearch_Click();
    const int rows = list->mshflexList->Rows() - 1;
    // The sign-in's first opening builds the chart and reads the exam catalogues (measured on their own); the
    // openings measured are the ones after it, as the floor's are.
    bench::OpenChart(list, rows);
    int i = 0;
    for (auto _ : state) bench::OpenChart(list, 1 + i++ % rows);
}
// Every chart of the census the same number of times, as its floor opens them.
QUELLMAR_BENCHMARK(BM_OpenChartWithHeader)->Unit(benchmark::kMillisecond)->Iterations(bench::Times(45 * 20));

// What the opening shows, read by hand. The row's click: the patient with the admission, its room, account, history,
// doctors, credit flags, class, diet, package and tags in one row, and the room the admission keeps. The
// double-click: the room-transfer notice waiting for the nurse, and the chart's set-up: the station's report list the
// activity tab shows, the hospital's and the station's settings (one row of each) and the station's switches that
// decide what the chart shows and lets the nurse do, read afresh at every opening so that a change made elsewhere is
// seen, and the eleven exam catalogues the chart offers (kExamCatalogues, the seven departments' checklists in one
// reading), each row's texts taken into a fingerprint of its list as a careful program keeps it. The header: the
// insurer's membership, the requests of all three activity lists in one reading, the assessments, and the hospital's
// senior-citizen answer for the caption. Each gesture is a read transaction of its own. A patient whose room transfer
// waits for the nurse's answer opens no chart: the benchmark's nurse answers No, and the list is read again.
constexpr const char* kChartPatient = R"(
SELECT P.IDNum, P.HospNum, P.AdmDate, P.DcrDate, P.BillingDate, P.RoomID, R.RoomClassID, RC.RoomRate, RC.Description,
       P.AccountNum, CO.Company, P.AccountNumII, CO2.Company, HA.Description,
       H.AdmDiagnosis, H.ChiefComplaint, H.AdmittingImpression, H.Height, H.Weight, H.Precautions,
       P.AttendingDr1, D1.Lastname, D1.Firstname, D1.Middlename, P.AttendingDr2, D2.Lastname, D2.Firstname,
       D2.Middlename, P.AdmittingDr, D3.Lastname, D3.Firstname, D3.Middlename,
       C.OkeyLab, C.OkeyXray, C.OkeyUltra, C.OkeyCT, C.OkeyPT, C.OkeyRTS, C.OkeyAU, C.OkeyNU, C.OkeyHS, C.OkeyPH,
       C.OkeyCS, C.PatientClass, DI.Diet, AP.Package, EP.Description, C.TransplantID, C.DialysisID, C.VIP,
       M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate, CS.Description, M.Address, M.BloodType,
       M.SeniorCitizenID
FROM PATIENT_DATA.tbPatient P JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 C ON C.IDNum = P.IDNum
LEFT JOIN PATIENT_DATA.tbPatientHistory H ON H.IDNum = P.IDNum
LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID
LEFT JOIN BUILD_FILE.tbCoRoomClass RC ON RC.RoomClassID = R.RoomClassID
LEFT JOIN BUILD_FILE.tbCoCompany CO ON CO.AccountNum = P.AccountNum
LEFT JOIN BUILD_FILE.tbCoCompany CO2 ON CO2.AccountNum = P.AccountNumII
LEFT JOIN BUILD_FILE.tbCoCivilStatus CS ON CS.CivilStatusID = M.CivilStatus
LEFT JOIN BUILD_FILE.tbCoHowAdmitted HA ON HA.HowAdmittedID = P.HowAdmitted
LEFT JOIN BUILD_FILE.tbCoDoctor D1 ON D1.DoctorID = P.AttendingDr1
LEFT JOIN BUILD_FILE.tbCoDoctor D2 ON D2.DoctorID = P.AttendingDr2
LEFT JOIN BUILD_FILE.tbCoDoctor D3 ON D3.DoctorID = P.AdmittingDr
LEFT JOIN BUILD_FILE.tbCoDiet DI ON DI.DietID = C.DietID
LEFT JOIN BUILD_FILE.tbCoAdmPackage AP ON AP.PackageID = C.PackageID
LEFT JOIN BUILD_FILE.tbExecPackageCode EP ON EP.PackageID = C.PackageID
WHERE P.IDNum = ?1)";

constexpr const char* kKeptRoom = R"(
SELECT k.RoomID, COALESCE(k.StationID, r.StationID), COALESCE(k.RoomRate, c.RoomRate)
FROM main.tbNurseMaintainedRoom k LEFT JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = k.RoomID
LEFT JOIN BUILD_FILE.tbCoRoomClass c ON c.RoomClassID = r.RoomClassID
WHERE k.IDNum = ?1 AND k.RecordStatus = 'A')";

constexpr const char* kTransferNotice = R"(
SELECT OriginalRoomID, DestinationRoomID, TransNum FROM PATIENT_DATA.tbRoom_Transfer_Communication
WHERE IDNum = ?1 AND IFNULL(RecordStatus, '') = '')";

constexpr const char* kReportList = "SELECT ReportType, ReportName FROM main.tbNurse_ReportList "
                                   "WHERE RecordStatus = 1 AND ICUActive = 1 ORDER BY ReportName";

constexpr const char* kMembership = "SELECT MemberType, Status FROM PATIENT_DATA.tbPatientPHIC WHERE IDNum = ?1";

// The caption's senior-citizen tag is the hospital's own procedure's answer: the hospital decides who counts as one
// (the embedded one asks for the senior citizens' office card the patient row holds; a hospital's may ask more), so
// the chart asks it at every opening and so does its floor.
constexpr const char* kSeniorCitizen = R"(
SELECT M.SeniorCitizenID FROM PATIENT_DATA.tbPatient P JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
WHERE P.IDNum = ?1 AND IFNULL(M.SeniorCitizenID, '') <> '')";

// Steps a catalogue's rows and takes each text into the fingerprint of its list, as a list that holds the same rows is
// known by it and only cleared.
size_t Fingerprint(sqlite3_stmt* catalogue) {
    size_t print = 0;
    const int columns = sqlite3_column_count(catalogue);
    while (sqlite3_step(catalogue) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(catalogue, c));
            print = qHashMulti(print, text == nullptr,
                               qHash(QByteArrayView(text, text ? sqlite3_column_bytes(catalogue, c) : 0)));
        }
    sqlite3_reset(catalogue);
    return print;
}

void BM_OpenChartWithHeader_Floor(benchmark::State& state) {
    frmSearch* list = List();
    list->optSearchType[0]->setChecked(true);
    list->cmdSearch_Click();
    std::vector<QByteArray> patients;
    for (int r = 1; r < list->mshflexList->Rows(); ++r) patients.push_back(list->mshflexList->TextMatrix(r, 2).toUtf8());
    static bench::Floor floor(bench::OpenHospital());
    static sqlite3_stmt* const patient = floor.Prepare(kChartPatient);
    static sqlite3_stmt* const keptRoom = floor.Prepare(kKeptRoom);
    static sqlite3_stmt* const notice = floor.Prepare(kTransferNotice);
    static sqlite3_stmt* const census = floor.Prepare(bench::kCensus);
    static sqlite3_stmt* const reportList = floor.Prepare(kReportList);
    static sqlite3_stmt* const settings = floor.Prepare(bench::kSettings);
    static sqlite3_stmt* const switches = floor.Prepare(bench::kSwitches);
    static sqlite3_stmt* const membership = floor.Prepare(kMembership);
    static sqlite3_stmt* const requests = floor.Prepare(bench::kRequests);
    static sqlite3_stmt* const assessments = floor.Prepare(bench::kAssessments);
    static sqlite3_stmt* const senior = floor.Prepare(kSeniorCitizen);
    static const std::vector<sqlite3_stmt*> catalogues = [] {
        std::vector<sqlite3_stmt*> out;
        for (const char* sql : bench::kExamCatalogues)
            out.push_back(floor.Prepare(sql));
        return out;
    }();
    size_t fingerprint = 0;
    size_t i = 0;
    for (auto _ : state) {
        const QByteArray& id = patients[i++ % patients.size()];
        floor.Exec("BEGIN");
        floor.Rows(patient, {id});
        floor.Rows(keptRoom, {id});
        floor.Exec("COMMIT");
        floor.Exec("BEGIN");
        if (floor.Rows(notice, {id}) > 0) {
            // A room transfer waits for the nurse: she is asked, her No keeps the chart closed and the list is read
            // again, after her answer.
            floor.Exec("COMMIT");
            floor.Exec("BEGIN");
            floor.Rows(census);
            floor.Exec("COMMIT");
            continue;
        }
        floor.Rows(reportList);
        floor.Rows(settings);
        floor.Rows(switches);
        for (sqlite3_stmt* catalogue : catalogues)
            fingerprint += Fingerprint(catalogue);
        floor.Exec("COMMIT");
        floor.Exec("BEGIN");
        floor.Rows(membership, {id});
        floor.Rows(requests, {id});
        floor.Rows(assessments, {id});
        floor.Rows(senior, {id});
        floor.Exec("COMMIT");
    }
    benchmark::DoNotOptimize(fingerprint);
    state.counters["statements"] = 15;
}
QUELLMAR_BENCHMARK(BM_OpenChartWithHeader_Floor)->Unit(benchmark::kMillisecond)->Iterations(bench::Times(45 * 20));

// The chart of the unit's first patient, opened once.
frmFinal* FirstChart() {
    List();
    return bench::OpenUnitChart();
}

// The "Send Requests" tab set up again: the orders and profile grids and all eleven exam catalogues.
void BM_ChartExamTab(benchmark::State& state) {
    frmFinal* chart = FirstChart();
    for (auto _ : state) {
        chart->Form_Initialize();
        QCoreApplication::processEvents(); // the lists' deferred layout, as the tab shows
    }
    state.counters["laboratory"] = chart->lstListLaboratory->count();
    state.counters["xray"] = chart->lstListXray->count();
}
QUELLMAR_BENCHMARK(BM_ChartExamTab)->Unit(benchmark::kMillisecond);

// One laboratory exam ticked with its checks, remarks and price, then unticked.
void BM_ExamClick(benchmark::State& state) {
    frmFinal* chart = FirstChart();
    chart->Form_Initialize();
    QListWidget* lab = chart->lstListLaboratory;
    QList<QListWidgetItem*> plain;
    for (int i = 0; i < lab->count() && plain.size() < 200; ++i)
        if (chart::ItemOf(lab->item(i)).code.startsWith(u'L') && !chart::ItemOf(lab->item(i)).code.endsWith(u'0'))
            plain << lab->item(i);
    int i = 0;
    for (auto _ : state) {
        QListWidgetItem* item = plain[i++ % plain.size()];
        item->setCheckState(Qt::Checked);
        state.PauseTiming();
        item->setCheckState(Qt::Unchecked);
        state.ResumeTiming();
    }
    state.counters["rows"] = chart->mshflexOrders->Rows() - 1;
}
QUELLMAR_BENCHMARK(BM_ExamClick)->Unit(benchmark::kMillisecond);

void Press(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &event);
}

// A laboratory code typed into the request entry and Enter pressed: the lookup, the cash-basis and row checks, the
// price cascade and the remarks, with the box moving on. Each round types another exam over the same row.
void BM_RequestEntryCodeAndEnter(benchmark::State& state) {
    FirstChart();
    auto* window = ui::Forms::Load<frmRequest>();
    window->txtDept->setText(QStringLiteral("LB"));
    window->Department = QStringLiteral("LB");
    window->Form_Activate();
    QStringList codes; // plain exams: neither profiles nor their members nor retired
    for (int i = 1; codes.size() < 200; ++i)
        if (i % 10 >= 1 && i % 10 <= 6) codes << QStringLiteral("L%1").arg(i, 3, 16, QLatin1Char('0')).toUpper();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window->mshflexEntry->setCurrentCell(1, 1);
        window->txtEntry->selectAll();
        const QString code = codes[i++ % codes.size()];
        state.ResumeTiming();
        for (const QChar c : code) Press(window->txtEntry, c.unicode(), QString(c));
        Press(window->txtEntry, Qt::Key_Return, QStringLiteral("\r"));
    }
    if (window->mshflexEntry->TextMatrix(1, 4).isEmpty()) state.SkipWithError("the exam was not priced");
    state.counters["col"] = window->mshflexEntry->Col();
    ui::Forms::Unload(window);
}
QUELLMAR_BENCHMARK(BM_RequestEntryCodeAndEnter)->Unit(benchmark::kMicrosecond);

} // namespace

// Late charges on the hospital-scale database: the receivable search by the beginning of a last name among 200,000
// patients, and a ten-line late-charge save (services and supplies, durability on) with its slip laid out.
#include "BenchPaths.h"
#include "HospitalScale.h"
#include "billing/BillingWindows.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "components/ComponentRegistry.h"
#include "components/clsPatientSearch.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/frmReportViewer.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

void BM_ReceivableSearchByLastNamePrefix(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    bench::OpenHospital();
    // The search object is declared before the window that is given a reference to it, so it is
    // destroyed after the window.
    const auto record = components::CreateAs<components::clsPatientSearch>(QStringLiteral("Quorvel.clsPatientSearch"));
    QString server;
    record->InitConnection(&modGlobals::Db(), server);
    frmSearchRecievable search(*record, nullptr);
    // The text is set once and stays in the box, so every pass runs the same search.
    search.txtSearch[0]->setText(QStringLiteral("LAST4321"));
    for (auto _ : state) {
        // Rows counts the heading too, so the limits of 31 and 2 below ask for at least thirty
        // patients at full scale and one in the smoke run.
        search.SearchPatients();
        // Forty patients of the name at hospital scale; the smoke run's small hospital keeps one or two.
        if (search.mshflexList->Rows() < (bench::Smoke() ? 2 : 31)) state.SkipWithError("the patients were not found");
    }
    state.counters["rows"] = search.mshflexList->Rows() - 1;
}
QUELLMAR_BENCHMARK(BM_ReceivableSearchByLastNamePrefix)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::Repeats(5))
    ->ReportAggregatesOnly(true);

// One window, one patient and one set of lines serve every pass. The grid is filled again with the
// clock stopped, and the timed part is PostLateCharges, with the slip switched on.
void BM_LateChargeSaveTenLinesWithSlip(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    // The copy is made before the settings are loaded and the patient is picked, so both are read
    // after it is in place.
    bench::WritableCopy copy(QStringLiteral("latecharges"), bench::WrittenBySave());
    modGlobals::LoadHospitalSettings();
    modGlobals::StationCode = QStringLiteral("ICU");
    // The other site's own slip, laid out after every save.
    modGlobals::SiteCode = QStringLiteral("BRAV");
    modGlobals::PrintChargeSlip = true;
    modGlobals::ValidatedUserID = QStringLiteral("N1001");
    modGlobals::ValidatedUserName = QStringLiteral("Santos Dela Cruz, Maria");
    // Benchmarks share one process, so the windows are registered just when the name is not yet
    // known.
    if (!ui::IsWindowAvailable(QStringLiteral("frmRecievable"))) billing::RegisterWindows();
    db::Connection& c = modGlobals::Db();
    // A discharged, billed admission without an invoice, and ten lines: services and stocked supplies.
    const db::Recordset patient = c.Open(QStringLiteral(
        "SELECT TOP 1 IDNum, HospNum FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NOT NULL AND ISNULL(InvoiceNum, "
        "'') = '' ORDER BY IDNum"));
    // Up to six services and four supplies make the ten lines. Both queries are ordered, so the
    // same items are charged on each run.
    const db::Recordset services = c.Open(QStringLiteral(
        "SELECT TOP 6 OtherSectionID AS Dept, OtherRevenueID AS Code, Description FROM BUILD_FILE..tbCoOtherRevenue "
        "WHERE OtherSectionID = 'LB' ORDER BY OtherRevenueID"));
    // The join keeps items that have a stock row at CSR, the location the supply lines name below.
    const db::Recordset supplies = c.Open(QStringLiteral(
        "SELECT TOP 4 m.ItemID AS Code, m.Description FROM INVENTORY..tbInvMaster m JOIN INVENTORY..tbInvStock s ON "
        "s.ItemID = m.ItemID AND s.LocationID = 'CSR' ORDER BY m.ItemID"));
    auto* w = ui::Forms::Load<frmRecievable>();
    // LoadReceivablePatient takes no arguments, so the two numbers must be on the window before it
    // is called.
    w->ReceivableIdNum = patient.Fields(QStringLiteral("IDNum")).Text();
    w->ReceivableHospNum = patient.Fields(QStringLiteral("HospNum")).Text();
    if (patient.Eof() || !w->LoadReceivablePatient()) {
        state.SkipWithError("no discharged patient to charge");
        return;
    }
    // The location stays empty for services and is CSR for supplies.
    struct Line {
        QString dept, code, description, location;
    };
    std::vector<Line> lines;
    for (db::Recordset rs = services; !rs.Eof(); rs.MoveNext())
        lines.push_back({QStringLiteral("LB"), rs.Fields(QStringLiteral("Code")).Text(),
                         rs.Fields(QStringLiteral("Description")).Text(), QString()});
    for (db::Recordset rs = supplies; !rs.Eof(); rs.MoveNext())
        lines.push_back({QStringLiteral("CS"), rs.Fields(QStringLiteral("Code")).Text(),
                         rs.Fields(QStringLiteral("Description")).Text(), QStringLiteral("CSR")});
    for (auto _ : state) {
        state.PauseTiming();
        ui::FlexGrid* g = w->mshflexEntry;
        // One row more than the lines, for the heading; line i therefore goes to row i + 1.
        g->SetRows(int(lines.size()) + 1);
        for (int i = 0; i < int(lines.size()); ++i) {
            const Line& l = lines[i];
            // The cells stand in the order of the grid's columns, the line number first. The
            // amount agrees with the rest of the line: 2 x 150 = 300.
            const QStringList cells{QString::number(i + 1),
                                    l.dept,
                                    l.code,
                                    l.description,
                                    QStringLiteral("2"),
                                    QStringLiteral("150"),
                                    QStringLiteral("300"),
                                    l.location,
                                    QStringLiteral("AR")};
            for (int col = 0; col < cells.size(); ++col)
                g->SetTextMatrix(i + 1, col, cells[col]);
        }
        state.ResumeTiming();
        if (!w->PostLateCharges()) {
            state.SkipWithError("the save failed");
            break;
        }
        state.PauseTiming();
        // A viewer left by the slip is closed off the clock, so the next save does not find one
        // already open.
        if (auto* viewer = ui::Forms::Find<frmReportViewer>()) ui::Forms::Unload(viewer);
        state.ResumeTiming();
    }
    // The count comes from the lines found, so it shows when the catalogue gave fewer than ten.
    state.counters["lines"] = double(lines.size());
    // The windows are destroyed here, while the writable copy still exists; the copy goes when the
    // function returns.
    ui::Forms::DestroyAll();
}
// Each repetition a batch of saves; the median of the repetitions is the figure to read.
QUELLMAR_BENCHMARK(BM_LateChargeSaveTenLinesWithSlip)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);

} // namespace

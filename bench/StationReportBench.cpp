// The station's census reports and lists on the hospital-scale database, each as the nurse runs it from the report
// menu: the menu's own command (the date prompt answered, the preparing procedure where there is one, the layout read,
// laid out and paged, and the viewer shown in the station's window), whatever query its layout holds. Beside each, its
// floor: the same rows read by the report's own statements through the sqlite3 API (and the rows its procedure
// prepares written again), laid out and shown by hand. The detailed income report over a day, a week and a month
// follows.
#include "HospitalScale.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Forms.h"
#include "shell/ReportWrapper.h"
#include "shell/StationReports.h"
#include "shell/frmReport.h"
#include "shell/frmReportDate.h"
#include "shell/frmReportViewer.h"
#include "shell/mdiICUMenu.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {

void UseRealLayouts() {
    report::SetLayoutFolder(QStringLiteral(QUELLMAR_BENCH_SCALE_DIR "/../../Reports"));
}

// A report of the menu: its command, the site it runs at (the daily census differs at one site), the dates the nurse
// picks, and the files its preparing procedure writes (the day's rows it prepares), if any.
struct MenuReport {
    const char* name;
    const char* menu;
    const char* site;
    QDate from, to;
    QStringList writes;
};

const QDate kDay(2024, 3, 12);
const QDate kMonthFrom(2024, 3, 1);
const QDate kMonthTo(2024, 3, 31);

const std::vector<MenuReport>& MenuReports() {
    static const std::vector<MenuReport> reports{
        {"24HourCensus", "mnu24HrCensus", "", kDay, kDay, {}},
        {"MidnightCensus", "mnuMidnight", "", kDay, kDay, {}},
        {"DailyCensus", "mnuCensus", "", kDay, kDay, {QStringLiteral("PATIENT_DATA.db")}},
        {"DailyCensusBRAV", "mnuCensus", "BRAV", kDay, kDay, {}},
        {"AdmissionCensus", "mnuAdmCensus", "", kDay, kDay, {}},
        {"CensusByService", "mnuCensusService", "", kDay, kDay, {}},
        {"DischargesForTheDay", "mnuDischarge", "", kDay, kDay, {QStringLiteral("STATION.db")}},
        {"MonthlyCensus", "mnuMonthly", "", kMonthFrom, kMonthTo, {}},
        {"MonthlyAdmissionSpecification", "mnuSpecification", "", kMonthFrom, kMonthFrom, {}},
        {"MonthlySummaryData", "mnuSumData", "", kMonthFrom, kMonthFrom, {}},
        {"ICUDischargedOfAMonth", "mnuICUDischarged", "", kMonthFrom, kMonthTo, {}},
        {"ICUAdmissionRecordOfAMonth", "mnuICUAdmissionRec", "", kMonthFrom, kMonthTo, {}},
        {"ICUPatientSummaryOfAMonth", "mnuICUPxSum", "", kMonthFrom, kMonthTo, {}},
        {"TransInOfAMonth", "mnuTransIn", "", kMonthFrom, kMonthTo, {}},
        {"TransOutOfAMonth", "mnuTransOut", "", kMonthFrom, kMonthTo, {}},
        {"OccupancyRateOfAMonth", "mnuOccupancy", "", kMonthFrom, kMonthFrom, {}},
        {"MorbidityOfAMonth", "mnuMorbidity", "", kMonthFrom, kMonthFrom, {}},
        {"MortalityOfAMonth", "mnuMortality", "", kMonthFrom, kMonthFrom, {}},
        // No date: the notices of the patients not yet discharged.
        {"DischargeNoticeStatus", "mnuDischargeNoticeStatus", "", kDay, kDay, {}},
    };
    return reports;
}

// The nurse picks the report's dates in its prompt and presses its OK; a message is a fault of the bench data.
class DatePickingPrompter : public ui::Prompter {
public:
    DatePickingPrompter(QDate from, QDate to) : from_(from), to_(to) {}
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        ++messages;
        return ui::Answer::No;
    }
    int ShowModal(QDialog& d) override {
        if (auto* day = dynamic_cast<frmReportDate*>(&d)) {
            day->Form_Load();
            day->dtpDate->setDate(from_);
            day->cmdOption_Click(0);
            return QDialog::Accepted;
        }
        if (auto* range = dynamic_cast<frmReport*>(&d)) {
            range->Form_Load();
            range->dtpFrom->setDate(from_);
            range->dtpTo->setDate(to_);
            range->cmdOption_Click(0);
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    int messages = 0;

private:
    QDate from_, to_;
};

// The report's set-up: its prompter, the station's window, its site, and a copy of the files its procedure writes.
class ReportScope {
public:
    explicit ReportScope(const MenuReport& r) : site_(modGlobals::SiteCode) {
        auto prompter = std::make_unique<DatePickingPrompter>(r.from, r.to);
        prompter_ = prompter.get();
        ui::SetPrompter(std::move(prompter));
        if (!r.writes.isEmpty())
            copy_.emplace(QStringLiteral("report-") + QString::fromLatin1(r.name).toLower(), r.writes);
        bench::OpenHospital();
        modGlobals::LoadHospitalSettings();
        modGlobals::SiteCode = QString::fromLatin1(r.site);
        UseRealLayouts();
        station_.emplace();
        command_ = stationreports::FindCommand(QString::fromLatin1(r.menu));
    }
    ~ReportScope() {
        bench::CloseViewers();
        station_.reset();
        modGlobals::SiteCode = site_;
    }
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;

    // The menu command run once; false when it showed no report or said something.
    bool Run() {
        modGlobals::CurrentReport.reset();
        const int said = prompter_->messages;
        if (command_) stationreports::Run(*command_);
        return command_ && modGlobals::CurrentReport && ui::Forms::Find<frmReportViewer>() &&
               prompter_->messages == said;
    }
    QString Folder() const { return copy_ ? copy_->Folder() : bench::OpenHospital(); }

private:
    QString site_;
    DatePickingPrompter* prompter_ = nullptr;
    std::optional<bench::WritableCopy> copy_;
    std::optional<bench::StationWindow> station_;
    const stationreports::Command* command_ = nullptr;
};

void MenuReportBenchmark(benchmark::State& state, size_t index) {
    const MenuReport& r = MenuReports()[index];
    ReportScope scope(r);
    // Once before the timing, as the floor prepares its statements before its loop: the layout read from its file and
    // the report's statements prepared belong to the first report of a sign-in.
    if (!scope.Run()) {
        state.SkipWithError("the report was not shown");
        return;
    }
    bench::CloseViewers();
    int lines = 0, pages = 0;
    for (auto _ : state) {
        const bool shown = scope.Run();
        // The report's first page painted, as the nurse sees it.
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("the report was not shown");
            break;
        }
        lines = int(modGlobals::CurrentReport->PrintedLines().size());
        pages = modGlobals::CurrentReport->PageCount();
        bench::CloseViewers();
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
    state.counters["pages"] = pages;
}

// A page of a report laid out by hand: each text at its place, in points on Letter paper.
struct Placed {
    QRectF rect;
    QString text;
};
using Page = std::vector<Placed>;

// The rows laid out by hand as a careful program prints a list: the title and the date on every page with the
// columns' places, one line a row, the columns side by side in equal shares, and each page's "Page N of M".
std::vector<Page> LayOut(const std::vector<QStringList>& rows, const QString& title) {
    constexpr double left = 36, top = 36, width = 540, bottom = 756, line = 11;
    std::vector<Page> pages;
    double y = bottom;
    for (const QStringList& row : rows) {
        if (y + line > bottom) {
            pages.emplace_back();
            y = top;
            pages.back().push_back({QRectF(left, y, width, 2 * line), title});
            pages.back().push_back({QRectF(left, y + 2 * line, width / 2, line), QStringLiteral("03/12/2024")});
            pages.back().push_back({QRectF(left + width / 2, y + 2 * line, width / 2, line), QString()});
            y += 4 * line;
        }
        const double share = width / std::max<qsizetype>(row.size(), 1);
        for (qsizetype c = 0; c < row.size(); ++c)
            pages.back().push_back({QRectF(left + c * share, y, share - 2, line), row[c]});
        y += line;
    }
    for (size_t p = 0; p < pages.size(); ++p)
        pages[p][2].text = QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size());
    return pages;
}

// A page painted from its placed texts.
class HandPage : public QWidget {
public:
    explicit HandPage(Page page) : page_(std::move(page)) { setFixedSize(816, 1056); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.scale(96.0 / 72, 96.0 / 72);
        for (const Placed& p : page_)
            painter.drawText(p.rect, Qt::AlignLeft | Qt::AlignVCenter, p.text);
    }

private:
    Page page_;
};

// The pages shown as the station shows a report: a window of its own in the station's work area, maximised, with
// the viewer's controls the report's window must have (print, export, the four page buttons with the page's number,
// zoom out and in) above the first page in its scrolling area, painted.
QMdiSubWindow* ShowByHand(std::vector<Page> pages, const QString& title) {
    auto* window = new QWidget;
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    for (const char* caption : {"Print", "Export", "First", "Previous", "", "Next", "Last", "Zoom out", "Zoom in"}) {
        if (!*caption) {
            buttons->addWidget(new QLabel(QStringLiteral("1 of %1").arg(pages.size()), window));
            continue;
        }
        auto* button = new QToolButton(window);
        button->setText(QString::fromLatin1(caption));
        button->setAutoRaise(true);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* area = new QScrollArea(window);
    area->setAlignment(Qt::AlignHCenter);
    area->setWidget(new HandPage(pages.empty() ? Page() : std::move(pages.front())));
    column->addWidget(area, 1);
    QMdiSubWindow* sub = ui::Forms::Find<mdiICUMenu>()->mdiArea->addSubWindow(window);
    sub->showMaximized();
    sub->setWindowTitle(title);
    return sub;
}

// The report's own statements, seen once as the command ran, stepped again through the sqlite3 API on the same files:
// the rows its procedure prepares written again in one transaction, then every row the report reads, in one read
// transaction, each value taken as text; then the rows laid out by hand and shown in a window of the station. A
// layout's data sources are the report's own hand-written SQL, so they are what a hand-written program runs for the
// same rows, whatever they are.
void MenuReportFloor(benchmark::State& state, size_t index) {
    const MenuReport& r = MenuReports()[index];
    ReportScope scope(r);
    std::vector<bench::Recorder::Statement> seen;
    bool shown = false;
    {
        bench::Recorder recorder;
        shown = scope.Run();
        seen = recorder.Statements();
    }
    if (!shown) {
        state.SkipWithError("the report was not shown");
        return;
    }
    bench::CloseViewers();
    std::optional<bench::ReplayFloor> writes;
    if (!r.writes.isEmpty()) writes.emplace(scope.Folder(), seen, true);
    bench::ReplayFloor reads(scope.Folder(), seen, false, true);
    const QString title = QString::fromLatin1(r.name);
    for (auto _ : state) {
        if (writes) writes->Run();
        std::vector<QStringList> rows;
        reads.Run(&rows);
        QMdiSubWindow* shown = ShowByHand(LayOut(rows, title), title);
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete shown;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["statements"] = reads.Statements() + (writes ? writes->Statements() : 0);
}

// Each report and its floor by name, so the run prints each beside its floor.
const bool registered = [] {
    for (size_t i = 0; i < MenuReports().size(); ++i) {
        const std::string name = std::string("BM_Report_") + MenuReports()[i].name;
        // A fixed count, so each is set up once a repetition: a report whose procedure writes works on a copy of the
        // file it writes (the station's whole file for the discharge list), made afresh at every set-up.
        benchmark::RegisterBenchmark(name.c_str(), MenuReportBenchmark, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench::Times(30));
        benchmark::RegisterBenchmark((name + "_Floor").c_str(), MenuReportFloor, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench::Times(30));
    }
    return true;
}();

// The detailed income report over a day, a week and a month of the unit's posted charges (720 a day).
void BM_IncomeDetailed(benchmark::State& state) {
    bench::OpenHospital();
    UseRealLayouts();
    const QDate from(2019, 6, 1);
    const QDate to = from.addDays(int(state.range(0)) - 1);
    int pages = 0;
    for (auto _ : state) {
        modGlobals::OpenReportFile(
            modGlobals::ReportFilePath(QStringLiteral("Nurse_Station_Income_Detailed.RPT")),
            {from, to, QStringLiteral("ICU"), true});
        pages = modGlobals::CurrentReport->PageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_IncomeDetailed)->Arg(1)->Arg(7)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace

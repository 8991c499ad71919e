// The station's census reports and lists on the hospital-scale database, each as the nurse runs it from the report
// menu: the menu's own command (the date prompt answered, the preparing procedure where there is one, the layout read,
// laid out and paged, and the viewer shown in the station's window), whatever query its layout holds. Beside each, its
// floor written by hand: what the report shows, read by the least SQL that gives the same rows and figures (the
// unit's stays read once and counted in C++), laid out and shown by hand; and, to show the engine's share, the
// report's own statements replayed through the sqlite3 API. The detailed income report over a day, a week and a month
// follows.
#include "BenchPaths.h"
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
#include <QDateTime>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QSysInfo>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace {

void UseRealLayouts() {
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
}

// A report of the menu: its command, the site it runs at (the daily census differs at one site), the dates the nurse
// picks, and the files its preparing procedure writes (the day's rows it prepares), if any.
struct MenuReport {
    const char* name;
    const char* menu;
    const char* site;
    QDate from, to;
    QStringList writes;
    // How many times the month's unit stays the report reads: the hospital's own, or each stay of the month copied
    // under other admission numbers, so that a report's growth with the month shows beside its floor.
    int monthTimes = 1;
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
        // The unit's month at 300 stays (its thirty copied ten times over), and at ten times that: the summary grows
        // with the month, never with its square.
        {"MonthlySummaryDataBusyMonth", "mnuSumData", "", kMonthFrom, kMonthFrom, {QStringLiteral("PATIENT_DATA.db")},
         10},
        {"MonthlySummaryDataTenBusyMonths", "mnuSumData", "", kMonthFrom, kMonthFrom,
         {QStringLiteral("PATIENT_DATA.db")}, 100},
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

// Every admission with a stay in the unit during the month copied `times - 1` times under admission numbers of its
// own (the number of the copy before the admission's), with its moves: the month then holds that many times its stays.
void GrowTheMonth(QDate month, int times) {
    db::Connection& c = db::RunConnection();
    const auto columns = [&c](const char* table) {
        QStringList names;
        for (db::Recordset r = c.Inspect(QStringLiteral("SELECT name FROM PATIENT_DATA.pragma_table_info('%1')")
                                             .arg(QLatin1String(table)),
                                         {});
             !r.Eof(); r.MoveNext())
            names << r.Fields(0).Value().toString();
        return names;
    };
    const QStringList patient = columns("tbPatient");
    const QStringList moves = columns("tbAdmRoomTransfer");
    const auto copied = [](QStringList names) {
        for (QString& n : names)
            if (n.compare(QLatin1String("IDNum"), Qt::CaseInsensitive) == 0) n = QStringLiteral("?1 || IDNum");
        return names.join(QStringLiteral(", "));
    };
    const QString inMonth = QStringLiteral(
        "IDNum IN (SELECT S.IDNum FROM PATIENT_DATA.vwRoomStays S JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = S.RoomID "
        "WHERE R.StationID = 'ICU' AND S.StayStart < ?3 AND (S.StayEnd IS NULL OR S.StayEnd >= ?2))");
    const QVariant first = QDateTime(month, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QVariant next = QDateTime(month.addMonths(1), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    for (int k = 1; k < times; ++k) {
        const QVariant tag = QString::number(k);
        c.Inspect(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (%1) SELECT %2 FROM PATIENT_DATA.tbPatient WHERE length(IDNum) = 7 AND %3")
                      .arg(patient.join(QStringLiteral(", ")), copied(patient), inMonth),
                  {tag, first, next});
        c.Inspect(QStringLiteral("INSERT INTO PATIENT_DATA.tbAdmRoomTransfer (%1) SELECT %2 FROM "
                                 "PATIENT_DATA.tbAdmRoomTransfer WHERE length(IDNum) = 7 AND %3 "
                                 "ORDER BY IDNum, TransferDate")
                      .arg(moves.join(QStringLiteral(", ")), copied(moves), inMonth),
                  {tag, first, next});
    }
}

// The report's set-up: its prompter, the station's window, its site, and a copy of the files its procedure writes.
class ReportScope {
public:
    explicit ReportScope(const MenuReport& r) : site_(modGlobals::SiteCode) {
        auto prompter = std::make_unique<DatePickingPrompter>(r.from, r.to);
        prompter_ = prompter.get();
        ui::SetPrompter(std::move(prompter));
        if (!r.writes.isEmpty())
            copy_.emplace(QStringLiteral("report-") + QString::fromLatin1(r.name).toLower(), r.writes);
        if (r.monthTimes > 1) GrowTheMonth(r.from, r.monthTimes);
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

// The hand-written floors: what the report asks of the database, read by the least SQL a careful developer would
// write for the same figures (the unit's stays read once and counted in C++), then the same page laid out by hand
// and shown as above. Dates are kept as the database keeps them ("yyyy-mm-dd hh:mm:ss.zzz"), so they order as texts.

QByteArray Stamp(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
}

QByteArray Text(sqlite3_stmt* st, int column) {
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, column)), sqlite3_column_bytes(st, column));
}

// A stay of a patient in a bed: how he came (A admitted, I from another station, 0 from a bed of the same station)
// and left (O to another station, D out of the hospital, 0 to a bed of the same station or still in it). A stay
// covers an instant t when start < t <= end; an empty end is a stay still going on. The stays of an admission
// follow each other in their order.
struct Stay {
    QByteArray idNum, station, room, fromRoom, toRoom, start, end, result, userId;
    char cameBy = 0, leftBy = 0;
    bool Expired() const { return leftBy == 'D' && result == "4"; }
    bool Covers(const QByteArray& t) const { return start < t && (end.isEmpty() || end >= t); }
    bool Overlaps(const QByteArray& from, const QByteArray& to) const {
        return start < to && (end.isEmpty() || end >= from);
    }
};

// The stays of the admissions still in the hospital at `since`: the admissions with their room moves in one read
// on the discharge index, the rooms' stations in another (the unit's rooms only, or every room for a census of
// every station), and the stays made bed by bed.
class UnitStaysFloor {
public:
    explicit UnitStaysFloor(bench::Floor& floor, bool everyStation = false)
        : admissions_(floor.Prepare(R"(
SELECT P.IDNum, P.AdmDate, P.DcrDate, P.ResultID, P.RoomID, T.TransferDate, T.FromRoomID, T.ToRoomID, T.UserID
FROM PATIENT_DATA.tbPatient P LEFT JOIN PATIENT_DATA.tbAdmRoomTransfer T ON T.IDNum = P.IDNum
WHERE P.DcrDate IS NULL
UNION ALL
SELECT P.IDNum, P.AdmDate, P.DcrDate, P.ResultID, P.RoomID, T.TransferDate, T.FromRoomID, T.ToRoomID, T.UserID
FROM PATIENT_DATA.tbPatient P LEFT JOIN PATIENT_DATA.tbAdmRoomTransfer T ON T.IDNum = P.IDNum
WHERE P.DcrDate >= ?1)")),
          rooms_(floor.Prepare(everyStation
                                   ? "SELECT RoomID, StationID FROM BUILD_FILE.tbCoRoom"
                                   : "SELECT RoomID, StationID FROM BUILD_FILE.tbCoRoom WHERE StationID = 'ICU'")) {}

    // The unit's beds as read with the last stays.
    int Beds() const {
        int beds = 0;
        for (const QByteArray& station : std::as_const(stations_))
            beds += station == "ICU";
        return beds;
    }
    // The station of a room, when it was read (every station's, or the unit's).
    QByteArray StationOf(const QByteArray& room) const { return stations_.value(room); }

    std::vector<Stay> Read(const QByteArray& since) {
        stations_.clear();
        while (sqlite3_step(rooms_) == SQLITE_ROW)
            stations_.insert(Text(rooms_, 0), Text(rooms_, 1));
        sqlite3_reset(rooms_);
        std::vector<Stay> stays;
        sqlite3_bind_text(admissions_, 1, since.constData(), int(since.size()), SQLITE_TRANSIENT);
        // An admission's rows come together, its moves in their order (the moves' index by admission and date).
        QByteArray id, adm, dcr, result, room;
        std::vector<std::array<QByteArray, 4>> moves;
        auto close = [&] {
            if (id.isEmpty()) return;
            AddStays(id, adm, dcr, result, room, moves, stays);
            moves.clear();
        };
        while (sqlite3_step(admissions_) == SQLITE_ROW) {
            QByteArray next = Text(admissions_, 0);
            if (next != id) {
                close();
                id = std::move(next);
                adm = Text(admissions_, 1);
                dcr = Text(admissions_, 2);
                result = Text(admissions_, 3);
                room = Text(admissions_, 4);
            }
            if (sqlite3_column_type(admissions_, 5) != SQLITE_NULL)
                moves.push_back(
                    {Text(admissions_, 5), Text(admissions_, 6), Text(admissions_, 7), Text(admissions_, 8)});
        }
        close();
        sqlite3_reset(admissions_);
        return stays;
    }

private:
    void AddStays(const QByteArray& id, const QByteArray& adm, const QByteArray& dcr, const QByteArray& result,
                  const QByteArray& room, const std::vector<std::array<QByteArray, 4>>& moves,
                  std::vector<Stay>& stays) const {
        for (size_t i = 0; i <= moves.size(); ++i) {
            const QByteArray here =
                i == 0 ? (moves.empty() || moves[0][1].isEmpty() ? room : moves[0][1]) : moves[i - 1][2];
            const QByteArray station = stations_.value(here);
            if (station.isEmpty()) continue;
            Stay s;
            s.idNum = id;
            s.station = station;
            s.room = here;
            s.fromRoom = i == 0 ? QByteArray() : moves[i - 1][1];
            s.toRoom = i < moves.size() ? moves[i][2] : QByteArray();
            s.start = i == 0 ? adm : moves[i - 1][0];
            s.end = i < moves.size() ? moves[i][0] : dcr;
            s.userId = i == 0 ? QByteArray() : moves[i - 1][3];
            s.cameBy = i == 0 ? 'A' : stations_.value(s.fromRoom) == station ? 0 : 'I';
            s.leftBy = i < moves.size() ? (stations_.value(s.toRoom) == station ? 0 : 'O') : (dcr.isEmpty() ? 0 : 'D');
            s.result = result;
            stays.push_back(std::move(s));
        }
    }

    sqlite3_stmt* admissions_;
    sqlite3_stmt* rooms_;
    QHash<QByteArray, QByteArray> stations_;
};

QString DateText(const QByteArray& stamp) {
    return QString::fromLatin1(stamp.mid(5, 2) + '/' + stamp.mid(8, 2) + '/' + stamp.left(4));
}

// The report's pages laid out by hand and shown, as the replayed floor shows them; the window, for the closing.
QMdiSubWindow* ShowPages(const std::vector<QStringList>& rows, const QString& title) {
    QMdiSubWindow* shown = ShowByHand(LayOut(rows, title), title);
    QCoreApplication::processEvents();
    return shown;
}

// Counted day by day from the month's stays: each day's census at its start and end and its movements.
QMdiSubWindow* MonthlyCensusByHand(bench::Floor& floor, UnitStaysFloor& unit, QDate from, QDate to) {
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray nowStamp = Stamp(now);
    floor.Exec("BEGIN");
    const std::vector<Stay> stays = unit.Read(Stamp(from.startOfDay()));
    floor.Exec("COMMIT");
    std::vector<QStringList> rows;
    rows.push_back({QStringLiteral("Date"), QStringLiteral("Census 12:00 AM"), QStringLiteral("Admissions"),
                    QStringLiteral("Trans-in"), QStringLiteral("Trans-out"), QStringLiteral("Discharges"),
                    QStringLiteral("Deaths"), QStringLiteral("Census 11:59 PM")});
    std::array<int, 7> totals{};
    int days = 0;
    for (QDate d = from; d <= to && d.startOfDay() <= now; d = d.addDays(1)) {
        const QByteArray day = Stamp(d.startOfDay()), next = Stamp(d.addDays(1).startOfDay());
        const QByteArray endAt = next < nowStamp ? next : nowStamp;
        std::array<int, 7> n{};
        for (const Stay& s : stays) {
            if (s.Covers(day)) ++n[0];
            const bool cameToday = s.start >= day && s.start < next;
            const bool leftToday = !s.end.isEmpty() && s.end >= day && s.end < next;
            if (cameToday && s.cameBy == 'A') ++n[1];
            if (cameToday && s.cameBy == 'I') ++n[2];
            if (leftToday && s.leftBy == 'O') ++n[3];
            if (leftToday && s.leftBy == 'D') ++n[s.Expired() ? 5 : 4];
            if (s.Covers(endAt)) ++n[6];
        }
        QStringList row{DateText(day)};
        for (int k = 0; k < 7; ++k) {
            row << QString::number(n[k]);
            totals[k] += n[k];
        }
        rows.push_back(row);
        ++days;
    }
    QStringList total{QStringLiteral("Totals"), QString()};
    for (int k = 1; k < 6; ++k)
        total << QString::number(totals[k]);
    rows.push_back(total);
    rows.push_back({QStringLiteral("Patient-days: %1     Average daily census: %2")
                        .arg(totals[6])
                        .arg(days ? QString::number(double(totals[6]) / days, 'f', 1) : QStringLiteral("-"))});
    return ShowPages(rows, QStringLiteral("MONTHLY CENSUS REPORT"));
}

// The month's figures from its stays: movements, patient-days, the visits' lengths, the unit's beds, and the
// charges billing processed in one sum.
QMdiSubWindow* MonthlySummaryByHand(bench::Floor& floor, UnitStaysFloor& unit, sqlite3_stmt* income, QDate month) {
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray nowStamp = Stamp(now);
    const QDate first(month.year(), month.month(), 1);
    const QByteArray from = Stamp(first.startOfDay()), to = Stamp(first.addMonths(1).startOfDay());
    floor.Exec("BEGIN");
    const std::vector<Stay> stays = unit.Read(from);
    sqlite3_bind_text(income, 1, from.constData(), int(from.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(income, 2, to.constData(), int(to.size()), SQLITE_TRANSIENT);
    const double charges = sqlite3_step(income) == SQLITE_ROW ? sqlite3_column_double(income, 0) : 0;
    sqlite3_reset(income);
    floor.Exec("COMMIT");
    int admitted = 0, in = 0, out = 0, discharged = 0, deaths = 0, patientDays = 0, days = 0, visits = 0;
    double stayDays = 0;
    QHash<QByteArray, QByteArray> cameIn; // the admission's visit to the unit, from its coming in
    for (QDate d = first; d < first.addMonths(1) && d.startOfDay() <= now; d = d.addDays(1)) {
        const QByteArray next = Stamp(d.addDays(1).startOfDay());
        const QByteArray endAt = next < nowStamp ? next : nowStamp;
        for (const Stay& s : stays)
            if (s.Covers(endAt)) ++patientDays;
        ++days;
    }
    for (const Stay& s : stays) {
        if (s.cameBy) cameIn[s.idNum] = s.start;
        if (s.start >= from && s.start < to && s.cameBy == 'A') ++admitted;
        if (s.start >= from && s.start < to && s.cameBy == 'I') ++in;
        if (s.end.isEmpty() || s.end < from || s.end >= to || !s.leftBy) continue;
        if (s.leftBy == 'O')
            ++out;
        else if (s.Expired())
            ++deaths;
        else
            ++discharged;
        const QDateTime came = QDateTime::fromString(QString::fromLatin1(cameIn.value(s.idNum)), Qt::ISODateWithMs);
        const QDateTime left = QDateTime::fromString(QString::fromLatin1(s.end), Qt::ISODateWithMs);
        stayDays += came.secsTo(left) / 60 / 1440.0;
        ++visits;
    }
    const int beds = unit.Beds();
    const int ended = std::max(discharged + deaths + out, 1);
    auto percent = [](double v) { return QString::number(100 * v, 'f', 1) + QStringLiteral(" %"); };
    const std::vector<QStringList> rows{
        {QStringLiteral("Beds"), QString::number(beds)},
        {QStringLiteral("Admissions"), QString::number(admitted)},
        {QStringLiteral("Transferred in"), QString::number(in)},
        {QStringLiteral("Transferred out"), QString::number(out)},
        {QStringLiteral("Discharged alive"), QString::number(discharged)},
        {QStringLiteral("Deaths"), QString::number(deaths)},
        {QStringLiteral("Patient-days"), QString::number(patientDays)},
        {QStringLiteral("Bed occupancy"), percent(beds && days ? double(patientDays) / (beds * days) : 0)},
        {QStringLiteral("Average length of stay (days)"),
         visits ? QString::number(stayDays / visits, 'f', 1) : QStringLiteral("-")},
        {QStringLiteral("Gross death rate"), percent(double(deaths) / ended)},
        {QStringLiteral("Charges processed by billing"), QString::number(charges, 'f', 2)},
        {QStringLiteral("Charges per patient-day"), QString::number(charges / std::max(patientDays, 1), 'f', 2)},
    };
    return ShowPages(rows, QStringLiteral("MONTHLY SUMMARY DATA"));
}

// The day's movements from its stays, each moving patient's name, number and attending physician looked up by the
// admission, the other station of a transfer by its room and the result of a discharge by its code; then the day's
// census at 12:00 AM and 11:59 PM.
struct DayCensusLookups {
    sqlite3_stmt* patient;
    sqlite3_stmt* station;
    sqlite3_stmt* result;
};

QString One(sqlite3_stmt* st, const QByteArray& key, int columns = 1, QStringList* more = nullptr) {
    sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    QString first;
    if (sqlite3_step(st) == SQLITE_ROW) {
        first = QString::fromUtf8(Text(st, 0));
        for (int c = 1; more && c < columns; ++c)
            *more << QString::fromUtf8(Text(st, c));
    }
    sqlite3_reset(st);
    return first;
}

QMdiSubWindow* TwentyFourHourCensusByHand(bench::Floor& floor, UnitStaysFloor& unit, const DayCensusLookups& look,
                                          QDate date) {
    const QByteArray nowStamp = Stamp(QDateTime::currentDateTime());
    const QByteArray day = Stamp(date.startOfDay()), next = Stamp(date.addDays(1).startOfDay());
    const QByteArray endAt = next < nowStamp ? next : nowStamp;
    struct Move {
        int sort;
        QByteArray at;
        const Stay* stay;
    };
    floor.Exec("BEGIN");
    const std::vector<Stay> stays = unit.Read(day);
    std::vector<Move> moves;
    int atStart = 0, cameIn = 0, wentOut = 0, atEnd = 0;
    for (const Stay& s : stays) {
        if (s.Covers(day)) ++atStart;
        if (s.Covers(endAt)) ++atEnd;
        if (s.cameBy && s.start >= day && s.start < next) {
            moves.push_back({s.cameBy == 'A' ? 1 : 2, s.start, &s});
            ++cameIn;
        }
        if (s.leftBy && !s.end.isEmpty() && s.end >= day && s.end < next) {
            moves.push_back({s.leftBy == 'O' ? 3 : s.Expired() ? 5 : 4, s.end, &s});
            ++wentOut;
        }
    }
    std::sort(moves.begin(), moves.end(),
              [](const Move& a, const Move& b) { return a.sort != b.sort ? a.sort < b.sort : a.at < b.at; });
    static const char* const kinds[] = {"", "Admissions", "Transferred in", "Transferred out", "Discharges", "Deaths"};
    std::vector<QStringList> rows;
    rows.push_back({QStringLiteral("Time"), QStringLiteral("Patient"), QStringLiteral("Hospital #"),
                    QStringLiteral("Adm. #"), QStringLiteral("Room"), QStringLiteral("Station"),
                    QStringLiteral("Disposition"), QStringLiteral("Attending Physician")});
    int group = 0, inGroup = 0;
    auto closeGroup = [&] {
        if (group) rows.push_back({QStringLiteral("%1: %2").arg(QLatin1String(kinds[group])).arg(inGroup)});
    };
    for (const Move& m : moves) {
        if (m.sort != group) {
            closeGroup();
            group = m.sort;
            inGroup = 0;
            rows.push_back({QLatin1String(kinds[group])});
        }
        ++inGroup;
        const Stay& s = *m.stay;
        QStringList patient;
        const QString hospNum = One(look.patient, s.idNum, 6, &patient);
        const QString middle = patient.value(2);
        QString room, station, disposition;
        switch (m.sort) {
        case 1:
            room = QString::fromLatin1(s.room);
            break;
        case 2:
            room = QString::fromLatin1(s.fromRoom + " to " + s.room);
            station = One(look.station, s.fromRoom);
            break;
        case 3:
            room = QString::fromLatin1(s.room + " to " + s.toRoom);
            station = One(look.station, s.toRoom);
            disposition = QStringLiteral("TRANSFERRED");
            break;
        default:
            room = QString::fromLatin1(s.room);
            disposition = m.sort == 5 ? QStringLiteral("EXPIRED") : One(look.result, s.result).toUpper();
            if (disposition.isEmpty()) disposition = QStringLiteral("DISCHARGED");
        }
        const int hour = m.at.mid(11, 2).toInt();
        rows.push_back(
            {QStringLiteral("%1:%2 %3")
                 .arg((hour + 11) % 12 + 1, 2, 10, QChar(u'0'))
                 .arg(QString::fromLatin1(m.at.mid(14, 2)), hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM")),
             patient.value(0) + QStringLiteral(", ") + patient.value(1) +
                 (middle.isEmpty() ? QString() : QStringLiteral(" ") + middle.left(1) + u'.'),
             hospNum, QString::fromLatin1(s.idNum), room, station, disposition,
             patient.value(3).isEmpty() ? QString() : patient.value(3) + QStringLiteral(", ") + patient.value(4)});
    }
    floor.Exec("COMMIT");
    closeGroup();
    if (moves.empty()) rows.push_back({QStringLiteral("No records for the chosen criteria.")});
    rows.push_back({QStringLiteral("In the unit at 12:00 AM: %1     In: %2     Out: %3     In the unit at 11:59 PM: %4")
                        .arg(atStart)
                        .arg(cameIn)
                        .arg(wentOut)
                        .arg(atEnd)});
    return ShowPages(rows, QStringLiteral("24 HOUR CENSUS REPORT"));
}

// What a listed patient's line shows beside his stay, looked up by the admission: one statement a report, prepared
// once, reading the tables its lines show.
constexpr const char* kName =
    "M.LastName || ', ' || M.FirstName || COALESCE(' ' || substr(M.MiddleName, 1, 1) || '.', '')";
constexpr const char* kDoctor = "COALESCE(D.Lastname || ', ' || D.Firstname, '')";

class PatientLines {
public:
    PatientLines(bench::Floor& floor, const QByteArray& columns, const QByteArray& joins)
        : st_(floor.Prepare(("SELECT " + columns +
                             " FROM PATIENT_DATA.tbPatient P JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum " +
                             joins + " WHERE P.IDNum = ?1")
                                .constData())) {}
    QStringList Of(const QByteArray& idNum) const {
        QStringList line;
        sqlite3_bind_text(st_, 1, idNum.constData(), int(idNum.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st_) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st_); ++c)
                line << QString::fromUtf8(Text(st_, c));
        sqlite3_reset(st_);
        return line;
    }

private:
    sqlite3_stmt* st_;
};

const QByteArray kDoctorJoin = "LEFT JOIN BUILD_FILE.tbCoDoctor D ON D.DoctorID = P.AttendingDr1 ";
const QByteArray kHistoryJoin = "LEFT JOIN PATIENT_DATA.tbPatientHistory H ON H.IDNum = P.IDNum ";
const QByteArray kClassJoin = "LEFT JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IDNum = P.IDNum ";
const QByteArray kClass = "CASE P2.PatientClass WHEN 'S' THEN 'Service' ELSE 'Private' END";
const QByteArray kFinalDiagnosis = "COALESCE(NULLIF(H.FinalDiagnosis, ''), H.AdmDiagnosis, '')";

// A visit to the unit: from the stay the patient came by to the stay he left by (none while he is still there).
struct Visit {
    const Stay* came;
    const Stay* left; // null while in the unit
    QByteArray Left() const { return left ? left->end : QByteArray(); }
    QString Disposition() const {
        if (!left) return QStringLiteral("IN THE UNIT");
        return left->leftBy == 'O' ? QStringLiteral("TRANSFERRED") : QString();
    }
};

std::vector<Visit> VisitsOf(const std::vector<Stay>& stays) {
    std::vector<Visit> visits;
    const Stay* came = nullptr;
    for (const Stay& s : stays) {
        if (came && came->idNum != s.idNum) came = nullptr;
        if (s.cameBy) came = &s;
        if (!came) continue;
        if (s.leftBy || s.end.isEmpty()) {
            visits.push_back({came, s.leftBy ? &s : nullptr});
            came = nullptr;
        }
    }
    return visits;
}

QDateTime At(const QByteArray& stamp) {
    return QDateTime::fromString(QString::fromLatin1(stamp), Qt::ISODateWithMs);
}

int YearsBetween(const QString& born, const QByteArray& asOf) {
    if (born.size() < 10 || asOf.size() < 10) return 0;
    const int years = asOf.left(4).toInt() - born.left(4).toInt();
    return years - (asOf.mid(5, 5) < born.mid(5, 5).toLatin1() ? 1 : 0);
}

// The outcome of a discharge as the discharge save wrote it: EXPIRED for a death, else its result's name.
QString Outcome(const Stay& s, const QString& resultName) {
    if (s.Expired()) return QStringLiteral("EXPIRED");
    return resultName.isEmpty() ? QStringLiteral("DISCHARGED") : resultName.toUpper();
}

struct Period {
    QByteArray from, to, now, endOfToday;
    static Period Of(QDate first, QDate last) {
        const QDateTime now = QDateTime::currentDateTime();
        return {Stamp(first.startOfDay()), Stamp(last.addDays(1).startOfDay()), Stamp(now),
                Stamp(now.date().addDays(1).startOfDay())};
    }
    static Period Month(QDate any) {
        const QDate first(any.year(), any.month(), 1);
        return Of(first, first.addMonths(1).addDays(-1));
    }
    QByteArray EndOf(const QByteArray& next) const { return next < now ? next : now; }
};

// One report's hand-written floor: its statements prepared once, then each run reads, counts and shows its page.
using HandRun = std::function<QMdiSubWindow*(bench::Floor&)>;

HandRun ReadStaysThen(std::shared_ptr<UnitStaysFloor> unit, QByteArray since,
                      std::function<std::vector<QStringList>(const std::vector<Stay>&)> lines, QString title) {
    return [=](bench::Floor& f) {
        f.Exec("BEGIN");
        const std::vector<Stay> stays = unit->Read(since);
        std::vector<QStringList> rows = lines(stays);
        f.Exec("COMMIT");
        if (rows.empty()) rows.push_back({QStringLiteral("No records for the chosen criteria.")});
        return ShowPages(rows, title);
    };
}

// Lines sorted by their first cells, as the layouts order them.
void SortBy(std::vector<QStringList>& rows, std::vector<int> keys) {
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
        for (int k : keys)
            if (a.value(k) != b.value(k)) return a.value(k) < b.value(k);
        return false;
    });
}

HandRun OtherHandFloor(const MenuReport& r, bench::Floor& floor) {
    const std::string name = r.name;
    const QString title = QString::fromLatin1(r.name);
    auto unit = std::make_shared<UnitStaysFloor>(floor);
    const Period day = Period::Of(r.from, r.from);
    const Period range = Period::Of(r.from, r.to);
    const Period month = Period::Month(r.from);
    if (name == "MidnightCensus") {
        auto who = std::make_shared<PatientLines>(
            floor, QByteArray("P.HospNum, ") + kName + ", " + kDoctor + ", COALESCE(H.AdmDiagnosis, ''), " + kClass,
            kDoctorJoin + kHistoryJoin + kClassJoin);
        return ReadStaysThen(
            unit, day.from,
            [=](const std::vector<Stay>& stays) {
                const QByteArray atEnd = day.EndOf(day.to);
                std::vector<QStringList> rows;
                for (const Visit& v : VisitsOf(stays)) {
                    if (!(v.came->start < atEnd && (v.Left().isEmpty() || v.Left() >= atEnd))) continue;
                    const Stay* bed = nullptr;
                    for (const Stay* s = v.came; s <= (v.left ? v.left : &stays.back()) && s->idNum == v.came->idNum;
                         ++s)
                        if (s->Covers(atEnd)) bed = s;
                    const QStringList p = who->Of(v.came->idNum);
                    rows.push_back({QString::fromLatin1(bed ? bed->room : QByteArray()),
                                    QString::fromLatin1(v.came->idNum), p.value(0), p.value(1), DateText(v.came->start),
                                    QString::number(At(v.came->start)
                                                        .date()
                                                        .daysTo(QDate::fromString(QString::fromLatin1(day.to.left(10)),
                                                                                  Qt::ISODate))),
                                    p.value(2), p.value(3), p.value(4)});
                }
                SortBy(rows, {0, 4});
                return rows;
            },
            title);
    }
    if (name == "DailyCensusBRAV" || name == "DailyCensus") {
        auto who = std::make_shared<PatientLines>(
            floor,
            QByteArray("P.HospNum, ") + kName + ", P.AdmDate, P.DcrDate, " + kDoctor +
                ", COALESCE(H.AdmDiagnosis, ''), " + kClass + ", COALESCE(C.Company, '')",
            kDoctorJoin + kHistoryJoin + kClassJoin +
                "LEFT JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = P.AccountNum ");
        // The daily census where the hospital's procedure prepares it: its rows written for the workstation as the
        // procedure writes them, in the same transaction as their reading.
        sqlite3_stmt* clear =
            name == "DailyCensus"
                ? floor.Prepare("DELETE FROM PATIENT_DATA.tbCensusByStation WHERE Hostname = ?1 AND StationID = 'ICU'")
                : nullptr;
        sqlite3_stmt* add = name == "DailyCensus" ? floor.Prepare(R"(
INSERT INTO PATIENT_DATA.tbCensusByStation (Hostname, StationID, CensusDate, RoomID, IDNum, HospNum, PatientName,
    AdmDate, DcrDate, Doctor, Diagnosis, PatientClass, Company)
VALUES (?1, 'ICU', ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12))")
                                                  : nullptr;
        const QByteArray host = QSysInfo::machineHostName().toUpper().toUtf8();
        return [=](bench::Floor& f) {
            f.Exec(clear ? "BEGIN IMMEDIATE" : "BEGIN");
            const std::vector<Stay> stays = unit->Read(day.from);
            // Each patient of the day in the last of the unit's beds he held that day.
            QHash<QByteArray, const Stay*> last;
            QSet<QByteArray> discharged;
            for (const Stay& s : stays) {
                if (!s.Overlaps(day.from, day.to)) continue;
                last[s.idNum] = &s;
                if (s.leftBy == 'D' && !s.Expired() && s.end < day.to) discharged.insert(s.idNum);
            }
            if (clear) {
                sqlite3_bind_text(clear, 1, host.constData(), int(host.size()), SQLITE_TRANSIENT);
                sqlite3_step(clear);
                sqlite3_reset(clear);
            }
            std::vector<QStringList> rows;
            for (const Stay* s : std::as_const(last)) {
                const QStringList p = who->Of(s->idNum);
                rows.push_back({QString::fromLatin1(s->room), QString::fromLatin1(s->idNum), p.value(0), p.value(1),
                                p.value(2), p.value(3), p.value(4), p.value(5), p.value(6),
                                discharged.contains(s->idNum) ? QStringLiteral("1") : QStringLiteral("0")});
                if (!add) continue;
                const QByteArray values[] = {host, day.from, s->room, s->idNum};
                for (int k = 0; k < 4; ++k)
                    sqlite3_bind_text(add, k + 1, values[k].constData(), int(values[k].size()), SQLITE_TRANSIENT);
                for (int k = 0; k < 8; ++k) {
                    const QByteArray v = p.value(k).toUtf8();
                    sqlite3_bind_text(add, k + 5, v.constData(), int(v.size()), SQLITE_TRANSIENT);
                }
                sqlite3_step(add);
                sqlite3_reset(add);
            }
            f.Exec("COMMIT");
            SortBy(rows, {0, 4});
            for (QStringList& row : rows)
                row.removeLast(); // the company, kept for the census's rows only
            return ShowPages(rows, title);
        };
    }
    if (name == "AdmissionCensus") {
        auto every = std::make_shared<UnitStaysFloor>(floor, true);
        auto who = std::make_shared<PatientLines>(floor,
                                                  QByteArray("P.HospNum, ") + kName + ", P.AdmDate, P.DcrDate, " +
                                                      kDoctor + ", COALESCE(H.AdmDiagnosis, ''), " + kClass,
                                                  kDoctorJoin + kHistoryJoin + kClassJoin);
        return ReadStaysThen(
            every, day.from,
            [=](const std::vector<Stay>& stays) {
                const QByteArray atEnd = day.EndOf(day.to);
                std::vector<QStringList> rows;
                for (const Stay& s : stays) {
                    if (!s.Covers(atEnd)) continue;
                    const QStringList p = who->Of(s.idNum);
                    rows.push_back({s.station == "ICU" ? QStringLiteral("0") : QStringLiteral("1"),
                                    QString::fromLatin1(s.station), QString::fromLatin1(s.room),
                                    QString::fromLatin1(s.idNum), p.value(0), p.value(1), p.value(2), p.value(3),
                                    p.value(4), p.value(5), p.value(6)});
                }
                SortBy(rows, {0, 1, 2});
                return rows;
            },
            title);
    }
    if (name == "CensusByService" || name == "ICUPatientSummaryOfAMonth") {
        const bool byService = name == "CensusByService";
        auto who = std::make_shared<PatientLines>(
            floor,
            QByteArray(byService ? "COALESCE(D.Specialty, 'No service')" : kClass.constData()) + ", " + kName +
                ", P.HospNum, " + kFinalDiagnosis + ", " + kDoctor + ", COALESCE(O.Result, '')",
            kDoctorJoin + kHistoryJoin + (byService ? QByteArray() : kClassJoin) +
                "LEFT JOIN PATIENT_DATA.tbAdmResult O ON O.ResultID = P.ResultID ");
        return ReadStaysThen(
            unit, range.from,
            [=](const std::vector<Stay>& stays) {
                std::vector<QStringList> rows;
                for (const Visit& v : VisitsOf(stays)) {
                    const QByteArray came = v.came->start, left = v.Left();
                    if (!(came < range.to && came <= range.now && (left.isEmpty() || left >= range.from))) continue;
                    const QByteArray since = came > range.from ? came : range.from;
                    QByteArray upto = std::min(range.to, range.endOfToday);
                    if (!left.isEmpty() && left < upto) upto = left;
                    const int nights = upto > since ? int(At(since).date().daysTo(At(upto).date())) : 0;
                    const QStringList p = who->Of(v.came->idNum);
                    QString disposition = v.Disposition();
                    if (disposition.isEmpty()) disposition = Outcome(*v.left, p.value(5));
                    rows.push_back({p.value(0), p.value(1), p.value(2), QString::fromLatin1(v.came->idNum),
                                    DateText(came), left.isEmpty() ? QString() : DateText(left),
                                    QString::number(nights), p.value(3), disposition, p.value(4)});
                }
                SortBy(rows, {0, 4});
                return rows;
            },
            title);
    }
    if (name == "ICUDischargedOfAMonth") {
        auto who = std::make_shared<PatientLines>(
            floor, QByteArray(kName) + ", " + kFinalDiagnosis + ", " + kDoctor + ", COALESCE(O.Result, '')",
            kDoctorJoin + kHistoryJoin + "LEFT JOIN PATIENT_DATA.tbAdmResult O ON O.ResultID = P.ResultID ");
        return ReadStaysThen(
            unit, range.from,
            [=](const std::vector<Stay>& stays) {
                std::vector<QStringList> rows;
                for (const Visit& v : VisitsOf(stays)) {
                    const QByteArray left = v.Left();
                    if (left.isEmpty() || left < range.from || left >= range.to) continue;
                    const QStringList p = who->Of(v.came->idNum);
                    QString disposition = v.Disposition();
                    if (disposition.isEmpty()) disposition = Outcome(*v.left, p.value(3));
                    rows.push_back({disposition, QString::fromLatin1(left), QString::fromLatin1(v.came->idNum),
                                    p.value(0), DateText(v.came->start),
                                    QString::number(At(v.came->start).secsTo(At(left)) / 60 / 1440.0, 'f', 1),
                                    p.value(1), p.value(2)});
                }
                SortBy(rows, {0, 1});
                return rows;
            },
            title);
    }
    if (name == "MonthlyAdmissionSpecification" || name == "ICUAdmissionRecordOfAMonth") {
        const bool record = name == "ICUAdmissionRecordOfAMonth";
        const Period span = record ? range : month;
        auto who = std::make_shared<PatientLines>(
            floor,
            QByteArray("P.HospNum, ") + kName + ", M.BirthDate, P.AdmDate, M.Sex, COALESCE(H.AdmDiagnosis, ''), " +
                kDoctor + ", " + kClass + ", X.AdmittedFrom",
            kDoctorJoin + kHistoryJoin + kClassJoin +
                "LEFT JOIN PATIENT_DATA.tbPatientDisposition X ON X.IDNum = P.IDNum ");
        sqlite3_stmt* roomStation = floor.Prepare("SELECT StationID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?1");
        return ReadStaysThen(
            unit, span.from,
            [=](const std::vector<Stay>& stays) {
                std::vector<QStringList> rows;
                for (const Stay& s : stays) {
                    if (!s.cameBy || s.start < span.from || s.start >= span.to) continue;
                    const QStringList p = who->Of(s.idNum);
                    const QString from = s.cameBy == 'I' ? One(roomStation, s.fromRoom) : QString();
                    const QString source =
                        s.cameBy == 'I'
                            ? (record ? QStringLiteral("Trans-in from ") : QStringLiteral("TRANSFER FROM ")) + from
                            : (p.value(8).isEmpty() && !record ? QStringLiteral("UNSPECIFIED") : p.value(8));
                    const QString age = QString::number(YearsBetween(p.value(2), p.value(3).toLatin1()));
                    if (record)
                        rows.push_back({QString::fromLatin1(s.start), QString::fromLatin1(s.idNum), p.value(0),
                                        p.value(1), age, p.value(4), source, QString::fromLatin1(s.room), p.value(5),
                                        p.value(6), QString::fromLatin1(s.userId)});
                    else
                        rows.push_back({source, QString::fromLatin1(s.start), QString::fromLatin1(s.idNum), p.value(1),
                                        age, p.value(4), p.value(5), p.value(6), p.value(7)});
                }
                SortBy(rows, record ? std::vector<int>{0} : std::vector<int>{0, 1});
                return rows;
            },
            title);
    }
    if (name == "TransInOfAMonth" || name == "TransOutOfAMonth") {
        const bool in = name == "TransInOfAMonth";
        auto who =
            std::make_shared<PatientLines>(floor, QByteArray("P.HospNum, ") + kName + ", " + kDoctor, kDoctorJoin);
        sqlite3_stmt* roomStation = floor.Prepare("SELECT StationID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?1");
        sqlite3_stmt* mover =
            floor.Prepare("SELECT UserID FROM PATIENT_DATA.tbAdmRoomTransfer WHERE IDNum = ?1 AND TransferDate = ?2");
        return ReadStaysThen(
            unit, range.from,
            [=](const std::vector<Stay>& stays) {
                std::vector<QStringList> rows;
                for (const Stay& s : stays) {
                    const QByteArray at = in ? s.start : s.end;
                    if ((in ? s.cameBy != 'I' : s.leftBy != 'O') || at < range.from || at >= range.to) continue;
                    const QStringList p = who->Of(s.idNum);
                    QString user = QString::fromLatin1(s.userId);
                    if (!in) {
                        sqlite3_bind_text(mover, 1, s.idNum.constData(), int(s.idNum.size()), SQLITE_TRANSIENT);
                        sqlite3_bind_text(mover, 2, s.end.constData(), int(s.end.size()), SQLITE_TRANSIENT);
                        user = sqlite3_step(mover) == SQLITE_ROW ? QString::fromUtf8(Text(mover, 0)) : QString();
                        sqlite3_reset(mover);
                    }
                    rows.push_back({QString::fromLatin1(at), QString::fromLatin1(s.idNum), p.value(0), p.value(1),
                                    QString::fromLatin1(in ? s.fromRoom : s.room),
                                    QString::fromLatin1(in ? s.room : s.toRoom),
                                    One(roomStation, in ? s.fromRoom : s.toRoom), p.value(2), user});
                }
                SortBy(rows, {0});
                return rows;
            },
            title);
    }
    if (name == "OccupancyRateOfAMonth") {
        return ReadStaysThen(
            unit, month.from,
            [=](const std::vector<Stay>& stays) {
                std::vector<QStringList> rows;
                const int beds = unit->Beds();
                const QDate first = QDate::fromString(QString::fromLatin1(month.from.left(10)), Qt::ISODate);
                int days = 0;
                for (QDate d = first; d < first.addMonths(1) && Stamp(d.startOfDay()) <= month.now; d = d.addDays(1)) {
                    const QByteArray endAt = month.EndOf(Stamp(d.addDays(1).startOfDay()));
                    int patients = 0;
                    for (const Stay& s : stays)
                        patients += s.Covers(endAt);
                    rows.push_back({DateText(Stamp(d.startOfDay())), QString::number(beds), QString::number(patients),
                                    QString::number(100.0 * patients / std::max(beds, 1), 'f', 1)});
                    ++days;
                }
                rows.push_back({QStringLiteral("Bed-days: %1").arg(beds * days)});
                return rows;
            },
            title);
    }
    if (name == "MorbidityOfAMonth") {
        auto who = std::make_shared<PatientLines>(
            floor, QByteArray("COALESCE(NULLIF(H.FinalDiagnosis, ''), H.AdmDiagnosis, 'No diagnosis'), M.Sex"),
            kHistoryJoin);
        return ReadStaysThen(
            unit, month.from,
            [=](const std::vector<Stay>& stays) {
                std::map<QString, std::array<int, 5>> byDiagnosis;
                for (const Stay& s : stays) {
                    const bool came = s.cameBy && s.start >= month.from && s.start < month.to;
                    const bool died = s.Expired() && s.end >= month.from && s.end < month.to;
                    if (!came && !died) continue;
                    const QStringList p = who->Of(s.idNum);
                    auto& n = byDiagnosis[p.value(0)];
                    if (came) {
                        ++n[s.cameBy == 'A' ? 0 : 1];
                        n[2] += p.value(1) == QLatin1String("M");
                        n[3] += p.value(1) == QLatin1String("F");
                    }
                    n[4] += died;
                }
                std::vector<QStringList> rows;
                for (const auto& [diagnosis, n] : byDiagnosis) {
                    QStringList row{diagnosis};
                    for (int k : n)
                        row << QString::number(k);
                    rows.push_back(row);
                }
                std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
                    return a[1].toInt() + a[2].toInt() > b[1].toInt() + b[2].toInt();
                });
                return rows;
            },
            title);
    }
    if (name == "MortalityOfAMonth") {
        auto who = std::make_shared<PatientLines>(
            floor, QByteArray(kName) + ", M.BirthDate, P.AdmDate, M.Sex, " + kFinalDiagnosis + ", " + kDoctor,
            kDoctorJoin + kHistoryJoin);
        return ReadStaysThen(
            unit, month.from,
            [=](const std::vector<Stay>& stays) {
                std::vector<QStringList> rows;
                int out = 0;
                QHash<QByteArray, QByteArray> cameIn;
                for (const Stay& s : stays) {
                    if (s.cameBy) cameIn[s.idNum] = s.start;
                    if (!s.leftBy || s.end < month.from || s.end >= month.to) continue;
                    ++out;
                    if (!s.Expired()) continue;
                    const QStringList p = who->Of(s.idNum);
                    const QByteArray came = cameIn.value(s.idNum, p.value(2).toLatin1());
                    rows.push_back({QString::fromLatin1(s.end), QString::fromLatin1(s.idNum), p.value(0),
                                    QString::number(YearsBetween(p.value(1), p.value(2).toLatin1())), p.value(3),
                                    QString::number(qRound(At(came).secsTo(At(s.end)) / 3600.0)), p.value(4),
                                    p.value(5)});
                }
                SortBy(rows, {0});
                rows.push_back({QStringLiteral("Out of the unit: %1").arg(out)});
                return rows;
            },
            title);
    }
    if (name == "DischargeNoticeStatus") {
        // The unit's notices of the admissions not yet discharged, each with its clearances counted.
        sqlite3_stmt* notices = floor.Prepare((QByteArray(R"(
SELECT N.RecordStatus, N.NoticeDate, N.IDNum, P.RoomID, )") +
                                               kName + ", " + kDoctor + R"(, N.UserID,
       (SELECT COUNT(C.ClearDate) || ' ' || (COUNT(*) - COUNT(C.ClearDate)) FROM main.tbNurseDischargeClearance C
        WHERE C.IDNum = N.IDNum)
FROM PATIENT_DATA.tbPatient P JOIN main.tbNurseDischargeNotice N ON N.IDNum = P.IDNum
JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum )" +
                                               kDoctorJoin + R"(
WHERE P.DcrDate IS NULL AND N.StationID = 'ICU')")
                                                  .constData());
        return [=](bench::Floor& f) {
            std::vector<QStringList> rows;
            f.Exec("BEGIN");
            f.Collect(notices, rows);
            f.Exec("COMMIT");
            for (QStringList& row : rows)
                row[0] = row[0] == QLatin1String("P")   ? QStringLiteral("1 Pending notice")
                         : row[0] == QLatin1String("F") ? QStringLiteral("2 Discharge order sent")
                                                        : QStringLiteral("3 Cancelled");
            SortBy(rows, {0, 1});
            return ShowPages(rows, title);
        };
    }
    if (name == "DischargesForTheDay") {
        // The day's discharges from the unit's rooms, written to the workstation's list as the hospital's procedure
        // writes them and shown.
        sqlite3_stmt* discharged = floor.Prepare((QByteArray(R"(
SELECT P.RoomID, P.IDNum, P.HospNum, )") + kName + ", P.AdmDate, P.DcrDate, " +
                                                  kDoctor + ", " + kFinalDiagnosis + R"(,
       CASE WHEN P.ResultID = '4' THEN 'EXPIRED' ELSE COALESCE(UPPER(X.Disposition), '') END
FROM PATIENT_DATA.tbPatient P JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID
JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum )" +
                                                  kHistoryJoin + kDoctorJoin + R"(
LEFT JOIN PATIENT_DATA.tbAdmDisposition X ON X.DispositionID = P.DispositionID
WHERE P.DcrDate >= ?1 AND P.DcrDate < ?2 AND R.StationID = 'ICU')")
                                                     .constData());
        sqlite3_stmt* clear =
            floor.Prepare("DELETE FROM main.tbNurseDischargeList WHERE Hostname = ?1 AND StationID = 'ICU'");
        sqlite3_stmt* add = floor.Prepare(R"(
INSERT INTO main.tbNurseDischargeList (Hostname, StationID, ListDate, RoomID, IDNum, HospNum, PatientName, AdmDate,
    DcrDate, Doctor, Diagnosis, Disposition) VALUES (?1, 'ICU', ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11))");
        const QByteArray host = QSysInfo::machineHostName().toUpper().toUtf8();
        return [=](bench::Floor& f) {
            std::vector<QStringList> rows;
            f.Exec("BEGIN IMMEDIATE");
            sqlite3_bind_text(discharged, 1, day.from.constData(), int(day.from.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(discharged, 2, day.to.constData(), int(day.to.size()), SQLITE_TRANSIENT);
            f.Collect(discharged, rows);
            sqlite3_bind_text(clear, 1, host.constData(), int(host.size()), SQLITE_TRANSIENT);
            sqlite3_step(clear);
            sqlite3_reset(clear);
            for (const QStringList& row : rows) {
                sqlite3_bind_text(add, 1, host.constData(), int(host.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(add, 2, day.from.constData(), int(day.from.size()), SQLITE_TRANSIENT);
                for (int k = 0; k < 9; ++k) {
                    const QByteArray v = row[k].toUtf8();
                    sqlite3_bind_text(add, k + 3, v.constData(), int(v.size()), SQLITE_TRANSIENT);
                }
                sqlite3_step(add);
                sqlite3_reset(add);
            }
            f.Exec("COMMIT");
            SortBy(rows, {5});
            if (rows.empty()) rows.push_back({QStringLiteral("No records for the chosen criteria.")});
            return ShowPages(rows, title);
        };
    }
    return {};
}

// Each report's hand-written floor, by the report's name; a report without one has only its replayed statements.
std::function<QMdiSubWindow*(bench::Floor&)> HandFloor(const MenuReport& r, bench::Floor& floor) {
    const std::string name = r.name;
    auto unit = std::make_shared<UnitStaysFloor>(floor);
    if (name == "MonthlyCensus")
        return [unit, r](bench::Floor& f) { return MonthlyCensusByHand(f, *unit, r.from, r.to); };
    if (name.rfind("MonthlySummaryData", 0) == 0) {
        sqlite3_stmt* income = floor.Prepare(R"(
SELECT TOTAL(Amount) FROM main.tbNurseLogBook
WHERE StationID = 'ICU' AND TransDate >= ?1 AND TransDate < ?2 AND RecordStatus = 'X')");
        return [unit, r, income](bench::Floor& f) { return MonthlySummaryByHand(f, *unit, income, r.from); };
    }
    if (name == "24HourCensus") {
        const DayCensusLookups look{floor.Prepare(R"(
SELECT P.HospNum, M.LastName, M.FirstName, M.MiddleName, D.Lastname, D.Firstname
FROM PATIENT_DATA.tbPatient P JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN BUILD_FILE.tbCoDoctor D ON D.DoctorID = P.AttendingDr1 WHERE P.IDNum = ?1)"),
                                    floor.Prepare("SELECT StationID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?1"),
                                    floor.Prepare("SELECT Result FROM PATIENT_DATA.tbAdmResult WHERE ResultID = ?1")};
        return [unit, r, look](bench::Floor& f) { return TwentyFourHourCensusByHand(f, *unit, look, r.from); };
    }
    return OtherHandFloor(r, floor);
}

void MenuReportHandFloor(benchmark::State& state, size_t index) {
    const MenuReport& r = MenuReports()[index];
    ReportScope scope(r);
    bench::Floor floor(scope.Folder());
    const auto run = HandFloor(r, floor);
    if (!run) {
        state.SkipWithError("no hand-written floor");
        return;
    }
    // Once before the timing, as the report runs once before its own: its pages read and its statements prepared.
    delete run(floor);
    for (auto _ : state) {
        QMdiSubWindow* shown = run(floor);
        state.PauseTiming();
        delete shown;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

bool HasHandFloor(const MenuReport&) {
    return true;
}

// Each report and its floor by name, so the run prints each beside its floor.
const bool registered = [] {
    for (size_t i = 0; i < MenuReports().size(); ++i) {
        const std::string name = std::string("BM_Report_") + MenuReports()[i].name;
        // A fixed count, so each is set up once a repetition: a report whose procedure writes works on a copy of the
        // file it writes (the station's whole file for the discharge list), made afresh at every set-up.
        bench::Register(name.c_str(), [i](benchmark::State& state) { MenuReportBenchmark(state, i); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench::Times(30));
        // The hand-written floor where the report has one; its own statements replayed beside it, to show the
        // engine's share.
        if (HasHandFloor(MenuReports()[i]))
            bench::Register((name + "_Floor").c_str(), [i](benchmark::State& state) { MenuReportHandFloor(state, i); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(bench::Times(30));
        bench::Register((name + "_FloorReplay").c_str(), [i](benchmark::State& state) { MenuReportFloor(state, i); })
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
QUELLMAR_BENCHMARK(BM_IncomeDetailed)->Arg(1)->Arg(7)->Arg(30)->Unit(benchmark::kMillisecond);

// By hand: the period's posted charges of the unit read once with what each line shows, grouped by department in the
// order read, each department's count, quantity and amount totalled, and the lines laid out on pages.
void BM_IncomeDetailed_Floor(benchmark::State& state) {
    bench::Floor floor(bench::OpenHospital());
    sqlite3_stmt* charges = floor.Prepare(R"(
SELECT COALESCE(V.Description, L.RevenueID), L.TransDate, COALESCE(NULLIF(L.ReferenceNum, ''), L.RequestNum), L.IDNum,
       M.LastName || ', ' || M.FirstName || COALESCE(' ' || substr(M.MiddleName, 1, 1) || '.', ''),
       COALESCE(O.Description, I.Description, L.ItemID), L.Quantity, L.Amount
FROM main.tbNurseLogBook L
JOIN PATIENT_DATA.tbPatient P ON P.IDNum = L.IDNum
JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN BUILD_FILE.tbCoRevenueCode V ON V.RevenueID = L.RevenueID
LEFT JOIN BUILD_FILE.tbCoOtherRevenue O ON O.OtherSectionID = L.RevenueID AND O.OtherRevenueID = L.ItemID
LEFT JOIN INVENTORY.tbInvMaster I ON I.ItemID = L.ItemID
WHERE L.StationID = 'ICU' AND L.RecordStatus = 'X' AND L.TransDate >= ?1 AND L.TransDate < ?2
ORDER BY 1, 2, 3)");
    const QDate from(2019, 6, 1);
    const QByteArray start = from.toString(Qt::ISODate).toLatin1();
    const QByteArray end = from.addDays(int(state.range(0))).toString(Qt::ISODate).toLatin1();
    size_t pages = 0;
    for (auto _ : state) {
        std::vector<QStringList> read;
        floor.Exec("BEGIN");
        sqlite3_bind_text(charges, 1, start.constData(), int(start.size()), SQLITE_STATIC);
        sqlite3_bind_text(charges, 2, end.constData(), int(end.size()), SQLITE_STATIC);
        floor.Collect(charges, read);
        floor.Exec("COMMIT");
        std::vector<QStringList> rows;
        QString department;
        int count = 0;
        double quantity = 0, amount = 0;
        auto close = [&] {
            if (department.isEmpty()) return;
            rows.push_back({QStringLiteral("Total %1: %2 charges").arg(department).arg(count),
                            QString::number(quantity), QString::number(amount, 'f', 2)});
        };
        for (QStringList& line : read) {
            if (line[0] != department) {
                close();
                department = line[0];
                count = 0;
                quantity = amount = 0;
                rows.push_back({department});
            }
            ++count;
            quantity += line[6].toDouble();
            amount += line[7].toDouble();
            line.removeFirst();
            rows.push_back(std::move(line));
        }
        close();
        pages = LayOut(rows, QStringLiteral("INCOME REPORT")).size();
    }
    state.counters["pages"] = double(pages);
}
QUELLMAR_BENCHMARK(BM_IncomeDetailed_Floor)->Arg(1)->Arg(7)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace

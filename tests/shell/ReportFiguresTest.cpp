// The figures of the unit's census reports as a hand count gives them, over admissions as admitting writes them and
// discharges through the discharge save; and their totals in a saved workbook, each a number a person can sum.
#include "MainWindowFixture.h"
#include "SheetReader.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReport.h"
#include "shell/frmReportDate.h"
#include "shell/frmReportViewer.h"

#include <QAction>
#include <QRegularExpression>

using namespace modGlobals;

namespace {

QDateTime July(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, 7, day), QTime(hour, minute));
}

class CensusFigures : public MainWindowTest {
protected:
    enum class Asks { Day, Month, Range };
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(books_.isValid());
        report::SetLayoutFolder(TestsPath("/../Reports"));
        menu_ = StartSignedIn();
        menu_->Timer1->stop(); // the splash and the patient list a second after start-up are no part of these
    }
    void TearDown() override {
        SiteCode.clear();
        report::SetLayoutFolder(QString());
        MainWindowTest::TearDown();
    }
    // An admission as the admitting office writes it, straight into a bed.
    void Admit(const char* id, const char* hospNum, const QDateTime& at, const char* room) {
        Db().Execute(
            QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(id), QString::fromLatin1(hospNum), at, QString::fromLatin1(room)});
    }
    // The discharge save the discharge tabs run: result 2 improved, 4 died; disposition 1 discharged.
    void Discharge(const char* id, const QDateTime& at, const char* result = "2") {
        const QString idNum = QString::fromLatin1(id);
        ASSERT_TRUE(PatientRecord().ValidateAdmission(idNum)) << id;
        db::Transaction tx(Db());
        ASSERT_TRUE(PatientRecord().Admission().DischargePatient(
            idNum, at, QString::fromLatin1(result), QStringLiteral("1"), QStringLiteral("N1001"), QString(), QString()))
            << id;
        tx.Commit();
    }
    // The menu's report, its prompt answered with the dates the nurse picks; the viewer it opened.
    frmReportViewer* Open(const char* item, Asks asks, QDate from, QDate to = {}) {
        if (asks == Asks::Range)
            prompter().ExpectModal<frmReport>([=](frmReport& d) {
                d.dtpFrom->setDate(from);
                d.dtpTo->setDate(to);
                d.cmdOption[0]->click();
            });
        else
            prompter().ExpectModal<frmReportDate>([=](frmReportDate& d) {
                d.dtpDate->setDate(from);
                d.cmdOption[0]->click();
            });
        CurrentReport.reset();
        EXPECT_TRUE(menu_->RunMenuCommand(QString::fromLatin1(item))) << item;
        prompter().VerifyDone();
        frmReportViewer* last = nullptr;
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) last = v;
        EXPECT_TRUE(last && CurrentReport) << item;
        return last;
    }
    QStringList Lines(const char* item, Asks asks, QDate from, QDate to = {}) {
        frmReportViewer* v = Open(item, asks, from, to);
        const QStringList lines = CurrentReport ? CurrentReport->PrintedLines() : QStringList();
        if (v) ui::Forms::Unload(v);
        return lines;
    }
    // The viewer's pages saved as a workbook through its export button, and read back.
    std::map<QString, SheetCell> SavedWorkbook(frmReportViewer* v, const char* name) {
        const QString book = QDir(books_.path()).filePath(QString::fromLatin1(name) + QStringLiteral(".xlsx"));
        prompter().ExpectSaveFile(book);
        v->CRViewer1->ExportButton->trigger();
        prompter().VerifyDone();
        return ReadSheet(book);
    }
    static QString Line(const QStringList& lines, const QString& pattern) {
        const QStringList found = lines.filter(QRegularExpression(pattern));
        return found.size() == 1 ? found[0] : QStringLiteral("(%1 lines match %2)").arg(found.size()).arg(pattern);
    }

    mdiICUMenu* menu_ = nullptr;
    QTemporaryDir books_;
};

// Three stays in the unit, each ended by the discharge save: 1 day 1 hour, 1 day 1 hour and 1 day 3 1/2 hours, an
// average of 1.076 days. Rounded one by one first (1.0, 1.0, 1.1) they would average 1.0.
TEST_F(CensusFigures, TheDischargedListAveragesTheExactStaysAndRoundsOnceWhenItPrints) {
    Admit("2607101", "00100031", July(1, 8), "ICU-01");
    Admit("2607102", "00100032", July(3, 8), "ICU-02");
    Admit("2607103", "00100033", July(5, 8), "ICU-03");
    Discharge("2607101", July(2, 9));
    Discharge("2607102", July(4, 9));
    Discharge("2607103", July(6, 11, 30));
    const QStringList lines = Lines("mnuICUDischarged", Asks::Range, QDate(2026, 7, 1), QDate(2026, 7, 31));
    const std::string all = lines.join(u'\n').toStdString();
    // Each stay prints rounded, as the hand count's list has them.
    for (const char* id : {"2607101", "2607102"})
        EXPECT_TRUE(Line(lines, QString::fromLatin1(id)).endsWith(QStringLiteral(" | 1.0"))) << all;
    EXPECT_TRUE(Line(lines, QStringLiteral("2607103")).endsWith(QStringLiteral(" | 1.1"))) << all;
    // The disposition's average and the unit's.
    EXPECT_TRUE(Line(lines, QStringLiteral("^[A-Z /]+: 3 \\| ")).endsWith(QStringLiteral(": 3 | 1.1"))) << all;
    EXPECT_EQ(Line(lines, QStringLiteral("^Patients out of the unit: ")).toStdString(),
              "Patients out of the unit: 3  (average stay in days) | 1.1")
        << all;
}

// One patient admitted twice in the month, another once: two patients, three visits to the unit. A count that says
// patients counts the patients.
TEST_F(CensusFigures, ThePatientSummaryAndTheCensusByServiceCountPatientsNotTheirVisits) {
    Admit("2607101", "00100031", July(1, 8), "ICU-01");
    Discharge("2607101", July(3, 10));
    Admit("2607102", "00100031", July(10, 8), "ICU-02");
    Discharge("2607102", July(12, 10));
    Admit("2607103", "00100032", July(5, 8), "ICU-03");
    Discharge("2607103", July(8, 10));
    const QStringList summary = Lines("mnuICUPxSum", Asks::Range, QDate(2026, 7, 1), QDate(2026, 7, 31));
    EXPECT_TRUE(Line(summary, QStringLiteral("^All patients: "))
                    .startsWith(QStringLiteral("All patients: 2     Visits to the unit: 3 | ")))
        << summary.join(u'\n').toStdString();
    EXPECT_TRUE(Line(summary, QStringLiteral("^Private: ")).startsWith(QStringLiteral("Private: 2 patients | ")))
        << summary.join(u'\n').toStdString();
    const QStringList byService = Lines("mnuCensusService", Asks::Range, QDate(2026, 7, 1), QDate(2026, 7, 31));
    EXPECT_TRUE(
        Line(byService, QStringLiteral("^All services: ")).startsWith(QStringLiteral("All services: 2 patients | ")))
        << byService.join(u'\n').toStdString();
}

// The row of the workbook that reads as a printed line: its words and its figures one after the other, each figure a
// number (a rate without a value, "–", stays words); how many figures it holds.
int FiguresInCellsOfTheirOwn(const QString& printed, const std::map<QString, SheetCell>& cells) {
    for (const auto& [ref, first] : cells) {
        if (!ref.startsWith(u'A') || !ref.at(1).isDigit() || first.number || !printed.startsWith(first.value)) continue;
        QStringList read;
        int figures = 0;
        for (const SheetCell& c : SheetRow(cells, ref.mid(1).toInt())) {
            if (!c.number) {
                read << c.value;
                continue;
            }
            ++figures;
            const double v = c.value.toDouble();
            read << (c.format.contains(u'%') ? QString::number(v * 100, 'f', 1) + QStringLiteral(" %")
                     : v == std::floor(v)    ? QString::number(static_cast<qint64>(v))
                                             : QString::number(v, 'f', 1));
        }
        if (read.join(u' ').simplified() == printed.simplified()) return figures;
    }
    return -1;
}

// A day of July, in the unit: one patient there since the 8th, one admitted, one discharged and one died. Each day
// census's totals and the month's mortality figures, saved as a workbook, stand each in a cell as a number.
TEST_F(CensusFigures, EachDayCensusAndTheMortalityReportSaveTheirFiguresAsNumbers) {
    Admit("2607101", "00100031", July(8, 9), "ICU-01");
    Admit("2607102", "00100032", July(10, 10), "ICU-02");
    Admit("2607103", "00100033", July(6, 8), "ICU-03");
    Admit("2607104", "00100034", July(7, 8), "ICU-04");
    Discharge("2607103", July(10, 14));
    Discharge("2607104", July(10, 16), "4");
    const QDate day(2026, 7, 10);
    struct Case {
        const char* item;
        const char* site;
        Asks asks;
        const char* closing; // the printed line of the totals
        const char* groups;  // the lines of the group counts, if any
    } cases[] = {
        {"mnu24HrCensus", "NUV", Asks::Day,
         "^In the unit at 12:00 AM: ", "^(Admissions|Transferred in|Transferred out|Discharges|Deaths): \\d+$"},
        {"mnuMidnight", "NUV", Asks::Day, "^Midnight census: ", nullptr},
        {"mnuCensus", "NUV", Asks::Day, "^Total patients: ", nullptr},
        {"mnuCensus", "BRAV", Asks::Day, "^Total patients: ", nullptr},
        {"mnuMortality", "NUV", Asks::Month, "^Deaths: ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.site);
        SiteCode = QString::fromLatin1(c.site);
        frmReportViewer* v = Open(c.item, c.asks, day);
        ASSERT_TRUE(v && CurrentReport);
        const QStringList lines = CurrentReport->PrintedLines();
        const auto cells = SavedWorkbook(v, c.item);
        ui::Forms::Unload(v);
        const QString closing = Line(lines, QString::fromLatin1(c.closing));
        ASSERT_FALSE(closing.startsWith(u'(')) << closing.toStdString() << "\n" << lines.join(u'\n').toStdString();
        // Each figure of the closing line, however many the day has, is a number of its own.
        const int figures = static_cast<int>(closing.count(QRegularExpression(QStringLiteral(": \\d"))));
        EXPECT_EQ(FiguresInCellsOfTheirOwn(closing, cells), figures) << closing.toStdString();
        EXPECT_GE(figures, 2) << closing.toStdString();
        if (c.groups) {
            const QStringList groups = lines.filter(QRegularExpression(QString::fromLatin1(c.groups)));
            EXPECT_FALSE(groups.isEmpty()) << lines.join(u'\n').toStdString();
            for (const QString& g : groups)
                EXPECT_EQ(FiguresInCellsOfTheirOwn(g, cells), 1) << g.toStdString();
        }
    }
}

// The counts of a printed line, in order, leaving out the digits of its dates and times ("In the unit at 12:00 AM:
// 13     In: 2" gives 13, 2).
QList<int> PrintedCounts(const QString& line) {
    QList<int> figures;
    for (const auto& m : QRegularExpression(QStringLiteral("(?<![\\d/:])\\d+(?![\\d/:])")).globalMatch(line))
        figures << m.captured().toInt();
    return figures;
}

// An admission the admitting office entered ahead of its time, at 2:00 PM today, while the server's clock reads
// 9:30 AM: each census of today leaves it out and adds up to the same moment; once the clock passes 2:00 PM it is
// counted, and the day still adds up.
TEST_F(CensusFigures, TodaysCensusCountsARowDatedLaterTodayOnlyWhenItsTimeComes) {
    const QDate today = FixedNow().date();
    Admit("2612901", "00100035", QDateTime(today, QTime(14, 0)), "ICU-11");
    const QString id = QStringLiteral("2612901");
    const QString row = today.toString(QStringLiteral("MM/dd/yyyy"));
    struct Read {
        int in = -1, end = -1, admittedToday = -1;
    };
    const auto readAll = [&](bool counted) {
        Read r;
        SiteCode = QStringLiteral("NUV");
        const QStringList day = Lines("mnu24HrCensus", Asks::Day, today);
        const std::string dayText = day.join(u'\n').toStdString();
        const QString closing = Line(day, QStringLiteral("^In the unit at 12:00 AM: "));
        // At 12:00 AM, in, out, at 11:59 PM.
        const QList<int> f = PrintedCounts(closing);
        EXPECT_EQ(f.size(), 4) << closing.toStdString() << "\n" << dayText;
        if (f.size() == 4) {
            EXPECT_EQ(f[0] + f[1] - f[2], f[3]) << "the 24-hour census adds up: " << closing.toStdString();
            r.in = f[1];
            r.end = f[3];
        }
        EXPECT_EQ(day.filter(id).size(), counted ? 1 : 0) << dayText;
        for (const char* site : {"NUV", "BRAV"}) {
            SiteCode = QString::fromLatin1(site);
            const QStringList daily = Lines("mnuCensus", Asks::Day, today);
            EXPECT_EQ(daily.filter(id).size(), counted ? 1 : 0) << site << "\n" << daily.join(u'\n').toStdString();
        }
        SiteCode = QStringLiteral("NUV");
        const QStringList month = Lines("mnuMonthly", Asks::Range, QDate(today.year(), today.month(), 1), today);
        const QString todays =
            Line(month, QStringLiteral("^") + QRegularExpression::escape(row) + QStringLiteral(" \\|"));
        // At 12:00 AM, admitted, in, out, discharged, died, at 11:59 PM.
        const QList<int> m = PrintedCounts(todays);
        EXPECT_EQ(m.size(), 7) << todays.toStdString() << "\n" << month.join(u'\n').toStdString();
        if (m.size() == 7) {
            EXPECT_EQ(m[0] + m[1] + m[2] - m[3] - m[4] - m[5], m[6])
                << "the monthly census's day adds up: " << todays.toStdString();
            r.admittedToday = m[1];
        }
        const QStringList specification = Lines("mnuSpecification", Asks::Month, today);
        EXPECT_EQ(specification.filter(id).size(), counted ? 1 : 0) << specification.join(u'\n').toStdString();
        return r;
    };
    const Read before = readAll(false);
    db::clock::Fix(QDateTime(today, QTime(14, 30)));
    const Read after = readAll(true);
    EXPECT_EQ(after.in, before.in + 1);
    EXPECT_EQ(after.end, before.end + 1);
    EXPECT_EQ(after.admittedToday, before.admittedToday + 1);
}

// A discharge entered ahead of its time, at 10:00 PM today, while the server's clock reads 9:30 AM: the day's
// discharge list leaves it out, as the 24-hour census of the same moment has the patient in the unit; once the clock
// passes 10:00 PM both count the discharge.
TEST_F(CensusFigures, TheDischargesOfTheDayListADischargeOnlyWhenItsTimeComes) {
    const QDate today = FixedNow().date();
    Admit("2612902", "00100036", QDateTime(today, QTime(1, 0)), "ICU-11");
    Discharge("2612902", QDateTime(today, QTime(22, 0)));
    const QString id = QStringLiteral("2612902");
    const auto outOfTheUnit = [&] {
        SiteCode = QStringLiteral("NUV");
        const QStringList day = Lines("mnu24HrCensus", Asks::Day, today);
        const QList<int> f = PrintedCounts(Line(day, QStringLiteral("^In the unit at 12:00 AM: ")));
        return f.size() == 4 ? f[2] : -1;
    };
    const auto listed = [&] {
        SiteCode.clear();
        const QStringList list = Lines("mnuDischarge", Asks::Day, today);
        return static_cast<int>(list.filter(id).size());
    };
    const int outBefore = outOfTheUnit();
    EXPECT_EQ(listed(), 0) << "listed before its time, while the census has him in the unit";
    db::clock::Fix(QDateTime(today, QTime(22, 30)));
    EXPECT_EQ(outOfTheUnit(), outBefore + 1);
    EXPECT_EQ(listed(), 1);
}

} // namespace

// A charge posted through the charge window, read back through the station's reports as the menus open them: the
// audit names its slip and counts it, the income reports count it once billing has processed it and say so, and
// the year's income heads its months by name.
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "SheetReader.h"
#include "shell/ReportWrapper.h"
#include "shell/StationReports.h"
#include "shell/frmReport.h"
#include "shell/frmReportDate.h"
#include "shell/frmReportViewer.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ChargesInStationReports : public server_road::OnEachRoad<ChargeTest> {
protected:
    void TearDown() override {
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) ui::Forms::Unload(v);
        report::SetLayoutFolder(QString());
        server_road::OnEachRoad<ChargeTest>::TearDown();
    }
    // Two days of the ventilator (7,200.00) on one slip, saved through the charge window.
    QString PostVentilator() {
        SetCounter(4521);
        frmCharge* w = OpenCharges();
        Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
        Type(w, QStringLiteral("2"));
        AnswerSave();
        w->Command1[0]->click();
        prompter().VerifyDone();
        EXPECT_EQ(w->SlipNumber, QStringLiteral("C0004521Q"));
        return w->SlipNumber;
    }
    // Billing takes the slip's lines.
    void BillingProcesses(const QString& slip) {
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'X' WHERE ReferenceNum = ?"),
                     {slip});
    }
    // The menu's report for today, its date or dates answered as the nurse picks them; its printed lines.
    QStringList Report(const char* item) {
        report::SetLayoutFolder(TestsPath("/../Reports"));
        const stationreports::Command* c = stationreports::FindCommand(QString::fromLatin1(item));
        EXPECT_TRUE(c) << item;
        if (!c) return {};
        const QDate today = FixedNow().date();
        if (c->prompt == stationreports::Prompt::Range)
            prompter().ExpectModal<frmReport>([today](frmReport& d) {
                d.dtpFrom->setDate(today);
                d.dtpTo->setDate(today);
                d.cmdOption[0]->click();
            });
        else
            prompter().ExpectModal<frmReportDate>([today](frmReportDate& d) {
                d.dtpDate->setDate(today);
                d.cmdOption[0]->click();
            });
        modGlobals::CurrentReport.reset();
        stationreports::Run(*c);
        prompter().VerifyDone();
        EXPECT_TRUE(modGlobals::CurrentReport) << item;
        return modGlobals::CurrentReport ? modGlobals::CurrentReport->PrintedLines() : QStringList();
    }
    static QString Line(const QStringList& lines, const QString& pattern) {
        const QStringList found = lines.filter(QRegularExpression(pattern));
        return found.size() == 1 ? found[0] : QStringLiteral("(%1 lines match %2)").arg(found.size()).arg(pattern);
    }
    void GiveIncomeRights() {
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|18|21' "
                                    "WHERE EmployeeID = 'N1001'"));
    }
};

// The audit lists every line the nurse entered: the ventilator's line shows its charge slip, and the nurse's count
// and the report's count take it in.
TEST_P(ChargesInStationReports, TheAuditShowsAndCountsTheChargeSlipsLine) {
    const QString slip = PostVentilator();
    const QStringList lines = Report("mnuAudit");
    const QString all = lines.join(u'\n');
    const QStringList charge = lines.filter(QStringLiteral(" | %1 | ").arg(slip));
    ASSERT_EQ(charge.size(), 1) << all.toStdString();
    EXPECT_TRUE(charge[0].startsWith(QStringLiteral("12/12/2026 09:30 AM | %1 | 2612001 | ").arg(slip)))
        << charge[0].toStdString();
    EXPECT_TRUE(charge[0].contains(QStringLiteral("Mechanical Ventilator"))) << charge[0].toStdString();
    EXPECT_TRUE(charge[0].endsWith(QStringLiteral(" | 2 | 7,200.00 | Pending"))) << charge[0].toStdString();
    // The nurse's group, over its pages: as many entries counted as listed; and all of them at the end.
    static const QRegularExpression entry(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M \\| "));
    static const QRegularExpression count(QStringLiteral("^(\\d+) entr(y|ies) \\| "));
    const qsizetype header = lines.indexOf(QRegularExpression(QStringLiteral("^Entered by N1001 - .*")));
    ASSERT_GE(header, 0) << all.toStdString();
    int listed = 0;
    qsizetype at = header + 1;
    for (; at < lines.size() && !count.match(lines[at]).hasMatch(); ++at)
        listed += entry.match(lines[at]).hasMatch();
    ASSERT_LT(at, lines.size()) << all.toStdString();
    EXPECT_EQ(count.match(lines[at]).captured(1).toInt(), listed) << all.toStdString();
    const qsizetype everyLine = lines.filter(entry).size();
    EXPECT_EQ(Line(lines, QStringLiteral("^All entries: ")).section(QStringLiteral(" | "), 0, 0),
              QStringLiteral("All entries: %1").arg(everyLine))
        << all.toStdString();
}

// Income is what billing has processed: the reports say so, leave the slip out while it waits, and count it once
// billing has taken it.
TEST_P(ChargesInStationReports, TheIncomeReportsCountAChargeOnceBillingHasProcessedItAndSaySo) {
    GiveIncomeRights();
    const QString slip = PostVentilator();
    const char* reports[] = {"mnuDetailed",       "mnuSummary",       "mnuMORQIncomeReport",
                             "mnuProcedureCount", "mnuMonthlyIncome", "mnuEquipment"};
    for (const char* item : reports) {
        const QStringList lines = Report(item);
        EXPECT_TRUE(lines.contains(QStringLiteral("Charges processed by billing"))) << item << "\n"
                                                                                    << lines.join(u'\n').toStdString();
    }
    EXPECT_TRUE(Report("mnuDetailed").filter(slip).isEmpty());
    BillingProcesses(slip);
    const QStringList detailed = Report("mnuDetailed");
    const QStringList charge = detailed.filter(slip);
    ASSERT_EQ(charge.size(), 1) << detailed.join(u'\n').toStdString();
    EXPECT_TRUE(charge[0].endsWith(QStringLiteral("7,200.00"))) << charge[0].toStdString();
    // Each department's count takes the slip's line in.
    EXPECT_FALSE(detailed.filter(QRegularExpression(QStringLiteral("^Grand total: [1-9]\\d* charges? \\| "))).isEmpty())
        << detailed.join(u'\n').toStdString();
}

// The year's income by month: each column is headed by the month's name and year, in the PDF as in the workbook.
TEST_P(ChargesInStationReports, TheMonthlyIncomeHeadsEachMonthByNameAndYear) {
    GiveIncomeRights();
    BillingProcesses(PostVentilator());
    const QStringList lines = Report("mnuMonthlyIncome");
    const QStringList heading = lines.filter(QRegularExpression(QStringLiteral("^Department / Month \\| ")));
    ASSERT_EQ(heading.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(heading[0].endsWith(QStringLiteral("| November 2026 | December 2026 | Total")))
        << heading[0].toStdString();
    EXPECT_FALSE(heading[0].contains(QRegularExpression(QStringLiteral("\\| \\d+ \\|")))) << heading[0].toStdString();
    // The workbook's heading row: the months as the texts the paper prints.
    QTemporaryDir folder;
    const QString book = QDir(folder.path()).filePath(QStringLiteral("income.xlsx"));
    modGlobals::CurrentReport->ExportXlsx(book);
    const auto cells = ReadSheet(book);
    QStringList months;
    for (const auto& [ref, c] : cells)
        if (ref.startsWith(u'A') && c.value == QLatin1String("Department / Month"))
            for (const SheetCell& h : SheetRow(cells, ref.mid(1).toInt()))
                months << (h.number ? QStringLiteral("number ") : QString()) + h.value;
    EXPECT_TRUE(months.join(QStringLiteral(" | ")).endsWith(QStringLiteral("| November 2026 | December 2026 | Total")))
        << months.join(QStringLiteral(" | ")).toStdString();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Roads, ChargesInStationReports, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

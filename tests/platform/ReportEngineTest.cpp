/*
 * Runs report layouts through the report engine and checks the outcome as text lines, placed
 * items, PDF files, workbooks and painted pixels. Layout() writes a JSON layout into the test's
 * own folder, opens it by name and hands it the database and its parameter values; the pages are
 * made later, when PageText(), PrintedLines(), PageCount(), Laid() or an export asks for them.
 * Faults in the layout itself are therefore thrown at opening, faults that need data or fields
 * only at that later call. The layout folder is shared by the whole process, so the fixture sets
 * it before a test and resets it after.
 */
#include "Golden.h"
#include "QuellmarTest.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"
#include "OwnerOnly.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>

using report::PageItem;
using report::Report;
using ::testing::HasSubstr;

namespace {

// Twelve charges of three wards, ordered by ward as a grouped layout needs.
constexpr char kChargesSql[] = R"("SELECT 'ICU-A' AS Ward, 'Oxygen' AS Item, '2026-12-11 08:05:00.000' AS Posted, 1200.5 AS Amount
  UNION ALL SELECT 'ICU-A', 'Gauze', '2026-12-11 14:40:00.000', 35
  UNION ALL SELECT 'ICU-A', 'Saline', '2026-12-11 15:00:00.000', 110
  UNION ALL SELECT 'ICU-A', 'Gauze', '2026-12-11 16:10:00.000', 35
  UNION ALL SELECT 'ICU-B', 'Saline', '2026-12-12 07:00:00.000', 1000
  UNION ALL SELECT 'ICU-B', 'Ventilator', '2026-12-12 07:30:00.000', 4500
  UNION ALL SELECT 'ICU-B', 'Oxygen', '2026-12-12 08:00:00.000', 1200.5
  UNION ALL SELECT 'ICU-C', 'Gauze', '2026-12-12 09:00:00.000', 35
  UNION ALL SELECT 'ICU-C', 'Gauze', '2026-12-12 09:05:00.000', 35
  UNION ALL SELECT 'ICU-C', 'Syringe', '2026-12-12 09:10:00.000', 12.25
  UNION ALL SELECT 'ICU-C', 'Syringe', '2026-12-12 09:15:00.000', 12.25
  UNION ALL SELECT 'ICU-C', 'Monitor', '2026-12-12 09:20:00.000', 800
  ORDER BY 1, 3")";

// GoogleTest builds a new fixture for each test, so folder_ starts empty every time and a layout
// name can be used again in another test without meeting the earlier file.
class ReportEngine : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        // A fatal failure here makes GoogleTest leave out the test body, so no layout is written
        // to a folder that does not exist.
        ASSERT_TRUE(folder_.isValid());
        report::SetLayoutFolder(folder_.path());
    }
    void TearDown() override {
        // The setting outlives the fixture while folder_ is deleted with it; left in place, it
        // would send later tests to a folder that is gone.
        report::SetLayoutFolder(QString());
        QuellmarTest::TearDown();
    }
    // Writing under a name already used replaces the file, which is how a test edits a layout on
    // disk. The report comes back opened and filled in but not yet laid out, so a caller may still
    // set values on it.
    std::shared_ptr<Report> Layout(const QString& name, const QString& json, const QVariantList& parameters = {}) {
        QFile f(QDir(folder_.path()).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json.toUtf8());
        // The text must be on disk before Report::Open reads the file; closing flushes it.
        f.close();
        auto r = Report::Open(name);
        r->SetConnection(&Db());
        r->SetHospitalName(QStringLiteral("St. Luke's Medical Center"));
        // Values go by position, in the order of the layout's "parameters" list, so there must not
        // be more of them than the layout declares. Parameters beyond the given values stay
        // without a current value.
        for (int i = 0; i < parameters.size(); ++i)
            r->ParameterFields()[i].AddCurrentValue(parameters[i]);
        return r;
    }
    // The nurse log as the station prints it, over log rows written for the test.
    std::shared_ptr<Report> NurseLog() {
        // The three remarks take turns over the log rows. The second is much longer than the
        // others, so that rows of different lengths meet in one log.
        const QStringList remarks = {
            QStringLiteral("UPDATE VITAL SIGNS: BP 120/80, HR 88, RR 18, T 37.2"),
            QStringLiteral("EDIT PATIENT PROFILE: allergies changed from none to penicillin and sulfa drugs, "
                           "confirmed with the patient's daughter at the bedside"),
            QStringLiteral("DELETE NURSE NOTE of 06:00 AM"),
        };
        // 14 + 50 + 40 rows make the 104 entries that the PDF test looks for in the totals; change
        // a count here and those labels and the golden file change too.
        const struct {
            int day, count;
        } days[] = {{9, 14}, {10, 50}, {11, 40}};
        // Rows of a day are ten minutes apart from 06:00 on: i = 49 gives hour 6 + 49 / 6 = 14 and
        // minute 49 % 6 * 10 = 10, so 14:10. The hour stays below 24 up to i = 107, which bounds
        // the count a day can take.
        for (const auto& d : days)
            for (int i = 0; i < d.count; ++i)
                Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, "
                                            "Hostname, StationID) VALUES (?, ?, ?, ?, 'ICU-WS1', 'ICU')"),
                             {QStringLiteral("00%1").arg(40000 + i % 7), QStringLiteral("2026-12-%1 %2:%3:00")
                                                                              .arg(d.day, 2, 10, QChar(u'0'))
                                                                              .arg(6 + i / 6, 2, 10, QChar(u'0'))
                                                                              .arg(i % 6 * 10, 2, 10, QChar(u'0')),
                              remarks[i % 3], i % 2 ? QStringLiteral("N1001") : QStringLiteral("N1002")});
        // This replaces the folder set in SetUp() by the installed layouts. Layout() still writes
        // to folder_, so the two helpers do not mix within one test; TearDown() resets the folder
        // in either case.
        report::SetLayoutFolder(TestsPath("/../Reports"));
        // The station asks for its layouts by a full Windows path; with the layout folder set, the
        // file of that name in the folder is found.
        auto r = Report::Open(QStringLiteral("C:\\Quellmar\\Reports\\NurseLogs.RPT"));
        r->SetConnection(&Db());
        const QVariantList values = {QStringLiteral("Quellmar General Hospital"), QStringLiteral("1 Rizal Avenue"),
                                     QStringLiteral("D"), QDate(2026, 12, 9), QDate(2026, 12, 11),
                                     QString(), QString()};
        // Also by position: the two dates span the three days logged above, so every row written
        // here falls inside the report.
        for (int i = 0; i < values.size(); ++i)
            r->ParameterFields()[i].AddCurrentValue(values[i]);
        return r;
    }
    // Waits without a time limit and returns standard output only. The exit code is not looked at:
    // a tool that fails gives little or no text, so callers check the text for what they need.
    static QString Run(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(-1)) << program.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Takes the first item whose whole text is equal, so "Ward ICU-A" finds the heading and not
    // the footer "Ward ICU-A: ...". The pointer leads into page.items and lasts only as long as
    // that page; it is null when nothing matches, so assert it before use.
    static const PageItem* Find(const Report& r, const report::Page& page, const QString& text) {
        for (const PageItem& item : page.items)
            if (item.text == text) return &item;
        return nullptr;
    }
    // For files a test makes itself; what lies in folder_ is deleted with the fixture.
    QString File(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    QTemporaryDir folder_;
};

// ---- Whole layouts, page by page, against their golden files ----

TEST_F(ReportEngine, NurseLogPrintsPageFurnitureOnEveryPageAndWholeGroupFooters) {
    // The golden file fixes every line; the page count makes sure there are middle pages too, not
    // only a first and a last one.
    auto r = NurseLog();
    ExpectGolden(QStringLiteral("platform/golden/NurseLog.txt"), r->PageText());
    EXPECT_GE(r->PageCount(), 3);
}

// kChargesSql carries its own double quotes, so %1 stands bare where JSON wants a string. The page
// break test edits this text by exact replacement of "keepTogether": true, "height": 105 and the
// start and end of the SQL; respell one of them here and its replace() quietly does nothing. The
// four column widths add up to 100, the whole width between the margins.
QString WardChargesLayout(bool newPagePerWard) {
    return QStringLiteral(R"~({
        "parameters": ["ShowAmounts"],
        "paper": {"size": {"width": 140, "height": 105}, "margins": 8},
        "data": [{"name": "Charges", "sql": %1}],
        "columns": [{"field": "Posted", "caption": "Posted", "format": "shorttime", "width": 20},
                    {"field": "Item", "caption": "Item", "width": 30},
                    {"field": "Amount", "caption": "Amount", "format": "money", "width": 25},
                    {"text": "{sum(Amount, 'Ward'):money}", "caption": "Running", "width": 25}],
        "reportHeader": {"text": ["{HospitalName}", "WARD CHARGES"], "align": "center", "bold": true},
        "pageHeader": [{"text": "Charges printed {PrintDate:date}"}, {"captions": true, "bold": true}],
        "pageFooter": {"text": "Page {PageNumber} of {PageCount}", "align": "right"},
        "groups": [{"field": "Ward", "header": "Ward {Ward}", "keepTogether": true, "newPage": %2,
                    "footer": [{"label": "Ward {Ward}: {count(Item)} charges, {distinctcount(Item)} items",
                                "cells": {"Amount": "{sum(Amount):money}"}},
                               {"text": "lowest {min(Amount):money}, highest {max(Amount):money}, average {avg(Amount):money}",
                                "suppress": "not ShowAmounts"}]}],
        "summary": {"label": "Grand total of all wards in the intensive care unit",
                    "cells": {"Amount": "{sum(Amount):money}"}}
    })~")
        .arg(QString::fromLatin1(kChargesSql), newPagePerWard ? QStringLiteral("true") : QStringLiteral("false"));
}

TEST_F(ReportEngine, GroupedListTotalsPaginatesAndKeepsGroupsTogether) {
    // A small slip paper, so that three wards take several pages.
    auto r = Layout(QStringLiteral("WardCharges.rpt"), WardChargesLayout(false), {true});
    ExpectGolden(QStringLiteral("platform/golden/WardCharges.txt"), r->PageText());
    // Kept together: each ward's footer prints on the page of its header.
    const auto& pages = r->Laid().pages;
    // An outline entry holds the heading's text and the index of its page. The footer label starts
    // with the same words and a colon, as in "Ward ICU-A: 4 charges, 3 items" for oxygen, saline
    // and two lots of gauze, so adding the colon tells it from the heading.
    for (const auto& e : r->GroupOutline()) {
        const QString footer = e.text + u':';
        EXPECT_TRUE(std::any_of(pages[e.page].items.begin(), pages[e.page].items.end(),
                                [&](const PageItem& i) { return i.text.startsWith(footer); }))
            << e.text.toStdString();
    }
}

TEST_F(ReportEngine, GroupPageBreakStartsEveryWardOnAPageOfItsOwn) {
    // ShowAmounts is false here, which suppresses the footer line with the lowest, highest and
    // average amounts; the golden file and the last check both depend on it.
    auto r = Layout(QStringLiteral("WardCharges.rpt"), WardChargesLayout(true), {false});
    ExpectGolden(QStringLiteral("platform/golden/WardChargesPagePerWard.txt"), r->PageText());
    // Each ward header opens a page, and the group tree points at those pages.
    const auto& outline = r->GroupOutline();
    // Fatal, because the entries are read by index below.
    ASSERT_EQ(outline.size(), 3u);
    for (const auto& e : outline) {
        const auto& page = r->Laid().pages[e.page];
        EXPECT_TRUE(Find(*r, page, e.text)) << e.text.toStdString();
    }
    // Strictly rising pages: two wards on one page would give equal numbers and fail.
    EXPECT_LT(outline[0].page, outline[1].page);
    EXPECT_LT(outline[1].page, outline[2].page);
    EXPECT_FALSE(r->PageText().join(u'\n').contains(QStringLiteral("lowest"))); // suppressed by ShowAmounts
}

// A day's figures read with its lines in one statement: on a day without lines the one row carries the figures
// alone, and prints neither a line nor a group heading, nor an entry in the report's tree; on a day with lines each
// group has its entry as before.
TEST_F(ReportEngine, TheFiguresRowOfADayWithoutLinesHasNoHeadingLineOrTreeEntry) {
    // The join condition becomes 1 = 0 or 1 = 1. With 0 the LEFT JOIN keeps its single left row,
    // with Movement and IDNum null and AtEnd 4; with 1 it gives two rows, each carrying AtEnd 4.
    // The isnull(IDNum) conditions hide heading, line and footer of the null row, while the
    // summary still reads its figure.
    const QString layout = QStringLiteral(R"~({
        "data": [{"name": "Rows", "sql": "SELECT L.Movement, L.IDNum, C.AtEnd FROM (SELECT 4 AS AtEnd) C LEFT JOIN (SELECT 'Admissions' AS Movement, '2612001' AS IDNum UNION ALL SELECT 'Deaths', '2612002') L ON 1 = %1 ORDER BY L.Movement"}],
        "columns": [{"field": "IDNum", "caption": "Adm. #", "width": 30}],
        "groups": [{"field": "Movement", "header": {"text": "{Movement}", "suppress": "isnull(IDNum)"},
                    "footer": {"text": "{Movement}: {count(IDNum)}", "suppress": "isnull(IDNum)"}}],
        "detail": {"suppress": "isnull(IDNum)", "cells": {"IDNum": "{[IDNum]}"}},
        "summary": {"text": "In the unit at 11:59 PM: {AtEnd}"}
    })~");
    const auto quiet = Layout(QStringLiteral("QuietDay.rpt"), layout.arg(0));
    // The captions still print, and AtEnd comes through from the row that printed no line of its
    // own.
    EXPECT_EQ(quiet->PrintedLines(), (QStringList{QStringLiteral("Adm. #"), QStringLiteral("In the unit at 11:59 PM: 4")}));
    EXPECT_TRUE(quiet->GroupOutline().empty());
    const auto busy = Layout(QStringLiteral("BusyDay.rpt"), layout.arg(1));
    // The same layout with lines: each movement has its heading, line and count, and the summary
    // shows 4, not 8, because AtEnd is read as a field and not added up over the two rows.
    EXPECT_EQ(busy->PrintedLines(),
              (QStringList{QStringLiteral("Adm. #"), QStringLiteral("Admissions"), QStringLiteral("2612001"), QStringLiteral("Admissions: 1"),
                           QStringLiteral("Deaths"), QStringLiteral("2612002"), QStringLiteral("Deaths: 1"),
                           QStringLiteral("In the unit at 11:59 PM: 4")}));
    ASSERT_EQ(busy->GroupOutline().size(), 2u);
    EXPECT_EQ(busy->GroupOutline()[1].text, QStringLiteral("Deaths"));
}

// Two rules are tried on 61 heights with two data sets each. A ward's heading must have something
// of its group after it on the page, and the grand total must have a charge line before it on its
// page, with one exception that is followed through lastGroupFilledAPage.
TEST_F(ReportEngine, AGroupHeaderNeverEndsAPageAndTheClosingTotalsNeverStandAlone) {
    // Every slip height from 50 to 110 mm puts the page break at another line of the three wards; the last ward
    // with five charges or with one.
    for (int height = 50; height <= 110; ++height)
    for (const bool lastWardAlone : {false, true}) {
        // The layouts all fail at the same lines of code, so the traces name the height and the
        // data set in a failure message.
        SCOPED_TRACE(height);
        SCOPED_TRACE(lastWardAlone);
        QString json = WardChargesLayout(false);
        if (lastWardAlone) {
            // The ordered statement is wrapped as SELECT * FROM (...) WHERE, and the ORDER BY
            // moves outside. ICU-C keeps only its Monitor row, which leaves 4 + 3 + 1 = 8 charges.
            // Both replacements must take effect together, or the brackets do not match.
            json.replace(QStringLiteral("\"SELECT 'ICU-A' AS Ward"), QStringLiteral("\"SELECT * FROM (SELECT 'ICU-A' AS Ward"));
            json.replace(QStringLiteral("ORDER BY 1, 3\""), QStringLiteral(") WHERE Ward <> 'ICU-C' OR Item = 'Monitor' ORDER BY 1, 3\""));
        }
        // With groups kept together whole wards would move to the next page, and breaks would
        // seldom fall inside one; switched off, the break can come at any line of a ward.
        json.replace(QStringLiteral("\"keepTogether\": true"), QStringLiteral("\"keepTogether\": false"));
        json.replace(QStringLiteral("\"height\": 105"), QStringLiteral("\"height\": %1").arg(height));
        // The name ends in the height and 0 or 1, so no two rounds share a file: height 50 gives
        // Slip500 and Slip501.
        auto r = Layout(QStringLiteral("Slip%1%2.rpt").arg(height).arg(lastWardAlone), json, {false});
        QStringList lines = r->PageText();
        // How a page ended is judged when the next "--- " line arrives. Without this closing line
        // the last page's ending would go unchecked.
        lines << QStringLiteral("--- end ---");
        // The heading pattern ends right after the ward's letter, so footers such as "Ward ICU-B:
        // 3 charges" do not match. A charge line is known by its time, as in "07:00 AM | ".
        // Static, so that the patterns are compiled once for all the layouts.
        static const QRegularExpression header(QStringLiteral("^Ward ICU-.$")), detail(QStringLiteral("^\\d\\d:\\d\\d [AP]M \\| "));
        int details = 0; // detail lines printed on the current page
        bool opensWithGroup = false, opening = true; // the page's first line is a group header
        bool lastGroupFilledAPage = false; // the previous page: a group header and one line, no room left
        QString previous;
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("--- "))) {
                // For the first "--- " line there is no previous line yet; the empty string
                // matches no heading and the check passes.
                EXPECT_FALSE(header.match(previous).hasMatch()) << "a page ends with " << previous.toStdString();
                // Has to be worked out before the counters are reset in the next lines, as it
                // describes the page that just ended.
                lastGroupFilledAPage = opensWithGroup && details == 1;
                details = 0;
                opensWithGroup = false;
                opening = true;
            } else if (line.startsWith(QLatin1String("Page ")) || line.startsWith(QLatin1String("Charges printed")) ||
                       line.startsWith(QLatin1String("Posted | "))) {
                // Leaving the loop round here also leaves `previous` and `opening` alone. A
                // heading followed only by the page footer is thus still seen as the last line of
                // its page, and the page header does not pass for the first line of the body.
                continue; // the page furniture
            } else {
                // Only the first line of the body decides. The report's own title lines come
                // through here too, so a page that begins with them does not count as opened by a
                // group.
                if (opening) opensWithGroup = header.match(line).hasMatch();
                opening = false;
                // The total may open a page only when the page before held a ward heading with a
                // single charge. Taking that charge along would leave the heading last on its
                // page, which the other rule forbids, so the total goes over alone.
                if (line.startsWith(QLatin1String("Grand total")))
                    EXPECT_TRUE(details > 0 || lastGroupFilledAPage)
                        << "the grand total opens its page\n" << lines.join(u'\n').toStdString();
                else if (detail.match(line).hasMatch())
                    ++details;
            }
            previous = line;
        }
    }
}

TEST_F(ReportEngine, AReportWithoutRowsSaysSoAndPrintsZeroTotalsAndNoRates) {
    // The quotes around kChargesSql are cut off and its ORDER BY is dropped, because the statement
    // goes into the brackets of another one here. No ward is called ICU-Z, so the report has
    // captions and totals but no rows. The "%" after the share is followed by a quote and not a
    // digit, so arg() leaves it alone.
    auto r = Layout(QStringLiteral("Empty.rpt"), QStringLiteral(R"~({
        "parameters": ["Ward"],
        "data": {"sql": "SELECT Ward, Item, Amount FROM (%1) WHERE Ward = @Ward"},
        "columns": [{"field": "Item", "caption": "Item"}, {"field": "Amount", "caption": "Amount", "format": "money"}],
        "title": ["WARD CHARGES", "Ward {Ward}"],
        "groups": [{"field": "Ward", "header": "Ward {Ward}"}],
        "summary": [{"label": "{count(Item)} charges", "cells": {"Amount": "{sum(Amount):money}"}},
                    {"text": "Average {avg(Amount):money}; share of the budget {sum(Amount) * 100 / count(Item):#0.0}%"}]
    })~").arg(QString::fromLatin1(kChargesSql).mid(1).chopped(1).replace(QStringLiteral("ORDER BY 1, 3"), QString())),
                    {QStringLiteral("ICU-Z")});
    // Without rows count gives 0 and sum gives 0.00, but the average has no value and the share
    // divides 0 * 100 by 0; both print as a dash instead of failing the report. No "Ward ..."
    // heading appears, since there is no group to head.
    EXPECT_EQ(r->PrintedLines(), (QStringList{"WARD CHARGES", "Ward ICU-Z", "Item | Amount",
                                              "No records for the chosen criteria.", "0 charges | 0.00",
                                              QStringLiteral("Average \u2013; share of the budget \u2013")}));
}

TEST_F(ReportEngine, AGroupFooterLabelWithoutCellsPrintsAlone) {
    auto r = Layout(QStringLiteral("LabelOnly.rpt"), QStringLiteral(R"~({
        "data": {"name": "Exams", "sql": "SELECT 'CC' AS Section, 'Renal Profile' AS Exam UNION ALL SELECT 'CC', 'Liver Profile'"},
        "columns": [{"field": "Exam", "caption": "Exam"}],
        "groups": [{"field": "Section", "footer": {"label": "{count(Exam)} exam(s) of {Section}"}}]
    })~"));
    // A list's contains() compares whole lines, so the label must stand alone, without separators
    // for empty cells.
    EXPECT_TRUE(r->PageText().contains(QStringLiteral("2 exam(s) of CC")));
}

TEST_F(ReportEngine, LinkedSubreportPrintsUnderEachRowWithItsOwnRows) {
    // "Charges" gets the row's Ward through its link as @WardCode and also reads @Since from the
    // outer report; "Count" has no link and reads @Ward straight from the enclosing row. From
    // 15:00 on 12/11, ICU-A keeps saline and one gauze, 110 + 35 = 145, though its count is still
    // 4. ICU-Z has a nurse but no charges, which shows a subreport without rows. Posted and @Since
    // are written alike, year first, so they compare in order of time.
    auto r = Layout(QStringLiteral("WardBill.rpt"), QStringLiteral(R"~({
        "parameters": ["Since"],
        "data": {"name": "Wards", "sql": "SELECT 'ICU-A' AS Ward, 'Dela Cruz, Maria' AS Nurse UNION ALL SELECT 'ICU-C', 'Reyes, Jose' UNION ALL SELECT 'ICU-Z', 'Lim, Ana'"},
        "detail": [{"text": "Ward {Ward} under {Nurse}", "bold": true},
                   {"subreport": {"name": "Charges", "link": {"WardCode": "Ward"}}},
                   {"subreport": "Count"}],
        "subreports": [
            {"name": "Charges", "parameters": ["WardCode"],
             "data": {"sql": "SELECT * FROM (%1) WHERE Ward = @WardCode AND Posted >= @Since"},
             "columns": [{"field": "Item", "width": 40}, {"field": "Amount", "format": "money", "width": 20}],
             "detail": {"cells": ["   {Item}", "{Amount:money}"]},
             "summary": {"label": "Ward {WardCode} total", "cells": {"Amount": "{sum(Amount):money}"}}},
            {"name": "Count",
             "data": {"sql": "SELECT COUNT(*) AS N FROM (%1) WHERE Ward = @Ward"},
             "detail": {"text": "{N} charges on {Ward} (from the enclosing row)"}}]
    })~").arg(QString::fromLatin1(kChargesSql).mid(1).chopped(1).replace(QStringLiteral("ORDER BY 1, 3"), QString())),
                    {QStringLiteral("2026-12-11 15:00:00.000")});
    ExpectGolden(QStringLiteral("platform/golden/WardBill.txt"), r->PageText());
}

TEST_F(ReportEngine, CrossTabHasAColumnPerDayAndChartDrawsEachExam) {
    // The detail runs once, for the one row of the first data set, and the tables and charts take
    // their rows from "Results" by name. Potassium was taken twice on 12/11, so max must show 4.3
    // and count must show 2; it has no result on 12/10, which leaves an empty cell. The rows come
    // out of date order, so the day columns cannot simply follow the order of reading.
    auto r = Layout(QStringLiteral("LabTable.rpt"), QStringLiteral(R"~({
        "paper": {"size": "A4", "orientation": "landscape"},
        "data": [{"name": "Patient", "sql": "SELECT 'Santos, Maria' AS Name"},
                 {"name": "Results", "sql": "SELECT 'Hemoglobin' AS Exam, '2026-12-10' AS Taken, 12.1 AS Result UNION ALL SELECT 'Hemoglobin', '2026-12-11', 13 UNION ALL SELECT 'Potassium', '2026-12-09', 3.4 UNION ALL SELECT 'Potassium', '2026-12-11', 4.1 UNION ALL SELECT 'Potassium', '2026-12-11', 4.3 UNION ALL SELECT 'Hemoglobin', '2026-12-09', 11.8"}],
        "detail": [{"text": "Laboratory results of {Name}"},
                   {"crosstab": {"source": "Results", "rows": "Exam", "columns": "date(Taken)", "columnFormat": "date",
                                 "value": "Result", "function": "max", "corner": "Exam", "totals": false}},
                   {"crosstab": {"source": "Results", "rows": "Exam", "columns": "date(Taken)", "columnFormat": "mm/dd",
                                 "value": "Result", "function": "count", "corner": "Results taken", "totals": true}},
                   {"chart": {"type": "line", "source": "Results", "category": "date(Taken)", "categoryFormat": "date",
                              "series": "Exam", "value": "Result", "title": "Trend", "height": 60}},
                   {"chart": {"type": "bar", "source": "Results", "category": "Exam", "value": "Result", "title": "All results", "height": 40}}]
    })~"));
    ExpectGolden(QStringLiteral("platform/golden/LabTable.txt"), r->PageText());
    const auto& items = r->Laid().pages[0].items;
    // The golden text can't show what a picture looks like, so the first image on the page is
    // examined directly.
    const auto chart = std::find_if(items.begin(), items.end(), [](const PageItem& i) { return i.kind == PageItem::Kind::Image; });
    ASSERT_NE(chart, items.end());
    ASSERT_TRUE(chart->image);
    EXPECT_FALSE(chart->image->isNull());
    // Something besides white was drawn: the chart's lines and labels.
    bool drawn = false;
    // Every third pixel in both directions is enough to look at, and the search stops at the first
    // one that is not white.
    for (int y = 0; y < chart->image->height() && !drawn; y += 3)
        for (int x = 0; x < chart->image->width() && !drawn; x += 3)
            drawn = chart->image->pixelColor(x, y) != Qt::white;
    EXPECT_TRUE(drawn);
}

// Ten weeks of a department's income, or three weeks of daily results: a figure or a date is never broken over two
// lines. The layout says whether the columns shrink their letters to fit or go on on a further page.
TEST_F(ReportEngine, CrossTabNeverBreaksAFigureOrADate) {
    QStringList weeks;
    // For a department other than the laboratory week w has 167,600 + 1,000 * w. Ten weeks add up
    // to 1,676,000 + 45,000 = 1,721,000, the row total expected below. The laboratory gets 3 more
    // each week, so its figures differ from the others'.
    for (int w = 0; w < 10; ++w)
        for (const char* dept : {"ICU Services", "Laboratory", "ICU Pharmacy"})
            weeks << QStringLiteral("SELECT '%1' AS Department, '%2' AS WeekOf, %3 AS Amount")
                         .arg(QString::fromLatin1(dept), QDate(2026, 9, 7).addDays(7 * w).toString(Qt::ISODate))
                         .arg(167600 + w * 1000 + (dept[0] == 'L' ? 3 : 0));
    // Department, ten weeks and a total must share one Letter page upright; "shrink" asks for
    // smaller letters instead of a second page.
    auto income = Layout(QStringLiteral("Weekly.rpt"), QStringLiteral(R"~({
        "paper": {"size": "Letter", "orientation": "portrait", "margins": [12, 12, 12, 12]},
        "font": {"family": "Arial", "size": 8},
        "data": [{"name": "Charges", "sql": "%1"}],
        "summary": {"crosstab": {"source": "Charges", "rows": "Department", "columns": "date(WeekOf)", "columnFormat": "mm/dd",
                                 "value": "Amount", "function": "sum", "format": "#,##0.00", "corner": "Department",
                                 "totals": true, "fit": "shrink"}}
    })~").arg(weeks.join(QStringLiteral(" UNION ALL "))));
    const QStringList lines = income->PrintedLines();
    ASSERT_EQ(income->PageCount(), 1);
    // A row broken over two lines, or repeated on a further page, would not give exactly one
    // match.
    const QStringList services = lines.filter(QStringLiteral("ICU Services | "));
    ASSERT_EQ(services.size(), 1) << lines.join(u'\n').toStdString();
    // Twelve cells: the department, ten weeks and the total.
    EXPECT_EQ(services[0].split(QStringLiteral(" | ")).size(), 12) << services[0].toStdString();
    EXPECT_TRUE(services[0].startsWith(QStringLiteral("ICU Services | 167,600.00 | 168,600.00 | ")))
        << services[0].toStdString();
    EXPECT_TRUE(services[0].endsWith(QStringLiteral(" | 1,721,000.00"))) << services[0].toStdString();
    // Weeks start on 09/07 and the tenth begins 63 days later, on 11/09. All headings must be on
    // one line, in that order.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral(R"(^Department \| 09/07 \| 09/14 \| .* \| 11/09 \| Total$)"))).size(), 1)
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(income->Misfits().isEmpty()) << income->Misfits().join(u'\n').toStdString();

    QStringList results;
    // Twenty-one days from 11/20 to 12/10. Every hemoglobin result begins with "12." and every
    // potassium result with "4.", and the page check below relies on the first of these.
    for (int d = 0; d < 21; ++d)
        for (const char* exam : {"Hemoglobin", "Potassium"})
            results << QStringLiteral("SELECT '%1' AS Exam, '%2 06:00:00' AS Taken, '%3' AS Result")
                           .arg(QString::fromLatin1(exam), QDate(2026, 11, 20).addDays(d).toString(Qt::ISODate),
                                exam[0] == 'H' ? QStringLiteral("12.%1").arg(d % 10) : QStringLiteral("4.%1").arg(d % 10));
    // The same paper on its side, with "continue" in place of "shrink": columns that do not fit go
    // to a further page under the same row names.
    auto table = Layout(QStringLiteral("Days.rpt"), QStringLiteral(R"~({
        "paper": {"size": "Letter", "orientation": "landscape", "margins": [12, 12, 12, 12]},
        "font": {"family": "Arial", "size": 8},
        "data": [{"name": "Results", "sql": "%1"}],
        "pageHeader": {"text": "Laboratory results, page {PageNumber} of {PageCount}"},
        "summary": {"crosstab": {"source": "Results", "rows": "Exam", "columns": "date(Taken)", "columnFormat": "date",
                                 "value": "Result", "function": "first", "corner": "Examination", "rowWidth": "55mm",
                                 "fit": "continue"}}
    })~").arg(results.join(QStringLiteral(" UNION ALL "))));
    const QStringList all = table->PageText();
    ASSERT_GE(table->PageCount(), 2) << all.join(u'\n').toStdString();
    // Every day's date stands whole in a heading, once; the examinations are named again on each further page.
    for (int d = 0; d < 21; ++d) {
        // The layout's "date" format prints month, day and four-digit year, so this is the text a
        // heading must hold.
        const QString day = QDate(2026, 11, 20).addDays(d).toString(QStringLiteral("MM/dd/yyyy"));
        // The date must fill its cell, with a line end or a " | " on either side. A date cut in
        // two would match nowhere, and one repeated on a further page would match twice.
        EXPECT_EQ(all.filter(QRegularExpression(QStringLiteral("(^| \\| )%1( \\| |$)").arg(QRegularExpression::escape(day)))).size(), 1)
            << day.toStdString() << "\n" << all.join(u'\n').toStdString();
    }
    // The examination's name must be followed directly by a result, once for each page; a
    // continued page that left out the names would make the count too small.
    EXPECT_EQ(all.filter(QRegularExpression(QStringLiteral("^Hemoglobin \\| 12\\."))).size(), table->PageCount());
    EXPECT_EQ(all.filter(QRegularExpression(QStringLiteral("^Examination \\| "))).size(), table->PageCount());
    EXPECT_TRUE(table->Misfits().isEmpty()) << table->Misfits().join(u'\n').toStdString();
}

// ---- Printed forms: fields at their places ----

TEST_F(ReportEngine, FixedPositionFormPlacesFieldsLinesAndBoxesInTwips) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // Saved beside the layout, where the plain file name "logo.png" in the layout is looked up.
    ASSERT_TRUE(logo.save(File(QStringLiteral("logo.png"))));
    // A twip is a twentieth of a point, and the engine's pages are measured in points: the paper
    // of 12240 by 7920 twips becomes 612 by 396. Positions in the layout count from the margins,
    // so the expected values below add 360 before dividing by 20.
    auto r = Layout(QStringLiteral("ChargeSlip.rpt"), QStringLiteral(R"~({
        "unit": "twips",
        "paper": {"size": {"width": 12240, "height": 7920}, "margins": [360, 360, 360, 360]},
        "parameters": ["IdNum", "Patient", "Narrative"],
        "reportHeader": {"height": 2880, "font": {"family": "Courier New", "size": 10},
            "fields": [{"x": 1440, "y": 720, "width": 4320, "height": 240, "text": "Patient: {Patient}"},
                       {"x": 7200, "y": 720, "width": 4320, "height": 240, "text": "Adm. # {IdNum}", "align": "right"},
                       {"x": 1440, "y": 1080, "width": 2880, "text": "{Narrative}", "grow": true},
                       {"x": 1440, "y": 2600, "width": 2880, "text": "VOID", "suppress": "len(IdNum) > 0"}],
            "boxes": [{"x": 1380, "y": 660, "width": 10140, "height": 360}],
            "lines": [{"x1": 0, "y1": 2800, "x2": 11520, "y2": 2800, "pen": 1}],
            "images": [{"x": 0, "y": 0, "width": 1200, "height": 600, "file": "logo.png"}]},
        "reportFooter": {"record": {"columns": 2, "labelWidth": "25mm",
                                    "items": [["Ward", "ICU-A"], ["Bed", "4"], ["Physician", "Dr. {upper('Aquino')}"]]}}
    })~"),
                    {QStringLiteral("0000123"), QStringLiteral("Santos, Maria"),
                     QStringLiteral("Oxygen by mask at 6 liters a minute from admission, titrated to keep the "
                                    "saturation above ninety-two percent")});
    const auto& pages = r->Laid();
    ASSERT_EQ(pages.pages.size(), 1u);
    EXPECT_EQ(pages.paper, QSizeF(612, 396));
    const auto& page = pages.pages[0];
    const PageItem* patient = Find(*r, page, QStringLiteral("Patient: Santos, Maria"));
    ASSERT_TRUE(patient);
    // (360 + 1440) / 20 = 90 points from the paper's left edge, and in the next check (360 + 720)
    // / 20 = 54 from its top.
    EXPECT_DOUBLE_EQ(patient->rect.x(), (360 + 1440) / 20.0);
    EXPECT_DOUBLE_EQ(patient->rect.y(), (360 + 720) / 20.0);
    EXPECT_EQ(patient->font->family(), QStringLiteral("Courier New"));
    const PageItem* idnum = Find(*r, page, QStringLiteral("Adm. # 0000123"));
    ASSERT_TRUE(idnum);
    // Field and margin end together at (360 + 7200 + 4320) / 20 = 594 points, 18 short of the
    // paper's 612.
    EXPECT_DOUBLE_EQ(idnum->rect.right(), (360 + 7200 + 4320) / 20.0);
    EXPECT_EQ(idnum->align, Qt::AlignRight);
    // The narrative grows downwards, a line at a time, within its width.
    std::vector<const PageItem*> narrative;
    // The narrative shares its left edge with the patient's name. It starts at (360 + 1080) / 20 =
    // 72 points, and the name at 54 is left out by that bound.
    for (const PageItem& i : page.items)
        if (i.kind == PageItem::Kind::Text && qFuzzyCompare(i.rect.x(), (360 + 1440) / 20.0) && i.rect.y() >= 72)
            narrative.push_back(&i);
    // Fewer than three lines would mean that the text did not wrap; the width it has to keep to is
    // 2880 / 20 = 144 points.
    ASSERT_GE(narrative.size(), 3u);
    for (const PageItem* i : narrative)
        EXPECT_LE(i->rect.width(), 2880 / 20.0);
    const auto count = [&](PageItem::Kind k) {
        return std::count_if(page.items.begin(), page.items.end(), [&](const PageItem& i) { return i.kind == k; });
    };
    EXPECT_EQ(count(PageItem::Kind::Box), 1);
    EXPECT_EQ(count(PageItem::Kind::Line), 1);
    const auto image = std::find_if(page.items.begin(), page.items.end(),
                                    [](const PageItem& i) { return i.kind == PageItem::Kind::Image; });
    ASSERT_NE(image, page.items.end());
    // The image sits at the corner of the margins, 360 / 20 = 18 points in, and is scaled to 1200
    // by 600 twips, which is 60 by 30 points, not kept at its 40 by 20 pixels.
    EXPECT_EQ(image->rect, QRectF(18, 18, 60, 30));
    EXPECT_EQ(image->image->pixelColor(5, 5), QColor(Qt::darkBlue));
    // The admission number has seven characters, so "len(IdNum) > 0" holds and the field must not
    // be placed at all.
    EXPECT_FALSE(Find(*r, page, QStringLiteral("VOID")));
    ExpectGolden(QStringLiteral("platform/golden/ChargeSlip.txt"), r->PageText());
}

// ---- The same pages in a PDF file and a workbook ----

TEST_F(ReportEngine, PdfHasThePagesAndWholeGroupFooterLabels) {
    auto r = NurseLog();
    const QString pdf = File(QStringLiteral("nurselog.pdf"));
    r->ExportPdf(pdf);
    // The line end in the pattern matters: without it a report of 1 page would also match a file
    // of 10.
    EXPECT_TRUE(Run(QStringLiteral("pdfinfo"), {pdf}).contains(
        QRegularExpression(QStringLiteral("Pages: +%1\n").arg(r->PageCount()))));
    // With -layout, pdftotext keeps what stands side by side on one line, as the check of the
    // column headings needs; "-" sends the text to standard output, where Run() reads it.
    const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext closes each page with a form feed. The empty piece after the last one is skipped,
    // or there would be one page too many.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), r->PageCount());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size()))) << i;
        // The expected print time is a constant, so this holds only while the test environment
        // gives the report that fixed time and not the machine's clock.
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Printed 12/12/2026 09:30 AM"))) << i;
        EXPECT_TRUE(pages[i].contains(QRegularExpression(QStringLiteral("Time +Admission # +User +Name")))) << i;
    }
    // One footer for each logged day and their sum, each found as one unbroken piece of text.
    for (const char* label : {"Entries on 12/09/2026: 14", "Entries on 12/10/2026: 50", "Entries on 12/11/2026: 40",
                              "Total entries: 104"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(label))) << label;
}

// A patient block's values go to the workbook as they print on paper: the amount a number, the date a date.
TEST_F(ReportEngine, WorkbookKeepsTheFiguresOfARecordSection) {
    // Two columns of label and value fill the cells A to D: Patient and Amount in row 1, Posted
    // and Quantity in row 2. The values thus stand in B1, D1, B2 and D2, where the checks below
    // look for them.
    auto r = Layout(QStringLiteral("Slip.rpt"), QStringLiteral(R"~({
        "data": [{"name": "Slip", "sql": "SELECT 'Santos, Maria' AS Name, 2075 AS Amount, '2026-12-11 08:05:00.000' AS Posted, 3 AS Qty"}],
        "detail": {"record": {"columns": 2, "labelWidth": "25mm",
                              "items": [["Patient", "{Name}"], ["Amount", "{Amount:money}"], ["Posted", "{Posted:date}"],
                                        ["Quantity", "{Qty:#,##0}"]]}}
    })~"));
    const QString xlsx = File(QStringLiteral("slip.xlsx"));
    r->ExportXlsx(xlsx);
    // A workbook is a zip archive; unzip -p writes one member to standard output. Numbers stand in
    // the sheet itself, texts in the shared strings, so the two members together show how a value
    // was stored.
    const QString sheet = Run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString strings = Run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="D1" s="\d+"><v>2075</v></c>)")))) << sheet.toStdString();
    // 46367 is the day number a workbook uses for 2026-12-11. The optional fraction allows for the
    // time of day, 08:05, which the printed form leaves out.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="B2" s="\d+"><v>46367(\.\d+)?</v></c>)")))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="D2" s="\d+"><v>3</v></c>)")))) << sheet.toStdString();
    // The printed forms must be absent from the texts; if they were there, the cells would hold
    // words a spreadsheet cannot add or sort by date.
    EXPECT_FALSE(strings.contains(QStringLiteral("2,075.00")));
    EXPECT_FALSE(strings.contains(QStringLiteral("12/11/2026")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Santos, Maria")));
}

TEST_F(ReportEngine, WorkbookKeepsNumbersAsNumbersAndDatesAsDates) {
    auto r = Layout(QStringLiteral("WardCharges.rpt"), WardChargesLayout(false), {false});
    const QString xlsx = File(QStringLiteral("charges.xlsx"));
    r->ExportXlsx(xlsx);
    const QString sheet = Run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString strings = Run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_FALSE(sheet.isEmpty());
    // Oxygen's 1,200.50 and its posting time are plain cells with a number format, not texts.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="C\d+" s="\d+"><v>1200.5</v></c>)"))));
    // 08:05 is 485 of the day's 1440 minutes, 0.336805..., so a column printed as a time keeps
    // only the fraction of the day, without the day number.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="A\d+" s="\d+"><v>0.336805)"))));
    EXPECT_FALSE(strings.contains(QStringLiteral("1,200.50")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Grand total of all wards")));
    EXPECT_FALSE(strings.contains(QStringLiteral("Page 1 of"))); // the page furniture stays on paper
    // The parent folder does not exist, so the file cannot be written; that must reach the caller
    // as a report error and not as a silent loss.
    EXPECT_THROW(r->ExportXlsx(File(QStringLiteral("no/such/folder/x.xlsx"))), report::Error);
}

// ---- Data and parameters ----

TEST_F(ReportEngine, NamedParametersAreBoundNotPasted) {
    // The quoted '@Ward' is plain text in the SQL and must not be replaced by the parameter. No
    // item has that name, so the condition holds for every row.
    const QString layout = QStringLiteral(R"~({"parameters": ["Ward", "Limit"],
        "data": {"sql": "SELECT Item FROM (%1) WHERE Ward = @Ward AND Amount < @Limit AND Item <> '@Ward'"},
        "detail": {"text": "{Item}"}})~")
                               .arg(QString::fromLatin1(kChargesSql).mid(1).chopped(1).replace(QStringLiteral("ORDER BY 1, 3"), QString()));
    // ICU-B has saline at 1,000, a ventilator at 4,500 and oxygen at 1,200.50; the limit of 2,000
    // takes out only the ventilator.
    EXPECT_EQ(Layout(QStringLiteral("Items.rpt"), layout, {QStringLiteral("ICU-B"), 2000})->PrintedLines(),
              QStringList({QStringLiteral("Saline"), QStringLiteral("Oxygen")}));
    // The apostrophe would end the SQL string early if the value were pasted in. Bound, it is just
    // a ward that has no charges.
    EXPECT_EQ(Layout(QStringLiteral("Items.rpt"), layout, {QStringLiteral("O'Brien"), 2000})->PrintedLines(),
              QStringList(QStringLiteral("No records for the chosen criteria.")));
    try {
        // PageCount() makes the report read its data, so the unknown name is met whether it is
        // looked for at opening or at reading.
        Layout(QStringLiteral("Bad.rpt"), QStringLiteral(R"~({"data": {"sql": "SELECT @Nobody AS X"}})~"))->PageCount();
        ADD_FAILURE() << "an unknown @name was accepted";
    } catch (const report::Error& e) {
        // The message has to name the parameter, so that whoever wrote the layout can find it.
        EXPECT_THAT(e.what(), HasSubstr("@Nobody"));
    }
}

TEST_F(ReportEngine, FaultsOfALayoutAreReportErrors) {
    // atOpen marks the faults that can be told from the layout alone: broken JSON, an unknown
    // paper or chart type, an expression that does not parse, a subreport that is not defined. An
    // unknown field, format or group name shows only when the text is worked out for a page.
    const struct {
        const char* name;
        const char* json;
        bool atOpen;
    } cases[] = {
        {"Broken.rpt", "{ \"title\": [", true},
        {"Paper.rpt", R"({"paper": {"size": "B7"}})", true},
        {"Expression.rpt", R"({"detail": {"text": "{1 +}"}})", true},
        {"Subreport.rpt", R"({"detail": {"subreport": "Fees"}})", true},
        {"Chart.rpt", R"({"detail": {"chart": {"type": "pie", "category": "A", "value": "B"}}})", true},
        {"Field.rpt", R"({"title": ["{NoSuchField}"]})", false},
        {"Format.rpt", R"({"title": ["{1:weird}"]})", false},
        {"Group.rpt", R"({"data": {"sql": "SELECT 1 AS A"}, "detail": {"text": "{sum(A, 'Ward')}"}})", false},
    };
    for (const auto& c : cases) {
        if (c.atOpen)
            EXPECT_THROW(Layout(QString::fromLatin1(c.name), QString::fromUtf8(c.json)), report::Error) << c.name;
        else
            EXPECT_THROW(Layout(QString::fromLatin1(c.name), QString::fromUtf8(c.json))->PageCount(), report::Error)
                << c.name;
    }
    EXPECT_THROW(Report::Open(QStringLiteral("Missing.rpt")), report::Error);
}

// A column width given as a bare number is a percentage of the room between the margins: 60 + 42 =
// 102 percent of 190 mm is 193.8 mm. Column widths with a unit are taken as they are, 150 + 45 =
// 195 mm. Bare numbers in fields and lines are millimetres. On Letter paper lying down, 11 inches
// less two margins of 0.5 leave 10, and 9 + 1.5 goes 0.5 inch too far, which is 12.7 mm.
TEST_F(ReportEngine, LayoutsWiderThanThePaperAreRefusedWithTheirOverflow) {
    // A4 portrait with 10 mm margins: 190 mm between the margins.
    const struct {
        const char* name;
        const char* json;
        const char* overflow;
    } cases[] = {
        {"Columns.rpt", R"({"paper": {"margins": "10mm"}, "columns": [{"field": "A", "width": 60}, {"field": "B", "width": 42}]})",
         "columns are 193.8 mm wide, 3.8 mm more than the 190.0 mm between the margins"},
        {"Lengths.rpt", R"({"paper": {"margins": "10mm"}, "columns": [{"field": "A", "width": "150mm"}, {"field": "B", "width": "45mm"}]})",
         "5.0 mm more than"},
        {"Field.rpt", R"({"paper": {"margins": "10mm"}, "reportHeader": {"height": 10, "fields": [{"x": 150, "y": 0, "width": 45, "text": "Reader"}]}})",
         "the field \"Reader\" ends 5.0 mm beyond the right margin"},
        {"Line.rpt", R"({"paper": {"margins": "10mm"}, "detail": {"height": 5, "lines": [{"x1": 0, "y1": 1, "x2": 200, "y2": 1}]}})",
         "a line ends 10.0 mm beyond the right margin"},
        {"Landscape.rpt", R"({"paper": {"size": "Letter", "orientation": "landscape", "margins": "0.5in"},
            "pageFooter": {"height": 5, "fields": [{"x": "9in", "y": 0, "width": "1.5in", "text": "Page"}]}})",
         "ends 12.7 mm beyond"},
    };
    for (const auto& c : cases) {
        try {
            Layout(QString::fromLatin1(c.name), QString::fromUtf8(c.json));
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const report::Error& e) {
            // The message must name the layout's file as well as the overflow, since one bad
            // layout has to be found among many.
            EXPECT_THAT(std::string(e.what()), HasSubstr(c.name)) << c.name;
            EXPECT_THAT(std::string(e.what()), HasSubstr(c.overflow)) << c.name;
        }
    }
    // Exactly the width between the margins fits.
    EXPECT_NO_THROW(Layout(QStringLiteral("Full.rpt"),
                           QStringLiteral(R"({"columns": [{"field": "A", "width": 50}, {"field": "B", "width": 50}]})")));
}

TEST_F(ReportEngine, EveryInstalledLayoutFitsItsPaper) {
    const QDir reports(TestsPath("/../Reports"));
    // The folder set in SetUp() gives way to the installed one for this test, so that each file
    // opens by its bare name. Opening is enough, because the width check is made there.
    report::SetLayoutFolder(reports.path());
    int read = 0;
    // Only files of the folder itself are listed, so the shared SQL in subfolders is not opened as
    // a layout.
    for (const QString& file : reports.entryList(QDir::Files)) {
        if (file.endsWith(QLatin1String(".md"), Qt::CaseInsensitive)) continue;
        // Caught for each file, so one faulty layout is reported and the rest are still tried.
        try {
            Report::Open(file);
            ++read;
        } catch (const report::Error& e) {
            ADD_FAILURE() << std::string(e.what());
        }
    }
    // Without this a wrong or empty folder would let the test pass with nothing read.
    EXPECT_GT(read, 0);
}

// A table several layouts count alike is kept once beside them: a statement that names it reads it first, with the
// values the layout gives it, its own common tables may read it, and an edit of the shared file reaches every layout
// that names it.
TEST_F(ReportEngine, ASharedTableIsReadBeforeTheStatementAndAgainWhenItsFileChanges) {
    ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("shared")));
    // The file is closed when f goes out of scope at the end of each call, so the new text is on
    // disk before a report is opened. The leading remark shows that a shared file may begin with
    // an SQL comment.
    auto share = [&](const QString& select) {
        QFile f(File(QStringLiteral("shared/Beds.sql")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((QStringLiteral("-- The station's beds, as every census counts them\n") + select).toUtf8());
    };
    // This statement ends in a semicolon and the later one does not; the engine has to put either
    // in front of the layout's own statement.
    share(QStringLiteral("SELECT RoomID FROM BUILD_FILE..tbCoRoom WHERE StationID = @Station;\n"));
    // The layout names the shared table's @Station in its own terms.
    const QString layout = QStringLiteral(R"x({"parameters": ["Ward"],
        "data": [{"name": "Rows", "with": [{"name": "Beds", "Station": "UPPER(@Ward)"}],
                  "sql": ["WITH Named AS (SELECT RoomID FROM Beds WHERE RoomID LIKE 'ICU-%')",
                                                            "SELECT COUNT(*) AS N FROM Named"]}],
        "summary": {"text": "Beds: {N}"}})x");
    // "icu" becomes "ICU" through UPPER(@Ward) before it reaches @Station. The layout's own table
    // Named reads Beds, so Beds has to be defined ahead of it in the combined statement.
    EXPECT_EQ(Layout(QStringLiteral("Beds.rpt"), layout, {QStringLiteral("icu")})->PrintedLines(),
              QStringList{QStringLiteral("Beds: 15")});
    share(QStringLiteral("SELECT RoomID FROM BUILD_FILE..tbCoRoom WHERE StationID = @Station AND RoomID <> 'ICU-15'"));
    // Opened directly and not through Layout(), which would write the layout anew. Only the shared
    // file has changed, so the count can fall from 15 to 14 only if that file was read again.
    auto again = Report::Open(QStringLiteral("Beds.rpt"));
    again->SetConnection(&Db());
    again->ParameterFields()[0].AddCurrentValue(QStringLiteral("ICU"));
    EXPECT_EQ(again->PrintedLines(), QStringList{QStringLiteral("Beds: 14")});
    // A shared table without its file is named when the layout is opened.
    try {
        // Here "with" holds just a name, the short form for a shared table that is given no
        // values.
        Layout(QStringLiteral("Wards.rpt"), QStringLiteral(R"({"data": [{"with": ["Wards"], "sql": "SELECT 1"}]})"));
        ADD_FAILURE() << "opened without its shared table";
    } catch (const report::Error& e) {
        EXPECT_NE(std::string(e.what()).find("shared/Wards.sql"), std::string::npos) << e.what();
    }
}

// A layout is read once, but each opening is a report of its own, and a layout file edited on disk prints as edited.
TEST_F(ReportEngine, EachOpeningKeepsItsOwnValuesAndAnEditedLayoutIsReadAgain) {
    const QString layout = QStringLiteral(R"({"parameters": ["Ward"], "reportHeader": [{"text": "%1 {Ward}"}],
        "subreports": [{"name": "Beds", "parameters": ["Bed"], "reportHeader": [{"text": "Bed {Bed}"}]}]})");
    // Two reports are opened from one unchanged file; the checks below make sure that a value set
    // on one does not turn up in the other.
    auto first = Layout(QStringLiteral("Ward.rpt"), layout.arg(QStringLiteral("WARD")), {QStringLiteral("ICU")});
    auto second = Report::Open(QStringLiteral("Ward.rpt"));
    second->ParameterFields()[0].AddCurrentValue(QStringLiteral("NICU"));
    // The subreport belongs to the report it was opened from. The value must still be there when
    // that report prints, as "Bed 12" shows.
    second->OpenSubreport(QStringLiteral("Beds"))->ParameterFields()[0].AddCurrentValue(QStringLiteral("12"));
    EXPECT_FALSE(first->OpenSubreport(QStringLiteral("Beds"))->ParameterFields()[0].HasCurrentValue());
    // The bed was never set here, and an unset parameter prints as nothing, leaving "Bed " with
    // its blank.
    EXPECT_EQ(first->PrintedLines(), (QStringList{QStringLiteral("WARD ICU"), QStringLiteral("Bed ")}));
    EXPECT_EQ(second->PrintedLines(), (QStringList{QStringLiteral("WARD NICU"), QStringLiteral("Bed 12")}));
    // The same length of text, another word: no stale layout.
    auto edited = Layout(QStringLiteral("Ward.rpt"), layout.arg(QStringLiteral("ROOM")), {QStringLiteral("ICU")});
    // "ROOM" is as long as "WARD", so the file keeps its size and a change could not be told by
    // size alone.
    EXPECT_EQ(edited->PrintedLines(), (QStringList{QStringLiteral("ROOM ICU"), QStringLiteral("Bed ")}));
    // A report already open keeps the layout it was opened with, even after the file has been
    // replaced.
    EXPECT_EQ(first->PrintedLines().front(), QStringLiteral("WARD ICU"));
}

// The file is written once as Reports/Nurse24HrCensus.RPT and asked for with backslashes, with
// other cases of folder and file name, and with both kinds of slash in one path.
TEST_F(ReportEngine, LayoutIsFoundWithoutRegardToCaseOrSlashes) {
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Reports")));
    QFile f(QDir(program.path()).filePath(QStringLiteral("Reports/Nurse24HrCensus.RPT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"title": ["CENSUS"]})");
    f.close();
    // Drops the folder set in SetUp(), so that the given path alone has to lead to the file.
    report::SetLayoutFolder(QString());
    for (const QString& path : {program.path() + QStringLiteral("\\Reports\\Nurse24HrCensus.RPT"),
                                program.path() + QStringLiteral("/REPORTS/nurse24hrcensus.rpt"),
                                program.path() + QStringLiteral("\\reports/NURSE24HRCENSUS.Rpt")})
        EXPECT_EQ(Report::Open(path)->PrintedLines(), QStringList(QStringLiteral("CENSUS"))) << path.toStdString();
}

// ---- Printing ----

// The ink of a painted page: the leftmost and rightmost dark pixel within a band of rows and columns.
struct Ink {
    // -1 stands for no dark pixel found. A check that ink stays left of a bound would pass on it,
    // so the tests pair such a check with one for the least extent.
    int left = -1, right = -1;
};
// Coordinates are image pixels. The band is cut to the image first, so a caller may pass one that
// reaches over the edge; right and bottom are included.
Ink InkWithin(const QImage& image, const QRectF& pixels) {
    Ink ink;
    const int top = std::max(0, int(pixels.top())), bottom = std::min(image.height() - 1, int(pixels.bottom()));
    const int from = std::max(0, int(pixels.left())), to = std::min(image.width() - 1, int(pixels.right()));
    for (int y = top; y <= bottom; ++y)
        for (int x = from; x <= to; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                // The left edge is the smallest column over all rows, not the first one met: a
                // lower row may start further left.
                if (ink.left < 0 || x < ink.left) ink.left = x;
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

TEST_F(ReportEngine, PainterKeepsTextInsideItsBox) {
    // One row is enough: a right-aligned amount next to a left-aligned text, a centred title and a
    // right-aligned page footer cover the ways a text is placed.
    auto r = Layout(QStringLiteral("Geometry.rpt"), QStringLiteral(R"~({
        "paper": {"size": {"width": 120, "height": 80}, "margins": 10},
        "font": {"size": 10},
        "data": {"sql": "SELECT 'Ventilator' AS Item, 3100 AS Amount, 'HN2001' AS UserID"},
        "columns": [{"field": "Item", "width": 40}, {"field": "Amount", "format": "money", "width": 30},
                    {"field": "UserID", "width": 30}],
        "title": ["WARD CHARGES"],
        "pageFooter": {"text": "Page {PageNumber} of {PageCount}", "align": "right"}
    })~"));
    const report::Pages& pages = r->Laid();
    ASSERT_EQ(pages.pages.size(), 1u);
    const double scale = 8; // 576 dots to the inch
    QImage image((pages.paper * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in a block of its own, so it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        report::PaintPage(painter, pages.pages[0], scale);
    }
    const auto* amount = Find(*r, pages.pages[0], QStringLiteral("3,100.00"));
    const auto* user = Find(*r, pages.pages[0], QStringLiteral("HN2001"));
    const auto* title = Find(*r, pages.pages[0], QStringLiteral("WARD CHARGES"));
    const auto* page = Find(*r, pages.pages[0], QStringLiteral("Page 1 of 1"));
    // Fatal, because all four are dereferenced below.
    ASSERT_TRUE(amount && user && title && page);
    // left and right are page points and are scaled here; the rows come from the item's own box,
    // so ink of other lines is not counted unless it reaches into that box.
    auto inkOf = [&](const PageItem& item, double left, double right) {
        return InkWithin(image, QRectF(left * scale, item.rect.top() * scale, (right - left) * scale,
                                       item.rect.height() * scale));
    };
    // The amount ends at its box's right edge, and the next column's text starts after a gap.
    const Ink a = inkOf(*amount, amount->rect.left(), user->rect.left() - 0.1);
    // One pixel over is allowed for smoothed edges. The next check asks that the amount comes
    // within one point of the edge, so a text that was left-aligned fails.
    EXPECT_LE(a.right, amount->rect.right() * scale + 1);
    EXPECT_GE(a.right, amount->rect.right() * scale - scale);
    const Ink u = inkOf(*user, user->rect.left(), pages.paper.width());
    // At least two points must lie between the amount's last ink and the first ink of the next
    // column.
    EXPECT_GE(u.left - a.right, 2 * scale);
    // The title is centred on the paper.
    const Ink t = inkOf(*title, 0, pages.paper.width());
    // The middle of the ink may be one point off the middle of the paper.
    EXPECT_NEAR((t.left + t.right) / 2.0, pages.paper.width() * scale / 2, scale);
    // "Page N of M" ends inside the right margin.
    const Ink p = inkOf(*page, 0, pages.paper.width());
    // The paper is 120 mm wide and the margin 10 mm, or 28.3 points, so the right margin lies
    // about 311.8 points from the left. The footer's ink must end within the three points before
    // it.
    const double margin = pages.paper.width() - 10 * 72 / 25.4;
    EXPECT_LE(p.right, margin * scale + 1);
    EXPECT_GE(p.right, (margin - 3) * scale);
}


// The station draws its own Latin text unshaped; a report's text is printed in the font it was measured in all the
// same, so that it ends where its box does, whatever font the window or the application holds.
TEST_F(ReportEngine, APrintedTextIsDrawnAsItWasMeasuredWhateverTheStationsOwnFont) {
    // The text is full of pairs such as AV, WA and To, which kerning draws closer together, so
    // drawing it without shaping would change its width and show up in the pixels.
    auto r = Layout(QStringLiteral("Kerned.rpt"), QStringLiteral(R"~({
        "paper": {"size": {"width": 220, "height": 60}, "margins": 10},
        "font": {"family": "DejaVu Sans", "size": 12},
        "data": {"sql": "SELECT 'AVATAR WAVE Tolvaptan, Vaseline, YAWN' AS Item"},
        "columns": [{"field": "Item", "width": 100}]
    })~"));
    // Laid out once, before the application's font is changed. Both pictures are thus painted from
    // the same measured page, and a difference can only come from the painting.
    const report::Pages& pages = r->Laid();
    ASSERT_EQ(pages.pages.size(), 1u);
    const double scale = 8;
    const auto paint = [&] {
        QImage image((pages.paper * scale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        report::PaintPage(painter, pages.pages[0], scale);
        return image;
    };
    const QFont application = QApplication::font();
    // Painted first, under the unchanged font, as the picture to compare with.
    const QImage asMeasured = paint();
    QFont unshaped = application;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    QApplication::setFont(unshaped);
    const QImage underTheStationsFont = paint();
    // Put back before the comparison, so that later tests have the usual font whatever the result
    // is.
    QApplication::setFont(application);
    EXPECT_TRUE(underTheStationsFont == asMeasured);
}

TEST_F(ReportEngine, DirectPrintWithoutAPrinterSavesAPdfAndSaysWhere) {
    auto r = Layout(QStringLiteral("WardCharges.rpt"), WardChargesLayout(false), {true});
    // Announced before PrintOut(), because the message comes up during that call.
    prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation. The report was saved as ")
                                           + report::SpoolFolder());
    const QString file = r->PrintOut();
    // The path in the message and the path returned must be the same, so the user is sent to the
    // file that was really written.
    EXPECT_TRUE(prompter().Messages().back().text.endsWith(file));
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Print"));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << file.toStdString();
    // A PDF file begins with these five characters, so neither an empty file nor one of another
    // kind passes.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // The file lies in the spool folder and not in folder_, so it does not go away with the
    // fixture.
    pdf.remove();
}

TEST_F(ReportEngine, TheSpoolAndEverySlipInItAreTheStationAccountsAloneWhateverItsUmask) {
    // Plain creation under these masks would give files of mode 0644 and 0664 and folders of 0755
    // and 0775, so the 0600 and 0700 expected below show that the rights are set on purpose.
    for (const mode_t mask : {mode_t(0022), mode_t(0002)}) {
        SCOPED_TRACE(mask);
        // A new home for each mask, so that the spool folder is created again under it and not
        // found ready from the round before. The two scoped settings are declared later and so are
        // undone before this folder is deleted.
        QTemporaryDir home;
        owner_only::ScopedEnv data("XDG_DATA_HOME", home.path());
        owner_only::ScopedUmask umask(mask);
        auto r = Layout(QStringLiteral("WardCharges.rpt"), WardChargesLayout(false), {true});
        prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
        const QString file = r->PrintOut();
        // Makes sure that the spool really moved to the temporary home; otherwise the modes below
        // would be those of a folder made elsewhere.
        EXPECT_TRUE(file.startsWith(home.path()));
        EXPECT_EQ(owner_only::Mode(report::SpoolFolder()), 0700);
        EXPECT_EQ(owner_only::Mode(file), 0600);
    }
}

} // namespace

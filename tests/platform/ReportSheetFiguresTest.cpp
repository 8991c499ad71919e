// A report's totals in a saved workbook: each figure of a line or a label in a cell of its own, as a number with
// its words beside it, and a table's months headed by their names.
#include "QuellmarTest.h"
#include "SheetReader.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ReportSheetFigures : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        report::SetLayoutFolder(dir_.path());
    }
    void TearDown() override {
        report::SetLayoutFolder(QString());
        QuellmarTest::TearDown();
    }
    // The layout saved as a workbook and read back.
    std::map<QString, SheetCell> Saved(const QString& json) {
        QFile f(QDir(dir_.path()).filePath(QStringLiteral("Figures.rpt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json.toUtf8());
        f.close();
        auto r = report::Report::Open(QStringLiteral("Figures.rpt"));
        r->SetConnection(&Db());
        const QString book = QDir(dir_.path()).filePath(QStringLiteral("figures.xlsx"));
        r->ExportXlsx(book);
        lines_ = r->PrintedLines();
        return ReadSheet(book);
    }
    // The sheet row whose first cell holds `first`, its cells as "text …" and "number … format" joined by " | ".
    static std::string RowStarting(const std::map<QString, SheetCell>& cells, const QString& first) {
        for (const auto& [ref, c] : cells) {
            if (!ref.startsWith(u'A') || c.value != first) continue;
            QStringList out;
            for (const SheetCell& cell : SheetRow(cells, ref.mid(1).toInt()))
                out << (cell.value.isEmpty() ? QStringLiteral("(empty)")
                        : cell.number ? QStringLiteral("number ") + QString::number(cell.value.toDouble(), 'g', 6) +
                                            (cell.format.isEmpty() ? QString() : u' ' + cell.format)
                                      : QStringLiteral("text ") + cell.value);
            return out.join(QStringLiteral(" | ")).toStdString();
        }
        return QStringLiteral("(no row starting with %1)").arg(first).toStdString();
    }
    QTemporaryDir dir_;
    QStringList lines_;
};

// Three patients of two classes, one gone home: a census's closing line, a group's count, a rate and a label with
// its total beside a column.
const QString kCensus = QStringLiteral(R"~({
    "data": [{"name": "Patients", "sql": "SELECT 'ICU-01' AS Room, 'Private' AS Class, 'East' AS Wing, 0 AS Out UNION ALL SELECT 'ICU-02', 'Private', 'East', 1 UNION ALL SELECT 'ICU-03', 'Service', 'West', 0"}],
    "columns": [{"field": "Room", "caption": "Room"}, {"field": "Class", "caption": "Class"}, {"field": "Wing", "caption": "Wing"},
                {"field": "Out", "caption": "Out"}],
    "groups": [{"field": "Class", "footer": {"text": "{Class}: {count(Room)}"}}],
    "summary": [{"text": "In the unit at 12:00 AM: {count(Room)}     Out: {sum(Out)}     Gone home: {sum(Out) / count(Room):#,##0.0 %}"},
                {"label": "All patients: {count(Room)} rooms", "cells": {"Out": "{sum(Out)}"}},
                {"text": "Printed for {Class} at {3:#,##0.00} a day"}]
})~");

TEST_F(ReportSheetFigures, EachFigureOfALineStandsInACellOfItsOwnAsANumberWithItsWordsBeforeIt) {
    const auto cells = Saved(kCensus);
    ASSERT_TRUE(lines_.contains(QStringLiteral("In the unit at 12:00 AM: 3     Out: 1     Gone home: 33.3 %")))
        << lines_.join(u'\n').toStdString();
    EXPECT_EQ(RowStarting(cells, QStringLiteral("In the unit at 12:00 AM:")),
              std::string("text In the unit at 12:00 AM: | number 3 | text Out: | number 1 | text Gone home: | number "
                          "0.333 #,##0.0 %"));
    // A group's count beside the group's name.
    EXPECT_EQ(RowStarting(cells, QStringLiteral("Private:")), std::string("text Private: | number 2"));
    EXPECT_EQ(RowStarting(cells, QStringLiteral("Service:")), std::string("text Service: | number 1"));
    // A label's figure before the row's first cell, its closing words after it; the cell in its column.
    EXPECT_EQ(RowStarting(cells, QStringLiteral("All patients:")),
              std::string("text All patients: | number 3 | text rooms | number 1"));
    // Words around a figure and a name: the name stays in the words.
    EXPECT_EQ(RowStarting(cells, QStringLiteral("Printed for Service at")),
              std::string("text Printed for Service at | number 3 #,##0.00 | text a day"));
}

// A label whose pieces would run into the row's first cell stays one text, and a line without a figure too.
TEST_F(ReportSheetFigures, ALabelWithoutRoomBeforeItsCellsAndALineOfWordsStayOneText) {
    const auto cells = Saved(QStringLiteral(R"~({
        "data": [{"name": "Rows", "sql": "SELECT 'ICU-01' AS Room, 2 AS Days"}],
        "columns": [{"field": "Room", "caption": "Room"}, {"field": "Days", "caption": "Days"}],
        "reportHeader": {"text": "Rooms of {Room}"},
        "summary": {"label": "Rooms: {count(Room)}, days {sum(Days)}", "cells": {"Days": "{sum(Days)}"}}
    })~"));
    EXPECT_EQ(RowStarting(cells, QStringLiteral("Rooms of ICU-01")), std::string("text Rooms of ICU-01"));
    EXPECT_EQ(RowStarting(cells, QStringLiteral("Rooms: 1, days 2")), std::string("text Rooms: 1, days 2 | number 2"));
}

// A year's income by month: the columns are headed by the months' names and year, in the month's order, on paper
// and as texts in the workbook.
TEST_F(ReportSheetFigures, MonthsHeadTheirColumnsByNameAndYear) {
    const auto cells = Saved(QStringLiteral(R"~({
        "data": [{"name": "Charges", "sql": "SELECT 'Laboratory' AS Department, '2026-10-01 00:00:00.000' AS Month, 350 AS Amount UNION ALL SELECT 'Laboratory', '2026-09-01 00:00:00.000', 700 UNION ALL SELECT 'Laboratory', '2026-12-01 00:00:00.000', 120"}],
        "summary": {"crosstab": {"source": "Charges", "rows": "Department", "columns": "date(Month)", "columnFormat": "mmmm yyyy",
                                 "value": "Amount", "function": "sum", "format": "#,##0.00", "corner": "Department", "totals": true}}
    })~"));
    EXPECT_TRUE(lines_.contains(QStringLiteral("Department | September 2026 | October 2026 | December 2026 | Total")))
        << lines_.join(u'\n').toStdString();
    EXPECT_EQ(
        RowStarting(cells, QStringLiteral("Department")),
        std::string("text Department | text September 2026 | text October 2026 | text December 2026 | text Total"));
    EXPECT_EQ(RowStarting(cells, QStringLiteral("Laboratory")),
              std::string("text Laboratory | number 700 #,##0.00 | number 350 #,##0.00 | number 120 #,##0.00 | number "
                          "1170 #,##0.00"));
}

} // namespace

// What a page holds when the figures or the names are wider than the paper allows: a figure is never cut, a joined
// name breaks at its hyphen, a form's closing lines never stand alone, and a layout is read once.
#include "QuellmarTest.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class ReportFit : public QuellmarTest {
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
    void Write(const QString& name, const QString& json) {
        QFile f(QDir(dir_.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json.toUtf8());
    }
    std::shared_ptr<report::Report> Open(const QString& name, const QString& json) {
        Write(name, json);
        auto r = report::Report::Open(name);
        r->SetConnection(&Db());
        return r;
    }
    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QTemporaryDir dir_;
};

// Eight departments over 26 weeks, each week's figure six digits: the departments' totals run to eight digits.
QString HalfAYearOfIncome() {
    static const char* departments[] = {"ICU Services", "Heart Station", "ICU Supplies", "ICU Pharmacy",
                                        "Laboratory",   "X-Ray",         "Equipment",    "Central Supply"};
    QStringList rows;
    for (int w = 0; w < 26; ++w)
        for (int d = 0; d < 8; ++d)
            rows << QStringLiteral("SELECT '%1' AS Department, '%2' AS WeekOf, %3 AS Amount")
                        .arg(QString::fromLatin1(departments[d]), QDate(2026, 6, 1).addDays(7 * w).toString(Qt::ISODate))
                        .arg(335653.33 + d * 1000.1 + w * 0.1, 0, 'f', 2);
    return QStringLiteral(R"~({
        "paper": {"size": "Letter", "orientation": "portrait", "margins": [12, 12, 12, 12]},
        "font": {"family": "Arial", "size": 8},
        "data": [{"name": "Charges", "sql": "%1"}],
        "pageFooter": {"text": "Page {PageNumber} of {PageCount}", "align": "right"},
        "summary": {"crosstab": {"source": "Charges", "rows": "Department", "columns": "date(WeekOf)",
                                 "columnFormat": "mm/dd", "value": "Amount", "function": "sum", "format": "#,##0.00",
                                 "corner": "Department", "totals": true, "fit": "shrink"}}
    })~").arg(rows.join(QStringLiteral(" UNION ALL ")));
}

// Half a year of weeks does not fit the width even in the smallest letters: the weeks go on over further pages,
// each naming the departments again, and every figure stands whole in its cell, down to the grand total.
TEST_F(ReportFit, ACrossTabTooWideForItsPaperGoesOnOverPagesWithEveryFigureWhole) {
    auto r = Open(QStringLiteral("Income.rpt"), HalfAYearOfIncome());
    const QStringList text = r->PageText();
    const QString all = text.join(u'\n');
    EXPECT_TRUE(r->Misfits().isEmpty()) << r->Misfits().join(u'\n').toStdString();
    ASSERT_GE(r->PageCount(), 2) << all.toStdString();
    // Every page names the departments and heads its weeks; each week heads one column only once.
    for (int p = 0; p < r->PageCount(); ++p) {
        QStringList page;
        for (const report::PageItem& item : r->Laid().pages[p].items)
            page << item.text;
        EXPECT_TRUE(page.contains(QStringLiteral("Central Supply"))) << "page " << p + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Department"))) << "page " << p + 1;
    }
    for (int w = 0; w < 26; ++w)
        EXPECT_EQ(text.filter(QRegularExpression(QStringLiteral("(^| \\| )%1( \\| |$)")
                                                     .arg(QDate(2026, 6, 1).addDays(7 * w).toString(QStringLiteral("MM/dd")))))
                      .size(),
                  1);
    // The department's total and the weeks' grand total, whole.
    double services = 0, grand = 0;
    for (int w = 0; w < 26; ++w)
        for (int d = 0; d < 8; ++d) {
            const double amount = std::round((335653.33 + d * 1000.1 + w * 0.1) * 100) / 100;
            if (d == 0) services += amount;
            grand += amount;
        }
    const QString servicesTotal = QLocale(QLocale::English).toString(services, 'f', 2);
    const QString grandTotal = QLocale(QLocale::English).toString(grand, 'f', 2);
    EXPECT_FALSE(text.filter(QRegularExpression(QStringLiteral("^ICU Services \\| .*%1$").arg(QRegularExpression::escape(servicesTotal)))).isEmpty())
        << servicesTotal.toStdString() << "\n" << all.toStdString();
    EXPECT_FALSE(text.filter(QRegularExpression(QStringLiteral("^Total \\| .*%1$").arg(QRegularExpression::escape(grandTotal)))).isEmpty())
        << grandTotal.toStdString() << "\n" << all.toStdString();
}

// The workbook gets the figures the paper shows: totals of amounts to the cent, without the sum's float noise.
TEST_F(ReportFit, AWorkbookGetsTotalsOfAmountsToTheCent) {
    auto r = Open(QStringLiteral("Income.rpt"), HalfAYearOfIncome());
    const QString xlsx = Path(QStringLiteral("income.xlsx"));
    r->ExportXlsx(xlsx);
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    // However long the machine takes: the answer is the unpacking's end.
    ASSERT_TRUE(unzip.waitForFinished(-1));
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    ASSERT_TRUE(sheet.contains(QStringLiteral("<v>335653.33</v>"))) << sheet.left(2000).toStdString();
    // Each figure is the amount to the cent (the writer may spell the nearest double with sixteen digits).
    int figures = 0;
    static const QRegularExpression value(QStringLiteral(R"(<v>(-?[\d.]+)</v>)"));
    for (auto it = value.globalMatch(sheet); it.hasNext(); ++figures) {
        const double v = it.next().captured(1).toDouble();
        EXPECT_EQ(std::round(v * 100) / 100, v) << QString::number(v, 'g', 17).toStdString();
    }
    EXPECT_GT(figures, 26 * 8);
}

// A joined surname breaks at its hyphen when the column is too narrow for it, never inside one of its names.
TEST_F(ReportFit, AJoinedNameBreaksAtItsHyphen) {
    auto r = Open(QStringLiteral("Names.rpt"), QStringLiteral(R"~({
        "font": {"family": "Arial", "size": 9},
        "data": [{"name": "Patients", "sql": "SELECT 'Bartolome-Encarnacion, Maria' AS Name, '2612001' AS IdNum"}],
        "columns": [{"field": "Name", "caption": "Patient", "width": "24mm"}, {"field": "IdNum", "caption": "Adm. #"}]
    })~"));
    const QStringList lines = r->PrintedLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Bartolome- | 2612001"))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(r->Misfits().isEmpty()) << r->Misfits().join(u'\n').toStdString();
}

// A form whose closing lines do not fit under its last item takes that item over with them: no page holds only the
// captions and the signature lines, and each further page names the patient.
TEST_F(ReportFit, AFormsClosingLinesTakeTheLastItemAlong) {
    auto r = Open(QStringLiteral("Slip.rpt"), QStringLiteral(R"~({
        "paper": {"size": {"width": 139.7, "height": 215.9}, "orientation": "landscape", "margins": [8, 10, 8, 10]},
        "data": [{"name": "Items", "sql": "SELECT 1 AS N, 'Gauze' AS Item, 35 AS Amount UNION ALL SELECT 2, 'Saline', 110 UNION ALL SELECT 3, 'Oxygen', 1200"}],
        "columns": [{"field": "N", "caption": "#", "width": 10}, {"field": "Item", "caption": "Item"},
                    {"field": "Amount", "caption": "Amount", "width": 20, "format": "money"}],
        "reportHeader": {"height": 96, "fields": [{"x": 0, "y": 0, "width": 100, "text": "Patient: Santos, Maria"}]},
        "pageHeader": [{"text": "Santos, Maria (continued)", "suppress": "PageNumber = 1"}, {"captions": true, "bold": true}],
        "summary": {"label": "Total", "cells": {"Amount": "{sum(Amount):money}"}, "bold": true},
        "reportFooter": [{"text": "Prepared by: Dela Cruz, Maria", "spaceBefore": 4},
                         {"text": "Received by cashier: ____________________", "spaceBefore": 4}]
    })~"));
    const QStringList text = r->PageText();
    ASSERT_EQ(r->PageCount(), 2) << text.join(u'\n').toStdString();
    const qsizetype second = text.indexOf(QStringLiteral("--- page 2 of 2 ---"));
    const QStringList page2 = text.mid(second);
    EXPECT_TRUE(page2.contains(QStringLiteral("Santos, Maria (continued)"))) << text.join(u'\n').toStdString();
    EXPECT_TRUE(page2.contains(QStringLiteral("3 | Oxygen | 1,200.00"))) << text.join(u'\n').toStdString();
    EXPECT_TRUE(page2.contains(QStringLiteral("Received by cashier: ____________________")));
    // The name on the further page stands above the captions, clear of them.
    const report::Page& p = r->Laid().pages[1];
    double nameBottom = 0, captionsTop = 1e9;
    for (const report::PageItem& item : p.items) {
        if (item.text == QStringLiteral("Santos, Maria (continued)")) nameBottom = item.rect.bottom();
        if (item.text == QStringLiteral("Item")) captionsTop = item.rect.top();
    }
    EXPECT_LE(nameBottom, captionsTop + 0.01);
    EXPECT_TRUE(r->Misfits().isEmpty()) << r->Misfits().join(u'\n').toStdString();
}

// A table's last line never stands alone on a page: the line above goes over with it.
TEST_F(ReportFit, ATablesLastLineNeverStandsAloneOnAPage) {
    for (int rows = 20; rows <= 80; ++rows) {
        QStringList results;
        for (int e = 0; e < rows; ++e)
            results << QStringLiteral("SELECT 'Exam %1' AS Exam, '2026-12-10' AS Taken, '4.%2' AS Result")
                           .arg(e, 2, 10, QChar(u'0'))
                           .arg(e % 10);
        auto r = Open(QStringLiteral("Table%1.rpt").arg(rows), QStringLiteral(R"~({
            "paper": {"size": "A5", "orientation": "portrait"},
            "data": [{"name": "Results", "sql": "%1"}],
            "reportHeader": {"text": "Results of Santos, Maria"},
            "summary": {"crosstab": {"source": "Results", "rows": "Exam", "columns": "date(Taken)", "columnFormat": "date",
                                     "value": "Result", "function": "first", "corner": "Examination", "fit": "continue"}}
        })~").arg(results.join(QStringLiteral(" UNION ALL "))));
        const report::Pages& pages = r->Laid();
        for (size_t p = 1; p < pages.pages.size(); ++p) {
            int exams = 0;
            for (const report::PageItem& item : pages.pages[p].items)
                if (item.text.startsWith(QStringLiteral("Exam "))) ++exams;
            EXPECT_NE(exams, 1) << rows << " rows, page " << p + 1 << "\n" << r->PageText().join(u'\n').toStdString();
        }
    }
}

// A layout is read from its file once; a file that keeps its time and size is not read again, and one that
// changes is.
TEST_F(ReportFit, ALayoutIsReadOnceAndAgainWhenItsFileChanges) {
    const QString layout = QStringLiteral(R"({"reportHeader": [{"text": "%1"}]})");
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
    auto stamp = [&](const QDateTime& when) {
        QFile f(Path(QStringLiteral("Census.rpt")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    };
    Write(QStringLiteral("Census.rpt"), layout.arg(QStringLiteral("WARD")));
    stamp(yesterday);
    EXPECT_EQ(report::Report::Open(QStringLiteral("Census.rpt"))->PrintedLines(), QStringList(QStringLiteral("WARD")));
    // The same time and size: the layout as read.
    Write(QStringLiteral("Census.rpt"), layout.arg(QStringLiteral("ROOM")));
    stamp(yesterday);
    EXPECT_EQ(report::Report::Open(QStringLiteral("Census.rpt"))->PrintedLines(), QStringList(QStringLiteral("WARD")));
    // Saved again: read again.
    stamp(yesterday.addSecs(60));
    EXPECT_EQ(report::Report::Open(QStringLiteral("Census.rpt"))->PrintedLines(), QStringList(QStringLiteral("ROOM")));
}

} // namespace

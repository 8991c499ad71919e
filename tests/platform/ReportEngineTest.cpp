#include "QuellmarTest.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gmock/gmock.h>

using report::PrintedRow;
using report::Report;
using ::testing::ElementsAre;

namespace {

// Three wards' charges, ordered by ward as a grouped layout needs.
constexpr char kChargesSql[] =
    R"("SELECT 'ICU-A' AS Ward, 'Oxygen' AS Item, '2026-12-11 08:05:00.000' AS Posted, 1200.5 AS Amount
  UNION ALL SELECT 'ICU-A', 'Gauze', '2026-12-11 14:40:00.000', 35
  UNION ALL SELECT 'ICU-B', 'Saline', '2026-12-12 07:00:00.000', 1000 WHERE ? = 'ALL'
  ORDER BY 1, 3")";

class ReportEngine : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        report::SetLayoutFolder(folder_.path());
    }
    void TearDown() override {
        report::SetLayoutFolder(QString());
        QuellmarTest::TearDown();
    }
    void WriteLayout(const QString& name, const QString& json) {
        QFile f(QDir(folder_.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json.toUtf8());
    }
    std::shared_ptr<Report> ChargesReport(const QString& scope = QStringLiteral("ALL")) {
        WriteLayout(QStringLiteral("WardCharges.rpt"), QStringLiteral(R"({
            "parameters": ["Scope"],
            "title": ["{HospitalName}", "WARD CHARGES"],
            "header": ["Scope: {Scope}"],
            "data": {"sql": %1, "bind": ["Scope"]},
            "columns": [{"field": "Posted", "caption": "Posted", "format": "datetime"},
                        {"field": "Item", "caption": "Item"},
                        {"field": "Amount", "caption": "Amount", "format": "money"}],
            "groups": [{"field": "Ward", "header": "Ward {Ward}", "footer": "Ward {Ward} total",
                        "totals": [{"column": "Amount", "function": "sum"}]}],
            "totals": {"label": "Grand total", "columns": [{"column": "Amount", "function": "sum"}]},
            "footer": ["-- end --"]
        })")
                                                           .arg(QString::fromLatin1(kChargesSql)));
        auto r = Report::Open(QStringLiteral("C:\\Quellmar\\Reports\\WARDCHARGES.RPT"));
        r->SetHospitalName(QStringLiteral("St. Luke's Medical Center"));
        r->ParameterFields()[0].AddCurrentValue(scope);
        return r;
    }
    QTemporaryDir folder_;
};

TEST_F(ReportEngine, GroupedLayoutPrintsHeadersDetailsGroupTotalsAndGrandTotal) {
    auto r = ChargesReport();
    EXPECT_THAT(r->PrintedLines(),
                ElementsAre("St. Luke's Medical Center", "WARD CHARGES", "Scope: ALL", "Posted | Item | Amount",
                            "Ward ICU-A", "12/11/2026 08:05:00 AM | Oxygen | 1,200.50",
                            "12/11/2026 02:40:00 PM | Gauze | 35.00", "Ward ICU-A total |  | 1,235.50", "Ward ICU-B",
                            "12/12/2026 07:00:00 AM | Saline | 1,000.00", "Ward ICU-B total |  | 1,000.00",
                            "Grand total |  | 2,235.50", "-- end --"));
    const auto& rows = r->PrintedRows();
    EXPECT_EQ(rows[4].kind, PrintedRow::Kind::GroupHeader);
    EXPECT_EQ(rows[7].kind, PrintedRow::Kind::GroupFooter);
    EXPECT_EQ(rows[11].kind, PrintedRow::Kind::Total);
    EXPECT_DOUBLE_EQ(rows[11].values[2].toDouble(), 2235.5);
}

TEST_F(ReportEngine, ParameterValueIsBoundIntoTheDataNotPastedIntoIt) {
    // A value with an apostrophe selects nothing instead of breaking the statement.
    auto r = ChargesReport(QStringLiteral("O'Brien"));
    const QStringList lines = r->PrintedLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Scope: O'Brien")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Grand total |  | 1,235.50")));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Saline")));
}

TEST_F(ReportEngine, NoRowsPrintsNoGroupsAndAZeroTotal) {
    WriteLayout(QStringLiteral("Empty.rpt"), QStringLiteral(R"({
        "data": {"sql": "SELECT Remarks, 1 AS N FROM STATION..tbStationLogs WHERE 1 = 0"},
        "columns": [{"field": "Remarks"}, {"field": "N", "format": "#,##0"}],
        "groups": [{"field": "Remarks", "footer": "x", "totals": [{"column": "N", "function": "count"}]}],
        "totals": {"label": "Entries", "columns": [{"column": "N", "function": "count"}]}
    })"));
    EXPECT_THAT(Report::Open(QStringLiteral("empty.RPT"))->PrintedLines(), ElementsAre("Remarks | N", "Entries | 0"));
}

TEST_F(ReportEngine, LayoutIsFoundWithoutRegardToCaseOrSlashes) {
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Reports")));
    QFile f(QDir(program.path()).filePath(QStringLiteral("Reports/Nurse24HrCensus.RPT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"title": ["CENSUS"]})");
    f.close();
    report::SetLayoutFolder(QString());
    for (const QString& path : {program.path() + QStringLiteral("\\Reports\\Nurse24HrCensus.RPT"),
                                program.path() + QStringLiteral("/REPORTS/nurse24hrcensus.rpt"),
                                program.path() + QStringLiteral("\\reports/NURSE24HRCENSUS.Rpt")})
        EXPECT_THAT(Report::Open(path)->PrintedLines(), ElementsAre("CENSUS")) << path.toStdString();
}

TEST_F(ReportEngine, FaultsOfALayoutAreReportErrors) {
    WriteLayout(QStringLiteral("Broken.rpt"), QStringLiteral("{ \"title\": ["));
    WriteLayout(QStringLiteral("UnknownField.rpt"), QStringLiteral(R"({"title": ["{NoSuchField}"]})"));
    WriteLayout(QStringLiteral("BadTotal.rpt"),
                QStringLiteral(R"({"columns": [{"field": "A"}], "totals": {"columns": [{"column": "B"}]}})"));
    WriteLayout(QStringLiteral("BadSql.rpt"),
                QStringLiteral(R"({"data": {"sql": "SELECT * FROM STATION..tbNoSuch"}})"));
    EXPECT_THROW(Report::Open(QStringLiteral("Missing.rpt")), report::Error);
    EXPECT_THROW(Report::Open(QStringLiteral("Broken.rpt")), report::Error);
    EXPECT_THROW(Report::Open(QStringLiteral("BadTotal.rpt")), report::Error);
    EXPECT_THROW(Report::Open(QStringLiteral("UnknownField.rpt"))->PrintedRows(), report::Error);
    EXPECT_THROW(Report::Open(QStringLiteral("BadSql.rpt"))->PrintedRows(), db::Error);
}

TEST_F(ReportEngine, SubreportPrintsAfterTheMainReportWithItsOwnParametersAndData) {
    WriteLayout(QStringLiteral("Bill.rpt"), QStringLiteral(R"({
        "parameters": ["IdNum"],
        "title": ["BILL OF {IdNum}"],
        "subreports": [{"name": "MedicalFee", "parameters": ["Doctor"],
                        "title": ["Fees of doctor {Doctor}"],
                        "data": {"sql": "SELECT Lastname FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?", "bind": ["Doctor"]},
                        "columns": [{"field": "Lastname", "caption": "Doctor"}]}]
    })"));
    auto r = Report::Open(QStringLiteral("bill.rpt"));
    r->ParameterFields()[0].AddCurrentValue(QStringLiteral("0000123"));
    EXPECT_THROW(r->OpenSubreport(QStringLiteral("HospitalBill")), report::Error);
    auto sub = r->OpenSubreport(QStringLiteral("medicalfee"));
    sub->ParameterFields()[0].AddCurrentValue(QStringLiteral("109"));
    const QStringList lines = r->PrintedLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("BILL OF 0000123"));
    EXPECT_EQ(lines[1], QStringLiteral("Fees of doctor 109"));
    EXPECT_EQ(lines[3], QStringLiteral("O'Brien"));
    EXPECT_EQ(r->PrintedRows()[3].subreport, QStringLiteral("MedicalFee"));
}

TEST_F(ReportEngine, DirectPrintWithoutAPrinterSpoolsAPdf) {
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull()) << "this machine has a printer";
    auto r = ChargesReport();
    const QString file = r->PrintOut();
    EXPECT_TRUE(file.startsWith(report::SpoolFolder())) << file.toStdString();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    pdf.remove();
}

TEST_F(ReportEngine, ExportsWriteRealPdfAndExcelFiles) {
    auto r = ChargesReport();
    const QString pdf = QDir(folder_.path()).filePath(QStringLiteral("charges.pdf"));
    const QString xlsx = QDir(folder_.path()).filePath(QStringLiteral("charges.xlsx"));
    r->ExportPdf(pdf);
    r->ExportXlsx(xlsx);
    QFile p(pdf), x(xlsx);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_TRUE(p.read(5) == "%PDF-");
    EXPECT_TRUE(x.read(2) == "PK"); // an Office Open XML package
    EXPECT_THROW(r->ExportXlsx(QDir(folder_.path()).filePath(QStringLiteral("no/such/folder/x.xlsx"))), report::Error);
}

TEST_F(ReportEngine, DocumentCarriesTheColumnHeaderAsARepeatedTableHeader) {
    auto doc = ChargesReport()->Document();
    const QString plain = doc->toPlainText();
    EXPECT_TRUE(plain.contains(QStringLiteral("WARD CHARGES")));
    EXPECT_TRUE(plain.contains(QStringLiteral("1,200.50")));
    EXPECT_TRUE(plain.contains(QStringLiteral("-- end --")));
    const auto frames = doc->rootFrame()->childFrames();
    ASSERT_EQ(frames.size(), 1);
    auto* table = qobject_cast<QTextTable*>(frames[0]);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->format().headerRowCount(), 1);
    EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("Item"));
}

} // namespace

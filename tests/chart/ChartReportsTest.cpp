// The station reports of the chart's activity tab as a nurse prints them: the list, a double-click on a report,
// its prompt answered, the report it opens.
#include "ChartFixture.h"
#include "Golden.h"
#include "ReportValues.h"
#include "chart/ChartReports.h"
#include "core/UserRights.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/DialogAnswers.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReport.h"
#include "shell/frmReportDate.h"
#include "shell/frmReportViewer.h"

#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <functional>
#include <QListWidget>
#include <QTemporaryDir>

using namespace modGlobals;

namespace {

// Which prompt a report raises before it opens. Day is answered on frmReportDate with one date,
// Range on frmReport with a from and a to date, and None means no prompt is queued.
enum class Ask { None, Day, Range };

// Each test starts with the chart of 2612002 open and the station's globals set. A test queues the
// prompt's answer, double-clicks a row through DoubleClick, then looks at CurrentReport, the open
// viewers and the messages. SiteCode is not set here, so a test whose report depends on the site
// sets it first.
class ChartReports : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        chart_ = OpenChart(OpenList(), QStringLiteral("2612002"));
        ASSERT_TRUE(chart_);
        // The blanks around these three texts matter. Rows() expects them trimmed in types 0 and
        // 2, yet type 3 at NUV sends " Intensive Care Unit " with its blanks, so trimming the
        // globals would hide that difference.
        HospitalName = QStringLiteral(" Quellmar General Hospital ");
        HospitalAddress = QStringLiteral(" 1 Rizal Avenue ");
        StationName = QStringLiteral(" Intensive Care Unit ");
        ShowAmounts = true;
        // Right 18 opens the detailed income report (type 8) and right 21 the summary (type 9).
        // Without them those rows of Rows() would be refused before their prompt.
        GiveRights(QStringLiteral("|1|18|21"));
    }
    void TearDown() override {
        // The layout folder and CurrentReport are not members of the fixture and would carry over
        // into the next test, with the folder naming a temporary directory that is deleted with
        // this object.
        report::SetLayoutFolder(QString());
        CurrentReport.reset();
        ChartTest::TearDown();
    }
    // Every layout the list opens stands in with sixteen parameter fields, so the report holds exactly the values
    // sent; `missing` is left out.
    void StandInLayouts(const QString& missing = {}) {
        ASSERT_TRUE(layouts_.isValid());
        QStringList fields;
        // The names go in quoted, so the file reads {"parameters": ["P1","P2", and so on up to
        // "P16"]}. Values() skips the fields that got no value; the longest list in Rows() has
        // five.
        for (int i = 1; i <= 16; ++i) fields << QStringLiteral("\"P%1\"").arg(i);
        for (const chart::ChartReport& r : chart::ChartReportTypes()) {
            const QString file = QString::fromLatin1(r.command.file);
            QFile f(QDir(layouts_.path()).filePath(file));
            // The left-out layout is deleted, not merely skipped, because an earlier call in the
            // same test may have written it. A later call without `missing` writes the file again
            // in full, which also mends a damaged one.
            if (file == missing) {
                f.remove();
                continue;
            }
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("{\"parameters\": [%1]}").arg(fields.join(u',')).toUtf8());
        }
        report::SetLayoutFolder(layouts_.path());
    }
    // The rights are numbers set apart by bars, as "|1|18|21". Only the table is changed and the
    // chart is not opened again, so the tests rely on the rights being read when the report is
    // run.
    void GiveRights(const QString& rights) {
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = 'N1001'"),
                     {rights});
    }
    // The station switches the list to its older form (every active row) and the chart initialises again.
    void UseOlderReportList() {
        // The order counts: the setting is stored, then read into the program, and only then does
        // Form_Initialize fill the list by it.
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET Value = '0' WHERE Field = 'ICUUseNewReportsSetting'"));
        LoadHospitalSettings();
        chart_->Form_Initialize();
    }
    // Row 0 holds the headings, so the reports begin at row 1. Column 3 is the name, column 1 the
    // hidden type.
    QStringList ListedNames() const {
        QStringList names;
        for (int r = 1; r < chart_->mshflexReports->Rows(); ++r) names << chart_->mshflexReports->TextMatrix(r, 3);
        return names;
    }
    // Gives the first row whose hidden type is exactly this text, so "1" does not find "14". No
    // match gives 0, the heading row, and callers must test for more than 0 before using it.
    int RowOfType(const QString& type) const {
        for (int r = 1; r < chart_->mshflexReports->Rows(); ++r)
            if (chart_->mshflexReports->TextMatrix(r, 1) == type) return r;
        return 0;
    }
    // The nurse double-clicks the report's row.
    void DoubleClick(const QString& type) {
        // A missing row fails the test but ends only this helper; the test itself goes on. The row
        // and column are set first because the handler is called directly, without a mouse click
        // to place them.
        const int row = RowOfType(type);
        ASSERT_GT(row, 0) << type.toStdString();
        chart_->mshflexReports->SetRow(row);
        chart_->mshflexReports->SetCol(3);
        chart_->mshflexReports_DblClick();
    }
    // Queues the answer before the double-click, since a modal prompt holds the caller until it is
    // closed. Button 0 accepts. For Day only `from` is used; `to` and `caption` count for Range
    // alone, and None queues nothing.
    void ExpectPrompt(Ask ask, QDate from, QDate to, const QString& caption = {}) {
        if (ask == Ask::Range)
            prompter().ExpectModal<frmReport>([=](frmReport& d) {
                // The lambda runs long after ExpectPrompt has returned, so it holds copies of the
                // dates and the caption; capturing by reference would leave it reading dead
                // arguments.
                EXPECT_EQ(d.windowTitle(), caption);
                d.dtpFrom->setDate(from);
                d.dtpTo->setDate(to);
                d.cmdOption[0]->click();
            });
        else if (ask == Ask::Day)
            prompter().ExpectModal<frmReportDate>([=](frmReportDate& d) {
                EXPECT_EQ(d.dtpDate->displayFormat(), QStringLiteral("MM/dd/yyyy"));
                d.dtpDate->setDate(from);
                d.cmdOption[0]->click();
            });
    }
    // Button 1 is Cancel on both forms. Whatever is not Range is taken as a day prompt, so None
    // must not be passed here.
    void ExpectCancelledPrompt(Ask ask) {
        if (ask == Ask::Range)
            prompter().ExpectModal<frmReport>([](frmReport& d) { d.cmdOption[1]->click(); });
        else
            prompter().ExpectModal<frmReportDate>([](frmReportDate& d) { d.cmdOption[1]->click(); });
    }
    // The values in field order, as text, a date reading "date 2026-12-09". A field sent an empty
    // text still has a value and is listed as "", as types 13 and 16 expect for their second one.
    static QStringList Values(report::Report& r) {
        QStringList out;
        for (const auto& p : r.ParameterFields())
            if (p.HasCurrentValue()) out << ValueText(p.CurrentValue());
        return out;
    }
    // The viewers are modeless and stay loaded after the double-click returns, so they are picked
    // out of all loaded forms by their class.
    static QList<frmReportViewer*> Viewers() {
        QList<frmReportViewer*> viewers;
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) viewers << v;
        return viewers;
    }
    static void CloseViewers() {
        // Viewers() hands back a list of its own, so unloading a form does not disturb the loop
        // over it.
        for (frmReportViewer* v : Viewers()) ui::Forms::Unload(v);
    }

    frmFinal* chart_ = nullptr;
    QTemporaryDir layouts_;
};

// Both pictures are brought to RGB32 first, so that a different storage format or alpha channel
// does not make equal colours differ.
bool SameImage(const QVariant& decoration, const QPixmap& expected) {
    return decoration.value<QPixmap>().toImage().convertToFormat(QImage::Format_RGB32) ==
           expected.toImage().convertToFormat(QImage::Format_RGB32);
}

// --- The list -------------------------------------------------------------------------------------------------

TEST_F(ChartReports, TheActivityTabListsTheActiveReportsByNameWithTheirTypeHidden) {
    struct Case {
        bool newerList;
        QStringList names;
    } cases[] = {
        {true,
         {"Census Report", "Census Report (All Stations)", "Diet List", "Discharged List", "Income Report (Detailed)",
          "Income Report (Summary)", "Level of Care", "List of Processed Requests", "List of Requests and Orders",
          "Patient Discharge Notice Status", "Patient List by Doctor", "Posted Medicines", "Posted Supplies",
          "Room Transfers by Date"}},
        // The older list shows every active row, also those never marked for the unit; the retired one stays out.
        {false,
         {"Census Report", "Census Report (All Stations)", "Diet List", "Discharged List", "Income Report (Detailed)",
          "Income Report (Summary)", "Level of Care", "List of Processed Requests", "List of Requests and Orders",
          "Nursing Care Plan", "Operating Room Schedule", "Patient Discharge Notice Status", "Patient List by Doctor",
          "Posted Medicines", "Posted Supplies", "Room Transfers by Date"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newerList);
        // The switch to the older list is never undone within the test, so the newer list has to
        // be checked first.
        if (!c.newerList) UseOlderReportList();
        ui::FlexGrid* grid = chart_->mshflexReports;
        EXPECT_EQ(ListedNames(), c.names);
        EXPECT_TRUE(grid->isEnabled());
        EXPECT_EQ(grid->Cols(), 4);
        EXPECT_EQ(grid->TextMatrix(0, 3), QStringLiteral("Report Name"));
        // Columns 0 and 1 have no width: the type in column 1 is hidden but still readable through
        // TextMatrix. With 15 twips to a pixel, 350 is no whole pixel and may come back as 345 or
        // 360, both within the allowed 15.
        const int widths[4] = {0, 0, 350, 4800};
        // Twips round to whole pixels on the screen.
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(grid->ColWidth(col), widths[col], 15) << col;
        EXPECT_EQ(grid->TextMatrix(RowOfType(QStringLiteral("14")), 3), QStringLiteral("Room Transfers by Date"));
        for (int r = 1; r < grid->Rows(); ++r) EXPECT_NEAR(grid->RowHeight(r), 280, 15) << r;
    }
    // The list lives on the activity tab.
    EXPECT_TRUE(chart_->tabSSTab1->widget(1)->isAncestorOf(chart_->mshflexReports));
}

// A report's type changed in the table since the last set-up is listed as the table now holds it, however close
// its text comes to the old one; the other rows stay as they were.
TEST_F(ChartReports, ATypeChangedSinceTheLastSetUpIsListedAnew) {
    ui::FlexGrid* grid = chart_->mshflexReports;
    // The row is looked up once and kept, because the list goes by name and only the type changes.
    // Looking it up by type again would fail as soon as the type is no longer 14.
    const int row = RowOfType(QStringLiteral("14"));
    ASSERT_GT(row, 0);
    const QStringList before = ListedNames();
    // The order is part of the test, as each set-up replaces the text of the case before: 14 after
    // -14, then 140, 14, 4 and 41 share digits, so a loose comparison would leave the old text
    // standing. A null shows as empty. The lowest 64-bit number is written as a subtraction
    // because its digits alone do not fit a signed literal.
    struct Case {
        QVariant stored;
        QString shown;
    } cases[] = {
        {-14, QStringLiteral("-14")},
        {14, QStringLiteral("14")},
        {140, QStringLiteral("140")},
        {14, QStringLiteral("14")},
        {4, QStringLiteral("4")},
        {41, QStringLiteral("41")},
        {0, QStringLiteral("0")},
        {QStringLiteral("14A"), QStringLiteral("14A")},
        {db::Null<int>(), QString()},
        {-9223372036854775807LL - 1, QStringLiteral("-9223372036854775808")},
        {14, QStringLiteral("14")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurse_ReportList SET ReportType = ? "
                                    "WHERE ReportName = 'Room Transfers by Date'"),
                     {c.stored});
        chart_->Form_Initialize();
        EXPECT_EQ(grid->TextMatrix(row, 1), c.shown);
        EXPECT_EQ(ListedNames(), before);
        EXPECT_EQ(grid->currentRow(), grid->Rows() - 1);
    }
}

// Whatever the nurse did with the list, each set-up shows every row at its height and places her on the last row,
// that row alone selected.
TEST_F(ChartReports, EachSetUpShowsEveryRowAtItsHeightAndPlacesTheNurseOnTheLastRow) {
    ui::FlexGrid* grid = chart_->mshflexReports;
    // The changes below touch rows 1, 2 and 3, and the last row must be another one for the
    // selection check to mean anything.
    ASSERT_GE(grid->Rows() - 1, 4);
    // What the nurse or the program may have left behind: nothing, a row of no height, a row
    // stretched by the table's own pixel height (40, against twips in SetRowHeight), another
    // current cell, the last row already current, an extra cell selected, and no selection at all.
    const std::function<void()> changes[] = {
        [] {},
        [grid] { grid->SetRowHeight(2, 0); },
        [grid] { grid->setRowHeight(3, 40); },
        [grid] {
            grid->SetRow(2);
            grid->SetCol(3);
        },
        [grid] { grid->setCurrentCell(grid->Rows() - 1, 3); },
        [grid] { grid->selectionModel()->select(grid->model()->index(1, 2), QItemSelectionModel::Select); },
        [grid] { grid->clearSelection(); },
    };
    int n = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(n++);
        change();
        chart_->Form_Initialize();
        const int last = grid->Rows() - 1;
        for (int r = 1; r <= last; ++r) {
            EXPECT_FALSE(grid->isRowHidden(r)) << r;
            EXPECT_NEAR(grid->RowHeight(r), 280, 15) << r;
            // Checked on every row, so a selection left from before the set-up fails as well as a
            // last row that is not selected.
            EXPECT_EQ(grid->selectionModel()->isRowSelected(r, QModelIndex()), r == last) << r;
        }
        EXPECT_EQ(grid->currentRow(), last);
        EXPECT_EQ(grid->currentColumn(), 2);
        // As placing her anew selects.
        const auto selected = [grid] {
            // Qt promises no order for the selected indexes, so they are sorted before two such
            // lists are compared.
            QModelIndexList indexes = grid->selectionModel()->selectedIndexes();
            std::sort(indexes.begin(), indexes.end());
            return indexes;
        };
        // The selection after set-up is kept, the last row is placed anew by hand, and both must
        // select the same cells. The check that it is not empty stops two empty selections from
        // passing as equal.
        const QModelIndexList placed = selected();
        grid->setCurrentCell(last, 2);
        EXPECT_EQ(placed, selected());
        EXPECT_FALSE(placed.isEmpty());
    }
}

TEST_F(ChartReports, EachRowShowsThePictureOfItsPlaceWithTheOverlaysOnRowsThreeAndFour) {
    const QList<QPixmap>& images = chart::ReportImages();
    ui::FlexGrid* grid = chart_->mshflexReports;
    ASSERT_GE(grid->Rows() - 1, 7);
    // Place 0 is only a filler, so that the index is the row number. Row 3 shows picture 2 with 3
    // laid over it, row 4 picture 5 with 4 over it, both counted from 0 here.
    const QPixmap expected[8] = {QPixmap(),
                                 images[0],
                                 images[1],
                                 chart::OverlayPicture(images[2], images[3]),
                                 chart::OverlayPicture(images[5], images[4]),
                                 images[4],
                                 images[6],
                                 images[7]};
    for (int r = 1; r <= 7; ++r)
        EXPECT_TRUE(SameImage(grid->item(r, 2)->data(Qt::DecorationRole), expected[r])) << r;
}

TEST_F(ChartReports, ThePictureOfARowGoesByItsPlaceAndNoneBeyondTheImageList) {
    struct Case {
        // In RowPicture the pictures count from 1: first the picture, then the overlay, 0 for
        // none. From row 6 on it is the row plus one, so row 15 takes 16, while row 16 would need
        // a seventeenth of sixteen and gets none. Row 4 needs picture 6, so with five images it
        // has none, though row 5 still has its own.
        int row, imageCount;
        chart::RowPicture picture;
    } cases[] = {
        {1, 16, {1, 0}}, {2, 16, {2, 0}}, {3, 16, {3, 4}},  {4, 16, {6, 5}}, {5, 16, {5, 0}},
        {6, 16, {7, 0}}, {9, 16, {10, 0}}, {15, 16, {16, 0}}, {16, 16, {}},  {4, 5, {}},
        {5, 5, {5, 0}},  {6, 6, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(chart::ReportRowPicture(c.row, c.imageCount), c.picture) << c.row;
}

TEST_F(ChartReports, AnOverlayShowsThePictureThroughItsWhite) {
    // Four pixels in a row: the first and last of the top picture stay pure white and let the blue
    // through, the second is red and the third one step short of white. Both of these must cover
    // the blue.
    QImage base(4, 1, QImage::Format_RGB32), top(4, 1, QImage::Format_RGB32);
    base.fill(qRgb(0, 0, 200));
    top.fill(Qt::white);
    top.setPixel(1, 0, qRgb(250, 0, 0));
    top.setPixel(2, 0, qRgb(254, 255, 255)); // nearly white still covers
    const QImage out =
        chart::OverlayPicture(QPixmap::fromImage(base), QPixmap::fromImage(top)).toImage().convertToFormat(
            QImage::Format_RGB32);
    EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 200));
    EXPECT_EQ(out.pixel(1, 0), qRgb(250, 0, 0));
    EXPECT_EQ(out.pixel(2, 0), qRgb(254, 255, 255));
    EXPECT_EQ(out.pixel(3, 0), qRgb(0, 0, 200));
}

TEST_F(ChartReports, WithoutAnyReportTheGridIsDisabledAndKeepsOneEmptyRowWithThePictureOne) {
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurse_ReportList SET RecordStatus = 0"));
    chart_->Form_Initialize();
    ui::FlexGrid* grid = chart_->mshflexReports;
    EXPECT_FALSE(grid->isEnabled());
    // The heading and one empty row.
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 3), QString());
    EXPECT_TRUE(SameImage(grid->item(1, 2)->data(Qt::DecorationRole), chart::ReportImages()[0]));
    // A double-click on the empty row opens nothing.
    grid->SetRow(1);
    chart_->mshflexReports_DblClick();
    EXPECT_FALSE(CurrentReport);
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(ChartReports, AReportListThatCannotBeReadLeavesTheRestOfTheChartSetUp) {
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbNurse_ReportList"));
    // The fixture has already set the chart up once with the table in place; in this second set-up
    // the read fails, and it must do so without a message.
    chart_->Form_Initialize();
    EXPECT_GT(chart_->lstListLaboratory->count(), 0);
    EXPECT_TRUE(prompter().Messages().empty());
}

// --- Running a report -----------------------------------------------------------------------------------------

struct Row {
    // The text of the list's hidden column, by which RunChartReport picks the report.
    const char* type;
    // Goes into SiteCode. One type can differ by site: type 1 opens CensusByStation_NUV.rpt at NUV
    // without asking, but ICUDailyCensus.rpt at BRAV after asking for a day.
    const char* site;
    Ask ask;
    // Compared only for a Range prompt; the day prompt's title is not checked.
    const char* promptCaption;
    const char* file;
    QStringList values; // "$ID": the chart's admission
    // Empty means that the viewer carries the report's own title.
    const char* caption;
    bool groupTree;
};

const QDate kFrom(2026, 12, 9);
const QDate kTo(2026, 12, 12);

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows{
        {"0", "NUV", Ask::None, "", "Diet_List.Rpt",
         {"ICU", "Quellmar General Hospital", "1 Rizal Avenue", "Intensive Care Unit - Diet List"}, "Diet List", false},
        {"1", "NUV", Ask::None, "", "CensusByStation_NUV.rpt", {"date 2026-12-12"}, "Census Report by Station", false},
        {"1", "BRAV", Ask::Day, "", "ICUDailyCensus.rpt", {"date 2026-12-09"}, "Daily Census Report", false},
        {"2", "NUV", Ask::Day, "", "NurseDischargeReport.rpt",
         {"Intensive Care Unit", "Quellmar General Hospital", "1 Rizal Avenue"}, "Discharged List", false},
        {"3", "NUV", Ask::Range, "ENTER Report Date", "List_Of_Proccess_Request_AllPatient.rpt",
         {"date 2026-12-09", "date 2026-12-12", "ICU", " Intensive Care Unit "}, "List of Request and Orders", true},
        {"3", "BRAV", Ask::None, "", "List_of_RequestOrders.Rpt", {"$ID"}, "", true},
        {"4", "NUV", Ask::None, "", "Posted Medicines.RPT", {"$ID", "true"}, "", false},
        {"5", "BRAV", Ask::None, "", "Posted Supplies.RPT", {"$ID", "true"}, "", false},
        {"6", "NUV", Ask::None, "", "List_Of_Proccess_Request_New.rpt", {"$ID", "ICU"}, "List of Processed Request",
         false},
        {"6", "BRAV", Ask::Range, "ENTER Report Date", "List_Of_Proccess_Request.rpt",
         {"date 2026-12-09", "date 2026-12-12", "ICU", "STATION ( ICU )", "AS OF 12/09/2026 - 12/12/2026"},
         "List of Processed Request", false},
        {"7", "NUV", Ask::None, "", "PatientDischargeNoticeStatus.RPT", {"ICU"}, "Patient Discharge Notice Status",
         false},
        {"8", "NUV", Ask::Range, "Enter Report Date for Income Report", "Nurse_Station_Income_Detailed.RPT",
         {"date 2026-12-09", "date 2026-12-12", "ICU", "true"}, "Income Report (Detailed)", false},
        {"9", "NUV", Ask::Range, "Enter Report Date for Income Report", "Nurse_Station_Income_Summary.RPT",
         {"date 2026-12-09", "date 2026-12-12", "ICU", "true"}, "Income Report (Summary)", false},
        {"10", "NUV", Ask::None, "", "LevelOfCare.RPT", {"ICU"}, "Level Of Care", false},
        {"13", "NUV", Ask::None, "", "CensusAllPatient_NUV.rpt", {"date 2026-12-12", ""}, "Census Report (All Station)",
         false},
        {"14", "NUV", Ask::Range, "Enter Report Date for Room Transfer", "DailySummaryOfRoomTransfer.rpt",
         {"date 2026-12-09", "date 2026-12-12", "2"}, "Room Transfer (By Date)", false},
        {"16", "NUV", Ask::None, "", "DoctorPxList.rpt", {"date 2026-12-12", ""}, "Patient List (Group by doctor)", true},
    };
    return rows;
}

TEST_F(ChartReports, EachReportTypeAsksItsPromptAndOpensItsLayoutWithItsValuesInAModelessViewer) {
    StandInLayouts();
    for (const Row& row : Rows()) {
        SCOPED_TRACE(std::string(row.type) + " " + row.site);
        SiteCode = QString::fromLatin1(row.site);
        // Cleared for each row, so that a report that opens nothing fails below and does not pass
        // on the report of the row before.
        CurrentReport.reset();
        ExpectPrompt(row.ask, kFrom, kTo, QString::fromUtf8(row.promptCaption));
        DoubleClick(QString::fromLatin1(row.type));
        // Nothing pending means that the queued prompt really came up and was answered.
        EXPECT_EQ(prompter().Pending(), 0);
        ASSERT_TRUE(CurrentReport);
        // The slash makes the whole file name count, not just its ending.
        EXPECT_TRUE(CurrentReport->FilePath().endsWith(QStringLiteral("/") + QString::fromLatin1(row.file)))
            << CurrentReport->FilePath().toStdString();
        // A copy, because the rows are shared and constant; "$ID" becomes the admission shown in
        // the chart.
        QStringList expected = row.values;
        expected.replaceInStrings(QStringLiteral("$ID"), chart_->txtId->text());
        EXPECT_EQ(Values(*CurrentReport), expected);
        const QList<frmReportViewer*> viewers = Viewers();
        ASSERT_EQ(viewers.size(), 1);
        const QString caption = QString::fromUtf8(row.caption);
        EXPECT_EQ(viewers[0]->windowTitle(), caption.isEmpty() ? CurrentReport->Title() : caption);
        EXPECT_EQ(viewers[0]->CRViewer1->DisplayGroupTree(), row.groupTree);
        EXPECT_FALSE(viewers[0]->isModal());
        // Without closing, the next row would find two viewers where one is expected.
        CloseViewers();
    }
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(ChartReports, TheCensusAndTheDischargeListArePreparedForTheirDayBeforeTheyOpen) {
    StandInLayouts();
    SiteCode = QStringLiteral("NUV");
    DoubleClick(QStringLiteral("1"));
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbCensusByStation")), 0);
    CloseViewers();
    // 2612003 left the unit yesterday.
    ExpectPrompt(Ask::Day, FixedNow().date().addDays(-1), {});
    DoubleClick(QStringLiteral("2"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeList WHERE IDNum = '2612003'")), 1);
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(ChartReports, ACancelledPromptEndsEveryReportThatAsksWithoutPreparingOrOpeningAnything) {
    StandInLayouts();
    // All the asking reports of Rows() but type 14, which opens even after a cancel and has its
    // own test below.
    struct Case {
        const char* type;
        const char* site;
        Ask ask;
    } cases[] = {
        {"1", "BRAV", Ask::Day}, {"2", "NUV", Ask::Day},   {"3", "NUV", Ask::Range},  {"6", "BRAV", Ask::Range},
        {"8", "NUV", Ask::Range}, {"9", "NUV", Ask::Range},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SiteCode = QString::fromLatin1(c.site);
        CurrentReport.reset();
        ExpectCancelledPrompt(c.ask);
        DoubleClick(QString::fromLatin1(c.type));
        EXPECT_EQ(prompter().Pending(), 0);
        EXPECT_FALSE(CurrentReport);
        EXPECT_TRUE(Viewers().isEmpty());
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeList")), 0);
    EXPECT_TRUE(prompter().Messages().empty());
}

// The room transfer summary tests none of its dates: the nurse double-clicks its row on the shown tab, cancels the
// date prompt by its Cancel, and the summary opens all the same, with empty dates.
TEST_F(ChartReports, TheRoomTransferSummaryOpensAfterACancelledPromptWithEmptyDates) {
    StandInLayouts();
    SiteCode = QStringLiteral("NUV");
    // Real clicks need the form on the screen and the grid's tab in front, so both come before the
    // gestures.
    gesture::Show(chart_);
    chart_->tabSSTab1->setCurrentIndex(1);
    const int row = RowOfType(QStringLiteral("14"));
    ASSERT_GT(row, 0);
    prompter().ExpectModal<frmReport>([](frmReport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Enter Report Date for Room Transfer"));
        gesture::Click(d.cmdOption[1]);
    });
    gesture::DoubleClickCell(chart_->mshflexReports, row, 3);
    prompter().VerifyDone();
    ASSERT_TRUE(CurrentReport);
    EXPECT_TRUE(CurrentReport->FilePath().endsWith(QStringLiteral("/DailySummaryOfRoomTransfer.rpt")));
    const QStringList values = Values(*CurrentReport);
    // All three values are still sent although the prompt was cancelled. The two dates are checked
    // through the globals below, which must be empty.
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(values[2], QStringLiteral("2"));
    EXPECT_EQ(ReportDateFrom, QString());
    EXPECT_EQ(ReportDateTo, QString());
    const QList<frmReportViewer*> viewers = Viewers();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers[0]->windowTitle(), QStringLiteral("Room Transfer (By Date)"));
    EXPECT_TRUE(prompter().Messages().empty());
    CloseViewers();
}

TEST_F(ChartReports, TheIncomeReportsRefuseANurseWithoutTheirRightBeforeAnyPrompt) {
    StandInLayouts();
    // Each case holds the other report's right but not its own: type 8 lacks 18, type 9 lacks 21.
    // No date prompt is queued, since the refusal has to come first.
    struct Case {
        const char* type;
        const char* rights;
        const char* refusal;
    } cases[] = {
        {"8", "|1|21", "Sorry, you don't have access right to view Detailed Income Report."},
        {"9", "|1|18", "Sorry, you don't have access right to view Summary Income Report."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GiveRights(QString::fromLatin1(c.rights));
        prompter().ExpectMessage(QString::fromUtf8(c.refusal));
        DoubleClick(QString::fromLatin1(c.type));
        EXPECT_EQ(prompter().Pending(), 0);
        EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
        EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Information);
        EXPECT_FALSE(CurrentReport);
    }
}

TEST_F(ChartReports, ARowOfAReportTypeTheChartDoesNotRunDoesNothing) {
    StandInLayouts();
    // Types 11 and 15 have a row only in the older list, and DoubleClick needs one.
    UseOlderReportList();
    for (const char* type : {"11", "15"}) {
        SCOPED_TRACE(type);
        DoubleClick(QString::fromLatin1(type));
    }
    // These are run directly, past the grid: two numbers without a report, an empty type and a
    // text that is no number.
    for (const char* type : {"12", "17", "", "x"}) {
        SCOPED_TRACE(type);
        chart::RunChartReport(QString::fromLatin1(type), chart_->txtId->text());
    }
    EXPECT_FALSE(CurrentReport);
    EXPECT_TRUE(Viewers().isEmpty());
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(ChartReports, AFailureShowsTheCommonErrorMessageAndOpensNoViewer) {
    struct Case {
        const char* type;
        const char* damage;
    } cases[] = {
        {"10", "layout"},                                          // a layout the engine cannot read
        {"1", "DROP TABLE PATIENT_DATA..tbCensusByStation"},       // the census cannot be prepared
    };
    // At NUV the census asks no day and prepares the table that the second case drops; at BRAV it
    // would stop for a prompt first.
    SiteCode = QStringLiteral("NUV");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The first case leaves LevelOfCare.RPT out and writes a broken one below. The second call
        // puts all layouts back, so only the dropped table can make the census fail.
        StandInLayouts(c.type == QLatin1String("10") ? QStringLiteral("LevelOfCare.RPT") : QString());
        if (QLatin1String(c.damage) == QLatin1String("layout")) {
            QFile f(QDir(layouts_.path()).filePath(QStringLiteral("LevelOfCare.RPT")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The list is never closed, so the text is not valid JSON.
            f.write("{\"parameters\": [");
        } else {
            Db().Execute(QString::fromLatin1(c.damage));
        }
        prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
        DoubleClick(QString::fromLatin1(c.type));
        EXPECT_EQ(prompter().Pending(), 0);
        ASSERT_FALSE(prompter().Messages().empty());
        EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
        EXPECT_TRUE(Viewers().isEmpty());
    }
}

TEST_F(ChartReports, OnlyThePatientListByDoctorReadsTheServerClockAgain) {
    StandInLayouts();
    SiteCode = QStringLiteral("NUV");
    struct Case {
        const char* type;
        const char* date;
    } cases[] = {{"13", "date 2026-12-01"}, {"1", "date 2026-12-01"}, {"16", "date 2026-12-12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Set back to 1 December before every report, since a report that reads the clock replaces
        // it. Types 13 and 1 send that stale day; type 16 sends 12 December, the server's own.
        ServerNow = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
        DoubleClick(QString::fromLatin1(c.type));
        ASSERT_TRUE(CurrentReport);
        EXPECT_EQ(Values(*CurrentReport).value(0), QString::fromLatin1(c.date));
        CloseViewers();
    }
}

// --- The layouts on the demo rows -------------------------------------------------------------------------------

class ChartReportPages : public ChartReports {
protected:
    void SetUp() override {
        ChartReports::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
    }
    static void ExpectFirstPage(const QString& name) {
        ASSERT_TRUE(CurrentReport) << name.toStdString();
        try {
            QStringList page;
            for (const QString& line : CurrentReport->PageText()) {
                // The first marker is kept because the page is still empty; the next one ends the
                // loop. From "--- page 1", two lines and "--- page 2" the first three lines
                // remain.
                if (!page.isEmpty() && line.startsWith(QStringLiteral("--- page "))) break;
                page << line;
            }
            ExpectGolden(QStringLiteral("chart/golden/reports/%1.txt").arg(name), page);
            // For a look at the printed pages themselves.
            const QString pdfFolder = qEnvironmentVariable("QUELLMAR_REPORT_PDF_DIR");
            if (!pdfFolder.isEmpty()) CurrentReport->ExportPdf(QDir(pdfFolder).filePath(name + QStringLiteral(".pdf")));
        } catch (const std::exception& e) {
            // An exception from the report becomes a failure under the report's name, so the loop
            // in the test goes on to the other types.
            ADD_FAILURE() << name.toStdString() << ": " << e.what();
        }
    }
};

TEST_F(ChartReportPages, EachReportTypePrintsItsFirstPageOnTheDemoRows) {
    for (const Row& row : Rows()) {
        // For example "type1" for NUV and "type1BRAV" for BRAV, so the two layouts of one type
        // keep separate golden pages.
        const QString name = QStringLiteral("type%1%2").arg(QString::fromLatin1(row.type),
                                                          QString::fromLatin1(row.site) == QLatin1String("BRAV")
                                                              ? QStringLiteral("BRAV")
                                                              : QString());
        SCOPED_TRACE(name.toStdString());
        SiteCode = QString::fromLatin1(row.site);
        CurrentReport.reset();
        // A day report is printed for 11 December, not kFrom; its golden page holds that day's
        // rows, so another date here needs a new page.
        ExpectPrompt(row.ask, row.ask == Ask::Day ? QDate(2026, 12, 11) : kFrom, kTo,
                     QString::fromUtf8(row.promptCaption));
        DoubleClick(QString::fromLatin1(row.type));
        ExpectFirstPage(name);
        CloseViewers();
    }
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(ChartReportPages, APatientWithNothingPostedGetsAnEmptyReportWithItsHeadingAndZeroTotals) {
    // Run directly, because the admission is not the one whose chart is open.
    chart::RunChartReport(QStringLiteral("4"), QStringLiteral("2612006"));
    ExpectFirstPage(QStringLiteral("type4Empty"));
    CloseViewers();
    // Must be set before the report runs. SetUp turns it on again for the next test.
    ShowAmounts = false;
    chart::RunChartReport(QStringLiteral("5"), QStringLiteral("2612002"));
    ExpectFirstPage(QStringLiteral("type5WithoutAmounts"));
    EXPECT_TRUE(prompter().Messages().empty());
}

} // namespace

/*
 * Drives the chart's laboratory tab against a test database and checks what reaches the result
 * viewer, the report windows and the grids. Set-up creates the one viewer in the global
 * LabResultViewer; the tab fills its fields when a view button is pressed, and the tests read them
 * back through Viewer(). Settings live in a table and count only once the parameters are loaded
 * again. Messages and modal windows are answered by the prompter, so each expectation is queued
 * before the click that brings it up.
 */
#include "results/LaboratoryTab.h"
#include "../chart/ChartFixture.h"
#include "Golden.h"
#include "components/Labresultviewer.h"
#include "core/clsParameters.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/text/Text.h"
#include "platform/ui/Units.h"
#include "results/frmSelectLabExam.h"
#include "shell/DialogAnswers.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReport.h"
#include "shell/frmReportMedicationsheet.h"
#include "shell/frmReportViewer.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPalette>
#include <QTabWidget>

using namespace modGlobals;

namespace {

// The nurse opens a patient's chart on the results tab and goes to the laboratory.
class LaboratoryTabTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        results::RegisterWindows();
        report::SetLayoutFolder(TestsPath("/../Reports"));
        LabResultViewer = components::CreateAs<components::Labresultviewer>(QStringLiteral("Wespir.Labresultviewer"));
        // Two of the patient's exams were charged on one slip.
        Db().Execute(QStringLiteral(
            "INSERT INTO STATION..tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, RecordStatus, ReferenceNum) "
            "VALUES ('2612001', 'LB-0051110', 'LB', 'CH01', 'X', 'CS-7001'), "
            "('2612001', 'LB-0051111', 'LB', 'HE01', 'X', 'CS-7001')"));
    }
    // The viewer and the layout folder are globals that outlive the fixture, so both are put back
    // before the base fixture closes down.
    void TearDown() override {
        LabResultViewer.reset();
        report::SetLayoutFolder(QString());
        ChartTest::TearDown();
    }
    // Opens the chart and turns to the laboratory page by index, both counted from 0. The tab
    // belongs to the chart, so the reference is dead after ui::Forms::DestroyAll and the tab has
    // to be opened again.
    results::LaboratoryTab& OpenLab(const QString& IdNum) {
        frmFinal* chart = OpenChart(OpenList(), IdNum);
        chart->tabSSTab1->setCurrentIndex(2);
        chart->tabSSTab2->setCurrentIndex(3);
        return results::LaboratoryTab::Of(*chart);
    }
    // Picks a row as a click would: the current row is set first, then the grid's own signal is
    // emitted, so a handler finds the right row whether it reads the signal or the grid. The
    // search starts at 1 because row 0 holds the headings. A missing request is recorded as a
    // failure, but the test runs on with nothing picked.
    static void ClickRow(ui::FlexGrid* grid, const QString& requestNum) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 1) == requestNum) {
                grid->SetRow(r);
                Q_EMIT grid->cellClicked(r, 1);
                return;
            }
        ADD_FAILURE() << "no row " << requestNum.toStdString();
    }
    // Returns 0, the heading row, when the text is not found, so callers check for a row above 0
    // before using it. The text must match exactly, leading spaces included.
    static int RowOf(const ui::FlexGrid* grid, int col, const QString& text) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == text) return r;
        return 0;
    }
    // Switches a station setting on by adding its row. It never replaces a row already there, and
    // the program sees the change only after clsParameters::Shared().LoadParameters().
    void Setting(const char* field) {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, Value, Status) VALUES (?, '1', '1')"),
                     {QString::fromLatin1(field)});
    }
    // Holds only while LabResultViewer is set; a test that resets the global must not call this
    // afterwards.
    static components::Labresultviewer& Viewer() { return *LabResultViewer; }
};

// One request is stored for each section, then its row is found again and its background compared.
// The two-letter codes are coloured, while the long section names in the same column must leave
// the row plain.
TEST_F(LaboratoryTabTest, TheListIsColouredByTheLaboratorysOwnSectionNamesOnly) {
    Db().Execute(QStringLiteral("DELETE FROM LABORATORY..tbLabResults WHERE IDNum = '2612002'"));
    struct Case {
        const char* section;
        quint32 colour; // 0: the grid's own
    } cases[] = {{"CH", 0xC0C0FF},    {"HE", 0x8080FF},  {"IS", 0x0080FF},   {"HP", 0x80FFFF},
                 {"MB", 0x80FF80},    {"BB", 0xFFFF80},  {"VI", 0xFF8080},   {"MS", 0xFF80FF},
                 {"MICROBIOLOGY", 0}, {"Hematology", 0}, {"PARASITOLOGY", 0}};
    // Requests are numbered by their place in the table, padded to three digits: CH becomes
    // LB-9001 and PARASITOLOGY LB-9011. The counter starts again at 0 before the second loop, so
    // the same numbers come out in the same order.
    int n = 0;
    for (const Case& c : cases)
        Db().Execute(
            QStringLiteral("INSERT INTO LABORATORY..tbLabResults (IDNum, RequestNum, SectionID, ExamName, Seq, "
                           "TestName, Result, ResultDate) VALUES ('2612002', ?, ?, 'Exam', 1, 'Test', '1', "
                           "GETDATE())"),
            {QStringLiteral("LB-9%1").arg(++n, 3, 10, QLatin1Char('0')), QString::fromLatin1(c.section)});
    results::LaboratoryTab& lab = OpenLab(QStringLiteral("2612002"));
    EXPECT_EQ(lab.mshflexLab->TextMatrix(0, 2), QStringLiteral("Result Date/Time  "));
    EXPECT_NEAR(lab.mshflexLab->ColWidth(4), 4000, 15); // whole pixels
    n = 0;
    for (const Case& c : cases) {
        const int row = RowOf(lab.mshflexLab, 1, QStringLiteral("LB-9%1").arg(++n, 3, 10, QLatin1Char('0')));
        ASSERT_GT(row, 0) << c.section;
        const QColor expected = c.colour ? ui::ToQColor(c.colour) : QColor();
        for (int col : {1, 6}) {
            // A cell may have no item at all. For a coloured section that gives an invalid colour
            // and fails the comparison; for a plain one, no item and an item without a brush both
            // pass.
            const QTableWidgetItem* item = lab.mshflexLab->item(row, col);
            const QColor got = item ? item->background().color() : QColor();
            if (c.colour)
                EXPECT_EQ(got, expected) << c.section << " " << lab.mshflexLab->TextMatrix(row, 5).toStdString();
            else
                EXPECT_TRUE(!item || item->background().style() == Qt::NoBrush) << c.section;
        }
    }
}

TEST_F(LaboratoryTabTest, APatientWithoutLaboratoryResultsHasNothingToViewOrTabulate) {
    Db().Execute(QStringLiteral("DELETE FROM LABORATORY..tbLabResults WHERE IDNum = '2612002'"));
    results::LaboratoryTab& lab = OpenLab(QStringLiteral("2612002"));
    // An empty list still has a blank row under its headings, so a row count above 1 does not mean
    // there are results. The grid is disabled as well, which keeps that blank row from being
    // picked.
    EXPECT_EQ(lab.mshflexLab->Rows(), 2);
    EXPECT_TRUE(lab.mshflexLab->TextMatrix(1, 1).isEmpty());
    EXPECT_FALSE(lab.mshflexLab->isEnabled());
    for (QPushButton* b : {lab.cmdLabView[0], lab.cmdLabView[1], lab.cmdTabular})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(lab.mshflexLabTabular->Rows(), 3);
}

TEST_F(LaboratoryTabTest, ResultsThatCannotBeReadAreReportedAndTheTabIsTriedAgain) {
    // Renaming the table makes the read fail with an error that names it. The message comes up
    // while the chart turns to the tab, so it is expected before OpenLab.
    Db().Execute(QStringLiteral("ALTER TABLE LABORATORY..tbLabResults RENAME TO tbLabResultsAway"));
    prompter().ExpectMessageContaining(QStringLiteral("tbLabResults"));
    results::LaboratoryTab& lab = OpenLab(QStringLiteral("2612001"));
    prompter().VerifyDone();
    // The failed read leaves the tab marked as pending. Once the table has its name back, the
    // refresh button reads the list without the chart being opened anew.
    EXPECT_TRUE(LabTabPending);
    Db().Execute(QStringLiteral("ALTER TABLE LABORATORY..tbLabResultsAway RENAME TO tbLabResults"));
    lab.cmdExitResultL[1]->click();
    // Read again: the newest request, the panic potassium's, comes first.
    EXPECT_EQ(lab.mshflexLab->TextMatrix(1, 1), QStringLiteral("RQ-26-000501"));
    // A view that fails is told the same way.
    ClickRow(lab.mshflexLab, QStringLiteral("LB-0051110"));
    // Without the viewer object the view cannot start, and the message names the component that is
    // wanting. The list itself stays as it was read.
    LabResultViewer.reset();
    prompter().ExpectMessageContaining(QStringLiteral("Wespir.Labresultviewer"));
    lab.cmdLabView[0]->click();
    prompter().VerifyDone();
}

// The two view buttons share one viewer but fill it differently: the first passes the request
// number with AutoPrint on, the second clears the request number, turns AutoPrint off and leaves
// the charge slip to choose the exams.
TEST_F(LaboratoryTabTest, ViewPerExamShowsThatExamAndPerSlipEveryExamOfTheSlip) {
    results::LaboratoryTab& lab = OpenLab(QStringLiteral("2612001"));
    EXPECT_FALSE(lab.cmdLabView[0]->isEnabled());
    ClickRow(lab.mshflexLab, QStringLiteral("LB-0051110"));
    // This slip number is the ReferenceNum that SetUp stored for both requests; picking the row is
    // enough to fetch it.
    EXPECT_EQ(lab.SelectedLabChargeSlip, QStringLiteral("CS-7001"));
    lab.cmdLabView[0]->click();
    EXPECT_EQ(Viewer().RequestNum, QStringLiteral("LB-0051110"));
    EXPECT_TRUE(Viewer().AutoPrint);
    ASSERT_NE(Viewer().Window(), nullptr);
    EXPECT_TRUE(Viewer().Window()->isVisible());
    ASSERT_EQ(Viewer().Lines().size(), 5u);
    EXPECT_EQ(Viewer().Lines()[0].test, QStringLiteral("Fasting Blood Sugar"));
    EXPECT_EQ(Viewer().Lines()[0].unit, QStringLiteral("mmol/L"));
    EXPECT_EQ(Viewer().Lines()[0].normalRange, QStringLiteral("4.1 - 5.9"));
    EXPECT_EQ(Viewer().Lines()[0].flag, QStringLiteral("H"));
    EXPECT_TRUE(Viewer().Header()->text().contains(QStringLiteral("Santos, Ramon Cruz")));
    EXPECT_TRUE(Viewer().PrintButton()->isEnabled());

    lab.cmdLabView[1]->click();
    EXPECT_TRUE(Viewer().RequestNum.isEmpty());
    EXPECT_FALSE(Viewer().AutoPrint);
    EXPECT_EQ(Viewer().CSNumber, QStringLiteral("CS-7001"));
    // An exam has several result lines, five for LB-0051110, so each request is kept once, in the
    // order it first appears. The comparison therefore checks the order of the exams as well.
    QStringList requests;
    for (const auto& l : Viewer().Lines())
        if (!requests.contains(l.requestNum)) requests << l.requestNum;
    EXPECT_EQ(requests, (QStringList{"LB-0051110", "LB-0051111"}));
}

// At BRAV the rules end in a disabled print button, at NUV in isNurse with the button left
// enabled. With the one-time setting on, an earlier print alone decides: BRAV with disable and
// one-time set may print a result not yet printed, and is refused once it has been. An earlier
// print without that setting changes nothing, and tagging at NUV sets PrintedByStation only.
TEST_F(LaboratoryTabTest, ThePrintRulesFollowTheSiteAndTheStationsSettings) {
    struct Case {
        const char* site;
        bool disable, tagging, oneTime, printedBefore;
        bool disabledButton, isNurse, printedByStation;
    } cases[] = {
        {"BRAV", true, false, false, false, true, false, false},
        {"NUV", true, false, false, false, false, true, false},
        {"NUV", false, true, false, false, false, false, true},
        {"BRAV", true, false, true, false, false, false, false}, // the one-time rule decides
        {"BRAV", true, false, true, true, true, false, false},
        {"BRAV", false, false, true, true, true, false, false},
        {"NUV", false, false, true, true, false, true, false},
        {"BRAV", false, false, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.site) + (c.disable ? " disable" : "") + (c.tagging ? " tag" : "") +
                                  (c.oneTime ? " once" : "") + (c.printedBefore ? " printed" : "");
        // Setting only adds rows, so those of the case before are removed first; otherwise a
        // setting once switched on would stay on for the rest of the table.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field IN ('ICUDisableLabPrintResult', "
                                    "'ICUEnableLabPrintTagging', 'ICUOneTimeResultPrint')"));
        if (c.disable) Setting("ICUDisableLabPrintResult");
        if (c.tagging) Setting("ICUEnableLabPrintTagging");
        if (c.oneTime) Setting("ICUOneTimeResultPrint");
        clsParameters::Shared().LoadParameters();
        Db().Execute(QStringLiteral("UPDATE LABORATORY..TBLABLOGBOOK SET PrintedByStation = ? WHERE RequestNum = "
                                    "'LB-0051110'"),
                     {c.printedBefore ? QStringLiteral("Y") : QString()});
        results::LaboratoryTab& lab = OpenLab(QStringLiteral("2612001"));
        // The site is set after the chart is open and before the row is picked, so the case holds
        // only if the rules look at the site when the result is viewed, not when the tab is built.
        SiteCode = QString::fromLatin1(c.site);
        ClickRow(lab.mshflexLab, QStringLiteral("LB-0051110"));
        lab.cmdLabView[0]->click();
        EXPECT_EQ(Viewer().DisablePrintButton, c.disabledButton) << label;
        EXPECT_EQ(Viewer().PrintButton()->isEnabled(), !c.disabledButton) << label;
        EXPECT_EQ(Viewer().isNurse, c.isNurse) << label;
        EXPECT_EQ(Viewer().PrintedByStation, c.printedByStation) << label;
        // The next case needs a chart opened under its own settings. The tab reference dies here,
        // which is why it is taken inside the loop.
        ui::Forms::DestroyAll();
    }
}

// The viewer is one object shared by several callers, so fields left by one would leak into the
// next. Values the tab must not keep are planted first, and a plain view has to replace every one
// of them, down to the print button being enabled again.
TEST_F(LaboratoryTabTest, EachCallerStartsFromTheViewersDefaults) {
    // The panic-value monitor's call leaves the emergency room's station and its own patient.
    components::Labresultviewer& v = Viewer();
    v.StationID = QStringLiteral("ER");
    v.ERPanicValuePrint = true;
    v.DisablePrintButton = true;
    v.isNurse = true;
    v.HospitalNumber = QStringLiteral("OTHER");
    results::LaboratoryTab& lab = OpenLab(QStringLiteral("2612001"));
    ClickRow(lab.mshflexLab, QStringLiteral("LB-0051111"));
    lab.cmdLabView[0]->click();
    EXPECT_EQ(v.StationID, QStringLiteral("ICU"));
    EXPECT_FALSE(v.ERPanicValuePrint);
    EXPECT_FALSE(v.DisablePrintButton);
    EXPECT_FALSE(v.isNurse);
    EXPECT_NE(v.HospitalNumber, QStringLiteral("OTHER"));
    EXPECT_TRUE(v.PrintButton()->isEnabled());
}

// The viewer is filled by hand here, without a chart. AutoPrint together with ViewMode 1 goes
// straight to printing, so Window() is still null afterwards.
TEST_F(LaboratoryTabTest, PrintingRecordsTheStationsCopyAndAutoPrintInViewModeOnePrintsWithoutAWindow) {
    components::Labresultviewer& v = Viewer();
    v.Reset();
    v.RequestNum = QStringLiteral("LB-0051110");
    v.AutoPrint = true;
    v.ViewMode = 1;
    v.PatientName = QStringLiteral("Santos, Ramon Cruz");
    v.HospitalNumber = QStringLiteral("260001");
    v.IDNumber = QStringLiteral("2612001");
    v.RoomNumber = QStringLiteral("ICU-01");
    v.Age = QStringLiteral("58");
    v.Sex = QStringLiteral("M");
    v.StationID = QStringLiteral("ICU");
    v.isNurse = true;
    v.PrintedByStation = true;
    v.HospitalName = QStringLiteral("Quellmar General Hospital");
    // Printing happens inside Show_Results, so the message has to be expected first. Even with no
    // printer the station's copy is recorded and the laid-out report is kept in LastPrint, which
    // lets the page be compared with its golden text.
    prompter().ExpectMessageContaining(QStringLiteral("No printer is installed"));
    v.Show_Results();
    EXPECT_EQ(v.Window(), nullptr);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PrintedByStation FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = "
                                    "'LB-0051110'"))
                  .toString(),
              QStringLiteral("Y"));
    // The record is kept by request, not by slip: the other exam on CS-7001 stays unmarked.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT PrintedByStation FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = "
                                      "'LB-0051111'"))
                    .isNull());
    ASSERT_TRUE(v.LastPrint());
    ExpectGolden(QStringLiteral("results/golden/LabResultViewer.txt"), FirstPage(*v.LastPrint()));
}

// The switch between list and table is renamed at each press: under either name it answers the same key.
TEST_F(LaboratoryTabTest, TheTableSwitchKeepsItsKeyUnderEitherCaption) {
    // Qt replaces or clears a button's shortcut whenever its text is set, so the key has to be
    // given again after each change of caption. Two presses go through both captions and end on
    // the first.
    results::LaboratoryTab& lab = OpenLab(QStringLiteral("2612001"));
    const QKeySequence key = lab.cmdTabular->shortcut();
    ASSERT_FALSE(key.isEmpty());
    for (int i = 0; i < 2; ++i) {
        lab.cmdTabular->click();
        EXPECT_EQ(lab.cmdTabular->shortcut(), key) << lab.cmdTabular->text().toStdString();
    }
}

// Viewing needs both a picked row and the list on show. Turning to the table disables the view
// buttons but keeps the pick, so two presses bring them back; a refresh drops the pick even when
// it is done while the table shows.
TEST_F(LaboratoryTabTest, SwitchingToTheTableAndBackNeedsAPickedRowToView) {
    results::LaboratoryTab& lab = OpenLab(QStringLiteral("2612001"));
    ASSERT_TRUE(lab.cmdTabular->isEnabled());
    lab.cmdTabular->click();
    EXPECT_FALSE(lab.mshflexLabTabular->isHidden());
    EXPECT_TRUE(lab.mshflexLab->isHidden());
    EXPECT_EQ(lab.cmdTabular->text(), QStringLiteral("View Complete List"));
    lab.cmdTabular->click();
    EXPECT_EQ(lab.cmdTabular->text(), QStringLiteral("View Tabular Format"));
    // No row picked: nothing to view.
    EXPECT_FALSE(lab.cmdLabView[0]->isEnabled());
    ClickRow(lab.mshflexLab, QStringLiteral("LB-0051111"));
    lab.cmdTabular->click();
    EXPECT_FALSE(lab.cmdLabView[1]->isEnabled());
    // Refresh while the table shows keeps it shown.
    lab.cmdExitResultL[1]->click();
    EXPECT_FALSE(lab.mshflexLabTabular->isHidden());
    lab.cmdTabular->click();
    EXPECT_FALSE(lab.cmdLabView[0]->isEnabled()); // the reload forgot the pick
    ClickRow(lab.mshflexLab, QStringLiteral("LB-0051111"));
    lab.cmdTabular->click();
    lab.cmdTabular->click();
    EXPECT_TRUE(lab.cmdLabView[0]->isEnabled());
    lab.cmdLabView[0]->click();
    EXPECT_EQ(Viewer().RequestNum, QStringLiteral("LB-0051111"));
}

TEST_F(LaboratoryTabTest, ATableRowWithNormalValuesOffersItsGraph) {
    results::LaboratoryTab& lab = OpenLab(QStringLiteral("2612001"));
    lab.cmdTabular->click();
    ui::FlexGrid* t = lab.mshflexLabTabular;
    const int section = RowOf(t, 0, QStringLiteral("CLINICAL CHEMISTRY"));
    ASSERT_GT(section, 0);
    t->SetRow(section);
    // No answer is queued for this click, so the section heading must pass without a question. The
    // same click on a test row below does ask.
    lab.mshflexLabTabular_Click(); // a section row asks nothing
    // Test names stand one space in under their section, so the search needs that space. The graph
    // is given the name without it, as its second parameter shows below.
    const int sodium = RowOf(t, 0, QStringLiteral(" Sodium"));
    ASSERT_GT(sodium, 0);
    t->SetRow(sodium);
    prompter().ExpectMessage(QStringLiteral("View graph?"), ui::Answer::No);
    lab.mshflexLabTabular_Click();
    // Answering No must open nothing. This is checked before the Yes, since a viewer opened by
    // either answer would look the same afterwards.
    EXPECT_FALSE(ui::Forms::Find<frmReportViewer>());
    prompter().ExpectMessage(QStringLiteral("View graph?"), ui::Answer::Yes);
    lab.mshflexLabTabular_Click();
    prompter().VerifyDone();
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Confirmation"));
    auto* viewer = ui::Forms::Find<frmReportViewer>();
    ASSERT_TRUE(viewer);
    report::Report* graph = viewer->CRViewer1->ReportSource().get();
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->ParameterFields()[1].CurrentValue().toString(), QStringLiteral("Sodium"));
    ExpectGolden(QStringLiteral("results/golden/LaboratoryResult_InTabularFormat_Graph.txt"), FirstPage(*graph));
}

// Follows the print button through its two ways: with the historical setting off it opens the
// patient's report at once, with it on it asks for dates first, and giving up there opens nothing.
TEST_F(LaboratoryTabTest, ThePrintButtonFollowsTheHistoricalSettings) {
    results::LaboratoryTab& lab = OpenLab(QStringLiteral("2612001"));
    // Historical format off: the patient's values only, no date prompt.
    lab.cmdPrintTab->click();
    auto* viewer = ui::Forms::Find<frmReportViewer>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("LABORATORY Result"));
    // A plain pointer into the report the viewer holds, good only while that viewer stands; it is
    // fetched again after DestroyAll.
    report::Report* printed = viewer->CRViewer1->ReportSource().get();
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->ParameterFields()[0].CurrentValue().toString(), Chart()->txtPno->text().trimmed());
    EXPECT_EQ(printed->ParameterFields()[5].CurrentValue().toString(), QString());
    // Clears away the first viewer, so that the later searches for a frmReportViewer can only find
    // one opened under the new setting. The first tab goes with it, hence the second OpenLab.
    ui::Forms::DestroyAll();

    Setting("HistoricalUseLabFormat");
    clsParameters::Shared().LoadParameters();
    results::LaboratoryTab& again = OpenLab(QStringLiteral("2612001"));
    // The click does not return until the date window closes, so what to do in it is queued
    // beforehand. The second button gives up and the first goes on with the dates.
    prompter().ExpectModal<frmReport>([](frmReport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Enter Report Date for Historical Laboratory Result"));
        d.cmdOption[1]->click();
    });
    again.cmdPrintTab->click();
    EXPECT_FALSE(ui::Forms::Find<frmReportViewer>());

    prompter().ExpectModal<frmReport>([](frmReport& d) {
        d.dtpFrom->setDate(FixedNow().date().addDays(-10));
        d.dtpTo->setDate(FixedNow().date());
        d.cmdOption[0]->click();
    });
    again.cmdPrintTab->click();
    viewer = ui::Forms::Find<frmReportViewer>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("LABORATORY Tabular Result"));
    printed = viewer->CRViewer1->ReportSource().get();
    auto history = printed->OpenSubreport(QStringLiteral("Historical1.rpt"));
    // The starting date travels through the global ReportDateFrom, which holds text, so it is
    // parsed before it is compared with the subreport's parameter.
    EXPECT_EQ(history->ParameterFields()[1].CurrentValue(), QVariant(*text::ParseDate(ReportDateFrom)));
    // The fourth parameter is the exam code. The exam window was not used, so it must have no
    // value at all, which is not the same as an empty one.
    EXPECT_FALSE(history->ParameterFields()[3].HasCurrentValue());
    ExpectGolden(QStringLiteral("results/golden/LabResultPrinting-Tabular.txt"), FirstPage(*printed));
}

// With both settings on, printing passes through three modal windows, one inside another: the
// dates, then the exam window, and from there a report viewer for each press of View.
TEST_F(LaboratoryTabTest, TheExamWindowSendsAllExamsOrTheCodeAsTyped) {
    Setting("HistoricalUseLabFormat");
    Setting("LabTabularSelection");
    clsParameters::Shared().LoadParameters();
    results::LaboratoryTab& lab = OpenLab(QStringLiteral("2612001"));
    prompter().ExpectModal<frmReport>([](frmReport& d) {
        d.dtpFrom->setDate(FixedNow().date().addDays(-10));
        d.dtpTo->setDate(FixedNow().date());
        d.cmdOption[0]->click();
    });
    QStringList codes;
    // The modal viewer: the exam code each subreport was given, then closed.
    const auto viewed = [&] {
        prompter().ExpectModal<frmReportMedicationsheet>([&](frmReportMedicationsheet& v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral("LABORATORY Tabular Result"));
            auto r = v.CRViewer1->ReportSource();
            for (const char* sub : {"Historical1.rpt", "Historical2.rpt"}) {
                const auto& fields = r->OpenSubreport(QLatin1String(sub))->ParameterFields();
                codes << fields[3].CurrentValue().toString();
                EXPECT_EQ(fields[1].CurrentValue(), QVariant(*text::ParseDate(ReportDateFrom)));
            }
            v.reject();
        });
    };
    prompter().ExpectModal<frmSelectLabExam>([&](frmSelectLabExam& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Laboratory Exam"));
        EXPECT_TRUE(d.chkAllExams->isChecked());
        EXPECT_FALSE(d.txtCode->isEnabled());
        EXPECT_FALSE(d.cmdSearchExam->isEnabled());
        viewed();
        d.cmdView->click();
        d.chkAllExams->click();
        EXPECT_TRUE(d.txtCode->isEnabled());
        EXPECT_TRUE(d.txtExam->isEnabled());
        // The spaces around the code are there on purpose: it must reach the subreports exactly as
        // typed, untrimmed.
        d.txtCode->setText(QStringLiteral(" Sodium "));
        d.txtExam->setText(QStringLiteral("Sodium"));
        viewed();
        d.cmdView->click();
        // Ticking all exams again empties the code but leaves the exam's name in its box.
        d.chkAllExams->click();
        EXPECT_TRUE(d.txtCode->text().isEmpty());
        EXPECT_EQ(d.txtExam->text(), QStringLiteral("Sodium"));
        d.cmdCancel->click();
    });
    lab.cmdPrintTab->click();
    prompter().VerifyDone();
    // Two views with two subreports each give four codes: the first pair empty for all exams, the
    // second pair as typed.
    EXPECT_EQ(codes, (QStringList{"", "", " Sodium ", " Sodium "}));
}

} // namespace

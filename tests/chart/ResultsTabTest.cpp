/*
 * Drives the results tab of a patient's chart through its widgets and checks what comes out on
 * screen, in the database and on paper. Showing an inner tab loads its list, a click on a row
 * fills that tab's labels and reading, and View writes a row to RADIOLOGY..tbRadioResult and opens
 * the report in a viewer form. The chart and the tests share global switches such as
 * XrayTabPending and ReportPrintEnabled, so the order of steps matters: settings are stored and
 * reloaded before the chart reads them, and expected messages are announced before the action that
 * raises them. The last test calls the print function directly, without a chart.
 */
#include "ChartFixture.h"
#include "Golden.h"
#include "chart/RadiologyResultPrint.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReportViewer.h"

#include <QDir>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace modGlobals;

namespace {

// The nurse opens a patient's chart and goes to the results tab.
class ResultsTab : public ResultsChartTest {
protected:
    // Looked up afresh at every call instead of being kept, because tests unload the viewer
    // between prints. A null result is how they tell that no report was opened.
    static frmReportViewer* Viewer() { return ui::Forms::Find<frmReportViewer>(); }
    // Cuts the report's text down to its first page, for comparison with a golden file. Given the
    // lines "--- page 1", "A", "--- page 2", "B", it returns the first two.
    static QStringList FirstPage(report::Report& r) {
        // For a look at the printed pages themselves.
        const QString pdfFolder = qEnvironmentVariable("QUELLMAR_REPORT_PDF_DIR");
        // An unset variable reads as an empty string, so an ordinary run writes no PDF. The file
        // is named after the report, so two tests printing the same report write to the same path.
        if (!pdfFolder.isEmpty()) r.ExportPdf(QDir(pdfFolder).filePath(r.Name() + QStringLiteral(".pdf")));
        QStringList page;
        for (const QString& line : r.PageText()) {
            // The marker that heads page one arrives while the list is still empty and is kept;
            // the next marker ends the loop. Without the emptiness test the loop would stop at the
            // first line and return nothing.
            if (!page.isEmpty() && line.startsWith(QStringLiteral("--- page "))) break;
            page << line;
        }
        return page;
    }
    // The condition is pasted into the SQL as it stands, so a caller supplies its own quotes. The
    // default matches every row and counts the whole table.
    qint64 PrintRows(const QString& where = QStringLiteral("1 = 1")) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM RADIOLOGY..tbRadioResult WHERE ") + where);
    }
};

TEST_F(ResultsTab, EachListLoadsOnceWhenItsTabIsFirstShownAndAgainByRefresh) {
    // Opening the results tab has already shown the x-ray list, so its flag is down at once. That
    // is why the table of cases below leaves out tab 0.
    frmFinal* chart = OpenResults(QStringLiteral("2612001"));
    EXPECT_FALSE(XrayTabPending);
    EXPECT_EQ(Column(chart->mshflexXray, 1), (QStringList{"XR-26-1002", "XR-26-1001"})); // newest first
    EXPECT_EQ(chart->mshflexXray->TextMatrix(0, 2), QStringLiteral("Exam. Name"));
    EXPECT_EQ(chart->mshflexXray->ColWidth(2), 3000);
    struct Case {
        int tab;
        ui::FlexGrid* list;
        // Points at the global flag itself, so the loop sees the value before and after the tab is
        // shown, not a copy taken when the table was built.
        bool* pending;
        // A list without results still has one blank row under its headings, so its column reads
        // as one empty string. {""} therefore stands for "no results"; an empty QStringList would
        // not match.
        QStringList requests;
    } cases[] = {{1, chart->mshflexUltra, &UltrasoundTabPending, {"US-26-2001"}},
                 {2, chart->mshflexCT, &CTTabPending, {"CT-26-3001"}},
                 {9, chart->MSHFlexMRI, &MRITabPending, {""}},
                 {10, chart->mshWCResults, &WomensCenterTabPending, {""}}};
    for (const Case& c : cases) {
        EXPECT_TRUE(*c.pending) << c.tab;
        // QTabWidget signals a change only when the index really differs. The loop starts from tab
        // 0 and each case moves to another tab, so each one counts as a first showing.
        chart->tabSSTab2->setCurrentIndex(c.tab);
        EXPECT_FALSE(*c.pending) << c.tab;
        EXPECT_EQ(Column(c.list, 1), c.requests) << c.tab;
    }
    // An empty list takes no clicks.
    EXPECT_FALSE(chart->MSHFlexMRI->isEnabled());

    // Radiology releases another reading: going back does not reload, Refresh does.
    Db().Execute(QStringLiteral("INSERT INTO RADIOLOGY..tbXRResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, "
                                "RadCode, Interpretation) VALUES ('XR-26-1009', '2612001', 'Chest X-ray Portable', "
                                "GETDATE(), GETDATE(), 'R02', 'Effusion smaller.')"));
    // The loop ended on inner tab 10, so both the outer and the inner tab are really left and
    // shown again here. The table now holds three x-rays for this admission, and a count of 2
    // proves that the list was not read again.
    chart->tabSSTab1->setCurrentIndex(0);
    chart->tabSSTab1->setCurrentIndex(2);
    chart->tabSSTab2->setCurrentIndex(0);
    EXPECT_EQ(chart->mshflexXray->DataRowCount(), 2);
    // In the x-ray buttons index 0 is Refresh and index 2 is View.
    chart->cmdResultX[0]->click();
    EXPECT_EQ(Column(chart->mshflexXray, 1), (QStringList{"XR-26-1009", "XR-26-1002", "XR-26-1001"}));
}

// The chart started over for another patient on the results tab shows that patient's results, never the last one's.
TEST_F(ResultsTab, AnotherPatientOpenedOnTheResultsTabGetsHisOwnLists) {
    frmFinal* chart = OpenResults(QStringLiteral("2612001"));
    ASSERT_EQ(chart->mshflexXray->DataRowCount(), 2);
    SetChartTabsPending(true); // as the patient list does before it opens a chart
    // The last argument is the main tab to open on; 2 is the results tab, so the chart comes up
    // with a result list already in front and no tab change by the nurse.
    frmFinal::OpenPatient(QStringLiteral("00100005"), QStringLiteral("2612005"), 2);
    // The same form object is used again for the next patient, which is how the previous patient's
    // rows could linger. The checks below go on using the old pointer, so they depend on this.
    ASSERT_EQ(Chart(), chart);
    // If the chart has left work to Timer1, its handler is run by hand, because the test does not
    // wait for the event loop to fire it.
    if (chart->Timer1->isActive()) chart->Timer1_Timer();
    EXPECT_EQ(chart->tabSSTab1->currentIndex(), 2);
    EXPECT_TRUE(chart->mshflexXray->IsEmpty()); // 2612005 has no x-ray
    chart->tabSSTab2->setCurrentIndex(2);
    // The first patient's CT request is CT-26-3001, so this value can only come from a read made
    // for the second one.
    EXPECT_EQ(Column(chart->mshflexCT, 1), QStringList{QStringLiteral("CT-26-3002")});
}

// A list the nurse only widened, with no result in it, is still laid out afresh for the next patient; one that was
// never touched stays as its layout left it.
TEST_F(ResultsTab, AWidenedEmptyListIsLaidOutAgainForTheNextPatient) {
    frmFinal* chart = OpenResults(QStringLiteral("2612005"));
    ASSERT_TRUE(chart->mshflexXray->IsEmpty());
    // Changes the width through the header, as a drag with the mouse does, and leaves the cells
    // alone. The list is still empty afterwards, so a check for results alone would not notice
    // that it needs a new layout.
    chart->mshflexXray->horizontalHeader()->resizeSection(2, chart->mshflexXray->columnWidth(2) + 80);
    // Guards the test itself: if the grid did not report the new width, the later check for 3000
    // would pass without any new layout.
    ASSERT_NE(chart->mshflexXray->ColWidth(2), 3000);
    // Text left in a reading box whose own list was never loaded; opening the next patient has to
    // clear it all the same.
    chart->txtCTInterp->setPlainText(QStringLiteral("left from the last look"));
    SetChartTabsPending(true);
    frmFinal::OpenPatient(QStringLiteral("00100001"), QStringLiteral("2612001"), 0);
    if (chart->Timer1->isActive()) chart->Timer1_Timer();
    EXPECT_EQ(chart->mshflexXray->ColWidth(2), 3000);
    EXPECT_EQ(chart->mshflexXray->TextMatrix(0, 2), QStringLiteral("Exam. Name"));
    EXPECT_TRUE(chart->txtCTInterp->toPlainText().isEmpty());
    EXPECT_EQ(chart->mshflexUltra->ColWidth(2), 3000);
    // One heading row and one blank row, the shape of a list without results.
    EXPECT_EQ(chart->mshflexUltra->Rows(), 2);
}

// Patient after patient opened from the list, the result and nursing lists the nurse never filled stay as they are:
// their views are told nothing, and they show their headings and one empty row for each next patient.
TEST_F(ResultsTab, ListsLeftEmptyAreNotRedoneForTheNextPatient) {
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612005"));
    ASSERT_NE(chart, nullptr);
    // One change of patient is made before anything is recorded, so the lists are compared from a
    // chart already in reuse. Admission 2612001 has x-rays, but its results tab is not shown here,
    // so the x-ray list stays empty.
    ASSERT_EQ(OpenChart(list, QStringLiteral("2612001")), chart);
    const std::vector<ui::FlexGrid*> lists = {chart->mshflexXray,      chart->mshflexUltra,  chart->mshflexCT,
                                              chart->MSHFlexMRI,       chart->mshWCResults,  chart->mshflexHeart,
                                              chart->mshflexPulmo,     chart->mshflexPrevNotes,
                                              chart->mshflexProcessed[3]};
    // QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers to
    // the spies.
    std::vector<std::unique_ptr<QSignalSpy>> heard;
    std::vector<QStringList> headings;
    for (ui::FlexGrid* grid : lists) {
        // The spies must be in place before the next patient is opened, since they count only what
        // is emitted after they are made. They hear changes to cells; the headings and emptiness
        // are compared separately below.
        heard.push_back(std::make_unique<QSignalSpy>(grid->model(), &QAbstractItemModel::dataChanged));
        QStringList texts;
        for (int c = 0; c < grid->Cols(); ++c) texts << grid->TextMatrix(0, c);
        headings.push_back(texts);
    }
    ASSERT_EQ(OpenChart(list, QStringLiteral("2612005")), chart);
    for (size_t i = 0; i < lists.size(); ++i) {
        ui::FlexGrid* grid = lists[i];
        SCOPED_TRACE(grid->objectName().toStdString());
        // Zero means that no cell was announced as changed, not even one rewritten with the same
        // text.
        EXPECT_EQ(heard[i]->count(), 0);
        EXPECT_TRUE(grid->IsEmpty());
        QStringList texts;
        for (int c = 0; c < grid->Cols(); ++c) texts << grid->TextMatrix(0, c);
        EXPECT_EQ(texts, headings[i]);
    }
    EXPECT_EQ(chart->mshflexXray->ColWidth(2), 3000);
}

TEST_F(ResultsTab, SwitchedOffTabsCannotBeChosenAndPulmonaryFollowsTheSetting) {
    frmFinal* chart = OpenResults(QStringLiteral("2612001"));
    ASSERT_EQ(chart->tabSSTab2->count(), 11);
    EXPECT_EQ(chart->tabSSTab2->tabText(10), QStringLiteral("Center for Women"));
    // Tabs 5 to 8 start switched off; of these, 7 is the pulmonary tab that the setting turns on
    // further down.
    for (int tab : {5, 6, 7, 8}) EXPECT_FALSE(chart->tabSSTab2->isTabEnabled(tab)) << tab;
    for (int tab : {0, 1, 2, 3, 4, 9, 10}) EXPECT_TRUE(chart->tabSSTab2->isTabEnabled(tab)) << tab;
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, Value, Status) "
                                "VALUES ('EnablePulmoResultPrint', '1', '1')"));
    // The new row has to be read into the shared parameters first, and the activation handler run
    // after that, so that the handler decides on the tabs with the new value.
    clsParameters::Shared().LoadParameters();
    chart->Form_Activate();
    EXPECT_TRUE(chart->tabSSTab2->isTabEnabled(7));
    for (int tab : {5, 6, 8}) EXPECT_FALSE(chart->tabSSTab2->isTabEnabled(tab)) << tab;
}

TEST_F(ResultsTab, AClickShowsTheResultsHeaderAndItsReadingAsFormattedText) {
    frmFinal* chart = OpenResults(QStringLiteral("2612001"));
    EXPECT_FALSE(chart->cmdResultX[2]->isEnabled());
    ClickRow(chart->mshflexXray, QStringLiteral("XR-26-1002"));
    // The array lblXrayInfo serves several tabs, so an index belongs to one tab's header: 6, 7, 9
    // and 11 are checked for x-ray, 24 and 29 for CT, 36 and 41 for the women's centre. MRI has an
    // array of its own.
    EXPECT_EQ(chart->lblXrayInfo[6]->text(), QStringLiteral("XR-26-1002"));
    EXPECT_EQ(chart->lblXrayInfo[9]->text(), QStringLiteral("Chest X-ray Portable"));
    EXPECT_EQ(chart->lblXrayInfo[7]->text(), QStringLiteral("12/11/2026 11:30:00 AM"));
    // The x-ray list carries no middle name: the radiologist ends in a blank.
    EXPECT_EQ(chart->lblXrayInfo[11]->text(), QStringLiteral("Villareal , Jose "));
    QTextDocument* reading = chart->txtXrayInterp->document();
    EXPECT_TRUE(reading->toPlainText().startsWith(QStringLiteral("FINDINGS:")));
    EXPECT_TRUE(reading->toPlainText().contains(QStringLiteral("Patient's tube in good position.")));
    // The stored reading is RTF. Finding no "rtf" in the text shows that the markup was
    // interpreted and not displayed as words.
    EXPECT_FALSE(reading->toPlainText().contains(QStringLiteral("rtf")));
    // find() returns a cursor on the match, and its format is that of the matched letters. If the
    // word were missing, the null cursor would carry a default format, which is not bold, so the
    // check would still fail.
    EXPECT_EQ(reading->find(QStringLiteral("IMPRESSION")).charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(reading->find(QStringLiteral("haziness")).charFormat().fontItalic());
    EXPECT_TRUE(chart->cmdResultX[2]->isEnabled());
    // The list's column shows the reading's words.
    EXPECT_TRUE(chart->mshflexXray->TextMatrix(1, 8).startsWith(QStringLiteral("FINDINGS:\nThe heart")));

    // A plain reading is shown as it stands.
    ClickRow(chart->mshflexXray, QStringLiteral("XR-26-1001"));
    EXPECT_TRUE(chart->txtXrayInterp->toPlainText().startsWith(QStringLiteral("Portable AP chest.")));

    // Ultrasound and CT-scan lists carry the middle name.
    chart->tabSSTab2->setCurrentIndex(2);
    ClickRow(chart->mshflexCT, QStringLiteral("CT-26-3001"));
    EXPECT_EQ(chart->lblXrayInfo[24]->text(), QStringLiteral("Villareal , Jose Manalo"));
    EXPECT_EQ(chart->lblXrayInfo[29]->text(), QStringLiteral("CT-26-3001"));
    EXPECT_TRUE(chart->txtCTInterp->toPlainText().startsWith(QStringLiteral("No intracranial hemorrhage.")));

    // The x-ray load empties the other radiology tabs' headers, not their readings.
    chart->cmdResultX[0]->click();
    EXPECT_TRUE(chart->lblXrayInfo[24]->text().isEmpty());
    EXPECT_FALSE(chart->txtCTInterp->toPlainText().isEmpty());
    EXPECT_TRUE(chart->txtXrayInterp->toPlainText().isEmpty());
}

TEST_F(ResultsTab, AnAdmissionWithoutResultsListsNothingAndOffersNoPrint) {
    frmFinal* chart = OpenResults(QStringLiteral("2612004"));
    EXPECT_EQ(chart->mshflexXray->Rows(), 2);
    EXPECT_TRUE(chart->mshflexXray->IsEmpty());
    // Switched on by hand so that the click has something to undo; the button would otherwise be
    // off already and the check below would prove nothing.
    chart->cmdResultX[2]->setEnabled(true);
    // The blank row has no request number for ClickRow to look for, so the row is set and the
    // handler called directly.
    chart->mshflexXray->SetRow(1);
    chart->mshflexXray_Click();
    EXPECT_FALSE(chart->cmdResultX[2]->isEnabled());
    EXPECT_TRUE(chart->lblXrayInfo[6]->text().isEmpty());
    EXPECT_TRUE(chart->txtXrayInterp->toPlainText().isEmpty());
}

TEST_F(ResultsTab, ViewButtonsShowOnlyWhereNursesPrintAndFollowThePrintRight) {
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsNursePrint = 0"));
    // The settings are loaded before the chart is opened, so that the chart finds the new value.
    LoadHospitalSettings();
    frmFinal* chart = OpenResults(QStringLiteral("2612001"));
    // isHidden() asks whether the button itself was hidden. isVisible() would also be false for a
    // button that merely sits on an inner tab that is not in front.
    for (QPushButton* view : {chart->cmdResultX[2], chart->cmdResultU[2], chart->cmdCTExit[2]})
        EXPECT_TRUE(view->isHidden());
    // Removes the chart built under the old setting, so the next one is made under the new. The
    // pointer is dead from here until OpenResults assigns it again.
    ui::Forms::DestroyAll();

    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsNursePrint = 1"));
    LoadHospitalSettings();
    // Takes right 16 out of a list separated by bars and leaves one bar between its neighbours:
    // "|15|16|17|" becomes "|15|17|".
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = REPLACE(EmployeeRights, "
                                "'|16|', '|') WHERE EmployeeID = 'N1001'"));
    chart = OpenResults(QStringLiteral("2612001"));
    EXPECT_FALSE(chart->cmdResultX[2]->isHidden());
    EXPECT_FALSE(ReportPrintEnabled);
    ClickRow(chart->mshflexXray, QStringLiteral("XR-26-1001"));
    chart->cmdResultX[2]->click();
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_FALSE(Viewer()->CRViewer1->EnablePrintButton()); // she may read it, not print it
    EXPECT_FALSE(chart->cmdResultX[2]->isEnabled());
}

TEST_F(ResultsTab, ViewPrintsTheRadiologyFormWithTheReadingAndReplacesOnlyTheNursesOwnRows) {
    // Each of the three rows differs from the next print in a different way: the first has the
    // same nurse and admission and must go, the second belongs to another nurse and the third to
    // another admission, and both must stay.
    Db().Execute(QStringLiteral(
        "INSERT INTO RADIOLOGY..tbRadioResult (UserID, AdmNum, ExamName) VALUES ('N1001', '2612001', 'old print'), "
        "('N1002', '2612001', 'another nurse'), ('N1001', '2612002', 'another patient')"));
    frmFinal* chart = OpenResults(QStringLiteral("2612001"));
    CurrentPatientAddress = QStringLiteral("12 Mabini St., Quezon City");
    ClickRow(chart->mshflexXray, QStringLiteral("XR-26-1002"));
    chart->cmdResultX_Click(2);
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->windowTitle(), QStringLiteral("Xray Result"));
    EXPECT_FALSE(chart->cmdResultX[2]->isEnabled());
    EXPECT_EQ(PrintRows(QStringLiteral("ExamName IN ('old print')")), 0);
    EXPECT_EQ(PrintRows(QStringLiteral("ExamName IN ('another nurse', 'another patient')")), 2);
    const db::Recordset row = Db().Open(QStringLiteral(
        "SELECT PatientName, Radiologist, Radiologist2, FilmNum, XrayNum, RadCode, Interpretation, ExamDate "
        "FROM RADIOLOGY..tbRadioResult WHERE UserID = 'N1001' AND AdmNum = '2612001'"));
    ASSERT_FALSE(row.Eof());
    EXPECT_EQ(row.Fields(QStringLiteral("PatientName")).Text(), QStringLiteral("Santos, Ramon Cruz"));
    // The stored name has no blank before the comma, unlike the label on the chart, which reads
    // "Villareal , Jose ". The blank at the end, left by the absent middle name, is in both.
    EXPECT_EQ(row.Fields(QStringLiteral("Radiologist")).Text(), QStringLiteral("Villareal, Jose "));
    EXPECT_EQ(row.Fields(QStringLiteral("Radiologist2")).Text(), QStringLiteral("Carmela De Leon, MD, DPBR"));
    EXPECT_EQ(row.Fields(QStringLiteral("FilmNum")).Text(), QStringLiteral("F-26-30577"));
    EXPECT_EQ(row.Fields(QStringLiteral("RadCode")).Text(), QStringLiteral("R01"));
    // The row keeps the reading as RTF; the check on the page's text below shows that the report
    // turns it into plain words.
    EXPECT_TRUE(row.Fields(QStringLiteral("Interpretation")).Text().startsWith(QStringLiteral("{\\rtf1")));
    // A bare pointer into a report that the viewer holds, so it is to be used while the viewer is
    // still open.
    report::Report* printed = Viewer()->CRViewer1->ReportSource().get();
    ASSERT_NE(printed, nullptr);
    const QStringList page = FirstPage(*printed);
    EXPECT_TRUE(page.join(u'\n').contains(QStringLiteral("Patient's tube in good position.")));
    ExpectGolden(QStringLiteral("chart/golden/RadioResult.txt"), page);
}

TEST_F(ResultsTab, EachRadiologyTabPrintsItsSectionsTitle) {
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsNursePrint = 1"));
    LoadHospitalSettings();
    frmFinal* chart = OpenResults(QStringLiteral("2612001"));
    // One line per section ties together the tab, its list, its View button, a request to click,
    // the title printed on the form and the viewer's caption.
    struct Case {
        int tab;
        ui::FlexGrid* list;
        QPushButton* view;
        const char* request;
        const char* title;
        const char* caption;
    } cases[] = {{0, chart->mshflexXray, chart->cmdResultX[2], "XR-26-1001", "X-RAY SECTION", "Xray Result"},
                 {1, chart->mshflexUltra, chart->cmdResultU[2], "US-26-2001", "ULTRASOUND SECTION",
                  "ULTRASOUND Result"},
                 {2, chart->mshflexCT, chart->cmdCTExit[2], "CT-26-3001", "C.T. SCAN SECTION", "CTSCAN Result"}};
    for (const Case& c : cases) {
        chart->tabSSTab2->setCurrentIndex(c.tab);
        ClickRow(c.list, QString::fromLatin1(c.request));
        c.view->click();
        ASSERT_NE(Viewer(), nullptr) << c.request;
        EXPECT_EQ(Viewer()->windowTitle(), QString::fromLatin1(c.caption));
        const QStringList lines = Viewer()->CRViewer1->ReportSource()->PrintedLines();
        EXPECT_TRUE(lines.contains(QString::fromLatin1(c.title))) << c.request;
        // The expected exam name is looked up by request number over the three result tables, so
        // the test does not repeat it. The inner query has to give a single value, so a request
        // number may occur in only one of them.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RADIOLOGY..tbRadioResult WHERE UserID = 'N1001' AND "
                                       "AdmNum = '2612001' AND ExamName = (SELECT ExamName FROM (SELECT RequestNum, "
                                       "ExamName FROM RADIOLOGY..tbXRResult UNION ALL SELECT RequestNum, ExamName FROM "
                                       "RADIOLOGY..tbUlResult UNION ALL SELECT RequestNum, ExamName FROM "
                                       "RADIOLOGY..tbCTResult) x WHERE RequestNum = '%1')")
                              .arg(QString::fromLatin1(c.request))),
                  1);
        // Closed after each pass, so that a viewer found in the next pass can only come from that
        // pass's own press.
        ui::Forms::Unload(Viewer());
    }
}

// She clicks an x-ray result; radiology releases a newer one, which heads the list once she presses Refresh: View
// prints the exam she clicked. Once her result is withdrawn, Refresh leaves nothing picked and View is disabled.
TEST_F(ResultsTab, ViewPrintsTheExamSheClickedWhateverARefreshReads) {
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsNursePrint = 1"));
    LoadHospitalSettings();
    frmFinal* chart = OpenResults(QStringLiteral("2612001"));
    ClickRow(chart->mshflexXray, QStringLiteral("XR-26-1001"));
    ASSERT_TRUE(chart->cmdResultX[2]->isEnabled());
    Db().Execute(QStringLiteral("INSERT INTO RADIOLOGY..tbXRResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, "
                                "RadCode, Interpretation) VALUES ('XR-26-1009', '2612001', 'Skull series', "
                                "GETDATE(), GETDATE(), 'R02', 'No fracture.')"));
    chart->cmdResultX[0]->click();
    ASSERT_EQ(chart->mshflexXray->TextMatrix(1, 1), QStringLiteral("XR-26-1009"));
    // The current row follows the request, not its position. XR-26-1001 was in row 2; with
    // XR-26-1009 on top it moves to row 3, and row 2 now holds XR-26-1002. Keeping the old row
    // number would print the wrong exam.
    EXPECT_EQ(chart->mshflexXray->TextMatrix(chart->mshflexXray->Row(), 1), QStringLiteral("XR-26-1001"));
    ASSERT_TRUE(chart->cmdResultX[2]->isEnabled());
    chart->cmdResultX[2]->click();
    ASSERT_NE(Viewer(), nullptr);
    // Read from the source table, so the printed row is compared with the clicked exam's own name
    // and not with "Skull series", the name of the newer one.
    const QString hersExam =
        Scalar(QStringLiteral("SELECT ExamName FROM RADIOLOGY..tbXRResult WHERE RequestNum = 'XR-26-1001'")).toString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ExamName FROM RADIOLOGY..tbRadioResult WHERE UserID = 'N1001' AND AdmNum = "
                                    "'2612001'"))
                  .toString(),
              hersExam);
    // The viewer is closed here so that finding none at the end shows that the last press opened
    // nothing.
    ui::Forms::Unload(Viewer());

    ClickRow(chart->mshflexXray, QStringLiteral("XR-26-1002"));
    Db().Execute(QStringLiteral("DELETE FROM RADIOLOGY..tbXRResult WHERE RequestNum = 'XR-26-1002'"));
    chart->cmdResultX[0]->click();
    // Row 0 holds the headings, so anything below 1 means that no result is current.
    EXPECT_LT(chart->mshflexXray->Row(), 1) << "row " << chart->mshflexXray->Row() << " is current";
    EXPECT_FALSE(chart->cmdResultX[2]->isEnabled());
    // A disabled button ignores click(), so the handler is called directly to show that it also
    // refuses by itself when nothing is picked.
    chart->cmdResultX_Click(2);
    EXPECT_EQ(Viewer(), nullptr);
    prompter().VerifyDone();
}

TEST_F(ResultsTab, AResultRadiologyNoLongerHasPrintsNothing) {
    frmFinal* chart = OpenResults(QStringLiteral("2612001"));
    ClickRow(chart->mshflexXray, QStringLiteral("XR-26-1001"));
    // Deleted after the click and without a Refresh, so the chart still shows the result and
    // offers View. The press has to find out from the database that it is gone.
    Db().Execute(QStringLiteral("DELETE FROM RADIOLOGY..tbXRResult WHERE RequestNum = 'XR-26-1001'"));
    chart->cmdResultX_Click(2);
    prompter().VerifyDone(); // no message
    EXPECT_EQ(Viewer(), nullptr);
    // Counts the whole print table: no row may be written for a result that could not be read.
    EXPECT_EQ(PrintRows(), 0);
    EXPECT_FALSE(chart->cmdResultX[2]->isEnabled());
}

// A radiologist's apostrophes and a patient's reach the form as they were written.
TEST_F(ResultsTab, NamesAndReadingsWithApostrophesPrint) {
    frmFinal* chart = OpenResults(QStringLiteral("2612009"));
    ClickRow(chart->mshflexXray, QStringLiteral("XR-26-1005"));
    EXPECT_EQ(chart->lblXrayInfo[11]->text(), QStringLiteral("D'Souza , Anthony "));
    // The patient's name is taken from this field when View is pressed, so an apostrophe can be
    // tried without a patient of that name in the data. Apostrophes also delimit SQL strings, and
    // the values pass through the print table on their way to the form.
    chart->txtPatient->setText(QStringLiteral("O'Neil, Marites Dizon"));
    chart->cmdResultX_Click(2);
    ASSERT_NE(Viewer(), nullptr);
    const QString lines = Viewer()->CRViewer1->ReportSource()->PrintedLines().join(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("The patient's heart size is normal."))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("O'Neil, Marites Dizon")));
    EXPECT_TRUE(lines.contains(QStringLiteral("D'Souza, Anthony")));
}

TEST_F(ResultsTab, MRIResultsListShowAndPrintOnTheirOwnForm) {
    frmFinal* chart = OpenResults(QStringLiteral("2612005"));
    chart->tabSSTab2->setCurrentIndex(9);
    EXPECT_EQ(Column(chart->MSHFlexMRI, 1), QStringList{QStringLiteral("MR-26-4001")});
    EXPECT_TRUE(chart->MSHFlexMRI->isEnabled());
    EXPECT_TRUE(Column(chart->MSHFlexMRI, 7).first().isEmpty());
    ClickRow(chart->MSHFlexMRI, QStringLiteral("MR-26-4001"));
    EXPECT_EQ(chart->lblMRIInfo[6]->text(), QStringLiteral("MR-26-4001"));
    EXPECT_EQ(chart->lblMRIInfo[9]->text(), QStringLiteral("MRI Brain Plain"));
    EXPECT_EQ(chart->lblMRIInfo[11]->text(), QStringLiteral("Villareal , Jose "));
    EXPECT_TRUE(chart->lblMRIInfo[10]->text().isEmpty()); // no. of films
    EXPECT_TRUE(chart->txtMRIInterp->toPlainText().startsWith(QStringLiteral("Small acute infarct")));
    ASSERT_TRUE(chart->cmdMRIResult[2]->isEnabled());
    // Without right "16" the MRI result is read, not printed, whatever the switch was left at.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = REPLACE(EmployeeRights, "
                                "'|16|', '|') WHERE EmployeeID = 'N1001'"));
    // Set after the right is removed and just before the press, so a disabled print button can
    // only mean that the press read the rights again and overrode the switch.
    ReportPrintEnabled = true;
    chart->cmdMRIResult[2]->click();
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->windowTitle(), QStringLiteral("MRI Result"));
    EXPECT_FALSE(Viewer()->CRViewer1->EnablePrintButton());
    EXPECT_FALSE(chart->cmdMRIResult[2]->isEnabled());
    const db::Recordset row = Db().Open(QStringLiteral("SELECT Sex, FilmNum, TelNum, Remarks, Radiologist2 FROM "
                                                       "RADIOLOGY..tbRadioResult WHERE UserID = 'N1001'"));
    ASSERT_FALSE(row.Eof());
    EXPECT_EQ(row.Fields(QStringLiteral("Sex")).Text(), QStringLiteral("Male"));
    EXPECT_EQ(row.Fields(QStringLiteral("FilmNum")).Text(), QStringLiteral("CTNUM"));
    // The MRI row carries the radiologist's code here, where the x-ray row carries a name with
    // titles.
    EXPECT_EQ(row.Fields(QStringLiteral("Radiologist2")).Text(), QStringLiteral("R02"));
    ExpectGolden(QStringLiteral("chart/golden/MRIResult.txt"), FirstPage(*Viewer()->CRViewer1->ReportSource()));
}

TEST_F(ResultsTab, WomensCentreResultsPrintOnTheRadiologyFormAndReadThePrintRightAtEveryPress) {
    frmFinal* chart = OpenResults(QStringLiteral("2612002"));
    chart->tabSSTab2->setCurrentIndex(10);
    EXPECT_EQ(Column(chart->mshWCResults, 1), (QStringList{"WC-26-5002", "WC-26-5001"}));
    // Takes the second row on purpose, so that printing whatever heads the list would not pass.
    ClickRow(chart->mshWCResults, QStringLiteral("WC-26-5001"));
    EXPECT_EQ(chart->lblXrayInfo[41]->text(), QStringLiteral("WC-26-5001"));
    EXPECT_EQ(chart->lblXrayInfo[36]->text(), QStringLiteral("De Leon , Carmela "));
    EXPECT_TRUE(chart->txtWCInterpretation->toPlainText().contains(QStringLiteral("10 o'clock")));
    // The reverse of the MRI case: the nurse has the right and the switch is wrongly off, so the
    // press has to turn it on.
    ReportPrintEnabled = false;
    chart->txtSex->setText(QString()); // an empty sex prints as female
    // The women's centre buttons are numbered differently from the x-ray ones: 1 is View and 3 is
    // Refresh.
    chart->cmdResultWC[1]->click();
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_TRUE(Viewer()->CRViewer1->EnablePrintButton()); // the press read right 16 again
    EXPECT_EQ(Viewer()->windowTitle(), QStringLiteral("Center for Women Result"));
    const QStringList lines = Viewer()->CRViewer1->ReportSource()->PrintedLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("CENTER FOR WOMEN")));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RADIOLOGY..tbRadioResult WHERE Sex = 'Female' AND "
                                   "ExamName = 'Breast Ultrasound, Both'")),
              1);
    // Printing again needs another click; Refresh leaves the button as it is.
    EXPECT_FALSE(chart->cmdResultWC[1]->isEnabled());
    chart->cmdResultWC[3]->click();
    EXPECT_FALSE(chart->cmdResultWC[1]->isEnabled());
}

TEST_F(ResultsTab, AListThatCannotBeReadIsReportedAndTheChartStays) {
    // With the service gone before the chart is opened, the first showing of the results tab is
    // the step that fails.
    NurseResultsService.reset();
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
    // Announced before the tab is changed, because the message comes up during that call.
    prompter().ExpectMessageContaining(QStringLiteral("Cannot create object Fennomar.clsResults"));
    chart->tabSSTab1->setCurrentIndex(2);
    prompter().VerifyDone();
    EXPECT_EQ(Chart(), chart);
    EXPECT_TRUE(XrayTabPending); // tried again at the next showing

    // A second kind of failure: the table itself is missing, and the message names it.
    Db().Execute(QStringLiteral("DROP TABLE RADIOLOGY..tbMRIResult"));
    prompter().ExpectMessageContaining(QStringLiteral("tbMRIResult"));
    chart->tabSSTab2->setCurrentIndex(9);
    prompter().VerifyDone();
    // The flag is lowered by a load that succeeds, as the first test shows, and stays up after one
    // that fails.
    EXPECT_TRUE(MRITabPending);
    EXPECT_EQ(Chart(), chart);
}

// The verified-results monitor prints at once and marks the result printed, only when it printed.
TEST_F(ResultsTab, TheMonitorsPrintMarksOnlyWhatItPrinted) {
    // Two verified results wait for the same admission: CT-26-3001 has a released reading,
    // CT-26-3999 has none.
    Db().Execute(QStringLiteral(
        "INSERT INTO STATION..tbNurseStationResults (IDNum, HospNum, StationID, DepartmentID, RequestNum, ExamName, "
        "VerifiedDate) VALUES ('2612001', '00100001', 'ICU', 'CT', 'CT-26-3001', 'CT Scan Head Plain', GETDATE()), "
        "('2612001', '00100001', 'ICU', 'CT', 'CT-26-3999', 'CT Scan Head Plain', GETDATE())"));
    // Filled by hand, since there is no chart here to supply the request, patient and admission.
    chart::RadiologyResultValues v;
    v.requestNum = QStringLiteral("CT-26-3001");
    v.patientName = QStringLiteral("Santos, Ramon Cruz");
    v.admission = QStringLiteral("2612001");
    prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
    // Called for the monitor, the function goes to the printer without opening a viewer. The
    // message expected above shows that printing was attempted, and CurrentReport is empty again
    // afterwards.
    EXPECT_TRUE(chart::PrintRadiologyResult(v, chart::RadiologySection::CTScan, chart::RadiologyPrintCaller::Monitor));
    prompter().VerifyDone();
    EXPECT_EQ(Viewer(), nullptr);
    EXPECT_FALSE(CurrentReport);
    v.requestNum = QStringLiteral("CT-26-3999"); // nothing released under that number
    EXPECT_FALSE(chart::PrintRadiologyResult(v, chart::RadiologySection::CTScan, chart::RadiologyPrintCaller::Monitor));
    // The pattern covers both request numbers inserted above, so a single marked row also proves
    // that CT-26-3999 was left unmarked.
    const db::Recordset marks = Db().Open(QStringLiteral(
        "SELECT RequestNum FROM STATION..tbNurseStationResults WHERE PrintedByStation = 'Y' AND RequestNum LIKE 'CT-26-3%'"));
    ASSERT_FALSE(marks.Eof());
    EXPECT_EQ(marks.Fields(0).Text(), QStringLiteral("CT-26-3001"));
    EXPECT_EQ(marks.RecordCount(), 1);
    // The result procedure reads a CT-scan as kind 2: asked as an ultrasound (3) it finds none.
    v.requestNum = QStringLiteral("CT-26-3001");
    // This request printed a moment ago as a CT scan, so the refusal comes from the section asked
    // for and not from a missing result.
    EXPECT_FALSE(chart::PrintRadiologyResult(v, chart::RadiologySection::Ultrasound,
                                             chart::RadiologyPrintCaller::Monitor));
}

} // namespace

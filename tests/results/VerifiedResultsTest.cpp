/*
 * Checks the window that prints verified results: which tabs are switched on, what is printed or
 * shown, and when a row is marked as printed. A result waits while PrintedByStation is not set in
 * tbNurseStationResults, so tests arrange that column first, load the window, and then press its
 * print buttons. SiteCode decides the path: at MAIN Print All prints and marks without a question,
 * while at JUF the nurse's answer decides the mark. SiteCode, LabResultViewer and XDG_DATA_HOME
 * are shared by the whole process, so the fixture puts back or releases them after each test.
 */
#include "results/frmAutoPrint.h"
#include "PrintService.h"
#include "QuellmarTest.h"
#include "components/ComponentRegistry.h"
#include "components/FamilyComponents.h"
#include "components/Labresultviewer.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "results/StationMonitors.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace modGlobals;
using results::frmAutoPrint;

namespace {

class VerifiedResultsTest : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
        LabResultViewer = components::CreateAs<components::Labresultviewer>(QStringLiteral("Wespir.Labresultviewer"));
        // Tests overwrite SiteCode with MAIN or JUF; the value found here goes back in TearDown,
        // so the next test does not inherit another site's behaviour.
        site_ = SiteCode;
        // The laboratory's released line of the demo's panic potassium, so that it prints like any other result.
        Db().Execute(QStringLiteral(
            "INSERT INTO LABORATORY..tbLabResults (IDNum, RequestNum, SectionID, ExamName, Seq, TestName, Result, Unit, "
            "NormalValues, Flag, ResultDate) SELECT '2612001', 'RQ-26-000501', 'CH', 'Serum potassium', 1, 'Potassium', "
            "'6.9', 'mmol/L', '3.5 - 5.1', 'H', DATEADD(minute, -20, GETDATE()) WHERE NOT EXISTS (SELECT 1 FROM "
            "LABORATORY..tbLabResults WHERE RequestNum = 'RQ-26-000501')"));
        // Print fallbacks go to a folder of this test's own: other test programs count the shared spool folder.
        dataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", spoolHome_.path().toUtf8());
    }
    void TearDown() override {
        SiteCode = site_;
        // qgetenv gives an empty array for a variable that was not set. Such a variable is removed
        // again, because setting it to an empty value would not be the same state.
        if (dataHome_.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome_);
        LabResultViewer.reset();
        ui::UnregisterWindow(QStringLiteral("frmAutoPrint"));
        ui::UnregisterWindow(QStringLiteral("frmPanicValues"));
        ui::UnregisterWindow(QStringLiteral("frmRevokedRequests"));
        QuellmarTest::TearDown();
    }
    // A laboratory result verified for the ICU a few minutes ago, waiting to be printed.
    void QueueLab(const QString& requestNum, const QString& exam) {
        // PrintedByStation is left out of the insert, and being unset is what makes the result
        // wait.
        Db().Execute(QStringLiteral(
                         "INSERT INTO STATION..tbNurseStationResults (IDNum, HospNum, StationID, DepartmentID, RequestNum, "
                         "RefNum, ExamID, ExamName, ResultDate, VerifiedDate, VerifiedBy) VALUES ('2612001', '00100001', "
                         "'ICU', 'LB', ?, 'CS-7001', 'CH01', ?, DATEADD(minute, -9, GETDATE()), "
                         "DATEADD(minute, -8, GETDATE()), 'MT Reyes')"),
                     {requestNum, exam});
    }
    // Marks every row, the demo's laboratory and x-ray results included, so no tab has anything
    // left.
    void NothingQueued() { Db().Execute(QStringLiteral("UPDATE STATION..tbNurseStationResults SET PrintedByStation = 'Y'")); }
    QString Printed(const QString& requestNum) {
        return Scalar(QStringLiteral("SELECT ISNULL(PrintedByStation, '') FROM STATION..tbNurseStationResults "
                                     "WHERE RequestNum = ?"),
                      {requestNum})
            .toString();
    }
    // The current row is set before the signal is sent, because emitting cellClicked by hand does
    // not move the grid's selection.
    static void Pick(frmAutoPrint& w, frmAutoPrint::Tab tab, int row) {
        w.grids[tab]->SetRow(row);
        Q_EMIT w.grids[tab]->cellClicked(row, 1);
    }
    // The flags come in tab order, with the laboratory at 0 and x-ray at 1, so a whole window
    // state can be compared in one line.
    static std::vector<bool> Selectable(const frmAutoPrint& w) {
        std::vector<bool> on;
        for (int t = 0; t < 4; ++t) on.push_back(w.tabViewResults->isTabEnabled(t));
        return on;
    }
    QString site_;
    QByteArray dataHome_;
    QTemporaryDir spoolHome_;
};

TEST_F(VerifiedResultsTest, NothingQueuedTellsTheNurseAndNeverShowsTheWindow) {
    NothingQueued();
    results::RegisterMonitorWindows();
    ASSERT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmAutoPrint")));
    prompter().ExpectMessage(QStringLiteral("No results are available for printing."));
    ui::OpenWindow(QStringLiteral("frmAutoPrint")); // no modal expected: the scripted prompter fails on one
    EXPECT_EQ(prompter().Messages().size(), 1u);
}

TEST_F(VerifiedResultsTest, DemoQueueSwitchesOnLaboratoryAndXrayOnly) {
    frmAutoPrint w;
    ASSERT_TRUE(w.Form_Load());
    // The demo has waiting results for the laboratory and for x-ray only, and the window opens on
    // the first tab that is switched on.
    EXPECT_EQ(Selectable(w), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(w.tabViewResults->currentIndex(), 0);
    ui::FlexGrid& lab = *w.grids[frmAutoPrint::Laboratory];
    EXPECT_EQ(lab.TextMatrix(1, 2), QStringLiteral("Serum potassium"));
    EXPECT_EQ(lab.TextMatrix(1, 5), QStringLiteral("RQ-26-000501"));
    // "yyyy-mm-dd hh:mm:ss" reads as the nurse reads dates.
    EXPECT_TRUE(QDateTime::fromString(lab.TextMatrix(1, 3), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")).isValid())
        << lab.TextMatrix(1, 3).toStdString();
    // Nothing has been picked yet, so there is no selection to print.
    EXPECT_FALSE(w.printSelection[frmAutoPrint::Laboratory]->isEnabled());
}

TEST_F(VerifiedResultsTest, PrintAllPrintsAndMarksEachLaboratoryRowOnceThenMovesToXray) {
    SiteCode = QStringLiteral("MAIN");
    QueueLab(QStringLiteral("LB-0051110"), QStringLiteral("Fasting Blood Sugar"));
    QueueLab(QStringLiteral("LB-0051111"), QStringLiteral("Complete Blood Count"));
    // Checked before anything prints: were the spool folder elsewhere, the count of three PDF
    // files below could include files of other programs.
    ASSERT_TRUE(report::SpoolFolder().startsWith(spoolHome_.path()));
    frmAutoPrint w;
    ASSERT_TRUE(w.Form_Load());
    // The heading, the demo's potassium result and the two queued here make four rows.
    ASSERT_EQ(w.grids[frmAutoPrint::Laboratory]->Rows(), 4);
    // No printer at this workstation: each printed result is saved as a PDF file, and the nurse is told where.
    for (int i = 0; i < 3; ++i)
        prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
    w.printAll[frmAutoPrint::Laboratory]->click();
    for (const char* r : {"RQ-26-000501", "LB-0051110", "LB-0051111"}) EXPECT_EQ(Printed(QLatin1String(r)), QStringLiteral("Y")) << r;
    EXPECT_TRUE(LabResultViewer->AutoPrint);
    EXPECT_EQ(LabResultViewer->ViewMode, 1);
    EXPECT_EQ(QDir(report::SpoolFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 3);
    // The emptied laboratory tab is switched off and the window moves on to x-ray, where the demo
    // result is still waiting.
    EXPECT_EQ(Selectable(w), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(w.tabViewResults->currentIndex(), 1);
    EXPECT_FALSE(w.status[frmAutoPrint::Laboratory]->isVisible());
}

TEST_F(VerifiedResultsTest, PrintAllWithAPrinterSendsEachResultToTheQueueWithoutAWord) {
    const print_service::OwnPrintService service;
    // Without a print service the printer path cannot be exercised, so the test is skipped rather
    // than failed.
    if (!service.Problem().isEmpty()) GTEST_SKIP() << "no print service can run here: " << service.Problem().toStdString();
    report::SetPrinterChoice(nullptr); // the workstation's own default queue
    SiteCode = QStringLiteral("MAIN");
    // The demo's own results are marked first, so the blood sugar is the only one waiting and
    // printing it empties the queue.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseStationResults SET PrintedByStation = 'Y'"));
    QueueLab(QStringLiteral("LB-0051110"), QStringLiteral("Fasting Blood Sugar"));
    frmAutoPrint w;
    ASSERT_TRUE(w.Form_Load());
    // The last result printed closes the window with its notice.
    prompter().ExpectMessage(QStringLiteral("No results are available for printing."));
    w.printAll[frmAutoPrint::Laboratory]->click();
    EXPECT_EQ(Printed(QStringLiteral("LB-0051110")), QStringLiteral("Y"));
    EXPECT_EQ(prompter().Messages().size(), 1u);
    EXPECT_TRUE(w.closedForNothing());
    // The result went to the printer's queue, so no PDF file may be left as a fallback.
    EXPECT_TRUE(QDir(report::SpoolFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

TEST_F(VerifiedResultsTest, AtJUFTheShownResultIsMarkedOnlyWhenTheNurseSaysItWasPrinted) {
    SiteCode = QStringLiteral("JUF");
    QueueLab(QStringLiteral("LB-0051110"), QStringLiteral("Fasting Blood Sugar"));
    frmAutoPrint w;
    ASSERT_TRUE(w.Form_Load());
    // Row 1 is the demo's potassium result and row 2 the blood sugar queued above.
    Pick(w, frmAutoPrint::Laboratory, 2);
    prompter().ExpectMessage(QStringLiteral("Was the result printed?"), ui::Answer::No);
    w.printSelection[frmAutoPrint::Laboratory]->click();
    EXPECT_FALSE(LabResultViewer->AutoPrint);
    EXPECT_EQ(LabResultViewer->ViewMode, 0);
    EXPECT_EQ(Printed(QStringLiteral("LB-0051110")), QString());
    // Answering No leaves the result waiting but clears the pick, so the nurse has to choose a row
    // again before she can print.
    EXPECT_FALSE(w.printSelection[frmAutoPrint::Laboratory]->isEnabled());

    // The order may differ after the first attempt. Only two results are waiting, so if the blood
    // sugar is not in row 1 it is in row 2.
    const int row = w.grids[frmAutoPrint::Laboratory]->TextMatrix(1, 5) == QLatin1String("LB-0051110") ? 1 : 2;
    Pick(w, frmAutoPrint::Laboratory, row);
    prompter().ExpectMessage(QStringLiteral("Was the result printed?"), ui::Answer::Yes);
    w.printSelection[frmAutoPrint::Laboratory]->click();
    EXPECT_EQ(Printed(QStringLiteral("LB-0051110")), QStringLiteral("Y"));
    EXPECT_EQ(Printed(QStringLiteral("RQ-26-000501")), QString());
}

// Radiology has no result to print: the x-ray is marked all the same and the nurse is told it did not print.
TEST_F(VerifiedResultsTest, XrayWithoutARadiologyResultIsMarkedAndTheWindowStaysOpen) {
    // With the laboratory's rows marked, x-ray is the only tab left and the window opens on it.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseStationResults SET PrintedByStation = 'Y' WHERE DepartmentID = 'LB'"));
    frmAutoPrint w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.tabViewResults->currentIndex(), 1);
    Pick(w, frmAutoPrint::Xray, 1);
    prompter().ExpectMessageContaining(QStringLiteral("(request RQ-26-000495) was not printed"));
    w.printSelection[frmAutoPrint::Xray]->click();
    EXPECT_EQ(Printed(QStringLiteral("RQ-26-000495")), QStringLiteral("Y"));
    EXPECT_FALSE(w.tabViewResults->isTabEnabled(frmAutoPrint::Xray));
    // Nothing is waiting any more, yet the window stays open. This differs from the printer test
    // above, where printing the last result closes it.
    EXPECT_FALSE(w.closedForNothing());
    EXPECT_FALSE(w.printSelection[frmAutoPrint::Xray]->isEnabled());
}

TEST_F(VerifiedResultsTest, MarkingFailingStopsPrintAllWithOneMessageAndLeavesTheRestQueued) {
    SiteCode = QStringLiteral("MAIN");
    QueueLab(QStringLiteral("LB-0051110"), QStringLiteral("Fasting Blood Sugar"));
    frmAutoPrint w;
    ASSERT_TRUE(w.Form_Load());
    // Read only to make sure the procedure is there; otherwise the delete below would remove
    // nothing and the failure would not be the one meant here.
    const QVariant body =
        Scalar(QStringLiteral("SELECT body FROM main.catalogue_procedures WHERE name = 'sp_Comm_UpdateMasterFile'"));
    ASSERT_TRUE(body.isValid());
    // Marking a result goes through this procedure, so without it the print still succeeds and the
    // marking fails.
    Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = 'sp_Comm_UpdateMasterFile'"));
    prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
    prompter().ExpectRefusal(QStringLiteral("sp_Comm_UpdateMasterFile"));
    w.printAll[frmAutoPrint::Laboratory]->click();
    EXPECT_EQ(prompter().Messages().size(), 2u); // the first result printed, its marking failed: told once
    EXPECT_EQ(Printed(QStringLiteral("RQ-26-000501")), QString());
    EXPECT_EQ(Printed(QStringLiteral("LB-0051110")), QString());
    // The heading and both results are still there. The first one was printed but not marked, so
    // it keeps waiting along with the one that was never reached.
    EXPECT_EQ(w.grids[frmAutoPrint::Laboratory]->Rows(), 3);
}

} // namespace

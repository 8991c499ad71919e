// The verified results that come out of no printer: a laboratory request without released result lines stays
// waiting, an x-ray radiology has no result for leaves the list; either way the nurse is told which result did not
// print, once for the run.
#include "Gestures.h"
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
#include "results/frmAutoPrint.h"

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace modGlobals;
using results::frmAutoPrint;

namespace {

class VerifiedResultsNotPrinted : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
        LabResultViewer = components::CreateAs<components::Labresultviewer>(QStringLiteral("Wespir.Labresultviewer"));
        results::RegisterMonitorWindows();
        site_ = SiteCode;
        SiteCode = QStringLiteral("MAIN");
        // Only what each test queues waits to be printed.
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseStationResults SET PrintedByStation = 'Y' "
                                    "WHERE PrintedByStation IS NULL AND RequestNum <> 'RQ-26-000495'"));
        dataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", spoolHome_.path().toUtf8());
    }
    void TearDown() override {
        SiteCode = site_;
        if (dataHome_.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome_);
        LabResultViewer.reset();
        for (const char* name : {"frmAutoPrint", "frmPanicValues", "frmRevokedRequests"})
            ui::UnregisterWindow(QLatin1String(name));
        report::SetLayoutFolder(QString());
        QuellmarTest::TearDown();
    }
    void Queue(const QString& department, const QString& IdNum, const QString& requestNum, const QString& exam) {
        Db().Execute(
            QStringLiteral("INSERT INTO STATION..tbNurseStationResults (IDNum, HospNum, StationID, DepartmentID, "
                           "RequestNum, RefNum, ExamID, ExamName, ResultDate, VerifiedDate, VerifiedBy) VALUES (?, "
                           "(SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?), 'ICU', ?, ?, 'CS-7001', "
                           "'CH01', ?, DATEADD(minute, -9, GETDATE()), DATEADD(minute, -8, GETDATE()), 'MT Reyes')"),
            {IdNum, IdNum, department, requestNum, exam});
    }
    QString Printed(const QString& requestNum) {
        return Scalar(QStringLiteral("SELECT ISNULL(PrintedByStation, '') FROM STATION..tbNurseStationResults "
                                     "WHERE RequestNum = ?"),
                      {requestNum})
            .toString();
    }
    static int RowOf(const ui::FlexGrid* grid, const QString& requestNum) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 5) == requestNum) return r;
        return 0;
    }

    QString site_;
    QByteArray dataHome_;
    QTemporaryDir spoolHome_;
};

// A lipid profile the laboratory verified but released no lines of: Print Selection prints nothing, so it is not
// marked; the nurse is told and it waits. Print All then prints the blood sugar beside it and leaves the lipid
// profile waiting again, told once.
TEST_F(VerifiedResultsNotPrinted, LaboratoryResultWithoutLinesStaysWaitingAndTheNurseIsTold) {
    Queue(QStringLiteral("LB"), QStringLiteral("2612001"), QStringLiteral("LB-0051110"),
          QStringLiteral("Fasting Blood Sugar"));
    Queue(QStringLiteral("LB"), QStringLiteral("2612001"), QStringLiteral("LB-0059001"),
          QStringLiteral("Lipid Profile"));
    int rowsAfterSelection = 0, rowsAfterAll = 0;
    QString waitingAfterAll;
    prompter().ExpectModal<frmAutoPrint>([&](frmAutoPrint& w) {
        ui::FlexGrid* lab = w.grids[frmAutoPrint::Laboratory];
        ASSERT_EQ(lab->Rows(), 3);
        gesture::ClickCell(lab, RowOf(lab, QStringLiteral("LB-0059001")), 2);
        prompter().ExpectMessagePressing(QStringLiteral("The laboratory result of Santos, Ramon Cruz, Lipid Profile "
                                                        "(request LB-0059001) was not printed: the laboratory has "
                                                        "released no result lines for it. It stays in the list."),
                                         ScriptedPrompter::Press::Enter);
        gesture::Click(w.printSelection[frmAutoPrint::Laboratory]);
        rowsAfterSelection = lab->Rows();
        prompter().ExpectMessageContaining(kNoPrinter); // the blood sugar, saved as a file
        prompter().ExpectMessageContaining(QStringLiteral("(request LB-0059001) was not printed"));
        gesture::Click(w.printAll[frmAutoPrint::Laboratory]);
        rowsAfterAll = lab->Rows();
        waitingAfterAll = lab->TextMatrix(1, 5);
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    ui::OpenWindow(QStringLiteral("frmAutoPrint"));
    prompter().VerifyDone();
    EXPECT_EQ(rowsAfterSelection, 3);
    EXPECT_EQ(rowsAfterAll, 2);
    EXPECT_EQ(waitingAfterAll, QStringLiteral("LB-0059001"));
    EXPECT_EQ(Printed(QStringLiteral("LB-0059001")), QString());
    EXPECT_EQ(Printed(QStringLiteral("LB-0051110")), QStringLiteral("Y"));
}

// At JUF the picked result is shown; with no lines there is nothing the nurse could have printed, so she is not
// asked whether it printed: she is told it did not, and it waits.
TEST_F(VerifiedResultsNotPrinted, AtJUFAShownResultWithoutLinesIsNotAskedAbout) {
    SiteCode = QStringLiteral("JUF");
    Queue(QStringLiteral("LB"), QStringLiteral("2612001"), QStringLiteral("LB-0059001"),
          QStringLiteral("Lipid Profile"));
    bool printable = true;
    prompter().ExpectModal<frmAutoPrint>([&](frmAutoPrint& w) {
        ui::FlexGrid* lab = w.grids[frmAutoPrint::Laboratory];
        gesture::ClickCell(lab, RowOf(lab, QStringLiteral("LB-0059001")), 1);
        gesture::Click(w.printSelection[frmAutoPrint::Laboratory]);
        gesture::Click(w.closeButtons[frmAutoPrint::Laboratory]);
    });
    prompter().ExpectModal<QDialog>([&](QDialog& viewer) {
        auto* print = viewer.findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        printable = print && print->isEnabled();
        gesture::Escape();
    });
    prompter().ExpectMessagePressing(QStringLiteral("The laboratory result of Santos, Ramon Cruz, Lipid Profile "
                                                    "(request LB-0059001) was not printed: the laboratory has released "
                                                    "no result lines for it. It stays in the list."),
                                     ScriptedPrompter::Press::Escape);
    ui::OpenWindow(QStringLiteral("frmAutoPrint"));
    prompter().VerifyDone();
    EXPECT_FALSE(printable);
    EXPECT_EQ(Printed(QStringLiteral("LB-0059001")), QString());
}

// The portable chest film radiology has no result row for: Print Selection marks it, as the hospital's monitor
// does, so the button stops calling for it, and tells the nurse nothing came out; the tab, now empty, is switched
// off and the window stays open.
TEST_F(VerifiedResultsNotPrinted, XrayWithoutARadiologyResultIsTakenOffTheListAndTheNurseIsTold) {
    Queue(QStringLiteral("LB"), QStringLiteral("2612001"), QStringLiteral("LB-0051110"),
          QStringLiteral("Fasting Blood Sugar"));
    bool xraySelectable = true, open = false;
    prompter().ExpectModal<frmAutoPrint>([&](frmAutoPrint& w) {
        ASSERT_TRUE(w.tabViewResults->isTabEnabled(frmAutoPrint::Xray));
        w.tabViewResults->setCurrentIndex(frmAutoPrint::Xray);
        ui::FlexGrid* xray = w.grids[frmAutoPrint::Xray];
        gesture::ClickCell(xray, RowOf(xray, QStringLiteral("RQ-26-000495")), 2);
        prompter().ExpectMessagePressing(
            QStringLiteral("The x-ray result of Mendoza, Lilia Ramos, Chest x-ray, portable (request RQ-26-000495) was "
                           "not printed: radiology has no released result for it. It was taken off the list; ask "
                           "radiology for the result."),
            ScriptedPrompter::Press::Enter);
        gesture::Click(w.printSelection[frmAutoPrint::Xray]);
        xraySelectable = w.tabViewResults->isTabEnabled(frmAutoPrint::Xray);
        open = w.isVisible();
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    ui::OpenWindow(QStringLiteral("frmAutoPrint"));
    prompter().VerifyDone();
    EXPECT_EQ(Printed(QStringLiteral("RQ-26-000495")), QStringLiteral("Y"));
    EXPECT_FALSE(xraySelectable);
    EXPECT_TRUE(open);
    EXPECT_EQ(Printed(QStringLiteral("LB-0051110")), QString());
}

// Print All on the x-ray tab: the film with a result prints and is marked, the one without is marked and named to
// the nurse in one message after the run; nothing of the tab is left.
TEST_F(VerifiedResultsNotPrinted, XrayPrintAllPrintsWhatRadiologyHasAndNamesTheRest) {
    Queue(QStringLiteral("XR"), QStringLiteral("2612002"), QStringLiteral("XR-26-1003"),
          QStringLiteral("Chest X-ray PA"));
    Queue(QStringLiteral("LB"), QStringLiteral("2612001"), QStringLiteral("LB-0051110"),
          QStringLiteral("Fasting Blood Sugar"));
    int notPrintedMessages = 0;
    prompter().ExpectModal<frmAutoPrint>([&](frmAutoPrint& w) {
        w.tabViewResults->setCurrentIndex(frmAutoPrint::Xray);
        ASSERT_EQ(w.grids[frmAutoPrint::Xray]->Rows(), 3);
        prompter().ExpectMessageContaining(kNoPrinter); // the PA film, saved as a file
        prompter().ExpectMessageContaining(QStringLiteral("(request RQ-26-000495) was not printed"));
        gesture::Click(w.printAll[frmAutoPrint::Xray]);
        for (const auto& m : prompter().Messages())
            if (m.text.contains(QStringLiteral("was not printed"))) ++notPrintedMessages;
        EXPECT_FALSE(w.tabViewResults->isTabEnabled(frmAutoPrint::Xray));
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    ui::OpenWindow(QStringLiteral("frmAutoPrint"));
    prompter().VerifyDone();
    EXPECT_EQ(notPrintedMessages, 1);
    EXPECT_EQ(Printed(QStringLiteral("XR-26-1003")), QStringLiteral("Y"));
    EXPECT_EQ(Printed(QStringLiteral("RQ-26-000495")), QStringLiteral("Y"));
}

} // namespace

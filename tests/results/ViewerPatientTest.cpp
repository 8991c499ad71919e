// The laboratory result viewer keeps the patient it shows: a monitor hands it the patient of the result it opens,
// and a viewer left open on the chart's patient prints that patient, whatever a monitor read meanwhile.
#include "../chart/ChartFixture.h"
#include "Gestures.h"
#include "components/Labresultviewer.h"
#include "results/LaboratoryTab.h"
#include "results/StationMonitors.h"
#include "results/frmAutoPrint.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace modGlobals;
using results::frmAutoPrint;

namespace {

class ViewerPatientTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        results::RegisterWindows();
        report::SetLayoutFolder(TestsPath("/../Reports"));
        LabResultViewer = components::CreateAs<components::Labresultviewer>(QStringLiteral("Wespir.Labresultviewer"));
        site_ = SiteCode;
        dataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", spoolHome_.path().toUtf8());
    }
    void TearDown() override {
        SiteCode = site_;
        if (dataHome_.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome_);
        if (LabResultViewer && LabResultViewer->Window()) LabResultViewer->Window()->close();
        LabResultViewer.reset();
        for (const char* name : {"frmAutoPrint", "frmPanicValues", "frmRevokedRequests"})
            ui::UnregisterWindow(QLatin1String(name));
        report::SetLayoutFolder(QString());
        ChartTest::TearDown();
    }
    static void ClickTab(QTabWidget* tabs, int index) {
        gesture::ClickTab(tabs, index);
        ASSERT_EQ(tabs->currentIndex(), index);
    }
    static int RowOf(const ui::FlexGrid* grid, int col, const QString& text) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == text) return r;
        return 0;
    }
    static QString Header() {
        return LabResultViewer->Header() ? LabResultViewer->Header()->text() : QString();
    }
    static QString Printed() {
        return LabResultViewer->LastPrint() ? LabResultViewer->LastPrint()->PageText().join(u'\n') : QString();
    }

    QString site_;
    QByteArray dataHome_;
    QTemporaryDir spoolHome_;
};

// The demo's panic potassium, double-clicked on the monitor: the viewer shows the electrolytes the laboratory released
// with it, as the demo data holds them, under the patient's name, age and sex, and prints them so.
TEST_F(ViewerPatientTest, ThePanicValueOpensWithItsResultAndItsPatient) {
    QString header, what;
    int rows = 0;
    QString printed;
    prompter().ExpectModal<results::frmPanicValues>([&](results::frmPanicValues& w) {
        const int row = RowOf(w.mshPx, 12, QStringLiteral("RQ-26-000501"));
        ASSERT_GT(row, 0);
        gesture::ClickCell(w.mshPx, row, 7);
        gesture::DoubleClickCell(w.mshPx, row, 7);
        gesture::Click(w.cmdClose);
    });
    prompter().ExpectModal<QDialog>([&](QDialog& viewer) {
        header = Header();
        what = viewer.findChild<QLabel*>(QStringLiteral("lblWhat"))->text();
        rows = LabResultViewer->Grid()->Rows();
        prompter().ExpectMessageContaining(kNoPrinter);
        gesture::Click(LabResultViewer->PrintButton());
        printed = Printed();
        EXPECT_TRUE(gesture::CloseBox(&viewer));
    });
    ui::OpenWindow(QStringLiteral("frmPanicValues"));
    prompter().VerifyDone();
    EXPECT_FALSE(what.contains(QStringLiteral("no released result"))) << what.toStdString();
    EXPECT_EQ(rows, 4); // the heading, the sodium, the potassium and the chloride
    EXPECT_TRUE(header.startsWith(QStringLiteral("Santos, Ramon Cruz"))) << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("Age/Sex 65/M"))) << header.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Santos, Ramon Cruz"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Potassium"))) << printed.toStdString();
}

// The viewer left open on the chart's patient while the verified-results monitor prints another patient's result:
// its Print prints the patient it shows, not the one the monitor read last.
TEST_F(ViewerPatientTest, TheViewerLeftOpenPrintsThePatientItShows) {
    SiteCode = QStringLiteral("MAIN");
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    gesture::Show(chart);
    ClickTab(chart->tabSSTab1, 2);
    ClickTab(chart->tabSSTab2, 3);
    results::LaboratoryTab& lab = results::LaboratoryTab::Of(*chart);
    const int row = RowOf(lab.mshflexLab, 1, QStringLiteral("LB-0051110"));
    ASSERT_GT(row, 0);
    gesture::ClickCell(lab.mshflexLab, row, 3);
    gesture::Click(lab.cmdLabView[0]);
    QWidget* viewer = LabResultViewer->Window();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isVisible());
    const QString shown = Header();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Santos"))) << shown.toStdString();

    // Another patient's blood count waits at the verified-results monitor; Print All prints it at once.
    Db().Execute(QStringLiteral(
        "INSERT INTO STATION..tbNurseStationResults (IDNum, HospNum, StationID, DepartmentID, RequestNum, RefNum, "
        "ExamID, ExamName, ResultDate, VerifiedDate, VerifiedBy) VALUES ('2612002', '00100002', 'ICU', 'LB', "
        "'LB-0051120', 'CS-7002', 'CBC1', 'Complete Blood Count', DATEADD(minute, -9, GETDATE()), "
        "DATEADD(minute, -8, GETDATE()), 'MT Reyes')"));
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseStationResults SET PrintedByStation = 'Y' "
                                "WHERE RequestNum <> 'LB-0051120' AND DepartmentID = 'LB'"));
    prompter().ExpectModal<frmAutoPrint>([&](frmAutoPrint& w) {
        prompter().ExpectMessageContaining(kNoPrinter);
        gesture::Click(w.printAll[frmAutoPrint::Laboratory]);
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    ui::OpenWindow(QStringLiteral("frmAutoPrint"));
    prompter().VerifyDone();
    ASSERT_TRUE(Printed().contains(QStringLiteral("Reyes"))) << Printed().toStdString();

    // The nurse prints from the viewer still open on her patient.
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(Header(), shown);
    prompter().ExpectMessageContaining(kNoPrinter);
    gesture::Click(LabResultViewer->PrintButton());
    prompter().VerifyDone();
    const QString printed = Printed();
    EXPECT_TRUE(printed.contains(QStringLiteral("Santos"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Fasting Blood Sugar"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Reyes"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Hemoglobin"))) << printed.toStdString();
}

} // namespace

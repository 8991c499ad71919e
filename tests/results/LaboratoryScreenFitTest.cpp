/*
 * Opens a patient's chart under a main window sized to the small work area, then checks the
 * laboratory tab, the result viewer and the exam picker in turn for controls that cannot be
 * reached. The viewer is a global the tab uses, so it is created before the chart opens and
 * released in TearDown. The picker is shown on its own, without the tab.
 */
#include "../chart/ChartFixture.h"
#include "ScreenFit.h"
#include "components/Labresultviewer.h"
#include "results/LaboratoryTab.h"
#include "results/frmSelectLabExam.h"
#include "shell/mdiICUMenu.h"

#include <QCoreApplication>
#include <QTabWidget>

namespace {

// The laboratory tab, its viewer and the exam picker on a 1366x768 screen.
class LaboratoryScreenFit : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        results::RegisterWindows();
        modGlobals::LabResultViewer =
            components::CreateAs<components::Labresultviewer>(QStringLiteral("Wespir.Labresultviewer"));
        menu = ui::Forms::Load<mdiICUMenu>();
        menu->setGeometry(kSmallScreenWorkArea.adjusted(0, 30, 0, 0)); // less the title bar
        menu->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        modGlobals::LabResultViewer.reset();
        menu->hide();
        ChartTest::TearDown();
    }
    mdiICUMenu* menu = nullptr;
};

TEST_F(LaboratoryScreenFit, TheTabTheViewerAndTheExamPickerCanBeReached) {
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    chart->tabSSTab1->setCurrentIndex(2);
    chart->tabSSTab2->setCurrentIndex(3);
    results::LaboratoryTab& lab = results::LaboratoryTab::Of(*chart);
    QCoreApplication::processEvents();
    ExpectEveryControlReachable(&lab, QStringLiteral("LaboratoryTab"));

    // The click handler is called directly, so the row has to be set first; row 0 holds the
    // headings. The view button then has a picked row to open.
    lab.mshflexLab->SetRow(1);
    lab.mshflexLab_Click();
    lab.cmdLabView[0]->click();
    QWidget* viewer = modGlobals::LabResultViewer->Window();
    ASSERT_NE(viewer, nullptr);
    QCoreApplication::processEvents();
    // Only the frame's size is judged: it is laid at the origin, wherever the window really
    // stands.
    EXPECT_TRUE(kSmallScreenWorkArea.contains(QRect(QPoint(0, 0), viewer->frameSize())));
    ExpectEveryControlReachable(viewer, QStringLiteral("frmLabResultViewer"));

    frmSelectLabExam picker;
    picker.show();
    QCoreApplication::processEvents();
    ExpectEveryControlReachable(&picker, QStringLiteral("frmSelectLabExam"));
}

} // namespace

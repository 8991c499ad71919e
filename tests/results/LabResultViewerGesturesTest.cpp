// The laboratory result viewer from the chart, as the nurse uses it: the results tab, the laboratory list, a row
// clicked, View Result Per Exam, Print, and the viewer closed by Escape or its close box.
#include "../chart/ChartFixture.h"
#include "Gestures.h"
#include "ScreenFit.h"
#include "components/Labresultviewer.h"
#include "results/LaboratoryTab.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace modGlobals;

namespace {

class LabResultViewerGestures : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        results::RegisterWindows();
        report::SetLayoutFolder(TestsPath("/../Reports"));
        LabResultViewer = components::CreateAs<components::Labresultviewer>(QStringLiteral("Wespir.Labresultviewer"));
        dataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", spoolHome_.path().toUtf8());
    }
    void TearDown() override {
        if (dataHome_.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome_);
        LabResultViewer.reset();
        report::SetLayoutFolder(QString());
        ChartTest::TearDown();
    }
    static void ClickTab(QTabWidget* tabs, int index) {
        gesture::ClickTab(tabs, index);
        ASSERT_EQ(tabs->currentIndex(), index);
    }
    // The chart on the laboratory list, reached by the tabs the nurse clicks.
    results::LaboratoryTab& OpenLaboratory(const QString& IdNum) {
        frmFinal* chart = OpenChart(OpenList(), IdNum);
        gesture::Show(chart);
        ClickTab(chart->tabSSTab1, 2);
        ClickTab(chart->tabSSTab2, 3);
        return results::LaboratoryTab::Of(*chart);
    }
    static int RowOf(const ui::FlexGrid* grid, const QString& requestNum) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 1) == requestNum) return r;
        return 0;
    }

    QByteArray dataHome_;
    QTemporaryDir spoolHome_;
};

TEST_F(LabResultViewerGestures, ViewPerExamPrintThenEscape) {
    results::LaboratoryTab& lab = OpenLaboratory(QStringLiteral("2612001"));
    const int row = RowOf(lab.mshflexLab, QStringLiteral("LB-0051110"));
    ASSERT_GT(row, 0);
    EXPECT_FALSE(lab.cmdLabView[0]->isEnabled());
    gesture::ClickCell(lab.mshflexLab, row, 3);
    ASSERT_TRUE(lab.cmdLabView[0]->isEnabled());
    gesture::Click(lab.cmdLabView[0]);

    QWidget* viewer = LabResultViewer->Window();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(kSmallScreenWorkArea.contains(QRect(viewer->pos(), viewer->frameSize())));
    ASSERT_EQ(LabResultViewer->Grid()->Rows(), 6); // the five tests of the fasting blood sugar
    EXPECT_EQ(LabResultViewer->Grid()->TextMatrix(1, 3), QStringLiteral("Fasting Blood Sugar"));

    prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
    gesture::Click(LabResultViewer->PrintButton());
    prompter().VerifyDone();
    ASSERT_NE(LabResultViewer->LastPrint(), nullptr);
    EXPECT_TRUE(LabResultViewer->PrintedSinceShown());
    EXPECT_TRUE(viewer->isVisible());

    gesture::Escape();
    EXPECT_FALSE(viewer->isVisible());

    // Again for the whole charge slip, left by the close box this time.
    gesture::Click(lab.cmdLabView[1]);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(LabResultViewer->PrintedSinceShown());
    EXPECT_TRUE(gesture::CloseBox(viewer));
    EXPECT_FALSE(viewer->isVisible());
}

// The laboratory list by keys alone: Tab from the page's buttons reaches it (and Shift+Tab comes back to it), the
// arrows move its row, and Enter or the space bar picks the row as a click does, so View Result Per Exam opens the
// result of the row the nurse walked to.
TEST_F(LabResultViewerGestures, TheListIsReachedMovedAndPickedByKeys) {
    results::LaboratoryTab& lab = OpenLaboratory(QStringLiteral("2612001"));
    const int row = RowOf(lab.mshflexLab, QStringLiteral("LB-0051110"));
    ASSERT_GT(row, 1);
    // From the page's first button, Tab walks on until the list has the keyboard.
    lab.cmdExitResultL[1]->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 12 && gesture::Focused() != lab.mshflexLab; ++i)
        gesture::Tab();
    ASSERT_EQ(gesture::Focused(), lab.mshflexLab) << "Tab never reached the laboratory list";
    // Ctrl+Tab leaves the list at once; Shift+Tab comes back to it.
    gesture::Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(gesture::Focused(), lab.mshflexLab);
    gesture::BackTab();
    ASSERT_EQ(gesture::Focused(), lab.mshflexLab) << "Shift+Tab does not come back to the laboratory list";
    for (const Qt::Key pick : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(pick == Qt::Key_Space ? "space bar" : "Enter");
        lab.cmdExitResultL[1]->click(); // the list read afresh: nothing picked
        ASSERT_FALSE(lab.cmdLabView[0]->isEnabled());
        lab.mshflexLab->setFocus(Qt::TabFocusReason);
        gesture::Press(Qt::Key_Home);
        for (int r = lab.mshflexLab->Row(); r < row; ++r)
            gesture::Press(Qt::Key_Down);
        ASSERT_EQ(lab.mshflexLab->Row(), row);
        gesture::Press(pick);
        ASSERT_TRUE(lab.cmdLabView[0]->isEnabled()) << "the row was not picked";
        ASSERT_EQ(gesture::Focused(), lab.mshflexLab);
    }
    gesture::Press(Qt::Key_O, Qt::ControlModifier);
    // The key presses View as a click does, the button seen going down and up.
    ASSERT_TRUE(QTest::qWaitFor([] { return LabResultViewer->Window() && LabResultViewer->Window()->isVisible(); }));
    QWidget* viewer = LabResultViewer->Window();
    EXPECT_EQ(LabResultViewer->Grid()->TextMatrix(1, 3), QStringLiteral("Fasting Blood Sugar"));
    EXPECT_TRUE(gesture::CloseBox(viewer));
    EXPECT_FALSE(viewer->isVisible());
}

} // namespace

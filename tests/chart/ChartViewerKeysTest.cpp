// A report the chart shows stands in the main window over the chart: the keys pressed in it are the viewer's, even
// where a page of the chart behind it answers the same key.
#include "ChartInMainWindowFixture.h"
#include "core/modGlobals.h"
#include "platform/report/ReportViewer.h"
#include "shell/frmReportViewer.h"

namespace {

class ChartViewerKeys : public ChartInMainWindowTest {};

TEST_F(ChartViewerKeys, CtrlPInTheVitalSignsSheetPrintsTheSheetNotTheChartsPage) {
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    ClickTab(chart->tabSSTab1, 3);
    modGlobals::ReportPrintEnabled = true;
    gesture::Click(chart->cmdPrintVitalSigns);
    frmReportViewer* viewer = nullptr;
    for (QWidget* w : ui::Forms::Loaded())
        if (auto* v = dynamic_cast<frmReportViewer*>(w)) viewer = v;
    ASSERT_NE(viewer, nullptr);
    gesture::Click(viewer->CRViewer1->Pages->viewport());
    prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
    gesture::Press(Qt::Key_P, Qt::ControlModifier);
    prompter().VerifyDone();
    EXPECT_EQ(viewer->CRViewer1->PrintCount(), 1);
    ui::Forms::Unload(viewer);
}

// The report's pages take the keyboard (arrows and Page Up/Down scroll them): a frame in the highlight colour shows
// the nurse that they have it.
TEST_F(ChartViewerKeys, ThePagesShowWhenTheKeyboardIsInThem) {
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    ClickTab(chart->tabSSTab1, 3);
    gesture::Click(chart->cmdPrintVitalSigns);
    frmReportViewer* viewer = nullptr;
    for (QWidget* w : ui::Forms::Loaded())
        if (auto* v = dynamic_cast<frmReportViewer*>(w)) viewer = v;
    ASSERT_NE(viewer, nullptr);
    QScrollArea* pages = viewer->CRViewer1->Pages;
    gesture::Click(pages->viewport());
    ASSERT_TRUE(pages->hasFocus());
    const QColor edge = pages->grab().toImage().pixelColor(0, pages->height() / 2);
    EXPECT_EQ(edge, pages->palette().color(QPalette::Highlight)) << edge.name().toStdString();
    ui::Forms::Unload(viewer);
}

} // namespace

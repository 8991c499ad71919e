// The chart worked by Tab alone: on every page of its tabs, Tab goes round the chart's header, its commands and the
// page shown, reaching every box and command there, and never leaves the chart for the main window.
#include "ChartInMainWindowFixture.h"
#include "TabWalk.h"

namespace {

class ChartByTab : public ChartInMainWindowTest {};

TEST_F(ChartByTab, TabGoesRoundEveryPageAndStaysInTheChart) {
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    for (int page = 0; page < chart->tabSSTab1->count(); ++page) {
        if (!chart->tabSSTab1->isTabVisible(page) || !chart->tabSSTab1->isTabEnabled(page)) continue;
        ClickTab(chart->tabSSTab1, page);
        ExpectTabWalksRound(*chart, chart->tabSSTab1->tabText(page));
    }
    prompter().VerifyDone();
}

} // namespace

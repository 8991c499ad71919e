// The chart's own boxes, tab by tab as the nurse brings each up in the main window: a number or code box takes from
// the clipboard only what its keys would type, by its menu's Paste or by Ctrl+V; a date box keeps its date.
#include "ChartInMainWindowFixture.h"
#include "EntrySweep.h"

#include <QTabWidget>

namespace {

class ChartPasteSweep : public ChartInMainWindowTest {
protected:
    void TearDown() override {
        if (scripted_) ui::SetPrompter(std::move(scripted_));
        ChartInMainWindowTest::TearDown();
    }
    std::unique_ptr<ui::Prompter> scripted_;
};

TEST_F(ChartPasteSweep, EveryTabsBoxesTakeAPasteOnlyAsTheirKeysTypeIt) {
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    // Whatever a box says while the nurse pastes and types is answered by its safe button.
    auto* sweeping = new sweep::SweepPrompter(prompter(), [](QDialog&) {});
    scripted_ = ui::SetPrompter(std::unique_ptr<ui::Prompter>(sweeping));
    QTabWidget* tabs = chart->tabSSTab1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
        ClickTab(tabs, i);
        if (tabs->currentIndex() != i) continue; // a tab her rights keep closed
        sweep::ExpectPastesTakenAsTyped(*chart, QStringLiteral("tab \"%1\"").arg(tabs->tabText(i)), *sweeping);
    }
    ui::SetPrompter(std::move(scripted_));
}

} // namespace

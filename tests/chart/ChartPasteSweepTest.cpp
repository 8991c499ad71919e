// The chart's own boxes, tab by tab as the nurse brings each up in the main window: a number or code box takes from
// the clipboard only what its keys would type, by its menu's Paste or by Ctrl+V; a date box keeps its date.
#include "ChartInMainWindowFixture.h"
#include "EntrySweep.h"

#include <QAbstractButton>
#include <QTabWidget>

namespace {

class ChartPasteSweep : public ChartInMainWindowTest {
protected:
    void TearDown() override {
        if (scripted_) ui::SetPrompter(std::move(scripted_));
        ChartInMainWindowTest::TearDown();
    }
    // The demo patient's chart open, whatever its boxes say while the nurse pastes and types answered by its safe
    // button.
    sweep::SweepPrompter* OpenSwept() {
        chart = OpenByDoubleClick(kSantos);
        if (!chart) return nullptr;
        auto* sweeping = new sweep::SweepPrompter(prompter(), [](QDialog&) {});
        scripted_ = ui::SetPrompter(std::unique_ptr<ui::Prompter>(sweeping));
        return sweeping;
    }
    std::unique_ptr<ui::Prompter> scripted_;
    frmFinal* chart = nullptr;
};

TEST_F(ChartPasteSweep, EveryTabsBoxesTakeAPasteOnlyAsTheirKeysTypeIt) {
    sweep::SweepPrompter* sweeping = OpenSwept();
    ASSERT_NE(sweeping, nullptr);
    QTabWidget* tabs = chart->tabSSTab1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
        ClickTab(tabs, i);
        if (tabs->currentIndex() != i) continue; // a tab her rights keep closed
        sweep::ExpectPastesTakenAsTyped(*chart, QStringLiteral("tab \"%1\"").arg(tabs->tabText(i)), *sweeping);
    }
    ui::SetPrompter(std::move(scripted_));
}

// The same texts left in each tab's boxes, then the tab's Save as the nurse saves: nothing stored that the keys
// could not have typed. A tab that refuses the save with a message has stored nothing, which is well.
TEST_F(ChartPasteSweep, EveryTabsSaveAfterAPasteStoresOnlyWhatTheKeysType) {
    sweep::SweepPrompter* sweeping = OpenSwept();
    ASSERT_NE(sweeping, nullptr);
    QTabWidget* tabs = chart->tabSSTab1;
    int saved = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
        ClickTab(tabs, i);
        if (tabs->currentIndex() != i) continue;
        // The tab's own Save, else the chart's.
        QAbstractButton* save = sweep::SaveCommand(*tabs->currentWidget(), false);
        if (!save) save = sweep::SaveCommand(*chart, false);
        if (!save) continue;
        ++saved;
        sweep::ExpectSaveStoresOnlyTyped(*tabs->currentWidget(), *save,
                                         QStringLiteral("tab \"%1\"").arg(tabs->tabText(i)), *sweeping, Db());
        if (chart->isHidden()) break;
    }
    ui::SetPrompter(std::move(scripted_));
    EXPECT_GT(saved, 0) << "no tab shows a Save";
}

// What the save check takes for a value no key typed, and what it lets be: the platform's own stamps and tokens hold
// whatever digits the clock or chance puts in them.
TEST(PasteSweepCheck, TellsReadingsRunTogetherFromStampsAndTokens) {
    const struct {
        QVariant stored;
        bool typed;
    } cases[] = {
        {QStringLiteral("8892"), false},
        {QStringLiteral("BP 128/80"), false},
        {QStringLiteral("88\n92"), false},
        {qlonglong(8892), false},
        {QStringLiteral("88"), true},
        {qlonglong(73), true},
        {QStringLiteral("2026-12-17 04:44:19.128"), true},
        {QStringLiteral("84a9513e-6dfc-4c0b-bdee-900298a73c15"), true},
        {QStringLiteral("{84A9513E-6DFC-4C0B-BDEE-900298A73C15}"), true},
        {QStringLiteral("84a9513e-6dfc 73"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sweep::UntypedStored(c.stored).isEmpty(), c.typed) << c.stored.toString().toStdString();
}

} // namespace

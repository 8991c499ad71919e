// Whatever road brings another window in front of the one she typed in (a button of the toolbar, a command of the
// menu bar, an entry of the Window menu, read from the main window as it stands), what she typed stays hers: the
// station's Exit asks about it and her No keeps it. And the chart's last question takes No on Enter where leaving
// drops what she typed.
#include "ChartInMainWindowFixture.h"
#include "EntrySweep.h"
#include "EveryWindow.h"
#include "RoadsInFront.h"
#include "billing/assessments/frmAssessmentEntry.h"
#include "platform/ui/UnsavedEntries.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString kRoadsExitQuestion = QStringLiteral("Do you really want to exit?");
const QString kRoadsNoteQuestion =
    QStringLiteral("The nurses' note typed for Santos, Ramon Cruz has not been saved.\n\nSave it now?");
const QString kWalkInName = QStringLiteral("DELA PAZ, ROSA");
const QString kRoadsNote = QStringLiteral("Turned to the left side; skin intact.");

class EveryRoadInFront;

// A window she typed in, and how the station's Exit asks about it: `asks` queues the questions, her No to the last.
struct TypedWindow {
    const char* what;
    std::function<QWidget*(EveryRoadInFront&)> type;
    std::function<void(ScriptedPrompter&)> asks;
};

class EveryRoadInFront : public ChartInMainWindowTest, public ::testing::WithParamInterface<TypedWindow> {
protected:
    void SetUp() override {
        ChartInMainWindowTest::SetUp();
        RegisterEveryWindowBeyondTheChart();
        modGlobals::RefreshServerDate();
        menu->RefreshCommandAvailability();
    }
    void TearDown() override {
        if (scripted_) ui::SetPrompter(std::move(scripted_));
        ChartInMainWindowTest::TearDown();
    }

public:
    // Assessment Entry by her click on the menu bar, a walk-in's name typed.
    QWidget* WalkInTyped() {
        QMenuBar* bar = menu->menuBar();
        QAction* item = menu->Menu(QStringLiteral("mnuAssessment"));
        EXPECT_TRUE(item && item->isEnabled() && item->isVisible());
        if (!item) return nullptr;
        gesture::Click(bar, bar->actionGeometry(item).center());
        auto* window = ui::Forms::Find<frmAssessmentEntry>();
        EXPECT_NE(window, nullptr) << "Assessment Entry did not open";
        if (!window) return nullptr;
        gesture::Click(window->txtName);
        gesture::Type(kWalkInName);
        return window;
    }
    // The demo patient's chart by a double-click on the list, a note typed on its notes tab.
    QWidget* NoteTyped() {
        frmFinal* c = OpenByDoubleClick(kSantos);
        if (!c) return nullptr;
        ClickTab(c->tabSSTab1, 4);
        gesture::Click(c->txtNotesEntry);
        gesture::Type(kRoadsNote);
        return c;
    }

protected:
    // While the road is taken, whatever it says takes its safe answer and whatever dialog it opens its way out.
    void Safely(const std::function<void()>& act) {
        auto* sweeping = new sweep::SweepPrompter(prompter(), [](QDialog&) {});
        scripted_ = ui::SetPrompter(std::unique_ptr<ui::Prompter>(sweeping));
        sweeping->typing = true;
        act();
        sweeping->typing = false;
        ui::SetPrompter(std::move(scripted_));
    }

    std::unique_ptr<ui::Prompter> scripted_;
};

// The toolbar's Patient List, the first road she takes: the station's Exit Station then asks about her entries, and
// her No keeps them and the station.
TEST_P(EveryRoadInFront, TheToolbarsPatientListLeavesHerEntriesAskedAbout) {
    const QPointer<QWidget> hers(GetParam().type(*this));
    ASSERT_TRUE(hers);
    const QString typed = ui::UnsavedEntriesText();
    ASSERT_FALSE(typed.isEmpty());
    gesture::Click(menu->ToolbarButton(QStringLiteral("Open")));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(ui::UnsavedEntriesText().toStdString(), typed.toStdString()) << "the patient list in front made her window forget";
    GetParam().asks(prompter());
    gesture::Click(menu->ToolbarButton(QStringLiteral("Exit")));
    prompter().VerifyDone();
    ASSERT_TRUE(hers) << "her window went with what she typed";
    EXPECT_TRUE(hers->isVisible());
    EXPECT_TRUE(menu->isVisible()) << "the station closed with her entries";
    EXPECT_EQ(ui::UnsavedEntriesText().toStdString(), typed.toStdString());
}

// Every road the main window offers, in turn, with her window brought back by the Window menu after each: what she
// typed stays hers, and the station's Exit still asks about it.
TEST_P(EveryRoadInFront, EveryRoadOfTheMainWindowLeavesHerEntriesAskedAbout) {
    const QPointer<QWidget> hers(GetParam().type(*this));
    ASSERT_TRUE(hers);
    const QString typed = ui::UnsavedEntriesText();
    ASSERT_FALSE(typed.isEmpty());
    const std::vector<roads::Road> all = roads::InFront(*menu);
    ASSERT_FALSE(all.empty());
    for (const roads::Road& road : all) {
        SCOPED_TRACE(road.name.toStdString());
        Safely([&] {
            roads::Arrivals arrivals;
            road.take();
            arrivals.TakeAway(hers);
        });
        ASSERT_TRUE(hers) << "her window went";
        const std::function<void()> back = roads::BackTo(*menu, hers);
        ASSERT_TRUE(back) << "the Window menu does not list her window";
        back();
        EXPECT_EQ(ui::UnsavedEntriesText().toStdString(), typed.toStdString());
    }
    GetParam().asks(prompter());
    gesture::Click(menu->ToolbarButton(QStringLiteral("Exit")));
    prompter().VerifyDone();
    ASSERT_TRUE(hers);
    EXPECT_TRUE(menu->isVisible()) << "the station closed with her entries";
    EXPECT_EQ(ui::UnsavedEntriesText().toStdString(), typed.toStdString());
}

const TypedWindow kTypedWindows[] = {
    {"WalkInAssessment", [](EveryRoadInFront& t) { return t.WalkInTyped(); },
     [](ScriptedPrompter& p) {
         p.ExpectMessagePressing(QString::fromLatin1(ui::kLoseEntriesQuestion), ScriptedPrompter::Press::Escape);
     }},
    {"ChartsNote", [](EveryRoadInFront& t) { return t.NoteTyped(); },
     [](ScriptedPrompter& p) {
         p.ExpectMessagePressing(kRoadsNoteQuestion, ScriptedPrompter::Press::Escape);
         p.ExpectMessagePressing(kRoadsExitQuestion, ScriptedPrompter::Press::Enter);
     }},
};

INSTANTIATE_TEST_SUITE_P(Typed, EveryRoadInFront, ::testing::ValuesIn(kTypedWindows),
                         [](const ::testing::TestParamInfo<TypedWindow>& info) { return info.param.what; });

// ---- the questions before typed work goes -----------------------------------------------------------------------

class LeavingTypedWork : public ChartInMainWindowTest {};

// A note typed, Back to Patient list, No to saving it now: Enter on the exit question keeps the chart and the note.
// With nothing typed, Enter leaves as before.
TEST_F(LeavingTypedWork, EnterOnTheChartsExitQuestionKeepsTheNoteSheChoseNotToSaveNow) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, 4);
    gesture::Click(c->txtNotesEntry);
    gesture::Type(kRoadsNote);
    prompter().ExpectMessage(kRoadsNoteQuestion, ui::Answer::No);
    prompter().ExpectMessagePressing(kRoadsExitQuestion, ScriptedPrompter::Press::Enter);
    gesture::Click(c->cmdExit);
    prompter().VerifyDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Chart(), c) << "Enter closed the chart and dropped her note";
    EXPECT_EQ(c->txtNotesEntry->toPlainText(), kRoadsNote);
    ASSERT_FALSE(prompter().Messages().empty());
    EXPECT_EQ(prompter().Messages().back().preselected, ui::Answer::No);

    // The note let go, nothing typed is left: Enter leaves.
    gesture::Click(c->txtNotesEntry);
    gesture::Press(Qt::Key_A, Qt::ControlModifier);
    gesture::Press(Qt::Key_Delete);
    ASSERT_TRUE(c->txtNotesEntry->toPlainText().isEmpty());
    prompter().ExpectMessagePressing(kRoadsExitQuestion, ScriptedPrompter::Press::Enter);
    gesture::Click(c->cmdExit);
    prompter().VerifyDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Chart(), nullptr);
}

// The pages around the widget brought in front by clicks on their tabs, the outermost first.
void ClickPagesAround(QWidget* widget) {
    std::vector<std::pair<QTabWidget*, int>> tabs;
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* set = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (const int at = set->indexOf(w); at >= 0) tabs.emplace_back(set, at);
    for (auto it = tabs.rbegin(); it != tabs.rend(); ++it) {
        QTabBar* bar = it->first->tabBar();
        gesture::Click(bar, bar->tabRect(it->second).center());
    }
}

// A reading taken into the boxes by Edit and changed: Enter on the cancel's question keeps her change.
TEST_F(LeavingTypedWork, EnterOnCancellingACorrectedReadingKeepsHerChange) {
    Nursing(QStringLiteral("AllowEditDeleteVitalSigns"), 1);
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickPagesAround(c->mshflexProcessed[3]);
    ASSERT_TRUE(c->mshflexProcessed[3]->isVisible());
    gesture::ClickCell(c->mshflexProcessed[3], 2, 1);
    gesture::Click(c->cmdEditVitalSigns);
    ASSERT_FALSE(c->cmdCancelEditVitalSigns->isHidden()) << "Edit took no reading into the boxes";
    gesture::Click(c->txtPulserate);
    gesture::Press(Qt::Key_End);
    gesture::Type(QStringLiteral("1"));
    const QString typed = c->txtPulserate->text();
    prompter().ExpectMessagePressing(
        QStringLiteral("Are you sure you want to cancel editing this patient's vital signs?"),
        ScriptedPrompter::Press::Enter);
    gesture::Click(c->cmdCancelEditVitalSigns);
    prompter().VerifyDone();
    EXPECT_FALSE(c->cmdCancelEditVitalSigns->isHidden()) << "Enter cancelled her correction";
    EXPECT_EQ(c->txtPulserate->text(), typed);
}

} // namespace

// The assistant characters stand where the nurse does not work: never over a button of the chart or of a work
// window, nor over what she reads (the census's rows, a result's text, any text box), never on each other, and a
// click beside the drawing goes to what lies below.
#include "../chart/ChartFixture.h"
#include "Gestures.h"
#include "InSight.h"
#include "ScreenFit.h"
#include "nursing/NursingWindows.h"
#include "platform/agent/Agent.h"
#include "platform/ui/DayPlanner.h"
#include "shell/mdiICUMenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// A bound far above any machine's pace for what the tests wait for; a state that never comes fails there.
constexpr int kSettleMs = 30000;

class AssistantCharacterPlacement : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        agent::AgentControl::SetSpeechEnabled(false);
        nursing::RegisterWindows();
        menu = ui::Forms::Load<mdiICUMenu>();
        menu->setGeometry(kSmallScreenWorkArea.adjusted(0, 30, 0, 0)); // less the title bar
        menu->show();
        QCoreApplication::processEvents();
        for (const char* name : {"merlin", "genie"})
            ASSERT_TRUE(menu->Agent1->Load(QLatin1String(name),
                                           agent::ProgramFile(QLatin1String(name) + QStringLiteral(".svg"))));
        merlin = menu->Agent1->Characters(QStringLiteral("merlin"));
        genie = menu->Agent1->Characters(QStringLiteral("genie"));
    }
    void TearDown() override {
        menu->Agent1->Unload(QStringLiteral("merlin"));
        menu->Agent1->Unload(QStringLiteral("genie"));
        menu->hide();
        agent::AgentControl::SetSpeechEnabled(true);
        ChartTest::TearDown();
    }
    // Both announce, as the watches make them.
    void Announce() {
        genie->Show();
        genie->Play(QStringLiteral("announce"));
        genie->Speak(QStringLiteral("There are available patients ready to be discharged."));
        merlin->Show();
        merlin->Play(QStringLiteral("announce"));
        merlin->Speak(QStringLiteral("You have discharge notice."));
    }
    // Every button the nurse can see in the main window, on the screen, as far as its window shows it.
    std::vector<std::pair<QAbstractButton*, QRect>> ShownButtons() const {
        std::vector<std::pair<QAbstractButton*, QRect>> out;
        for (QAbstractButton* b : menu->findChildren<QAbstractButton*>()) {
            if (!b->isVisible()) continue;
            if (const QRect r = InSight(b, b->rect()); !r.isEmpty()) out.emplace_back(b, r);
        }
        return out;
    }
    // The texts the nurse reads in the main window, on the screen: every text box, and each list cell that holds a
    // text, as far as its window shows them and no other of the station's windows hides them.
    std::vector<std::pair<QString, QRect>> ShownTexts() const {
        std::vector<std::pair<QString, QRect>> out;
        const auto shown = [](QWidget* w, const QRect& r) { return InSight(w, r.translated(-w->mapToGlobal(QPoint(0, 0)))); };
        for (QWidget* w : menu->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
                if (const QRect r = shown(w, QRect(w->mapToGlobal(QPoint(0, 0)), w->size())); !r.isEmpty())
                    out.emplace_back(w->objectName(), r);
                continue;
            }
            if (auto* planner = qobject_cast<ui::DayPlanner*>(w)) {
                for (int i = 0; i < static_cast<int>(planner->Appointments().size()); ++i) {
                    const QRect at = planner->AppointmentRect(i);
                    const QRect r = at.isEmpty() ? QRect() : shown(planner->Canvas(), QRect(planner->Canvas()->mapToGlobal(at.topLeft()), at.size()));
                    if (!r.isEmpty()) out.emplace_back(QStringLiteral("booking \"") + planner->Appointments()[i].Description + u'"', r);
                }
                continue;
            }
            auto* view = qobject_cast<QAbstractItemView*>(w);
            if (!view || qobject_cast<QHeaderView*>(view) || !view->model()) continue;
            const QAbstractItemModel* m = view->model();
            for (int row = 0; row < m->rowCount(); ++row)
                for (int col = 0; col < m->columnCount(); ++col) {
                    const QModelIndex cell = m->index(row, col);
                    const QString text = m->data(cell).toString().trimmed();
                    const QRect at = view->visualRect(cell);
                    if (text.isEmpty() || at.isEmpty()) continue;
                    const QRect r = shown(view->viewport(), QRect(view->viewport()->mapToGlobal(at.topLeft()), at.size()));
                    if (!r.isEmpty()) out.emplace_back(view->objectName() + QStringLiteral(" \"") + text + u'"', r);
                }
        }
        return out;
    }
    // What a character, its figure and its balloon as they are drawn now, stands over of the texts the nurse reads;
    // a character out of sight counts as misplaced.
    std::vector<std::string> OverTexts(const char* what, const std::vector<agent::Character*>& characters) const {
        std::vector<std::string> out;
        for (agent::Character* c : characters) {
            if (!c->isVisible()) {
                out.push_back(std::string(what) + ": " + c->Name().toStdString() + " is out of sight");
                continue;
            }
            const QRegion drawn = c->mask().translated(c->pos());
            for (const auto& [text, r] : ShownTexts())
                if (drawn.intersects(r))
                    out.push_back(std::string(what) + ": " + c->Name().toStdString() + " stands over " + text.toStdString());
        }
        return out;
    }
    // What either character stands over of the buttons and tabs she clicks, or of the other character; one out of
    // sight or off the screen counts as misplaced.
    std::vector<std::string> OverButtonsOrEachOther(const char* what) const {
        std::vector<std::string> out;
        for (agent::Character* c : {merlin, genie}) {
            const std::string who = std::string(what) + ": " + c->Name().toStdString();
            if (!c->isVisible()) {
                out.push_back(who + " is out of sight");
                continue;
            }
            if (!QRect(QPoint(0, 0), QSize(1366, 768)).contains(c->frameGeometry())) out.push_back(who + " is off the screen");
            // A button under the window's empty part stays in sight and takes its clicks.
            const QRegion at = c->mask().translated(c->pos());
            for (const auto& [button, r] : ShownButtons())
                if (at.intersects(r))
                    out.push_back(who + " stands over " + button->objectName().toStdString() + " \"" +
                                  button->text().toStdString() + "\"");
            // Nor over a tab of a tab bar, where it would take the click meant for the tab.
            for (QTabBar* bar : menu->findChildren<QTabBar*>()) {
                if (!bar->isVisible()) continue;
                for (int i = 0; i < bar->count(); ++i) {
                    QRect r(bar->mapToGlobal(bar->tabRect(i).topLeft()), bar->tabRect(i).size());
                    for (QWidget* p = bar->parentWidget(); p; p = p->parentWidget())
                        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
                    if (!r.isEmpty() && at.intersects(r)) out.push_back(who + " stands over the tab " + bar->tabText(i).toStdString());
                }
            }
        }
        // Their windows may overlap where nothing is drawn: the drawings and balloons do not.
        if (merlin->mask().translated(merlin->pos()).intersects(genie->mask().translated(genie->pos())))
            out.push_back(std::string(what) + ": the characters stand over each other");
        return out;
    }
    // However long the machine takes to get there, the characters step aside once the windows under them have
    // settled (a pass of the event loop or several later); then nothing is left under them.
    static void ExpectNone(const std::function<std::vector<std::string>()>& misplaced) {
        if (QTest::qWaitFor([&] { return misplaced().empty(); }, kSettleMs)) return;
        for (const std::string& m : misplaced()) ADD_FAILURE() << m;
    }
    // Neither character stands over a text the nurse reads.
    void ExpectClearOfTexts(const char* what, std::vector<agent::Character*> characters = {}) {
        if (characters.empty()) characters = {merlin, genie};
        ExpectNone([&] { return OverTexts(what, characters); });
    }
    // Both go on from their raised arms to their words: the balloons are up.
    void Speak() {
        for (agent::Character* c : {merlin, genie})
            if (c->IsShown()) c->FinishCurrent();
        ASSERT_FALSE(genie->Balloon().isEmpty());
    }
    void ExpectClearOfButtonsAndEachOther(const char* what) {
        ExpectNone([&] { return OverButtonsOrEachOther(what); });
    }

    mdiICUMenu* menu = nullptr;
    agent::Character* merlin = nullptr;
    agent::Character* genie = nullptr;
};

TEST_F(AssistantCharacterPlacement, NeverOverTheChartsButtonsNorOnEachOther) {
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    QCoreApplication::processEvents();
    Announce();
    Speak();
    ExpectClearOfButtonsAndEachOther("chart");
}

// Alone on the chart a character stands clear of every text too. (Two of them fill more room than the ordering
// tab leaves at 1366x768: the second stands as the small figure.)
TEST_F(AssistantCharacterPlacement, AloneOnTheChartNeverOverItsTexts) {
    ASSERT_NE(OpenChart(OpenList(), QStringLiteral("2612001")), nullptr);
    QCoreApplication::processEvents();
    genie->Show();
    genie->Play(QStringLiteral("announce"));
    genie->Speak(QStringLiteral("There are available patients ready to be discharged."));
    QCoreApplication::processEvents();
    Speak();
    ExpectClearOfTexts("chart", {genie});
}

// On the operating rooms' page a character stands beside the day's bookings, never over one.
TEST_F(AssistantCharacterPlacement, AloneOnTheScheduleNeverOverABooking) {
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    gesture::Click(chart->tabSSTab1->tabBar(), chart->tabSSTab1->tabBar()->tabRect(7).center());
    ASSERT_FALSE(chart->Schedule1->Appointments().empty());
    genie->Show();
    genie->Play(QStringLiteral("announce"));
    genie->Speak(QStringLiteral("There are available patients ready to be discharged."));
    QCoreApplication::processEvents();
    Speak();
    ExpectClearOfTexts("schedule", {genie});
}

TEST_F(AssistantCharacterPlacement, AWorkWindowOpenedUnderThemPushesThemClearOfItsButtons) {
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    Announce();
    ui::OpenWindow(QStringLiteral("frmFluid"), {{QStringLiteral("HospNum"), QStringLiteral("00100001")},
                                                {QStringLiteral("lblID"), QStringLiteral("2612001")},
                                                {QStringLiteral("lblPatient"), QStringLiteral("Santos, Ramon Cruz")}});
    Speak();
    ExpectClearOfTexts("fluid sheet");
    ExpectClearOfButtonsAndEachOther("fluid sheet");
}

// On the census the characters stand where the list is empty, its rows and the search boxes left in sight.
TEST_F(AssistantCharacterPlacement, NeverOverTheCensus) {
    ASSERT_NE(OpenList(), nullptr);
    QCoreApplication::processEvents();
    Announce();
    Speak();
    ExpectClearOfTexts("census");
    ExpectClearOfButtonsAndEachOther("census");
}

// A result's text (an x-ray's interpretation) shown in the chart stays in sight when the characters announce.
TEST_F(AssistantCharacterPlacement, NeverOverAResultsText) {
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    gesture::Click(chart->tabSSTab1->tabBar(), chart->tabSSTab1->tabBar()->tabRect(2).center());
    gesture::Click(chart->tabSSTab2->tabBar(), chart->tabSSTab2->tabBar()->tabRect(0).center());
    gesture::ClickCell(chart->mshflexXray, 1, 2);
    ASSERT_FALSE(chart->txtXrayInterp->toPlainText().isEmpty());
    Announce();
    Speak();
    ExpectClearOfTexts("x-ray result");
}

// The window of a character takes the drawing's shape: a click beside the figure, or where no balloon is, falls
// through to the window below; the figure itself, and a balloon while it speaks, take the double-click.
TEST_F(AssistantCharacterPlacement, OnlyTheDrawingTakesClicks) {
    genie->Show();
    QCoreApplication::processEvents();
    const QRegion quiet = genie->mask();
    ASSERT_FALSE(quiet.isEmpty());
    const QRect whole = genie->rect();
    EXPECT_FALSE(quiet.contains(QPoint(5, 5)));                               // where a balloon would be
    EXPECT_FALSE(quiet.contains(QPoint(whole.right() - 1, whole.top() + 1))); // beside the figure's head
    EXPECT_LT(quiet.boundingRect().width() * quiet.boundingRect().height(), whole.width() * whole.height() / 2);
    genie->Speak(QStringLiteral("There are available patients ready to be discharged."));
    QCoreApplication::processEvents();
    EXPECT_TRUE(genie->mask().contains(QPoint(60, 40))); // the balloon's words
    genie->Stop();
}

} // namespace

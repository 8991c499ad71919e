// The keyboard after the discharge-notice list: whether the nurse leaves the list by Escape or clears a patient from
// it, she is back in the chart she was working in and its keys answer at once; merlin, shown again for the notices
// still waiting, stands above the station without keeping the keyboard.
#include "../chart/ChartInMainWindowFixture.h"
#include "app/StationWindows.h"
#include "discharge/frmClearPatient.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmDischargeNotice.h"
#include "platform/agent/Agent.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

class KeyboardAfterTheNoticeList : public ChartInMainWindowTest {
protected:
    void SetUp() override {
        // The station's windows are registered before the main window loads, as at the program's start; they go
        // with the test, which the common fixture's own record (taken after this) would not see to.
        stationWindows_.emplace();
        app::RegisterStationWindows();
        ChartInMainWindowTest::SetUp();
        agent::AgentControl::SetSpeechEnabled(false);
        ASSERT_TRUE(menu->Agent1->Load(QStringLiteral("merlin"), agent::ProgramFile(QStringLiteral("merlin.svg"))));
        merlin = menu->Agent1->Characters(QStringLiteral("merlin"));
    }
    void TearDown() override {
        menu->Agent1->UnloadAll();
        agent::AgentControl::SetSpeechEnabled(true);
        ChartInMainWindowTest::TearDown();
        stationWindows_.reset();
    }

    // The chart open on Santos, the keyboard somewhere in it: where the nurse is working.
    QWidget* WorkingInTheChart() {
        chart_ = OpenByDoubleClick(kSantos);
        if (!chart_) return nullptr;
        QWidget* working = gesture::Focused();
        EXPECT_TRUE(working && chart_->isAncestorOf(working)) << "the keyboard is not in the chart";
        return working;
    }
    // The menu's "List Discharge Notices", as the nurse picks it.
    void ListTheNotices() {
        QAction* notices = menu->findChild<QAction*>(QStringLiteral("mnuListDischargeNotice"));
        ASSERT_NE(notices, nullptr);
        ASSERT_TRUE(notices->isEnabled());
        notices->trigger();
        prompter().VerifyDone();
    }
    // The keyboard is where she left it, and the chart's keys answer. Where merlin is back to announce what still
    // waits, a window system that activates every window it shows (as the test screen does, and some desktops) gives
    // it the activation: it hands it back.
    void ExpectTheChartsKeysAnswer(QWidget* working, bool merlinAnnounces) {
        // A bound far above any machine's pace for what comes a pass or more later.
        constexpr int kSettleMs = 30000;
        if (merlinAnnounces) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return merlin->isVisible(); }, kSettleMs))
                << "merlin announced no notice";
            QApplication::setActiveWindow(merlin);
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::activeWindow() == menu && gesture::Focused() == working; }, kSettleMs))
            << "the keyboard is in "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                             : std::string("no window"));
        bool transferOpened = false;
        prompter().ExpectModal<discharge::frmDischargeMenu>([&](discharge::frmDischargeMenu& w) {
            transferOpened = true;
            w.reject();
        });
        gesture::Press(Qt::Key_F8);
        prompter().VerifyDone();
        EXPECT_TRUE(transferOpened) << "F8 did nothing";
        gesture::Press(Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(chart_->tabSSTab1->currentIndex(), 3) << "Alt+L did not turn to the vital signs";
    }

    // The nurse no longer holds the right `code`.
    void WithoutRight(const QString& code) {
        QStringList codes = Db().Open(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE "
                                                     "EmployeeID = 'N1001'"))
                                .Fields(0)
                                .Text()
                                .split(u'|', Qt::SkipEmptyParts);
        codes.removeAll(code);
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = "
                                    "'N1001'"),
                     {QStringLiteral("|") + codes.join(u'|')});
    }
    // With the menu bar holding the keyboard, the arrow presses it takes to mark `command`.
    void MarkOnTheBar(QAction* command, Qt::Key arrow) {
        QMenuBar* bar = menu->menuBar();
        ASSERT_EQ(gesture::Focused(), bar) << "the menu bar does not hold the keyboard";
        for (int press = 0; press < bar->actions().size() && bar->activeAction() != command; ++press)
            gesture::Press(arrow);
        ASSERT_EQ(bar->activeAction(), command) << command->text().toStdString() << " is not marked";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a drop-down is still open";
    }

    std::optional<ui::KeptWindowRegistrations> stationWindows_;
    agent::Character* merlin = nullptr;
    frmFinal* chart_ = nullptr;
};

TEST_F(KeyboardAfterTheNoticeList, LeftByEscape) {
    QWidget* working = WorkingInTheChart();
    ASSERT_NE(working, nullptr);
    prompter().ExpectModal<discharge::frmDischargeNotice>([](discharge::frmDischargeNotice& w) {
        gesture::Escape();
        EXPECT_FALSE(w.isVisible());
    });
    ListTheNotices();
    ExpectTheChartsKeysAnswer(working, true);
}

TEST_F(KeyboardAfterTheNoticeList, AfterAPatientIsCleared) {
    QWidget* working = WorkingInTheChart();
    ASSERT_NE(working, nullptr);
    prompter().ExpectModal<discharge::frmDischargeNotice>([](discharge::frmDischargeNotice& w) {
        for (int i = 0; i < w.lvwRequest->topLevelItemCount(); ++i)
            if (w.lvwRequest->topLevelItem(i)->text(2) == u"2612008")
                w.lvwRequest->setCurrentItem(w.lvwRequest->topLevelItem(i));
        ASSERT_EQ(gesture::Focused(), w.lvwRequest);
        gesture::Enter();
        EXPECT_FALSE(w.isVisible());
    });
    prompter().ExpectModal<discharge::frmClearPatient>([this](discharge::frmClearPatient& w) {
        ASSERT_EQ(gesture::Focused(), w.txtClearRemarks);
        gesture::Type(QStringLiteral("Bills settled"));
        prompter().ExpectMessage(QStringLiteral("Patient has been cleared for discharge."));
        gesture::Click(w.cmdSave);
        EXPECT_FALSE(w.isVisible());
    });
    ListTheNotices();
    // The last notice cleared, nothing is left to announce.
    ExpectTheChartsKeysAnswer(working, false);
}

// The list picked from the menu bar by its keys: with a chart in front Alt+F is the profile tab's, so Alt alone
// reaches the bar and Down opens the File drop-down; Left moves to the command on the bar itself, Enter lists the
// notices, Escape leaves them.
TEST_F(KeyboardAfterTheNoticeList, PickedFromTheMenuBarByKeys) {
    QWidget* working = WorkingInTheChart();
    ASSERT_NE(working, nullptr);
    gesture::Press(Qt::Key_Alt, Qt::AltModifier);
    ASSERT_EQ(menu->menuBar()->activeAction(), menu->mnuFile);
    gesture::Press(Qt::Key_Down);
    ASSERT_EQ(QApplication::activePopupWidget(), menu->mnuFile->menu());
    MarkOnTheBar(menu->mnuListDischargeNotice, Qt::Key_Left);
    prompter().ExpectModal<discharge::frmDischargeNotice>([](discharge::frmDischargeNotice& w) {
        gesture::Escape();
        EXPECT_FALSE(w.isVisible());
    });
    gesture::Enter();
    prompter().VerifyDone();
    ExpectTheChartsKeysAnswer(working, true);
}

// The other commands on the menu bar itself open a window in the work area, or tell a nurse without the right so:
// Alt reaches the bar, the arrows mark the command, Enter picks it, Enter closes the message.
struct BarCommandCase {
    const char* name;
    const char* command;
    const char* right;
    const char* message;
};

const BarCommandCase kBarCommandsWithoutTheRight[] = {
    {"ReceivableUpdate", "mnuRecvbles", "13", "Sorry, you don't have access right for Receivable Entry."},
    {"AssessmentEntry", "mnuAssessment", "9", "Sorry, you don't have access right for Assessment Entry."},
};

class KeyboardAfterABarCommand : public KeyboardAfterTheNoticeList,
                                 public ::testing::WithParamInterface<BarCommandCase> {};

TEST_P(KeyboardAfterABarCommand, WithoutTheRight) {
    const BarCommandCase& c = GetParam();
    WithoutRight(QString::fromLatin1(c.right));
    QWidget* working = WorkingInTheChart();
    ASSERT_NE(working, nullptr);
    QAction* command = menu->Menu(QString::fromLatin1(c.command));
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    gesture::Press(Qt::Key_Alt, Qt::AltModifier);
    MarkOnTheBar(command, Qt::Key_Right);
    prompter().ExpectMessagePressing(QString::fromUtf8(c.message), ScriptedPrompter::Press::Enter);
    gesture::Enter();
    prompter().VerifyDone();
    ExpectTheChartsKeysAnswer(working, false);
}

INSTANTIATE_TEST_SUITE_P(KeyboardAfterTheNoticeList, KeyboardAfterABarCommand,
                         ::testing::ValuesIn(kBarCommandsWithoutTheRight),
                         [](const ::testing::TestParamInfo<BarCommandCase>& info) { return info.param.name; });

} // namespace

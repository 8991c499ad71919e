// The main window's work area worked by keys alone: Ctrl+F4 closes the window in front as its close box does, asking
// its own question first, and Ctrl+F6 / Ctrl+Shift+F6 bring the next or the previous window forward.
#include "../billing/BillingGestures.h"
#include "../billing/ChargeFixture.h"
#include "Gestures.h"
#include "ScreenFit.h"
#include "shell/mdiICUMenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <tuple>

namespace {

const QString kLeave = QStringLiteral("Are you sure you want to leave Post Charges?");

class WorkspaceKeys : public ChargeTest {
protected:
    void SetUp() override {
        ChargeTest::SetUp();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        menu = ui::Forms::Load<mdiICUMenu>();
        menu->setGeometry(kSmallScreenWorkArea.adjusted(0, 30, 0, 0));
        gesture::Show(menu);
        list = OpenList();
    }
    // Post Charges opened from the chart's command bar, one line typed into its grid.
    frmCharge* ChargesWithALine() {
        GrantRight(QStringLiteral("N1001"), QStringLiteral("3"));
        chart = OpenChart(list, kSantos);
        if (!chart) return nullptr;
        gesture::Click(chart->cmdNextPatient[5]);
        frmCharge* w = ui::Forms::Find<frmCharge>();
        if (!w) return nullptr;
        gesture::Click(w->txtEntry);
        billing_gesture::EnterValue(QStringLiteral("IE"));
        billing_gesture::EnterValue(QStringLiteral("MVEN"));
        billing_gesture::EnterValue(QStringLiteral("2"));
        return w;
    }
    QWidget* Front() const {
        QMdiSubWindow* frame = menu->mdiArea->activeSubWindow();
        return frame ? frame->widget() : nullptr;
    }
    mdiICUMenu* menu = nullptr;
    frmSearch* list = nullptr;
    frmFinal* chart = nullptr;
};

TEST_F(WorkspaceKeys, CtrlF4ClosesTheWindowInFrontAfterItsOwnQuestion) {
    frmCharge* w = ChargesWithALine();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Front(), w);
    // Ctrl+Tab leaves the grid for the window's next control.
    gesture::Press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(Front(), w);
    // No keeps the window and the line typed.
    prompter().ExpectMessage(kLeave, ui::Answer::No);
    gesture::Press(Qt::Key_F4, Qt::ControlModifier);
    prompter().VerifyDone();
    ASSERT_EQ(ui::Forms::Find<frmCharge>(), w);
    EXPECT_EQ(Front(), w);
    EXPECT_EQ(Cell(w, 1, frmCharge::colCode), QStringLiteral("MVEN"));
    // Yes closes it and gives back the patient list.
    prompter().ExpectMessage(kLeave, ui::Answer::Yes);
    gesture::Press(Qt::Key_F4, Qt::ControlModifier);
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmCharge>(), nullptr);
    EXPECT_EQ(Front(), chart);
}

TEST_F(WorkspaceKeys, CtrlF6BringsTheNextWindowForwardAndCtrlShiftF6ThePrevious) {
    frmCharge* w = ChargesWithALine();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Front(), w);
    gesture::Press(Qt::Key_F6, Qt::ControlModifier);
    EXPECT_NE(Front(), w);
    ASSERT_NE(Front(), nullptr);
    EXPECT_TRUE(Front()->isAncestorOf(gesture::Focused())) << gesture::Focused();
    gesture::Press(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Front(), w);
    EXPECT_TRUE(w->isAncestorOf(gesture::Focused())) << gesture::Focused();
    // Nothing typed was lost on the way round.
    EXPECT_EQ(Cell(w, 1, frmCharge::colCode), QStringLiteral("MVEN"));
}

// With a line typed, Enter on the leaving question keeps it (No is preselected), whether Ctrl+F4 or Escape asked.
TEST_F(WorkspaceKeys, WithALineTypedEnterOnTheLeavingQuestionKeepsItAndEscapeAsksToo) {
    frmCharge* w = ChargesWithALine();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isAncestorOf(gesture::Focused())) << gesture::Focused();
    for (const auto& [how, key, modifiers] :
         {std::tuple{"Ctrl+F4", Qt::Key_F4, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::tuple{"Escape", Qt::Key_Escape, Qt::KeyboardModifiers()}}) {
        SCOPED_TRACE(how);
        prompter().ExpectMessagePressing(kLeave, ScriptedPrompter::Press::Enter);
        gesture::Press(key, modifiers);
        prompter().VerifyDone();
        ASSERT_EQ(ui::Forms::Find<frmCharge>(), w);
        EXPECT_EQ(Front(), w);
        EXPECT_EQ(Cell(w, 1, frmCharge::colCode), QStringLiteral("MVEN"));
    }
    // Escape then closes it as Ctrl+F4 does, on Yes.
    prompter().ExpectMessage(kLeave, ui::Answer::Yes);
    gesture::Escape();
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmCharge>(), nullptr);
    EXPECT_EQ(Front(), chart);
}

} // namespace

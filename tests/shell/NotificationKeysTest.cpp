// The started station worked by keys alone: Ctrl+Shift+N takes the keyboard to the notification buttons, Tab walks
// them, Enter opens the list a button stands for, Escape goes back to the window in front; a greyed menu of the bar
// answers no key.
#include "Gestures.h"
#include "MainWindowFixture.h"
#include "ScreenFit.h"
#include "app/StationWindows.h"
#include "chart/frmSearch.h"
#include "components/clsCF4.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeNotice.h"
#include "platform/ui/FlexGrid.h"
#include "shell/mdiICUMenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

class NotificationKeys : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        app::RegisterStationWindows();
        menu = StartSignedIn();
        menu->setGeometry(kSmallScreenWorkArea.adjusted(0, 30, 0, 0));
        gesture::Show(menu);
    }
    mdiICUMenu* menu = nullptr;
};

TEST_F(NotificationKeys, TheNurseReachesThePatientsReadyForDischargeByKeys) {
    // The watch finds patients ready for discharge while the patient list is in front.
    menu->tmrChkDischarge_Timer();
    ASSERT_TRUE(menu->cmdDischarge->isVisible());
    QMdiSubWindow* front = menu->mdiArea->activeSubWindow();
    ASSERT_NE(front, nullptr);
    QWidget* working = gesture::Focused();
    ASSERT_TRUE(front->isAncestorOf(working));

    gesture::Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(gesture::Focused()->parentWidget(), menu->NotificationStrip) << gesture::Focused();
    for (int i = 0; i < 8 && gesture::Focused() != menu->cmdDischarge; ++i)
        gesture::Tab();
    ASSERT_EQ(gesture::Focused(), menu->cmdDischarge);
    bool listed = false;
    prompter().ExpectModal<discharge::frmDischargeComm>([&listed](discharge::frmDischargeComm& list) {
        listed = true;
        gesture::Click(list.imgLegend);
    });
    gesture::Enter();
    prompter().VerifyDone();
    EXPECT_TRUE(listed);

    // Escape takes the keyboard back where the nurse was working.
    gesture::Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(gesture::Focused()->parentWidget(), menu->NotificationStrip);
    gesture::Escape();
    EXPECT_EQ(gesture::Focused(), working);
    EXPECT_EQ(menu->mdiArea->activeSubWindow(), front);
}

// Opened by keys, the list of patients ready for discharge has the keyboard: Enter picks the first patient there,
// as a double-click does, and never closes the window.
TEST_F(NotificationKeys, EnterInTheListOpenedByKeysPicksItsFirstPatient) {
    menu->tmrChkDischarge_Timer();
    ASSERT_TRUE(menu->cmdDischarge->isVisible());
    gesture::Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    for (int i = 0; i < 8 && gesture::Focused() != menu->cmdDischarge; ++i)
        gesture::Tab();
    ASSERT_EQ(gesture::Focused(), menu->cmdDischarge);
    bool open = false;
    int page = -1;
    prompter().ExpectModal<discharge::frmDischargeComm>([&](discharge::frmDischargeComm& list) {
        ASSERT_GT(list.mshFlexDcrList->rowCount(), 1) << "nobody is ready for discharge";
        gesture::Enter();
        open = list.isVisible();
        page = list.tabDcr->currentIndex();
        if (open) list.reject();
    });
    gesture::Enter();
    prompter().VerifyDone();
    EXPECT_TRUE(open) << "Enter closed the list";
    EXPECT_EQ(page, 1) << "Enter did not pick the patient";
}

// A command of the menu bar itself gives the bar back before its window opens: nothing stays marked there while the
// nurse works in that window.
TEST_F(NotificationKeys, TheMenuBarsOwnCommandLeavesNothingMarkedWhileItsWindowIsOpen) {
    QAction* notices = menu->findChild<QAction*>(QStringLiteral("mnuListDischargeNotice"));
    ASSERT_NE(notices, nullptr);
    QMenuBar* bar = menu->menuBar();
    gesture::Press(Qt::Key_F10);
    ASSERT_NE(bar->activeAction(), nullptr) << "F10 reached no menu";
    for (int i = 0; i < 12 && bar->activeAction() != notices; ++i)
        gesture::Press(Qt::Key_Right);
    ASSERT_EQ(bar->activeAction(), notices);
    QAction* markedWhileOpen = notices;
    prompter().ExpectModal<discharge::frmDischargeNotice>([&](discharge::frmDischargeNotice& list) {
        markedWhileOpen = bar->activeAction();
        gesture::Click(list.cmdClose);
    });
    gesture::Enter();
    prompter().VerifyDone();
    EXPECT_EQ(markedWhileOpen, nullptr) << markedWhileOpen->text().toStdString();
}

// Right after sign-in the list is in front and nobody is picked: the greyed Inquiry answers neither its letter nor
// Down or Enter after it, so its claim form opens for nobody; the keyboard stays in the list. Once she picks a
// patient, Alt+I opens it.
TEST_F(NotificationKeys, TheGreyedInquiryWaitsForThePatientsPick) {
    menu->mnuCF4->setVisible(true); // as the hospital's switch shows it
    ASSERT_FALSE(menu->mnuInquiry->isEnabled());
    QWidget* working = gesture::Focused();
    ASSERT_NE(working, nullptr);
    ASSERT_FALSE(qobject_cast<QMenuBar*>(working));
    bool opened = false;
    prompter().ExpectModal<components::frmCF4Entry>([&opened](components::frmCF4Entry& form) {
        opened = true;
        form.QDialog::done(QDialog::Rejected);
    });
    QMenu* inquiry = menu->mnuInquiry->menu();
    for (const Qt::Key then : {Qt::Key_Down, Qt::Key_Return}) {
        gesture::Press(Qt::Key_I, Qt::AltModifier);
        EXPECT_FALSE(inquiry->isVisible());
        EXPECT_EQ(gesture::Focused(), working) << "Alt+I took the keyboard from the list";
        // Where the key marked the bar, the nurse opens the marked menu and takes its first item, the claim form.
        if (qobject_cast<QMenuBar*>(gesture::Focused())) {
            gesture::Press(then);
            if (inquiry->isVisible()) {
                ADD_FAILURE() << "the greyed Inquiry opened";
                for (QAction* item : inquiry->actions())
                    if (item->isVisible() && item->isEnabled()) {
                        inquiry->setActiveAction(item);
                        break;
                    }
                gesture::Press(Qt::Key_Return);
            }
        }
        for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
        if (gesture::Focused() != working) working->setFocus();
    }
    EXPECT_FALSE(opened) << "the claim form opened for a patient she never picked";
    prompter().ClearPending();

    // Her pick brings the menu to life: its letter opens it.
    auto* list = ui::Forms::Find<frmSearch>();
    ASSERT_NE(list, nullptr);
    gesture::ClickCell(list->mshflexList, 1, 2);
    ASSERT_TRUE(menu->mnuInquiry->isEnabled());
    gesture::Press(Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(inquiry->isVisible());
    for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
}

} // namespace

/*
 * Drives the main window of a signed-in nurse through its discharge buttons and menu handlers and
 * checks which modal window each one brings up. Every expected window is queued on the prompter
 * before the click that opens it, and its callback presses a button there so that the click can
 * return. VerifyDone then confirms that nothing queued is left over.
 */
#include "../shell/MainWindowFixture.h"
#include "discharge/DischargeWindows.h"
#include "discharge/frmCancelMaintainedRoom.h"
#include "discharge/frmClearPatient.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmMaintainedRoom.h"
#include "discharge/frmNewPatients.h"
#include "discharge/frmProcessNotification.h"
#include "platform/ui/FlexGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// The main window with the discharge windows joined at start-up: its buttons and menu items open them.
class DischargeWiringTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Registered before the test body calls StartSignedIn, so the windows are already known
        // when the main window comes up.
        discharge::RegisterWindows();
    }
};

TEST_F(DischargeWiringTest, ButtonsAndMenuItemsOpenTheirWindows) {
    mdiICUMenu* menu = StartSignedIn();
    // Fatal, since everything below dereferences menu.
    ASSERT_NE(menu, nullptr);
    for (QPushButton* button : {menu->cmdRoomTransferNotification, menu->cmdNewPatients})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    for (const char* item : {"mnuChange", "mnuCancel", "mnuListDischargeNotice"})
        EXPECT_TRUE(menu->IsCommandReady(QString::fromLatin1(item))) << item;

    prompter().ExpectModal<discharge::frmProcessNotification>([](discharge::frmProcessNotification& w) {
        EXPECT_EQ(w.ShowType, 1);
        EXPECT_TRUE(w.mshflexnotification->isEnabled()) << "the demo's notice from the second floor";
        w.cmdOption[1]->click();
    });
    menu->cmdRoomTransferNotification->click();
    prompter().VerifyDone();

    prompter().ExpectModal<discharge::frmNewPatients>([](discharge::frmNewPatients& w) { w.cmdClose->click(); });
    menu->cmdNewPatients->click();
    prompter().VerifyDone();

    // The chosen notice goes on to its clearance.
    prompter().ExpectModal<discharge::frmDischargeNotice>([](discharge::frmDischargeNotice& w) {
        // Column 2 holds the admission number. Without a match the selection stays as it was, and
        // the txtAdmNo check in the clearance window would show it.
        for (int i = 0; i < w.lvwRequest->topLevelItemCount(); ++i)
            if (w.lvwRequest->topLevelItem(i)->text(2) == u"2612008") w.lvwRequest->setCurrentItem(w.lvwRequest->topLevelItem(i));
        w.cmdSelect->click();
    });
    // Queued together with the list, because the single menu call below opens both windows in
    // turn, handing 2612008 from the first to the second.
    prompter().ExpectModal<discharge::frmClearPatient>([](discharge::frmClearPatient& w) {
        EXPECT_EQ(w.txtAdmNo->text(), QStringLiteral("2612008"));
        w.cmdIgnore->click();
    });
    menu->mnuListDischargeNotice_Click();
    prompter().VerifyDone();

    prompter().ExpectModal<discharge::frmMaintainedRoom>([](discharge::frmMaintainedRoom& w) { w.cmdOption[1]->click(); });
    menu->mnuChange_Click();
    prompter().ExpectModal<discharge::frmCancelMaintainedRoom>(
        [](discharge::frmCancelMaintainedRoom& w) { w.cmdOption[1]->click(); });
    menu->mnuCancel_Click();
    // Covers both maintained-room windows queued above.
    prompter().VerifyDone();
}

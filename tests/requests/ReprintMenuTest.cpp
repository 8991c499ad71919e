#include "../shell/MainWindowFixture.h"
#include "chart/ChartWindows.h"
#include "chart/frmSearch.h"
#include "requests/RequestWindows.h"

#include <QAction>

namespace {

// The main menu's reprint, offered where the station keeps print groups, opens once the window is there.
class ReprintMenuTest : public MainWindowTest {};

TEST_F(ReprintMenuTest, TheReprintMenuWorksOnceItsWindowIsRegistered) {
    Setup(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('ICUShowReprintLab', '1', '1')"));
    chart::RegisterWindows();
    requests::RegisterWindows();
    mdiICUMenu* menu = StartSignedIn();
    QAction* item = menu->Menu(QStringLiteral("mnuReprintLab"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());
    // Without a patient (a search that found nobody) it refuses before opening anything.
    auto* list = ui::Forms::Find<frmSearch>();
    ASSERT_NE(list, nullptr);
    list->txtSearch[2]->setText(QStringLiteral("9999999"));
    list->cmdSearch->click();
    prompter().ExpectMessage(QStringLiteral("Please select patient."));
    item->trigger();
    prompter().VerifyDone();
    ui::UnregisterWindow(QStringLiteral("frmReprintLabForm"));
    ui::UnregisterWindow(QStringLiteral("frmReprintLabForm_BRAV"));
}

} // namespace

// The nursing windows join the registry of windows by name: the chart's buttons and the main window's menu item
// that open them enable themselves, and the menu item hands the picked patient to the fluid sheet.
#include "../shell/MainWindowFixture.h"
#include "NursingFixture.h"
#include "chart/ChartWindows.h"
#include "nursing/frmFluid.h"

#include <QAction>
#include <QLabel>

namespace {

TEST_F(NursingTest, TheChartsRecordButtonsAreEnabled) {
    GrantRight(QStringLiteral("N1001"), QStringLiteral("6"));
    frmFinal* chart = Open(QStringLiteral("2612001"));
    for (int i : {0, 3, 10, 12})
        EXPECT_TRUE(chart->cmdNextPatient[i]->isEnabled()) << i;
    EXPECT_TRUE(chart->cmdShowdoctor->isEnabled());
    EXPECT_TRUE(chart->cmdPrecautions->isEnabled());
}

class FluidMenu : public MainWindowTest {};

TEST_F(FluidMenu, TheMenuItemOpensTheSheetOnThePickedPatient) {
    Setup(
        QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('ICUShowFluidIO', '1', '1')"));
    chart::RegisterWindows();
    nursing::RegisterWindows();
    mdiICUMenu* menu = StartSignedIn();
    menu->RefreshCommandAvailability();
    EXPECT_TRUE(menu->mnuFluidIO->isVisible());
    ASSERT_TRUE(menu->mnuFluidIO->isEnabled());
    modGlobals::CurrentIdNum = QStringLiteral("2612001");
    modGlobals::CurrentHospNum = QStringLiteral("00100001");
    modGlobals::CurrentPatientName = QStringLiteral("SANTOS, RAMON CRUZ");
    menu->mnuFluidIO->trigger();
    auto* sheet = ui::Forms::Find<frmFluid>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Key(), QStringLiteral("00100001"));
    EXPECT_EQ(sheet->lblID->text(), QStringLiteral("2612001"));
    EXPECT_EQ(sheet->lblPatient->text(), QStringLiteral("SANTOS, RAMON CRUZ"));
    modGlobals::CurrentHospNum = QStringLiteral("00100002");
    EXPECT_EQ(sheet->Key(), QStringLiteral("00100001"));
    for (const char* w : {"frmFluid", "frmHtWt", "frmPostDiet", "frmCheckData", "frmPrecautions", "frmDoctors"})
        ui::UnregisterWindow(QString::fromLatin1(w));
}

} // namespace

#include "ChargeFixture.h"
#include "ScreenFit.h"
#include "platform/ui/ScreenFit.h"

#include <memory>

// The charge window and its dialogs on a 1366x768 screen: within the work area, every control within reach.
TEST_F(ChargeTest, ChargeWindowsFitASmallScreen) {
    frmCharge* w = OpenCharges();
    ASSERT_NE(w, nullptr);
    ui::FitOnScreen(w, kSmallScreenWorkArea);
    EXPECT_LE(w->width(), kSmallScreenWorkArea.width());
    EXPECT_LE(w->height(), kSmallScreenWorkArea.height() - 30);
    ExpectEveryControlReachable(w, QStringLiteral("frmCharge"));
    frmPSIReading reading;
    frmDoctorsFee fee;
    for (QWidget* dialog : {static_cast<QWidget*>(&reading), static_cast<QWidget*>(&fee)}) {
        dialog->show();
        EXPECT_LE(dialog->height(), kSmallScreenWorkArea.height());
        ExpectEveryControlReachable(dialog, dialog->objectName());
        dialog->hide();
    }
}

// The administration record, its advance dialog, the take-home window and the transcription windows on a 1366x768
// screen: within the work area, every control within reach.
#include "MedicationFixture.h"
#include "ScreenFit.h"
#include "pharmacy/frmAdministeredMeds.h"
#include "pharmacy/frmHomeMeds.h"
#include "pharmacy/frmMedQuantity.h"
#include "pharmacy/frmTranscription.h"
#include "platform/ui/ScreenFit.h"

namespace {

TEST_F(MedicationTest, TheMedicationWindowsFitASmallScreen) {
    Open(QStringLiteral("2612007"));
    auto* record = ui::Forms::Load<frmAdministeredMeds>();
    record->SetAdministeringUser(QStringLiteral("N1001"));
    record->Form_Load();
    auto* advance = new frmMedQuantity(record);
    ui::Forms::Add(advance);
    frmHomeMeds takeHome;
    takeHome.Form_Load();
    auto* transcription = ui::Forms::Load<frmTranscription>();
    transcription->Form_Load();
    auto* status = ui::Forms::Load<frmTranscriptionStatus>();
    status->Form_Load();
    for (QWidget* w : std::initializer_list<QWidget*>{record, advance, &takeHome, transcription, status}) {
        w->show();
        ui::FitOnScreen(w, kSmallScreenWorkArea);
        EXPECT_LE(w->width(), kSmallScreenWorkArea.width()) << w->objectName().toStdString();
        EXPECT_LE(w->height(), kSmallScreenWorkArea.height() - 30) << w->objectName().toStdString();
        ExpectEveryControlReachable(w, w->objectName());
        w->hide();
    }
}

} // namespace

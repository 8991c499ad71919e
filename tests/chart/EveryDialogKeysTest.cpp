// The dialogs the station's windows open for themselves (pick lists, remarks, validations, the report viewer and
// the report choices), each shown as its window shows it: every command the nurse can press has its own key.
#include "ChartFixture.h"
#include "CommandKeys.h"
#include "Gestures.h"
#include "ScreenFit.h"
#include "billing/assessments/frmClinicalAssessmentRemarks.h"
#include "billing/charges/frmPSIReading.h"
#include "billing/charges/frmSpecimenEntry.h"
#include "billing/dischargeorder/DischargeOrderPickers.h"
#include "billing/frmDoctorsFee.h"
#include "chart/frmRemarks.h"
#include "components/clsCodeSearch.h"
#include "core/frmCMRemarks.h"
#include "core/frmCustomMessage.h"
#include "core/frmRequestingDoctor.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/frmUser.h"
#include "core/frmUserRights.h"
#include "discharge/clsSearcher.h"
#include "discharge/frmNotificationOfRoomTransfer.h"
#include "pharmacy/IssuedItemsPicker.h"
#include "pharmacy/frmIssuedMeds.h"
#include "pharmacy/frmMedQuantity.h"
#include "results/frmSelectLabExam.h"
#include "shell/frmLocation.h"
#include "shell/frmMessage.h"
#include "shell/frmReport.h"
#include "shell/frmReportDate.h"
#include "shell/frmReportMedicationsheet.h"
#include "shell/frmReportViewer.h"
#include "shell/frmStockMonitoring.h"
#include "shell/frmUserLogs.h"

#include <memory>

namespace {

struct OwnDialog {
    const char* name;
    std::function<QWidget*()> make;
};

template <typename T> OwnDialog Made(const char* name) {
    return {name, [] { return new T; }};
}

std::vector<OwnDialog> OwnDialogs() {
    return {
        Made<frmRemarks>("frmRemarks"),
        Made<frmSupervisorAccessCode>("frmSupervisorAccessCode"),
        Made<frmTransaction_UserValidation>("frmTransaction_UserValidation"),
        Made<frmRequestingDoctor>("frmRequestingDoctor"),
        Made<frmCustomMessage>("frmCustomMessage"),
        Made<frmCMRemarks>("frmCMRemarks"),
        Made<frmUser>("frmUser"),
        Made<frmUserRights>("frmUserRights"),
        Made<frmMessage>("frmMessage"),
        Made<frmLocation>("frmLocation"),
        Made<frmReport>("frmReport"),
        Made<frmReportDate>("frmReportDate"),
        Made<frmReportMedicationsheet>("frmReportMedicationsheet"),
        Made<frmReportViewer>("frmReportViewer"),
        Made<frmStockMonitoring>("frmStockMonitoring"),
        Made<frmUserLogs>("frmUserLogs"),
        Made<components::CodeSearchList>("CodeSearchList"),
        Made<frmSpecificDiagnosis>("frmSpecificDiagnosis"),
        Made<frmSpecificProcedure>("frmSpecificProcedure"),
        Made<frmPHICRVS>("frmPHICRVS"),
        Made<frmClinicalAssessmentRemarks>("frmClinicalAssessmentRemarks"),
        Made<frmPSIReading>("frmPSIReading"),
        Made<frmSpecimenEntry>("frmSpecimenEntry"),
        Made<frmDoctorsFee>("frmDoctorsFee"),
        Made<frmSelectLabExam>("frmSelectLabExam"),
        Made<discharge::frmSearcher>("frmSearcher"),
        Made<discharge::frmNotificationOfRoomTransfer>("frmNotificationOfRoomTransfer"),
        Made<pharmacy::IssuedItemsPicker>("IssuedItemsPicker"),
        Made<pharmacy::frmIssuedMeds>("frmIssuedMeds"),
        Made<pharmacy::frmIssuedMedsByDrugs>("frmIssuedMedsByDrugs"),
        Made<frmMedQuantity>("frmMedQuantity"),
    };
}

class EveryOwnDialogsKeys : public ChartTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryOwnDialogsKeys, EachCommandHasItsOwn) {
    for (const OwnDialog& d : OwnDialogs()) {
        if (GetParam() != d.name) continue;
        std::unique_ptr<QWidget> dialog(d.make());
        gesture::Show(dialog.get());
        ForEachPage(dialog.get(), QString::fromLatin1(d.name),
                    [&](const QString& where) {
                        ExpectEachCommandHasItsOwnKey(*dialog, where, {.boxesToo = true}); // ticks and picks too
                    });
        dialog->hide();
        return;
    }
    FAIL() << GetParam();
}

std::vector<std::string> OwnDialogNames() {
    std::vector<std::string> names;
    for (const OwnDialog& d : OwnDialogs())
        names.push_back(d.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Own, EveryOwnDialogsKeys, ::testing::ValuesIn(OwnDialogNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace

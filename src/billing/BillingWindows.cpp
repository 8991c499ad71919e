#include "billing/BillingWindows.h"
#include "billing/frmAssessmentClinical.h"
#include "billing/frmAssessmentEntry.h"
#include "billing/frmCashAssessment.h"
#include "billing/frmCharge.h"

namespace billing {

void RegisterWindows() {
    RegisterChargeEntry();
    RegisterCashAssessment();
    RegisterWalkInAssessment();
    RegisterClinicalAssessment();
}

} // namespace billing

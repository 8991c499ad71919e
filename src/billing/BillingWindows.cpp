#include "billing/BillingWindows.h"
#include "billing/frmAssessmentClinical.h"
#include "billing/frmAssessmentEntry.h"
#include "billing/frmCashAssessment.h"
#include "billing/frmCdfViewing.h"
#include "billing/frmCharge.h"
#include "billing/frmChargeSlipVerification.h"
#include "billing/frmClaimBillSLip.h"
#include "billing/frmListPackage.h"
#include "billing/frmPipe.h"
#include "billing/frmRecievable.h"

namespace billing {

void RegisterWindows() {
    RegisterChargeEntry();
    RegisterChargeSlipSetting();
    RegisterReceivables();
    RegisterFundBalance();
    RegisterPackageList();
    RegisterClaimSlips();
    RegisterPipeOxygen();
    RegisterDischargeOrders();
    RegisterCashAssessment();
    RegisterWalkInAssessment();
    RegisterClinicalAssessment();
}

} // namespace billing

/*
 * Gathers the registrations of the charge windows into a single call, which
 * app::RegisterStationWindows makes once the chart has registered its own. The discharge-order
 * windows are included, so a caller of RegisterWindows has no need to call RegisterDischargeOrders
 * as well.
 */
#include "billing/BillingWindows.h"
#include "billing/assessments/frmAssessmentClinical.h"
#include "billing/assessments/frmAssessmentEntry.h"
#include "billing/assessments/frmCashAssessment.h"
#include "billing/frmCdfViewing.h"
#include "billing/charges/frmCharge.h"
#include "billing/charges/frmChargeSlipVerification.h"
#include "billing/charges/frmClaimBillSLip.h"
#include "billing/charges/frmListPackage.h"
#include "billing/charges/frmPipe.h"
#include "billing/receivable/frmRecievable.h"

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

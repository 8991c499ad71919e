#include "billing/BillingWindows.h"
#include "billing/frmCdfViewing.h"
#include "billing/frmCharge.h"
#include "billing/frmChargeSlipVerification.h"
#include "billing/frmRecievable.h"
#include "billing/frmClaimBillSLip.h"
#include "billing/frmListPackage.h"
#include "billing/frmPipe.h"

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
}

} // namespace billing

#include "billing/BillingWindows.h"
#include "billing/frmCdfViewing.h"
#include "billing/frmCharge.h"
#include "billing/frmClaimBillSLip.h"
#include "billing/frmListPackage.h"
#include "billing/frmPipe.h"

namespace billing {

void RegisterWindows() {
    RegisterChargeEntry();
    RegisterFundBalance();
    RegisterPackageList();
    RegisterClaimSlips();
    RegisterPipeOxygen();
}

} // namespace billing

#include "billing/BillingWindows.h"
#include "billing/frmCharge.h"
#include "billing/frmChargeSlipVerification.h"

namespace billing {

void RegisterWindows() {
    RegisterChargeEntry();
    RegisterChargeSlipSetting();
}

} // namespace billing

#include "billing/BillingWindows.h"
#include "billing/frmCharge.h"
#include "billing/frmChargeSlipVerification.h"
#include "billing/frmRecievable.h"

namespace billing {

void RegisterWindows() {
    RegisterChargeEntry();
    RegisterChargeSlipSetting();
    RegisterReceivables();
    RegisterDischargeOrders();
}

} // namespace billing

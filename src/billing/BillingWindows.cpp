#include "billing/BillingWindows.h"
#include "billing/frmCharge.h"

namespace billing {

void RegisterWindows() {
    RegisterChargeEntry();
    RegisterDischargeOrders();
}

} // namespace billing

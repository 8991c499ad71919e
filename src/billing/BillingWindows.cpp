#include "billing/BillingWindows.h"
#include "billing/frmCharge.h"
#include "billing/frmRecievable.h"

namespace billing {

void RegisterWindows() {
    RegisterChargeEntry();
    RegisterReceivables();
}

} // namespace billing

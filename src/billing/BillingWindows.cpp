#include "billing/BillingWindows.h"
#include "billing/frmCashAssessment.h"
#include "billing/frmCharge.h"

namespace billing {

void RegisterWindows() {
    RegisterChargeEntry();
    RegisterCashAssessment();
}

} // namespace billing

/*
 * Calls the registration of each subsystem in turn and does nothing else. The chart goes before
 * billing, whose registration expects to follow it, and the pharmacy adds its windows through
 * three separate calls.
 */
#include "app/StationWindows.h"
#include "billing/BillingWindows.h"
#include "chart/ChartWindows.h"
#include "discharge/DischargeWindows.h"
#include "nursing/NursingWindows.h"
#include "pharmacy/MedicationWindows.h"
#include "pharmacy/PharmacyWindows.h"
#include "pharmacy/ReturnWindows.h"
#include "requests/RequestWindows.h"
#include "results/LaboratoryTab.h"

namespace app {

void RegisterStationWindows() {
    chart::RegisterWindows();
    requests::RegisterWindows();
    results::RegisterWindows();
    nursing::RegisterWindows();
    billing::RegisterWindows();
    pharmacy::RegisterWindows();
    pharmacy::RegisterMedicationWindows();
    pharmacy::RegisterReturnWindows();
    discharge::RegisterWindows();
}

} // namespace app

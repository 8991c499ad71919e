#pragma once
// Every subsystem's windows join the registry of windows opened by name, as start-up registers them.
#include "billing/BillingWindows.h"
#include "discharge/DischargeWindows.h"
#include "nursing/NursingWindows.h"
#include "pharmacy/MedicationWindows.h"
#include "pharmacy/PharmacyWindows.h"
#include "pharmacy/ReturnWindows.h"
#include "requests/RequestWindows.h"
#include "results/LaboratoryTab.h"

inline void RegisterEveryWindowBeyondTheChart() {
    requests::RegisterWindows();
    results::RegisterWindows();
    nursing::RegisterWindows();
    billing::RegisterWindows();
    pharmacy::RegisterWindows();
    pharmacy::RegisterMedicationWindows();
    pharmacy::RegisterReturnWindows();
    discharge::RegisterWindows();
}

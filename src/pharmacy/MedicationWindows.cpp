#include "pharmacy/MedicationWindows.h"
#include "pharmacy/frmAdministeredMeds.h"
#include "pharmacy/frmHomeMeds.h"

namespace pharmacy {

void RegisterMedicationWindows() {
    RegisterAdministrationRecord();
    RegisterTakeHomeMedicines();
}

} // namespace pharmacy

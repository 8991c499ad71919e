#include "pharmacy/MedicationWindows.h"
#include "pharmacy/frmAdministeredMeds.h"

namespace pharmacy {

void RegisterMedicationWindows() {
    RegisterAdministrationRecord();
}

} // namespace pharmacy

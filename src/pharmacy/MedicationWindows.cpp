#include "pharmacy/MedicationWindows.h"
#include "pharmacy/frmAdministeredMeds.h"
#include "pharmacy/frmHomeMeds.h"
#include "pharmacy/frmTranscription.h"

namespace pharmacy {

void RegisterMedicationWindows() {
    RegisterAdministrationRecord();
    RegisterTakeHomeMedicines();
    RegisterTranscriptions();
}

} // namespace pharmacy

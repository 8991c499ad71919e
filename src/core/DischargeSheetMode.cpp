/*
 * Holds the discharge sheet's opening mode and registers its return to false with the shared-state
 * reset.
 */
#include "core/DischargeSheetMode.h"
#include "core/modGlobals.h"

namespace modGlobals {

bool DCRSheetFromCaseRate = false;

namespace {
void ResetDischargeSheetMode() { DCRSheetFromCaseRate = false; }
const bool dischargeSheetModeJoined = JoinSharedStateReset(&ResetDischargeSheetMode);
} // namespace

} // namespace modGlobals

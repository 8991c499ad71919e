/*
 * Calls the registration function of each request window family in turn, so a single call makes
 * them all available by name; a new family needs its own line in RegisterWindows.
 */
#include "requests/RequestWindows.h"
#include "requests/frmRequest.h"
#include "requests/LabFormReprints.h"
#include "requests/frmScheduleRequestStatus.h"
#include "requests/frmPTRequestEntry.h"
#include "requests/frmExamChecklist.h"
#include "requests/HemodialysisAndReferralWindows.h"
#include "requests/frmHistopathRequest.h"

namespace requests {

// Each window family registers itself here, one line each.
void RegisterWindows() {
    RegisterRequestEntry();
    RegisterLabFormReprints();
    RegisterScheduleRequestStatus();
    RegisterRehabilitationRequest();
    RegisterExamChecklists();
    RegisterHemodialysisAndReferralWindows();
    RegisterHistopathRequest();
}

} // namespace requests

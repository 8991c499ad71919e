#include "requests/RequestWindows.h"
#include "requests/frmScheduleRequestStatus.h"
#include "requests/frmPTRequestEntry.h"

namespace requests {

// Each window family registers itself here, one line each.
void RegisterWindows() {
    RegisterScheduleRequestStatus();
    RegisterRehabilitationRequest();
}

} // namespace requests

#include "requests/RequestWindows.h"
#include "requests/frmScheduleRequestStatus.h"

namespace requests {

// Each window family registers itself here, one line each.
void RegisterWindows() {
    RegisterScheduleRequestStatus();
}

} // namespace requests

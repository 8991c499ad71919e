#include "requests/RequestWindows.h"
#include "requests/frmPTRequestEntry.h"

namespace requests {

// Each window family registers itself here, one line each.
void RegisterWindows() {
    RegisterRehabilitationRequest();
}

} // namespace requests

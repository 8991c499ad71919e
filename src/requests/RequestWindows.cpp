#include "requests/RequestWindows.h"
#include "requests/frmRequest.h"

namespace requests {

// Each window family registers itself here, one line each.
void RegisterWindows() {
    RegisterRequestEntry();
}

} // namespace requests

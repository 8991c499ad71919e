#include "requests/RequestWindows.h"
#include "requests/LabFormReprints.h"

namespace requests {

// Each window family registers itself here, one line each.
void RegisterWindows() {
    RegisterLabFormReprints();
}

} // namespace requests

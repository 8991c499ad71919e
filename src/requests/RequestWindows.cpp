#include "requests/RequestWindows.h"
#include "requests/HemodialysisAndReferralWindows.h"

namespace requests {

// Each window family registers itself here, one line each.
void RegisterWindows() {
    RegisterHemodialysisAndReferralWindows();
}

} // namespace requests

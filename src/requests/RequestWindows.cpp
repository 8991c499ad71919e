#include "requests/RequestWindows.h"

namespace requests {

// Each window family registers itself here, one line each.
void RegisterWindows() {
}

} // namespace requests

#include "requests/RequestWindows.h"
#include "requests/frmExamChecklist.h"

namespace requests {

// Each window family registers itself here, one line each.
void RegisterWindows() {
    RegisterExamChecklists();
}

} // namespace requests

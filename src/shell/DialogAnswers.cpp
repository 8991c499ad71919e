/*
 * Defines the shared dialog answers with their starting values, and registers the function that
 * puts those values back.
 */
#include "shell/DialogAnswers.h"
#include "core/modGlobals.h"

namespace modGlobals {

bool MessageFirstOption = false;
QString ReportDateFrom;
QString ReportDateTo;

namespace {
const bool dialogAnswersJoined = JoinSharedStateReset(&ResetDialogAnswers);
}

void ResetDialogAnswers() {
    MessageFirstOption = false;
    ReportDateFrom.clear();
    ReportDateTo.clear();
}

} // namespace modGlobals

#include "shell/DialogAnswers.h"

namespace modGlobals {

bool MessageFirstOption = false;
QString ReportDateFrom;
QString ReportDateTo;

void ResetDialogAnswers() {
    MessageFirstOption = false;
    ReportDateFrom.clear();
    ReportDateTo.clear();
}

} // namespace modGlobals

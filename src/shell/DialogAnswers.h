#pragma once
// The answers the shell's small dialogs hand back to the command that showed them.
#include <QString>

namespace modGlobals {

// True after the choice dialog was closed with its first button, False after its second; untouched otherwise.
extern bool MessageFirstOption;
// The dates picked in the report date prompts as "mm/dd/yyyy"; an empty ReportDateFrom means the nurse cancelled.
extern QString ReportDateFrom;
extern QString ReportDateTo;

void ResetDialogAnswers();

} // namespace modGlobals

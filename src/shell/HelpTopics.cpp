/*
 * Links windows to their help pages by handing each pair of the table to ui::SetHelpTopic.
 */
#include "shell/HelpTopics.h"
#include "platform/ui/HelpWindow.h"

#include <utility>

void RegisterHelpTopics() {
    // Each window by its object name, and the page beside the help file that tells about it.
    const std::pair<const char*, const char*> topics[] = {
        {"frmSearch", "patients.html"},
        {"frmFinal", "patients.html"},
        {"frmPHEntry", "requests.html"},
        {"frmPHEntrywithDosage", "requests.html"},
        {"frmPHEntrywithRouting", "requests.html"},
        {"frmCSREntry", "requests.html"},
        {"frmReportDate", "reports.html"},
        {"frmReportViewer", "reports.html"},
        {"frmProcessNotification", "notifications.html"},
        {"frmAutoPrint", "notifications.html"},
        {"frmDischargeComm", "notifications.html"},
        {"frmClaimBillSLip", "notifications.html"},
        {"frmNewPatients", "notifications.html"},
        {"frmRevokedRequests", "notifications.html"},
        {"frmPanicValues", "notifications.html"},
        {"frmDischargeNotice", "notifications.html"},
        {"frmClearPatient", "notifications.html"},
    };
    // The first text of a pair has to equal the window's object name, so a renamed window needs
    // its entry changed too. Several windows may share a page: frmSearch and frmFinal both lead to
    // patients.html. A new window gets its topic by adding a pair, with no change to this loop.
    for (const auto& [window, page] : topics)
        ui::SetHelpTopic(QString::fromLatin1(window), QString::fromLatin1(page));
}

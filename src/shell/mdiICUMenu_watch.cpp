// The main window's watches: the status-bar clock and the station's checks.
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "shell/mdiICUMenu.h"

#include <QLabel>
#include <QTimer>

using namespace modGlobals;

void mdiICUMenu::ConnectWatches() {
    connect(tmrServerTime, &QTimer::timeout, this, [this] { tmrServerTime_Timer(); });
}

void mdiICUMenu::tmrServerTime_Timer() {
    RefreshServerDate();
    Panel(6)->setText(text::FormatShortTime(ServerNow));
    Panel(7)->setText(text::FormatDate(ServerNow));
}

// The station's checks come with the notification buttons they light; until then start-up switches their timers
// on and off as the settings say, and a check finds nothing to show.
void mdiICUMenu::tmrRoomTransfer_Timer() {}
void mdiICUMenu::tmrComm_Timer() {}
void mdiICUMenu::tmrLBAbnormal_Timer() {}
void mdiICUMenu::tmrRevokedRequests_Timer() {}
void mdiICUMenu::tmrNewPatients_Timer() {}
void mdiICUMenu::tmrChkDischarge_Timer() {}
void mdiICUMenu::tmrDCRInstructions_Timer() {}
void mdiICUMenu::tmrChkClaimSlip_Timer() {}
void mdiICUMenu::tmrNotice_Timer() {}

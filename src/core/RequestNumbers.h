#pragma once
// The request number the hospital's log-book procedure gives a request, inside the save that adds it.
#include "platform/db/Connection.h"
#include <QString>

namespace modGlobals {

// Runs "STATION..Nurse_AppendNurseLogBook" with `args` (one question mark each) inside the caller's save and gives
// the number of the request it added for the admission, department and item: the one the procedure answers, or else
// the pending request of the communication file that was not there before the call, found as the hospital's callers
// find it and read through the save's lock. Empty when neither gives one.
QString AppendNurseLogBook(const db::Params& args, const QString& IdNum, const QString& RevenueID,
                           const QString& ItemID);

} // namespace modGlobals

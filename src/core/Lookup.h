#pragma once
// The few steps every one-query lookup of the shared services repeats: run a statement on the shared connection,
// look at the first row only, and, for the routines that trap, show the common error message and answer a default.
#include "platform/db/Connection.h"

#include <QString>
#include <exception>
#include <utility>

namespace modGlobals::lookup {

// Puts the state of the guards and lookups back as before start-up: the shared patient record, the patient's
// transplant and dialysis state, the revenue location and the last peritoneal-dialysis transaction.
void ResetLookupState();

// True when the statement answers at least one row.
bool HasRow(const QString& sql, const db::Params& params = {});
// The named column of the first row as text (null as empty text); empty text when no row comes back.
QString FirstText(const QString& sql, const db::Params& params, const QString& field);

// The common error message for a failure of one of the trapping routines.
void ReportFailure(const std::exception& error);

// Runs `ask`; a failure shows the common error message and answers `onFailure`.
template <class T, class F> T Trapped(T onFailure, F&& ask) {
    try {
        return std::forward<F>(ask)();
    } catch (const std::exception& e) {
        ReportFailure(e);
        return onFailure;
    }
}

// An admission number whose last character is "B" is an out-patient visit.
inline bool IsOutPatientNumber(const QString& IdNum) {
    return IdNum.endsWith(u'B');
}

} // namespace modGlobals::lookup

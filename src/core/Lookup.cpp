/*
 * Each helper opens its statement on the shared connection and reads no further than the first
 * row. Database failures are not caught here; they leave as exceptions, which Trapped in the
 * header turns into a message and a default.
 */
#include "core/Lookup.h"
#include "components/clsPatientSearch.h"
#include "core/Charging.h"
#include "core/Guards.h"
#include "core/PatientInfo.h"
#include "core/modGlobals.h"

namespace modGlobals::lookup {

bool HasRow(const QString& sql, const db::Params& params) {
    return !Db().Open(sql, params).Eof();
}

QString FirstText(const QString& sql, const db::Params& params, const QString& field) {
    const db::Recordset rs = Db().Open(sql, params);
    return rs.Eof() ? QString() : rs.Fields(field).Text();
}

void ResetLookupState() {
    PatientSearch.reset();
    ResetPatientInfoState();
    ResetChargingState();
}

void ReportFailure(const std::exception& error) {
    ShowErrorMessage(error);
}

} // namespace modGlobals::lookup

/*
 * Passes questions about the patient list to the hook registered last, and answers by itself where
 * a callback is unset.
 */
#include "core/PatientList.h"

namespace modGlobals {

namespace {
PatientListAccess& Access() {
    static PatientListAccess access;
    return access;
}
} // namespace

void SetPatientListAccess(PatientListAccess access) { Access() = std::move(access); }

std::optional<PatientListRow> PatientListRowAt(int row) {
    if (!Access().Row) return std::nullopt;
    return Access().Row(row);
}

std::optional<PatientListRow> PatientListCurrentRow() {
    if (!Access().CurrentRow) return std::nullopt;
    // Going through PatientListRowAt keeps a missing Row callback from being called.
    return PatientListRowAt(Access().CurrentRow());
}

bool PatientListInPatient() { return !Access().InPatient || Access().InPatient(); }

} // namespace modGlobals

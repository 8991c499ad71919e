#pragma once
// What windows below the patient list read of it: the rows of its grid and its patient-type option. The patient
// list fills this hook while it is loaded; with no list loaded there is no row.
#include <QString>
#include <functional>
#include <optional>

namespace modGlobals {

struct PatientListRow {
    QString HospNum;       // column 1
    QString IdNum;         // column 2
    QString PatientName;   // column 3
    QString AdmissionDate; // column 4, as shown
};

struct PatientListAccess {
    std::function<std::optional<PatientListRow>(int row)> Row; // nothing outside the data rows
    std::function<int()> CurrentRow;
    std::function<bool()> InPatient; // "In Patient" chosen
};

void SetPatientListAccess(PatientListAccess access); // an empty access when the list unloads
std::optional<PatientListRow> PatientListRowAt(int row);
std::optional<PatientListRow> PatientListCurrentRow();
// "In Patient" is the list's choice when it opens, so it holds while no list is loaded.
bool PatientListInPatient();

} // namespace modGlobals

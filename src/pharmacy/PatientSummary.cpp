/*
 * Fetches a patient's summary row by trimmed number and copies it into a plain struct, working out
 * the age on the way, and builds the station caption from that struct and the current station's
 * globals.
 */
#include "pharmacy/PatientSummary.h"
#include "components/FamilyComponents.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

namespace pharmacy {

std::optional<PatientSummary> LoadPatientSummary(const QString& number) {
    const QString id = text::Trim(number);
    const db::Recordset rs = components::Patient::Summary(modGlobals::Db(), id);
    if (rs.Eof()) return std::nullopt;
    PatientSummary p;
    p.AdmissionNumber = rs.Fields(QStringLiteral("IDNum")).Text();
    p.HospitalNumber = rs.Fields(QStringLiteral("HospNum")).Text();
    p.PatientName = text::Trim(rs.Fields(QStringLiteral("PatientName")).Text());
    p.Doctor = rs.Fields(QStringLiteral("Doctor")).Text();
    p.RoomNumber = rs.Fields(QStringLiteral("RoomID")).Text();
    p.StationID = text::Trim(rs.Fields(QStringLiteral("StationID")).Text());
    p.Sex = rs.Fields(QStringLiteral("Sex")).Text();
    // A birth date that cannot be parsed leaves Age empty.
    if (const auto birth = text::ParseDate(rs.Fields(QStringLiteral("BirthDate")).Text())) {
        const QDate today = modGlobals::ServerNow.date();
        int age = today.year() - birth->year();
        // Born 15 June 2000, on 10 March 2024: the years differ by 24, but the 24th birthday is
        // still ahead, so the age is 23.
        if (today < birth->addYears(age)) --age;
        p.Age = QString::number(age);
    }
    return p;
}

QString StationCaption(const PatientSummary& patient) {
    const bool ours = patient.StationID.compare(text::Trim(modGlobals::StationCode), Qt::CaseInsensitive) == 0;
    // The globals describe only the current station, so a patient of another station gets the code
    // in place of a name.
    const QString name = ours && !modGlobals::CurrentStationDescription.isEmpty()
                             ? modGlobals::CurrentStationDescription
                             : (ours && !modGlobals::StationName.isEmpty() ? modGlobals::StationName : patient.StationID);
    return patient.StationID + QStringLiteral(" - ") + name;
}

} // namespace pharmacy

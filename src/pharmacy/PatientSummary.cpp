#include "pharmacy/PatientSummary.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

namespace pharmacy {

std::optional<PatientSummary> LoadPatientSummary(const QString& number) {
    const QString id = text::Trim(number);
    const db::Recordset rs = modGlobals::Db().Open(
        QStringLiteral(
            "SELECT P.IDNum, M.HospNum, ISNULL(M.LastName, '') + ', ' + ISNULL(M.FirstName, '') + ' ' + "
            "ISNULL(M.MiddleName, '') AS PatientName, ISNULL(P.RoomID, '') AS RoomID, ISNULL(R.StationID, '') AS "
            "StationID, ISNULL(D.Lastname, '') + ', ' + ISNULL(D.Firstname, '') AS Doctor, M.BirthDate, "
            "ISNULL(M.Sex, '') AS Sex FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = "
            "P.HospNum LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID LEFT JOIN BUILD_FILE..tbCoDoctor D "
            "ON D.DoctorID = P.AttendingDr1 WHERE P.IDNum = ? "
            "UNION ALL SELECT O.IDNum, M.HospNum, ISNULL(M.LastName, '') + ', ' + ISNULL(M.FirstName, '') + ' ' + "
            "ISNULL(M.MiddleName, '') AS PatientName, '' AS RoomID, ISNULL(O.StationID, 'ER') AS StationID, "
            "ISNULL(D.Lastname, '') + ', ' + ISNULL(D.Firstname, '') AS Doctor, M.BirthDate, ISNULL(M.Sex, '') AS "
            "Sex FROM PATIENT_DATA..tbOutPatient O JOIN PATIENT_DATA..tbMaster M ON M.HospNum = O.HospNum LEFT JOIN "
            "BUILD_FILE..tbCoDoctor D ON D.DoctorID = O.AttendingDr1 WHERE O.IDNum = ?"),
        {id, id});
    if (rs.Eof()) return std::nullopt;
    PatientSummary p;
    p.AdmissionNumber = rs.Fields(QStringLiteral("IDNum")).Text();
    p.HospitalNumber = rs.Fields(QStringLiteral("HospNum")).Text();
    p.PatientName = text::Trim(rs.Fields(QStringLiteral("PatientName")).Text());
    p.Doctor = rs.Fields(QStringLiteral("Doctor")).Text();
    p.RoomNumber = rs.Fields(QStringLiteral("RoomID")).Text();
    p.StationID = text::Trim(rs.Fields(QStringLiteral("StationID")).Text());
    p.Sex = rs.Fields(QStringLiteral("Sex")).Text();
    if (const auto birth = text::ParseDate(rs.Fields(QStringLiteral("BirthDate")).Text())) {
        const QDate today = modGlobals::ServerNow.date();
        int age = today.year() - birth->year();
        if (today < birth->addYears(age)) --age;
        p.Age = QString::number(age);
    }
    return p;
}

QString StationCaption(const PatientSummary& patient) {
    const bool ours = patient.StationID.compare(text::Trim(modGlobals::StationCode), Qt::CaseInsensitive) == 0;
    const QString name = ours && !modGlobals::CurrentStationDescription.isEmpty()
                             ? modGlobals::CurrentStationDescription
                             : (ours && !modGlobals::StationName.isEmpty() ? modGlobals::StationName : patient.StationID);
    return patient.StationID + QStringLiteral(" - ") + name;
}

} // namespace pharmacy

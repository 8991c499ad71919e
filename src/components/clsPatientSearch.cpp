#include "components/clsPatientSearch.h"
#include "platform/db/Connection.h"

namespace components {

namespace {

const QString kInPatient = QStringLiteral(
    "SELECT P.IDNum, P.HospNum, P.AdmDate, P.DcrDate, P.BillingDate, ISNULL(P.RoomID, '') AS RoomID, "
    "ISNULL(P.AttendingDr1, '') AS Dr1, ISNULL(D1.Lastname, '') + ', ' + ISNULL(D1.Firstname, '') AS Dr1Name, "
    "ISNULL(P.AttendingDr2, '') AS Dr2, ISNULL(D2.Lastname, '') + ', ' + ISNULL(D2.Firstname, '') AS Dr2Name "
    "FROM PATIENT_DATA..tbPatient P "
    "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D1 ON D1.DoctorID = P.AttendingDr1 "
    "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D2 ON D2.DoctorID = P.AttendingDr2 "
    "WHERE P.IDNum = ?");

// Out-patient visits have no room of their own.
const QString kOutPatient = QStringLiteral(
    "SELECT O.IDNum, O.HospNum, O.AdmDate, O.DcrDate, O.BillingDate, 'OPD' AS RoomID, "
    "ISNULL(O.AttendingDr1, '') AS Dr1, ISNULL(D1.Lastname, '') + ', ' + ISNULL(D1.Firstname, '') AS Dr1Name, "
    "'' AS Dr2, '' AS Dr2Name "
    "FROM PATIENT_DATA..tbOutPatient O "
    "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D1 ON D1.DoctorID = O.AttendingDr1 "
    "WHERE O.IDNum = ?");

db::Connection& Connected(db::Connection* connection) {
    if (!connection) throw db::Error(QStringLiteral("The patient record has no connection."));
    return *connection;
}

DoctorOfRecord Doctor(const db::Recordset& rs, const char* code, const char* name) {
    DoctorOfRecord d;
    d.Code = rs.Fields(QLatin1String(code)).Text();
    if (!d.Code.isEmpty()) d.Name = rs.Fields(QLatin1String(name)).Text();
    return d;
}

std::optional<clsAdmission> ReadAdmission(db::Connection* connection, const QString& IdNum) {
    const bool outPatient = IdNum.endsWith(u'B');
    const db::Recordset rs = Connected(connection).Open(outPatient ? kOutPatient : kInPatient, {IdNum});
    if (rs.Eof()) return std::nullopt;
    clsAdmission a;
    a.IdNum = rs.Fields(QStringLiteral("IDNum")).Text();
    a.HospNum = rs.Fields(QStringLiteral("HospNum")).Text();
    a.OutPatient = outPatient;
    a.AdmissionDate = rs.Fields(QStringLiteral("AdmDate")).Value();
    a.DischargeDate = rs.Fields(QStringLiteral("DcrDate")).Value();
    a.BillingDate = rs.Fields(QStringLiteral("BillingDate")).Value();
    a.Room = rs.Fields(QStringLiteral("RoomID")).Text();
    a.AttendingDoctor1 = Doctor(rs, "Dr1", "Dr1Name");
    a.AttendingDoctor2 = Doctor(rs, "Dr2", "Dr2Name");
    return a;
}

} // namespace

void clsAdmission::Refresh() {
    if (IdNum.isEmpty()) return;
    auto fresh = ReadAdmission(connection_, IdNum);
    if (!fresh) return; // the admission was removed: keep what was known
    db::Connection* keep = connection_;
    *this = *fresh;
    connection_ = keep;
}

bool clsAdmission::IsBilled() const {
    if (BillingDate.isNull() || !BillingDate.isValid()) return false;
    const QString text = BillingDate.toString().trimmed();
    if (text.isEmpty()) return false;
    bool numeric = false;
    const double n = text.toDouble(&numeric);
    return !(numeric && n == 0);
}

void clsPatientMaster::Refresh() {
    if (HospNum.isEmpty()) return;
    const db::Recordset rs =
        Connected(connection_)
            .Open(QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, ContactName, ContactTelNumber, "
                                 "ContactRelationship, ContactAddress FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                  {HospNum});
    if (rs.Eof()) return;
    LastName = rs.Fields(QStringLiteral("LastName")).Text();
    FirstName = rs.Fields(QStringLiteral("FirstName")).Text();
    MiddleName = rs.Fields(QStringLiteral("MiddleName")).Text();
    Contact.ContactName = rs.Fields(QStringLiteral("ContactName")).Text();
    Contact.ContactTelNumber = rs.Fields(QStringLiteral("ContactTelNumber")).Text();
    Contact.ContactRelationship = rs.Fields(QStringLiteral("ContactRelationship")).Text();
    Contact.ContactAddress = rs.Fields(QStringLiteral("ContactAddress")).Text();
}

bool clsPatientSearch::InitConnection(db::Connection* connection, QString&) {
    connection_ = connection;
    admission_.connection_ = connection;
    master_.connection_ = connection;
    return connection != nullptr;
}

bool clsPatientSearch::ValidateAdmission(const QString& IdNum) {
    auto found = ReadAdmission(connection_, IdNum.trimmed());
    if (!found) return false;
    admission_ = *found;
    admission_.connection_ = connection_;
    clsPatientMaster master;
    master.connection_ = connection_;
    master.HospNum = admission_.HospNum;
    master.Refresh();
    master_ = master;
    return true;
}

std::optional<clsAdmission> clsPatientSearch::FindAdmission(const QString& IdNum) const {
    auto found = ReadAdmission(connection_, IdNum.trimmed());
    if (found) found->connection_ = connection_;
    return found;
}

} // namespace components

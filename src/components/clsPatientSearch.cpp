/*
 * Reads admissions, out-patient visits and patient masters from the hospital's database into plain
 * records, and keeps the last validated ones as the current ones. ReadAdmission is the common
 * path: it picks the in-patient or out-patient statement from the number, and Row takes the fields
 * out by name for validation, refresh and lookup alike. InitConnection has to run first, as it
 * hands one borrowed connection to the records, and a member read without it throws. A number that
 * is not found comes back as false or nullopt and leaves the current records as they were. The one
 * write is the discharge; the static reads at the end take their connection as a parameter and
 * serve room transfers and saves.
 */
#include "components/clsPatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"

namespace components {

namespace {

// The doctor's complete name as the hospital prints it: "Lastname, Firstname M.".
QString DoctorName(const QString& alias) {
    // The alias replaces every %1. A doctor the outer join did not find has a null DoctorID and
    // gives empty text instead of a lone comma. Lastname "Doe ", Firstname "Jane" and Middlename
    // "Ann" give "Doe, Jane A."; a null or blank middle name ends the text after "Jane".
    return QStringLiteral("CASE WHEN %1.DoctorID IS NULL THEN '' ELSE LTRIM(RTRIM(ISNULL(%1.Lastname, ''))) + ', ' + "
                          "LTRIM(RTRIM(ISNULL(%1.Firstname, ''))) + CASE WHEN LTRIM(RTRIM(ISNULL(%1.Middlename, ''))) = "
                          "'' THEN '' ELSE ' ' + SUBSTRING(LTRIM(%1.Middlename), 1, 1) + '.' END END")
        .arg(alias);
}

// The patient columns every admission and visit reads, with the patient master joined as M and the history as H.
const QString kPatientColumns = QStringLiteral(
    "M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate, ISNULL(CS.Description, '') AS CivilStatus, "
    "ISNULL(M.Address, '') AS Address, ISNULL(M.BirthPlace, '') AS BirthPlace, "
    "ISNULL(M.Nationality, '') AS Nationality, ISNULL(M.Religion, '') AS Religion, "
    "ISNULL(M.SpouseName, '') AS SpouseName, ISNULL(M.FatherName, '') AS FatherName, "
    "ISNULL(M.MotherName, '') AS MotherName, ISNULL(M.BloodType, '') AS BloodType, M.ContactName, "
    "M.ContactTelNumber, M.ContactRelationship, M.ContactAddress, ISNULL(H.Precautions, '') AS Precautions ");

// Only the patient master is joined inwardly: an admission whose HospNum has no master row yields
// no row and counts as not found. The other joins are outer, so a missing room, company, history
// or particulars row leaves its columns empty or null without losing the admission. ReadAdmission
// asks for these columns by name, so an alias changed here must change there and in OutPatientSql
// too.
QString InPatientSql() {
    return QStringLiteral(
               "SELECT P.IDNum, P.HospNum, P.AdmDate, P.DcrDate, P.BillingDate, ISNULL(P.RoomID, '') AS RoomID, "
               "ISNULL(R.RoomClassID, '') AS RoomClassID, RC.RoomRate, ISNULL(RC.Description, '') AS Accomodation, "
               "ISNULL(P.AccountNum, '') AS AccountNum, ISNULL(CO.Company, '') AS Company, "
               "ISNULL(HA.Description, '') AS HowAdmitted, ISNULL(H.AdmDiagnosis, '') AS AdmDiagnosis, "
               "ISNULL(H.ChiefComplaint, '') AS ChiefComplaint, ISNULL(H.AdmittingImpression, '') AS Impression, "
               "ISNULL(H.FinalDiagnosis, '') AS FinalDiagnosis, ISNULL(H.procedures, '') AS procedures, "
               "ISNULL(H.Height, '') AS Height, ISNULL(H.Weight, '') AS Weight, "
               "ISNULL(P.AttendingDr1, '') AS Dr1, %1 AS Dr1Name, ISNULL(P.AttendingDr2, '') AS Dr2, %2 AS Dr2Name, "
               "ISNULL(P.AdmittingDr, '') AS Dr3, %3 AS Dr3Name, "
               "ISNULL(P.ReferringDr, '') AS Dr4, %4 AS Dr4Name, "
               "C.OkeyLab, C.OkeyXray, C.OkeyUltra, C.OkeyCT, C.OkeyPT, C.OkeyRTS, C.OkeyAU, C.OkeyNU, C.OkeyHS, "
               "C.OkeyPH, C.OkeyCS, ISNULL(P.AccountNumII, '') AS AccountNumII, ISNULL(CO2.Company, '') AS CompanyII, "
               "C.IDNum AS ParticularsOf, C.PatientClass, DI.Diet, ISNULL(AP.Package, '') AS Package, "
               "ISNULL(EP.Description, '') AS ExecutivePackage, C.PackageID, "
               "ISNULL(C.TransplantID, '0') AS TransplantID, ISNULL(C.DialysisID, '0') AS DialysisID, "
               "ISNULL(C.VIP, 0) AS VIP, ")
               .arg(DoctorName(QStringLiteral("D1")), DoctorName(QStringLiteral("D2")),
                    DoctorName(QStringLiteral("D3")), DoctorName(QStringLiteral("D4"))) +
           kPatientColumns +
           QStringLiteral("FROM PATIENT_DATA..tbPatient P "
                          "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum "
                          "LEFT OUTER JOIN PATIENT_DATA..tbPatient2 C ON C.IDNum = P.IDNum "
                          "LEFT OUTER JOIN PATIENT_DATA..tbPatientHistory H ON H.IDNum = P.IDNum "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoRoomClass RC ON RC.RoomClassID = R.RoomClassID "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoCompany CO ON CO.AccountNum = P.AccountNum "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoCompany CO2 ON CO2.AccountNum = P.AccountNumII "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoCivilStatus CS ON CS.CivilStatusID = M.CivilStatus "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoHowAdmitted HA ON HA.HowAdmittedID = P.HowAdmitted "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoDiet DI ON DI.DietID = C.DietID "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoADmPackage AP ON AP.PackageID = C.PackageID "
                          "LEFT OUTER JOIN BUILD_FILE..tbExecPackageCode EP ON EP.PackageID = C.PackageID "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D1 ON D1.DoctorID = P.AttendingDr1 "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D2 ON D2.DoctorID = P.AttendingDr2 "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D3 ON D3.DoctorID = P.AdmittingDr "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D4 ON D4.DoctorID = P.ReferringDr "
                          "WHERE P.IDNum = ?");
}

// Out-patient visits have no room or department credit of their own: they pay as they go. The station records
// their doctors, admitting diagnosis, height and weight as it does an admission's.
QString OutPatientSql() {
    // Constants stand in for what a visit does not have, so that ReadAdmission can read both kinds
    // of row with the same names. The null ParticularsOf makes Particulars.Read false, and the
    // fixed class 'A' keeps RoomClassID from being empty, which would mark the records as
    // incomplete. A column added to the in-patient statement and read by ReadAdmission needs a
    // counterpart here.
    return QStringLiteral("SELECT O.IDNum, O.HospNum, O.AdmDate, O.DcrDate, O.BillingDate, 'OPD' AS RoomID, "
                          "'A' AS RoomClassID, NULL AS RoomRate, '' AS Accomodation, "
                          "ISNULL(O.AccountNum, '') AS AccountNum, ISNULL(CO.Company, '') AS Company, "
                          "'' AS HowAdmitted, ISNULL(H.AdmDiagnosis, '') AS AdmDiagnosis, "
                          "ISNULL(H.ChiefComplaint, '') AS ChiefComplaint, "
                          "'' AS Impression, ISNULL(H.Diagnosis, '') AS FinalDiagnosis, '' AS procedures, "
                          "ISNULL(H.Height, '') AS Height, ISNULL(H.Weight, '') AS Weight, "
                          "ISNULL(O.AttendingDr1, '') AS Dr1, %1 AS Dr1Name, ISNULL(O.AttendingDr2, '') AS Dr2, "
                          "%2 AS Dr2Name, ISNULL(O.AdmittingDr, '') AS Dr3, %3 AS Dr3Name, "
                          "ISNULL(O.ReferringDr, '') AS Dr4, %4 AS Dr4Name, "
                          "0 AS OkeyLab, 0 AS OkeyXray, 0 AS OkeyUltra, 0 AS OkeyCT, 0 AS OkeyPT, 0 AS OkeyRTS, "
                          "0 AS OkeyAU, 0 AS OkeyNU, 0 AS OkeyHS, 0 AS OkeyPH, 0 AS OkeyCS, "
                          "'' AS AccountNumII, '' AS CompanyII, NULL AS ParticularsOf, NULL AS PatientClass, "
                          "NULL AS Diet, '' AS Package, '' AS ExecutivePackage, NULL AS PackageID, "
                          "'0' AS TransplantID, '0' AS DialysisID, 0 AS VIP, ")
               .arg(DoctorName(QStringLiteral("D1")), DoctorName(QStringLiteral("D2")),
                    DoctorName(QStringLiteral("D3")), DoctorName(QStringLiteral("D4"))) +
           kPatientColumns +
           QStringLiteral("FROM PATIENT_DATA..tbOutPatient O "
                          "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = O.HospNum "
                          "LEFT OUTER JOIN PATIENT_DATA..tbOutPatientHistory H ON H.IDNum = O.IDNum "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoCompany CO ON CO.AccountNum = O.AccountNum "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoCivilStatus CS ON CS.CivilStatusID = M.CivilStatus "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D1 ON D1.DoctorID = O.AttendingDr1 "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D2 ON D2.DoctorID = O.AttendingDr2 "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D3 ON D3.DoctorID = O.AdmittingDr "
                          "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D4 ON D4.DoctorID = O.ReferringDr "
                          "WHERE O.IDNum = ?");
}

// The text is put together on the first call and kept for the rest of the run, so the returned
// reference stays valid and later reads do not build the long statement again.
const QString& InPatientStatement() {
    static const QString sql = InPatientSql();
    return sql;
}
const QString& OutPatientStatement() {
    static const QString sql = OutPatientSql();
    return sql;
}

// Turns a null connection into a db::Error before anything is read. Callers can therefore tell a
// component that was not initialised, which throws, from a number that does not exist, which is an
// ordinary false or nullopt.
db::Connection& Connected(db::Connection* connection) {
    if (!connection) throw db::Error(QStringLiteral("The patient record has no connection."));
    return *connection;
}

QString Text(const db::Recordset& rs, const char* name) { return rs.Fields(QLatin1String(name)).Text(); }

// The fields of one row of an admission or master read, by name. The statements name each column once and the
// fields are read mostly in the statements' order, so the search starts after the field found last: each is found
// at once rather than by comparing every column before it.
class Row {
public:
    // Only a reference to the recordset is kept, so the recordset must outlive the Row. Passing a
    // temporary here would leave it dangling.
    explicit Row(const db::Recordset& rs) : rs_(rs) {}
    // The value of the current row's field, read in place.
    const QVariant& Value(const char* name) { return rs_.RowAt(rs_.AbsolutePosition())[Column(name)]; }
    QString Text(const char* name) { return db::TextOf(Value(name)); }
    QDateTime Date(const char* name) { return ReadDate(Value(name)); }

private:
    // The statements spell each name as it is asked for: the exact spelling is tried before any case.
    int Column(const char* name) {
        const QLatin1String wanted(name);
        const QStringList& names = rs_.FieldNames();
        const auto count = names.size();
        // Fields asked for in column order hit here at once: with next_ at 0, "IDNum" returns 0
        // and moves next_ to 1, where "HospNum" is then found. The bound check matters after the
        // last column, when next_ equals the number of columns.
        if (next_ < count && names[next_] == wanted) return static_cast<int>(next_++);
        // Anything out of order is searched from next_ round to the column before it: with 5
        // columns and next_ at 3 the order is 3, 4, 0, 1, 2. Order therefore costs time but never
        // gives a wrong field. With no columns the loop does not run, so the modulo never divides
        // by zero.
        for (qsizetype k = 0; k < count; ++k) {
            const qsizetype i = (next_ + k) % count;
            if (names[i].compare(wanted, Qt::CaseInsensitive) == 0) {
                next_ = i + 1;
                return static_cast<int>(i);
            }
        }
        rs_.Fields(wanted); // the missing field's error
        return -1;
    }

    const db::Recordset& rs_;
    // The index at which the next search starts, one past the field found last; it may equal the
    // number of columns.
    qsizetype next_ = 0;
};

DoctorOfRecord Doctor(Row& row, const char* code, const char* name) {
    // The code is read before the name because the statements list them so, Dr1 and then Dr1Name.
    // A code without a row in the doctor file gives a filled Code with an empty CompleteName.
    QString c = row.Text(code);
    return {std::move(c), row.Text(name)};
}

// A credit flag: only a stored 1 is credit; null or 0 is cash basis.
bool Okey(Row& row, const char* name) {
    // Null arises too when an admission has no tbPatient2 row, since the flags come from that
    // outer join. A visit's statement supplies 0 for each flag, so an out-patient is on cash basis
    // in every department.
    const QVariant& v = row.Value(name);
    return !v.isNull() && v.toInt() != 0;
}

// Counts whole months between the two dates, then shows years from 12 months on and months below
// that. A missing date, or a birth date after the other date, gives empty text.
QString AgeAt(const QDate& birth, const QDate& on) {
    if (!birth.isValid() || !on.isValid() || on < birth) return QString();
    int months = (on.year() - birth.year()) * 12 + on.month() - birth.month();
    // A month counts only once its day is reached. Born 2000-05-20 and admitted 2001-05-19, the 12
    // calendar months drop to 11 and give "11 mos."; one day later they stay 12 and give "1".
    if (on.day() < birth.day()) --months;
    if (months >= 12) return QString::number(months / 12);
    return QStringLiteral("%1 mos.").arg(months);
}

// Returns nullopt when no row matches. The admission and the optional master come back without a
// connection, so the caller must set connection_ on each before their own reads can work.
std::optional<clsAdmission> ReadAdmission(db::Connection* connection, const QString& IdNum,
                                          clsPatientMaster* master = nullptr) {
    // A number ending in B, in either case, is an out-patient visit: "12345B" is looked up in
    // tbOutPatient and "12345" in tbPatient. ValidateAdmission and FindAdmission trim the number
    // first, because a trailing blank would hide the letter and send a visit to the wrong table.
    const bool outPatient = IdNum.endsWith(u'B', Qt::CaseInsensitive);
    const db::Recordset rs = Connected(connection).Open(outPatient ? OutPatientStatement() : InPatientStatement(),
                                                        {IdNum});
    if (rs.Eof()) return std::nullopt;
    // The fields are read in the statements' order, each found where the last one ended.
    Row row(rs);
    clsAdmission a;
    a.IdNum = row.Text("IDNum");
    a.HospNum = row.Text("HospNum");
    a.OutPatient = outPatient;
    a.AdmissionDate = row.Date("AdmDate");
    a.DischargeDate = row.Date("DcrDate");
    a.BillingDate = row.Date("BillingDate");
    a.Room.RoomID = row.Text("RoomID");
    a.Room.RoomClassID = row.Text("RoomClassID");
    a.Room.RoomRate = row.Text("RoomRate");
    a.Room.Accomodation.Description = row.Text("Accomodation");
    a.Account.AccountNumber = row.Text("AccountNum");
    a.Account.Company = row.Text("Company");
    a.HowAdmitted.Description = row.Text("HowAdmitted");
    a.History.admittingdiagnosis = row.Text("AdmDiagnosis");
    a.History.ChiefComplaint = row.Text("ChiefComplaint");
    a.History.AdmittingImpression = row.Text("Impression");
    a.History.FinalDiagnosis = row.Text("FinalDiagnosis");
    a.History.procedures = row.Text("procedures");
    a.History.Height = row.Text("Height");
    a.History.Weight = row.Text("Weight");
    a.AttendingDoctor1 = Doctor(row, "Dr1", "Dr1Name");
    a.AttendingDoctor2 = Doctor(row, "Dr2", "Dr2Name");
    a.AdmittingDoctor = Doctor(row, "Dr3", "Dr3Name");
    a.ReferringDoctor = Doctor(row, "Dr4", "Dr4Name");
    a.OkeyLab = Okey(row, "OkeyLab");
    a.OkeyXray = Okey(row, "OkeyXray");
    a.OkeyUltra = Okey(row, "OkeyUltra");
    a.OkeyCT = Okey(row, "OkeyCT");
    a.OkeyPT = Okey(row, "OkeyPT");
    a.OkeyRTS = Okey(row, "OkeyRTS");
    a.OkeyAU = Okey(row, "OkeyAU");
    a.OkeyNU = Okey(row, "OkeyNU");
    a.OkeyHS = Okey(row, "OkeyHS");
    a.OkeyPH = Okey(row, "OkeyPH");
    a.OkeyCS = Okey(row, "OkeyCS");
    a.Account.AccountNumberII = row.Text("AccountNumII");
    a.Account.CompanyII = row.Text("CompanyII");
    // ParticularsOf is the joined row's own IDNum, so it is null only when the admission has no
    // tbPatient2 row. That tells a missing row from one whose fields are merely blank.
    a.Particulars.Read = !row.Value("ParticularsOf").isNull();
    a.Particulars.PatientClass = row.Text("PatientClass");
    a.Particulars.Diet = row.Text("Diet");
    a.Particulars.Package = row.Text("Package");
    a.Particulars.ExecutivePackage = row.Text("ExecutivePackage");
    a.Particulars.PackageID = row.Text("PackageID");
    a.Particulars.TransplantID = row.Text("TransplantID");
    a.Particulars.DialysisID = row.Text("DialysisID");
    // Read through the recordset and not the Row, so the Row's position stays on this column and
    // the search for LastName steps over it.
    a.Particulars.VIP = rs.Fields(QStringLiteral("VIP")).Bool();
    a.Patient.Lastname = row.Text("LastName");
    a.Patient.FirstName = row.Text("FirstName");
    a.Patient.MiddleName = row.Text("MiddleName");
    a.Patient.Sex = row.Text("Sex");
    a.Patient.BirthDate = row.Date("BirthDate").date();
    a.Patient.CivilStatus.Description = row.Text("CivilStatus");
    a.Patient.Address.CompleteAddress = row.Text("Address");
    a.Patient.BirthPlace = row.Text("BirthPlace");
    a.Patient.Nationality.Description = row.Text("Nationality");
    a.Patient.Religion.Description = row.Text("Religion");
    a.Patient.Spouse.SpouseName = row.Text("SpouseName");
    a.Patient.Father.FatherName = row.Text("FatherName");
    a.Patient.Mother.MotherName = row.Text("MotherName");
    a.History.Precautions = row.Text("Precautions");
    // Needs both dates, so it comes after they are read. It is reckoned at the admission date and
    // does not change during a long stay.
    a.Age = AgeAt(a.Patient.BirthDate, a.AdmissionDate.date());
    // The admission's patient as the same row gives it.
    if (master) {
        master->HospNum = a.HospNum;
        master->Lastname = a.Patient.Lastname;
        master->FirstName = a.Patient.FirstName;
        master->MiddleName = a.Patient.MiddleName;
        // Precautions is the last column of both statements, so the Row's position is at the end
        // and this search starts over from the first column. The contact columns follow BloodType
        // directly and are found at once.
        master->BloodType = row.Text("BloodType");
        master->Address.CompleteAddress = a.Patient.Address.CompleteAddress;
        // Braces evaluate their items from left to right, which keeps these reads in the
        // statement's column order.
        master->Contact = {row.Text("ContactName"), row.Text("ContactTelNumber"), row.Text("ContactRelationship"),
                           row.Text("ContactAddress")};
    }
    return a;
}

} // namespace

QDateTime ReadDate(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return {};
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime d = text::ZoneFree(value.toDateTime());
        // Only the day is compared, so 1900-01-01 with a time of day is no date either. The first
        // day accepted is 1900-01-02.
        return d.date() <= QDate(1900, 1, 1) ? QDateTime() : d;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) return {};
    // A number is no date. A text with a colon, slash or inner blank is never a number: it is not parsed as one.
    if (!text.contains(u':') && !text.contains(u'/') && !text.contains(u' ')) {
        // "0" and "20240131" both read as numbers and give no date, while "2024-01-31" fails the
        // number test because of its hyphens and goes on to the parser.
        bool numeric = false;
        text.toDouble(&numeric);
        if (numeric) return {};
    }
    const auto parsed = text::ParseDateTime(text);
    // The same lower limit as for a datetime value, so the server's zero date is treated alike
    // whichever type it arrives in.
    if (!parsed || !parsed->isValid() || parsed->date() <= QDate(1900, 1, 1)) return {};
    return *parsed;
}

void clsAdmission::Refresh() {
    // An admission that was never read has no number; returning here also keeps Refresh from
    // throwing when no connection has been set.
    if (IdNum.isEmpty()) return;
    auto fresh = ReadAdmission(connection_, IdNum);
    if (!fresh) return; // the admission was removed: keep what was known
    // ReadAdmission leaves connection_ null, and assigning the whole record would copy that null
    // over this one. Without saving it and putting it back, the next Refresh or discharge would
    // throw.
    db::Connection* keep = connection_;
    *this = *fresh;
    connection_ = keep;
}

bool clsAdmission::DischargePatient(const QString& IdNum, const QDateTime& dischargeDate, const QString& ResultID,
                                    const QString& DispositionID, const QString& UserID, const QString& RoomID,
                                    const QString& DoctorCode) {
    // The parameter hides the member of the same name, hence this->IdNum. A caller that holds
    // another admission's number gets false before anything is read or written.
    if (IdNum.trimmed().isEmpty() || IdNum.trimmed().compare(this->IdNum, Qt::CaseInsensitive) != 0) return false;
    // Both statements below work on tbPatient, where visits are not kept, so an out-patient is
    // turned away here. An invalid date must not get through, since a null DcrDate means still
    // admitted.
    if (!dischargeDate.isValid() || OutPatient) return false;
    // Only an admission still in its bed is discharged: a second discharge of the same stay changes nothing. Its
    // row is read first through the lock, so another station's discharge or move waits for this one. The bed is
    // free once the admission ends: the room list finds free rooms from the admissions, and the room file is
    // admitting's.
    if (Connected(connection_)
            .OpenGuarding(
                QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND DcrDate IS NULL"),
                {IdNum.trimmed()})
            .Eof())
        return false;
    // The condition on DcrDate is repeated so that the update by itself can never overwrite an
    // earlier discharge date; a stay that has ended matches no row.
    const qint64 rows = Connected(connection_).Execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, ResultID = ?, DispositionID = ? "
                       "WHERE IDNum = ? AND DcrDate IS NULL"),
        {dischargeDate, ResultID, DispositionID, IdNum.trimmed()});
    if (rows != 1) return false;
    // Set only after the row was written. The caller still owns the transaction, so after a
    // rollback this member keeps the new date until Refresh reads the row again.
    DischargeDate = dischargeDate;
    return true;
}

bool clsPatientMaster::LoadPatient(const QString& number) {
    // The connection check, the read and the test for a row all come before the first assignment,
    // so neither an error nor a miss leaves a half-changed master.
    const db::Recordset rs =
        Connected(connection_)
            .Open(QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, ISNULL(BloodType, '') AS BloodType, "
                                 "ISNULL(Address, '') AS Address, ContactName, ContactTelNumber, ContactRelationship, "
                                 "ContactAddress FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                  {number.trimmed()});
    if (rs.Eof()) return false;
    Row row(rs);
    // When Refresh calls, number refers to this very member. It must not be used after this
    // assignment, which is why the query is done with it by now.
    HospNum = row.Text("HospNum");
    Lastname = row.Text("LastName");
    FirstName = row.Text("FirstName");
    MiddleName = row.Text("MiddleName");
    BloodType = row.Text("BloodType");
    Address.CompleteAddress = row.Text("Address");
    Contact = {row.Text("ContactName"), row.Text("ContactTelNumber"), row.Text("ContactRelationship"),
               row.Text("ContactAddress")};
    return true;
}

void clsPatientMaster::Refresh() {
    // Without a patient there is nothing to read again. The result is ignored on purpose of the
    // rule LoadPatient keeps: a patient no longer in the master file stays as last known.
    if (!HospNum.isEmpty()) LoadPatient(HospNum);
}

bool clsOutPatientVisit::OpenOutPatient(QString& visit, QString& hospital) {
    // The hospital number is bound twice, once for the test whether it was given and once for the
    // comparison. Left blank, the visit is found by its own number alone; given, a visit of
    // another patient counts as not found.
    const db::Recordset rs = Connected(connection_).Open(
        QStringLiteral("SELECT IDNum, HospNum, AdmDate, DcrDate FROM PATIENT_DATA..tbOutPatient "
                       "WHERE IDNum = ? AND (? = '' OR HospNum = ?)"),
        {visit.trimmed(), hospital.trimmed(), hospital.trimmed()});
    if (rs.Eof()) return false;
    // The caller's two strings are both input and output. They are written only once a row is
    // found, so after a miss they still hold what was passed in.
    IdNum = visit = Text(rs, "IDNum");
    HospNum = hospital = Text(rs, "HospNum");
    AdmissionDate = ReadDate(rs.Fields(QStringLiteral("AdmDate")).Value());
    DischargeDate = ReadDate(rs.Fields(QStringLiteral("DcrDate")).Value());
    return true;
}

bool clsPatientSearch::InitConnection(db::Connection* connection, QString&) {
    // The pointer is borrowed, and the connection must outlive this component and the records it
    // hands out. A null is stored as well and returns false; reads then throw until a real
    // connection is set.
    connection_ = connection;
    admission_.connection_ = connection;
    master_.connection_ = connection;
    classes_.clsOutPatient.connection_ = connection;
    return connection != nullptr;
}

// Replaces the patient master only. The current admission stays, so afterwards the two may belong
// to different patients, unlike after ValidateAdmission, which sets both from one row.
bool clsPatientSearch::ValidatePatient(const QString& HospNum) {
    clsPatientMaster master;
    // LoadPatient needs the connection, and the copy into master_ carries it along, so the current
    // master can still refresh itself.
    master.connection_ = connection_;
    if (!master.LoadPatient(HospNum)) return false;
    master_ = master;
    return true;
}

bool clsPatientSearch::ValidateAdmission(const QString& IdNum) {
    clsPatientMaster master;
    // Both records are filled as locals and moved into place only after the row was found. An
    // error or a miss therefore cannot leave one admission beside another admission's patient.
    auto found = ReadAdmission(connection_, IdNum.trimmed(), &master);
    if (!found) return false;
    master.connection_ = connection_;
    master_ = std::move(master);
    admission_ = *std::move(found);
    admission_.connection_ = connection_;
    // The number and the start time are recorded together, after both records are in place, for
    // AdmissionReadWithin. A failed validation does not get this far, so the earlier stamp goes on
    // describing the earlier admission.
    admissionReadFor_ = IdNum.trimmed();
    admissionReadAt_.start();
    return true;
}

bool clsPatientSearch::AdmissionReadWithin(const QString& IdNum, int withinMs) const {
    // The timer is checked first because its elapsed time means nothing before the first
    // validation. The limit is strict: with withinMs at 500, a read 499 ms old counts and one 500
    // ms old does not. The last comparison is needed because Admission() gives out a changeable
    // reference, so the record held may no longer be the one that was stamped.
    return admissionReadAt_.isValid() && admissionReadAt_.elapsed() < withinMs && !admissionReadFor_.isEmpty() &&
           admissionReadFor_.compare(IdNum.trimmed(), Qt::CaseInsensitive) == 0 &&
           admission_.IdNum.trimmed().compare(admissionReadFor_, Qt::CaseInsensitive) == 0;
}

std::optional<clsAdmission> clsPatientSearch::FindAdmission(const QString& IdNum) const {
    auto found = ReadAdmission(connection_, IdNum.trimmed());
    // The copy gets the connection so that it can refresh or discharge itself apart from the
    // current admission.
    if (found) found->connection_ = connection_;
    return found;
}

std::optional<QDateTime> clsPatientSearch::BillingDateOf(const QString& IdNum) const {
    const QString id = IdNum.trimmed();
    // Chooses the table by the same trailing B as ReadAdmission; the two tests must stay alike, or
    // a number would be read from one table and its billing date from the other.
    const db::Recordset rs = Connected(connection_).Open(
        id.endsWith(u'B', Qt::CaseInsensitive)
            ? QStringLiteral("SELECT BillingDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?")
            : QStringLiteral("SELECT BillingDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
        {id});
    if (rs.Eof()) return std::nullopt;
    // An account not yet billed gives a filled optional holding an invalid date, so callers need
    // to test both levels.
    return ReadDate(rs.Fields(0).Value());
}

std::optional<clsPatientSearch::StoredMeasurements> clsPatientSearch::HeightAndWeight(const QString& IdNum) const {
    // Both histories, as the hospital's saving procedure may write either: the lock then covers what it changes.
    const QString id = IdNum.trimmed();
    const db::Recordset rs = Connected(connection_).OpenGuarding(
        QStringLiteral("SELECT Height, Weight FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ? "
                       "UNION ALL SELECT Height, Weight FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"),
        {id, id});
    if (rs.Eof()) return std::nullopt;
    const auto stored = [&](const char* column) -> std::optional<QString> {
        const auto field = rs.Fields(QLatin1String(column));
        // A null stays apart from an empty text, and comparing two StoredMeasurements sees them as
        // different. ReadAdmission folds null into empty text, so its Height and Weight are no
        // substitute for these values in such a comparison.
        if (field.IsNull()) return std::nullopt;
        return field.Text();
    };
    return StoredMeasurements{stored("Height"), stored("Weight")};
}

bool clsPatientSearch::IsOpenLocked(db::Connection& connection, const QString& IdNum) {
    // The row's existence is the answer. A discharged admission and an unknown number both give
    // false, and only tbPatient is asked.
    return !connection
                .OpenLocked(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND DcrDate IS NULL"),
                            {IdNum.trimmed()})
                .Eof();
}

db::Recordset clsPatientSearch::OpenRoom(db::Connection& connection, const QString& RoomID) {
    // The outer joins keep a room that lacks a station or a class: StationID and Station are then
    // empty text, while RoomRate stays null. No row at all means that the room does not exist.
    return connection.Open(
        QStringLiteral("SELECT R.RoomID, ISNULL(R.StationID, '') AS StationID, ISNULL(S.Station, '') AS Station, "
                       "RC.RoomRate FROM BUILD_FILE..tbCoRoom R LEFT OUTER JOIN BUILD_FILE..tbCoRoomClass RC "
                       "ON RC.RoomClassID = R.RoomClassID LEFT OUTER JOIN BUILD_FILE..tbCoStation S "
                       "ON S.StationID = R.StationID WHERE R.RoomID = ?"),
        {RoomID});
}

QString clsPatientSearch::FreeRoomsQuery() {
    // A typed "20" finds rooms such as "201" and "20A". The backslash is the escape character, so
    // the caller must put one before a %, _ or [ meant literally: "10\_" finds "10_A" but not
    // "101". Room 201 described as Private at station 3A shows as "201 Private (3A)".
    return QStringLiteral("SELECT R.RoomID + ' ' + ISNULL(R.Description, '') + ' (' + ISNULL(R.StationID, '') "
                          "+ ')' AS Room, R.RoomID FROM BUILD_FILE..tbCoRoom R "
                          "WHERE R.RoomID LIKE ? + '%' ESCAPE '\\' AND NOT EXISTS (SELECT 1 FROM "
                          "PATIENT_DATA..tbPatient P WHERE P.RoomID = R.RoomID AND P.DcrDate IS NULL) "
                          "ORDER BY R.StationID, R.RoomID");
}

db::Recordset clsPatientSearch::OpenRoomGuarding(db::Connection& connection, const QString& IdNum,
                                                 const QString& newRoom) {
    // The join takes in the current and the new room, so a move from 201 to 305 can return two
    // rows, both with RoomID "201"; reading the first is enough. Being an outer join, it still
    // returns the admission when neither room is on file. newRoom is bound first because its
    // marker comes before the admission's.
    return connection.OpenGuarding(
        QStringLiteral("SELECT ISNULL(p.RoomID, '') AS RoomID FROM PATIENT_DATA..tbPatient p "
                       "LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID OR r.RoomID = ? "
                       "WHERE p.IDNum = ? AND p.DcrDate IS NULL"),
        {newRoom, IdNum});
}

db::Recordset clsPatientSearch::OpenTransferGuard(db::Connection& connection, const QString& IdNum,
                                                  const QString& newRoom) {
    // The current room is joined as r though none of its columns is selected, so that the locked
    // read takes in its row too. Test NewRoomID for a missing room: NewStationID is then empty
    // text, and NewRoomRate is null also for a room without a class. TankOpen goes through
    // tbPatient2, so an admission without that row gives 0.
    return connection.OpenLocked(
        QStringLiteral(
            "SELECT ISNULL(p.RoomID, '') AS RoomID, n.RoomID AS NewRoomID, ISNULL(n.StationID, '') AS "
            "NewStationID, c.RoomRate AS NewRoomRate, CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA..tbpatient2 "
            "AS A INNER JOIN STATION..tbOpenCloseTank AS B ON A.idnum = B.idnum WHERE A.Idnum = p.IDNum AND "
            "B.status = 1) THEN 1 ELSE 0 END AS TankOpen, GETDATE() AS Now "
            "FROM PATIENT_DATA..tbPatient p LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID "
            "LEFT JOIN BUILD_FILE..tbCoRoom n ON n.RoomID = ? "
            "LEFT JOIN BUILD_FILE..tbCoRoomClass c ON c.RoomClassID = n.RoomClassID "
            "WHERE p.IDNum = ? AND p.DcrDate IS NULL"),
        {newRoom, IdNum});
}

} // namespace components

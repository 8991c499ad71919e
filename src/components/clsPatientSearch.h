#pragma once
// The patient record component ("Quorvel.clsPatientSearch"): validates a patient, an admission or an out-patient
// visit by number and holds the validated record as everyone's current one.
//
// Dates: every date the component gives is a QDateTime (a birth date a QDate); a date the database holds as null,
// empty, zero or the server's zero date (1900-01-01) is an invalid value, which stands for "no date" everywhere.
#include "components/ComponentRegistry.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace components {

// The one reading of a database date: "no date" (null, empty, zero, 1900-01-01) gives an invalid value.
QDateTime ReadDate(const QVariant& value);

struct DoctorOfRecord {
    QString Code;
    QString CompleteName; // "Lastname, Firstname M."; empty when the admission names no doctor
};

struct PatientContact {
    QString ContactName;
    QString ContactTelNumber;
    QString ContactRelationship;
    QString ContactAddress;
};

struct Described {
    QString Description;
};

struct RoomOfAdmission {
    QString RoomID;
    QString RoomClassID; // one letter, the rate class; empty means the admission records are incomplete
    QString RoomRate;    // as text, as the station keeps it
    Described Accomodation;
    const QString& toString() const { return RoomID; } // the room read as text
};

struct AccountOfAdmission {
    QString AccountNumber;
    QString Company;
    QString AccountNumberII; // the second guarantor's account, empty when none
    QString CompanyII;
};

// The admission's own row of particulars (PATIENT_DATA..tbPatient2), as the header and the list show them.
struct ParticularsOfAdmission {
    bool Read = false; // the admission has the row
    QString PatientClass;
    QString Diet;             // the diet's name
    QString Package;          // the admission package's name, empty when none
    QString ExecutivePackage; // the executive package's description, empty when none
    QString PackageID;
    QString TransplantID; // "0" when not recorded
    QString DialysisID;   // "0" when not recorded
    bool VIP = false;
};

struct PatientOfAdmission {
    QString Lastname;
    QString FirstName;
    QString MiddleName;
    QString Sex;
    QDate BirthDate;
    Described CivilStatus;
    // The personal data of the clinical summary.
    struct {
        QString CompleteAddress;
    } Address;
    QString BirthPlace;
    Described Nationality;
    Described Religion;
    struct {
        QString SpouseName;
    } Spouse;
    struct {
        QString FatherName;
    } Father;
    struct {
        QString MotherName;
    } Mother;
};

struct HistoryOfAdmission {
    QString admittingdiagnosis;
    QString ChiefComplaint;
    QString AdmittingImpression;
    QString Height;
    QString Weight;
    QString FinalDiagnosis; // for a visit, the out-patient diagnosis
    QString procedures;     // the operations done, as the doctors wrote them for the discharge order
    QString Precautions;
};

class clsPatientSearch;

// One admission or out-patient visit as read from the database.
class clsAdmission {
public:
    QString IdNum;
    QString HospNum;
    bool OutPatient = false;
    QDateTime AdmissionDate;
    QDateTime DischargeDate; // invalid while not discharged
    QDateTime BillingDate;   // invalid while the account is open
    QString Age;             // at admission: whole years, or months under a year ("7 mos.")
    Described HowAdmitted;
    RoomOfAdmission Room;
    AccountOfAdmission Account;
    PatientOfAdmission Patient;
    HistoryOfAdmission History;
    ParticularsOfAdmission Particulars; // an in-patient's; a visit's stay empty
    DoctorOfRecord AttendingDoctor1;
    DoctorOfRecord AttendingDoctor2;
    DoctorOfRecord AdmittingDoctor;
    DoctorOfRecord ReferringDoctor;
    // Department credit: true when the department charges the account, false when the patient pays it in cash.
    bool OkeyLab = false, OkeyXray = false, OkeyUltra = false, OkeyCT = false, OkeyPT = false, OkeyRTS = false,
         OkeyAU = false, OkeyNU = false, OkeyHS = false, OkeyPH = false, OkeyCS = false;

    // Reads this admission again, so what is read next is fresh. Database errors pass to the caller.
    void Refresh();
    // True when billing has closed the account.
    bool IsBilled() const { return BillingDate.isValid(); }
    // Discharges this admission with its result and disposition codes, inside the caller's transaction. False when
    // the admission is not this one or was discharged already (nothing written then). Database errors pass on.
    bool DischargePatient(const QString& IdNum, const QDateTime& dischargeDate, const QString& ResultID,
                          const QString& DispositionID, const QString& UserID, const QString& RoomID,
                          const QString& DoctorCode);

private:
    friend class clsPatientSearch;
    db::Connection* connection_ = nullptr;
};

class clsPatientMaster {
public:
    QString HospNum;
    QString Lastname;
    QString FirstName;
    QString MiddleName;
    QString BloodType;
    struct {
        QString CompleteAddress;
    } Address;
    PatientContact Contact;

    // True when the patient exists; the master is then that patient, else it stays as it was.
    bool LoadPatient(const QString& HospNum);
    void Refresh();

private:
    friend class clsPatientSearch;
    db::Connection* connection_ = nullptr;
};

// An out-patient visit opened by its visit and hospital numbers.
class clsOutPatientVisit {
public:
    QString IdNum;
    QString HospNum;
    QDateTime AdmissionDate;
    QDateTime DischargeDate;

    // True when the visit exists (of that patient, when a hospital number is given); both numbers are then
    // rewritten as the record holds them.
    bool OpenOutPatient(QString& IdNum, QString& HospNum);

private:
    friend class clsPatientSearch;
    db::Connection* connection_ = nullptr;
};

class clsPatientSearch : public Component {
public:
    // Takes the run's connection; `serverName` is the hospital's application server (unused by this component).
    virtual bool InitConnection(db::Connection* connection, QString& serverName);
    bool HasConnection() const { return connection_ != nullptr; }

    // True when the patient exists; PatientMaster is then that patient. Database errors pass to the caller.
    bool ValidatePatient(const QString& HospNum);
    // True when the admission (or visit) exists; it and its patient then become the current ones, read together.
    // False leaves them as they were. Database errors pass to the caller.
    bool ValidateAdmission(const QString& IdNum);
    // True when the current admission is IdNum's as validated less than `withinMs` ago: a double-click's first
    // click has read it, and the chart the gesture opens shows it as read then instead of reading it again.
    bool AdmissionReadWithin(const QString& IdNum, int withinMs) const;

    clsAdmission& Admission() { return admission_; }
    clsPatientMaster& PatientMaster() { return master_; }
    struct Classes {
        clsOutPatientVisit clsOutPatient;
    };
    Classes& PatientClass() { return classes_; }

    // An admission read afresh, without changing the current one; nothing when it does not exist.
    std::optional<clsAdmission> FindAdmission(const QString& IdNum) const;
    // The billing date alone of an admission (or visit), read afresh; invalid while not billed, nothing when the
    // admission does not exist. The guards ask this before each posting, so it reads one row of one table.
    std::optional<QDateTime> BillingDateOf(const QString& IdNum) const;

    // The height and weight an admission's history (or a visit's) holds, each as stored: nothing where none is.
    struct StoredMeasurements {
        std::optional<QString> Height;
        std::optional<QString> Weight;
        bool operator==(const StoredMeasurements&) const = default;
    };
    // Read afresh; inside a save's transaction through the locking read, so that the save compares them with what
    // its window showed and another station's save waits for it. Nothing when the admission has no history row.
    std::optional<StoredMeasurements> HeightAndWeight(const QString& IdNum) const;

    // True while the admission is not discharged, read locked in the caller's save.
    static bool IsOpenLocked(db::Connection& connection, const QString& IdNum);

    // The room file as the room transfer reads it. A room with its station's code and name and its class's rate
    // (RoomID, StationID, Station, RoomRate); no row when there is no such room.
    static db::Recordset OpenRoom(db::Connection& connection, const QString& RoomID);
    // The room search's statement, its one value the typed start of a room number: the rooms no admission that is
    // not discharged holds, as "RoomID description (station)" in Room, with RoomID.
    static QString FreeRoomsQuery();
    // The admission's room (RoomID) while it is not discharged, read guarding the caller's save with the rows of
    // both rooms; no row once it is discharged.
    static db::Recordset OpenRoomGuarding(db::Connection& connection, const QString& IdNum, const QString& newRoom);
    // The same read locked for a transfer, with the new room (NewRoomID, NewStationID, NewRoomRate; NULL when there
    // is no such room), whether an oxygen tank of the admission is open (TankOpen) and the server's time (Now).
    static db::Recordset OpenTransferGuard(db::Connection& connection, const QString& IdNum, const QString& newRoom);

private:
    db::Connection* connection_ = nullptr;
    clsAdmission admission_;
    clsPatientMaster master_;
    Classes classes_;
    QString admissionReadFor_;
    QElapsedTimer admissionReadAt_;
};

} // namespace components

#pragma once
// The patient record component ("Quorvel.clsPatientSearch"): validates an admission by number and holds that
// admission and its patient as everyone's current admission.
#include "components/ComponentRegistry.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace components {

struct DoctorOfRecord {
    QString Code;
    QString Name;
};

struct PatientContact {
    QString ContactName;
    QString ContactTelNumber;
    QString ContactRelationship;
    QString ContactAddress;
};

class clsPatientSearch;

// One admission or out-patient visit as read from the database.
class clsAdmission {
public:
    QString IdNum;
    QString HospNum;
    bool OutPatient = false;
    QVariant AdmissionDate;
    QVariant DischargeDate;
    // Null while the account is open; the date billing closed it afterwards.
    QVariant BillingDate;
    QString Room;
    DoctorOfRecord AttendingDoctor1;
    DoctorOfRecord AttendingDoctor2;

    // Reads this admission again, so what is read next is fresh. Database errors pass to the caller.
    void Refresh();
    // True when billing has closed the account (a billing date that is neither null, empty nor zero).
    bool IsBilled() const;

private:
    friend class clsPatientSearch;
    db::Connection* connection_ = nullptr;
};

class clsPatientMaster {
public:
    QString HospNum;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    PatientContact Contact;

    void Refresh();

private:
    friend class clsPatientSearch;
    db::Connection* connection_ = nullptr;
};

class clsPatientSearch : public Component {
public:
    // Takes the run's connection; `serverName` is the hospital's application server (unused by this component).
    virtual bool InitConnection(db::Connection* connection, QString& serverName);
    bool HasConnection() const { return connection_ != nullptr; }

    // True when the admission exists; it and its patient then become the current ones. False leaves them as they
    // were. Database errors pass to the caller.
    bool ValidateAdmission(const QString& IdNum);

    clsAdmission& Admission() { return admission_; }
    clsPatientMaster& PatientMaster() { return master_; }

    // An admission read afresh, without changing the current one; nothing when it does not exist.
    std::optional<clsAdmission> FindAdmission(const QString& IdNum) const;

private:
    db::Connection* connection_ = nullptr;
    clsAdmission admission_;
    clsPatientMaster master_;
};

} // namespace components

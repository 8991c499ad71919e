#include "core/PatientContext.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/Lookup.h"
#include "core/PatientInfo.h"
#include "core/Rates.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/KeptEntries.h"

namespace modGlobals {

namespace {

bool IsOutPatientVisit(const QString& idNum) {
    return text::Trim(idNum).endsWith(u'B', Qt::CaseInsensitive);
}

// The company and rate class of an admission, as the patient list reads them when the nurse picks her: the
// patient record's admission, which reads the account and the room's class where the hospital keeps them.
void ReadAccountAndClass(PatientContext& c) {
    const QString id = text::Trim(c.IdNum);
    const std::optional<components::clsAdmission> a = PatientRecord().FindAdmission(id);
    if (!a) return;
    const QString hospital = text::Trim(a->HospNum);
    const QString account = text::Trim(a->Account.AccountNumber);
    c.Company = account.isEmpty() || account == hospital ? QStringLiteral("PERSONAL") : a->Account.Company;
    c.RoomClass = IsOutPatientVisit(id) ? QStringLiteral("A") : text::Trim(a->Room.RoomClassID);
    if (!IsOutPatientVisit(id) && clsParameters::Shared().EnableHMORate && IsHMOPatientForRequest(id))
        c.RoomClass = QStringLiteral("H");
}

// The patient a window opening now works for, as its kept entries name her: the one its opener handed it, what it
// did not hand taken from the patient at hand where that is the same admission (or none was named).
QString PatientOfOpening(const QVariantMap& inputs) {
    const PatientContext handed = PatientContext::From(inputs);
    const auto first = [&inputs](const QString& own, std::initializer_list<const char*> keys) {
        if (!text::Trim(own).isEmpty()) return text::Trim(own);
        for (const char* key : keys)
            if (const QString v = text::Trim(inputs.value(QLatin1String(key)).toString()); !v.isEmpty()) return v;
        return QString();
    };
    QString name = first(handed.PatientName, {"txtPatient", "PName", "PxName", "lblPatient", "PatientName"});
    QString hospNum = first(handed.HospNum, {"txtPno", "HospNum", "HospNo", "HospitalNumber"});
    QString idNum = first(handed.IdNum, {"txtId", "IdNum", "IDNo", "lblID", "SetIDNum", "AdmissionNumber"});
    if (idNum.isEmpty() || idNum == text::Trim(CurrentIdNum)) {
        if (name.isEmpty()) name = text::Trim(CurrentPatientName);
        if (hospNum.isEmpty()) hospNum = text::Trim(CurrentHospNum);
        if (idNum.isEmpty()) idNum = text::Trim(CurrentIdNum);
    }
    return ui::KeptEntriesPatient(name, hospNum, idNum);
}

[[maybe_unused]] const bool kPatientsNamed = [] {
    ui::NamePatientsBy(PatientOfOpening);
    return true;
}();

} // namespace

const QString PatientContext::kInputKey = QStringLiteral("PatientContext");

PatientContext PatientContext::OfChartPatient(const QString& hospNum, const QString& idNum, const QString& name,
                                              const QString& roomID) {
    PatientContext c;
    c.HospNum = hospNum;
    c.IdNum = idNum;
    c.PatientName = name;
    c.RoomID = roomID;
    // The chart's header load keeps these for the chart's own patient.
    c.AttendingDoctorCode = modGlobals::AttendingDoctorCode;
    c.Membership = PatientMembership;
    c.AdmType = PatientAdmType;
    // The list's pick keeps these; a row clicked in the list since the chart opened describes another patient,
    // so the chart's own patient is read instead.
    if (text::Trim(CurrentIdNum) == text::Trim(idNum)) {
        c.Company = CurrentCompanyName;
        c.PayLabel = PayPatientLabel;
        c.RoomClass = CurrentRoomClass;
    } else if (!text::Trim(idNum).isEmpty()) {
        ReadAccountAndClass(c);
        c.PayLabel = PayPatientLabelOf(GetPatientClass(text::Trim(idNum)));
    }
    return c;
}

void PatientContext::AddTo(QVariantMap& inputs) const {
    inputs.insert(kInputKey, QVariantMap{{QStringLiteral("HospNum"), HospNum},
                                         {QStringLiteral("IdNum"), IdNum},
                                         {QStringLiteral("PatientName"), PatientName},
                                         {QStringLiteral("Membership"), Membership},
                                         {QStringLiteral("Company"), Company},
                                         {QStringLiteral("AdmType"), AdmType},
                                         {QStringLiteral("PayLabel"), PayLabel},
                                         {QStringLiteral("RoomID"), RoomID},
                                         {QStringLiteral("RoomClass"), RoomClass},
                                         {QStringLiteral("AttendingDoctorCode"), AttendingDoctorCode}});
}

PatientContext PatientContext::From(const QVariantMap& inputs) {
    const QVariantMap m = inputs.value(kInputKey).toMap();
    const auto v = [&m](const char* name) { return m.value(QLatin1String(name)).toString(); };
    PatientContext c;
    c.HospNum = v("HospNum");
    c.IdNum = v("IdNum");
    c.PatientName = v("PatientName");
    c.Membership = v("Membership");
    c.Company = v("Company");
    c.AdmType = v("AdmType");
    c.PayLabel = v("PayLabel");
    c.RoomID = v("RoomID");
    c.RoomClass = v("RoomClass");
    c.AttendingDoctorCode = v("AttendingDoctorCode");
    return c;
}

QString PayPatientLabelOf(const QString& patientClass) {
    const QString c = text::Trim(patientClass);
    if (c == u"P") return QStringLiteral("PAY PATIENT");
    if (c == u"S") return QStringLiteral("SERVICE PATIENT");
    return QString();
}

QString ReadAdmissionRoom(const QString& idNum) {
    // Asked again inside a save, it guards the save: read locked until the commit.
    if (IsOutPatientVisit(idNum)) return QStringLiteral("OPD");
    const db::Recordset rs =
        Db().OpenGuarding(QStringLiteral("SELECT ISNULL(RoomID, '') AS RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                     {text::Trim(idNum)});
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("RoomID")).Text();
}

} // namespace modGlobals

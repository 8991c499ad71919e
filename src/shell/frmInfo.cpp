/*
 * Shows one patient's admission and emergency contact in read-only labels. The constructor builds
 * the labels and then fills them once from the patient list's selected row, so a window shows the
 * selection at the time it was created. The list row supplies the name, numbers and admission
 * date; the room and contact come from the patient record after the admission has been validated.
 */
#include "shell/frmInfo.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/PatientList.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace modGlobals;

frmInfo::frmInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Patient Information"));
    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lblPatient->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The eight labels are split by index: 0 to 3 go to the admission form, 4 to 7 to the contact
    // frame.
    for (int i = 0; i < 8; ++i) {
        lblInfo[i] = new QLabel(this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
    }
    auto* admission = new QFormLayout;
    const char* const captions[4] = {"Hospital Number", "Admission Number", "Admission Date ", "Room Number"};
    for (int i = 0; i < 4; ++i) admission->addRow(QString::fromLatin1(captions[i]), lblInfo[i]);
    fraNotify = new QGroupBox(QStringLiteral("Whom to notify in case of emergency?"), this);
    auto* contact = new QFormLayout(fraNotify);
    const char* const personal[4] = {"Name", "Tel. No.", "Rel. to Px", "Address"};
    for (int i = 0; i < 4; ++i) contact->addRow(QString::fromLatin1(personal[i]), lblInfo[4 + i]);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(lblPatient);
    whole->addLayout(admission);
    whole->addWidget(fraNotify);
    // Comes last because it writes into labels that must already exist.
    Form_Load();
}

void frmInfo::Form_Load() {
    const auto row = PatientListRowAt(SelectedPatientRow);
    // Without a selected row the window still opens, with its labels blank.
    if (!row) return;
    lblInfo[0]->setText(row->HospNum);
    lblInfo[1]->setText(row->IdNum);
    lblPatient->setText(row->PatientName);
    const auto admitted = text::ParseDateTime(row->AdmissionDate);
    lblInfo[2]->setText(admitted ? text::FormatDateTime(*admitted) : QString());
    try {
        // Room and contact come from the row's own admission, never from whichever one was validated last.
        auto& record = PatientRecord();
        // If the admission does not validate, the values already taken from the list stay, and
        // room and contact remain blank.
        if (!record.ValidateAdmission(text::Trim(row->IdNum))) return;
        lblInfo[3]->setText(PatientListInPatient() ? record.Admission().Room.RoomID : QStringLiteral("ER/OPD"));
        const db::Recordset other =
            Db().Open(QStringLiteral("Patient_data..sp_Get_Other_Master_Info ?"), {text::Trim(lblInfo[0]->text())});
        // The query only decides whether a contact is shown; the values themselves are read from
        // the patient record.
        if (other.Eof()) return;
        const auto& c = record.PatientMaster().Contact;
        lblInfo[4]->setText(c.ContactName);
        lblInfo[5]->setText(c.ContactTelNumber);
        lblInfo[6]->setText(c.ContactRelationship);
        lblInfo[7]->setText(c.ContactAddress);
    } catch (const std::exception& e) {
        // An error is reported here and does not leave the constructor, so the window opens with
        // what was filled so far.
        ShowErrorMessage(e);
    }
}

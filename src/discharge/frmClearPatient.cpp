/*
 * Shows a patient's discharge notice and records the clearance with a short remark. Form_Load
 * reads the notice for IdNum, which must be set beforehand, keeps its values in shown_ and enables
 * Save only while the notice is uncleared. The save reads the same procedure again under a lock
 * and clears the patient only if the notice is still open and equal to shown_. Otherwise it
 * changes nothing, tells the nurse why, and reloads the window or disables Save. cleared_ becomes
 * true only after a committed clearance.
 */
#include "discharge/frmClearPatient.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "discharge/RoomFile.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/KeptEntries.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StoredText.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

using namespace modGlobals;

namespace {

// Used both while she types and again at the save, so the two cuts agree.
const int kClearRemarksLength = 30;

// Adds a read-only line with its label to the form. The form must already be installed on its
// group box, which becomes the line's parent.
QLineEdit* ShownBox(QFormLayout* form, const QString& label, const char* name) {
    auto* box = new QLineEdit(form->parentWidget());
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    form->addRow(label, box);
    return box;
}

// Only builds the box; unlike ShownBox it leaves adding the labelled row to the caller.
QPlainTextEdit* Remarks(QFormLayout* form, const char* name, bool readOnly) {
    auto* box = new QPlainTextEdit(form->parentWidget());
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(readOnly);
    // Tab moves on to the next field instead of typing a tab character into the remarks.
    box->setTabChangesFocus(true);
    box->setFixedHeight(54);
    return box;
}

} // namespace

frmClearPatient::frmClearPatient(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));
    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Clear Patient for Discharge"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    root->addWidget(title);

    auto* grid = new QGridLayout;
    // Returns the group box and hands its form layout back through the reference. The four layout
    // pointers hold nothing usable until their frame has been made, so the frames come before the
    // boxes.
    const auto frame = [this](const QString& caption, QFormLayout*& form) {
        auto* box = new QGroupBox(caption, this);
        form = new QFormLayout(box);
        return box;
    };
    QFormLayout *name, *hospital, *notice, *clearing;
    grid->addWidget(frame(QStringLiteral("Patient Name"), name), 0, 0);
    grid->addWidget(frame(QStringLiteral("Hospital Information"), hospital), 1, 0);
    grid->addWidget(frame(QStringLiteral("Notice Information"), notice), 0, 1);
    grid->addWidget(frame(QStringLiteral("Clearing Information"), clearing), 1, 1);
    txtSname = ShownBox(name, QStringLiteral("Last Name "), "txtSname");
    txtFname = ShownBox(name, QStringLiteral("First Name  "), "txtFname");
    txtMname = ShownBox(name, QStringLiteral("Middle Name "), "txtMname");
    txtHospNo = ShownBox(hospital, QStringLiteral("Hospital No."), "txtHospNo");
    txtAdmNo = ShownBox(hospital, QStringLiteral("Admission No."), "txtAdmNo");
    txtAdmDate = ShownBox(hospital, QStringLiteral("Admission Date"), "txtAdmDate");
    txtRoomNo = ShownBox(hospital, QStringLiteral("Room No."), "txtRoomNo");
    txtDoctor = ShownBox(hospital, QStringLiteral("Attending Doctor"), "txtDoctor");
    txtNoticeDate = ShownBox(notice, QStringLiteral("Notice Date/Time "), "txtNoticeDate");
    txtOrderDate = ShownBox(notice, QStringLiteral("Order Date/Time "), "txtOrderDate");
    txtDischargeNurse = ShownBox(notice, QStringLiteral("Discharge Nurse"), "txtDischargeNurse");
    txtRemarks = Remarks(notice, "txtRemarks", true);
    notice->addRow(QStringLiteral("Remarks"), txtRemarks);
    txtClearDate = ShownBox(clearing, QStringLiteral("Cleared Date:"), "txtClearDate");
    txtClearedBy = ShownBox(clearing, QStringLiteral("Cleared by:"), "txtClearedBy");
    txtClearRemarks = Remarks(clearing, "txtClearRemarks", false);
    clearing->addRow(QStringLiteral("Remarks"), txtClearRemarks);
    root->addLayout(grid);
    // At most 30 characters of clearance remarks: what the notice keeps.
    connect(txtClearRemarks, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = ui::TextOf(txtClearRemarks);
        if (text.size() <= kClearRemarksLength) return;
        // Setting the shortened text would fire textChanged again; the blocker keeps this handler
        // from calling itself. A pasted text of 45 characters keeps its first 30, and the cursor
        // is then put at the end so typing goes on from there.
        QSignalBlocker quiet(txtClearRemarks);
        ui::ShowText(txtClearRemarks, text.left(kClearRemarksLength));
        txtClearRemarks->moveCursor(QTextCursor::End);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    for (QPushButton* b : {cmdSave, cmdIgnore}) {
        // Keeps Enter in one of the boxes from pressing Save or Ignore, as a dialog's automatic
        // default button would.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { close(); });
    resize(820, 460);
}

void frmClearPatient::Form_Load() {
    // Nothing to clear until a notice has been read.
    cmdSave->setEnabled(false);
    try {
        const db::Recordset rs =
            Db().Open(QStringLiteral("STATION..spICU_LoadDischargeNoticePatient ?"), {IdNum.trimmed()});
        // What the save later compares with. Each load renews it, so after a notice has changed
        // she can save against the version she now sees.
        shown_ = db::SeenValues(rs);
        // Without a notice the method ends here, with Save still disabled.
        if (rs.Eof()) return;
        const auto text = [&rs](const char* name) { return rs.Fields(QLatin1String(name)).Text(); };
        const auto date = [&rs](const char* name) { return NoticeDateText(rs.Fields(QLatin1String(name))); };
        txtSname->setText(text("Lastname"));
        txtFname->setText(text("FirstName"));
        txtMname->setText(text("MiddleName"));
        txtHospNo->setText(text("HospNum"));
        txtAdmNo->setText(text("IdNum"));
        txtAdmDate->setText(date("AdmDate"));
        txtRoomNo->setText(text("RoomID"));
        txtDoctor->setText(text("Doctor"));
        txtNoticeDate->setText(date("Noticedate"));
        txtOrderDate->setText(date("OrderedDate"));
        txtDischargeNurse->setText(text("dischargenurse"));
        ui::ShowText(txtRemarks, text("Remarks"));
        // Her remarks are kept, if nobody answers the station's end, for the patient this notice shows.
        ui::EntriesTypedFor(this, ui::KeptEntriesPatient(text::Trim(txtSname->text()) + QStringLiteral(", ") +
                                                             text::Trim(txtFname->text()) + u' ' +
                                                             text::Trim(txtMname->text()),
                                                         txtHospNo->text(), txtAdmNo->text()));
        // A clearance date means the notice is already cleared: the window then only shows who
        // cleared it and with what remarks, Save stays disabled, and the other button merely
        // closes.
        if (!rs.Fields(QStringLiteral("ClearDate")).Value().isNull()) {
            txtClearDate->setText(date("ClearDate"));
            txtClearedBy->setText(text("UserID"));
            ui::ShowText(txtClearRemarks, text("ClearRemarks"));
            txtClearRemarks->setReadOnly(true);
            cmdIgnore->setText(QStringLiteral("&Close"));
            return;
        }
        // These two texts are only for display. The save sends the employee code, not what these
        // boxes hold.
        txtClearDate->setText(QStringLiteral("For clearing"));
        txtClearedBy->setText(CurrentUser ? QStringLiteral("(") + CurrentUser->EmployeeCode + QStringLiteral(") ") +
                                                CurrentUser->EmployeeName
                                          : QString());
        // Empties the box on every load of an open notice, which is why the save puts her typed
        // remarks back after a reload.
        txtClearRemarks->clear();
        txtClearRemarks->setReadOnly(false);
        txtClearRemarks->setFocus();
        // Enabled last, so an error while the fields are read leaves Save disabled.
        cmdSave->setEnabled(true);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmClearPatient::cmdSave_Click() {
    // Taken from the box, not from IdNum, so the save concerns the notice on screen; the box is
    // empty when none was loaded.
    const QString idNum = txtAdmNo->text().trimmed();
    if (idNum.isEmpty()) return;
    QString remarks = ui::TextOf(txtClearRemarks).left(kClearRemarksLength);
    // One character replaces one, so the length stays within the limit: "patient's bill" is saved
    // as "patient`s bill".
    remarks.replace(u'\'', u'`');
    // The notice is read again inside the save: another station may have cleared it, or the order been taken back,
    // since this window showed it. The first clearance stands.
    enum class Found { Open, Cleared, Gone, Changed } found = Found::Open;
    QString clearedBy;
    try {
        // Set inside the try, so each way out, normal or by error, restores the cursor exactly
        // once and does so before a message appears.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        db::Transaction tx(Db());
        const db::Recordset now =
            Db().OpenLocked(QStringLiteral("STATION..spICU_LoadDischargeNoticePatient ?"), {idNum});
        // The order of these tests matters. A missing row has no fields to read, and a clearance
        // also alters the values, so it is tested before the general comparison; otherwise she
        // would hear of a change instead of who cleared the patient.
        if (now.Eof()) {
            found = Found::Gone;
        } else if (!now.Fields(QStringLiteral("ClearDate")).Value().isNull()) {
            found = Found::Cleared;
            clearedBy = now.Fields(QStringLiteral("UserID")).Text().trimmed();
        } else if (db::SeenValues(now) != shown_) {
            // Its remarks (or anything else it showed) changed since the window read it: not what she cleared.
            found = Found::Changed;
        } else {
            // The rows read above stay locked until the commit, so the notice cannot be cleared or
            // altered elsewhere between the test and this call.
            Db().Execute(QStringLiteral("STATION..spICU_ClearPatientForDischarge ?, ?, ?"),
                         {idNum, CurrentUser ? CurrentUser->EmployeeCode : QString(), remarks});
        }
        // Also reached when nothing was cleared: it ends the transaction, so no lock is held while
        // a message waits for her.
        tx.Commit();
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(e);
        return;
    }
    if (found == Found::Gone) {
        ui::MsgBox(QStringLiteral("The discharge notice of this patient is no longer open, so the patient was not "
                                  "cleared. Your remarks were not saved."),
                   ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Exclamation);
        // The window stays open with her remarks still visible, but there is nothing left to save
        // them to.
        cmdSave->setEnabled(false);
        return;
    }
    if (found == Found::Cleared) {
        ui::MsgBox(QStringLiteral("This patient was already cleared for discharge by ") + clearedBy +
                       QStringLiteral(" at another station. Your remarks were not saved."),
                   ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Exclamation);
        Form_Load(); // shows the clearance that stands
        return;
    }
    if (found == Found::Changed) {
        ui::TellChangedAtAnotherStation(QStringLiteral("the discharge notice of this patient"));
        // The notice as it stands now, her remarks kept.
        const QString typed = ui::TextOf(txtClearRemarks);
        Form_Load();
        ui::ShowText(txtClearRemarks, typed);
        return;
    }
    // Only a clearance that was carried out and committed gets this far; each other outcome has
    // returned above.
    cleared_ = true;
    ui::MsgBox(QStringLiteral("Patient has been cleared for discharge."), ui::Buttons::OKOnly,
               QStringLiteral("Notification"), ui::Icon::Information);
    close();
}

} // namespace discharge

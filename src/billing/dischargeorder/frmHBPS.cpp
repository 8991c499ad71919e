/*
 * Runs a modal window that shows, sends or revokes one patient's discharge order. Form_Load runs
 * before the window is shown: it fixes the patient id, then Check_Notice either fills the fields
 * from a stored order or leaves them to be proposed from the admission's history. Check_Notice
 * also keeps a snapshot of the stored order. Sending and revoking ask for user credentials,
 * compare that snapshot with the database inside a transaction, and call a stored procedure only
 * if nothing has changed. Two timers run beside this: one refreshes the server clock line, the
 * other closes the window when the loaded order turns out to be forwarded already.
 */
#include "billing/dischargeorder/frmHBPS.h"
#include "platform/ui/StoredText.h"
#include "billing/dischargeorder/DischargeOrder.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "components/KeyPress.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/DischargeSheetMode.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/text/ZoneFree.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace modGlobals;
namespace dcr = billing::dcr;
using billing::dcr::DatePicker;
using billing::dcr::Named;
using billing::dcr::TimePicker;

namespace {

// The layout takes the child over, so a box created with the dialog as parent ends up owned by the
// frame. The dialog still destroys it through the frame.
QGroupBox* PlainFrame(QWidget* parent, const QString& caption, QWidget* child) {
    auto* box = new QGroupBox(caption, parent);
    auto* l = new QVBoxLayout(box);
    l->addWidget(child);
    return box;
}

} // namespace

// Creates the controls, lays them out and connects the signals, but reads no patient data: idNum_
// is still empty here and is set in Form_Load. Command1[0] stays null so that the indexes match
// the button numbers 1 and 2.
frmHBPS::frmHBPS(QWidget* parent)
    : QDialog(parent), dtpOrder(DatePicker(this, "dtpOrder")), dtpOrderTime(TimePicker(this, "dtpOrderTime")),
      lblAuto(Named(new QLabel(QStringLiteral(" Auto (Server Time)"), this), "lblAuto")),
      dtpBill(DatePicker(this, "dtpBill")), txtMedDiagnosis(Named(new QPlainTextEdit(this), "txtMedDiagnosis")),
      txtMedicalFees(Named(new QPlainTextEdit(this), "txtMedicalFees")), lblMed(Named(new QLabel(this), "lblMed")),
      txtRemarks(Named(new QPlainTextEdit(this), "txtRemarks")),
      optWithOperation{Named(new QRadioButton(QStringLiteral("Yes"), this), "optWithOperation0"),
                       Named(new QRadioButton(QStringLiteral("No"), this), "optWithOperation1")},
      dtpOperation(DatePicker(this, "dtpOperation")), dtpOperTime(TimePicker(this, "dtpOperTime")),
      txtOperation(Named(new QPlainTextEdit(this), "txtOperation")),
      Command1{nullptr,
               Named(new QPushButton(QStringLiteral("&Send Final Discharge Notice to Billing"), this), "Command1_1"),
               Named(new QPushButton(QStringLiteral("&Close"), this), "Command1_2")},
      cmdRevoke(Named(new QPushButton(QStringLiteral("&Revoke"), this), "cmdRevoke")),
      btnDischargeMedication(
          Named(new QPushButton(QStringLiteral("Discharge Instructions and Medications Sheet/Home Care Plan"), this),
                "btnDischargeMedication")),
      lblServerDateTime(Named(new QLabel(this), "lblServerDateTime")),
      StatusBar1(Named(new QStatusBar(this), "StatusBar1")), Panels{}, Timer1(Named(new QTimer(this), "Timer1")),
      tmrServerDateTime(Named(new QTimer(this), "tmrServerDateTime")) {
    setWindowTitle(QStringLiteral("Discharge Order"));
    // Revoking stays off until Check_Notice has found an order that may still be taken back; a new
    // order therefore never enables it.
    cmdRevoke->setEnabled(false);

    const std::array<QString, 7> captions{QString(),       QStringLiteral("USERID"), QString(),
                                          QStringLiteral("BILLING DATE"), QString(),
                                          QStringLiteral("NOTICE DATE"), QString()};
    // Odd panels hold fixed captions and even panels the values beside them, which take the spare
    // width. Panel 3, for example, reads BILLING DATE with stretch 0, and panel 4 shows the date
    // with stretch 1. Index 0 is unused and stays null.
    for (int i = 1; i <= 6; ++i) {
        Panels[i] = new QLabel(captions[i], StatusBar1);
        Panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        StatusBar1->addWidget(Panels[i], i % 2 == 0 ? 1 : 0);
    }

    // Discharge information: ordered date and time (the automatic label takes the time's place), bill up to.
    auto* info = new QGroupBox(QStringLiteral("Discharge Information"), this);
    auto* infoGrid = new QGridLayout(info);
    infoGrid->addWidget(new QLabel(QStringLiteral("Ordered Date"), info), 0, 0);
    infoGrid->addWidget(dtpOrder, 0, 1);
    infoGrid->addWidget(new QLabel(QStringLiteral("Ordered Time "), info), 1, 0);
    infoGrid->addWidget(dtpOrderTime, 1, 1);
    // Shares cell (1, 1) with the time field on purpose. Form_Load makes exactly one of the two
    // visible, so they do not overlap on screen.
    infoGrid->addWidget(lblAuto, 1, 1);
    infoGrid->addWidget(new QLabel(QStringLiteral("Bill Up To"), info), 2, 0);
    infoGrid->addWidget(dtpBill, 2, 1);

    lblMed->setText(QStringLiteral("Doctor Name") + QString(40, u' ') + QStringLiteral("Amount"));
    auto* fees = new QGroupBox(QStringLiteral("Medical Fees"), this);
    auto* feesLayout = new QVBoxLayout(fees);
    feesLayout->addWidget(lblMed);
    feesLayout->addWidget(txtMedicalFees);

    auto* operation = new QGroupBox(QStringLiteral("Operation Information"), this);
    auto* opGrid = new QGridLayout(operation);
    opGrid->addWidget(new QLabel(QStringLiteral("Operation Date"), operation), 0, 0);
    opGrid->addWidget(dtpOperation, 0, 1);
    opGrid->addWidget(new QLabel(QStringLiteral("Operation Time"), operation), 0, 2);
    opGrid->addWidget(dtpOperTime, 0, 3);
    opGrid->addWidget(new QLabel(QStringLiteral("Operation Procedure "), operation), 1, 0);
    opGrid->addWidget(txtOperation, 1, 1, 1, 3);

    auto* withOperation = new QHBoxLayout;
    withOperation->addWidget(new QLabel(QStringLiteral("With Operation ?"), this));
    withOperation->addWidget(optWithOperation[0]);
    withOperation->addWidget(optWithOperation[1]);
    withOperation->addStretch();
    withOperation->addWidget(lblServerDateTime);

    auto* grid = new QGridLayout;
    grid->addWidget(info, 0, 0);
    grid->addWidget(PlainFrame(this, QStringLiteral("Final Diagnosis"), txtMedDiagnosis), 0, 1);
    grid->addWidget(fees, 1, 0);
    grid->addWidget(PlainFrame(this, QStringLiteral("Remarks"), txtRemarks), 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDischargeMedication);
    buttons->addStretch();
    buttons->addWidget(cmdRevoke);
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command1[2]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(withOperation);
    layout->addWidget(operation);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    resize(900, 640);

    // Enter never presses a button of the order: sending asks for a click.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    // The key goes to TextKey by reference, so what TextKey leaves in it is what the box receives.
    for (QPlainTextEdit* box : {txtMedDiagnosis, txtMedicalFees, txtOperation, txtRemarks})
        ui::OnKeyPress(box, [this](int& key) { TextKey(key); }).EnterAsTab(false);

    dcr::StartClock(tmrServerDateTime, this, [this] { tmrServerDateTime_Timer(); });
    // Only connected here; Form_Load starts this timer once the order's status has been read.
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // The admission date is passed as a function because no patient is known yet while the window
    // is built; it is looked up when a date has to be checked.
    Dates().KeepWithinStay(this, [this] { return AdmissionDate(); });
    // Uses clicked, which Qt emits for the user's action but not for setChecked. Code that sets
    // these buttons while loading must therefore call SetOperationControls itself, as Form_Load
    // and Check_Notice do.
    for (int i = 0; i < 2; ++i)
        connect(optWithOperation[i], &QRadioButton::clicked, this, [this, i] { optWithOperation_Click(i); });
    connect(btnDischargeMedication, &QPushButton::clicked, this, [this] { btnDischargeMedication_Click(); });
    // Starts at 1 because Command1[0] is null.
    for (int i = 1; i <= 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
}

// Changes the typed key in place: an apostrophe becomes a backquote, and letters then go through
// the upper-case filter unless the DisableAutoUCaseHBPS parameter is set.
void frmHBPS::TextKey(int& KeyAscii) const {
    if (KeyAscii == '\'') KeyAscii = '`';
    if (!clsParameters::Shared().DisableAutoUCaseHBPS) KeyAscii = components::SharedKeyFilter()->AllUppers(KeyAscii);
}

// The patient-type button of an open search list decides first. Without that window the current
// patient type code does, where every code except "O" counts as in-patient.
bool frmHBPS::IsInPatient() const {
    if (const frmSearch* list = ui::Forms::Find<frmSearch>()) return list->optPatientType[0]->isChecked();
    return PatientTypeCode != QStringLiteral("O");
}

// Built anew on each call from the window's own field pointers, so the shared date helpers act
// directly on these controls.
billing::dcr::OrderDates frmHBPS::Dates() const {
    return {dtpOrder, dtpOrderTime, dtpBill, dtpOperation, dtpOperTime};
}

QDate frmHBPS::AdmissionDate() const {
    return PatientRecord().Admission().AdmissionDate.date();
}

// Enables or disables the operation fields without clearing them. Text typed before a switch to
// "No" stays in the box, and SendFinal leaves it out.
void frmHBPS::SetOperationControls(bool on) {
    dtpOperation->setEnabled(on);
    dtpOperTime->setEnabled(on);
    txtOperation->setEnabled(on);
}

void frmHBPS::Form_Load() {
    const frmFinal* chart = ui::Forms::Find<frmFinal>();
    // Must be set before Check_Notice, which reads the order by this id. The open chart's id takes
    // precedence over the global current one.
    idNum_ = chart ? chart->txtId->text() : CurrentIdNum;
    Panels[4]->clear();
    Panels[6]->clear();
    SetOperationControls(false);
    // From now on the chart's instruction sheet opens on this order's patient.
    DCRSheetFromCaseRate = true;
    // False means either that there is no order or that reading it failed. In both cases the
    // fields are filled as for a new order, but after a failed read Check_Notice has already
    // turned sending and revoking off.
    const bool found = Check_Notice();
    if (found) {
        auto& admission = PatientRecord().Admission();
        // Refreshed first, so that the billing date shown comes from the database and not from an
        // admission record loaded earlier.
        admission.Refresh();
        Panels[4]->setText(admission.BillingDate.isValid() ? text::FormatDateTime(admission.BillingDate) : QString());
    } else {
        // A new order starts without an operation; the nurse has to choose "Yes" to open the
        // operation fields.
        optWithOperation[1]->setChecked(true);
        SetOperationControls(false);
        Dates().StartToday();
        // For an in-patient, the diagnosis, procedures and fees are proposed from the stored
        // history and can still be edited before sending.
        if (IsInPatient()) {
            const auto& history = PatientRecord().Admission().History;
            ui::ShowText(txtMedDiagnosis, history.FinalDiagnosis);
            ui::ShowText(txtOperation, history.procedures);
            ui::ShowText(txtMedicalFees, GetMedicalFeesText(idNum_));
        } else {
            txtMedDiagnosis->clear();
            txtOperation->clear();
        }
    }
    // When the order's date and time are saved automatically, neither can be edited by hand.
    dtpOrder->setEnabled(!AutoSaveDischargeOrderDateTime);
    dtpOrderTime->setEnabled(!AutoSaveDischargeOrderDateTime);
    // A new order shows the "Auto (Server Time)" label in place of the time field; a stored order
    // shows its recorded time instead.
    lblAuto->setEnabled(!hasNotice_);
    lblAuto->setVisible(!hasNotice_);
    dtpOrderTime->setVisible(hasNotice_);
    Panels[2]->setText(CurrentUser ? CurrentUser->EmployeeCode : QString());
    Timer1->setInterval(1000);
    // The first tick comes after one second, once the window is shown. It closes the window if
    // Check_Notice read status "Y" and otherwise does nothing.
    Timer1->start();
    btnDischargeMedication->setVisible(ShowDischargeInstructions);
    btnDischargeMedication->setEnabled(dcr::InstructionSheetAvailable());
}

void frmHBPS::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

// Fills the clock line as soon as the window appears, without waiting for a timer tick.
void frmHBPS::Form_Activate() {
    tmrServerDateTime_Timer();
}

// Has three outcomes: no order returns false, an order shown in full returns true, and an
// exception returns false with noticeUnreadable_ set. The last case must stay distinct from the
// first, because a new order may be sent and an unreadable one may not.
bool frmHBPS::Check_Notice() {
    try {
        // Taken before the order is shown: a change made in between is refused at the send, never written over.
        storedOrder_ = dcr::StoredOrder(idNum_);
        const std::optional<db::Recordset> notice = dcr::ReadNotice(idNum_);
        if (!notice) {
            hasNotice_ = false;
            return false;
        }
        const QString s = text::Trim(dcr::StatusOf(notice));
        // Printed or returned: no longer the station's to send. A forwarded order keeps its buttons for the second
        // before the window closes itself.
        const bool sendable = s != QStringLiteral("P") && s != QStringLiteral("R");
        // Both buttons follow the same rule: status "P" or "R" turns them off, while "F" or "Y",
        // for example, leaves them on.
        Command1[1]->setEnabled(sendable);
        cmdRevoke->setEnabled(sendable);
        Dates().ShowStored(*notice, AdmissionDate());
        // Setting the stored operation date would otherwise emit change signals and could start
        // the limit to the stay, altering the date while it is being loaded. The signals come back
        // when the try block ends.
        const QSignalBlocker quietOperation(dtpOperation);
        const db::Field operationDate = notice->Fields(QStringLiteral("OperationDate"));
        // The operation date alone tells whether there was an operation: null selects "No", and
        // the stored procedures text is then not shown.
        if (operationDate.IsNull()) {
            optWithOperation[1]->setChecked(true);
            SetOperationControls(false);
        } else {
            SetOperationControls(true);
            optWithOperation[0]->setChecked(true);
            dtpOperation->setDate(operationDate.DateTime().date());
            dtpOperTime->setTime(operationDate.DateTime().time());
            ui::ShowText(txtOperation, dcr::Text(*notice, QStringLiteral("procedures")));
        }
        dcr::ShowStoredTexts(*notice, txtMedicalFees, txtRemarks, txtMedDiagnosis);
        Panels[6]->setText(dcr::NoticeDateText(*notice));
        // Status and hasNotice_ are set last, so an exception in any earlier step leaves the
        // window without a half-read order marked as present.
        noticeStatus_ = dcr::StatusOf(notice);
        hasNotice_ = true;
        return true;
    } catch (const std::exception& e) {
        // An order that cannot be read is never taken for a new one: nothing is sent or revoked over it.
        noticeUnreadable_ = true;
        // The flag set above backs up the disabled buttons: SendFinal and cmdRevoke_Click test
        // both before they do anything.
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(false);
        ShowErrorMessage(e);
        return false;
    }
}

// Proposes the fees text: first the one saved in the patient's history, then, if that is blank and
// AutoAttendingMedicalFeeEntry is on, the names of the attending doctors. That second step reads
// idNum_ and not the argument, so callers must pass the window's own patient.
QString frmHBPS::GetMedicalFeesText(const QString& IdNum) {
    QString fees;
    try {
        const db::Recordset rs =
            Db().Open(QStringLiteral("SELECT TOP 1 HBPSMEdicalFees FROM PATIENT_DATA..TBPATIENTHISTORY WHERE IDNum = ?"),
                      {IdNum});
        if (!rs.Eof()) fees = rs.Fields(QStringLiteral("HBPSMEdicalFees")).Text();
    } catch (const std::exception&) {
        // Only a proposal: the nurse writes the fees herself.
    }
    try {
        // Spaces alone count as blank, so a saved text of blanks is replaced by the doctors'
        // names.
        if (clsParameters::Shared().AutoAttendingMedicalFeeEntry && text::Trim(fees).isEmpty())
            fees = GetAttendingDoctorsText();
    } catch (const std::exception&) {
    }
    return fees;
}

// Builds one query with a name lookup for each configured doctor column and returns the names one
// to a line. The column names have to be written into the SQL text, since a parameter cannot stand
// for a column; the patient id is bound.
QString frmHBPS::GetAttendingDoctorsText() {
    const auto columns = dcr::AttendingDoctorColumns(clsParameters::Shared().HBPSMoreThan5Dr,
                                                     clsParameters::Shared().Has3rd4thDxFields);
    QString sql = QStringLiteral("SELECT ");
    // A comma follows every column except the last. With two columns the first piece ends in ", "
    // and the second in a space, just before FROM.
    for (size_t i = 0; i < columns.size(); ++i)
        sql += QStringLiteral("Build_File.dbo.fn_GetDoctorsName (P.%1) AS %2%3")
                   .arg(columns[i].first, columns[i].second,
                        i + 1 < columns.size() ? QStringLiteral(", ") : QStringLiteral(" "));
    sql += QStringLiteral("FROM  Patient_Data..tbpatient P WHERE P.IDNum = ?");
    QString names;
    try {
        const db::Recordset rs = Db().Open(sql, {text::Trim(idNum_)});
        if (rs.Eof()) return names;
        // Empty doctor columns are skipped and each name ends with a line break: a first and third
        // doctor with no second give two lines, not three.
        for (const auto& [column, alias] : columns) {
            const QString name = rs.Fields(alias).Text();
            if (!text::Trim(name).isEmpty()) names += name + QStringLiteral("\r\n");
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    // After an error this returns the names gathered so far, or an empty text, so the order can
    // still be filled in by hand.
    return names;
}

void frmHBPS::dtpOrder_Validate() {
    dcr::LimitToStay(dtpOrder, AdmissionDate(), true);
}

// Passes false as the last argument, where the order and operation dates pass true; keep that
// difference when changing these three together.
void frmHBPS::dtpBill_Validate() {
    dcr::LimitToStay(dtpBill, AdmissionDate(), false);
}

void frmHBPS::dtpOperation_Validate() {
    dcr::LimitToStay(dtpOperation, AdmissionDate(), true);
}

// The operation date is brought within the stay before the fields open, so the nurse starts from a
// limited date. Index 0 is "Yes".
void frmHBPS::optWithOperation_Click(int Index) {
    dtpOperation_Validate();
    SetOperationControls(Index == 0);
}

void frmHBPS::tmrServerDateTime_Timer() {
    lblServerDateTime->setText(dcr::ServerClockLine());
}

// Only Check_Notice sets the status, so a window loaded with any other status ticks on without
// effect. The timer stops before the announcement so that a tick arriving while it is shown cannot
// announce and close a second time.
void frmHBPS::Timer1_Timer() {
    if (noticeStatus_ != QStringLiteral("Y")) return;
    Timer1->stop();
    dcr::AnnounceForwarded();
    Unload();
}

void frmHBPS::btnDischargeMedication_Click() {
    dcr::OpenInstructionSheet();
}

// Stops both timers and ends the modal loop; the code that opened the window then removes it. The
// result is Accepted after a send, a revocation or a plain Close, so it does not tell a caller
// which of them happened.
void frmHBPS::Unload() {
    Timer1->stop();
    tmrServerDateTime->stop();
    done(QDialog::Accepted);
}

void frmHBPS::Command1_Click(int Index) {
    if (Index == 2) {
        Unload();
        return;
    }
    if (Index == 1) SendFinal();
}

// Every check that can refuse the order or ask the user something comes before the transaction, so
// no database lock waits on a person. Each refusal returns with the window open and its entries
// kept.
void frmHBPS::SendFinal() {
    if (noticeUnreadable_ || !Command1[1]->isEnabled()) return;
    const db::SaveNotice notice(QStringLiteral("The discharge order was not sent."));
    try {
        const QString id = idNum_;
        // The assessment query runs only when the parameter asks for the check.
        if (clsParameters::Shared().ChkUnpaidAssessDOrder && HasUnpaidAssessments(id, QStringLiteral("IC"))) {
            ui::MsgBox(QStringLiteral("You can't send discharge order at this time. There are still unpaid assessments."),
                       ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
            return;
        }
        RefreshServerDate();
        const QDateTime ordered = text::ZoneFree(dtpOrder->date(), dtpOrderTime->time());
        const QDateTime operated = text::ZoneFree(dtpOperation->date(), dtpOperTime->time());
        // The diagnosis is compulsory only while ClearFinalDiag is on; spaces alone do not satisfy
        // it.
        if (ClearFinalDiag && text::Trim(ui::TextOf(txtMedDiagnosis)).isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter Final Diagnosis."), ui::Buttons::OKOnly,
                       QStringLiteral("Notification"), ui::Icon::Critical);
            txtMedDiagnosis->setFocus();
            return;
        }
        if (!dcr::ClaimFormMayBeSent(id)) return;
        // Has to succeed before the send, because ValidatedUserID is stored with the order as the
        // sender.
        if (!validation::AskUserUntilAccepted(QStringLiteral("You have entered invalid user information.\r\n"
                                                             "Are you sure you want to send Discharge Order?")))
            return;
        if (AllowOpenCloseTank) {
            // The condition on B.status drops patients without an open tank row despite the outer
            // join. No row therefore means that nothing holds the order back.
            const db::Recordset tank = Db().Open(
                QStringLiteral("SELECT A.Idnum, Status FROM PATIENT_DATA..tbpatient2 AS A LEFT OUTER JOIN "
                               "station..tbOpenCloseTank AS B ON A.idnum = B.idnum where A.Idnum = ? and B.status = 1"),
                {id});
            if (!tank.Eof() && text::Trim(tank.Fields(QStringLiteral("Status")).Text()) == QStringLiteral("1")) {
                ui::MsgBox(QStringLiteral("You can't send discharge notice right now, please turn- off the tank first."),
                           ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Critical);
                return;
            }
        }
        const frmFinal* chart = ui::Forms::Find<frmFinal>();
        const QString patientName = text::Trim(chart ? chart->txtPatient->text() : CurrentPatientName);
        // The comparison and the send share this transaction; splitting them would let another
        // station change the order in between.
        db::Transaction tx(Db());
        // The whole order another station sent or changed meanwhile, not only its state, keeps hers from going.
        if (!dcr::StoredOrderStillAsSeen(id, storedOrder_)) {
            // Rolled back before the message, so that the transaction is not held open while the
            // nurse reads it.
            tx.Rollback();
            dcr::NotifyChangedMeanwhile();
            return;
        }
        // The values are matched by position: thirteen fill the markers before the literal NULL,
        // and the fourteenth, the automatic date flag, fills the one after it. Adding or moving a
        // parameter means changing both the text and the list. The bill date goes as midnight, and
        // the operation text is empty when "No" is selected.
        Db().Execute(QStringLiteral("STATION..Nurse_SendDcrNotice ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?"),
                     {id, ValidatedUserID, ServerNow, ordered,
                      text::ZoneFree(dtpBill->date(), QTime(0, 0)), operated,
                      ui::TextOf(txtMedDiagnosis),
                      optWithOperation[0]->isChecked() ? ui::TextOf(txtOperation) : QString(),
                      ui::TextOf(txtMedicalFees), ui::TextOf(txtRemarks), QStringLiteral("F"), patientName,
                      PatientTypeCode, AutoSaveDischargeOrderDateTime ? 1 : 0});
        // The window closes only after the commit; if anything throws, the catch shows the error
        // and the nurse can try again with her entries intact.
        tx.Commit();
        Unload();
    } catch (const std::exception& e) {
        ui::MsgBox(modGlobals::ErrorMessageText(QStringLiteral("Error While Saving Discharged Notice  "), e),
                   ui::Buttons::OKOnly, QStringLiteral("Warning"));
    }
}

// Follows the same order as SendFinal: confirmation, credentials, then comparison and procedure
// call in one transaction. The credentials are asked in cancellation mode, and the resulting
// ValidationRemarks go to the procedure along with the user id.
void frmHBPS::cmdRevoke_Click() {
    if (noticeUnreadable_ || !cmdRevoke->isEnabled()) return;
    if (ui::MsgBox(QStringLiteral("Are you sure you want to Revoke the Discharge Order?"), ui::Buttons::YesNo,
                   QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
        return;
    if (!validation::AskUserUntilAccepted(QStringLiteral("You have entered invalid user information! \r\n"
                                                         "Are you sure you want to revoke  Discharge Order?"),
                                          validation::ValidationMode::Cancellation))
        return;
    try {
        db::Transaction tx(Db());
        // Whatever another station sent meanwhile, not only its state, keeps the order from going.
        if (!dcr::StoredOrderStillAsSeen(idNum_, storedOrder_)) {
            // As in SendFinal, the transaction ends before the message is shown.
            tx.Rollback();
            dcr::NotifyChangedMeanwhile();
            return;
        }
        Db().Execute(QStringLiteral("Billing..sp_Billing_RevokeHBPS ?, ?, ?"),
                     {text::Trim(idNum_), ValidatedUserID, ValidationRemarks});
        tx.Commit();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    // Reached only after the commit, since both a changed order and an exception return earlier
    // with the window still open.
    ui::MsgBox(QStringLiteral("Discharge Order Successfully Revoked."), ui::Buttons::OKOnly, QString(),
               ui::Icon::Exclamation);
    Unload();
}

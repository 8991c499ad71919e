/*
 * Runs the modal dialogs that settle who signs an action, which supervisor consents and which
 * doctor requested it. Results travel through the modGlobals strings: each function that opens a
 * dialog empties its result first, shows the dialog and then reads what was left there, so an
 * empty string means refusal. SignInDialog carries the sign-in that subclasses share: Enter in the
 * password box leads to their Submit, and CheckSignIn puts the typed user to the database through
 * CheckUserForStation.
 */
#include "core/Validation.h"
#include "components/KeyPress.h"
#include "components/clsCodeSearch.h"
#include "components/modEncryption.h"
#include "core/HospitalSettings.h"
#include "core/RequestingDoctorScope.h"
#include "core/clsParameters.h"
#include "core/frmRequestingDoctor.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/FailureMessage.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>
#include <functional>
#include <utility>

namespace modGlobals {
// There is one set of results for the whole program, so another showing of the same dialog
// overwrites them. Read or copy a result before asking again.
QString ValidatedUserID;
QString ValidatedUserName;
QString ValidationRemarks;
QString SupervisorID;
QString RequestingDoctorCode;
QString RequestingDoctorName;
QString AttendingDoctorCode;
} // namespace modGlobals

namespace validation {

bool ReasonOfCancellationRequired() {
    return modGlobals::AllowEntryOfReasonForCancellation;
}
bool NoDefaultRequestingDoctor() {
    return clsParameters::Shared().NoDefaultRequestingDR;
}
bool ShowBlankRequestingDoctor() {
    return clsParameters::Shared().ShowBlankRequestingDoctor;
}

namespace {

// After a refusal the nurse decides whether to try again; nothing is saved meanwhile.
bool repeatUntilAccepted(const std::function<QString()>& ask, const QString& question) {
    // The dialog comes before the question, so the question appears only after a refusal. Any
    // answer other than Yes, not just No, ends the loop with false.
    for (;;) {
        if (!ask().isEmpty()) return true;
        if (ui::MsgBox(question, ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question) !=
            ui::Answer::Yes)
            return false;
    }
}

} // namespace

QString AskUser(ValidationMode mode) {
    auto* dialog = ui::Forms::Load<frmTransaction_UserValidation>();
    // Emptied before the showing: otherwise a dialog left without a sign-in would return the
    // previous signer's ID as if she had just signed.
    modGlobals::ValidatedUserID.clear();
    dialog->PostOrCancel = mode == ValidationMode::Cancellation ? 1 : 0;
    ui::ShowModal(*dialog);
    // Signed for a revocation: a failure of the gesture's save says nothing was revoked (unless her question named
    // what she takes away otherwise).
    if (mode == ValidationMode::Cancellation && !modGlobals::ValidatedUserID.isEmpty())
        db::NoteWithdrawal(QStringLiteral("revoked"));
    return modGlobals::ValidatedUserID;
}

bool AskUserUntilAccepted(const QString& notSavedQuestion, ValidationMode mode) {
    return repeatUntilAccepted([mode] { return AskUser(mode); }, notSavedQuestion);
}

QString AskSupervisor() {
    auto* dialog = ui::Forms::Load<frmSupervisorAccessCode>();
    modGlobals::SupervisorID.clear();
    ui::ShowModal(*dialog);
    return modGlobals::SupervisorID;
}

bool AskSupervisorUntilAccepted(const QString& notAllowedQuestion) {
    return repeatUntilAccepted(AskSupervisor, notAllowedQuestion);
}

bool AskRequestingDoctorProposing(const QString& attendingDoctorCode) {
    // The given code stands in for the chart's doctor only during the showing. With "12" from the
    // chart and "34" given, the dialog runs with "34" and the chart has "12" again afterwards.
    const QString chartsDoctor = std::exchange(modGlobals::AttendingDoctorCode, attendingDoctorCode);
    const bool named = AskRequestingDoctor();
    modGlobals::AttendingDoctorCode = chartsDoctor;
    return named;
}

bool AskRequestingDoctor() {
    auto* dialog = ui::Forms::Load<frmRequestingDoctor>();
    modGlobals::RequestingDoctorCode.clear();
    modGlobals::RequestingDoctorName.clear();
    ui::ShowModal(*dialog);
    // Both parts are required. A typed name travels with the code "0", which is not empty, so "0"
    // without a name still counts as no doctor.
    return !modGlobals::RequestingDoctorCode.isEmpty() && !modGlobals::RequestingDoctorName.isEmpty();
}

namespace {
void ClearRequestingDoctor() {
    modGlobals::RequestingDoctorCode.clear();
    modGlobals::RequestingDoctorName.clear();
}
} // namespace

RequestingDoctorScope::RequestingDoctorScope() {
    // Clearing at both ends keeps a doctor named for one action from reaching the next, also on an
    // early return or an exception. Read the doctor before the scope ends. Scopes do not stack:
    // the end of an inner one empties the outer one's doctor too.
    ClearRequestingDoctor();
}

RequestingDoctorScope::~RequestingDoctorScope() {
    ClearRequestingDoctor();
}

std::optional<QString> CheckUserForStation(const QString& userId, const QString& accessCode) {
    // The procedure receives the scrambled form, not the typed code. Blanks around the typed code
    // are dropped first, so " 123 " and "123" give the same text.
    const QString scrambled = text::Trim(modEncryption::ScrambleText(
        QStringLiteral("E"), QString::fromLatin1(modEncryption::AccessCodeKey), text::Trim(accessCode)));
    const db::Recordset rs =
        modGlobals::Db().Open(QStringLiteral("STATION..sp_Check_User_Department_Access ?, ?, ?"),
                              {text::Trim(userId), scrambled, text::Trim(modGlobals::StationCode)});
    // Any returned row counts as access; its columns only supply the name. An empty middle name
    // leaves a trailing blank.
    if (rs.Eof()) return std::nullopt;
    return rs.Fields(QStringLiteral("Lastname")).Text() + QStringLiteral(", ") +
           rs.Fields(QStringLiteral("FirstName")).Text() + QLatin1Char(' ') +
           rs.Fields(QStringLiteral("MiddleName")).Text();
}

QString UnauthorizedUserMessage() {
    return QStringLiteral("Unauthorized User for this department(") + text::Trim(modGlobals::StationCode) +
           QLatin1Char('-') + text::Trim(modGlobals::StationName) + QLatin1Char(')');
}

SignInDialog::SignInDialog(const QString& heading, const QString& prompt, const QString& userLabel, QWidget* parent)
    : QDialog(parent) {
    // A code and password typed here answer the question of who signs; they are not work to lose. Escape and Cancel
    // give no consent at once.
    ui::WatchEntries(this, ui::Closing::AtOnce);
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    // No title bar and no close box: its heading says which sign-in is asked of her, and it is left only by a
    // submit, its own button or Escape.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(heading);
    setFixedWidth(ui::TwipsToPixels(4800));
    lblHeading = named(new QLabel(heading, this), "lblHeading");
    QFont font = lblHeading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    lblHeading->setFont(font);
    lblPrompt = named(new QLabel(prompt, this), "lblPrompt");
    lblUserID = named(new QLabel(userLabel, this), "lblUserID");
    txtUserID = named(new QLineEdit(this), "txtUserID");
    lblAccessCode = named(new QLabel(QStringLiteral("User Password"), this), "lblAccessCode");
    txtAccessCode = named(new QLineEdit(this), "txtAccessCode");
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    auto* boxes = new QFormLayout;
    boxes->addRow(lblUserID, txtUserID);
    boxes->addRow(lblAccessCode, txtAccessCode);
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(lblHeading);
    layout_->addWidget(lblPrompt);
    layout_->addLayout(boxes);

    ui::KeyPreview(this).DropApostrophe();
    ui::KeyAdapter::Of(txtUserID).EnterAsTab();
    ui::OnKeyPress(txtAccessCode, [this](int& key) { txtAccessCode_KeyPress(key); });
}

void SignInDialog::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; reloading then would wipe what she has typed. Form_Load is virtual, so a
    // subclass's version runs here.
    if (!event->spontaneous()) Form_Load();
    QDialog::showEvent(event);
}

void SignInDialog::Form_Load() {
    txtUserID->clear();
    txtAccessCode->clear();
    txtUserID->setFocus();
}

bool SignInDialog::CheckSignIn(QString& accepted) {
    modGlobals::ValidatedUserName.clear();
    try {
        if (const auto name = CheckUserForStation(txtUserID->text(), txtAccessCode->text())) {
            modGlobals::ValidatedUserName = *name;
            return true;
        }
        ui::MsgBox(UnauthorizedUserMessage(), ui::Buttons::OKOnly, QStringLiteral("Notification"),
                   ui::Icon::Information);
    } catch (const std::exception& e) {
        // A check that could not run accepts nobody.
        modGlobals::ShowErrorMessage(e);
    }
    // Reached after a refusal and after a failed check alike, once the message has been shown.
    // Closing here limits a showing to one attempt; another comes from the caller's loop.
    accepted.clear();
    done(QDialog::Rejected);
    return false;
}

void SignInDialog::txtAccessCode_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    Submit();
}

void ResetSharedState() {
    modGlobals::ValidatedUserID.clear();
    modGlobals::ValidatedUserName.clear();
    modGlobals::ValidationRemarks.clear();
    modGlobals::SupervisorID.clear();
    modGlobals::RequestingDoctorCode.clear();
    modGlobals::RequestingDoctorName.clear();
    // The chart has to set this again before its doctor can be proposed.
    modGlobals::AttendingDoctorCode.clear();
    modGlobals::CodeSearch.reset();
    modGlobals::KeyFilter.reset();
}

} // namespace validation

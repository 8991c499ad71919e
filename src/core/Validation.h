#pragma once
// Who acts, who approves and which doctor requested: the validation dialogs' shared results and one way for every
// window to run them.
#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QShowEvent;
class QLineEdit;
class QVBoxLayout;

namespace modGlobals {

// The user accepted by the last showing of the user validation; empty when refused or left with Escape.
extern QString ValidatedUserID;
// The name found by the last check of either validation dialog: "Lastname, FirstName MiddleName".
extern QString ValidatedUserName;
// The reason of cancellation on one line; "Allowed " after a supervisor's consent.
extern QString ValidationRemarks;
// The supervisor accepted by the last showing of the supervisor validation; empty when none was.
extern QString SupervisorID;
// The doctor accepted by the requesting-doctor dialog: a doctor-file code, or "0" with a typed name.
extern QString RequestingDoctorCode;
extern QString RequestingDoctorName;
// The current patient's first attending doctor, set by the chart; the requesting doctor proposed by default.
extern QString AttendingDoctorCode;

} // namespace modGlobals

namespace validation {

enum class ValidationMode { Posting, Cancellation };

// Shows the user validation once. The accepted user ID, or empty: then nothing may be saved.
QString AskUser(ValidationMode mode = ValidationMode::Posting);

// The callers' rule: shows the user validation until a user is accepted or the nurse gives up. After a refusal it
// asks `notSavedQuestion` (Yes/No, "Confirmation"), for example
// "Charges were not saved. \nAre you sure you want to save these charges?"; Yes shows the dialog again, No gives
// up. True when a user was accepted (ValidatedUserID, ValidatedUserName and, when cancelling, ValidationRemarks).
bool AskUserUntilAccepted(const QString& notSavedQuestion, ValidationMode mode = ValidationMode::Posting);

// Shows the supervisor validation once. The accepted supervisor's ID, or empty when no consent was given.
QString AskSupervisor();
// As AskUserUntilAccepted, for a supervisor's consent.
bool AskSupervisorUntilAccepted(const QString& notAllowedQuestion);

// Shows the requesting-doctor dialog; it closes only with a doctor, so the answer is true in the program.
bool AskRequestingDoctor();

// The check of both validation dialogs: the user's name when that user with that access code may act for the
// station, nothing otherwise. Database failures pass to the caller.
std::optional<QString> CheckUserForStation(const QString& userId, const QString& accessCode);
// "Unauthorized User for this department(ICU-Intensive Care Unit)"
QString UnauthorizedUserMessage();

// The sign-in part both validation dialogs open with: heading, prompt, user ID and access code (asterisks), with
// their key rules: the apostrophe is dropped in every box of the dialog, Enter in the user ID box moves on.
class SignInDialog : public QDialog {
public:
    QLabel* lblHeading;
    QLabel* lblPrompt;
    QLabel* lblUserID;
    QLineEdit* txtUserID;
    QLabel* lblAccessCode;
    QLineEdit* txtAccessCode;

    // Runs at every showing: empty boxes, the focus in the user ID box.
    virtual void Form_Load();
    // Enter in the access code box submits.
    void txtAccessCode_KeyPress(int& KeyAscii);

protected:
    SignInDialog(const QString& heading, const QString& prompt, const QString& userLabel, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    // The one attempt of a showing.
    virtual void Submit() = 0;
    // Checks the typed user: true with ValidatedUserName set. Otherwise shows why (the unauthorized-user message,
    // or the common error message when the check could not run), empties `accepted` and closes the dialog.
    bool CheckSignIn(QString& accepted);
    // The dialog's layout, the sign-in part already in it.
    QVBoxLayout* layout_;
};

// The settings the dialogs read.
bool ReasonOfCancellationRequired(); // the hospital's AllowEntryOfReasonForCancellation
bool NoDefaultRequestingDoctor();    // the station's NoDefaultRequestingDR
bool ShowBlankRequestingDoctor();    // the station's ShowBlankRequestingDoctor

// Empties the shared results above (and the run's code lookup and key filter components).
void ResetSharedState();

} // namespace validation

/*
 * Plays the user's part in the sign-in and requesting-doctor dialogs of a test. Most functions
 * only queue a callback on the prompter, which works the dialog once it is shown, and where a
 * message is due they queue that too; they have to be called before the tested code opens the
 * dialog. Typing goes through PressKey and TypeKeys as real key events, so the widgets' own key
 * handling runs. The functions at the end act at once instead, on the station's database and
 * settings.
 */
#include "ValidationScript.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/frmRequestingDoctor.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// Sends press and release straight to the widget, whether or not it has the focus. Keys other than
// the four named here carry no text. Both events are handled before the call returns, so the
// widget has to outlive its own key press.
void PressKey(QWidget* widget, int qtKey) {
    QString text;
    if (qtKey == Qt::Key_Return)
        text = QStringLiteral("\r");
    else if (qtKey == Qt::Key_Escape)
        text = QString(QChar(27));
    else if (qtKey == Qt::Key_Backspace)
        text = QStringLiteral("\b");
    else if (qtKey == Qt::Key_Tab)
        text = QStringLiteral("\t");
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// A carriage return in the text stands for the Enter key, which lets a caller write "code, then
// Enter" as one string.
void TypeKeys(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c == u'\r') {
            PressKey(widget, Qt::Key_Return);
            continue;
        }
        // Qt names letter keys by their capitals: "a" goes as key A without Shift and with the
        // text "a", "A" as the same key with Shift.
        const Qt::KeyboardModifiers modifiers = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), modifiers, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), modifiers, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

namespace {

// The dialog is the active window, as on the nurse's screen, so focus moves are real.
void activate(QWidget& dialog) {
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
}

// Enter follows the user ID but not the access code, so that a caller can still fill in a reason
// before submit.
void signIn(frmTransaction_UserValidation& d, const QString& userId, const QString& accessCode) {
    activate(d);
    TypeKeys(d.txtUserID, userId + QStringLiteral("\r"));
    TypeKeys(d.txtAccessCode, accessCode);
}

// The dialog does not show its OK button in every case; without it, Enter in the access code box
// confirms.
void submit(frmTransaction_UserValidation& d) {
    if (d.cmdOK->isVisible())
        d.cmdOK->click();
    else
        PressKey(d.txtAccessCode, Qt::Key_Return);
}

// Here the closing Enter is part of the sign-in, since nothing else is filled in before the dialog
// is confirmed.
void signIn(frmSupervisorAccessCode& d, const QString& userId, const QString& accessCode) {
    activate(d);
    TypeKeys(d.txtUserID, userId + QStringLiteral("\r"));
    TypeKeys(d.txtAccessCode, accessCode + QStringLiteral("\r"));
}

} // namespace

void AnswerUserValidation(ScriptedPrompter& prompter, const QString& userId, const QString& accessCode,
                          const QString& reason, std::function<void()> first) {
    // The callback runs after this function has returned, so it holds copies of the arguments.
    // `first` runs with the dialog already open, before any key is typed.
    prompter.ExpectModal<frmTransaction_UserValidation>([=](frmTransaction_UserValidation& d) {
        if (first) first();
        signIn(d, userId, accessCode);
        if (!reason.isEmpty()) {
            // Records the failure without stopping: the reason is still typed and the dialog
            // submitted.
            if (!d.fraRemarks->isVisible()) ADD_FAILURE() << "a reason was given to a posting's user validation";
            d.txtRemarks->setFocus();
            TypeKeys(d.txtRemarks, reason);
        }
        submit(d);
    });
}

void RefuseUserValidation(ScriptedPrompter& prompter, const QString& userId, const QString& wrongAccessCode) {
    prompter.ExpectModal<frmTransaction_UserValidation>([=](frmTransaction_UserValidation& d) {
        signIn(d, userId, wrongAccessCode);
        submit(d);
    });
    // The text comes from the validation code itself, so a change of its wording needs no change
    // here.
    prompter.ExpectMessage(validation::UnauthorizedUserMessage());
}

void EscapeUserValidation(ScriptedPrompter& prompter) {
    prompter.ExpectModal<frmTransaction_UserValidation>([](frmTransaction_UserValidation& d) {
        activate(d);
        // Escape goes to the user ID box with nothing typed, so no sign-in is tried.
        PressKey(d.txtUserID, Qt::Key_Escape);
    });
}

void AnswerSupervisor(ScriptedPrompter& prompter, const QString& userId, const QString& accessCode) {
    prompter.ExpectModal<frmSupervisorAccessCode>([=](frmSupervisorAccessCode& d) { signIn(d, userId, accessCode); });
}

void AnswerSupervisorWithoutRight(ScriptedPrompter& prompter, const QString& userId, const QString& accessCode) {
    // The sign-in is the same as a successful one; only the message expected afterwards differs.
    AnswerSupervisor(prompter, userId, accessCode);
    prompter.ExpectMessage(QStringLiteral("Sorry, you don't have supervisory rights."));
}

void CloseSupervisor(ScriptedPrompter& prompter) {
    // Leaves by the second button of the array, with both boxes untouched.
    prompter.ExpectModal<frmSupervisorAccessCode>([](frmSupervisorAccessCode& d) { d.cmdOption[1]->click(); });
}

void AnswerRequestingDoctor(ScriptedPrompter& prompter, const QString& code, const QString& typedName) {
    prompter.ExpectModal<frmRequestingDoctor>([=](frmRequestingDoctor& d) {
        activate(d);
        QLineEdit* codeBox = d.txtRequestingDoctor[frmRequestingDoctor::CodeBox];
        codeBox->setFocus();
        // The box may already hold a proposed code; selecting it makes the typed code replace it
        // instead of being added to it.
        codeBox->selectAll();
        TypeKeys(codeBox, code + QStringLiteral("\r"));
        // The name has to come after the Enter on the code, which would otherwise empty the box
        // again.
        if (!typedName.isEmpty()) TypeKeys(d.txtRequestingDoctor[frmRequestingDoctor::NameBox], typedName);
        d.cmdOption->click();
    });
    // A doctor named by hand: Enter on code "0" empties the name box and asks for the name.
    if (code.trimmed() == u"0")
        prompter.ExpectMessage(QStringLiteral("Please provide the name of the requesting doctor."));
}

void AcceptProposedRequestingDoctor(ScriptedPrompter& prompter) {
    prompter.ExpectModal<frmRequestingDoctor>([](frmRequestingDoctor& d) {
        activate(d);
        // Enter on the button alone takes whatever the dialog proposes, as neither box is touched.
        PressKey(d.cmdOption, Qt::Key_Return);
    });
}

// Adds to the employee's rights and keeps those already there: granting "12" and then "34" to
// someone without a row gives "|12" and then "|12|34". COALESCE is needed because joining text to
// a null gives null, which would lose the new right. A right granted twice is listed twice.
void GrantRight(const QString& employeeId, const QString& rightCode) {
    modGlobals::Db().Inspect(
        QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?) "
                       "ON CONFLICT (EmployeeID) DO UPDATE SET "
                       "EmployeeRights = COALESCE(EmployeeRights, '') || excluded.EmployeeRights"),
        {employeeId, QStringLiteral("|") + rightCode});
}

// Sets the global directly, with no setup row written, and it stays set after the call.
void RequireReasonOfCancellation(bool on) {
    modGlobals::AllowEntryOfReasonForCancellation = on;
}

namespace {
// A station switch as the station's setup rows give it (the row's Field as the settings object names it), loaded
// as start-up loads them.
void setStationSwitch(const char* property, bool on) {
    // The macro below turns each entry of the switch list into one comparison, so the property's
    // name finds the Field its row is stored under. An unknown name leaves this empty, and the
    // assertion then returns before the table is touched.
    QString field;
#define QUELLMAR_FIELD_OF(kind, name, fieldName, byDefault)                                                            \
    if (qstrcmp(#name, property) == 0) field = QStringLiteral(fieldName);
    QUELLMAR_STATION_SWITCHES(QUELLMAR_FIELD_OF)
#undef QUELLMAR_FIELD_OF
    ASSERT_FALSE(field.isEmpty()) << property;
    // Deleting first leaves a single row when the switch is turned on again, and no row when it is
    // turned off.
    modGlobals::Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
    if (on)
        modGlobals::Db().Execute(
            QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"), {field});
    // The shared settings hold what was last loaded, so the changed row counts only after this.
    clsParameters::Shared().LoadParameters();
}
} // namespace

void SetNoDefaultRequestingDoctor(bool on) {
    setStationSwitch("NoDefaultRequestingDR", on);
}
void SetShowBlankRequestingDoctor(bool on) {
    setStationSwitch("ShowBlankRequestingDoctor", on);
}

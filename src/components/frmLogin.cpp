/*
 * Asks for a user ID and access code and lets the user object judge them, either to sign in or to
 * confirm the code of the user already signed in. The constructor builds the controls and wires
 * both buttons; each press of OK makes one check, and the dialog stays open until a check is
 * accepted, the refusals run out or the user leaves. The refusal count and the refused flag are
 * what let the caller tell a cancelled dialog from one closed by refusals.
 */
#include "components/frmLogin.h"
#include "components/clsCurrentuser.h"
#include "platform/db/Error.h"
#include "platform/db/FailureMessage.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnsavedEntries.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

// The user object must not be null and must outlive the dialog: both modes read it here, and each
// press of OK calls it again through the stored pointer.
frmLogin::frmLogin(clsCurrentuser* user, Mode mode, QWidget* parent) : QDialog(parent), user_(user), mode_(mode) {
    setObjectName(QStringLiteral("frmLogin"));
    // A code and password typed here answer who signs in; they are not work to lose: Cancel and Escape leave at once.
    ui::WatchEntries(this, ui::Closing::AtOnce);
    setWindowTitle(mode == Mode::SignIn ? QStringLiteral("Log In") : QStringLiteral("Confirm Access Code"));
    setModal(true);

    lblStation = new QLabel(this);
    lblStation->setObjectName(QStringLiteral("lblStation"));
    lblStation->setText(mode == Mode::SignIn ? QStringLiteral("Sign in to the nursing station (%1).")
                                                   .arg(user->PasswordDeptCode)
                                             : QStringLiteral("Type your access code again."));
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setMaxLength(20);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(30);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    // A recheck concerns only the user already signed in, so the ID is filled in and locked, and
    // the focus goes straight to the access code.
    if (mode == Mode::Recheck) {
        txtUserID->setText(user->EmployeeCode);
        txtUserID->setEnabled(false);
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User ID:"), txtUserID);
    form->addRow(QStringLiteral("Access Code:"), txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStation);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    (mode == Mode::SignIn ? txtUserID : txtPassword)->setFocus();
}

void frmLogin::cmdOK_Click() {
    // A blank ID is sent back before any check, so it does not count as an attempt. Blanks are
    // trimmed for this test only; the check below gets the ID as typed.
    if (txtUserID->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please type your user ID."), ui::Buttons::OKOnly, windowTitle(),
                   ui::Icon::Exclamation);
        txtUserID->setFocus();
        return;
    }
    clsCurrentuser::Check check;
    try {
        check = mode_ == Mode::SignIn ? user_->SignIn(txtUserID->text(), txtPassword->text())
                                      : user_->Verify(txtUserID->text(), txtPassword->text());
    } catch (const db::Error& e) {
        // The station's own words; the driver's go to the program's log for the IT department.
        ui::MsgBox(db::ReportFailure(e), ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
        // A database failure says nothing about the code typed, so the dialog stays open, both
        // fields keep their text and no attempt is used up.
        return;
    }
    if (check == clsCurrentuser::Check::Accepted) {
        accept();
        return;
    }
    // A wrong code and a missing right to the station count alike: with three attempts allowed,
    // two of one and one of the other close the dialog.
    ++attempts_;
    ui::MsgBox(check == clsCurrentuser::Check::NoStationAccess
                   ? QStringLiteral("You have no access to this station.")
                   : QStringLiteral("Invalid user ID or access code."),
               ui::Buttons::OKOnly, windowTitle(), ui::Icon::Exclamation);
    if (attempts_ >= MaxAttempts) {
        // Set before reject(), because Cancelled() tells the two kinds of rejection apart by this
        // flag alone and may be asked as soon as the dialog closes.
        refused_ = true;
        reject();
        return;
    }
    txtPassword->clear();
    txtPassword->setFocus();
}

void frmLogin::cmdCancel_Click() { reject(); }

} // namespace components

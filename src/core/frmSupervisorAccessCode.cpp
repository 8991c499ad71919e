/*
 * Has a supervisor sign in and leaves the consent in two globals. Form_Load empties both before
 * the base class prepares the form. Submit, reached from OK, checks the sign-in first and the
 * supervisory right second, and fills the globals only when both pass. Close and Escape go through
 * reject(), which empties them again.
 */
#include "core/frmSupervisorAccessCode.h"
#include "core/UserRights.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

frmSupervisorAccessCode::frmSupervisorAccessCode(QWidget* parent)
    : SignInDialog(QStringLiteral("Supervisor Access"), QStringLiteral("Please sign in to validate user."),
                   QStringLiteral("User ID/Code"), parent) {
    setObjectName(QStringLiteral("frmSupervisorAccessCode"));
    const QString captions[] = {QStringLiteral("OK"), QStringLiteral("Close")};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Keeps Enter in a text box from pressing one of these buttons as the dialog's automatic
        // default.
        cmdOption[i]->setAutoDefault(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    layout_->addLayout(buttons);
}

void frmSupervisorAccessCode::Form_Load() {
    modGlobals::SupervisorID.clear();
    modGlobals::ValidationRemarks.clear();
    SignInDialog::Form_Load();
}

void frmSupervisorAccessCode::cmdOption_Click(int Index) {
    if (Index == 0)
        Submit();
    else
        reject();
}

void frmSupervisorAccessCode::Submit() {
    // A failed sign-in stops before the right is tested; this method shows no message of its own
    // for it.
    if (!CheckSignIn(modGlobals::SupervisorID)) return;
    // The consent is the supervisor's: the right is tested for the one who signed in here, not the nurse.
    const QString supervisor = text::Trim(txtUserID->text());
    if (!modGlobals::HasUserRight(QString::fromLatin1(SupervisorRight), supervisor)) {
        ui::MsgBox(QStringLiteral("Sorry, you don't have supervisory rights."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Information);
        // The sign-in succeeded but gives no consent, so no ID may stay behind for the caller to
        // read. The remarks are still empty from Form_Load.
        modGlobals::SupervisorID.clear();
        done(QDialog::Rejected);
        return;
    }
    modGlobals::SupervisorID = supervisor;
    modGlobals::ValidationRemarks = QStringLiteral("Allowed ");
    done(QDialog::Accepted);
}

// Both globals are emptied before done(), so the caller finds no consent when the dialog returns.
void frmSupervisorAccessCode::reject() {
    modGlobals::SupervisorID.clear();
    modGlobals::ValidationRemarks.clear();
    done(QDialog::Rejected);
}

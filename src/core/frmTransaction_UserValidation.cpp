/*
 * Signs in the user who posts or cancels a transaction and, for a cancellation, takes the reason.
 * PostOrCancel must be set before the form loads, because Form_Load chooses the layout from it and
 * Submit decides by it whether to store a reason. The search button appends a remark picked in
 * frmCMRemarks. The results go to ValidatedUserID and ValidationRemarks, and done() sets
 * PostOrCancel back to 0, so a caller has to set it again for each cancellation.
 */
#include "core/frmTransaction_UserValidation.h"
#include "core/Validation.h"
#include "core/frmCMRemarks.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StoredText.h"
#include "platform/ui/Units.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The reason box's text as the workstation keeps it: every line break a carriage return and line feed pair.
QString reasonAsTyped(const QString& boxText) {
    // A box text of "a", a line feed and "b" gets a carriage return before the line feed;
    // reasonOnOneLine then turns the pair into two blanks between "a" and "b".
    QString text = boxText;
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// The reason as it is stored: one line, each carriage return and line feed a blank, so a line break gives two.
QString reasonOnOneLine(QString text) {
    for (const QChar lineBreak :
         {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        text.replace(lineBreak, QLatin1Char(' '));
    return text::Trim(text);
}

// Line breaks are removed before trimming, so a reason made only of Enter presses and blanks
// counts as blank even with blanks between the breaks.
bool reasonIsBlank(QString text) {
    for (const QChar lineBreak :
         {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        text.remove(lineBreak);
    return text::Trim(text).isEmpty();
}

} // namespace

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget* parent)
    : SignInDialog(QStringLiteral("Access Code Entry"), QStringLiteral("Please sign in to validate user..."),
                   QStringLiteral("User Code / ID"), parent) {
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));

    fraRemarks = new QGroupBox(QStringLiteral("Reason of Cancellation/Return"), this);
    fraRemarks->setObjectName(QStringLiteral("fraRemarks"));
    txtRemarks = new QPlainTextEdit(fraRemarks);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    // Enter starts a new line of the reason; Tab moves on to OK, as in every other box.
    txtRemarks->setTabChangesFocus(true);
    Command1 = new QToolButton(fraRemarks);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command1->setToolTip(QStringLiteral("Search CM Remarks"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);

    auto* remarks = new QHBoxLayout(fraRemarks);
    remarks->addWidget(txtRemarks, 1);
    remarks->addWidget(Command1, 0, Qt::AlignTop);
    QVBoxLayout* layout = layout_;
    layout->addWidget(fraRemarks, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
}

void frmTransaction_UserValidation::Form_Load() {
    modGlobals::ValidatedUserID.clear();
    modGlobals::ValidatedUserName.clear();
    SignInDialog::Form_Load();
    txtRemarks->clear();
    // Posting shows the sign-in part alone, submitted by Enter in the access code box; a cancellation also asks for
    // the reason below it, with OK.
    const bool cancelling = PostOrCancel != 0;
    fraRemarks->setVisible(cancelling);
    cmdOK->setVisible(cancelling);
    // Set on each load, as the same form serves both layouts.
    setFixedHeight(ui::TwipsToPixels(cancelling ? CancellationHeight : PostingHeight));
}

void frmTransaction_UserValidation::cmdOK_Click() {
    Submit();
}

void frmTransaction_UserValidation::Submit() {
    if (!CheckSignIn(modGlobals::ValidatedUserID)) return;
    modGlobals::ValidatedUserID = text::Trim(txtUserID->text());
    // Form_Load shows the reason box for any value but 0, while a reason is stored only for 1.
    if (PostOrCancel == 1) {
        if (validation::ReasonOfCancellationRequired()) {
            // Emptied before the test, so a refused blank reason leaves no earlier one in the
            // global.
            modGlobals::ValidationRemarks.clear();
            if (reasonIsBlank(ui::TextOf(txtRemarks))) {
                ui::MsgBox(QStringLiteral("Please enter reason of cancellation."), ui::Buttons::OKOnly,
                           QStringLiteral("Notification"), ui::Icon::Critical);
                txtRemarks->setFocus();
                // The dialog stays open with ValidatedUserID already set; if the user then gives
                // up, reject() clears it.
                return;
            }
        }
        // When no reason is required, a blank box is stored as an empty remark.
        modGlobals::ValidationRemarks = reasonOnOneLine(reasonAsTyped(ui::TextOf(txtRemarks)));
    }
    done(QDialog::Accepted);
}

void frmTransaction_UserValidation::Command1_Click() {
    auto* picker = ui::Forms::Load<frmCMRemarks>();
    ui::ShowModal(*picker);
    const QString picked = picker->SelectedRemarks();
    QString reason = ui::TextOf(txtRemarks);
    // A pick already found anywhere in the reason is not added twice. Closing the picker without a
    // pick gives an empty string, which contains() always finds, so the reason stays as it was.
    if (!reason.contains(text::Trim(picked)))
        reason += text::Trim(reason).isEmpty() ? picked : QStringLiteral(", ") + picked;
    ui::ShowText(txtRemarks, reason);
}

void frmTransaction_UserValidation::reject() {
    modGlobals::ValidatedUserID.clear();
    done(QDialog::Rejected);
}

// QDialog::accept() and the reject() above both end here, so each way of closing returns the form
// to posting mode.
void frmTransaction_UserValidation::done(int result) {
    PostOrCancel = 0;
    QDialog::done(result);
}

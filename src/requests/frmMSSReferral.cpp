/*
 * Builds the referral dialog and runs it in one of two ways: as an entry form that saves a new
 * referral through a stored procedure, or as a read-only view of a stored one. The constructor
 * makes the widgets and connects the buttons but reads no data. Form_Load does the filling, so it
 * has to follow the opener's setting of the public fields; it copies them into the labels and lets
 * Mode and ViewMode decide what the reason boxes show. Save and Close both end in done, which
 * unloads the window.
 */
#include "requests/frmMSSReferral.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;

namespace {

// The value is a sunken label, not a disabled edit box, so it cannot be typed into, yet its text
// can be selected and copied with the mouse while the frame is enabled.
QLabel* ReferralValue(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(160);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// The indent of 36 matches the spacing put before txtOthers, which lines the detail texts up with
// that box.
QLabel* ReferralDetail(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setIndent(36);
    return l;
}

} // namespace

frmMSSReferral::frmMSSReferral(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMSSReferral"));
    setWindowTitle(QStringLiteral("Referral to BRAV-Medical Social Service"));

    fraPatInfo = new QGroupBox(QStringLiteral("Patient Information"), this);
    fraPatInfo->setObjectName(QStringLiteral("fraPatInfo"));
    // Four of the ten slots get a label. The others stay null from the array's initialiser, so
    // code that loops over lblPatInfo must skip them.
    for (int i : {0, 2, 3, 9}) lblPatInfo[i] = ReferralValue(QStringLiteral("lblPatInfo_%1").arg(i), fraPatInfo);
    auto* patient = new QGridLayout;
    patient->addWidget(new QLabel(QStringLiteral("Name"), fraPatInfo), 0, 0);
    patient->addWidget(lblPatInfo[2], 0, 1);
    auto* admissionCaption = new QLabel(QStringLiteral("&Admission No."), fraPatInfo);
    // Without a buddy, QLabel would print the ampersand in the caption instead of treating it as a
    // shortcut mark.
    admissionCaption->setBuddy(lblPatInfo[9]);
    patient->addWidget(admissionCaption, 0, 2);
    patient->addWidget(lblPatInfo[9], 0, 3);
    patient->addWidget(new QLabel(QStringLiteral("Diagnosis"), fraPatInfo), 1, 0);
    patient->addWidget(lblPatInfo[3], 1, 1);
    patient->addWidget(new QLabel(QStringLiteral("Hospital No."), fraPatInfo), 1, 2);
    patient->addWidget(lblPatInfo[0], 1, 3);
    patient->setColumnStretch(1, 2);
    patient->setColumnStretch(3, 1);

    const char* captions[5] = {"1.   Emotional/Adjustment Problem", "2.  After Care Treatment",
                               "3. Dialysis and Transplant Orientation", "4. Financial Problem",
                               "5. Others: Please Specify"};
    for (int i = 0; i < 5; ++i) {
        chk[i] = new QCheckBox(QString::fromLatin1(captions[i]), fraPatInfo);
        // Object names count from 1 and the array from 0: chk[4], the "Others" box, is named chk5.
        chk[i]->setObjectName(QStringLiteral("chk%1").arg(i + 1));
    }
    txtOthers = new QLineEdit(fraPatInfo);
    txtOthers->setObjectName(QStringLiteral("txtOthers"));

    auto* reasons = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Reason for Referral:"), fraPatInfo);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    reasons->addWidget(heading);
    reasons->addWidget(chk[0]);
    reasons->addWidget(ReferralDetail(QStringLiteral("a. Inability to follow diet/restriction/medical advises"), fraPatInfo));
    reasons->addWidget(ReferralDetail(QStringLiteral("b. Aggresiveness/Stubborness/Demanding traits"), fraPatInfo));
    reasons->addWidget(chk[1]);
    reasons->addWidget(ReferralDetail(QStringLiteral("a. Irregular Check-up"), fraPatInfo));
    reasons->addWidget(chk[2]);
    reasons->addWidget(chk[3]);
    reasons->addWidget(
        ReferralDetail(QStringLiteral("a. Socio-Economic Evaluation for Assistance on Discount and the Like"), fraPatInfo));
    reasons->addWidget(chk[4]);
    auto* others = new QHBoxLayout;
    others->addSpacing(36);
    others->addWidget(txtOthers);
    reasons->addLayout(others);

    auto* frame = new QVBoxLayout(fraPatInfo);
    frame->addLayout(patient);
    frame->addSpacing(8);
    frame->addLayout(reasons);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a QDialog are auto-default, so Enter in txtOthers could otherwise press
    // Save.
    for (QPushButton* b : {cmdSave, cmdClose}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraPatInfo);
    layout->addLayout(buttons);
    resize(640, 440);

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

// Mode 1 takes the ticks from CheckBox, Mode 2 takes the text from Others, and another value
// leaves the boxes as the constructor made them, unticked and empty.
void frmMSSReferral::Form_Load() {
    lblPatInfo[2]->setText(PName);
    lblPatInfo[3]->setText(Diagnosis);
    lblPatInfo[9]->setText(IDNo);
    lblPatInfo[0]->setText(HospNo);
    if (Mode == 1) {
        for (int i = 0; i < 5; ++i) chk[i]->setChecked(CheckBox[i] != 0);
        // Mode 1 brings no text along, so if CheckBox[4] ticks the fifth box, the user still has
        // to type the reason before the save goes through.
        txtOthers->clear();
    } else if (Mode == 2) {
        for (QCheckBox* box : chk) box->setChecked(false);
        txtOthers->setText(Others);
    }
    cmdSave->setVisible(!ViewMode);
    // Disabling the group box disables its children too; Close lies outside it and stays usable.
    fraPatInfo->setEnabled(!ViewMode);
    // This comes after the Mode branches so that the stored ticks and text replace whatever those
    // branches put in.
    if (ViewMode) LoadSavedReferral();
}

void frmMSSReferral::LoadSavedReferral() {
    try {
        db::Recordset rs = Db().Open(QStringLiteral("SELECT Diagnosis, Tick1, Tick2, Tick3, Tick4, Tick5, Others FROM "
                                                    "Station..tbNurseMSSReferral WHERE Idnum = ? and ReferralNo = ?"),
                                     {IDNo, ReferralNo});
        // With no matching row the boxes keep what Form_Load gave them, and nothing is reported.
        if (rs.Eof()) return;
        txtOthers->setText(rs.Fields(QStringLiteral("Others")).Text());
        // Tick1 goes to chk[0] and Tick5 to chk[4]. A box is ticked by an exact Y; an N or an
        // empty field clears it.
        for (int i = 0; i < 5; ++i)
            chk[i]->setChecked(rs.Fields(QStringLiteral("Tick%1").arg(i + 1)).Text() == QLatin1String("Y"));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmMSSReferral::cmdSave_Click() {
    if (ViewMode) return;
    // A reason of blanks counts as none here, although the text itself is sent untrimmed.
    if (chk[4]->isChecked() && text::Trim(txtOthers->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please specify other reasons."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    // An empty answer ends the save before anything is written and leaves the dialog open with its
    // entries.
    if (text::Trim(validation::AskUser()).isEmpty()) return;
    // The order is the procedure's parameter order: three patient values, five Y/N ticks, then
    // reason, user and station, which makes the eleven placeholders.
    db::Params values{lblPatInfo[9]->text(), HospNo, Diagnosis};
    for (QCheckBox* box : chk) values << (box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    // The reason goes as typed, blanks and apostrophes included.
    values << txtOthers->text() << ValidatedUserID << StationCode;
    try {
        Db().Execute(QStringLiteral("Station..SaveNurseMSSReferral ?,?,?,?,?,?,?,?,?,?,?"), values);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        // After a failed save the dialog stays open, so the entries can be sent again.
        return;
    }
    ui::MsgBox(QStringLiteral("You have successfully saved referral request to MSS."), ui::Buttons::OKOnly,
               QStringLiteral("Notification"), ui::Icon::Information);
    accept();
}

void frmMSSReferral::cmdClose_Click() {
    reject();
}

// Both accept and reject pass through here. The base class runs first, so the result is set and
// the dialog hidden before the form is unloaded.
void frmMSSReferral::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}

/*
 * Shows the precautions on a patient's record, unlocks them for editing on request and writes them
 * back. One button serves both steps: the first press unlocks the text, later presses start the
 * save. Save asks for confirmation and validation before it opens a transaction, then compares the
 * record with the text Form_Load read, updates it and logs the change. A refusal or failure leaves
 * the window open with the edited text still in it.
 */
#include "nursing/frmPrecautions.h"
#include "platform/ui/StoredText.h"
#include "chart/frmFinal.h"
#include "core/Lookup.h"
#include "core/PatientInfo.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "nursing/NursingRecords.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;

namespace {
// The second button's two captions: the window reads its state from the caption it set, not from the button.
const QString kEditCaption = QStringLiteral("Edit");
const QString kSaveCaption = QStringLiteral("Save");
} // namespace

frmPrecautions::frmPrecautions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrecautions"));
    setWindowTitle(QStringLiteral("Precautions Entry"));
    txtPrecautions = new QPlainTextEdit(this);
    txtPrecautions->setObjectName(QStringLiteral("txtPrecautions"));
    txtPrecautions->setReadOnly(true);
    txtPrecautions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QString captions[2] = {QStringLiteral("Close"), kEditCaption};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Index 1 is added first, so Edit stands to the left of Close.
    for (int i : {1, 0}) {
        cmdBtn[i] = new QPushButton(captions[i], this);
        cmdBtn[i]->setObjectName(QStringLiteral("cmdBtn_%1").arg(i));
        // Keeps Enter from pressing either button by way of the dialog's default handling.
        cmdBtn[i]->setAutoDefault(false);
        buttons->addWidget(cmdBtn[i]);
        connect(cmdBtn[i], &QPushButton::clicked, this, [this, i] { cmdBtn_Click(i); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Please review the precautions that should be taken for the patient."), this));
    layout->addWidget(new QLabel(QStringLiteral("Precaution details:"), this));
    layout->addWidget(txtPrecautions);
    layout->addLayout(buttons);
    resize(460, 300);
}

void frmPrecautions::Form_Load() {
    // Kept as read from the record, not as the box returns it, because Save compares it with the
    // record's column.
    stored_ = GetPatientPrecautions(nursing::Chart().txtId->text());
    ui::ShowText(txtPrecautions, stored_);
}

void frmPrecautions::cmdBtn_Click(int Index) {
    if (Index == 0) {
        reject();
        return;
    }
    // The caption itself is the state: while it equals kEditCaption a press unlocks the text, and
    // afterwards it saves. Nothing sets it back, so after a failed save the next press tries the
    // save again. Any other caption given to this button would skip the unlocking step.
    if (cmdBtn[1]->text() == kEditCaption) {
        txtPrecautions->setReadOnly(false);
        txtPrecautions->setFocus();
        cmdBtn[1]->setText(kSaveCaption);
        return;
    }
    Save();
}

void frmPrecautions::Save() {
    // Any answer but Yes ends the save before the user is asked to validate and before the
    // database is touched.
    if (ui::MsgBox(QStringLiteral("You are about to save the changes made. Do you want to continue?"),
                   ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Information) != ui::Answer::Yes)
        return;
    if (validation::AskUser().isEmpty()) return;
    const QString precautions = ui::TextOf(txtPrecautions);
    try {
        const QString idNum = nursing::Chart().txtId->text();
        // Out-patients and in-patients have separate history tables. The name chosen here serves
        // both the comparison and the update, so the row that is checked is in the table that is
        // written.
        const QString table = lookup::IsOutPatientNumber(idNum) ? QStringLiteral("tbOutPatientHistory")
                                                                : QStringLiteral("tbPatientHistory");
        // The row is read with a lock inside the transaction, so that it cannot change between the
        // comparison and the update.
        db::Transaction work(Db());
        // Written only over the precautions as this window showed them, never over another station's since.
        const db::Recordset now = Db().OpenLocked(QStringLiteral("SELECT Precautions FROM PATIENT_DATA..") + table +
                                                      QStringLiteral(" WHERE IDNum = ?"),
                                                  {text::Trim(idNum)});
        // A missing row is let through on purpose: the update then changes no rows, and the nurse
        // gets the notice about the missing history record instead of one about another station.
        if (!now.Eof() && now.Fields(QStringLiteral("Precautions")).Text() != stored_) {
            // Rolled back first, so the lock is not held while the message is on screen.
            work.Rollback();
            ui::TellChangedAtAnotherStation(QStringLiteral("the precautions of this patient"));
            return;
        }
        const qint64 updated = Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..") + table +
                                                QStringLiteral(" SET Precautions = ? WHERE IDNum = ?"),
                                            {precautions, idNum});
        // The history row is the admission office's to create; without it nothing was saved, and the nurse is told.
        if (updated == 0) {
            work.Rollback();
            nursing::ShowNotice(QStringLiteral("The precautions were not saved: the patient's admission has no history "
                                               "record yet. Please refer to the Admission department."));
            return;
        }
        // Holds the whole new text but not the old one. It is written before the commit, so an
        // exception here keeps the commit from being reached.
        WriteStationLog(idNum, QStringLiteral("UPDATE PRECAUTIONS: ") + precautions, ValidatedUserID, StationCode);
        work.Commit();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    nursing::ShowNotice(QStringLiteral("Successfully updated precautions for the patient."));
    accept();
}

// Reached from Close and from a completed save alike, so the window is unloaded in both cases.
void frmPrecautions::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}

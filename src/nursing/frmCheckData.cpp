/*
 * Lets a nurse complete the admitting diagnosis, chief complaints and diet of the admission shown
 * in the open chart. Form_Load keeps two records of the starting point: the stored rows, to notice
 * another station's save, and the texts as shown, to notice the nurse's own edits. Save relies on
 * both, so loading has to come first. It writes through a single procedure and copies the result
 * into the chart only after the commit.
 */
#include "nursing/frmCheckData.h"
#include "platform/ui/StoredText.h"
#include "chart/frmFinal.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/Lookup.h"
#include "core/modGlobals.h"
#include "nursing/NursingRecords.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;

frmCheckData::frmCheckData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCheckData"));
    setWindowTitle(QStringLiteral("Please Enter the Missing Information"));
    auto* layout = new QVBoxLayout(this);
    const char* frames[2] = {"Admitting Diagnosis", "Chief Complaints"};
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QGroupBox(QString::fromLatin1(frames[i]), this);
        txtEntry[i] = new QPlainTextEdit(frame);
        txtEntry[i]->setObjectName(QStringLiteral("txtEntry_%1").arg(i));
        txtEntry[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on to the next box instead of putting a tab character into the stored text.
        txtEntry[i]->setTabChangesFocus(true);
        (new QVBoxLayout(frame))->addWidget(txtEntry[i]);
        layout->addWidget(frame);
    }
    auto* dietFrame = new QGroupBox(QStringLiteral("Diet Name"), this);
    for (int i = 0; i < 2; ++i) {
        txtDiet[i] = new QLineEdit(dietFrame);
        txtDiet[i]->setObjectName(QStringLiteral("txtDiet_%1").arg(i));
        // The index is captured by value, because the loop variable is gone by the time a key
        // arrives.
        ui::OnKeyPress(txtDiet[i], [this, i](int& key) { txtDiet_KeyPress(i, key); });
    }
    // The diet comes from the hospital's diet list, so the chart never shows a diet that was not ordered.
    txtDiet[0]->setReadOnly(true);
    txtDiet[0]->setPlaceholderText(QStringLiteral("Enter or ... to pick the diet"));
    // The hidden box carries the diet's code beside the visible name. LookUpDiet sets the two
    // together, and Save compares and writes only the code.
    txtDiet[1]->hide();
    cmdDiet = new QPushButton(QStringLiteral("..."), dietFrame);
    cmdDiet->setObjectName(QStringLiteral("cmdDiet"));
    // Keeps Enter in this dialog from pressing the lookup button by default; the diet box handles
    // Enter itself.
    cmdDiet->setAutoDefault(false);
    cmdDiet->setFixedWidth(32);
    connect(cmdDiet, &QPushButton::clicked, this, [this] { cmdDiet_Click(); });
    auto* diet = new QHBoxLayout(dietFrame);
    diet->addWidget(txtDiet[0]);
    diet->addWidget(cmdDiet);
    layout->addWidget(dietFrame);

    auto* buttons = nursing::SaveCloseButtons(this, "cmdOption", cmdOption, [this](int i) { cmdOption_Click(i); });
    layout->addLayout(buttons);
    ui::KeyPreview(this).DropApostrophe();
    resize(480, 420);
}

namespace {
// What the save writes, as stored for the admission or the out-patient visit.
const QString kStoredHistory = QStringLiteral(
    "SELECT AdmDiagnosis, ChiefComplaint FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ? "
    "UNION ALL SELECT AdmDiagnosis, ChiefComplaint FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?");
// Kept apart from the history query, so a diet changed elsewhere can be ignored when the nurse
// picked none here.
const QString kStoredDiet = QStringLiteral("SELECT DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?");
} // namespace

void frmCheckData::Form_Load() {
    const QString id = text::Trim(nursing::Chart().txtId->text());
    // Taken before the boxes are filled. A save landing in between then makes the later check
    // fail, rather than being overwritten unseen. The ID is passed twice because the query has one
    // question mark for each of its two tables.
    seenHistory_ = db::SeenValues(Db().Open(kStoredHistory, {id, id}));
    seenDiet_ = db::SeenValues(Db().Open(kStoredDiet, {id}));
    auto& admission = PatientRecord().Admission();
    admission.Refresh();
    ui::ShowText(txtEntry[0], admission.History.admittingdiagnosis);
    ui::ShowText(txtEntry[1], admission.History.ChiefComplaint);
    // Read back from the boxes rather than taken from the record, so a difference made by showing
    // the text does not count as an edit.
    loadedEntries_ = {ui::TextOf(txtEntry[0]), ui::TextOf(txtEntry[1])};
    const frmFinal& chart = nursing::Chart();
    txtDiet[0]->setText(chart.txtAdiet->text());
    // Saved as it is unless the nurse picks another diet.
    txtDiet[1]->setText(lookup::FirstText(
        QStringLiteral("SELECT ISNULL(DietID, '') AS DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
        {text::Trim(chart.txtId->text())}, QStringLiteral("DietID")));
    // The reference for Save: a diet counts as picked only when the code differs from this one.
    loadedDietID_ = txtDiet[1]->text();
}

void frmCheckData::cmdDiet_Click() {
    LookUpDiet(QString());
}

void frmCheckData::txtDiet_KeyPress(int Index, int& KeyAscii) {
    // Only Enter in the visible name box starts a lookup; other keys pass through untouched.
    if (Index != 0 || KeyAscii != 13) return;
    KeyAscii = 0;
    LookUpDiet(txtDiet[0]->text());
}

void frmCheckData::LookUpDiet(const QString& text) {
    auto search = components::SharedCodeSearch();
    // When nothing is chosen, both boxes keep their values, so name and code still belong
    // together.
    if (!search->SearchListing(text, components::clsCodeSearch::DietListing)) return;
    txtDiet[0]->setText(search->DietRecord().Diet);
    txtDiet[1]->setText(search->DietRecord().ResultCode);
}

void frmCheckData::cmdOption_Click(int Index) {
    if (Index == 1) {
        reject();
        return;
    }
    Save();
}

// Skips the write when nothing was edited, otherwise checks the stored rows and updates them in
// one transaction. Every failure returns with the dialog open and the entries kept.
void frmCheckData::Save() {
    // Declared outside the try block because the chart is updated after it, once the save has gone
    // through.
    frmFinal* chart = nullptr;
    QString diet;
    try {
        chart = &nursing::Chart();
        const QString idNum = chart->txtId->text();
        const QString id = text::Trim(idNum);
        // A diet the nurse did not pick here is left as ordered (an empty code keeps it): one another station
        // posted meanwhile stays.
        const bool dietPicked = txtDiet[1]->text() != loadedDietID_;
        // Nothing changed: nothing to write, and the chart already shows it.
        if (!dietPicked && QStringList{ui::TextOf(txtEntry[0]), ui::TextOf(txtEntry[1])} == loadedEntries_) {
            accept();
            return;
        }
        db::Transaction work(Db());
        const bool historyAsSeen = db::StillAsSeen(Db(), kStoredHistory, {id, id}, seenHistory_);
        const bool dietAsSeen = db::StillAsSeen(Db(), kStoredDiet, {id}, seenDiet_);
        // A changed history always stops the save, since both texts are written each time. A
        // changed diet stops it only when this save would replace it.
        if (!historyAsSeen || (dietPicked && !dietAsSeen)) {
            work.Rollback();
            ui::TellChangedAtAnotherStation(QStringLiteral("the admission data of this patient"));
            return;
        }
        Db().Execute(QStringLiteral("STATION..Nurse_UpdatePatientHistory ?, ?, ?, ?"),
                     {idNum, dietPicked ? txtDiet[1]->text() : QString(), ui::TextOf(txtEntry[0]),
                      ui::TextOf(txtEntry[1])});
        work.Commit();
        // Read back after the commit, so the chart shows the diet actually stored, including one
        // posted by another station while this dialog was open.
        diet = nursing::StoredDietName(idNum);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    // The admitting diagnosis appears in two of the chart's boxes, and both must be updated to
    // stay the same.
    chart->txtADMDiagnosis->setText(ui::TextOf(txtEntry[0]));
    chart->txtDiagnosis->setText(ui::TextOf(txtEntry[0]));
    chart->txtChiefComplaints->setText(ui::TextOf(txtEntry[1]));
    chart->txtAdiet->setText(diet);
    accept();
}

// Accept, reject and closing the visible window all pass through here, so the form is unloaded
// whichever way it ends. The base class goes first, while the dialog is still registered.
void frmCheckData::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}

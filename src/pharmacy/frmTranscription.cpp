/*
 * Records a patient's pharmacy orders as transcription notes and lets a pending note be revoked.
 * The entry window hands its layout and rules to the RequestEntry base, fills a read-only header
 * from the open chart, and in Save writes the complete rows under one new assessment number. The
 * status window lists the admission's notes; Revoke reads the chosen note again under lock before
 * it changes anything, then reloads the list. Both windows take the patient from the chart, and
 * both unload themselves in done.
 */
#include "pharmacy/frmTranscription.h"
#include "chart/frmFinal.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/modGlobals.h"
#include "pharmacy/AdministrationSupport.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Units.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

using namespace modGlobals;

namespace {

void Tell(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), icon);
}

// What one line of the status list says of a note.
struct NoteStatus {
    // Holds the trimmed text of grid columns 3, 5 and 7 of the status list; number is the
    // assessment number, which several notes can share.
    QString code, number, status;
};

// The status list's fields, from the note's number to its status.
constexpr int kListedFields = 7;

} // namespace

namespace pharmacy {

RequestLayout TranscriptionLayout() {
    RequestLayout l;
    l.name = QStringLiteral("frmTranscription");
    l.caption = QStringLiteral("PHARMACY TRANSCRIPTION NOTES");
    l.notSaved = QStringLiteral("The transcription notes were not saved.");
    l.revenue = QStringLiteral("PH");
    l.location = QStringLiteral("20");
    // Three columns have no heading and zero width. Save still reads Amount and GenericFlag from
    // them by role, so they must stay in the layout although the user never sees them.
    l.columns = {
        {Role::Number, QStringLiteral("#"), 300, 0},
        {Role::Code, QStringLiteral("Code"), 800, 5, false,
         QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>.")},
        {Role::Description, QStringLiteral("Item Description"), 3200, 35},
        {Role::DosageCode, QStringLiteral("Dosage"), 800, 8, false,
         QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>.")},
        {Role::Quantity, QStringLiteral("Quantity"), 1000, 3, true,
         QStringLiteral("Type Quantity to request then Press <Enter>.")},
        {Role::Amount, QString(), 0, 3, true},
        {Role::Remarks, QStringLiteral("Remarks"), 2500, 30, false,
         QStringLiteral("Type Addition Remarks and then Press <Enter>.")},
        {Role::GenericFlag, QString(), 0, 0},
        {Role::UnitPrice, QString(), 0, 0},
    };
    // From here on the layout switches off or rewords what the shared request engine does, so a
    // change here touches the transcription window alone.
    l.rules.followsStatMode = false;
    l.rules.pdFirstNotice = false;
    l.rules.wardRequestChecks = false;
    l.rules.closeAsks = false;
    l.rules.saveError.clear(); // its failures show the common error message
    l.rules.nothingToSave = QStringLiteral("Please enter the medicines to transcribe.");
    l.rules.duplicateItem = QStringLiteral("Can't request the same medicine.");
    l.rules.inactiveItem = QStringLiteral("Record is inactive. Please check build of items.");
    l.rules.inactivePicked = QStringLiteral("Record is inactive. Please check build file of items.");
    l.rules.loadPrompt = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>.");
    l.rules.f3Asks = false;
    l.rules.deleteQuestion = QStringLiteral("Are you sure to delete the request?");
    l.rules.refusalKeepsRow = true;
    l.rules.quantityRefusal = RequestRules::QuantityRefusal::KeepShown;
    // Notes take what the order says, halves included; the catalogue is asked by code alone.
    l.rules.wholeQuantity = false;
    l.rules.searchByCodeOnly = true;
    // Notes paid in cash at the counter: no pending or cash-basis checks, no company price, no notice.
    l.rules.pendingChecks = false;
    l.rules.restrictedCheck = false;
    l.rules.companyPrice = false;
    l.rules.highAlertNotice = false;
    return l;
}

} // namespace pharmacy

// The base builds the entry grid from the layout first; the header and the list button are then
// fitted around it. The header's edit pointers have no initial value in the class, so each one
// must be set here.
frmTranscription::frmTranscription(QWidget* parent) : RequestEntry(pharmacy::TranscriptionLayout(), parent) {
    auto* header = new QGroupBox(this);
    auto* grid = new QGridLayout(header);
    // Each logical column takes two grid columns, the label and then its field: col 2 puts the
    // label in grid column 4 and the field in 5. The edit is passed by reference to the pointer,
    // so the call fills the member itself.
    const auto box = [&](QLineEdit*& edit, const char* name, const char* label, int row, int col) {
        edit = new QLineEdit(header);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        // Only the diagnosis uses row 4; its field starts in grid column 1 and spans five, which
        // reaches column 5, the last one the other rows use.
        grid->addWidget(new QLabel(QLatin1String(label), header), row, col * 2);
        // The diagnosis takes the whole row.
        grid->addWidget(edit, row, col * 2 + 1, 1, row == 4 ? 5 : 1);
        grid->setColumnStretch(col * 2 + 1, 1);
    };
    box(txtPatient, "txtPatient", "Patient Name", 0, 0);
    box(txtId, "txtId", "Admission #", 0, 1);
    box(txtAccount, "txtAccount", "Account #", 0, 2);
    box(txtPno, "txtPno", "Hospital #", 1, 0);
    box(txtRoom, "txtRoom", "Room #", 1, 1);
    box(txtAssessment, "txtAssessment", "Assessment #", 1, 2);
    box(txtSex, "txtSex", "Sex", 2, 0);
    box(txtAge, "txtAge", "Age", 2, 1);
    box(txtStatus, "txtStatus", "Status", 2, 2);
    box(txtDoctor1, "txtDoctor1", "Admitting Dr.", 3, 0);
    box(txtDoctor2, "txtDoctor2", "Attending Dr.", 3, 1);
    box(txtDateAdmitted, "txtDateAdmitted", "ADM Date", 3, 2);
    box(txtDiagnosis, "txtDiagnosis", "Diagnosis", 4, 0);
    cmdList = new QPushButton(QStringLiteral("List of Pending Transcription Notes"), this);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdList->setAutoDefault(false); // Enter belongs to the entry grid's box
    // The header goes above and the button below what the base has laid out. This relies on the
    // base using a QVBoxLayout; with another layout neither would be placed by it.
    if (auto* layoutBox = qobject_cast<QVBoxLayout*>(layout())) {
        layoutBox->insertWidget(0, header);
        layoutBox->addWidget(cmdList, 0, Qt::AlignRight);
    }
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    resize(ui::TwipsToPixels(12000), ui::TwipsToPixels(9000));
}

// The base loads first, then the header is copied once from the open chart; later changes in the
// chart do not reach it. Throws when no chart is open, so the opener has to handle that.
void frmTranscription::Form_Load() {
    RequestEntry::Form_Load();
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (!chart) throw std::runtime_error("The patient's chart is not open.");
    txtPatient->setText(chart->txtPatient->text());
    txtId->setText(chart->txtId->text());
    // The account number comes from the patient record, while the other filled fields are copied
    // from the chart's own boxes.
    txtAccount->setText(PatientRecord().Admission().Account.AccountNumber);
    txtRoom->setText(chart->txtRoom->text());
    txtSex->setText(chart->txtSex->text());
    txtAge->setText(chart->txtAge->text());
    txtDoctor1->setText(chart->txtDoctor1->text());
    txtPno->setText(chart->txtPno->text());
    // Stays blank until Save has committed, since the number is only taken from the counter there.
    txtAssessment->clear();
    txtStatus->setText(chart->txtStatus->text());
    txtDoctor2->setText(chart->txtDoctor2->text());
    txtDateAdmitted->setText(chart->txtDateAdmitted->text());
    txtDiagnosis->setText(chart->txtADMDiagnosis->text());
    // Runs after the texts are set, because the width is fitted to what each box holds.
    for (QLineEdit* box : {txtPatient, txtDoctor1, txtDoctor2, txtDateAdmitted, txtDiagnosis}) ui::WidenToText(box);
}

void frmTranscription::cmdList_Click() {
    ui::OpenWindow(QStringLiteral("frmTranscriptionStatus"));
}

// Writes all complete rows or none. Returns false, with the window left open and the entries in
// place, when there is nothing to save or a step throws; on success it closes the window and
// returns true.
bool frmTranscription::Save() {
    using pharmacy::Role;
    // Row 0 holds the headings, so the search starts at 1. Incomplete rows are skipped without a
    // message as long as at least one row is complete.
    std::vector<int> rows;
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (CompleteRow(r)) rows.push_back(r);
    // Nothing to transcribe is said so, never saved as a transcription without notes.
    if (rows.empty()) {
        Tell(QStringLiteral("There is no complete transcription to save. Each medicine needs its code, dosage and "
                            "quantity."));
        return false;
    }
    // Done before the transaction opens, so a failure here leaves the assessment counter
    // untouched. Every note of the save then carries the same ServerNow.
    try {
        RefreshServerDate();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    const QString doctor = PatientRecord().Admission().AttendingDoctor1.Code;
    // Without a signed-in user the notes are saved with an empty employee code.
    const QString user = CurrentUser ? CurrentUser->EmployeeCode : QString();
    QString number;
    try {
        // Commit is reached only after the last row is written; an exception in between skips it,
        // for the counter as well as for the notes.
        db::Transaction work(Db());
        // The number is taken and the counter advanced in one step inside the save: two stations never share one.
        if (Db().Execute(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = AssessmentNum + 1")) != 1)
            throw std::runtime_error("The assessment number counter (BILLING..tbAssessmentNum) must hold one row; "
                                     "please notify the Billing staff.");
        // The read must follow the update in the same transaction, whose lock on the row keeps
        // other stations waiting. The number taken is the value before the step: a counter at 41
        // becomes 42, the query gives 41 and the notes get "AS41".
        const db::Recordset taken =
            Db().OpenLocked(QStringLiteral("SELECT TOP 1 AssessmentNum - 1 AS Taken FROM BILLING..tbAssessmentNum"));
        number = QStringLiteral("AS") + QString::number(taken.Fields(QStringLiteral("Taken")).Int());
        for (int r : rows) {
            // The values are bound by position, twenty marks to twenty values, so adding or moving
            // one means changing the procedure's parameters in the same order. One call is made
            // for each row, all with the same assessment number.
            Db().Execute(QStringLiteral("STATION..sp_Nurse_SaveTranscriptionNote ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?"),
                         {txtPno->text(),
                          txtId->text(),
                          QStringLiteral("I"),
                          Cell(r, Role::Code),
                          Cell(r, Role::Amount),
                          Cell(r, Role::Quantity),
                          Cell(r, Role::DosageCode),
                          QStringLiteral(" "),
                          ServerNow,
                          QStringLiteral("PH"),
                          doctor,
                          QStringLiteral(" "),
                          user,
                          Cell(r, Role::Remarks),
                          Cell(r, Role::Description),
                          StationCode,
                          QStringLiteral("Y"),
                          text::Trim(Cell(r, Role::GenericFlag)),
                          number,
                          txtRoom->text()});
        }
        work.Commit();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    // Shown only now, so that a number whose save failed never appears in the header.
    txtAssessment->setText(number);
    Tell(QStringLiteral("Transcription successfully saved."));
    // accept ends in done, which unloads the window, so nothing after it may use the window's
    // members.
    accept();
    return true;
}

// QDialog sends both accept and reject through done, which makes this the one place to unload the
// window for either way of closing.
void frmTranscription::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}

// ---- the status list ----------------------------------------------------------------------------------------------

frmTranscriptionStatus::frmTranscriptionStatus(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTranscriptionStatus"));
    setWindowTitle(QStringLiteral("Transcription Status"));
    MSHFlexAssess = new ui::FlexGrid(this);
    MSHFlexAssess->setObjectName(QStringLiteral("MSHFlexAssess"));
    auto* note = new QLabel(QStringLiteral("Double click the request to cancel/revoke."), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    // The lambda captures i by value, so each button passes its own index to cmdOption_Click: 0
    // revokes and 1 closes.
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(i == 0 ? "&Revoke" : "&Close"), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        buttons->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MSHFlexAssess, 1);
    layout->addLayout(buttons);
    resize(ui::TwipsToPixels(11500), ui::TwipsToPixels(5000));
    // The clicked cell's position is not passed on; Revoke works on the grid's current row.
    connect(MSHFlexAssess, &QTableWidget::cellDoubleClicked, this, [this] { MSHFlexAssess_DblClick(); });
}

// Also called by Revoke to refresh the list, so it resets the grid completely each time. Database
// errors are left to the caller.
void frmTranscriptionStatus::Form_Load() {
    {
        MSHFlexAssess->ClearData();
        MSHFlexAssess->SetCols(8);
        // One heading row and one blank row, the state the grid keeps until the notes are bound.
        MSHFlexAssess->SetRows(2);
        const char* headings[] = {" ",           "TRANSNUM", "PATIENT NAME", "CODE",
                                  "DESCRIPTION", "ASSESS #", "AMOUNT",       "STATUS"};
        // The amount column has zero width but still takes its place, so STATUS remains column 7,
        // where Revoke reads it.
        const int widths[] = {1, 1000, 3500, 600, 2650, 1000, 0, 2000};
        for (int c = 0; c < 8; ++c) {
            MSHFlexAssess->SetTextMatrix(0, c, QLatin1String(headings[c]));
            MSHFlexAssess->SetColWidth(c, widths[c]);
        }
    }
    const db::Recordset notes = Db().Open(QStringLiteral("STATION..sp_Nurse_TranscriptionStatus ?"),
                                          {text::Trim(pharmacy::ReadChartPatient().IdNum)});
    pharmacy::BindRows(*MSHFlexAssess, notes);
    // With no notes both the grid and the Revoke button are disabled, which leaves Close as the
    // only button.
    const bool any = !notes.Empty();
    MSHFlexAssess->setEnabled(any);
    cmdOption[0]->setEnabled(any);
}

void frmTranscriptionStatus::cmdOption_Click(int Index) {
    if (Index == 1) {
        reject();
        return;
    }
    Revoke();
}

void frmTranscriptionStatus::MSHFlexAssess_DblClick() {
    Revoke();
}

// Refuses on the listed status first, asks, then repeats the check against the database inside a
// transaction, because time passes while the question is open. Both the button and a double click
// come here.
void frmTranscriptionStatus::Revoke() {
    const int row = MSHFlexAssess->Row();
    // Row 0 is the heading, and an empty code marks the blank row of an empty list.
    if (row < 1 || MSHFlexAssess->TextMatrix(row, 3).isEmpty()) return;
    const QString idNum = text::Trim(pharmacy::ReadChartPatient().IdNum);
    const NoteStatus picked{text::Trim(MSHFlexAssess->TextMatrix(row, 3)),
                            text::Trim(MSHFlexAssess->TextMatrix(row, 5)),
                            text::Trim(MSHFlexAssess->TextMatrix(row, 7))};
    // Shows the reason and returns true when the status rules out a revocation. It serves the
    // listed status and later the one read again; any status that begins with "OR" counts as
    // processed, so "OR123" is refused.
    const auto refuses = [](const QString& status) {
        if (status == u"REVOKED") {
            Tell(QStringLiteral("Can't revoke this transcription. It is already been REVOKED."), ui::Icon::Exclamation);
            return true;
        }
        if (status.left(2) == u"OR") {
            Tell(QStringLiteral("Can't revoke this transcription. It is already been PROCESSED BY the PHARMACY."),
                 ui::Icon::Exclamation);
            return true;
        }
        return false;
    };
    if (refuses(picked.status)) return;
    // What the list showed of the note her question is about: it is revoked only while it still reads so.
    const QString transNum = text::Trim(MSHFlexAssess->TextMatrix(row, 1));
    // Taken before the question is asked, so the later comparison is with exactly what the user
    // saw.
    const QStringList shown = pharmacy::ListedRow(*MSHFlexAssess, row, kListedFields);
    if (ui::MsgBox(QStringLiteral("Are you sure to revoke this transcription?"), ui::Buttons::YesNo,
                   QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
        return;
    QString statusNow;
    // Starts as Deleted and stays so if no row matches. A match clears it, and a match whose
    // fields differ from the listed ones sets Changed; only an empty value allows the revocation.
    std::optional<ui::Elsewhere> elsewhere = ui::Elsewhere::Deleted;
    bool revoked = false;
    try {
        db::Transaction work(Db());
        // The cashier may have taken the payment, or another station changed the note, since the list was read.
        const db::Recordset notes = Db().OpenLocked(QStringLiteral("STATION..sp_Nurse_TranscriptionStatus ?"), {idNum});
        for (qsizetype r = 0; r < notes.RecordCount(); ++r) {
            const auto& fields = notes.RowAt(r);
            // A note is identified by transaction number, code and assessment number together. The
            // grid has a blank first column, so field n of the answer is grid column n + 1: fields
            // 0, 2 and 4 are columns 1, 3 and 5.
            if (text::Trim(fields[0].toString()) != transNum || text::Trim(fields[2].toString()) != picked.code ||
                text::Trim(fields[4].toString()) != picked.number)
                continue;
            statusNow = text::Trim(fields[6].toString());
            elsewhere.reset();
            // The whole listed row is compared, not just the status, so a changed amount stops the
            // revocation too although its column is hidden.
            if (pharmacy::AnswerRow(notes, r) != shown) elsewhere = ui::Elsewhere::Changed;
        }
        if (!elsewhere && statusNow != u"REVOKED" && statusNow.left(2) != u"OR") {
            Db().Execute(QStringLiteral("STATION..sp_Nurse_RevokeTranscriptionNotes ?, ?, ?"),
                         {idNum, picked.code, picked.number});
            work.Commit();
            revoked = true;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    // The transaction object is already out of scope here, so no message waits for an answer
    // inside it. The specific refusal comes first; the general notice follows only if the status
    // gave no reason, as with a deleted note, whose statusNow is still empty.
    if (!revoked && !refuses(statusNow) && elsewhere)
        ui::TellChangedBeforeItWent(QStringLiteral("this transcription"), ui::Gone::Revoked, *elsewhere);
    // Reloads whether or not the note was revoked, so the list shows the state that caused a
    // refusal. A failed reload is reported but does not undo a committed revocation.
    try {
        Form_Load();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Close and Escape both arrive here through reject, so the window is unloaded either way.
void frmTranscriptionStatus::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}

// The sheet's save and print, the home care plan with its templates, and the follow-up doctor lookups.
#include "components/clsCodeSearch.h"
#include "platform/ui/StoredText.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "discharge/clsSearcher.h"
#include "discharge/instructions/frmDCRInstructionMedicationSheet.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnsavedEntries.h"
#include "shell/ReportWrapper.h"
#include "platform/text/ZoneFree.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

using namespace modGlobals;

namespace {

// Shared by both saves for their plain notices; failures go through ShowErrorMessage instead.
void Notify(const QString& message) {
    ui::MsgBox(message, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
}

// A date picker's day as the station stores it: midnight of that day, never the workstation's own date format.
QDateTime StoredDay(const QDateEdit* picker) { return text::ZoneFree(picker->date(), QTime(0, 0)); }

// The doctor the lookup found, as "Lastname, Firstname".
QString PickedDoctor() {
    // Call this only after FindDoctor has returned true: it uses CodeSearch without a check and
    // reads the record that search left behind.
    const components::clsDoctorRecord& d = CodeSearch->DoctorRecord();
    return d.Lastname.trimmed() + QStringLiteral(", ") + d.FirstName.trimmed();
}

// Without a CodeSearch object the test stops at the first operand and returns false, so callers
// handle it just like a search that gave no doctor. True means PickedDoctor may be read.
bool FindDoctor(const QString& typed) {
    return CodeSearch && CodeSearch->SearchListing(typed.trimmed(), components::clsCodeSearch::DoctorListing);
}

} // namespace

// ---- the sheet -------------------------------------------------------------------------------------------------

bool frmDCRInstructionMedicationSheet::SheetChanged() const {
    // Both sides are trimmed, so "Rest " against a loaded "Rest" is no change.
    const auto differs = [](const QString& typed, const QString& loaded) { return typed.trimmed() != loaded.trimmed(); };
    if (differs(ui::TextOf(txtDCRInstructions), LoadedInstructions)) return true;
    if (differs(txtCheckUp->text(), LoadedCheckUpTo)) return true;
    // The new layout takes the follow-up from a date picker, so its day is formatted first and
    // LoadedCheckUpInOn must hold the same text format. Medications are not compared here, because
    // this layout saves them separately through SaveDischargeMedications.
    if (IsNew()) return differs(text::FormatDate(dtpFollowUp->date()), LoadedCheckUpInOn);
    return differs(ui::TextOf(txtDCRMedications), LoadedMedications) ||
           differs(txtCheckInOn->text(), LoadedCheckUpInOn);
}

// Index 0 closes without saving. Any other index checks the required boxes, asks for confirmation,
// saves and then hands over to AfterSheetSaved, where 2 closes and the rest print. Each early
// return leaves the window open with the entries as typed.
void frmDCRInstructionMedicationSheet::lblExit_Click(int index) {
    if (index == 0) {
        close();
        return;
    }
    // An unchanged sheet is still saved; the result only travels to the procedure as its eighth
    // argument.
    const bool changed = SheetChanged();
    // The new layout requires the instructions alone; the other one also requires the medications
    // box. Text made only of blanks counts as empty.
    if (IsNew()) {
        if (ui::TextOf(txtDCRInstructions).trimmed().isEmpty()) {
            Notify(QStringLiteral("Please enter discharge instructions."));
            return;
        }
    } else if (ui::TextOf(txtDCRInstructions).trimmed().isEmpty() ||
               ui::TextOf(txtDCRMedications).trimmed().isEmpty()) {
        Notify(QStringLiteral("Please enter discharge instructions and discharge medications."));
        return;
    }
    // Asked after the required boxes are checked, so the user never confirms a save that would
    // then be turned down for a missing entry.
    if (!validation::AskUserUntilAccepted(QStringLiteral("Selected transaction(s) will not be saved! \n"
                                                         "Are you sure you want to save Discharge Instructions and "
                                                         "Medications?")))
        return;

    // The sheet and its take-home medicines land together or not at all.
    bool changedElsewhere = false;
    try {
        // Declared inside the try block, so it is gone before the notice and the direct
        // AfterSheetSaved call below. The index is captured by value, which keeps the callback
        // independent of this call's locals.
        const ui::OwnSave own(this, [this, index] { AfterSheetSaved(index); });
        const QString user = ValidatedUserID.trimmed();
        // The values bind by position to the nine question marks of the call, so a new one must go
        // to the same place in both. The user fills two places, the fourth and the fifth.
        db::Params args{txtIDnum->text().trimmed(),
                        ui::TextOf(txtDCRInstructions).trimmed(),
                        IsNew() ? QString() : ui::TextOf(txtDCRMedications).trimmed(),
                        user,
                        user,
                        txtCheckUp->text().trimmed(),
                        IsNew() ? text::FormatDate(dtpFollowUp->date()) : txtCheckInOn->text().trimmed(),
                        changed,
                        SheetTransNum};
        QString call = QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet ?, ?, ?, ?, ?, ?, ?, ?, ?");
        // The diet is a tenth value that only the new layout sends. The extra question mark and
        // the extra argument have to be added together, or the counts no longer match.
        if (IsNew()) {
            call += QStringLiteral(", ?");
            args.append(txtDiet->text());
        }
        // Opened before the stored sheet is read back, so the comparison and the write belong to
        // one transaction. The new layout also compares its medicine rows, because it is about to
        // write those too.
        db::Transaction tx(Db());
        // Written only over the sheet as this window loaded it, never over one another station saved since.
        changedElsewhere =
            SheetAsStored(
                Db().OpenLocked(QStringLiteral("STATION..sp_Nurse_Get_DischargeInstructions_MedicationsSheet ?"),
                                {txtIDnum->text().trimmed()})) != StoredSheet ||
            (IsNew() && !db::StillAsSeen(Db(), kStoredMedications, {txtIDnum->text().trimmed()}, StoredMedications));
        // The flag carries the outcome out of the try block, so the message box appears after the
        // transaction has ended and does not hold it open while waiting for the user.
        if (changedElsewhere) {
            tx.Rollback();
        } else {
            Db().Execute(call, args);
            // Runs before the commit: if it throws, the commit is skipped for the sheet as well.
            if (IsNew()) SaveDischargeMedications();
            tx.Commit();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    if (changedElsewhere) {
        ui::TellChangedAtAnotherStation(QStringLiteral("the discharge instructions of this patient"));
        return;
    }
    // Reached only after a commit, since the failure and the changed-elsewhere paths have both
    // returned.
    Notify(QStringLiteral("Discharge Instructions and Medications successfully saved."));
    AfterSheetSaved(index);
}

// Runs once the sheet is stored. Index 2 closes without printing; any other index prints and
// reloads the window, which stays open.
void frmDCRInstructionMedicationSheet::AfterSheetSaved(int index) {
    if (index == 2) {
        close();
        return;
    }
    try {
        PrintSheet();
    } catch (const std::exception& e) {
        // The save is already committed at this point, so a print failure loses only the printout.
        // The return skips the reload.
        ShowErrorMessage(e);
        return;
    }
    Form_Load();
}

// Catches nothing itself, so a caller must be ready for a report that fails to open. The two
// layouts use different report files, and the values are passed in a fixed order, with the
// patient's name as a fourth value only for the older layout.
void frmDCRInstructionMedicationSheet::PrintSheet() {
    const QString id = txtIDnum->text().trimmed();
    if (IsNew()) {
        OpenReportFile(ReportFilePath(QStringLiteral("DischargeInstructions_MedicationSheetNew.rpt")),
                       {id, HospitalName, HospitalAddress});
        ShowReport(false, QString(), false, false);
        return;
    }
    // Opened for the chart's patient no list row was picked: the name comes from the patient's header.
    const QString name = ReportPatientName.isEmpty() ? txtName->text().trimmed() : ReportPatientName;
    OpenReportFile(ReportFilePath(QStringLiteral("DischargeInstructions_MedicationSheet.rpt")),
                   {id, HospitalName, HospitalAddress, name});
    ShowReport(false, QString(), false, true);
}

// ---- the home care plan ------------------------------------------------------------------------------------------

void frmDCRInstructionMedicationSheet::lblHomeCare_Click(int index) {
    // Index 0 closes without saving, 1 saves and prints, and any other index saves and closes.
    if (index == 0) {
        close();
        return;
    }
    if (!validation::AskUserUntilAccepted(QStringLiteral("Selected transaction(s) will not be saved! \n"
                                                         "Are you sure you want to save Home Care Plan record?")))
        return;
    {
        // The inner block ends this object before the notice is shown and AfterPlanSaved is called
        // directly.
        const ui::OwnSave own(this, [this, index] { AfterPlanSaved(index); });
        // No message is needed here, because SaveHomeCarePlan has already told the user why it
        // returned false.
        if (!SaveHomeCarePlan()) return;
    }
    Notify(QStringLiteral("Home care plan successfully saved."));
    AfterPlanSaved(index);
}

// Unlike the sheet, the plan's window closes after printing. If the print fails, the return comes
// before close(), so the window stays open over a plan that is already stored.
void frmDCRInstructionMedicationSheet::AfterPlanSaved(int index) {
    if (index == 1) {
        try {
            PrintPlan();
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
            return;
        }
    }
    close();
}

// Returns true only after the commit. Both ways of returning false show their own message first,
// so callers just stop.
bool frmDCRInstructionMedicationSheet::SaveHomeCarePlan() {
    try {
        db::Transaction tx(Db());
        // The plan replaces the stored one only as this window loaded it, never one another station saved since.
        if (!db::StillAsSeen(Db(), QStringLiteral("STATION..NurseHomeCarePlan_Retrieve ?"),
                             {txtAdmNum->text().trimmed()}, StoredPlan)) {
            // Rolled back before the message, so no transaction stays open while the box waits for
            // an answer.
            tx.Rollback();
            ui::TellChangedAtAnotherStation(QStringLiteral("the home care plan of this patient"));
            return false;
        }
        // Seventeen values for seventeen question marks, matched by position. The three dates go
        // through StoredDay, so a picker on 5 March is sent as 5 March 00:00.
        Db().Execute(QStringLiteral("STATION..Save_Nurse_HomeCarePlan ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                     {txtAdmNum->text(), txtName->text(), txtAge2->text(), StoredDay(dtpOrder),
                      ui::TextOf(txtActivityLevel), ui::TextOf(txtDietInstructions),
                      ui::TextOf(txtTreatments), ui::TextOf(txtObserve).trimmed(),
                      ui::TextOf(txtConsideration), txtDescID->text(), txtDoc->text(), StoredDay(dtDocDate),
                      txtReceivedBy->text(), StoredDay(dtReceivedDate), txtGuardian->text(), txtDiscNurse->text(),
                      ValidatedUserID.trimmed()});
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
}

// Like PrintSheet, it leaves errors to its caller and passes false as the last flag for the new
// layout and true for the older one.
void frmDCRInstructionMedicationSheet::PrintPlan() {
    OpenReportFile(ReportFilePath(QStringLiteral("NurseHomeCarePlan.RPT")),
                   {HospitalName.trimmed(), HospitalAddress.trimmed(), txtIDnum->text().trimmed()});
    ShowReport(false, QStringLiteral("Home Care Plan"), false, !IsNew());
}

// Enter opens the template picker, and clearing the key keeps it from being handled further. The
// picker lives on the stack and holds a reference to this sheet, which is sound because ShowModal
// returns before either goes away.
void frmDCRInstructionMedicationSheet::txtSearch_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    frmSearchHCP picker(*this, this);
    // The search text has to be in place before Form_Load, which runs the picker's only search
    // with it.
    picker.txtSearchStr->setText(txtSearch->text());
    picker.Form_Load();
    ui::ShowModal(picker);
}

// ---- follow-up doctor ----------------------------------------------------------------------------------------------

void frmDCRInstructionMedicationSheet::cmdShowdoctor_Click() {
    // When no doctor is found, the box keeps the typed text and the focus does not move.
    if (!FindDoctor(txtDoc->text())) return;
    txtDoc->setText(PickedDoctor());
    focusNextChild();
}

void frmDCRInstructionMedicationSheet::cmdSearchDoctor_Click() {
    // The pointer is tested first, so the box is not read when it does not exist.
    if (!txtCheckUp || !FindDoctor(txtCheckUp->text())) return;
    txtCheckUp->setText(PickedDoctor());
    focusNextChild();
}

// Enter looks the typed name up. A match replaces the text and keeps the focus here so the nurse
// can see it, whereas cmdSearchDoctor_Click moves on after a match.
void frmDCRInstructionMedicationSheet::txtCheckUp_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    if (FindDoctor(txtCheckUp->text())) {
        txtCheckUp->setText(PickedDoctor());
        txtCheckUp->setFocus();
        return;
    }
    // No such doctor: the typed name stands and the nurse moves on.
    focusNextChild();
}

// ---- the template picker -----------------------------------------------------------------------------------------

frmSearchHCP::frmSearchHCP(frmDCRInstructionMedicationSheet& sheet, QWidget* parent) : QDialog(parent), sheet_(sheet) {
    setObjectName(QStringLiteral("frmSearchHCP"));
    setWindowTitle(QStringLiteral("Search Home Care Plan"));
    auto* root = new QVBoxLayout(this);
    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    auto* top = new QHBoxLayout;
    top->addWidget(txtSearchStr, 1);
    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
    chkAutoSearch->setObjectName(QStringLiteral("chkAutoSearch"));
    top->addWidget(chkAutoSearch);
    root->addLayout(top);
    auto* frame = new QGroupBox(QStringLiteral("Records List"), this);
    auto* fl = new QVBoxLayout(frame);
    grdDispWindow = new ui::FlexGrid(frame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->SetEditable(false);
    grdDispWindow->setSelectionBehavior(QAbstractItemView::SelectRows);
    fl->addWidget(grdDispWindow);
    root->addWidget(frame, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total Records Listed:"), this));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    bottom->addWidget(lblTotal);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Double-Click on Table to Select, Cancel to abort"), this));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // In a QDialog, Enter can press an auto-default button; turning that off keeps Enter in the
    // search box from pressing one of these.
    for (QPushButton* b : {cmdSelect, cmdCancel}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    root->addLayout(bottom);
    // Enter in the search box does nothing: the list was searched once, with the sheet's text.
    ui::KeyAdapter::Of(txtSearchStr).OnKeyPress([](int& key) {
        if (key == 13) key = 0;
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(grdDispWindow, &QTableWidget::cellDoubleClicked, this, [this] { grdDispWindow_DblClick(); });
    resize(720, 420);
}

void frmSearchHCP::Form_Load() { SearchHomeCarePlans(); }

// Rebuilds the grid from scratch and fills it with the station's active templates. The long
// template texts sit in zero-width columns, where grdDispWindow_DblClick picks them up without a
// second query.
void frmSearchHCP::SearchHomeCarePlans() {
    ui::FlexGrid& g = *grdDispWindow;
    g.clear();
    g.SetCols(9);
    // The caption row plus one blank row, which is what remains if the query fails.
    g.SetRows(2);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    // Only Description and Status have a visible width besides the fixed first column. Columns
    // with width 0 still hold their text, so their order must match the query and the double-click
    // handler.
    const int widths[9] = {80, 0, 5200, 3000, 0, 0, 0, 0, 0};
    for (int c = 0; c < 9; ++c) g.SetColWidth(c, widths[c]);
    const char* captions[9] = {"", "Code", "Description", "Status", "ActivityLevel", "DietInstruction", "Treatment",
                               "WhatToObserve", "Consideration"};
    for (int c = 1; c < 9; ++c) g.SetTextMatrix(0, c, QLatin1String(captions[c]));
    // Stays disabled until rows have arrived. After a failed or empty search the double-click
    // handler sees this and does nothing.
    g.setEnabled(false);
    try {
        // A prefix search: the wildcard is added after the typed text, whose own wildcards are
        // escaped, so "50%" finds only descriptions starting with those three characters. An empty
        // box lists all active templates of the station.
        db::Recordset rs = Db().Open(
            QStringLiteral("Select Code,Description,Case when Status = 1 then 'ACTIVE' else 'INACTIVE' end as Status,"
                           "ActivityLevel,DietInstruction,Treatment,WhatToObserve,Consideration "
                           "From Station..tbHCPInterpretation Where StationID = ? and Description like ? + '%' ESCAPE '\\' "
                           "and Status =1 ORDER BY Description"),
            {StationCode.trimmed(), text::EscapeLike(txtSearchStr->text())});
        QList<QStringList> rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            // The leading empty cell fills the fixed column and shifts the fields by one: field 0,
            // Code, lands in column 1 and field 7, Consideration, in column 8.
            QStringList cells{QString()};
            for (int c = 0; c < 8; ++c) {
                const db::Field f = rs.Fields(c);
                // A null field becomes empty text, so choosing that template clears the matching
                // box on the sheet.
                cells << (f.IsNull() ? QString() : f.Text());
            }
            rows << cells;
        }
        FillGridRows(g, rows);
        g.setEnabled(!rows.isEmpty());
        lblTotal->setText(QString::number(rows.size()));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Copies the chosen template straight into the sheet's boxes, replacing what they held, and
// closes. Nothing is stored until the plan itself is saved.
void frmSearchHCP::grdDispWindow_DblClick() {
    ui::FlexGrid& g = *grdDispWindow;
    const int row = g.Row();
    // Row 0 holds the captions, and a row without a code is a blank one; neither is a template.
    if (!g.isEnabled() || row < 1 || g.TextMatrix(row, 1).isEmpty()) return;
    sheet_.txtDescID->setText(g.TextMatrix(row, 1));
    // The full description replaces the few letters the nurse may have typed. Column 3, the
    // status, is shown in the list but not copied.
    sheet_.txtSearch->setText(g.TextMatrix(row, 2));
    ui::ShowText(sheet_.txtActivityLevel, g.TextMatrix(row, 4));
    ui::ShowText(sheet_.txtDietInstructions, g.TextMatrix(row, 5));
    ui::ShowText(sheet_.txtTreatments, g.TextMatrix(row, 6));
    ui::ShowText(sheet_.txtObserve, g.TextMatrix(row, 7));
    ui::ShowText(sheet_.txtConsideration, g.TextMatrix(row, 8));
    close();
}

} // namespace discharge

/*
 * Runs the request entry dialog: a RequestLayout lists the columns and rules, and the window
 * follows it. Enter in the typing box reaches txtEntry_Enter, which passes it to the handler for
 * the column's role; the handler fills cells and answers Move or Stop. The row's texts live in the
 * grid, while the item's stock and price ride on the number cell. Save checks the patient, the
 * rows and the user, then SaveRequests writes the complete rows in one transaction. Form_Load must
 * run before the window is used, since it configures the grid.
 */
#include "pharmacy/RequestEntry.h"

#include "chart/DepartmentGate.h"
#include "chart/frmFinal.h"
#include "components/ComponentRegistry.h"
#include "components/FamilyComponents.h"
#include "components/clsCodeSearch.h"
#include "core/ChargePrice.h"
#include "core/Charging.h"
#include "core/ExamChecks.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/RequestNumbers.h"
#include "core/RequestingDoctorScope.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "platform/ui/UnsavedEntries.h"
#include "shell/ReportWrapper.h"
#include "shell/frmMessage.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

using namespace modGlobals;

namespace pharmacy {

namespace {

// A typed number is a code; a name, "0" or a negative number opens the list. A number too long for any figure (a
// code of hundreds of digits) is still a number: the catalogue is asked and says plainly it has no such code.
bool NamesACode(const QString& typed) {
    // "101" gives 101 and is looked up directly, while a name gives 0 and goes to the list. After
    // an overflow there is no value to compare, so only a leading minus decides.
    try {
        return text::Val(typed) > 0;
    } catch (const text::Overflow&) {
        return !text::Trim(typed).startsWith(u'-');
    }
}

const QString kNotification = QStringLiteral("Notification");

void Notice(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::MsgBox(text, ui::Buttons::OKOnly, kNotification, icon);
}

// The item data of a row rides on its number cell, so it goes with the row when rows are removed.
constexpr int ItemRole = Qt::UserRole + 1;

} // namespace

// At most 15 significant digits, so binary rounding noise does not reach the cells: 0.1 + 0.2 is
// written as 0.3.
QString PlainAmount(double value) {
    return QString::number(value, 'g', 15);
}

// The order of this list is the grid's column order, and the rest of the class finds a column by
// its role. Moving the last three columns also moves the boundaries that ConfigureGrid and
// HiddenFrom work out from them.
RequestLayout PHEntryLayout() {
    RequestLayout l;
    l.name = QStringLiteral("frmPHEntry");
    l.caption = QStringLiteral("Pharmacy Request Entry");
    l.revenue = QStringLiteral("PH");
    l.location = QStringLiteral("20");
    l.formTitle = QStringLiteral("PHARMACY REQUEST FORM");
    l.note = QStringLiteral("Upon hitting the SAVE button, all entered requests will be shown in the list of pending "
                            "requests (Nursing Activity) and Pharmacy department will be notified. Once processed, "
                            "requests will be transferred to list of processed requests.");
    l.columns = {
        {Role::Number, QStringLiteral("#"), 0, 0},
        // Wide enough to read a whole item code ("MED01") and each heading; the description gives the room.
        {Role::Code, QStringLiteral("Code"), 1300, 5, false,
         QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>.")},
        {Role::Description, QStringLiteral("Item Description"), 3850, 35},
        {Role::DosageCode, QStringLiteral("Dosage"), 1000, 8, false,
         QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>.")},
        {Role::Quantity, QStringLiteral("Quantity"), 1000, 3, true,
         QStringLiteral("Type Quantity to request then Press <Enter>.")},
        {Role::Amount, QStringLiteral("Amount"), AmountWidth, 3, true},
        {Role::Remarks, QStringLiteral("Remarks"), 2200, 30, false,
         QStringLiteral("Type additional remarks and then press <Enter>.")},
        {Role::GenericFlag, QString(), 1, 0},
        {Role::UnitPrice, QString(), 1, 0},
        {Role::Stat, QStringLiteral("STAT"), 750, 1, false,
         QStringLiteral("Type Y if the medicine is STAT and N if it is Routine and then press <Enter>.")},
    };
    return l;
}

// Reads the open chart's boxes anew at each call, so callers see the patient shown at that moment.
// Without a chart only the admission number, hospital number and name are filled; age, sex,
// account and room stay empty.
ChartPatient ReadChartPatient() {
    ChartPatient p;
    if (const frmFinal* chart = ui::Forms::Find<frmFinal>()) {
        p.IdNum = chart->txtId->text();
        p.HospNum = chart->txtPno->text();
        p.Name = chart->txtPatient->text();
        p.Age = chart->txtAge->text();
        p.Sex = chart->txtSex->text();
        p.Account = chart->txtPxAccount->text();
        p.Room = chart->txtRoom->text();
    } else {
        // Opened without a chart (a benchmark, a test of the window alone): the patient picked in the list.
        p.IdNum = CurrentIdNum;
        p.HospNum = CurrentHospNum;
        p.Name = CurrentPatientName;
    }
    return p;
}

// ---- the window ----

RequestEntry::RequestEntry(RequestLayout layout, QWidget* parent)
    : QDialog(parent), entry(new ui::EntryGrid(this)), mshflexEntry(entry->mshflexEntry), txtEntry(entry->txtEntry),
      lblMessage(entry->lblMessage), Label1(new QLabel(this)) {
    layout_ = std::move(layout);
    setObjectName(layout_.name);
    setWindowTitle(layout_.caption);
    // A window whose Close drops the rows without a question closes so by its close box and Escape too.
    if (!layout_.rules.closeAsks) ui::WatchEntries(this, ui::Closing::AtOnce);
    // The request lines she typed are her work all the same: the station's end asks about them.
    ui::EndAsksAbout(this);
    // Maps a role to its column, with -1 for a role the layout lacks. The table is sized by
    // Role::Stat, so a role with a higher value would fall outside it.
    roleColumn_.fill(-1, static_cast<int>(Role::Stat) + 1);
    for (int c = 0; c < static_cast<int>(layout_.columns.size()); ++c)
        roleColumn_[static_cast<int>(layout_.columns[c].role)] = c;

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setText(layout_.note);
    const std::array<const char*, 3> captions{"&Save", "&Close", "&Delete"};
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblMessage, 1);
    lblMessage->show();
    // Laid out as Save, Delete, Close, while the index keeps its meaning for cmdMedOption_Click: 0
    // saves, 1 closes, 2 deletes.
    for (int i : {0, 2, 1}) {
        cmdMedOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdMedOption[i]->setObjectName(QStringLiteral("cmdMedOption_%1").arg(i));
        // An auto-default button in a dialog is pressed by Enter, which here belongs to the typing
        // box.
        cmdMedOption[i]->setAutoDefault(false);
        cmdMedOption[i]->setMinimumSize(ui::TwipsToPixels(1600), ui::TwipsToPixels(600));
        buttons->addWidget(cmdMedOption[i]);
        connect(cmdMedOption[i], &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
    }
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(entry, 1);
    layoutBox->addLayout(buttons);
    layoutBox->addWidget(Label1);
    resize(ui::TwipsToPixels(12000), ui::TwipsToPixels(7000));

    txtEntry->installEventFilter(this);
    entry->InstallWindowKeys(this, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        // The ward windows ask as their Delete button does; the others remove the row at once.
        if (layout_.rules.f3Asks)
            cmdMedOption_Click(2);
        else
            RemoveRowAtF3();
    });
}

RequestEntry::~RequestEntry() = default;

int RequestEntry::ColumnOf(Role role) const {
    return roleColumn_.value(static_cast<int>(role), -1);
}

// An absent role reads as empty text and SetCell ignores it, so the row code can name a role
// without first asking whether the layout has it. Empty text may therefore mean no entry or no
// such column; code that must tell them apart asks ColumnOf.
QString RequestEntry::Cell(int row, Role role) const {
    const int col = ColumnOf(role);
    return col < 0 ? QString() : mshflexEntry->TextMatrix(row, col);
}

void RequestEntry::SetCell(int row, Role role, const QString& text) {
    const int col = ColumnOf(role);
    if (col >= 0) mshflexEntry->SetTextMatrix(row, col, text);
}

bool RequestEntry::StatMode() const {
    return layout_.rules.followsStatMode && ICUClinicalDFStat;
}

// Translates the layout into the grid's own configuration and hooks. The exempt slots have fixed
// uses: CodeEnter sets slot 1 to the description, slots 2 to 4 hold the amount, generic flag and
// unit price, RefreshStatLock switches slot 5, slot 6 may hold the quantity, and locked columns
// follow from slot 7.
void RequestEntry::ConfigureGrid() {
    ui::EntryGridConfig config;
    config.source = layout_.name;
    config.cols = static_cast<int>(layout_.columns.size());
    const bool amounts = ShowAmounts && !clsParameters::Shared().HideCSPHRequestAmt;
    for (int c = 0; c < config.cols; ++c) {
        const RequestColumn& column = layout_.columns[c];
        config.headers << column.heading;
        // AmountWidth is a marker, not a width: it becomes 1200 when amounts may be shown and 0
        // when not. The column stays in the grid either way, because the completeRow hook and
        // WriteRow read its text.
        config.colWidths << (column.width == AmountWidth ? (amounts ? 1200 : 0) : column.width);
        config.maxLength << column.maxLength;
        if (column.numeric) config.numericCols << c;
        if (!column.prompt.isEmpty()) config.prompts.insert(c, column.prompt);
    }
    // The box skips the columns the rules fill; the description once an item code has been entered, the STAT mark
    // in STAT request mode and, where the frequency gives it, the quantity are added as the nurse types.
    config.exemptCols = QVector<int>(7, 0);
    config.exemptCols[2] = qMax(ColumnOf(Role::Amount), 0);
    config.exemptCols[3] = qMax(ColumnOf(Role::GenericFlag), 0);
    config.exemptCols[4] = qMax(ColumnOf(Role::UnitPrice), 0);
    config.exemptCols[5] = config.exemptCols[4];
    if (layout_.rules.quantityFromFrequency && PHQtyBaseFrequency)
        config.exemptCols[6] = qMax(ColumnOf(Role::Quantity), 0);
    for (int c = 0; c < config.cols; ++c)
        if (layout_.columns[c].locked) config.exemptCols << c;
    config.guards = {{ColumnOf(Role::Description), ColumnOf(Role::Code)}};
    config.boxLeft = 25;
    config.boxTop = 20;
    config.boxWidthLess = 25;
    config.firstEntryCol = ColumnOf(Role::Code);
    config.lastEntryCol = config.cols - 3;
    const int hiddenFrom = HiddenFrom();
    config.leaveAddsBelow = hiddenFrom;
    config.enterAddsBelow = hiddenFrom;
    config.codeCol = ColumnOf(Role::Code);
    config.numberFirstRow = true;
    config.firstRowClearTo = config.cols - 1;
    config.renumberAfterF3 = !layout_.rules.f3Asks;

    ui::EntryGridHooks hooks;
    hooks.enter = [this](int col, int row) { return txtEntry_Enter(col, row); };
    hooks.keyDown = [this](int&, Qt::KeyboardModifiers) { RefreshStatLock(); };
    hooks.completeRow = [this](int row) {
        // A row is complete when each required role that the layout has holds text. A role without
        // a column is passed over, and the dosage code counts only where the layout demands it.
        // MoveOn relies on this to decide on a new row, and SaveRequests to decide what is
        // written.
        for (Role required : {Role::Amount, Role::Quantity, Role::DosageCode, Role::Code}) {
            if (required == Role::DosageCode && !layout_.rules.dosageRequired) continue;
            if (ColumnOf(required) >= 0 && Cell(row, required).isEmpty()) return false;
        }
        return true;
    };
    hooks.exempt = [this](int col) { return ExcemptCol(col); };
    hooks.deleteQuestion = [this](int row) {
        if (!layout_.rules.deleteQuestion.isEmpty()) return layout_.rules.deleteQuestion;
        return QStringLiteral("Are you sure to delete ") + Cell(row, Role::Description) + QStringLiteral("?");
    };
    hooks.reportError = [this](const ui::EntryGridError& e) {
        if (layout_.rules.entryError.isEmpty()) {
            ShowErrorMessage(e.Description());
            return;
        }
        Notice(layout_.rules.entryError + e.Description());
    };
    // The window is as wide as its grid's columns, inside the screen.
    int twips = 0;
    // For PHEntryLayout with amounts shown the widths add up to 11302 twips, so 12202 are asked
    // for; with amounts hidden the sum is 10102. The result is capped at 1340 pixels.
    for (int width : config.colWidths)
        twips += width;
    resize(qMin(ui::TwipsToPixels(twips + 900), 1340), height());
    entry->Configure(std::move(config), std::move(hooks));
}

// In STAT mode slot 5 holds the STAT column, so the box skips it; otherwise it repeats the unit
// price, which slot 4 already exempts. The keyDown hook runs this at each key, so a change of the
// global mode takes effect while the window is open.
void RequestEntry::RefreshStatLock() {
    const int stat = ColumnOf(Role::Stat);
    entry->SetExemptCol(5, StatMode() && stat >= 0 ? stat : qMax(ColumnOf(Role::UnitPrice), 0));
}

// Resets what an earlier load left: the saved state, the last company price and the first-package
// mark. RefreshStatLock has to follow ConfigureGrid, which puts the unit price into slot 5 and
// would undo the STAT lock.
void RequestEntry::Form_Load() {
    saved_ = false;
    savedKey_.clear();
    LastCompanyPrice = 0;
    InventorySwitch89 = GetInventorySwitch89();
    cmdMedOption[0]->setText(PrintPHCSRequest && layout_.rules.printsForm ? QStringLiteral("Save/&Print")
                                                                         : QStringLiteral("&Save"));
    LoadHospitalSettings();
    ConfigureGrid();
    entry->Load();
    RefreshStatLock();
    lblMessage->setText(layout_.rules.loadPrompt);
    PDFirstPatient = false;
    if (layout_.rules.pdFirstNotice && clsParameters::Shared().CheckZPDFirstPackage)
        PDFirstPatient = GetLastPDTransaction(ReadChartPatient().HospNum);
}

void RequestEntry::SetStatBypass(const QString& supervisorId, const QString& remarks) {
    // Trimmed because WriteRow takes an empty identifier to mean no bypass; a blank one therefore
    // writes no bypass record.
    bypassSupervisor_ = text::Trim(supervisorId);
    bypassRemarks_ = remarks;
}

// ---- components ----

components::clsDrug& RequestEntry::Catalogue() {
    // Obtained at first use and then kept. Each search changes its Drug record, so a caller copies
    // what it needs before another search can run.
    if (!catalogue_)
        catalogue_ = StationDrugCatalogue();
    return *catalogue_;
}

components::clsCodeSearch& RequestEntry::CodeSearch() {
    if (!codeSearch_) codeSearch_ = components::SharedCodeSearch();
    return *codeSearch_;
}

components::clsListDrugs& RequestEntry::Picker() {
    if (!picker_) {
        picker_ = layout_.revenue == QStringLiteral("CS") ? DrugCSRListPicker : DrugListPicker;
        if (!picker_) picker_ = components::CreateAs<components::clsListDrugs>(QStringLiteral("Morvath.clsListDrugs"));
    }
    return *picker_;
}

// ---- row operations ----

bool RequestEntry::ExcemptCol(int col) const {
    // On a row coded "00" no column is skipped, so the box also stops at the cells that the
    // catalogue would otherwise fill.
    if (Cell(mshflexEntry->Row(), Role::Code) == QStringLiteral("00")) return false;
    return entry->InExemptList(col);
}

bool RequestEntry::CompleteRow(int row) const {
    return entry->CompleteRow(row);
}

void RequestEntry::AddRow(int row) {
    entry->AddRow(row);
}

void RequestEntry::DeleteRow() {
    txtEntry->clear();
    const int row = mshflexEntry->Row();
    const int last = mshflexEntry->Rows() - 1;
    // The last row, which may be the only one, is emptied instead of removed, so a row to type
    // into remains. Column 0 keeps its number but loses the item data, or a stock check there
    // would still use the old item.
    if (row != last && mshflexEntry->Rows() > 2) {
        mshflexEntry->removeRow(row);
    } else {
        for (int c = 1; c < mshflexEntry->Cols(); ++c)
            mshflexEntry->SetTextMatrix(row, c, QString());
        ClearItem(row);
    }
    ReenterCell(mshflexEntry->Rows() - 1, ColumnOf(Role::Code));
}

void RequestEntry::RemoveRowAtF3() {
    const int row = mshflexEntry->Row();
    if (row < 1) return;
    if (row == 1) ClearItem(row);
    entry->DeleteRow(row);
    // The box waits over the last row's code, and Enter acts there.
    ReenterCell(mshflexEntry->Rows() - 1, ColumnOf(Role::Code));
}

// Skips the current row, which may already hold the code being checked when codeCellFirst is set
// or when the row is entered again.
bool RequestEntry::Check_Code(const QString& code) const {
    const QString wanted = text::Trim(code);
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (r != mshflexEntry->Row() && text::Trim(Cell(r, Role::Code)) == wanted) return true;
    return false;
}

bool RequestEntry::QualifiedRow(int row) const {
    return entry->QualifiedRow(row);
}

bool RequestEntry::Check_UnusedMeds(const QString& code) {
    if (!ValidateUnusedMedClearance) return false;
    const QString IdNum = text::Trim(ReadChartPatient().IdNum);
    Db().Execute(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines ?"), {IdNum});
    if (!WarnNotAdministeredMeds(IdNum, code, 2)) return false;
    Notice(QStringLiteral("Please administer previously requested medicines before requesting again. \r\n"
                          "Please check list of medicines for this patient."));
    return true;
}

void RequestEntry::Check_HighAlert(const QString& code) {
    const db::Recordset rs = Db().Open(QStringLiteral("Inventory..CheckHAlertRefrigerated ?"), {code});
    if (rs.Eof()) return;
    const bool highAlert = rs.Fields(QStringLiteral("HighAlert")).Double() != 0;
    const bool refrigerated = rs.Fields(QStringLiteral("Refrigerated")).Double() != 0;
    const QChar end = layout_.rules.alertEnd;
    if (highAlert && refrigerated)
        ShowOneButtonAlert(QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED") + end);
    else if (highAlert)
        ShowOneButtonAlert(QStringLiteral("ITEM IS TAGGED AS HIGH ALERT") + end);
    else if (refrigerated)
        ShowOneButtonAlert(QStringLiteral("ITEM IS TAGGED AS REFRIGERATED") + end);
}

bool RequestEntry::IsCompanyAccount(const QString& IdNum) {
    const db::Recordset rs = Db().Open(QStringLiteral("Select isnull(HospNum,'') as HospNum,isnull(AccountNum,'') as "
                                                      "AccountNum From Patient_data..tbpatient Where Idnum = ?"),
                                       {IdNum});
    // An account number that differs from the hospital number marks a company account: hospital
    // number 500 with account 20 counts, 500 with 500 does not. A patient who is not found has no
    // company account.
    return !rs.Eof() && rs.Fields(QStringLiteral("AccountNum")).Text() != rs.Fields(QStringLiteral("HospNum")).Text();
}

bool RequestEntry::IsRestrictedItem(const QString& code) {
    try {
        // A null mark is read as 0 and so counts as restricted; an item missing from the table
        // does not.
        const db::Recordset rs = Db().Open(
            QStringLiteral("Select Isnull(Unrestricted, 0) as value from INVENTORY..tbInvMaster Where ItemID = ?"),
            {text::Trim(code)});
        return !rs.Eof() && rs.Fields(QStringLiteral("value")).Double() == 0;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
}

QString RequestEntry::Get_Route(const QString& code) {
    const db::Recordset rs =
        Db().Open(QStringLiteral("SELECT ISNULL(Route, '') AS Route FROM INVENTORY..tbInvMaster WHERE ItemID = ?"),
                  {text::Trim(code)});
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("Route")).Text();
}

void RequestEntry::ShowPDFirstNotice() {
    Notice(QStringLiteral("This patient is under PD First Package Z-Package and receives 3x bags per day from "
                          "Philhealth.\r\nNote: Patient Last Transaction: ") +
           LastPDTransactionText);
}

RequestEntry::RowItem RequestEntry::Item(int row) const {
    RowItem item;
    const QTableWidgetItem* cell = mshflexEntry->item(row, 0);
    if (!cell) return item;
    // A number cell without item data gives zeros and stocked false through the map's defaults, so
    // the stock checks pass the row by.
    const QVariantMap data = cell->data(ItemRole).toMap();
    item.code = data.value(QStringLiteral("code")).toString();
    item.name = data.value(QStringLiteral("name")).toString();
    item.stockOnHand = data.value(QStringLiteral("stock")).toDouble();
    item.unitPrice = data.value(QStringLiteral("price")).toDouble();
    item.stocked = data.value(QStringLiteral("stocked")).toBool();
    return item;
}

void RequestEntry::SetItem(int row, const RowItem& item) {
    if (!mshflexEntry->item(row, 0)) mshflexEntry->SetTextMatrix(row, 0, QString::number(row));
    mshflexEntry->item(row, 0)->setData(ItemRole, QVariantMap{{QStringLiteral("code"), item.code},
                                                              {QStringLiteral("name"), item.name},
                                                              {QStringLiteral("stock"), item.stockOnHand},
                                                              {QStringLiteral("price"), item.unitPrice},
                                                              {QStringLiteral("stocked"), item.stocked}});
}

void RequestEntry::ClearItem(int row) {
    if (QTableWidgetItem* cell = mshflexEntry->item(row, 0)) cell->setData(ItemRole, QVariant());
}

// ---- typing ----

void RequestEntry::ReenterCell(int row, int col) {
    // The grid must stand on the target cell before its enter-cell handler runs, or the handler
    // would act on the cell just left.
    entry->MoveTo(row, col);
    entry->mshflexEntry_EnterCell();
}

// Hands Enter to the handler of the column's role. Stop means that the entry was refused and the
// handler has already dealt with the box; Move means that the cells are filled, and MoveOn then
// picks the next cell.
ui::EnterOutcome RequestEntry::txtEntry_Enter(int col, int row) {
    const Role role = layout_.columns.at(col).role;
    ui::EnterOutcome outcome = ui::EnterOutcome::Move;
    switch (role) {
    case Role::Code:
        outcome = CodeEnter(row);
        break;
    case Role::DosageText:
        outcome = DosageTextEnter(row);
        break;
    case Role::Route: // shown from the inventory master, never typed
        break;
    case Role::Description:
    case Role::Remarks:
        mshflexEntry->SetTextMatrix(row, col, txtEntry->text());
        break;
    case Role::DosageCode:
        outcome = DosageEnter(row);
        break;
    case Role::Quantity:
        outcome = QuantityEnter(row);
        break;
    case Role::Stat:
        outcome = StatEnter(row);
        break;
    default:
        break;
    }
    if (outcome == ui::EnterOutcome::Move) MoveOn(mshflexEntry->Row(), col);
    // The window moves the box itself: the grid's own move would not know the row's last column.
    return ui::EnterOutcome::Stop;
}

void RequestEntry::MoveOn(int row, int col) {
    const bool stat = StatMode();
    if (CompleteRow(row) && (!stat || col < HiddenFrom())) AddRow(row);
    // A layout without a STAT column ends its row at the remarks.
    const int lastTyped = stat || ColumnOf(Role::Stat) < 0 ? ColumnOf(Role::Remarks) : ColumnOf(Role::Stat);
    // Counted after AddRow, so a row just added is the one the box goes on to. From the last typed
    // column the box moves down one row, or back to the same row's code when there is none below.
    const int last = mshflexEntry->Rows() - 1;
    if (col == lastTyped) {
        entry->MoveTo(row < last ? row + 1 : row, ColumnOf(Role::Code));
    } else {
        // Finds the next column that is not exempt: in PHEntryLayout, Enter on the code goes past
        // the description (2) to the dosage (3), and from the quantity (4) past the amount (5) to
        // the remarks (6). If no such column remains, the box stays where it is.
        for (int c = col + 1; c < mshflexEntry->Cols(); ++c) {
            if (ExcemptCol(c)) continue;
            entry->MoveTo(row, c);
            break;
        }
    }
    entry->mshflexEntry_EnterCell();
}

// Resolves the typed text to a code and chooses its route. "00" moves on without a lookup where
// medicine checks apply, a code found as a generic goes to GenericRoute, and other codes go to
// CatalogueRoute, which is told whether the code was picked from the list and whether a generic
// search missed before it.
ui::EnterOutcome RequestEntry::CodeEnter(int row) {
    QString code = txtEntry->text();
    if (layout_.rules.medicineChecks && text::Trim(code) == QStringLiteral("00")) {
        txtEntry->clear();
        return ui::EnterOutcome::Move;
    }
    entry->SetExemptCol(1, ColumnOf(Role::Description));
    // The typed text is put in the cell before any lookup, so it remains there if the list is
    // cancelled or the code is not found.
    if (layout_.rules.codeCellFirst && Cell(row, Role::Code).isEmpty()) SetCell(row, Role::Code, code);
    bool picked = false;
    if (!NamesACode(code)) {
        // A name, not a code: the list, its first letters as the search.
        code = Picker().ShowList(code, false);
        if (code.isEmpty()) {
            if (layout_.rules.cancelEmptiesBox) txtEntry->clear();
            return ui::EnterOutcome::Stop;
        }
        txtEntry->setText(code);
        picked = true;
    }
    if (layout_.rules.genericRoute && ListDrugsByGeneric) {
        // A code that is not a generic falls back to the catalogue; fallback true makes
        // FillItemCells preset a quantity of 1 and, where the layout names one, a dosage.
        if (Catalogue().Generic.Search(code)) return GenericRoute(row, code, picked);
        return CatalogueRoute(row, code, picked, true);
    }
    return CatalogueRoute(row, code, picked, false);
}

// Checks shared by generics and catalogue items; false means that the code was refused and the
// caller must stop. They run before FillItemCells, so a refusal leaves no price or item data of
// the new item behind.
bool RequestEntry::CommonChecks(int row, const QString& code) {
    const QString IdNum = ReadChartPatient().IdNum;
    const bool medicine = layout_.rules.medicineChecks;
    // The repeat question is asked only when the first warning did not already refuse, because ||
    // stops at the first true.
    const bool pending = layout_.rules.pendingChecks && (WarnExamAlreadyRequested(IdNum, code, layout_.revenue) ||
                                                         ConfirmRepeatProcessedExam(IdNum, code, layout_.revenue));
    if (pending || (medicine && layout_.rules.wardRequestChecks && Check_UnusedMeds(code))) {
        if (pending && layout_.rules.refusalKeepsRow) {
            // Only the refused code goes; what the nurse typed after it on this row stays.
            txtEntry->clear();
            SetCell(row, Role::Code, QString());
        } else {
            DeleteRow();
        }
        return false;
    }
    if (layout_.rules.pdFirstNotice && PDFirstPatient && IsZPackageCaseRateItem(code)) ShowPDFirstNotice();
    const auto& params = clsParameters::Shared();
    // Needs text in the box, an item outside the list and a patient for whom CF4 is required.
    // NoPNFByPass turns the question into a plain refusal; either way a refusal leaves the row and
    // the box as they are.
    if (medicine && layout_.rules.wardRequestChecks && params.CheckPNF && !txtEntry->text().isEmpty() &&
        !IsPNFItem(code) && IsCF4Required(IdNum)) {
        if (params.NoPNFByPass) {
            Notice(QStringLiteral("Item is not under PNF list."));
            return false;
        }
        if (ui::MsgBox(QStringLiteral("Item is not under PNF list. Would you like to continue?"), ui::Buttons::YesNo,
                       QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
            return false;
    }
    return true;
}

// Writes the cells that the item itself decides. A generic gets amount and price 0 with flag 1; a
// fallback item gets quantity 1 and perhaps a dosage; another catalogue item gets flag 0.
// CatalogueRoute adds the price afterwards, so that its Recompute finds the quantity set here.
void RequestEntry::FillItemCells(int row, const QString& code, const QString& description, bool generic,
                                 bool fallback) {
    SetCell(row, Role::Code, code);
    SetCell(row, Role::Description, description);
    if (generic) {
        SetCell(row, Role::Amount, QStringLiteral("0"));
        SetCell(row, Role::UnitPrice, QStringLiteral("0"));
        SetCell(row, Role::GenericFlag, QStringLiteral("1"));
    } else if (fallback) {
        if (!layout_.rules.fallbackDosage.isEmpty()) SetCell(row, Role::DosageCode, layout_.rules.fallbackDosage);
        SetCell(row, Role::Quantity, QStringLiteral("1"));
    } else {
        SetCell(row, Role::GenericFlag, QStringLiteral("0"));
    }
    if (layout_.rules.presetQuantity) SetCell(row, Role::Quantity, QStringLiteral("1"));
    if (ColumnOf(Role::Route) >= 0) SetCell(row, Role::Route, Get_Route(code));
    const bool stat = StatMode();
    if (layout_.rules.followsStatMode) SetCell(row, Role::Remarks, stat ? ICUAutoRemarks : QString());
    SetCell(row, Role::Stat, stat ? QStringLiteral("Y") : QStringLiteral("N"));
}

ui::EnterOutcome RequestEntry::GenericRoute(int row, const QString& code, bool picked) {
    if (!CommonChecks(row, code)) return ui::EnterOutcome::Stop;
    const auto& generic = Catalogue().Generic;
    FillItemCells(row, code, generic.GenericName + u'(' + generic.ClassificationName + u')', true, false);
    // A generic has no stock of its own: the pharmacist chooses the brand.
    SetItem(row, {code, generic.GenericName, 0, 0, false});
    const RequestRules& rules = layout_.rules;
    if (!picked && rules.typedGenericAlert && rules.highAlertNotice && HighAlert) Check_HighAlert(code);
    return ui::EnterOutcome::Move;
}

// Reads the catalogue's current record, so it must be called while that still holds the item of
// this code. The selling price stands unless the layout allows company prices, UseCompanyPrice is
// set and the patient has a company account; only then is the price procedure run.
double RequestEntry::ItemPrice(const QString& code) {
    const double selling = Catalogue().Drug.Invent.SellingPriceIn;
    if (!layout_.rules.companyPrice || !UseCompanyPrice || !IsCompanyAccount(ReadChartPatient().IdNum)) return selling;
    const db::Recordset rs =
        Db().Open(QStringLiteral("Inventory..sp_Get_CompanyPrice ?, ?"), {text::Trim(code), layout_.location});
    // Without a company price for the item the company pays the selling price, never an earlier item's.
    if (rs.Eof()) return selling;
    LastCompanyPrice = rs.Fields(QStringLiteral("CompanyPrice")).Double();
    return LastCompanyPrice;
}

// Takes a code through restriction, search, inactive item, duplicate and common checks, then fills
// cells, price and stock data. The duplicate check needs the catalogue's own code, so it cannot
// come before the search. The stock check can come after the filling because its refusal calls
// DeleteRow, which takes the row's contents away again.
ui::EnterOutcome RequestEntry::CatalogueRoute(int row, QString code, bool picked, bool fallback) {
    const ChartPatient patient = ReadChartPatient();
    const bool zul = SiteCode == QStringLiteral("ZUL");
    // A picked item is spared the restriction check where restrictTypedOnly is set. The check
    // itself acts only at site ZUL and for a patient whom GetOkeyICUFlag marks.
    const bool checked = layout_.rules.restrictedCheck && !(picked && layout_.rules.restrictTypedOnly);
    if (checked && zul && GetOkeyICUFlag(patient.IdNum) && IsRestrictedItem(code)) {
        Notice(QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."), ui::Icon::Exclamation);
        return ui::EnterOutcome::Stop;
    }
    components::clsDrug& catalogue = Catalogue();
    QString location = layout_.location;
    // Site ZUL follows InventorySwitch89, read in Form_Load, and other sites follow
    // InventoryRoomClassRate. When the switch is on, the search is also given the admission
    // number; searchByCodeOnly overrides both.
    const bool byAdmission = zul ? InventorySwitch89 : clsParameters::Shared().InventoryRoomClassRate;
    const bool found = layout_.rules.searchByCodeOnly ? catalogue.SearchDrug(code)
                       : byAdmission                  ? catalogue.SearchDrug(code, location, patient.IdNum)
                                                      : catalogue.SearchDrug(code, location);
    if (!found) {
        Notice(QStringLiteral("Code does not exist."));
        return ui::EnterOutcome::Stop;
    }
    const RequestRules& rules = layout_.rules;
    if (catalogue.Drug.Status) {
        // Worded apart for an item picked from a list by item name (supplies) or by generic name.
        const bool pickedWording = picked && (fallback || !rules.genericRoute) && !rules.inactivePicked.isEmpty();
        Notice(pickedWording ? rules.inactivePicked : rules.inactiveItem, ui::Icon::Exclamation);
        if (rules.refusalKeepsRow) return ui::EnterOutcome::Stop;
        if (!(picked && !fallback && rules.genericRoute)) DeleteRow();
        return ui::EnterOutcome::Stop;
    }
    // The catalogue's item as found now: later lookups of other rows must not change what this row checks.
    const components::clsDrugItem drug = catalogue.Drug;
    // From here on the catalogue's code is used, so two spellings that find the same item are
    // caught as duplicates, and the grid and the item data hold one form.
    code = drug.DrugCode;
    txtEntry->setText(code);
    if (Check_Code(code)) {
        const bool pickedWording = picked && (fallback || !rules.genericRoute) && !rules.duplicatePicked.isEmpty();
        Notice(pickedWording ? rules.duplicatePicked : rules.duplicateItem);
        if (rules.refusalKeepsRow)
            txtEntry->clear();
        else
            DeleteRow();
        return ui::EnterOutcome::Stop;
    }
    if (!CommonChecks(row, code)) return ui::EnterOutcome::Stop;
    const QString name = AppendDrugDescCharge ? drug.DrugName + u' ' + drug.Description : drug.DrugName;
    FillItemCells(row, code, name, false, fallback);
    const double price = ItemPrice(code);
    SetItem(row, {code, drug.DrugName, drug.Invent.StockOnHand, price, true});
    SetCell(row, Role::Amount, PlainAmount(price));
    SetCell(row, Role::UnitPrice, PlainAmount(price));
    // The amount was just set to the unit price; Recompute multiplies it when a quantity is
    // present. At 12.5 with quantity 3 left from an earlier entry it becomes 37.5, and with no
    // quantity it stays 12.5.
    Recompute(row);
    // The refusal works only while AllowZeroOnHand is true; with it false an item without stock is
    // accepted here.
    if (AllowZeroOnHand && drug.Invent.StockOnHand <= 0) {
        Notice(QStringLiteral("There is no stock left for ") + ui::Isolated(drug.DrugName) +
                   QStringLiteral(". The system can't process the specified item."),
               ui::Icon::Critical);
        DeleteRow();
        return ui::EnterOutcome::Stop;
    }
    const bool announced = !picked || !fallback || rules.pickedFallbackAlert;
    if (rules.medicineChecks && rules.highAlertNotice && HighAlert && announced) Check_HighAlert(code);
    return ui::EnterOutcome::Move;
}

void RequestEntry::Recompute(int row) {
    // The amount follows the quantity however it was set: typed, preset or from the dosage's frequency.
    const QString quantity = Cell(row, Role::Quantity);
    // Without a quantity the amount keeps what CatalogueRoute wrote, the price of one, instead of
    // dropping to 0.
    if (quantity.isEmpty()) return;
    SetCell(row, Role::Amount, PlainAmount(text::Val(Cell(row, Role::UnitPrice)) * text::Val(quantity)));
}

ui::EnterOutcome RequestEntry::DosageEnter(int row) {
    components::clsCodeSearch& lookup = CodeSearch();
    if (!lookup.SearchListing(txtEntry->text(), components::clsCodeSearch::DosageListing)) {
        Notice(QStringLiteral("Dosage code does not exist."));
        return ui::EnterOutcome::Stop;
    }
    const QString frequency = lookup.DosageRecord().Frequency;
    const RowItem item = Item(row);
    // The frequency serves as the quantity, so it faces the same stock limit: frequency 3 against
    // a stock of 2 is refused and both cells are emptied. A generic has stock 0 but stocked false;
    // without that test a dosage with any positive frequency would be refused for it.
    if (AllowZeroOnHand && item.stocked && text::Val(frequency) > item.stockOnHand) {
        Notice(QStringLiteral("There is no enough stock left for ") + ui::Isolated(item.name) +
                   QStringLiteral(". Remaining stock is ") + PlainAmount(item.stockOnHand) +
                   QStringLiteral(". The system can't process the specified item."),
               ui::Icon::Critical);
        SetCell(row, Role::DosageCode, QString());
        SetCell(row, Role::Quantity, QString());
        txtEntry->clear();
        txtEntry->hide();
        ReenterCell(row, ColumnOf(Role::DosageCode));
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, Role::DosageCode, lookup.DosageRecord().ResultCode);
    SetCell(row, Role::Quantity, frequency);
    Recompute(row);
    return ui::EnterOutcome::Move;
}

// The first test that fails gives the message: too large, zero or less, wrong form, then stock. A
// stock shortfall is treated apart: it empties the cell and reopens the box whatever the layout's
// quantityRefusal says.
ui::EnterOutcome RequestEntry::QuantityEnter(int row) {
    const QString typed = txtEntry->text();
    // A number of hundreds of digits is no quantity: said plainly, never as an overflow.
    std::optional<double> typedValue;
    try {
        typedValue = text::Val(typed);
    } catch (const text::Overflow&) {
    }
    const double quantity = typedValue.value_or(0);
    const RowItem item = Item(row);
    const RequestRules& rules = layout_.rules;
    bool refused = true;
    bool short_ = false;
    if (!typedValue) {
        Notice(QStringLiteral("The quantity is too large. Please type the quantity to request."));
    } else if (quantity <= 0) {
        Notice(QStringLiteral("Quantity should be greater than zero(0)."));
    } else if (rules.wholeQuantity && !IsValidQuantityText(typed)) {
        Notice(QStringLiteral("You are only allowed to enter whole number for quantity."));
    } else if (!rules.wholeQuantity && !StrictNumber(typed)) {
        // Decimals allowed: still one number, not a fraction or a text with two points.
        Notice(QStringLiteral("Please enter the quantity as a number, such as 2 or 1.5."));
    } else if (AllowZeroOnHand && item.stocked && quantity > item.stockOnHand) {
        Notice(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
               PlainAmount(item.stockOnHand));
        SetCell(row, Role::Quantity, QString());
        short_ = true;
    } else {
        refused = false;
    }
    // For the other refusals the layout decides: KeepShown leaves the box and its text,
    // HideKeepText hides the box but keeps the text, and any other setting empties the box and
    // opens it again on the quantity.
    if (refused && !short_ && rules.quantityRefusal == RequestRules::QuantityRefusal::KeepShown)
        return ui::EnterOutcome::Stop;
    if (refused && !short_ && rules.quantityRefusal == RequestRules::QuantityRefusal::HideKeepText) {
        txtEntry->hide();
        return ui::EnterOutcome::Stop;
    }
    if (refused) {
        txtEntry->clear();
        txtEntry->hide();
        ReenterCell(row, ColumnOf(Role::Quantity));
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, Role::Quantity, typed);
    Recompute(row);
    return ui::EnterOutcome::Move;
}

ui::EnterOutcome RequestEntry::StatEnter(int row) {
    const QString typed = text::Trim(txtEntry->text()).toUpper();
    if (typed != QStringLiteral("Y") && typed != QStringLiteral("N")) {
        Notice(layout_.rules.invalidStat);
        // The cell goes back to the mode's default, Y in STAT mode and N otherwise, while the
        // refused text stays in the box.
        SetCell(row, Role::Stat, StatMode() ? QStringLiteral("Y") : QStringLiteral("N"));
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, Role::Stat, txtEntry->text());
    return ui::EnterOutcome::Move;
}

ui::EnterOutcome RequestEntry::DosageTextEnter(int row) {
    if (txtEntry->text().isEmpty()) {
        Notice(QStringLiteral("Dosage is required. (DEFAULT VALUE: NA if NOT APPLICABLE)."));
        // The default is written to the box and taken at once, so Enter on an empty dosage gives
        // NA and moves on.
        txtEntry->setText(QStringLiteral("NA"));
    }
    SetCell(row, Role::DosageText, txtEntry->text());
    return ui::EnterOutcome::Move;
}

bool RequestEntry::eventFilter(QObject* watched, QEvent* event) {
    // A dosage text typed and left without Enter (a click on Save) is kept.
    if (watched == txtEntry && event->type() == QEvent::FocusOut && ColumnOf(Role::DosageText) >= 0 &&
        mshflexEntry->Col() == ColumnOf(Role::DosageText) && mshflexEntry->Row() > 0 && !txtEntry->isHidden())
        SetCell(mshflexEntry->Row(), Role::DosageText, txtEntry->text());
    return QDialog::eventFilter(watched, event);
}

void RequestEntry::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The nurse types at once: the box over the first code takes the keys.
    if (!txtEntry->isHidden()) txtEntry->setFocus();
}

int RequestEntry::HiddenFrom() const {
    // Starts from the column count and takes the smaller position of the two hidden roles:
    // PHEntryLayout has them at 7 and 8 and gives 7, and a layout with neither gives its column
    // count.
    int from = static_cast<int>(layout_.columns.size());
    for (Role hidden : {Role::GenericFlag, Role::UnitPrice})
        if (ColumnOf(hidden) >= 0) from = qMin(from, ColumnOf(hidden));
    return from;
}

// ---- the buttons ----

void RequestEntry::cmdMedOption_Click(int Index) {
    // A standard exception from any of the three commands ends here as a message, so it does not
    // escape into Qt's event loop. SaveRequests reports its own write errors earlier, with the
    // layout's title.
    try {
        if (Index == 0) {
            const db::SaveNotice notice(layout_.notSaved);
            Save();
        } else if (Index == 1) {
            // WriteRow sends these two with each request, so they are cleared when the entry is
            // given up or a deletion is asked for, and a doctor chosen before does not carry over.
            RequestingDoctorCode.clear();
            RequestingDoctorName.clear();
            Close();
        } else if (Index == 2) {
            RequestingDoctorCode.clear();
            RequestingDoctorName.clear();
            const bool removed = entry->DeleteCommand([this](int row) { ClearItem(row); });
            if (removed) entry->SetRowCounter(mshflexEntry->Rows() - 1);
        }
    } catch (const std::exception& e) {
        ui::MsgBox(SaveErrorText(e), ui::Buttons::OKOnly);
    }
}

QString RequestEntry::SaveErrorText(const std::exception& error) const {
    return layout_.rules.saveError.isEmpty() ? ErrorMessageText(error)
                                             : ErrorMessageText(layout_.rules.saveError, error);
}

void RequestEntry::Close() {
    reject();
}

void RequestEntry::reject() {
    // QDialog sends Escape and the close box through reject as well, so this question covers them
    // along with the Close button. An empty first row closes without asking, and a finished save
    // leaves through accept and does not come here.
    if (layout_.rules.closeAsks && !Cell(1, Role::Description).isEmpty() && !ui::EntriesUnsettled(this) &&
        !ui::AskToLeave(this, QStringLiteral("You will lose entered requests. Do you want to close the window?"), true,
                        ui::Answer::No, ui::Icon::Exclamation))
        return;
    QDialog::reject();
}

// Stops at the first row that fails, with one message. Rows without a description pass, so a blank
// row waiting at the bottom does not block the save; SaveRequests leaves incomplete rows out
// later.
bool RequestEntry::RowChecks() {
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        const QString description = Cell(r, Role::Description);
        if (layout_.rules.dosageRequired && text::Trim(Cell(r, Role::DosageCode)).isEmpty() &&
            !text::Trim(description).isEmpty()) {
            Notice(QStringLiteral("Please provide dosage for ") + ui::Isolated(description) + u'.');
            return false;
        }
        if (!description.isEmpty() && Cell(r, Role::Quantity).isEmpty()) {
            Notice(QStringLiteral("Please enter quantity to request for ") + ui::Isolated(description) + u'.');
            txtEntry->hide();
            txtEntry->clear();
            return false;
        }
        if (ColumnOf(Role::DosageText) >= 0 && !description.isEmpty() && Cell(r, Role::DosageText).isEmpty()) {
            Notice(QStringLiteral("Dosage cannot be empty!"), ui::Icon::Critical);
            if (txtEntry->isVisible()) txtEntry->setFocus();
            return false;
        }
    }
    return true;
}

bool RequestEntry::ConfirmUser() {
    for (;;) {
        if (!text::Trim(validation::AskUser()).isEmpty()) return true;
        // Yes signs in again: Enter takes No, as Escape does, so a nurse who left the sign-in is not sent back.
        if (ui::MsgBox(layout_.rules.userRefused, ui::Buttons::YesNo, QStringLiteral("Confirmation"),
                       ui::Icon::Information, ui::Answer::No) != ui::Answer::Yes)
            return false;
    }
}

// Writes one request inside the transaction of SaveRequests: the log entry, its print group, then
// the route, dosage and bypass record where they apply. A throw at any step undoes the rows
// already written. The log's values are given by position, so their order must not change.
QString RequestEntry::WriteRow(int row, const SaveContext& save) {
    const auto cell = [this, row](Role role) { return Cell(row, role); };
    const QString requestNum = modGlobals::AppendNurseLogBook(
        {save.patient.HospNum,
         save.patient.IdNum,
         PatientTypeCode,
         cell(Role::Code),
         cell(Role::Amount),
         cell(Role::Quantity),
         cell(Role::DosageCode),
         QStringLiteral(" "),
         save.requestDate,
         layout_.revenue,
         RequestingDoctorCode,
         QStringLiteral(" "),
         save.userId,
         cell(Role::Remarks),
         cell(Role::Description),
         StationCode,
         cell(Role::Stat),
         ColumnOf(Role::GenericFlag) >= 0 ? text::Trim(cell(Role::GenericFlag)) : QStringLiteral("0"),
         QStringLiteral("0"),
         QStringLiteral("0"),
         QStringLiteral("0"),
         0,
         RequestingDoctorName},
        save.patient.IdNum, layout_.revenue, cell(Role::Code));
    // The updates below find the request by this number; without one they could not reach the row,
    // so the whole save is given up.
    if (requestNum.isEmpty())
        throw db::Error(QStringLiteral("The request of ") + cell(Role::Code) +
                        QStringLiteral(" was given no request number."));
    // The request this save has just added, read back through the lock before it is marked.
    Db().OpenLocked(QStringLiteral("SELECT c.RequestNum FROM STATION..tbNurseCommunicationFile c LEFT JOIN "
                                   "STATION..tbNurseLogBook l ON l.RequestNum = c.RequestNum WHERE c.RequestNum = ?"),
                    {requestNum});
    // The first row of a save has no group yet and uses its own number; later rows get the first
    // one's. Requests 101, 102 and 103 all carry PrintGroup 101.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET PrintGroup = ? WHERE RequestNum = ?"),
                 {save.printGroup.isEmpty() ? requestNum : save.printGroup, requestNum});
    // The route the nurse saw goes with the request.
    if (ColumnOf(Role::Route) >= 0)
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET Route = ? WHERE RequestNum = ?"),
                     {cell(Role::Route), requestNum});
    if (ColumnOf(Role::DosageText) >= 0) {
        UpdateFrequency(QStringLiteral("STATION..tbNurseCommunicationFile"), save, requestNum, row);
        UpdateFrequency(QStringLiteral("STATION..tbNurseLogBook"), save, requestNum, row);
    }
    if (!bypassSupervisor_.isEmpty())
        Db().Execute(
            QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo ?, ?, ?, ?, ?, ?, ?, ?"),
            {text::Trim(save.patient.IdNum), layout_.revenue, text::Trim(cell(Role::Code)),
             text::Val(text::Trim(cell(Role::Amount))), bypassSupervisor_, text::Val(text::Trim(cell(Role::Quantity))),
             requestNum,
             text::Trim(bypassRemarks_) + QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.")});
    return requestNum;
}

void RequestEntry::UpdateFrequency(const QString& table, const SaveContext& save, const QString& requestNum, int row) {
    // The typed dosage is kept as the request's frequency, an apostrophe as a back-quote; it is part of the save.
    QString dosage = Cell(row, Role::DosageText);
    dosage.replace(u'\'', u'`');
    // A table name cannot be a bound parameter, so it is joined into the statement; WriteRow
    // passes only its two fixed names. The values are bound.
    Db().Execute(QStringLiteral("UPDATE ") + table +
                     QStringLiteral(" SET Frequency = ? WHERE RequestNum = ? and Idnum = ? and ItemID = ?"),
                 {dosage, requestNum, save.patient.IdNum, Cell(row, Role::Code)});
}

// Goes from the patient to the rows to the user, so the nurse is not asked for a doctor or a
// sign-in when an earlier check already refuses. Nothing is written to the request tables before
// SaveRequests. On a refusal the window stays open with its rows.
bool RequestEntry::Save() {
    const validation::RequestingDoctorScope doctor;
    const ChartPatient patient = ReadChartPatient();
    if (IsAccountClosed(patient.IdNum)) return false;
    if (layout_.rules.wardRequestChecks) {
        const CheckAnswer cleared = IsDepartmentCleared(patient.IdNum, layout_.revenue);
        // A check that could not be answered refuses the save like a cleared department, but shows
        // no message of its own here.
        if (cleared == CheckAnswer::Failed) return false;
        if (cleared == CheckAnswer::Yes) {
            chart::ShowClearedMessage(chart::ClearedWording::Requests, layout_.rules.departmentPhrase);
            return false;
        }
        if (NoRequestingAfterFinalNotice && HasDischargeNotice(patient.IdNum)) {
            chart::ShowFinalNoticeMessage(patient.Name);
            return false;
        }
    }
    if (Cell(1, Role::Description).isEmpty()) {
        Notice(layout_.rules.nothingToSave);
        return false;
    }
    if (!RowChecks()) return false;
    if (layout_.rules.alwaysAskDoctor || !clsParameters::Shared().HideReqDocPHCS) validation::AskRequestingDoctor();
    if (!ConfirmUser()) return false;
    return SaveRequests();
}

bool RequestEntry::SaveRequests() {
    // The server's time is refreshed once and copied, so the rows of one save share the same
    // request date.
    RefreshServerDate();
    SaveContext save;
    save.patient = ReadChartPatient();
    save.requestDate = ServerNow;
    save.userId = ValidatedUserID;
    const db::SaveNotice notice(layout_.notSaved);
    try {
        // Declared inside the try block so that it has ended before the error box waits for the
        // nurse; the locks taken by WriteRow are not held meanwhile.
        db::Transaction transaction(Db());
        for (int r = 1; r < mshflexEntry->Rows(); ++r) {
            if (!CompleteRow(r)) continue;
            const QString requestNum = WriteRow(r, save);
            // WriteRow has to see the group empty for the first row, so it is set only after that
            // row is written.
            if (save.printGroup.isEmpty()) save.printGroup = requestNum;
        }
        transaction.Commit();
    } catch (const std::exception& e) {
        // Rolled back as the transaction ended: the rows stay for another try.
        ui::MsgBox(SaveErrorText(e), ui::Buttons::OKOnly, layout_.rules.saveErrorTitle,
                   layout_.rules.saveErrorCritical ? ui::Icon::Critical : ui::Icon::None);
        return false;
    }
    saved_ = true;
    savedKey_ = save.printGroup;
    // The supervisor's approval covered this save only.
    bypassSupervisor_.clear();
    bypassRemarks_.clear();
    SupervisorID.clear();
    // Runs once the rows are committed, so an error in it cannot undo them.
    AfterCommit(save);
    if (!layout_.rules.closesAfterSave) return true;
    if (PrintPHCSRequest && layout_.rules.printsForm) PrintRequestForm();
    accept();
    return true;
}

void RequestEntry::PrintRequestForm() {
    const ChartPatient p = ReadChartPatient();
    // Errors are caught here so that a printing failure does not reach SaveRequests, which still
    // accepts the dialog.
    try {
        OpenReportFile(ReportFilePath(QStringLiteral("PHCSRequest.RPT")),
                       {QStringLiteral("ORIGINAL COPY"), p.Name, p.HospNum, p.Age + u'/' + p.Sex, QString(), p.Account,
                        p.Room, ValidatedUserName, layout_.revenue, p.IdNum, ValidatedUserID, false, QString()});
        ShowReport(false, layout_.formTitle, false, true);
    } catch (const std::exception& e) {
        CurrentReport.reset();
        if (!layout_.rules.formErrorAsWarning) {
            ShowErrorMessage(e);
            return;
        }
        // Not the common message: these layouts word it themselves. The requests are saved already.
        ui::MsgBox(ErrorDescription(e) + QStringLiteral("\r\n\r\nPlease notify your IT Department."),
                   ui::Buttons::OKOnly, QStringLiteral("Warning"), ui::Icon::Information);
    }
}

} // namespace pharmacy

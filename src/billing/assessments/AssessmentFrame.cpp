#include "billing/assessments/AssessmentFrame.h"
#include "billing/ChargeWindowParts.h"
#include "billing/ItemList.h"
#include "billing/charges/frmPSIReading.h"
#include "chart/MainWindowLink.h"
#include "components/FamilyComponents.h"
#include "components/clsCodeSearch.h"
#include "core/Charging.h"
#include "core/ExamPrice.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeptEntries.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnsavedEntries.h"
#include "shell/ReportWrapper.h"

#include <QDialog>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

using namespace modGlobals;
using text::Trim;
using text::Val;


AssessmentFrame::AssessmentFrame(Kind kind, QWidget* parent) : QWidget(parent), kind(kind) {
    const bool walkIn = kind == Kind::WalkIn;
    // The cash window sits in the main window: Escape leaves it as its Exit does (the clinical one's dialog does so).
    if (kind == Kind::Cash) ui::EscapeLeaves(this, [this] { Leave(); });
    setWindowTitle(kind == Kind::Clinical ? QStringLiteral("Assessment Entry For Clinical Departments")
                                          : QStringLiteral("Assessment Entry"));

    QGroupBox* header = nullptr;
    if (walkIn) {
        header = new QGroupBox(this);
        lblDeptCode = new QLabel(header);
        auto* row = new QHBoxLayout(header);
        row->addWidget(new QLabel(QStringLiteral("PATIENT NAME :"), header));
        txtName = new QLineEdit(header);
        txtName->setObjectName(QStringLiteral("txtName"));
        txtName->setMaxLength(50);
        row->addWidget(txtName, 1);
        row->addWidget(lblDeptCode);
        // Enter with a name moves on to the grid; letters are typed in capitals.
        connect(txtName, &QLineEdit::returnPressed, this, [this] {
            if (!txtName->text().isEmpty()) entry->mshflexEntry_EnterCell();
        });
        connect(txtName, &QLineEdit::textEdited, this, [this](const QString& typed) {
            if (typed != typed.toUpper()) {
                const int at = txtName->cursorPosition();
                txtName->setText(typed.toUpper());
                txtName->setCursorPosition(at);
            }
        });
        // Her entries are the walk-in's, named by the name she typed, never the unit's highlighted patient's.
        const auto nameKeptEntries = [this] {
            const QString name = text::Trim(txtName->text());
            ui::EntriesTypedFor(this, name.isEmpty() ? QString() : name + QStringLiteral(" (walk-in)"));
        };
        connect(txtName, &QLineEdit::textChanged, this, nameKeptEntries);
        nameKeptEntries();
    } else {
        const billing::PatientHeader h = billing::BuildPatientHeader(this);
        header = h.frame;
        txtPatient = h.txtPatient, txtId = h.txtId, txtPno = h.txtPno, txtRoom = h.txtRoom, txtSex = h.txtSex;
        txtAge = h.txtAge, txtBloodType = h.txtBloodType, txtStatus = h.txtStatus, txtDob = h.txtDob;
        txtDateAdmitted = h.txtDateAdmitted, txtDateDischarged = h.txtDateDischarged, txtAdiet = h.txtAdiet;
        txtDiagnosis = h.txtDiagnosis, txtDoctor1 = h.txtDoctor1, txtDoctor2 = h.txtDoctor2, txtDoctor3 = h.txtDoctor3;
        lblDeptCode = new QLabel(header);
        h.grid->addWidget(lblDeptCode, 0, 8);
    }
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));

    QGroupBox* fraDepartments = nullptr;
    lvwDepartments = billing::BuildDepartmentList(this, fraDepartments);
    connect(lvwDepartments, &QTreeWidget::itemDoubleClicked, this, [this] { lvwDepartments_DblClick(); });

    auto* fraEntry = new QGroupBox(QStringLiteral("Assessment"), this);
    entry = new ui::EntryGrid(fraEntry);
    entry->setObjectName(QStringLiteral("entry"));
    mshflexEntry = entry->mshflexEntry;
    txtEntry = entry->txtEntry;
    lblMessage = entry->lblMessage;
    (new QVBoxLayout(fraEntry))->addWidget(entry);
    auto* fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    (new QHBoxLayout(fraMessage))->addWidget(lblMessage, 1);
    lblMessage->show();

    fraList = new QGroupBox(kind == Kind::Clinical ? QStringLiteral("List of Assessments Entered")
                                                    : QStringLiteral("List of Cash Assessment Entered"),
                            this);
    auto* listLayout = new QGridLayout(fraList);
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    txtMessage = new QLabel(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    // Low in the empty list, clear of its heading row however short the list is.
    txtMessage->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    txtMessage->setStyleSheet(QStringLiteral("font-weight: bold; color: #800000;"));
    txtMessage->setAttribute(Qt::WA_TransparentForMouseEvents);
    listLayout->addWidget(mshflexList, 0, 0);
    listLayout->addWidget(txtMessage, 0, 0);
    connect(mshflexList, &QTableWidget::cellClicked, this, [this] { mshflexList_Click(); });
    connect(mshflexList, &QTableWidget::cellDoubleClicked, this, [this] { mshflexList_DblClick(); });

    lblNote = new QLabel(
        kind == Kind::Clinical
            ? QStringLiteral("Note  :  To revoke assessment, click on the list of cash assessment entered.Use the Arrow "
                             "Keys to choose and then press the Enter Key or Double Click the Assessment..")
            : QStringLiteral("Note  :  To cancel assessment, click on the list of cash assessment entered.Use the Arrow "
                             "Keys to choose and then press the Enter Key or Double Click the Assessment.."),
        this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);

    const QStringList captions{QStringLiteral("&Save"),
                               kind == Kind::Cash ? QStringLiteral("&Ignore All") : QStringLiteral("&Ignore"),
                               walkIn ? QStringLiteral("E&xit") : QStringLiteral("&Close"), QStringLiteral("&Refresh"),
                               QStringLiteral("&Delete")};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        Command1[i] = new QPushButton(captions[i], this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        // Reached by Tab from the grids; a click leaves the keyboard in the entry.
        Command1[i]->setFocusPolicy(Qt::TabFocus);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        buttons->addWidget(Command1[i]);
    }
    buttons->addStretch();
    const char* options[2] = {"Reprint", "Revoke"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(options[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
        cmdOption[i]->setEnabled(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
        buttons->addWidget(cmdOption[i]);
    }
    // An assessment line is known by its key, wherever a reading of the list puts it.
    mshflexList->SetKeyCols({listKey});
    mshflexList->SetRowCommands({cmdOption[0], cmdOption[1]});
    if (!walkIn) {
        cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
        cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
        cmdCDF->setEnabled(false);
        connect(cmdCDF, &QPushButton::clicked, this, [this] { cmdCDF_Click(); });
        buttons->addWidget(cmdCDF);
    }

    auto* upper = new QHBoxLayout;
    upper->addWidget(fraDepartments);
    auto* entryColumn = new QVBoxLayout;
    entryColumn->addWidget(fraEntry, 1);
    entryColumn->addWidget(fraMessage);
    upper->addLayout(entryColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(header);
    // The list of what was assessed gets as much room as the entry: the nurse reprints and revokes from it.
    layout->addLayout(upper, 1);
    layout->addWidget(fraList, 1);
    layout->addWidget(lblNote);
    layout->addLayout(buttons);
    resize(1300, 680);

    ui::EntryGridConfig config;
    config.source = QStringLiteral("frmAssessment");
    config.headers = {QStringLiteral("#"),         QStringLiteral("Dept.Code"), QStringLiteral("Item Code"),
                      QStringLiteral(" Item   Description    "), QStringLiteral("Quantity "),
                      QStringLiteral("Unit Price"), QStringLiteral("Amount ")};
    config.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    config.numericCols = walkIn ? QVector<int>{colQty} : QVector<int>{colQty, colUnitPrice};
    config.guards = {{colDept, colDept}, {colDescription, colDescription}};
    if (walkIn) {
        config.prompts = {
            {colDept, QStringLiteral("Type the Department Code.(See Department Codes for the list)")},
            {colCode, QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key.")},
            {colQty, QStringLiteral("Type quantity to charge.")}};
    } else {
        config.prompts = {
            {colDept, QStringLiteral("Enter Department Code.")},
            {colCode, QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key")},
            {colQty, QStringLiteral("Enter quantity to charge.")},
            {colUnitPrice, QStringLiteral("Enter unit price.")}};
    }
    config.boxHeight = ui::BoxHeight::RowHeight;
    config.firstEntryCol = colDept;
    config.lastEntryCol = colUnitPrice;
    // The clinical window adds its rows from its item entry only.
    config.leaveAddsBelow = kind == Kind::Clinical ? 0 : 8;
    config.enterAddsBelow = 8;
    config.keys = walkIn ? ui::AllEntryKeys : ui::EnterKey | ui::UpDownKeys;
    config.codeCol = colCode;
    config.groupCol = colDept;
    config.firstRowClearFrom = colNumber;
    config.renumberAfterF3 = true;
    config.codeColAfterF3 = true;
    config.numberFirstRow = true;
    config.clickEntersCell = true;

    ui::EntryGridHooks hooks;
    hooks.enter = [this](int col, int row) {
        if (txtEntry_Enter(col, row) == ui::EnterOutcome::Move) MoveOn(col);
        return ui::EnterOutcome::Stop;
    };
    hooks.keyDown = [this](int& key, Qt::KeyboardModifiers) { UpDownKey(key); };
    hooks.completeRow = [this](int row) {
        const bool filled = !Cell(row, colDept).isEmpty() && !Cell(row, colCode).isEmpty() && !Cell(row, colQty).isEmpty();
        // A row is complete only priced: nobody pays nothing at the cashier, and a doctor's fee typed later is not
        // forgotten.
        return filled && Val(Cell(row, colUnitPrice)) > 0 && Val(Cell(row, colAmount)) > 0;
    };
    hooks.exempt = [this](int col) {
        if (col == colNumber || col == colDescription || col == colAmount || col > colAmount) return true;
        // A hidden column never takes the box.
        if (mshflexEntry->ColWidth(col) <= 1) return true;
        if (col == colUnitPrice) return !RowTakesPrice(mshflexEntry->Row());
        return false;
    };
    hooks.deleteQuestion = [this](int row) {
        return QStringLiteral("Are you sure to delete ") + Cell(row, colDescription) + QStringLiteral("?");
    };
    hooks.reportError = [](const ui::EntryGridError& e) { ShowErrorMessage(e.Description()); };
    entry->Configure(config, hooks);
    entry->InstallWindowKeys(this);
    // A save found kept after its answer was lost leaves the window as its own save does: the grid emptied, the
    // list read again.
    ui::HoldsEntries(this, [this] {
        Form_Load();
        if (this->kind != Kind::WalkIn) LoadAssessmentList();
    });
}

// ---- loading ----

void AssessmentFrame::Form_Load() {
    txtEntry->clear();
    if (txtName) txtName->clear();
    RequestingDoctorCode.clear();
    RequestingDoctorName.clear();
    LoadHospitalSettings();
    InitEntryGrid();
    mshflexList->setEnabled(false);
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    RefreshFundBalance();
}

void AssessmentFrame::RefreshFundBalance() {
    if (kind != Kind::Cash) return;
    fund_ = {};
    cmdCDF->setEnabled(false);
    if (txtId->text().isEmpty()) return;
    try {
        fund_ = modCDF::LoadCDFDetails(txtId->text(), txtPno->text());
        cmdCDF->setEnabled(fund_.BalanceRemains());
    } catch (const std::exception& e) {
        // The assessment goes on without the fund's figures.
        ShowErrorMessage(e);
    }
}

void AssessmentFrame::InitEntryGrid() {
    ui::EntryGridConfig config = entry->Config();
    config.cols = kind == Kind::Cash ? 16 : kind == Kind::Clinical ? 18 : 9;
    // The row number's column is about a third of the description's heading.
    const int headingTwips = mshflexEntry->fontMetrics().horizontalAdvance(config.headers[colDescription]) * 15 + 120;
    const int numberWidth = headingTwips / 3 + 50;
    QVector<int> widths(config.cols, 0);
    widths[colQty] = 1000;
    widths[colNumber] = numberWidth;
    widths[colDept] = widths[colCode] = 2 * numberWidth - 300;
    widths[colDescription] = 4 * widths[colQty];
    widths[colUnitPrice] = widths[colAmount] = ShowAmounts ? 1000 : 0;
    for (int c = colLocation; c < std::min<int>(config.cols, colPSI); ++c)
        widths[c] = 1;
    config.colWidths = widths;
    config.firstRowClearTo = config.cols - 1;
    config.rowLimit = AssessmentMaxItems;
    entry->Configure(config, entry->Hooks());
    entry->Load();
}

void AssessmentFrame::Form_Activate() {
    if (kind != Kind::WalkIn) LoadAssessmentList();
}

bool AssessmentFrame::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && isVisible() && !qobject_cast<QMdiSubWindow*>(parentWidget()))
        Form_Activate();
    return QWidget::event(e);
}

QStringList AssessmentFrame::ListedCells(const db::Recordset& rs) {
    QStringList cells{QString()};
    for (int f = 0; f < rs.FieldCount(); ++f)
        cells << rs.Fields(f).Text();
    // Dates come in their stored form: shown straight from their digits, other forms read first.
    if (QString shown = text::StoredDateTimeText(cells.value(listDate)); !shown.isEmpty())
        cells[listDate] = std::move(shown);
    else if (const auto when = text::ParseDateTime(cells.value(listDate)))
        cells[listDate] = text::FormatDateTime(*when);
    return cells;
}

void AssessmentFrame::LoadAssessmentList() {
    // The list is written over the one shown, in place, and its view told once, when it is filled: it is reloaded
    // after every save, and a patient's list grows with the stay.
    const ui::FlexGrid::Refill refilling(*mshflexList);
    const ui::FlexGrid::BulkFill filling(*mshflexList);
    mshflexList->ClearCells();
    mshflexList->SetRows(2);
    // The clinical window lists the unit's assessments of the patient as the cash window does: the chart's own
    // status list carries no key of the assessed item to revoke it by.
    db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_ICU_AssessmentStatus ?"),
                                 {kind == Kind::WalkIn ? QStringLiteral("CASH") : txtId->text()});
    const int cols = std::max(kind == Kind::Clinical ? 13 : 12, rs.FieldCount() + 1);
    mshflexList->SetCols(cols);
    const QStringList names = rs.FieldNames();
    for (int f = 0; f < rs.FieldCount(); ++f)
        mshflexList->SetTextMatrix(0, f + 1, names.value(f));
    mshflexList->SetRows(std::max(2, static_cast<int>(rs.RecordCount()) + 1));
    QStringList cells;
    for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
        cells = ListedCells(rs);
        mshflexList->SetRowTexts(row, 0, static_cast<int>(cells.size()), [&cells](int c) { return cells[c]; });
    }
    const bool amounts = ShowAmounts || kind == Kind::WalkIn;
    for (int c = 0; c < cols; ++c) {
        int width = 1000;
        if (c == 0) width = 1;
        else if (c == 2 || c == 8) width = 2500;
        else if (c == 5) width = amounts ? 3000 : 0;
        else if (c == 12) width = 4000;
        mshflexList->SetColWidth(c, width);
    }
    const bool empty = mshflexList->Rows() <= 2 && Trim(mshflexList->TextMatrix(1, listNumber)).isEmpty();
    txtMessage->setVisible(empty);
    mshflexList->setEnabled(!empty);
    // The grid keeps the line she picked, or has the first current when she picked none.
    if (!empty) cmdOption[1]->setVisible(true);
}

// ---- commands ----

bool AssessmentFrame::Leave() {
    if (kind != Kind::WalkIn &&
        !ui::AskToLeave(this,
                        kind == Kind::Cash ? QStringLiteral("Are you sure you want to leave Cash Assessment Entry?")
                                           : QStringLiteral("Are you sure you want to leave Clinical Assessment?"),
                        billing::HoldsTypedLines(*mshflexEntry, *txtEntry, colDept, colCode)))
        return false;
    // The clinical window closes its own dialog; the others their frame in the main window.
    if (auto* host = qobject_cast<QDialog*>(window())) host->accept();
    chart::CloseMainWindowFrame(this);
    ui::Forms::Unload(this);
    return true;
}

void AssessmentFrame::closeEvent(QCloseEvent* e) {
    if (Leave()) e->accept();
    else e->ignore();
}

void AssessmentFrame::Command1_Click(int Index) {
    switch (Index) {
    case 0: SaveAssessment(); break;
    case 1: {
        const int last = mshflexEntry->Rows() - 1;
        for (int r = last; r >= 1; --r)
            entry->DeleteRow(r);
        entry->MoveTo(1, colDept);
        entry->mshflexEntry_EnterCell();
        break;
    }
    case 2: Leave(); break;
    case 3:
        try {
            LoadAssessmentList();
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
        }
        break;
    case 4: entry->DeleteCommand(); break;
    default: break;
    }
}

void AssessmentFrame::cmdCDF_Click() {
    modCDF::ShowFundBalance(fund_);
}

void AssessmentFrame::mshflexList_Click() {
    if (!mshflexList->isEnabled()) return;
    cmdOption[0]->setEnabled(kind == Kind::WalkIn || PrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    if (kind == Kind::Cash) cmdOption[1]->setVisible(true);
}

void AssessmentFrame::mshflexList_DblClick() {
    if (mshflexList->isEnabled()) Revoke();
}

void AssessmentFrame::cmdOption_Click(int Index) {
    if (Index == 0) Reprint();
    else Revoke();
}

void AssessmentFrame::lvwDepartments_DblClick() {
    if (mshflexEntry->Col() != colDept || !lvwDepartments->currentItem()) return;
    txtEntry->setText(lvwDepartments->currentItem()->text(0));
    txtEntry->setFocus();
}

// ---- row operations ----

bool AssessmentFrame::CheckDepartment(const QString& code) const {
    return billing::DepartmentListed(*lvwDepartments, code);
}

QString AssessmentFrame::Cell(int row, int col) const {
    return mshflexEntry->TextMatrix(row, col);
}

void AssessmentFrame::SetCell(int row, int col, const QString& text) {
    mshflexEntry->SetTextMatrix(row, col, text);
}

void AssessmentFrame::EmptyCells(int row, int from, int to) {
    for (int c = from; c <= std::min(to, mshflexEntry->Cols() - 1); ++c)
        SetCell(row, c, QString());
    if (from <= colQty && to >= colQty) SetRowStat(row, false);
}

bool AssessmentFrame::RowTakesPrice(int row) const {
    if (Trim(Cell(row, colDept)) == u"MD" || AllowEditAmount) return true;
    const int flagCol = kind == Kind::Cash ? colFixRate : kind == Kind::Clinical ? colClinicalFixRate : -1;
    return flagCol > 0 && Cell(row, flagCol) == u"N";
}

bool AssessmentFrame::RowIsStat(int row) const {
    const QTableWidgetItem* item = mshflexEntry->item(row, colQty);
    return item && item->data(Qt::UserRole).toBool();
}

void AssessmentFrame::SetRowStat(int row, bool stat) {
    mshflexEntry->SetTextMatrix(row, colQty, Cell(row, colQty));
    if (QTableWidgetItem* item = mshflexEntry->item(row, colQty)) item->setData(Qt::UserRole, stat);
}

bool AssessmentFrame::MayAddRow() const {
    return AssessmentMaxItems <= 0 || mshflexEntry->Rows() <= AssessmentMaxItems;
}

bool AssessmentFrame::LastTypedColumn(int col, int row) const {
    if (!ShowAmounts) return col == colQty;
    return col == (RowTakesPrice(row) ? colUnitPrice : colQty);
}

void AssessmentFrame::MoveOn(int col) {
    const int row = mshflexEntry->Row();
    if (entry->CompleteRow(row) && col <= colLocation && MayAddRow()) entry->AddRow(row);
    if (LastTypedColumn(col, row)) {
        entry->MoveTo(row < mshflexEntry->Rows() - 1 ? row + 1 : row, colDept);
    } else {
        for (int c = col + 1; c <= colAmount; ++c) {
            if (!entry->ExcemptCol(c)) {
                entry->MoveTo(row, c);
                break;
            }
        }
    }
    entry->mshflexEntry_EnterCell();
}

void AssessmentFrame::ReenterCell(int row, int col) {
    txtEntry->clear();
    txtEntry->hide();
    entry->MoveTo(row, col);
    entry->mshflexEntry_EnterCell();
}

void AssessmentFrame::UpDownKey(int& keyCode) {
    if (kind == Kind::WalkIn || (keyCode != Qt::Key_Up && keyCode != Qt::Key_Down)) return;
    const int row = mshflexEntry->Row();
    const int col = mshflexEntry->Col();
    const int target = keyCode == Qt::Key_Up ? row - 1 : row + 1;
    if (target < 1 || target >= mshflexEntry->Rows()) {
        keyCode = 0;
        return;
    }
    const bool blocked = (col == colUnitPrice && Trim(Cell(target, colDept)) != u"MD" && !AllowEditAmount) ||
                         (Cell(target, colDept).isEmpty() && col > colDept) ||
                         (Cell(target, colDescription).isEmpty() && col > colDescription);
    if (blocked) keyCode = 0;
}

// ---- items and the family's components ----

ui::EnterOutcome AssessmentFrame::txtEntry_Enter(int col, int row) {
    switch (col) {
    case colDept: return DepartmentEnter(row);
    case colCode: return ItemEnter(row);
    case colQty: return QuantityEnter(row);
    case colUnitPrice: return UnitPriceEnter(row);
    default: return ui::EnterOutcome::Move;
    }
}

bool AssessmentFrame::FindStockItem(const QString& IdNum, bool& picked) {
    picked = billing::ItemCodeFromListUnlessNumber(*txtEntry);
    if (!Catalogue().SearchDrug(txtEntry->text(), RevenueLocationID, IdNum)) {
        Notify(QStringLiteral("Code does not exist."));
        return false;
    }
    return true;
}

bool AssessmentFrame::InactiveItemRefused() {
    if (!Catalogue().Drug.Status) return false;
    Notify(QStringLiteral("Record is inactive. Please check build file of items."), ui::Icon::Exclamation);
    return true;
}

bool AssessmentFrame::PutStockItem(int row) {
    const components::clsDrugItem& drug = Catalogue().Drug;
    txtEntry->setText(drug.DrugCode);
    if (entry->Check_Code(txtEntry->text())) {
        Notify(QStringLiteral("Can't charge the same Medicine/Supply."));
        SetCell(row, colDescription, QString());
        return false;
    }
    SetCell(row, colCode, drug.DrugCode);
    SetCell(row, colDescription, AppendDrugDescCharge ? drug.DrugName + u' ' + drug.Description : drug.DrugName);
    return true;
}

components::clsDrug& AssessmentFrame::Catalogue() {
    if (!catalogue_)
        catalogue_ = StationDrugCatalogue();
    return *catalogue_;
}

components::clsCodeSearch& AssessmentFrame::Lookup() {
    if (!codeSearch_) codeSearch_ = components::SharedCodeSearch();
    return *codeSearch_;
}

ui::EnterOutcome AssessmentFrame::DepartmentEnter(int row) {
    const QString before = Cell(row, colDept);
    const QString typed = txtEntry->text();
    SetCell(row, colDept, typed);
    if (!CheckDepartment(typed)) {
        Notify(QStringLiteral("Department code does not exist. Please refer to the list of department codes."));
        SetCell(row, colDept, before);
        return ui::EnterOutcome::Stop;
    }
    if (!before.isEmpty() && before != typed && !Trim(Cell(row, colDescription)).isEmpty()) {
        if (!AskYesNo(QStringLiteral("This will remove ") + Cell(row, colDescription) +
                      QStringLiteral(".\r\n\r\nAre you sure you want to continue?"))) {
            SetCell(row, colDept, before);
            txtEntry->hide();
            return ui::EnterOutcome::Stop;
        }
        EmptyCells(row, colCode, mshflexEntry->Cols() - 1);
    }
    return ui::EnterOutcome::Move;
}

void AssessmentFrame::Notify(const QString& text) {
    Notify(text, ui::Icon::Information);
}

void AssessmentFrame::Notify(const QString& text, ui::Icon icon) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), icon);
}

bool AssessmentFrame::AskYesNo(const QString& text, bool noByDefault) {
    return ui::MsgBox(text, ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question,
                      noByDefault ? ui::Answer::No : ui::Answer::Yes) == ui::Answer::Yes;
}

QString AssessmentFrame::Amount(double value) {
    return ExamAmountText(value);
}

qint32 AssessmentFrame::ReadTank(int row) {
    SetCell(row, colPSI, QStringLiteral("1"));
    EmptyCells(row, colInitialReading, colTankNum);
    frmPSIReading reading(this);
    reading.Code = Cell(row, colCode);
    reading.Description = Cell(row, colDescription);
    reading.Grid = mshflexEntry;
    reading.SelectedRow = row;
    reading.Form_Load();
    ui::ShowModal(reading);
    return reading.ReadingQty();
}

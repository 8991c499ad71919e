/*
 * Builds the window in which charges for one patient are typed into an entry grid, beside a list
 * of the charges already posted. The constructor lays out the widgets, configures the grid with
 * its hooks and ends in Form_Load. Enter in the grid reaches txtEntry_Enter, which passes the cell
 * to its column's handler; the handler fills the row and answers Move or Stop, and on Move MoveOn
 * picks the next cell. ItemEnter prices a line as stock, professional fee or service by its
 * department, and leaves the looked-up price in the row for the later price check. The posted list
 * is read from the header's txtPno and txtId, so RegisterChargeEntry fills the header before it
 * activates the window.
 */
#include "billing/charges/frmCharge.h"
#include "billing/ChargeLines.h"
#include "billing/ItemList.h"
#include "billing/ChargeWindowParts.h"
#include "chart/MainWindowLink.h"
#include "components/FamilyComponents.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/ChargePrice.h"
#include "core/Charging.h"
#include "core/ExamChecks.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Lookup.h"
#include "core/PatientInfo.h"
#include "core/Rates.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UnsavedEntries.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace modGlobals;
using text::Trim;
using text::Val;

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");
// Colours are packed with red in the lowest byte: 12632319 is hex C0C0FF, which gives red 255,
// green 192 and blue 192, and a plain 255 is pure red.
constexpr quint32 kPackageColour = 12632319; // RGB(255, 192, 192)
constexpr quint32 kRevokedColour = 255;      // red

void Notify(const QString& text, ui::Icon icon = ui::Icon::Information, const QString& title = kNotification) {
    ui::MsgBox(text, ui::Buttons::OKOnly, title, icon);
}

// No is the safe answer: Escape and closing the box give No. A question that adds money or opens a dialog
// preselects No too, so a second Enter never adds it.
bool AskYesNo(const QString& text, bool noByDefault = false) {
    return ui::MsgBox(text, ui::Buttons::YesNo, kConfirmation, ui::Icon::Question,
                      noByDefault ? ui::Answer::No : ui::Answer::Yes) == ui::Answer::Yes;
}

// The grid keeps money as text. Worked-out prices and amounts are written through this one
// formatter and read back with Val or StrictNumber.
QString Amount(double value) {
    return ExamAmountText(value);
}

} // namespace

// The order matters at the end: the grid must have its configuration and hooks before Form_Load
// runs, because InitEntryGrid starts from entry->Config() and passes entry->Hooks() back.
frmCharge::frmCharge(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCharge"));
    setWindowTitle(QStringLiteral("Post Charges"));

    // ---- patient header ----
    const billing::PatientHeader h = billing::BuildPatientHeader(this);
    QGroupBox* header = h.frame;
    txtPatient = h.txtPatient;
    txtId = h.txtId;
    txtPno = h.txtPno;
    txtRoom = h.txtRoom;
    txtStatus = h.txtStatus;
    txtDob = h.txtDob;
    txtSex = h.txtSex;
    txtAge = h.txtAge;
    txtBloodType = h.txtBloodType;
    txtDateAdmitted = h.txtDateAdmitted;
    txtDateDischarged = h.txtDateDischarged;
    txtAdiet = h.txtAdiet;
    txtDiagnosis = h.txtDiagnosis;
    txtDoctor1 = h.txtDoctor1;
    txtDoctor2 = h.txtDoctor2;
    txtDoctor3 = h.txtDoctor3;
    lblDeptCode = new QLabel(header);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    h.grid->addWidget(lblDeptCode, 0, 8);

    // ---- departments ----
    QGroupBox* fraDepartments = nullptr;
    lvwDepartments = billing::BuildDepartmentList(this, fraDepartments);
    connect(lvwDepartments, &QTreeWidget::itemDoubleClicked, this, [this] { lvwDepartments_DblClick(); });

    // ---- entry grid ----
    auto* fraEntry = new QGroupBox(QStringLiteral("Charges"), this);
    entry = new ui::EntryGrid(fraEntry);
    entry->setObjectName(QStringLiteral("entry"));
    // These three are the entry grid's own widgets, kept under short names so that the handlers
    // can reach the cells and the editor directly.
    mshflexEntry = entry->mshflexEntry;
    txtEntry = entry->txtEntry;
    lblMessage = entry->lblMessage;
    (new QVBoxLayout(fraEntry))->addWidget(entry);
    auto* fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    auto* messageLayout = new QHBoxLayout(fraMessage);
    // Adding the label to this layout takes it out of the entry grid and makes fraMessage its
    // parent. Qt hides a widget when its parent changes, hence the show() further down.
    messageLayout->addWidget(lblMessage, 1);
    lblTotal = new QLabel(fraMessage);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setStyleSheet(QStringLiteral("font-weight: bold;"));
    messageLayout->addWidget(lblTotal);
    lblMessage->show();
    // The total follows every amount the rows get, whoever writes it.
    connect(mshflexEntry, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // ShowTotal reads the amounts and writes a label, never a cell, so this handler can't set
        // itself off again.
        if (item->column() == colAmount) ShowTotal();
    });

    // ---- posted charges ----
    auto* fraList = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    auto* listLayout = new QGridLayout(fraList);
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    txtMessage = new QLabel(QStringLiteral("No Charges Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->setStyleSheet(QStringLiteral("font-weight: bold; color: #800000;"));
    // The label shares the list's layout cell and lies over it. Letting mouse events through keeps
    // the list beneath it clickable.
    txtMessage->setAttribute(Qt::WA_TransparentForMouseEvents);
    listLayout->addWidget(mshflexList, 0, 0);
    // Room for a slip's lines at 1366x768: the nurse reads, revokes and reprints from this list.
    mshflexList->setMinimumHeight(150);
    listLayout->addWidget(txtMessage, 0, 0);
    // This grid stays hidden here; ViewPackages passes it to the package window under the name
    // PackageGrid.
    mshflexPackageItems = new ui::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->hide();

    lblNote = new QLabel(QStringLiteral("NOTE:  To cancel charges, click on the list of charges entered. Use the arrow "
                                        "keys to choose and then press the Enter key or double-click the item."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    frOxLegend = new QGroupBox(QStringLiteral("Oxygen Tank  Status"), this);
    frOxLegend->setObjectName(QStringLiteral("frOxLegend"));
    auto* legend = new QHBoxLayout(frOxLegend);
    legend->setContentsMargins(6, 2, 6, 2);
    // The colours the tank lines of the list take.
    for (const auto& [caption, colour] : {std::pair{"OPEN", "#80FF80"}, std::pair{"CLOSED", "#FF0000"}}) {
        auto* swatch = new QLabel(QString::fromLatin1(caption), frOxLegend);
        swatch->setAlignment(Qt::AlignCenter);
        swatch->setStyleSheet(QStringLiteral("background: %1; padding: 1px 12px;").arg(QLatin1String(colour)));
        legend->addWidget(swatch);
    }
    frOxLegend->setMaximumWidth(260);

    // ---- commands ----
    const char* captions[6] = {"&Save", "&View ICU Packages", "&Close", "&Refresh", "&Delete", "&Ignore All"};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        // Reached by Tab from the grids; a click leaves the keyboard in the entry.
        Command1[i]->setFocusPolicy(Qt::TabFocus);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    const char* options[2] = {"Reprint", "Revoke"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(options[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
    }
    cmdCloseTank = new QPushButton(QStringLiteral("Close Tank"), this);
    cmdCloseTank->setObjectName(QStringLiteral("cmdCloseTank"));
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->hide();
    cmdCDF->setEnabled(false);
    connect(cmdCDF, &QPushButton::clicked, this, [this] { cmdCDF_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(cmdCloseTank, &QPushButton::clicked, this, [this] { cmdCloseTank_Click(); });
    billing::KeepPickedPostedLine(*mshflexList, {cmdOption[0], cmdOption[1], cmdCloseTank});
    connect(mshflexList, &QTableWidget::cellClicked, this, [this] { mshflexList_Click(); });
    connect(mshflexList, &QTableWidget::cellDoubleClicked, this, [this] { mshflexList_DblClick(); });
    // Enter on a posted line revokes it, as the note under the list says.
    auto* revokeKey = new QShortcut(QKeySequence(Qt::Key_Return), mshflexList);
    // Limits the shortcut to the time the list itself has the focus, so that Enter in the entry
    // grid is not taken for a revoke.
    revokeKey->setContext(Qt::WidgetShortcut);
    connect(revokeKey, &QShortcut::activated, this, [this] { mshflexList_DblClick(); });
    // Escape leaves the window as its close box and Ctrl+F4 do, asking first.
    ui::EscapeLeaves(this, [this] { Leave(); });
    // The package list is a window of its own: its button is enabled once it is registered.
    Command1[1]->setEnabled(ui::IsWindowAvailable(QStringLiteral("frmListPackage")));
    for (QPushButton* b : {Command1[0], Command1[1], Command1[4], Command1[5]})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    buttons->addWidget(cmdCloseTank);
    buttons->addWidget(cmdCDF);
    buttons->addWidget(Command1[3]);
    buttons->addWidget(Command1[2]);

    auto* upper = new QHBoxLayout;
    upper->addWidget(fraDepartments);
    auto* entryColumn = new QVBoxLayout;
    entryColumn->addWidget(fraEntry, 1);
    entryColumn->addWidget(fraMessage);
    upper->addLayout(entryColumn, 1);
    auto* notes = new QHBoxLayout;
    notes->addWidget(lblNote, 1);
    notes->addWidget(frOxLegend);
    // On a short screen (or a large scale) the window scrolls to its commands rather than cutting them off.
    auto* layout = new QVBoxLayout(ui::ScrollingContent(this));
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(header);
    // The posted list gets as much room as the entry: the nurse reads, revokes and reprints from it.
    layout->addLayout(upper, 1);
    layout->addWidget(fraList, 1);
    layout->addLayout(notes);
    // The commands stand below the scrolling part, always in view whatever the screen.
    buttons->setContentsMargins(6, 0, 6, 6);
    // The buttons go into the window's outer layout, not the scrolling one. The cast relies on
    // ScrollingContent having given this window a QVBoxLayout; static_cast checks nothing at run
    // time.
    static_cast<QVBoxLayout*>(this->layout())->addLayout(buttons);
    resize(1300, 680);

    // ---- the entry grid's configuration ----
    ui::EntryGridConfig config = billing::ChargeGridConfig(QStringLiteral("frmCharge"), colCount);
    config.numericCols = {colQty, colUnitPrice};
    // The unit price is in this list, yet the exempt hook below answers for that column row by row
    // before the list is asked.
    config.exemptCols = {0, colDescription, colAmount, colUnitPrice, 0, 0};
    config.prompts = {{colDept, QStringLiteral("Enter Department Code.")},
                      {colCode, QStringLiteral("Enter the Service Code or First letters of Service Name then Press the "
                                               "<Enter> Key")},
                      {colQty, QStringLiteral("Enter quantity to charge.")},
                      {colUnitPrice, QStringLiteral("Enter unit price.")}};
    config.lastEntryCol = colUnitPrice;
    config.keys = ui::EnterKey | ui::UpDownKeys;
    config.renumberAfterF3 = true;

    ui::EntryGridHooks hooks;
    hooks.enter = [this](int col, int row) { return txtEntry_Enter(col, row); };
    hooks.keyDown = [this](int& key, Qt::KeyboardModifiers) { UpDownKey(key); };
    // A line is complete when it has a department, a code, a quantity, and a price and amount
    // above zero. A line priced at 0 therefore doesn't count as complete, and MoveOn asks this
    // before it adds a row.
    hooks.completeRow = [this](int row) {
        return Val(Cell(row, colUnitPrice)) > 0 && Val(Cell(row, colAmount)) > 0 && !Cell(row, colQty).isEmpty() &&
               !Cell(row, colCode).isEmpty() && !Cell(row, colDept).isEmpty();
    };
    // The order of the tests matters. A locked package row is closed in each column, even where
    // its price could otherwise be typed; then the price column depends on the row; the remaining
    // columns follow the fixed list.
    hooks.exempt = [this](int col) {
        const int row = mshflexEntry->Row();
        if (PackageRowLocked(row)) return true;
        if (col == colUnitPrice) return !RowTakesPrice(row);
        return entry->InExemptList(col);
    };
    hooks.reportError = [this](const ui::EntryGridError& e) {
        // The program goes on; only this window closes with what it had not posted.
        ShowErrorMessage(e.Description() + QStringLiteral("\n\nError While Posting Charges"));
    };
    entry->Configure(config, hooks);
    entry->InstallWindowKeys(this);
    // A save found kept after its answer was lost leaves the window as its own save does: the grid emptied, the
    // posted lines read again.
    ui::HoldsEntries(this, [this] {
        Form_Load();
        Get_Charges();
    });
    Form_Load();
}

// ---- loading ----

void frmCharge::Form_Load() {
    // LoadHospitalSettings comes before InitEntryGrid because the grid's columns are sized by
    // flags. It runs at construction and again after a kept save is found, so each step must bear
    // repeating. A failure is shown and the window unloaded, rather than left half set up.
    try {
        txtEntry->clear();
        LoadHospitalSettings();
        InitEntryGrid();
        LoadFundBalance();
        // The cancelling note and the oxygen legend stand in the same row and take turns: with
        // tank handling on, the legend and the Close Tank button appear and the note goes.
        lblNote->setVisible(!AllowOpenCloseTank);
        frOxLegend->setVisible(AllowOpenCloseTank);
        cmdCloseTank->setVisible(AllowOpenCloseTank);
        RequestingDoctorCode.clear();
        RequestingDoctorName.clear();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        ui::Forms::Unload(this);
    }
}

void frmCharge::InitEntryGrid() {
    // Starts from the configuration the grid already has and changes nothing but the widths, so
    // prompts, exemptions and keys set by the constructor survive. IgnoreAll uses this same path
    // to clear the grid.
    ui::EntryGridConfig config = entry->Config();
    // The row number's column is about a third of the description's heading.
    const int headingTwips = mshflexEntry->fontMetrics().horizontalAdvance(config.headers[colDescription]) * 15 + 120;
    const int numberWidth = headingTwips / 3 + 50;
    QVector<int> widths(colCount, 0);
    widths[colQty] = 1000;
    widths[colNumber] = numberWidth;
    widths[colDept] = widths[colCode] = 2 * numberWidth - 300;
    widths[colDescription] = 4 * widths[colQty];
    // With amounts hidden the two columns get no width, but their cells are still filled, because
    // completeRow and PriceCheck go on reading them.
    widths[colUnitPrice] = widths[colAmount] = ShowAmounts ? 1000 : 0;
    // These columns carry data along with the line and are not meant to be read on screen, so they
    // are kept one twip wide.
    for (int c = colLocation; c <= colPackagePrice; ++c)
        widths[c] = 1;
    // The dosage column's 1000 twips come out of the description, which drops from 4000 to 3000,
    // so the grid stays about as wide as before.
    if (clsParameters::Shared().ShowDosagePostMedicines) {
        widths[colDosageID] = 1000;
        widths[colDescription] -= 1000;
    }
    config.colWidths = widths;
    // Configure takes the hooks along with the settings, so the present ones are passed back;
    // without them the grid would lose its links to this window's handlers.
    entry->Configure(config, entry->Hooks());
    entry->Load();
    mshflexList->setEnabled(false);
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    cmdCloseTank->setEnabled(false);
}

// The list is read again at each activation, so charges posted or revoked elsewhere in the
// meantime show up when the user comes back.
void frmCharge::Form_Activate() {
    Get_Charges();
}

bool frmCharge::event(QEvent* e) {
    // This covers the window standing on its own. Inside an MDI frame, the subWindowActivated
    // connection made in RegisterChargeEntry calls Form_Activate instead, and the frame test keeps
    // the list from being read twice.
    if (e->type() == QEvent::WindowActivate && isVisible() && !qobject_cast<QMdiSubWindow*>(parentWidget()))
        Form_Activate();
    return QWidget::event(e);
}

void frmCharge::Command1_Click(int Index) {
    switch (Index) {
    case 0: SaveCharges(); break;
    case 1: ViewPackages(); break;
    case 2: Leave(); break;
    case 3: Get_Charges(); break;
    case 4: DeleteEntryRow(); break;
    case 5: IgnoreAll(); break;
    default: break;
    }
}

// The common way out for the Close button, Escape and the close box. False means the user chose to
// stay and nothing was touched; true means the frame has been closed and the window unloaded.
bool frmCharge::Leave() {
    // Lines typed and not posted: the safe answer is preselected, so an Enter never drops them.
    if (!ui::AskToLeave(this, QStringLiteral("Are you sure you want to leave Post Charges?"),
                        billing::HoldsTypedLines(*mshflexEntry, *txtEntry, colDept, colCode)))
        return false;
    chart::CloseMainWindowFrame(this);
    ui::Forms::Unload(this);
    return true;
}

void frmCharge::closeEvent(QCloseEvent* e) {
    // Ignoring the event is what keeps the window open, with its typed lines, when the user
    // decides to stay.
    if (Leave()) e->accept();
    else e->ignore();
}

void frmCharge::ViewPackages() {
    try {
        // When the setting asks for a tagged package, a patient without one gets the message and
        // the list is not opened.
        if (clsParameters::Shared().DisablePackageIfNotTagged && !HasPatientPackage(Trim(txtId->text()))) {
            Notify(QStringLiteral("Sorry, no package was tagged for this patient.\r\n\r\nPlease call the Admitting "
                                  "Department."));
        } else if (ui::IsWindowAvailable(QStringLiteral("frmListPackage"))) {
            // The package window works on this window's own grid, passed as SourceGrid. The steps
            // after this call take the rows as it left them: they colour the package lines and
            // then put the cursor on the last row.
            ui::OpenWindow(QStringLiteral("frmListPackage"),
                           {{QStringLiteral("SourceGrid"), QVariant::fromValue<QObject*>(mshflexEntry)},
                            {QStringLiteral("PackageGrid"), QVariant::fromValue<QObject*>(mshflexPackageItems)}});
            ColorPackageRows();
            // The package's rows are numbered; the next row typed by hand follows them.
            entry->SetRowCounter(mshflexEntry->Rows() - 1);
            entry->MoveTo(mshflexEntry->Rows() - 1, colDept);
            entry->mshflexEntry_EnterCell();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    // Runs whichever way the method went: after a package was taken, after the refusal and after
    // an error.
    txtEntry->hide();
}

void frmCharge::DeleteEntryRow() {
    const int row = mshflexEntry->Row();
    if (row < 1 || row >= mshflexEntry->Rows()) return;
    // Package lines can be protected from being deleted singly. IgnoreAll has no such test, which
    // is why the message points the user there.
    if (clsParameters::Shared().NoPackageItemExclude && IsPackageItem(row)) {
        Notify(QStringLiteral("Sorry, you are not allowed to exclude package items.\r\n\r\nIf you want to clear the "
                              "grid, please use Ignore All button."));
        return;
    }
    if (!entry->QualifiedRow(row)) {
        Notify(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        return;
    }
    if (!AskYesNo(QStringLiteral("Are you sure to delete ") + Cell(row, colDescription) + QStringLiteral("?"))) return;
    // Rows() counts the heading, so more than 2 means at least two lines and the row can be
    // removed. The last remaining line is emptied instead, so that the grid keeps a row to type
    // in.
    if (mshflexEntry->Rows() > 2) {
        mshflexEntry->removeRow(row);
        // Deleting the bottom line moves the cursor up to the new last one: with three lines
        // Rows() is 4, and removing row 3 leaves 3, so current is min(3, 2) = 2. The column is
        // kept, but never left of the department.
        const int current = std::min(row, mshflexEntry->Rows() - 1);
        mshflexEntry->setCurrentCell(current, std::max(mshflexEntry->Col(), int(colDept)));
        txtEntry->setText(Cell(current, mshflexEntry->Col()));
    } else {
        txtEntry->clear();
        EmptyCells(1, colDept, colCount - 1);
    }
    txtEntry->hide();
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        SetCell(r, colNumber, QString::number(r));
    // The next row follows the numbers just written: an emptied only row keeps its 1.
    entry->SetRowCounter(mshflexEntry->Rows() - 1);
    // Removing a row raises no itemChanged signal, so the total has to be brought up to date here.
    ShowTotal();
}

void frmCharge::IgnoreAll() {
    if (AskYesNo(QStringLiteral("Entered data will be cleared. Do you want to continue?"))) InitEntryGrid();
}

void frmCharge::lvwDepartments_DblClick() {
    // The code goes into the editor and not into the cell, so it passes through DepartmentEnter
    // when Enter is pressed, just like a typed one. In any other column the double-click does
    // nothing.
    if (mshflexEntry->Col() != colDept || !lvwDepartments->currentItem()) return;
    txtEntry->setText(lvwDepartments->currentItem()->text(0));
    txtEntry->setFocus();
}

// ---- row operations ----

bool frmCharge::CheckDepartment(const QString& code) const {
    return billing::DepartmentListed(*lvwDepartments, code);
}

bool frmCharge::HasDuplicateRows() const {
    return billing::HasDuplicateLines(*mshflexEntry);
}

bool frmCharge::IsPackageItem(int row) const {
    // A filled package ID is what marks a package line. The heading and rows outside the grid
    // answer false, so callers may pass a row they haven't checked.
    return row >= 1 && row < mshflexEntry->Rows() && !Cell(row, colPackageID).isEmpty();
}

bool frmCharge::PackageRowLocked(int row) const {
    // Two settings lock rows. NoPackageItemExclude locks the package lines themselves.
    // DontMixPackages takes row 1 as the sign for the whole grid: if that row came from a package,
    // each row is locked, including those without a package ID.
    if (clsParameters::Shared().NoPackageItemExclude && IsPackageItem(row)) return true;
    return clsParameters::Shared().DontMixPackages && IsPackageItem(1);
}

void frmCharge::ColorPackageRows() {
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!IsPackageItem(r)) continue;
        for (int c = colDept; c < colCount; ++c)
            mshflexEntry->SetCellBackColor(r, c, kPackageColour);
    }
    // Comes after the colouring because the prices are hidden by giving their text the background
    // just painted.
    if (clsParameters::Shared().HidePackageItemPrice) HidePackagePrices();
}

void frmCharge::HidePackagePrices() {
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!IsPackageItem(r)) continue;
        // The text takes the same colour as the background set by ColorPackageRows, so both must
        // use the same constant. The values stay in the cells and still count in ShowTotal.
        mshflexEntry->SetCellForeColor(r, colUnitPrice, kPackageColour);
        mshflexEntry->SetCellForeColor(r, colAmount, kPackageColour);
    }
}

bool frmCharge::RowTakesPrice(int row) const {
    // Any one of three things opens the price for typing: a row of department MD, an item whose
    // rate flag is N, or the general permission AllowEditAmount.
    return Trim(Cell(row, colDept)) == u"MD" || Cell(row, colFixRate) == u"N" || AllowEditAmount;
}

bool frmCharge::RowIsStat(int row) const {
    // The stat answer is not a column of its own; it sits in the user data of the quantity cell's
    // item. Emptying the text doesn't clear it, so the handlers that put a new item in a row set
    // it back to false. A cell without an item counts as not stat.
    return mshflexEntry->item(row, colQty) && mshflexEntry->item(row, colQty)->data(Qt::UserRole).toBool();
}

QString frmCharge::Cell(int row, int col) const {
    return mshflexEntry->TextMatrix(row, col);
}

void frmCharge::SetCell(int row, int col, const QString& text) {
    mshflexEntry->SetTextMatrix(row, col, text);
}

void frmCharge::EmptyCells(int row, int from, int to) {
    for (int c = from; c <= to; ++c)
        SetCell(row, c, QString());
}

// ---- posted charges ----

void frmCharge::Get_Charges() {
    try {
        // The markings come after the load because they read the rows it has just written. An
        // error is shown and the window stays open, so typed lines are not lost to a failed read.
        billing::LoadPostedCharges(*mshflexList, *txtMessage, txtPno->text(), txtId->text());
        MarkRevokedCharges();
        MarkTankRows();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmCharge::ShowTotal() {
    // Amounts that are blank or don't read as a number count as 0. Lines of 100.00, blank and
    // 50.00 give "Total: 150.00". The label is hidden along with the price columns, although its
    // text is still kept up to date.
    double total = 0;
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        total += StrictNumber(Cell(r, colAmount)).value_or(0);
    lblTotal->setVisible(ShowAmounts);
    lblTotal->setText(QStringLiteral("Total: ") + text::FormatNumber(total, u"###,###,##0.00"));
}

void frmCharge::MarkRevokedCharges() {
    // A line is taken as revoked when its text in column 4 begins with a minus sign; leading
    // blanks are trimmed before the test.
    for (int r = 0; r < mshflexList->Rows(); ++r)
        if (Trim(mshflexList->TextMatrix(r, 4)).startsWith(u'-')) mshflexList->SetRowForeColor(r, kRevokedColour);
}

// ---- pricing members ----

bool frmCharge::GetCompanyPrice(const QString& IdNum) {
    // Fetches no price: it tells whether the patient's account number differs from the hospital
    // number, which InventoryItemEnter takes as the condition for asking for a company price.
    // Nulls are read as empty text, so two missing numbers are equal and give false, as does an
    // unknown patient.
    const db::Recordset rs = Db().Open(QStringLiteral("Select isnull(HospNum,'') as HospNum,isnull(AccountNum,'') as "
                                                      "AccountNum From Patient_data..tbpatient Where Idnum = ?"),
                                       {IdNum});
    if (rs.Eof()) return false;
    return rs.Fields(QStringLiteral("AccountNum")).Text() != rs.Fields(QStringLiteral("HospNum")).Text();
}

bool frmCharge::Check_IfHMO(const QString& IdNum) {
    // True when the procedure returns a row whose Class is P; no row gives false.
    const db::Recordset rs = Db().Open(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO ?"), {Trim(IdNum)});
    return !rs.Eof() && rs.Fields(QStringLiteral("Class")).Text() == u"P";
}

void frmCharge::RefreshMarkup() {
    // Sets the two members the pricing of stock items reads. An admission type other than 9
    // switches the markup off. For type 9 it is switched on, with a rate of 0 when the markup
    // table has no row for it.
    const db::Recordset rs = Db().Open(
        QStringLiteral("Select AdmissiontypeID from Patient_data..tbPatient2 where idnum = ?"), {txtId->text()});
    if (rs.Eof()) return;
    if (rs.Fields(QStringLiteral("AdmissiontypeID")).Text() != u"9") {
        MarkupApplies = false;
        return;
    }
    const db::Recordset markup =
        Db().Open(QStringLiteral("Select Markup from Station..tbCoMarkUp WHERE AdmissionTypeID = '9'"));
    AdmissionMarkup = markup.Eof() ? QStringLiteral("0") : markup.Fields(QStringLiteral("Markup")).Text();
    MarkupApplies = true;
}

void frmCharge::ApplyCompanyPrice(int row) {
    // Takes the item from the editor and the place from RevenueLocationID, so both must already
    // belong to this row. It changes the unit price alone; the caller works out the amount
    // afterwards.
    const db::Recordset rs = Db().Open(QStringLiteral("Inventory..sp_Get_CompanyPrice ?, ?"),
                                       {Trim(txtEntry->text()), RevenueLocationID});
    // Without a company price for this item the selling price stands.
    if (rs.Eof()) return;
    SetCell(row, colUnitPrice, Amount(rs.Fields(QStringLiteral("CompanyPrice")).Double()));
}

// ---- Enter ----

ui::EnterOutcome frmCharge::txtEntry_Enter(int col, int row) {
    // The grid is told Stop in either case, because MoveOn has already moved the cursor; a Move
    // handed back would let the grid advance it a second time.
    ui::EnterOutcome outcome = ui::EnterOutcome::Move;
    switch (col) {
    case colDept: outcome = DepartmentEnter(row); break;
    case colCode: outcome = ItemEnter(row); break;
    case colQty: outcome = QuantityEnter(row); break;
    case colUnitPrice: outcome = UnitPriceEnter(row); break;
    default: break;
    }
    if (outcome == ui::EnterOutcome::Move) MoveOn();
    return ui::EnterOutcome::Stop;
}

bool frmCharge::LastTypedColumn(int col, int row) const {
    // Says after which column a line is finished. With amounts hidden that is the quantity, since
    // the price can't be seen. Otherwise it is the price for rows that take a typed one, by rate
    // flag, permission or department MD, and the quantity for the rest.
    if (!ShowAmounts) return col == colQty;
    if (Cell(row, colFixRate) == u"N" || AllowEditAmount) return col == colUnitPrice;
    return col == (Trim(Cell(row, colDept)) == u"MD" ? colUnitPrice : colQty);
}

void frmCharge::MoveOn() {
    int row = mshflexEntry->Row();
    const int col = mshflexEntry->Col();
    // The new row has to be added before the target is chosen. With one line, Rows() is 2; once
    // AddRow makes it 3, row 1 is less than 2 and the cursor goes to row 2. If the line is
    // incomplete no row is added, and the cursor returns to the department of the same line.
    if (entry->CompleteRow(row)) entry->AddRow(row);
    if (LastTypedColumn(col, row)) {
        entry->MoveTo(row < mshflexEntry->Rows() - 1 ? row + 1 : row, colDept);
    } else {
        // In the middle of a line the cursor goes to the next column that isn't exempt for this
        // row, so a fixed price is passed over.
        for (int c = col + 1; c <= colAmount; ++c) {
            if (!entry->ExcemptCol(c)) {
                entry->MoveTo(row, c);
                break;
            }
        }
    }
    entry->mshflexEntry_EnterCell();
}

void frmCharge::ReenterCell(int row, int col) {
    billing::ReenterCell(*entry, row, col);
}

void frmCharge::UpDownKey(int& keyCode) {
    if (keyCode != Qt::Key_Up && keyCode != Qt::Key_Down) return;
    const int row = mshflexEntry->Row();
    const int col = mshflexEntry->Col();
    const int target = keyCode == Qt::Key_Up ? row - 1 : row + 1;
    // Setting the key code to 0 swallows the key, which keeps the cursor out of the heading and
    // from running past the last row.
    if (target < 1 || target >= mshflexEntry->Rows()) {
        keyCode = 0;
        return;
    }
    const bool blocked = (col == colUnitPrice && Trim(Cell(target, colDept)) != u"MD" && !AllowEditAmount) ||
                         (Cell(target, colDept).isEmpty() && col > colDept) ||
                         (Cell(target, colDescription).isEmpty() && col > colDescription);
    if (blocked) keyCode = 0;
}

ui::EnterOutcome frmCharge::DepartmentEnter(int row) {
    // The old code is kept because the new one is written to the cell before it is checked; both
    // refusals below put it back.
    const QString before = Cell(row, colDept);
    const QString typed = txtEntry->text();
    SetCell(row, colDept, typed);
    if (!CheckDepartment(Trim(typed))) {
        Notify(QStringLiteral("Department code does not exist. Please refer to the list of department codes."));
        SetCell(row, colDept, before);
        return ui::EnterOutcome::Stop;
    }
    const QString description = Trim(Cell(row, colDescription));
    // A changed department makes the item on the line meaningless, so the line is emptied from the
    // code onwards, after asking. Pressing Enter on the same code, or on a line without an item,
    // asks nothing.
    if (!before.isEmpty() && before != typed && !description.isEmpty()) {
        if (!AskYesNo(QStringLiteral("This will remove ") + Cell(row, colDescription) +
                      QStringLiteral(".\r\n\r\nAre you sure you want to continue?"))) {
            SetCell(row, colDept, before);
            txtEntry->hide();
            return ui::EnterOutcome::Stop;
        }
        EmptyCells(row, colCode, colDosageID);
        // The stat mark is data on the cell's item, which EmptyCells doesn't reach, so it is
        // cleared separately.
        mshflexEntry->item(row, colQty)->setData(Qt::UserRole, false);
    }
    return ui::EnterOutcome::Move;
}

void frmCharge::RefuseQuantity(int row, bool emptyCell) {
    // A quantity refused for lack of stock also empties the cell; one that was merely mistyped
    // leaves the former quantity there.
    if (emptyCell) SetCell(row, colQty, QString());
    ReenterCell(row, colQty);
}

ui::EnterOutcome frmCharge::QuantityEnter(int row) {
    const QString dept = Trim(Cell(row, colDept));
    const QString typed = txtEntry->text();
    if (dept != u"OX") {
        if (Val(typed) <= 0) {
            Notify(QStringLiteral("Quantity should be greater than zero(0)."));
            RefuseQuantity(row, false);
            return ui::EnterOutcome::Stop;
        }
        if (!IsValidQuantityText(typed) || !StrictNumber(typed)) {
            Notify(QStringLiteral("You are only allowed to enter whole number for quantity."));
            RefuseQuantity(row, false);
            return ui::EnterOutcome::Stop;
        }
        const double quantity = *StrictNumber(typed);
        // True when the department has a stock location. That decides both whether stock is
        // checked and whether the markup can apply.
        const bool stocked = GetRevenueLocationID(dept);
        // When this flag is on, the quantity is held against the stock; when it is off, the check
        // is skipped.
        if (stocked && AllowZeroOnHand) {
            // The stock of this row's own item at this row's own location.
            if (const auto onHand = billing::ShortStock(Catalogue(), *mshflexEntry, row, quantity)) {
                Notify(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                       Amount(*onHand));
                RefuseQuantity(row, true);
                return ui::EnterOutcome::Stop;
            }
        }
        const double price = Val(Cell(row, colUnitPrice));
        // The markup goes into the amount and not into the unit price, so for a marked-up line the
        // amount is not simply quantity times price. Without markup, 3 at 25.00 gives 75.00.
        const double amount = UseListCost && MarkupApplies && stocked
                                  ? MarkedUpAmount(quantity, price, Val(AdmissionMarkup))
                                  : quantity * price;
        SetCell(row, colAmount, Amount(amount));
        SetCell(row, colQty, typed);
    } else if (AskYesNo(QStringLiteral("Is this a PSI Oxygen?"), true)) {
        billing::TankOxygenLine(this, mshflexEntry, row);
    } else {
        const auto quantity = StrictNumber(typed);
        if (Val(typed) <= 0 || !quantity) {
            Notify(QStringLiteral("Quantity should be greater than zero(0)."));
            RefuseQuantity(row, false);
            return ui::EnterOutcome::Stop;
        }
        // The line may have been answered as a tank before, so the tank's reading columns are
        // emptied and the line is priced plainly by quantity.
        SetCell(row, colPSIOrSupervisor, QStringLiteral("0"));
        EmptyCells(row, colInitialReading, colTankNum);
        SetCell(row, colAmount, Amount(*quantity * Val(Cell(row, colUnitPrice))));
        SetCell(row, colQty, typed);
    }
    RefreshServerDate();
    if (StatAllowed) {
        const bool stat = AskYesNo(QStringLiteral("Is it Stat or Holiday?"), true);
        mshflexEntry->item(row, colQty)->setData(Qt::UserRole, stat);
        // The surcharge comes on top of what the rules above worked out (markup and tank bands included).
        const double price = Val(Cell(row, colUnitPrice));
        // For one unit at 200.00 and a rate of 10, the amount goes from 200.00 to 220.00. The
        // plain branches above write the amount afresh first, so entering the quantity again
        // doesn't add the surcharge twice.
        if (stat) SetCell(row, colAmount, Amount(Val(Cell(row, colAmount)) + price * CashStatRate / 100));
    }
    return ui::EnterOutcome::Move;
}

ui::EnterOutcome frmCharge::UnitPriceEnter(int row) {
    const QString dept = Trim(Cell(row, colDept));
    QString typedText = txtEntry->text();
    // Thousands separators are dropped before the text is read, so 1,250.00 counts as 1250.
    typedText.remove(u',');
    const double typed = Val(typedText);
    const double quantity = Val(Cell(row, colQty));
    // An oxygen row is priced by its tank readings, never by a typed price.
    if (dept != u"OX") {
        // The looked-up price is the lowest one accepted. If it is 150.00 and 120 is typed, the
        // cell and the editor go back to 150.00 and the cursor stays. A line with no looked-up
        // price has a floor of 0.
        if (Val(Cell(row, colLookedUpPrice)) > typed) {
            Notify(QStringLiteral("Unit Price should be greater >= ") + Cell(row, colLookedUpPrice));
            SetCell(row, colUnitPrice, Cell(row, colLookedUpPrice));
            txtEntry->setText(Cell(row, colLookedUpPrice));
            return ui::EnterOutcome::Stop;
        }
        SetCell(row, colUnitPrice, Amount(typed));
        SetCell(row, colAmount, Amount(quantity * typed));
    }
    // A supervisor is asked for when the typed price differs from the looked-up one and the line
    // has no entry in that column yet, so a line once approved is not asked about again. MD and SN
    // lines are left out.
    if (clsParameters::Shared().SupervisorEditAmountPostCharge && AllowEditAmount && dept != u"MD" && dept != u"SN" &&
        Trim(Cell(row, colPSIOrSupervisor)).isEmpty() && Val(Cell(row, colLookedUpPrice)) != typed) {
        const QString supervisor = validation::AskSupervisor();
        if (supervisor.isEmpty()) {
            // The typed price was already written above, so an empty answer has to restore the
            // looked-up price together with the amount that follows from it.
            SetCell(row, colUnitPrice, Cell(row, colLookedUpPrice));
            txtEntry->setText(Cell(row, colLookedUpPrice));
            SetCell(row, colAmount, Amount(Val(Cell(row, colLookedUpPrice)) * quantity));
            return ui::EnterOutcome::Stop;
        }
        SetCell(row, colPSIOrSupervisor, supervisor);
        SetCell(row, colUnitPrice, Amount(typed));
        SetCell(row, colAmount, Amount(typed * quantity));
    }
    return ui::EnterOutcome::Move;
}

// ---- the item column ----


ui::EnterOutcome frmCharge::ItemEnter(int row) {
    const QString dept = Cell(row, colDept);
    if (!CheckDepartment(dept)) return ui::EnterOutcome::Move;
    // Done before pricing because InventoryItemEnter chooses between selling price, company price
    // and markup by MarkupApplies, and QuantityEnter uses the same value later.
    RefreshMarkup();
    // The stock test comes first, so a department with a stock location is handled as inventory
    // whatever its code. MD and SN follow as professional fees, and what remains is looked up as a
    // service.
    if (GetRevenueLocationID(Trim(dept))) {
        return InventoryItemEnter(row, dept);
    }
    if (Trim(dept) == u"MD" || Trim(dept) == u"SN") return ProfessionalFeeEnter(row, dept);
    return ServiceEnter(row, dept);
}

bool frmCharge::FormularyRefuses(bool exemptCentralSupply) {
    return billing::FormularyRefuses(txtEntry->text(), txtId->text(), exemptCentralSupply);
}

ui::EnterOutcome frmCharge::InventoryItemEnter(int row, const QString& dept) {
    components::clsDrug& catalogue = Catalogue();
    // Text that isn't a number opens the item list, and picked records that the code came from
    // there. An empty editor after that means nothing was chosen, so the line is left as it was.
    const bool picked = billing::ItemCodeFromListUnlessNumber(*txtEntry);
    if (picked && txtEntry->text().isEmpty()) return ui::EnterOutcome::Stop;
    const bool found = clsParameters::Shared().InventoryRoomClassRate
                           ? catalogue.SearchDrug(txtEntry->text(), RevenueLocationID, txtId->text())
                           : catalogue.SearchDrug(txtEntry->text(), RevenueLocationID);
    if (!found) {
        Notify(QStringLiteral("Item code does not exist."));
        return ui::EnterOutcome::Stop;
    }
    // This refers to the catalogue's current item and is no copy. Another SearchDrug on the same
    // catalogue before the row is filled would change what gets written.
    const components::clsDrugItem& drug = catalogue.Drug;
    if (drug.Status) {
        Notify(QStringLiteral("Record is inactive. Please check build file of items."), ui::Icon::Exclamation);
        return ui::EnterOutcome::Stop;
    }
    if (AllowZeroOnHand && drug.Invent.StockOnHand <= 0) {
        Notify(QStringLiteral("There is no stock left for ") + ui::Isolated(drug.DrugName) +
                   QStringLiteral(". The system can't process the specified item."),
               ui::Icon::Critical);
        EmptyCells(row, colCode, colDosageID);
        ReenterCell(row, colCode);
        return ui::EnterOutcome::Stop;
    }
    if (picked && FormularyRefuses(true)) return ui::EnterOutcome::Stop;
    // The checks that follow read the editor, so it must hold the item's own code from the
    // catalogue and not what was typed.
    txtEntry->setText(drug.DrugCode);
    // Two kinds of repeat are caught before the code is written to the row: an item already posted
    // for the patient, which can be confirmed, and one already on a line of this grid, which is
    // refused outright.
    if (ConfirmRepeatPostedItem(txtId->text(), txtEntry->text(), Trim(dept))) return ui::EnterOutcome::Stop;
    if (entry->Check_Code(txtEntry->text())) {
        Notify(picked ? QStringLiteral("Can't charge the same Medicine/Supply.")
                      : QStringLiteral("Can't charge the same medicine/supply."));
        SetCell(row, colDescription, QString());
        return ui::EnterOutcome::Stop;
    }
    // A typed code is checked once, here, with central supply exempt. A picked one passed that
    // check above and is now checked again without the exemption.
    if (FormularyRefuses(!picked)) return ui::EnterOutcome::Stop;
    SetCell(row, colCode, drug.DrugCode);
    SetCell(row, colDescription, AppendDrugDescCharge ? drug.DrugName + u' ' + drug.Description : drug.DrugName);

    // Pricing: the selling price, the company's price for a company account, cost plus markup for the cost-plus
    // admission type when the item was picked from the list.
    SetCell(row, colQty, QStringLiteral("1"));
    SetCell(row, colUnitPrice, Amount(drug.Invent.SellingPriceIn));
    // A typed code may take the company price whenever the hospital uses them. A picked item may
    // do so only when list cost is in use and no markup applies; with list cost off, its selling
    // price stands.
    const bool companyPrice = UseCompanyPrice && (!picked || (UseListCost && !MarkupApplies));
    bool markedUp = false;
    if (picked && UseListCost && MarkupApplies) {
        SetCell(row, colUnitPrice, Amount(drug.Invent.averagecost));
        SetCell(row, colAmount, Amount(MarkedUpAmount(1, drug.Invent.averagecost, Val(AdmissionMarkup))));
        // Keeps the general calculation below from replacing the marked-up amount with quantity
        // times cost.
        markedUp = true;
    } else if (companyPrice && GetCompanyPrice(txtId->text())) {
        ApplyCompanyPrice(row);
    }
    if (!markedUp) SetCell(row, colAmount, Amount(Val(Cell(row, colQty)) * Val(Cell(row, colUnitPrice))));
    SetCell(row, colLocation, RevenueLocationID);
    SetCell(row, colARCode, GetARCode(Trim(dept), QStringLiteral("ICU"), QStringLiteral("1")));
    // Stored after the pricing is settled, because UnitPriceEnter takes this value as the lowest
    // price and the supervisor check compares against it.
    SetCell(row, colLookedUpPrice, Cell(row, colUnitPrice));
    // A picked item carries its own flag: its service record's when the hospital keeps one, fixed otherwise.
    if (picked) SetCell(row, colFixRate, QStringLiteral("Y"));
    mshflexEntry->item(row, colQty)->setData(Qt::UserRole, false);

    if (!DosageStep(row, dept)) return ui::EnterOutcome::Stop;
    return PriceCheck(row);
}

bool frmCharge::DosageStep(int row, const QString& dept) {
    return billing::PickDosage(*entry, row, dept, Catalogue(), Lookup());
}

ui::EnterOutcome frmCharge::ProfessionalFeeEnter(int row, const QString& dept) {
    components::clsCodeSearch& lookup = Lookup();
    if (!lookup.SearchListing(txtEntry->text(), components::clsCodeSearch::DoctorListing))
        return ui::EnterOutcome::Stop;
    const components::clsDoctorRecord& doctor = lookup.DoctorRecord();
    txtEntry->setText(doctor.ResultCode);
    SetCell(row, colCode, doctor.ResultCode);
    SetCell(row, colDescription, Trim(doctor.Lastname) + QStringLiteral(", ") + Trim(doctor.FirstName));
    SetCell(row, colQty, QStringLiteral("1"));
    mshflexEntry->item(row, colQty)->setData(Qt::UserRole, false);
    // No fee means the line can't be priced, so it is emptied from the department onwards and
    // entry starts again there.
    const auto fee = billing::DoctorFee(this, txtEntry->text(), Cell(row, colDescription), txtId->text(),
                                        txtRoom->text(),
                                        QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease "
                                                       "contact IT Department for further assistance."));
    if (!fee) {
        EmptyCells(row, colDept, colDosageID);
        ReenterCell(row, colDept);
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, colUnitPrice, Amount(*fee));
    SetCell(row, colAmount, Cell(row, colUnitPrice));
    // The fee becomes the floor for the price column. An MD line stays open for typing, so its fee
    // can be raised there but not lowered.
    SetCell(row, colLookedUpPrice, Cell(row, colUnitPrice));
    return PriceCheck(row);
}

ui::EnterOutcome frmCharge::ServiceEnter(int row, const QString& dept) {
    components::clsCodeSearch& lookup = Lookup();
    // The search component may be shared with other windows, so the section is set anew before
    // each search.
    lookup.OtherSectionID = Trim(dept);
    if (!lookup.SearchListing(Trim(txtEntry->text()), components::clsCodeSearch::OtherRevenueListing))
        return ui::EnterOutcome::Stop;
    const components::clsOtherRevenueRecord& service = lookup.OtherRevenueRecord();
    txtEntry->setText(service.ResultCode);
    if (ConfirmRepeatPostedItem(txtId->text(), txtEntry->text(), Trim(dept))) return ui::EnterOutcome::Stop;
    if (entry->Check_Code(txtEntry->text())) {
        Notify(QStringLiteral("Can't charge the same service."));
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, colCode, service.ResultCode);
    SetCell(row, colDescription, service.OtherRevenue);
    // With tank handling on, the tank item itself can't be charged while the patient has a tank
    // open. Other oxygen services pass. The test reads the code from the cell, so it has to follow
    // the lines that fill the row.
    if (dept == u"OX" && AllowOpenCloseTank && clsParameters::Shared().OXTankItemCode == Cell(row, colCode) &&
        billing::HasOpenOxygenTank(txtId->text())) {
        Notify(QStringLiteral("Sorry, patient still has an open oxygen tank."), ui::Icon::Critical,
               QStringLiteral("Warning"));
        return ui::EnterOutcome::Stop;
    }

    // Pricing by the patient's rate class.
    PatientRecord().Admission().Refresh();
    PatientTypeCode = lookup::IsOutPatientNumber(txtId->text()) ? QStringLiteral("O") : QStringLiteral("I");
    const PricedPatient patient{txtId->text(), txtRoom->text(), PatientTypeCode};
    const QString unitPrice = billing::ServiceLinePrice(service.Rates, patient, Cell(row, colDept), Cell(row, colCode));
    SetCell(row, colUnitPrice, unitPrice);
    SetCell(row, colARCode, GetARCode(Trim(dept), QStringLiteral("ICU"), QStringLiteral("1")));
    SetCell(row, colQty, QStringLiteral("1"));
    mshflexEntry->item(row, colQty)->setData(Qt::UserRole, false);
    SetCell(row, colLookedUpPrice, unitPrice);
    SetCell(row, colAmount, Amount(Val(Cell(row, colQty)) * Val(unitPrice)));
    // The flag decides whether the price can be typed: N opens the column through RowTakesPrice,
    // while Y leaves it to the department and AllowEditAmount. Without the setting, services are
    // treated as fixed.
    SetCell(row, colFixRate, clsParameters::Shared().UseBFileFixRate ? service.FixRate : QStringLiteral("Y"));
    return PriceCheck(row);
}

ui::EnterOutcome frmCharge::PriceCheck(int row) {
    // With amounts hidden, a zero price could neither be seen nor corrected, so the line is
    // emptied and started again. With amounts shown it goes on, and the line stays incomplete
    // until it has a price.
    if (Val(Cell(row, colUnitPrice)) <= 0 && !ShowAmounts) {
        Notify(QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! \r\nPlease contact EDP for "
                              "further assistance."),
               ui::Icon::Critical);
        EmptyCells(row, colNumber, colDosageID);
        ReenterCell(row, colDept);
        return ui::EnterOutcome::Stop;
    }
    return ui::EnterOutcome::Move;
}

// ---- the family's components ----

// The run's components when start-up made them; the window's own otherwise, held while it is open.
components::clsDrug& frmCharge::Catalogue() {
    // Fetched at first use and then kept, so that successive lookups work on the same catalogue
    // object and its current item.
    if (!catalogue_) catalogue_ = billing::StationCatalogue();
    return *catalogue_;
}

components::clsCodeSearch& frmCharge::Lookup() {
    if (!codeSearch_) codeSearch_ = components::SharedCodeSearch();
    return *codeSearch_;
}

// ---- opening by name ----

namespace billing {

void RegisterChargeEntry() {
    ui::RegisterWindow(QStringLiteral("frmCharge"), [](const QVariantMap& inputs) {
        // One charge window: a second opening shows the one already open, with its patient.
        frmCharge* window = ui::Forms::Find<frmCharge>();
        // The open window keeps its own patient and the rows typed for her; another patient waits until it closes.
        if (window && window->txtId->text() != inputs.value(QStringLiteral("txtId")).toString()) {
            chart::ShowInMainWindow(window);
            ui::MsgBox(QStringLiteral("Charges are being entered for ") + window->txtPatient->text() +
                           QStringLiteral(" (") + window->txtId->text() +
                           QStringLiteral("). Please finish or close them before posting charges for another patient."),
                       ui::Buttons::OKOnly, kNotification, ui::Icon::Information);
            return QVariantMap();
        }
        // Remembered before the window is loaded, since the pointer is set from then on. A second
        // opening for the same patient skips the setup, so typed rows and the header stay as they
        // are.
        const bool fresh = window == nullptr;
        if (fresh) {
            window = ui::Forms::Load<frmCharge>();
            window->setWindowTitle(inputs.value(QStringLiteral("Caption"), QStringLiteral("Post Charges")).toString());
            window->lblDeptCode->setText(inputs.value(QStringLiteral("lblDeptCode")).toString());
            billing::TakeHeaderInputs(*window, inputs);
            window->Patient = modGlobals::PatientContext::From(inputs);
            billing::FillDepartmentList(*window->lvwDepartments, inputs);
            // Form_Load has already loaded the balance inside the constructor, before the header
            // held its patient, so it is loaded again now.
            window->LoadFundBalance();
        }
        chart::ShowInMainWindow(window);
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        // Connected once, for a new window; doing it at each opening would read the posted list
        // several times per activation. The window is the connection's context, so the connection
        // ends with it.
        if (fresh && frame) {
            QObject::connect(frame->mdiArea(), &QMdiArea::subWindowActivated, window, [window, frame](QMdiSubWindow* s) {
                if (s == frame) window->Form_Activate();
            });
        }
        // The connection above was made after the window was shown and misses that first
        // activation, so the posted list is read here directly. EnterCell then readies the current
        // cell for typing.
        window->Form_Activate();
        window->entry->mshflexEntry_EnterCell();
        return QVariantMap();
    }, ui::Closing::AsksItself);
}

} // namespace billing

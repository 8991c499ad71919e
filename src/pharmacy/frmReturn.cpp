// The return window and its grid: thirty rows of issued lines, one floating box with the picker button over the
// Code cell and the spinner over Qty. Returned, the item checks, and the closing questions. The post is in
// ReturnSave.cpp.
#include "pharmacy/frmReturn.h"
#include "components/FamilyComponents.h"
#include "core/PatientInfo.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "pharmacy/IssuedItemsPicker.h"
#include "pharmacy/PatientSummary.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "platform/ui/UnsavedEntries.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace modGlobals;
using text::Trim;
using text::Val;

namespace pharmacy {

namespace {

const QString kReturnNotice = QStringLiteral("Notification");

// "####.##": no leading zero, up to two decimals, the point always printed.
QString ReturnAmountText(double value) {
    return text::FormatNumber(value, u"####.##");
}

// A box of the patient's information: 1300 twips at the least, and never narrower than the value it shows.
class ValueBox : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override {
        QSize s = QLabel::minimumSizeHint();
        s.setWidth(std::max(s.width(), ui::TwipsToPixels(1300)));
        return s;
    }
    // The preferred width is widened to the minimum above, so a layout that goes by sizeHint gives
    // a short value its 1300 twips too.
    QSize sizeHint() const override { return minimumSizeHint().expandedTo(QLabel::sizeHint()); }
};

} // namespace

// The text box, the picker button and the spinner are children of the grid's viewport, not of the
// window, so PlaceEntryBox can use visualItemRect coordinates as they are. Their initialisers read
// flexMSEntry and UpDown, and members are initialised in the order the class declares them, so the
// grid must be declared before the three and UpDown before its two buttons.
frmReturn::frmReturn(QWidget* parent)
    : QDialog(parent), flexMSEntry(new ui::FlexGrid(this)), mshflexReturnDrugs(new ui::FlexGrid(this)),
      txtEntry(new QLineEdit(flexMSEntry->viewport())), cmdEntry(new QToolButton(flexMSEntry->viewport())),
      UpDown(new QFrame(flexMSEntry->viewport())), UpDownUp(new QToolButton(UpDown)),
      UpDownDown(new QToolButton(UpDown)) {
    setObjectName(QStringLiteral("frmReturn"));
    resize(ui::TwipsToPixels(11900), ui::TwipsToPixels(7600));

    auto* fraPatInfo = new QGroupBox(QStringLiteral("Patient Information"), this);
    fraPatInfo->setObjectName(QStringLiteral("fraPatInfo"));
    auto* header = new QGridLayout(fraPatInfo);
    // heading index, value index, grid row, grid column
    const int places[10][4] = {{0, 9, 0, 0}, {1, 0, 0, 2}, {2, 1, 0, 4}, {3, 2, 1, 0},  {4, 4, 1, 2},
                               {5, 3, 1, 4}, {6, 5, 2, 0}, {7, 6, 2, 2}, {10, 7, 2, 4}, {12, 8, 2, 6}};
    const char* headings[13] = {"&Admission No.",
                                "Hospital No.",
                                "Station",
                                "Name",
                                "Room No.",
                                "Doctor",
                                "Credit Memo",
                                "Total Charges",
                                "",
                                "",
                                "Age",
                                "",
                                "Sex"};
    for (int i = 0; i < 13; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(headings[i]), fraPatInfo);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    for (int i = 0; i < 10; ++i) {
        lblPatInfo[i] = new ValueBox(fraPatInfo);
        lblPatInfo[i]->setObjectName(QStringLiteral("lblPatInfo_%1").arg(i));
        lblPatInfo[i]->setFrameShape(QFrame::Panel);
        lblPatInfo[i]->setFrameShadow(QFrame::Sunken);
    }
    // Each value goes in the column right of its heading: {3, 2, 1, 0} puts the heading "Name" in
    // row 1, column 0 and lblPatInfo[2] in row 1, column 1. The heading and value indexes differ,
    // so LoadPatientHeader must go by the second number.
    for (const auto& p : places) {
        header->addWidget(Label1[p[0]], p[2], p[3]);
        header->addWidget(lblPatInfo[p[1]], p[2], p[3] + 1);
    }
    // These three headings are blank and have no entry in places. They never get a layout
    // position, so they are hidden instead of lying over the corner of the group box.
    for (int i : {8, 9, 11})
        Label1[i]->hide();
    Label1[0]->setBuddy(flexMSEntry); // Alt+A goes to the grid

    auto* fraList = new QGroupBox(QStringLiteral("&List of Requests"), this);
    auto* listLayout = new QVBoxLayout(fraList);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    listLayout->addWidget(flexMSEntry);
    mshflexReturnDrugs->setObjectName(QStringLiteral("mshflexReturnDrugs"));
    mshflexReturnDrugs->hide(); // below the visible area: only the save reads it

    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    cmdEntry->setObjectName(QStringLiteral("cmdEntry"));
    cmdEntry->setText(QStringLiteral("..."));
    UpDown->setObjectName(QStringLiteral("UpDown"));
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownDown->setArrowType(Qt::DownArrow);
    auto* spin = new QVBoxLayout(UpDown);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    spin->addWidget(UpDownUp);
    spin->addWidget(UpDownDown);
    // The entry controls start hidden; PlaceEntryBox shows them over a cell and HideEntry takes
    // them away.
    for (QWidget* w : {static_cast<QWidget*>(txtEntry), static_cast<QWidget*>(cmdEntry), static_cast<QWidget*>(UpDown)})
        w->hide();

    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one. Enter belongs to the entry box here, where it commits the cell.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdPrintSave = button("cmdPrintSave", QStringLiteral("&Post"));
    cmdClearRow = button("cmdClearRow", QStringLiteral("&Delete Row"));
    cmdClose = button("cmdClose", QStringLiteral("&Close"));
    cmdPosted = button("cmdPosted", QStringLiteral("List of Posted Medicines"));
    // Shown only in request mode, where the post button reads "&Send".
    cmdRevoke = button("cmdRevoke", QStringLiteral("&Pending Requests"));
    cmdReturnER = button("cmdReturnER", QStringLiteral("Return Medicines(from ER)"));
    for (QPushButton* b : {cmdPosted, cmdRevoke, cmdReturnER})
        b->setToolTip(QStringLiteral("Posted Mediciines"));

    auto* side = new QVBoxLayout;
    side->addWidget(cmdPrintSave);
    side->addWidget(cmdClearRow);
    side->addWidget(cmdClose);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(fraList, 1);
    middle->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdPosted);
    bottom->addWidget(cmdRevoke);
    bottom->addWidget(cmdReturnER);
    bottom->addStretch();
    auto* main = new QVBoxLayout(this);
    main->addWidget(fraPatInfo);
    main->addLayout(middle, 1);
    main->addLayout(bottom);
    main->addWidget(mshflexReturnDrugs);

    connect(cmdPrintSave, &QPushButton::clicked, this, [this] { cmdPrintSave_Click(); });
    // Returns whose save the server kept, its answer lost, are posted: the window starts afresh, as after a post.
    ui::HoldsEntries(this, [this] { Form_Load(); });
    connect(cmdClearRow, &QPushButton::clicked, this, [this] { cmdClearRow_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdPosted, &QPushButton::clicked, this, [this] { cmdPosted_Click(); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    connect(cmdReturnER, &QPushButton::clicked, this, [this] { cmdReturnER_Click(); });
    connect(cmdEntry, &QToolButton::clicked, this, [this] { cmdEntry_Click(); });
    connect(UpDownUp, &QToolButton::clicked, this, [this] { UpDown_UpClick(); });
    connect(UpDownDown, &QToolButton::clicked, this, [this] { UpDown_DownClick(); });
    connect(flexMSEntry, &QTableWidget::cellClicked, this, [this] { flexMSEntry_Click(); });
    // Entering a cell loads its text and places the box. Form_Load blocks this signal while it
    // rebuilds the grid, so code that moves the current cell there gets no box from it.
    connect(flexMSEntry, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
        if (row != oldRow || col != oldCol) flexMSEntry_EnterCell();
    });
    connect(flexMSEntry->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { flexMSEntry_Scroll(); });
    // The filter sees the grid's FocusIn, which carries out pending moves, and the double click in
    // the text box.
    flexMSEntry->installEventFilter(this);
    txtEntry->installEventFilter(this);

    // Tab leaves the whole grid instead of going to the next cell. Shift+Tab normally arrives as
    // Key_Backtab, and Key_Tab with Shift held is treated as backward too. The key is zeroed
    // first, as for the other keys handled here, so that it counts as used.
    ui::OnKeyDown(txtEntry, [this](int& key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            const bool forward = key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
            key = 0;
            LeaveGrid(forward);
            return;
        }
        txtEntry_KeyDown(key);
    });
    ui::OnKeyPress(txtEntry, [this](int& key) { txtEntry_KeyPress(key); });
    // Esc anywhere in the window is the dialog's own key, taken before any control's: see reject().
}

frmReturn::~frmReturn() = default;

// The catalogue is made on first use and then kept, so ItemPick can call SearchDrug and read the
// result from the same object's Drug afterwards.
components::clsDrug& frmReturn::Catalogue() {
    if (!catalogue_)
        catalogue_ = StationDrugCatalogue();
    return *catalogue_;
}

QString frmReturn::Cell(int row, int col) const {
    return flexMSEntry->TextMatrix(row, col);
}
void frmReturn::SetCell(int row, int col, const QString& text) {
    flexMSEntry->SetTextMatrix(row, col, text);
}

QString frmReturn::LoadedCaption() const {
    return QStringLiteral("Post Returned ") + (isCSRMode ? QStringLiteral("Supplies") : QStringLiteral("Medicines"));
}

QString frmReturn::RefusedSupervisorQuestion() const {
    return QStringLiteral("Selected transaction(s) will not be saved. \r\nAre you sure you want to save/continue "
                          "this transaction(s)?");
}

// ---- loading ----

void frmReturn::Form_Load() {
    // This runs again after a save through the HoldsEntries callback, not just on opening, so the
    // grid, the movement flags and the button states are all put back here.
    saved_ = false;
    const clsParameters& settings = clsParameters::Shared();
    setWindowTitle(LoadedCaption());
    const QString kind = isCSRMode ? QStringLiteral("Supplies") : QStringLiteral("Medicines");
    cmdPosted->setText(QStringLiteral("List of Posted ") + kind);
    cmdReturnER->setText(QStringLiteral("Return ") + kind + QStringLiteral("(from ER)"));

    {
        // Rebuilding the grid can move its current cell. With signals on, that would run
        // flexMSEntry_EnterCell and place the box over a half-built grid.
        const QSignalBlocker block(flexMSEntry);
        flexMSEntry->clear();
        flexMSEntry->SetCols(12);
        flexMSEntry->SetFixedCols(0);
        flexMSEntry->SetFixedRows(1);
        // The heading takes row 0, so the entry rows are 1 to kRows, and the loops in this class
        // count that way.
        flexMSEntry->SetRows(kRows + 1);
        const QStringList headings{
            QStringLiteral("Charge Slip"), QStringLiteral("Code"),          QStringLiteral("Product Description"),
            QStringLiteral("Qty. Issued"), QStringLiteral("Qty. Returned"), QStringLiteral("Stock"),
            QStringLiteral("Amount"),      QStringLiteral("Remarks/Reason")};
        for (int c = 0; c < 12; ++c)
            flexMSEntry->SetTextMatrix(0, c, c < headings.size() ? headings[c] : QString());
        // w is 10155 / 16 rounded, 635. Description gets 5 * 635 = 3175, Qty. Issued 2 * 635 - 150
        // = 1120 and Remarks (1270 - 150 + 1000) * 2 = 4240. The second width set for column 1,
        // 1035, replaces the first.
        const int gridWidth = 10155, w = int(std::lround(gridWidth / 16.0));
        flexMSEntry->SetColWidth(1, w);
        flexMSEntry->SetColWidth(2, 5 * w);
        flexMSEntry->SetColWidth(3, 2 * w - 150);
        flexMSEntry->SetColWidth(0, 2 * w - 150);
        flexMSEntry->SetColWidth(4, 2 * w + 100);
        flexMSEntry->SetColWidth(5, 2 * w + 100 - 600);
        flexMSEntry->SetColWidth(6, 2 * w);
        flexMSEntry->SetColWidth(1, int(std::lround(gridWidth / 16.0 + 400)));
        flexMSEntry->SetColWidth(7, (2 * w - 150 + 1000) * 2);
        // Columns 8 to 11 have no heading and zero width, which keeps them in the grid but out of
        // sight. IsRowEmpty still looks at them, so a value there makes a row count as filled.
        for (int c = 8; c < 12; ++c)
            flexMSEntry->SetColWidth(c, 0);
    }
    // The grid stays disabled unless the patient's header loads below. HideEntry and
    // flexMSEntry_GotFocus both check this, so without a patient no entry box opens by way of
    // focus.
    flexMSEntry->setEnabled(false);
    mshflexReturnDrugs->SetCols(7);
    mshflexReturnDrugs->SetFixedRows(1);
    mshflexReturnDrugs->SetRows(2);
    // With no entries this leaves the review grid as headings over one blank row and empties
    // reviewSource_.
    BuildReviewGrid();

    // The current cell is set below with signals blocked, so no box is placed then. This flag
    // makes the first focus do it.
    showOnFirstFocus_ = true;
    moveNext_ = movePrevious_ = rowUp_ = rowDown_ = pageUp_ = pageDown_ = hintUp_ = hintDown_ = false;

    // A blank PatientID is stopped by the first test, so no lookup is made for it.
    if (!Trim(PatientID).isEmpty() && LoadPatientHeader()) {
        flexMSEntry->setEnabled(true);
        {
            const QSignalBlocker block(flexMSEntry);
            flexMSEntry->setCurrentCell(1, colCode);
        }
        for (int r = 1; r <= kRows; ++r)
            for (int c = 0; c < 12; ++c)
                SetCell(r, c, QString());
        txtEntry->clear();
        saved_ = false;
    }
    // An empty grid has nothing to post or delete. UpdateButtons turns these on again as rows are
    // filled.
    cmdPrintSave->setEnabled(false);
    cmdClearRow->setEnabled(false);
    cmdReturnER->setVisible(!IsEmergencyRoom() && settings.ReturnERPostedItems);
    cmdRevoke->setVisible(false);
    // In the emergency room neither button is offered, whatever the settings say, and the post
    // button is not switched to "&Send".
    if (IsEmergencyRoom()) {
        cmdRevoke->hide();
        cmdReturnER->hide();
    } else if (settings.NoDirectReturnSupplies) {
        cmdPrintSave->setText(QStringLiteral("&Send"));
        cmdRevoke->setVisible(true);
    }
}

bool frmReturn::LoadPatientHeader() {
    // If no summary is found, the labels are left untouched and Form_Load keeps the grid disabled.
    const auto p = LoadPatientSummary(PatientID);
    if (!p) return false;
    // Each value is shown behind one space, so code that reads a label's text back gets that space
    // as well.
    const auto show = [this](int i, const QString& value) { lblPatInfo[i]->setText(u' ' + value); };
    show(9, p->AdmissionNumber);
    show(0, p->HospitalNumber);
    show(1, StationCaption(*p));
    show(2, p->PatientName);
    show(4, p->RoomNumber);
    show(3, p->Doctor);
    show(7, p->Age);
    // Only the first letter is shown, so "Female" becomes " F".
    show(8, p->Sex.left(1));
    // A reload after a post starts from an empty grid: no total of the rows just posted stays beside it.
    lblPatInfo[6]->clear();
    SetCreditMemoLabel(Catalogue().ChargeSlip.CurrentCreditMemo());
    return true;
}

// The comparison is made on the padded text, and an unchanged number returns early so that typed
// rows survive. When the number differs, columns 1 to 11 are cleared along with the box, and
// posting is switched off until a row qualifies again.
void frmReturn::SetCreditMemoLabel(const QString& number) {
    const QString text = u' ' + number;
    if (lblPatInfo[5]->text() == text) return;
    lblPatInfo[5]->setText(text);
    // A new number starts a new return: what was typed under the old one goes.
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c < 12; ++c)
            SetCell(r, c, QString());
    txtEntry->clear();
    cmdPrintSave->setEnabled(false);
    HideEntry();
}

// ---- the grid ----

bool frmReturn::QualifiedRow(int row) const {
    // A row counts for posting only with a returned quantity, an amount, a code and a charge slip.
    // Quantity 2 at unit amount 12.50 gives 25.00 and qualifies; the same quantity at unit amount
    // 0 gives an amount of 0 and does not.
    return Val(Cell(row, colReturned)) > 0 && Val(Cell(row, colAmount)) > 0 && !Trim(Cell(row, colCode)).isEmpty() &&
           !Trim(Cell(row, colSlip)).isEmpty();
}

bool frmReturn::HasQualifiedRow() const {
    // One qualifying row is enough. The answer decides whether posting is enabled and whether
    // closing asks about unsaved entries.
    for (int r = 1; r <= kRows; ++r)
        if (QualifiedRow(r)) return true;
    return false;
}

bool frmReturn::IsRowEmpty(int row) const {
    // The heading row, or no current row at all (-1), counts as empty, which keeps Delete Row
    // disabled there. Column 0 is not looked at, so a charge slip alone does not make a row
    // filled.
    if (row < 1 || row > kRows) return true;
    for (int c = 1; c < 12; ++c)
        if (!Trim(Cell(row, c)).isEmpty()) return false;
    return true;
}

QString frmReturn::TotalAmount() const {
    // Every row's amount is added, whether or not the row qualifies for posting; blank amounts add
    // nothing. Amounts of 12.50 and 7.25 show as "19.75".
    double total = 0;
    for (int r = 1; r <= kRows; ++r)
        total += Val(Cell(r, colAmount));
    return text::FormatNumber(total, u"###0.00");
}

void frmReturn::BuildReviewGrid() {
    // The qualifying rows are copied here without gaps, and reviewSource_ remembers where each
    // came from. If entry rows 2 and 5 qualify, they become review rows 1 and 2 and reviewSource_
    // holds {2, 5}: review row n belongs to reviewSource_[n - 1].
    mshflexReturnDrugs->clear();
    mshflexReturnDrugs->SetCols(7);
    mshflexReturnDrugs->SetRows(2);
    const QStringList headings{
        QStringLiteral("Charge Slip"), QStringLiteral("Code"),          QStringLiteral("Product Description"),
        QStringLiteral("Qty. Issued"), QStringLiteral("Qty. Returned"), QStringLiteral("Stock"),
        QStringLiteral("Amount")};
    const int widths[7] = {1000, 600, 2000, 1000, 1000, 1000, 1000};
    for (int c = 0; c < 7; ++c) {
        mshflexReturnDrugs->SetTextMatrix(0, c, headings[c]);
        mshflexReturnDrugs->SetColWidth(c, widths[c]);
        mshflexReturnDrugs->SetTextMatrix(1, c, QString());
    }
    reviewSource_.clear();
    for (int r = 1; r <= kRows; ++r) {
        if (!QualifiedRow(r)) continue;
        // The first qualifying row fills the blank row 1, and later ones are appended. The test on
        // column 0 works because QualifiedRow demands a charge slip, so a used row 1 is not blank
        // there.
        int target = 1;
        if (!Trim(mshflexReturnDrugs->TextMatrix(1, 0)).isEmpty()) {
            target = mshflexReturnDrugs->Rows();
            mshflexReturnDrugs->SetRows(target + 1);
        }
        for (int c = 0; c < 7; ++c)
            mshflexReturnDrugs->SetTextMatrix(target, c, Cell(r, c));
        reviewSource_.push_back(r);
    }
}

int frmReturn::FindItemRow(const QString& code, const QString& chargeSlip) const {
    // A line is identified by charge slip and code together, so the same code under another slip
    // is a different line. The first match wins. Row 0 is the heading, which leaves 0 free to mean
    // "not found".
    for (int r = 1; r <= kRows; ++r)
        if (Trim(Cell(r, colSlip)) == Trim(chargeSlip) && Trim(Cell(r, colCode)) == Trim(code)) return r;
    return 0;
}

bool frmReturn::IsLocked(int col) const {
    // Only the code, the returned quantity and the remarks take input; the other columns are
    // filled by ItemPick and CommitQuantity.
    return col != colCode && col != colReturned && col != colRemarks;
}

frmReturn::Kind frmReturn::KindOf(int col) const {
    // The kind decides what stands beside the text box: the picker button, the spinner or nothing.
    // PlaceEntryBox has already turned locked columns away when it asks.
    if (col == colSlip || col == colCode) return Picker;
    if (col == colReturned) return Spinner;
    return Plain;
}

void frmReturn::HideEntry() {
    // The box hidden under the nurse's typing hands the focus back to the grid itself: passed on as a Tab, it would
    // step the grid's current cell on to the next column before the entry is written.
    const QWidget* focused = QApplication::focusWidget();
    // This must be read before anything is hidden, because hiding a focused widget takes its focus
    // away. The ancestor test covers the two spinner buttons.
    const bool hadFocus = focused && (focused == txtEntry || focused == cmdEntry || UpDown->isAncestorOf(focused));
    if (hadFocus) txtEntry->clearFocus();
    txtEntry->hide();
    cmdEntry->hide();
    UpDown->hide();
    // Focusing the grid sends it FocusIn, so flexMSEntry_GotFocus runs from inside this call and
    // carries out whatever move flag is already set. Callers must raise their flags with that in
    // mind.
    if (hadFocus && flexMSEntry->isEnabled()) flexMSEntry->setFocus();
}

void frmReturn::LeaveGrid(bool forward) {
    // HideEntry writes nothing to the cell, so text that was typed but not committed is dropped
    // when Tab leaves the grid.
    HideEntry();
    ui::FocusPast(flexMSEntry, forward);
}

void frmReturn::PlaceEntryBox(int row, int col) {
    if (IsLocked(col)) return;
    // Scrolling comes first because visualItemRect depends on the scroll position. It can also
    // fire flexMSEntry_Scroll, which does nothing here because flexMSEntry_Click has already
    // hidden the box.
    flexMSEntry->scrollToItem(flexMSEntry->item(row, col));
    const QRect cell = flexMSEntry->visualItemRect(flexMSEntry->item(row, col));
    const Kind kind = KindOf(col);
    QWidget* beside = kind == Picker ? static_cast<QWidget*>(cmdEntry) : kind == Spinner ? UpDown : nullptr;
    // The button or spinner is a square as wide as the row is high. In a cell 100 wide and 20
    // high, the text box takes 80 and the square the last 20.
    const int offset = beside ? cell.height() : 0;
    // Five characters hold 99999, the spinner's upper limit. 32767 is QLineEdit's own default
    // length, put back for the other columns because one box serves them all.
    txtEntry->setMaxLength(col == colReturned ? 5 : 32767);
    txtEntry->setGeometry(cell.left(), cell.top(), cell.width() - offset, cell.height());
    txtEntry->show();
    txtEntry->raise();
    if (beside) {
        beside->setGeometry(cell.left() + cell.width() - offset, cell.top(), offset, cell.height());
        beside->show();
        beside->raise();
    }
    if (!txtEntry->isHidden() && txtEntry->isEnabled()) txtEntry->setFocus();
}

void frmReturn::flexMSEntry_Click() {
    txtEntry->setReadOnly(false);
    if (flexMSEntry->Rows() <= 1) return;
    // The old box goes before the column is checked, so moving to a locked column leaves no box
    // behind on the previous cell.
    HideEntry();
    const int col = flexMSEntry->Col();
    if (IsLocked(col)) return;
    // The box follows the current cell; the grid scrolls it into view, so the placement hints need no row shift.
    hintUp_ = hintDown_ = false;
    PlaceEntryBox(std::max(1, flexMSEntry->Row()), col);
}

void frmReturn::flexMSEntry_EnterCell() {
    // The cell's text is loaded before the box is placed, so the box opens on this cell's value
    // and not on what was typed in the last one. flexMSEntry_Click alone does not reload the text.
    const int row = flexMSEntry->Row(), col = flexMSEntry->Col();
    if (row < 1) return;
    txtEntry->setText(Cell(row, col));
    flexMSEntry_Click();
    UpdateButtons();
}

void frmReturn::UpdateButtons() {
    cmdPrintSave->setEnabled(HasQualifiedRow());
    cmdClearRow->setEnabled(!IsRowEmpty(flexMSEntry->Row()));
}

void frmReturn::flexMSEntry_GotFocus() {
    // The flags raised by the key handlers are carried out here. Each is cleared before the
    // current cell moves, because moving places the box and can bring the focus, and this method,
    // round again; a flag still set would move a second step.
    if (!flexMSEntry->isEnabled()) return;
    if (showOnFirstFocus_) {
        showOnFirstFocus_ = false;
        flexMSEntry_EnterCell();
    }
    const int row = flexMSEntry->Row(), col = flexMSEntry->Col();
    if (moveNext_) {
        moveNext_ = false;
        // From Code the move skips the locked columns and stops at Qty. Returned. From Qty.
        // Returned or further right it goes to Code in the next row, and on the last row it stays
        // in that row.
        if (col >= colReturned) {
            flexMSEntry->setCurrentCell(std::min(kRows, row + 1), colCode);
        } else {
            int next = col + 1;
            while (next < colReturned && IsLocked(next))
                ++next;
            flexMSEntry->setCurrentCell(row, next);
        }
        // If the target is already the current cell, no cell change is signalled, so the box is
        // placed here as well.
        flexMSEntry_Click();
    }
    if (movePrevious_) {
        movePrevious_ = false;
        // From Remarks this steps back over the locked columns to Qty. Returned, and from there to
        // Code. From Code no open column is left, so previous ends at -1 and the cell stays put.
        int previous = flexMSEntry->Col() - 1;
        while (previous >= 0 && IsLocked(previous))
            --previous;
        if (previous >= 0) flexMSEntry->setCurrentCell(flexMSEntry->Row(), previous);
        flexMSEntry_Click();
    }
    if (rowUp_) {
        rowUp_ = false;
        if (flexMSEntry->Row() > 1) flexMSEntry->setCurrentCell(flexMSEntry->Row() - 1, flexMSEntry->Col());
    }
    if (rowDown_) {
        rowDown_ = false;
        if (flexMSEntry->Row() < kRows) flexMSEntry->setCurrentCell(flexMSEntry->Row() + 1, flexMSEntry->Col());
    }
    if (pageUp_ || pageDown_) {
        // A page is the number of rows that fit in view: 300 pixels at 20 a row is 15. From row
        // 20, Page Down aims for 35 and stops at the last row. The inner max prevents a division
        // by zero, and the outer one makes the step at least one row.
        const int page = std::max(1, flexMSEntry->viewport()->height() / std::max(1, flexMSEntry->rowHeight(1)));
        const int target =
            pageUp_ ? std::max(1, flexMSEntry->Row() - page) : std::min(kRows, flexMSEntry->Row() + page);
        pageUp_ = pageDown_ = false;
        flexMSEntry->setCurrentCell(target, flexMSEntry->Col());
    }
    UpdateButtons();
}

void frmReturn::flexMSEntry_Scroll() {
    // A quantity typed and not committed is written as typed, unchecked, only when it passes the check; otherwise
    // it is dropped: scrolling never puts an unchecked quantity in the grid.
    if (!!txtEntry->isHidden()) return;
    if (flexMSEntry->Col() == colReturned) {
        const int row = flexMSEntry->Row();
        // Checking here first means CommitQuantity's message box cannot open in the middle of a
        // scroll. With 10 issued, a typed 4 is committed, while a typed 12 is replaced by the
        // cell's own quantity.
        if (Val(txtEntry->text()) <= Val(Cell(row, colIssued))) {
            CommitQuantity();
            return;
        }
        txtEntry->setText(Cell(row, colReturned));
    }
    // In the other columns the box just closes, and its text is not written to the cell.
    HideEntry();
}

void frmReturn::txtEntry_KeyDown(int& keyCode) {
    // The flag is set before HideEntry because hiding a focused box can already run
    // flexMSEntry_GotFocus. The direct call at the end covers the case where no focus event came;
    // if the move is already done, the flag is clear and nothing moves twice.
    const auto moveBy = [this](bool& flag) {
        flag = true;
        HideEntry();
        flexMSEntry->setFocus();
        flexMSEntry_GotFocus();
    };
    switch (keyCode) {
    case Qt::Key_Escape:
        cmdClose->setFocus();
        return;
    // Home and End go to the previous and next open cell, not to the ends of the typed text.
    case Qt::Key_Home:
        keyCode = 0;
        moveBy(movePrevious_);
        return;
    case Qt::Key_End:
        keyCode = 0;
        moveBy(moveNext_);
        return;
    case Qt::Key_Up:
        keyCode = 0;
        hintUp_ = true;
        moveBy(rowUp_);
        return;
    case Qt::Key_Down:
        keyCode = 0;
        hintDown_ = true;
        moveBy(rowDown_);
        return;
    case Qt::Key_PageUp:
        keyCode = 0;
        moveBy(pageUp_);
        return;
    case Qt::Key_PageDown:
        keyCode = 0;
        moveBy(pageDown_);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        keyCode = 0;
        EntryAction();
        return;
    default:
        return;
    }
}

void frmReturn::txtEntry_KeyPress(int& keyAscii) {
    const int col = flexMSEntry->Col();
    // Enter and Escape are dealt with on key down, so their characters are swallowed here.
    if (keyAscii == 13 || keyAscii == 27) {
        keyAscii = 0;
        return;
    }
    if (col == colCode) {
        keyAscii = 0; // a code comes only from the picker
        return;
    }
    if (col == colReturned) {
        // Digits, the decimal point and backspace (8) pass; other characters are dropped. The
        // limit against the issued quantity is checked later, in CommitQuantity.
        if (!((keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == 8)) keyAscii = 0;
        return;
    }
    // Remarks are typed in capitals: 'a' is 97 and becomes 65, 'A'. Characters outside a to z pass
    // unchanged.
    if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 32;
}

void frmReturn::txtEntry_DblClick() {
    EntryAction();
}

void frmReturn::UpDown_UpClick() {
    // The cap at 99999 keeps the number within the box's five characters. The issued quantity is
    // not compared here but when the value is committed.
    const double value = text::Round(Val(txtEntry->text()));
    txtEntry->setText(QString::number(std::min(value + 1, 99999.0), 'g', 15));
}

void frmReturn::UpDown_DownClick() {
    const double value = Val(txtEntry->text());
    // A value that rounds to zero or less is left alone, so clicking down from 2 gives 1, then 0,
    // and stops.
    if (text::Round(value) <= 0) return;
    txtEntry->setText(QString::number(value - 1, 'g', 15));
}

void frmReturn::EntryAction() {
    // Enter and double click both come here, and the current column decides what committing means.
    switch (flexMSEntry->Col()) {
    case colCode:
        ItemPick();
        break;
    case colReturned:
        CommitQuantity();
        break;
    case colRemarks:
        CommitRemark();
        break;
    default:
        break;
    }
}

void frmReturn::cmdEntry_Click() {
    ItemPick();
}

// ---- the item checks ----

bool frmReturn::PickIssuedLine(int row, IssuedPick& pick) {
    IssuedItemsPicker picker(this);
    picker.setWindowTitle(isCSRMode ? QStringLiteral("List of Issued Supplies")
                                    : QStringLiteral("List of Issued Medicines"));
    picker.Fill(Trim(PatientID), Trim(Cell(row, colSlip)), isCSRMode);
    // On cancel, pick is left untouched. The chosen line is copied out because the picker is
    // destroyed when this method returns.
    if (ui::ShowModal(picker) != QDialog::Accepted) return false;
    pick = picker.Picked();
    return true;
}

void frmReturn::ItemPick() {
    // A pick goes through these stages: find the issued line, refuse one with a pending request,
    // look for the same line in another row, fill the cells from the catalogue, then move on to
    // the quantity.
    const int row = flexMSEntry->Row();
    IssuedPick pick;
    bool accepted = false;
    const QString typed = Trim(txtEntry->text());
    const bool issued = Catalogue().QuantityIssued(Trim(PatientID), typed) != 0;
    if (issued && !Trim(Cell(row, colSlip)).isEmpty() && Trim(Cell(row, colCode)) == typed) {
        // The row already holds this issued line: a repeated pick keeps its code and charge slip.
        pick.ItemCode = typed;
        pick.ChargeSlip = Cell(row, colSlip);
        pick.IssuedQuantity = Val(Cell(row, colIssued));
    } else {
        // The message appears only for a typed code that was not issued to the patient. The picker
        // opens afterwards either way, and also when nothing was typed.
        if (!typed.isEmpty() && !issued)
            ui::MsgBox(QStringLiteral("That medicine was not posted to the patient."), ui::Buttons::OKOnly,
                       kReturnNotice, ui::Icon::Information);
        if (!PickIssuedLine(row, pick)) pick = IssuedPick{};
        // Outside the emergency room, a charge slip already in the row takes precedence over the
        // one picked, and the checks below use it.
        if (!Trim(Cell(row, colSlip)).isEmpty() && !IsEmergencyRoom()) pick.ChargeSlip = Cell(row, colSlip);
        txtEntry->setText(pick.ItemCode);
    }
    const QString code = Trim(txtEntry->text());
    if (code.isEmpty()) {
        // The nurse left the picker without a line: the row stays as it was, and no other line is named.
        txtEntry->setFocus();
        return;
    }
    // Pending requests matter only where returns are sent as requests, which is the mode where the
    // post button reads "&Send".
    if (!IsEmergencyRoom() && clsParameters::Shared().NoDirectReturnSupplies && !code.isEmpty() &&
        HasPendingReturnRequest(Trim(PatientID), pick.ChargeSlip, code)) {
        ui::MsgBox(QStringLiteral("Pending return request was detected for this item with the same chargeslip."),
                   ui::Buttons::OKOnly, kReturnNotice, ui::Icon::Information);
        txtEntry->clear();
        return;
    }
    // There are three outcomes: this same row, which is accepted without another lookup; another
    // row, which is reported by its number; or 0, a new line to be filled from the catalogue.
    const int line = FindItemRow(code, pick.ChargeSlip);
    if (line == row) {
        accepted = true;
    } else if (line != 0) {
        ui::MsgBox(QStringLiteral("Drug code is already in line ") + QString::number(line) + u'.', ui::Buttons::OKOnly,
                   kReturnNotice, ui::Icon::Information);
    } else if (!code.isEmpty()) {
        QString location = LocationID();
        if (Catalogue().SearchDrug(txtEntry->text(), location, Trim(PatientID))) {
            // SearchDrug leaves its result in the catalogue's Drug, so it must be read before the
            // next search.
            const auto& drug = Catalogue().Drug;
            SetCell(row, colDescription, drug.DrugName + u' ' + drug.Description);
            SetCell(row, colStock, QString::number(drug.Invent.StockOnHand, 'g', 15));
            // The unit amount has to be in place before the row's amount is worked out below. With
            // 2 already returned at 12.5 each, the amount becomes 25.
            if (pick.IssuedQuantity > 0) SetCell(row, colUnitAmount, GetActualAmount(Trim(pick.ChargeSlip), code));
            SetCell(row, colIssued, QString::number(pick.IssuedQuantity, 'g', 15));
            if (Cell(row, colSlip).isEmpty()) SetCell(row, colSlip, pick.ChargeSlip);
            SetCell(row, colAmount, ReturnAmountText(Val(Cell(row, colReturned)) * Val(Cell(row, colUnitAmount))));
            accepted = true;
        }
    }
    SetCell(row, colCode, txtEntry->text());
    if (accepted && !txtEntry->text().isEmpty()) {
        txtEntry->clear();
        HideEntry();
        // The flag is raised after HideEntry so that the focus change there does not use it up
        // early. A grid that already has the focus gets no new FocusIn, so flexMSEntry_GotFocus is
        // called directly to make the move from Code to Qty. Returned.
        moveNext_ = true;
        flexMSEntry->setFocus();
        flexMSEntry_GotFocus();
    } else {
        txtEntry->setFocus();
    }
}

void frmReturn::CommitQuantity() {
    const int row = flexMSEntry->Row();
    // With 10 issued, 12 is refused: nothing is written and the box keeps the typed text for
    // correction. An equal quantity is allowed.
    if (Val(Cell(row, colIssued)) < Val(txtEntry->text())) {
        ui::MsgBox(QStringLiteral("Quantity returned is greater than quantity issued."), ui::Buttons::OKOnly,
                   kReturnNotice, ui::Icon::Exclamation);
        txtEntry->setFocus();
        return;
    }
    // The amount is worked out from the typed text, as the quantity cell is written only in
    // CommitAndMoveDown: 4 at 12.50 gives "50.00". It must be stored before the total, which is
    // summed from the cells.
    SetCell(row, colAmount, text::FormatNumber(Val(Cell(row, colUnitAmount)) * Val(txtEntry->text()), u"####.00"));
    lblPatInfo[6]->setText(u' ' + TotalAmount());
    CommitAndMoveDown();
}

void frmReturn::CommitRemark() {
    CommitAndMoveDown();
}

void frmReturn::CommitAndMoveDown() {
    // Row, column and text are taken before HideEntry and the move, because entering the next cell
    // replaces the text in the shared box. The move to Code in the next row also refreshes the
    // buttons through flexMSEntry_EnterCell.
    const int row = flexMSEntry->Row(), col = flexMSEntry->Col();
    const QString typed = txtEntry->text();
    HideEntry();
    SetCell(row, col, typed);
    hintDown_ = true;
    flexMSEntry->setCurrentCell(std::min(kRows, row + 1), colCode);
    if (row == kRows) flexMSEntry_EnterCell(); // the same cell: entering it again places the box
}

bool frmReturn::HasPendingReturnRequest(const QString& idNum, const QString& chargeSlip, const QString& code) {
    // Only existence matters, hence TOP 1. A null status counts the same as an empty one, and both
    // mean the request is still pending. If the query fails, the error is shown and the answer is
    // false, so the pick goes on.
    try {
        return !Db().Open(
                        QStringLiteral("SELECT TOP 1 1 AS Found FROM INVENTORY..TBPHARMACOMMUNICATION WHERE IDNUM = ? "
                                       "AND ChargeSlip = ? and ItemID = ? and isnull(RecordStatus,'') = ''"),
                        {idNum, chargeSlip, code})
                    .Eof();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
}

QString frmReturn::GetActualAmount(const QString& chargeSlip, const QString& code) {
    // No row, or a failed query, gives "0". The row's amount then comes out as zero, and
    // QualifiedRow keeps it from being posted.
    try {
        const db::Recordset rs =
            Db().Open(QStringLiteral("INVENTORY..Pharma_GetActualAmount ?, ?"), {chargeSlip, code});
        if (rs.Eof()) return QStringLiteral("0");
        return text::FormatNumber(rs.Fields(QStringLiteral("Amount")).Double(), u"##########.##");
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return QStringLiteral("0");
    }
}

// ---- rows and closing ----

void frmReturn::cmdClearRow_Click() {
    const int row = flexMSEntry->Row();
    if (IsRowEmpty(row)) return;
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the item?"), ui::Buttons::YesNo,
                   QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
        return;
    // Clearing starts at column 0, so the charge slip goes too and the row can take a line from
    // another slip.
    for (int c = 0; c < 12; ++c)
        SetCell(row, c, QString());
    lblPatInfo[6]->setText(u' ' + TotalAmount());
    cmdClearRow->setEnabled(false);
    HideEntry();
    txtEntry->clear();
    if (flexMSEntry->isEnabled()) flexMSEntry->setFocus();
    // The review grid is a copy, so it is rebuilt here to drop the deleted row.
    BuildReviewGrid();
    cmdPrintSave->setEnabled(HasQualifiedRow());
}

bool frmReturn::ConfirmLeave() {
    // Rows whose save's outcome is not known yet are not called unsaved.
    if (!HasQualifiedRow() || ui::EntriesUnsettled(this)) return true;
    return ui::AskToLeave(this, QStringLiteral("You have unsaved entry.  Do you wish to exit?"), true);
}

void frmReturn::cmdClose_Click() {
    // Close asks whether to leave, and ConfirmLeave then asks about unsaved rows if there are any.
    // Answering no to either keeps the window open.
    if (!ui::AskToLeave(this, QStringLiteral("Are you sure to leave this window?"),
                        HasQualifiedRow() && !ui::EntriesUnsettled(this)))
        return;
    if (!ConfirmLeave()) return;
    // This tells reject() that the questions have been answered; without it, reject() would call
    // this method again.
    unloading_ = true;
    reject();
}

void frmReturn::closeEvent(QCloseEvent* event) {
    // Closing from the title bar skips the general question and asks only about unsaved rows.
    if (!unloading_ && !ConfirmLeave()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent calls reject() on a visible dialog, and with the flag set that call goes
    // straight through to the close.
    unloading_ = true;
    QDialog::closeEvent(event);
}

void frmReturn::reject() {
    // Escape reaches the window as the dialog's own key: it is the Close button, with its questions.
    if (!unloading_) {
        cmdClose_Click();
        return;
    }
    // The flag is reset so that the questions are asked again if the same window is shown later.
    unloading_ = false;
    QDialog::reject();
}

bool frmReturn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == flexMSEntry && event->type() == QEvent::FocusIn) {
        // Pending moves are carried out before the focus is handed to the text box, so the box is
        // already over the right cell. The event is then passed on, and the grid still handles its
        // own FocusIn.
        flexMSEntry_GotFocus();
        // The grid gets the focus as the window opens or comes back; the nurse types into the box standing over it.
        if (!txtEntry->isHidden() && txtEntry->isEnabled() && isActiveWindow()) txtEntry->setFocus();
    }
    if (watched == txtEntry && event->type() == QEvent::MouseButtonDblClick) {
        txtEntry_DblClick();
        // The double click is consumed, so the text box does not also select a word.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the other windows ----

void frmReturn::cmdPosted_Click() {
    // The emergency room has its own list window, which also needs the location.
    const QString window = IsEmergencyRoom() ? QStringLiteral("frmListPostedER") : QStringLiteral("frmListPosted");
    if (!ui::IsWindowAvailable(window)) return;
    QVariantMap inputs{{QStringLiteral("isCSRMode"), isCSRMode}, {QStringLiteral("IdNum"), Trim(PatientID)}};
    if (IsEmergencyRoom()) inputs.insert(QStringLiteral("LocationID"), LocationID());
    ui::OpenWindow(window, inputs);
}

void frmReturn::cmdRevoke_Click() {
    if (!ui::IsWindowAvailable(QStringLiteral("frmPendingReturnedItems"))) return;
    ui::OpenWindow(QStringLiteral("frmPendingReturnedItems"), {{QStringLiteral("IdNum"), lblPatInfo[9]->text()},
                                                               {QStringLiteral("HospNo"), lblPatInfo[0]->text()},
                                                               {QStringLiteral("Room"), lblPatInfo[4]->text()},
                                                               {QStringLiteral("Station"), lblPatInfo[1]->text()},
                                                               {QStringLiteral("PName"), lblPatInfo[2]->text()},
                                                               {QStringLiteral("Doctor"), lblPatInfo[3]->text()},
                                                               {QStringLiteral("Age"), lblPatInfo[7]->text()},
                                                               {QStringLiteral("Sex"), lblPatInfo[8]->text()}});
}

void frmReturn::cmdReturnER_Click() {
    // An account must be linked before the window opens. The number passed on as PatientID is that
    // linked one, not this window's own.
    if (Trim(GetERLinkedOPDNo(PatientID)).isEmpty()) {
        ui::MsgBox(QStringLiteral("Sorry, no ER account found. Please make sure ER account of patient is "
                                  "consolidated."),
                   ui::Buttons::OKOnly, kReturnNotice, ui::Icon::Information);
        return;
    }
    ui::OpenWindow(QStringLiteral("frmReturnER"), {{QStringLiteral("isCSRMode"), isCSRMode},
                                                   {QStringLiteral("PatientID"), GetERLinkedOPDNo(PatientID)},
                                                   {QStringLiteral("ReturnOrAdjustment"), ReturnOrAdjustment},
                                                   {QStringLiteral("LocationID"), LocationID()}});
}

} // namespace pharmacy

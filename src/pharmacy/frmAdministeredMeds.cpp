/*
 * Lets a nurse record what was given of a patient's medicines, change the quantity from the
 * patient and the order date, and enter unused quantities. LoadWindow fills the list and keeps a
 * snapshot of each medicine's values; clicking a row copies that medicine into the Item fields,
 * seenItem_ and the header labels, from which the saves work. Each save runs in a transaction that
 * first checks the stored values again, and a completed one reloads the window. The patient's
 * chart must be open, as the patient number is read from it. An administration also needs
 * administeringUser_, which Update sets anew.
 */
#include "pharmacy/frmAdministeredMeds.h"
#include "chart/frmFinal.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "pharmacy/AdministrationSupport.h"
#include "pharmacy/frmMedQuantity.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "platform/ui/UnsavedEntries.h"
#include "platform/ui/TypedDateTime.h"
#include "shell/ReportWrapper.h"
#include "platform/text/ZoneFree.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace modGlobals;
using pharmacy::MedicationNotice;

namespace {

// The tab's own caption, shown until a medicine is picked; the picked medicine then names it.
QString DetailsCaption() {
    return QStringLiteral("&Details of Medicine");
}

constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kWindowText = 0x80000008;
const QString kPickerFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");

// A column of width 0 still holds its value: the drug code and request number are read back from
// such columns.
struct Heading {
    const char* text;
    int width;
};

// An empty list with its headings and widths (twips) from column 0 on.
void LayOut(ui::FlexGrid& grid, std::initializer_list<Heading> headings) {
    // A laid-out list keeps one blank row under its headings, so a row count above 1 does not
    // prove that there is data; callers also look at the text of row 1.
    grid.ClearData();
    grid.SetCols(static_cast<int>(headings.size()));
    grid.SetRows(2);
    int c = 0;
    for (const Heading& h : headings) {
        grid.SetTextMatrix(0, c, QString::fromLatin1(h.text));
        grid.SetTextMatrix(1, c, QString());
        grid.SetColWidth(c, h.width);
        ++c;
    }
}

// Throws instead of returning null, so a handler with a catch turns a closed chart into an error
// message. chkOrder_Click looks for the chart itself, because LoadWindow calls it outside its try
// block.
frmFinal& Chart() {
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (!chart) throw std::runtime_error("The patient's chart is not open.");
    return *chart;
}

QString ChartIdNum() {
    return text::Trim(Chart().txtId->text());
}

// Repaints each data row, so the row picked before goes back to the normal colour; row 0, the
// headings, is left alone.
void Recolour(ui::FlexGrid& grid, int picked) {
    for (int r = 1; r < grid.Rows(); ++r)
        grid.SetRowForeColor(r, r == picked ? kRed : kWindowText);
}

// The highest administration number, empty when there is none. Inside a save it takes the whole table's lock until
// the commit, so no other station records an administration in between: the number read after the save's own is its.
QString LastAdministrationNumber() {
    // Must run inside an open transaction, since the lock ends with it. The save compares two
    // readings: 41 before its insert and 42 after make 42 the new row's number.
    const db::Recordset last = Db().OpenLocked(
        QStringLiteral("SELECT TOP 1 TransNum FROM STATION..tbNurse_AdministeredMedicines WITH (TABLOCKX, HOLDLOCK) "
                       "ORDER BY TransNum DESC"));
    return last.Eof() ? QString() : last.Fields(0).Text();
}

} // namespace

// Builds the widgets, connects them and leaves entry switched off. Qt's parent links own the
// widgets. Signals are connected after the controls exist because the handlers reach across
// groups: chkOrder_Click, for one, also sets cmdUpdate.
frmAdministeredMeds::frmAdministeredMeds(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAdministeredMeds"));
    setWindowTitle(QStringLiteral("Entry for Administered Medicines"));
    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };

    // ---- list of medicines and the picked medicine's header ----
    auto* fraList = new QGroupBox(QStringLiteral("List Of Medicines"), this);
    mshflexList = static_cast<ui::FlexGrid*>(named(new ui::FlexGrid(fraList), "mshflexList"));
    (new QVBoxLayout(fraList))->addWidget(mshflexList);

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* header = new QGridLayout(Frame1);
    const char* captions[] = {"Drug Name:", "Qty. Posted", "Qty. Administered:"};
    // Labels 1 to 3 are captions, 4 holds the request number, and 5 to 7 hold the drug name,
    // posted and administered quantity; index 0 gets no label here. Other methods use these
    // positions by number.
    for (int i = 1; i <= 7; ++i) {
        lblMed[i] = new QLabel(Frame1);
        lblMed[i]->setObjectName(QStringLiteral("lblMed_%1").arg(i));
    }
    lblMed[4]->setVisible(false); // the request number travels with the header but is no reading for the nurse
    for (int i = 1; i <= 3; ++i) {
        lblMed[i]->setText(QString::fromLatin1(captions[i - 1]));
        header->addWidget(lblMed[i], i - 1, 0);
        header->addWidget(lblMed[i + 4], i - 1, 1);
        lblMed[i + 4]->setFrameShape(QFrame::Panel);
        lblMed[i + 4]->setFrameShadow(QFrame::Sunken);
    }
    header->addWidget(lblMed[4], 3, 1);
    cmdPrintMedsSheet = new QPushButton(QStringLiteral("Print/View Medication Sheet"), Frame1);
    named(cmdPrintMedsSheet, "cmdPrintMedsSheet");
    cmdUpdate = new QPushButton(QStringLiteral("Update"), Frame1);
    named(cmdUpdate, "cmdUpdate");
    fraFromPx = new QGroupBox(Frame1);
    named(fraFromPx, "fraFromPx");
    chkFromPx = new QCheckBox(QStringLiteral("Qty. From Patient"), fraFromPx);
    named(chkFromPx, "chkFromPx");
    txtRecievedFromPx = new QLineEdit(QStringLiteral("0"), fraFromPx);
    named(txtRecievedFromPx, "txtRecievedFromPx");
    auto* fromPx = new QHBoxLayout(fraFromPx);
    fromPx->addWidget(chkFromPx);
    fromPx->addWidget(txtRecievedFromPx);
    fraOrder = new QGroupBox(Frame1);
    named(fraOrder, "fraOrder");
    chkOrder = new QCheckBox(QStringLiteral("Order Date"), fraOrder);
    named(chkOrder, "chkOrder");
    dtpOrder = ui::NewTypedBox<QDateTimeEdit>(fraOrder);
    named(dtpOrder, "dtpOrder");
    dtpOrder->setDisplayFormat(kPickerFormat);
    auto* order = new QHBoxLayout(fraOrder);
    order->addWidget(chkOrder);
    order->addWidget(dtpOrder);
    header->addWidget(fraFromPx, 4, 0, 1, 2);
    header->addWidget(fraOrder, 5, 0, 1, 2);
    auto* headerButtons = new QHBoxLayout;
    headerButtons->addWidget(cmdUpdate);
    headerButtons->addWidget(cmdPrintMedsSheet);
    header->addLayout(headerButtons, 6, 0, 1, 2);
    header->setColumnStretch(1, 1);

    // ---- the item's transactions ----
    tabAdministered = new QTabWidget(this);
    named(tabAdministered, "tabAdministered");
    auto* tab = new QWidget(tabAdministered);
    auto* fraMeds = new QGroupBox(QStringLiteral("List of Transactions"), tab);
    mshflexMeds = static_cast<ui::FlexGrid*>(named(new ui::FlexGrid(fraMeds), "mshflexMeds"));
    (new QVBoxLayout(fraMeds))->addWidget(mshflexMeds);
    auto* fraTrans = new QGroupBox(QStringLiteral("Details of Transaction"), tab);
    mshFlexTrans = static_cast<ui::FlexGrid*>(named(new ui::FlexGrid(fraTrans), "mshFlexTrans"));
    (new QVBoxLayout(fraTrans))->addWidget(mshFlexTrans);
    auto* tabLayout = new QHBoxLayout(tab);
    tabLayout->addWidget(fraMeds, 1);
    tabLayout->addWidget(fraTrans, 1);
    tabAdministered->addTab(tab, DetailsCaption());

    // ---- administration entry and the recorded administrations ----
    fraDetails = new QGroupBox(QStringLiteral("Administered Medicine Details"), this);
    named(fraDetails, "fraDetails");
    mshflexDetails = static_cast<ui::FlexGrid*>(named(new ui::FlexGrid(fraDetails), "mshflexDetails"));
    fraEntry = new QGroupBox(fraDetails);
    named(fraEntry, "fraEntry");
    dtpADM = ui::NewTypedBox<QDateTimeEdit>(fraEntry);
    named(dtpADM, "dtpADM");
    dtpADM->setDisplayFormat(kPickerFormat);
    txtQuantity = new QLineEdit(fraEntry);
    named(txtQuantity, "txtQuantity");
    lblEquivalent = new QLabel(fraEntry);
    named(lblEquivalent, "lblEquivalent");
    txtRemarks = new QLineEdit(fraEntry);
    named(txtRemarks, "txtRemarks");
    cmdAdvQty = new QPushButton(QStringLiteral("Advance Quantity Entry"), fraEntry);
    named(cmdAdvQty, "cmdAdvQty");
    cmdReset = new QPushButton(QStringLiteral("Reset"), fraEntry);
    named(cmdReset, "cmdReset");
    auto* entry = new QGridLayout(fraEntry);
    entry->addWidget(new QLabel(QStringLiteral("Date/Time Administered:"), fraEntry), 0, 0);
    entry->addWidget(dtpADM, 0, 1, 1, 2);
    entry->addWidget(new QLabel(QStringLiteral("Qty Administered:"), fraEntry), 1, 0);
    entry->addWidget(txtQuantity, 1, 1);
    entry->addWidget(lblEquivalent, 1, 2);
    entry->addWidget(new QLabel(QStringLiteral("Remarks:"), fraEntry), 2, 0);
    entry->addWidget(txtRemarks, 2, 1, 1, 2);
    auto* advance = new QHBoxLayout;
    advance->addWidget(cmdAdvQty);
    advance->addWidget(cmdReset);
    entry->addLayout(advance, 3, 0, 1, 3);
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(i == 0 ? "&Save" : "&Close"), fraDetails);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    auto* detailButtons = new QVBoxLayout;
    detailButtons->addWidget(cmdOption[0]);
    detailButtons->addWidget(cmdOption[1]);
    detailButtons->addStretch();
    auto* details = new QHBoxLayout(fraDetails);
    details->addWidget(fraEntry);
    details->addWidget(mshflexDetails, 1);
    details->addLayout(detailButtons);

    // ---- unused and going-home quantities ----
    fraUnusedMeds = new QGroupBox(this);
    named(fraUnusedMeds, "fraUnusedMeds");
    chkUnusedEntry =
        new QCheckBox(QStringLiteral("Enter Qty of Unused Medicine(s) / Going Home Medicine(s)"), fraUnusedMeds);
    named(chkUnusedEntry, "chkUnusedEntry");
    txtUnused = new QLineEdit(fraUnusedMeds);
    named(txtUnused, "txtUnused");
    cmdUpdateUnusedMeds = new QPushButton(QStringLiteral("Save/Update"), fraUnusedMeds);
    named(cmdUpdateUnusedMeds, "cmdUpdateUnusedMeds");
    auto* unused = new QHBoxLayout(fraUnusedMeds);
    unused->addWidget(chkUnusedEntry);
    unused->addWidget(txtUnused);
    unused->addWidget(cmdUpdateUnusedMeds);
    unused->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(fraList, 3);
    top->addWidget(Frame1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(tabAdministered, 2);
    layout->addWidget(fraDetails, 2);
    layout->addWidget(fraUnusedMeds);
    resize(1280, 700);

    connect(mshflexList, &QTableWidget::cellClicked, this, [this](int row) {
        if (row >= 1) mshflexList_Click();
    });
    connect(mshflexMeds, &QTableWidget::cellClicked, this, [this](int row) {
        if (row >= 1) mshflexMeds_Click();
    });
    // toggled also fires when code changes the tick, so setChecked elsewhere in this class runs
    // these handlers unless the state stays the same or signals are blocked.
    connect(chkFromPx, &QCheckBox::toggled, this, [this] { chkFromPx_Click(); });
    connect(chkOrder, &QCheckBox::toggled, this, [this] { chkOrder_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdPrintMedsSheet, &QPushButton::clicked, this, [this] { cmdPrintMedsSheet_Click(); });
    // tabBarClicked reports a click on the tab already shown, which currentChanged would not; with
    // a single tab there is no change to report.
    connect(tabAdministered, &QTabWidget::tabBarClicked, this, [this] { tabAdministered_Click(); });
    connect(cmdAdvQty, &QPushButton::clicked, this, [this] { cmdAdvQty_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(chkUnusedEntry, &QCheckBox::toggled, this, [this] { chkUnusedEntry_Click(); });
    connect(cmdUpdateUnusedMeds, &QPushButton::clicked, this, [this] { cmdUpdateUnusedMeds_Click(); });
    // Said once each time the nurse comes to the box, not again when the window is active again after the notice.
    pharmacy::OnFocusIn(txtQuantity, [this] { txtQuantity_GotFocus(); }, pharmacy::FocusFrom::TheNurse);
    ui::KeyPreview(this).DropApostrophe();
    ui::OnKeyPress(txtQuantity, [](int& key) { FilterDecimalKey(key); });
    ui::OnKeyPress(txtUnused, [](int& key) { FilterDecimalKey(key); });

    // A save found kept after its answer was lost leaves the window as its own save does: the lists read again, so
    // that what she gave is not taken for another station's. Newly posted medicines wait for her next save or
    // opening: the settling writes nothing.
    ui::HoldsEntries(this, [this] { LoadWindow(false); });
    cmdUpdate->setEnabled(false);
    fraEntry->setEnabled(false);
    // Enter in a box never presses a button: printing or saving is the nurse's click.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

// Takes off the leading space that mshflexList_Click puts before each value: " 12" gives "12", and
// a cleared label gives an empty text.
QString frmAdministeredMeds::LabelValue(int index) const {
    return lblMed[index]->text().mid(1);
}

// ---- loading --------------------------------------------------------------------------------------------------

namespace {
// What the medicine's saves write over: the quantity received from the patient, the doctor's order date and the
// unused quantity on its stock-card line, with the posted and given quantities the limits come from.
const QString kPickedMedicine =
    QStringLiteral("SELECT P.QtyRequested, P.QtyAdministered, P.QtyFromPatient, P.OrderDate, S.QuantityRec, S.HomeMeds "
                   "FROM STATION..tbNursePatientMedicines P LEFT JOIN INVENTORY..tbInvStockCard S "
                   "ON S.SequenceNumber = P.StockSequence WHERE P.RequestNum = ?");
// The same values of every medicine of the patient, read with the list.
const QString kListedMedicines =
    QStringLiteral("SELECT P.RequestNum, P.QtyRequested, P.QtyAdministered, P.QtyFromPatient, P.OrderDate, "
                   "S.QuantityRec, S.HomeMeds FROM STATION..tbNursePatientMedicines P LEFT JOIN "
                   "INVENTORY..tbInvStockCard S ON S.SequenceNumber = P.StockSequence WHERE P.IDNum = ?");
const QString kThisMedicine = QStringLiteral("this medicine's record");
} // namespace

// Tells whether the picked medicine's row still holds the values the list showed. Both callers ask
// inside the transaction that does the write and stop on false. The columns of kPickedMedicine
// must stay the ones named for seenList_, since the two are compared.
bool frmAdministeredMeds::ItemStillAsSeen() {
    return db::StillAsSeen(Db(), kPickedMedicine, {ItemRequestNum.toLongLong()}, seenItem_);
}

// true also runs the procedure that brings in newly posted medicines, which the reload after a
// settled save leaves out.
void frmAdministeredMeds::Form_Load() { LoadWindow(true); }

// Puts the window back to its state before a pick and reads the list again. The labels are emptied
// but the Item fields are kept, so the remaining quantity works out at 0 and a further
// administration is refused until a medicine is clicked. On first opening a failure goes to the
// caller and skips the resets after the catch; in a visible window it is shown and they still run.
void frmAdministeredMeds::LoadWindow(bool takeIn) {
    chkFromPx->setChecked(false);
    chkOrder->setChecked(false);
    // Called directly because setChecked emits nothing when the box was already clear, and the
    // enabled states and the order date's minimum must be set even then.
    chkFromPx_Click();
    chkOrder_Click();
    txtRecievedFromPx->setText(QStringLiteral("0"));
    tabAdministered->setCurrentIndex(0);
    const bool advance = AdmMedsAdvQty;
    cmdAdvQty->setVisible(advance);
    cmdReset->setVisible(advance);
    txtRemarks->setFixedHeight(ui::TwipsToPixels(advance ? 360 : 870));
    for (int i = 4; i <= 7; ++i)
        lblMed[i]->clear();
    PickedEmployeeCode.clear();
    PickedEmployeeName.clear();
    txtQuantity->clear();
    txtRemarks->clear();
    try {
        RefreshServerDate();
        ResetDetailLists();
        LoadMedicineList(takeIn);
        // The list is read again: the medicine still picked is as it now shows.
        if (!ItemRequestNum.isEmpty()) seenItem_ = seenList_.value(ItemRequestNum);
    } catch (const std::exception& e) {
        // The opening's failure is its opener's to say. Read again after a save (the link lost as the medicine list
        // is refreshed), the failure is said here: it must not escape the nurse's click.
        if (!isVisible()) throw;
        ShowErrorMessage(e);
    }
    ResetAdministrationTime();
    CloseUnusedEntry();
    AdvanceQtyQuery.reset();
    lblEquivalent->clear();
}

// The picker shows whole seconds, so the milliseconds are cut: 10:15:30.450 becomes 10:15:30. The
// maximum goes first, because a date edit holds its value within its range and the older maximum
// would pull the new time back. It also keeps a future administration time out.
void frmAdministeredMeds::ResetAdministrationTime() {
    const QDateTime now = ServerNow.addMSecs(-ServerNow.time().msec());
    dtpADM->setMaximumDateTime(now);
    dtpADM->setDateTime(now);
}

// Empties the three lists that belong to a picked medicine and gives the tab its general caption
// back; the medicine list itself stays.
void frmAdministeredMeds::ResetDetailLists() {
    LayOut(*mshflexMeds, {{"", 200},
                          {"Trans. Date", 1000},
                          {"Drug Name", 4000},
                          {"Drug Code", 0},
                          {"Qty", 600},
                          {"Administered", 0},
                          {"Requestnum", 0}});
    LayOut(*mshFlexTrans, {{"", 200},
                           {"Trans. Date", 2100},
                           {"", 0},
                           {"Issued By", 2500},
                           {"", 0},
                           {"", 0},
                           {"Transaction", 1200},
                           {"Quantity", 900},
                           {"", 0},
                           {"", 0},
                           {"", 0},
                           {"", 0},
                           {"", 0},
                           {"", 0}});
    LayOut(*mshflexDetails, {{"", 200},
                             {"Date/Time Entered", 2000},
                             {"Date/Time Administered", 2000},
                             {"Administered By", 2000},
                             {"Qty", 800},
                             {"", 2000}});
    tabAdministered->setTabText(0, DetailsCaption());
}

// Reads the medicine list and, for the later saves, the snapshot of each medicine. The list is
// laid out empty first, so if the chart is gone or the query fails no old row remains to be
// clicked.
void frmAdministeredMeds::LoadMedicineList(bool takeIn) {
    LayOut(*mshflexList, {{"", 200},
                          {"Code", 0},
                          {"Description", 4000},
                          {"Dosage", 800},
                          {"Qty", 500},
                          {"Administered", 1400},
                          {"Requestnum", 0},
                          {"", 0},
                          {"", 0},
                          {"Unused/GHM", 1000},
                          {"", 0},
                          {"", 0}});
    const QString idNum = ChartIdNum();
    // Runs before the read transaction so that the rows it adds are in the list read next.
    if (takeIn)
        Db().Execute(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines ?"), {idNum});
    // Cleared so that a medicine no longer listed does not keep an old snapshot; looking up a
    // missing request number then yields an empty one.
    seenList_.clear();
    {
        // The rows shown and the values their saves compare with, as of one moment.
        db::ReadTransaction moment(Db());
        pharmacy::BindRows(*mshflexList, Db().Open(QStringLiteral("STATION..sp_Nurse_GetPatientMedicines ?"), {idNum}),
                           {colQty, colAdministered, colUnused});
        for (db::Recordset rs = Db().Open(kListedMedicines, {idNum}); !rs.Eof(); rs.MoveNext())
            seenList_.insert(rs.Fields(0).Text(),
                             db::SeenRow(rs, {QStringLiteral("QtyRequested"), QStringLiteral("QtyAdministered"),
                                              QStringLiteral("QtyFromPatient"), QStringLiteral("OrderDate"),
                                              QStringLiteral("QuantityRec"), QStringLiteral("HomeMeds")}));
    }
    const bool any = mshflexList->Rows() > 1 && !mshflexList->TextMatrix(1, colCode).isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{mshflexList, cmdOption[0], mshflexMeds, mshFlexTrans,
                                                      mshflexDetails, chkFromPx, chkOrder, cmdPrintMedsSheet})
        w->setEnabled(any);
}

// Makes the clicked row the picked medicine. What belonged to the last one is cleared before
// anything is read, then the fields and labels are filled, the detail lists loaded and the order
// date set. ItemDrugCode stays empty until the header is complete, and recording an administration
// or an unused quantity is refused while it is empty.
void frmAdministeredMeds::mshflexList_Click() {
    const int row = mshflexList->Row();
    if (row < 1 || row >= mshflexList->Rows() || mshflexList->TextMatrix(row, colCode).isEmpty()) return;
    try {
        ResetDetailLists();
        ItemDrugCode.clear();
        txtQuantity->clear();
        txtRemarks->clear();
        for (int i = 4; i <= 7; ++i)
            lblMed[i]->clear();
        AdvanceQtyQuery.reset();
        lblEquivalent->clear();
        TransRequestNum.clear();
        ItemRequestNum.clear();
        ItemIdNum.clear();
        txtRecievedFromPx->setText(QStringLiteral("0"));
        // CloseUnusedEntry disables the whole group, its tick box included, so a pick is what
        // opens it again.
        fraUnusedMeds->setEnabled(true);

        const auto cell = [&](int c) { return text::Trim(mshflexList->TextMatrix(row, c)); };
        ItemRequestNum = cell(colRequestNum);
        // As the list showed it, not as it stands now: a change made since is refused at the save.
        seenItem_ = seenList_.value(ItemRequestNum);
        ItemIdNum = ChartIdNum();
        // The leading space is part of what each value label holds: LabelValue takes it off, and
        // some messages rely on it as a word gap.
        lblMed[4]->setText(QStringLiteral(" ") + ItemRequestNum);
        lblMed[5]->setText(QStringLiteral(" ") + cell(colDescription));
        // The quantity from the patient is taken off the posted one: 10 posted with 2 from the
        // patient shows 8. The save's own query subtracts the same quantity.
        lblMed[6]->setText(QStringLiteral(" ") +
                           pharmacy::QuantityText(text::Val(cell(colQty)) - text::Val(cell(colFromPatient))));
        lblMed[7]->setText(QStringLiteral(" ") + cell(colAdministered));
        // cmdUpdate_Click sends this box even when its tick is off, so it must hold the stored
        // quantity or an order-date update would overwrite it.
        txtRecievedFromPx->setText(cell(colFromPatient));
        tabAdministered->setTabText(0, QStringLiteral("Detailed Transaction of ( ") + cell(colDescription) +
                                           QStringLiteral(" )"));
        ItemDrugCode = cell(colCode);

        fraEntry->setEnabled(true);
        LoadItemTransactions();
        LoadDetails();

        // A stored order date is shown ticked, an empty or unreadable one unticked. chkOrder_Click
        // sets the picker to the admission date, so the stored date must be put in after it; it is
        // called directly as well because a box still ticked from the last medicine emits no
        // signal.
        const std::optional<QDateTime> ordered = text::ParseDateTime(cell(colOrderDate));
        if (!cell(colOrderDate).isEmpty() && ordered) {
            chkOrder->setChecked(true);
            chkOrder_Click();
            dtpOrder->setDateTime(*ordered);
            dtpOrder->setEnabled(true);
        } else {
            dtpOrder->setEnabled(false);
            chkOrder->setChecked(false);
        }
        Recolour(*mshflexList, row);
        // Row() must stay on this medicine, since the unused-quantity methods read the list
        // through it. Setting the cell in code emits no cellClicked, so this handler does not run
        // again.
        mshflexList->setCurrentCell(row, colCode);
        mshflexList->setFocus();
        UnlockQuantity();
        AdvanceQtyQuery.reset();
        lblEquivalent->clear();
        txtQuantity->clear();
        txtRemarks->clear();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmAdministeredMeds::LoadItemTransactions() {
    // Lists the patient's transactions of the picked drug, by drug code and not by request number,
    // and picks the first. That pick sets TransRequestNum, which the save hands on; without a
    // transaction it stays empty and Save is switched off.
    LayOut(*mshflexMeds, {{"", 200},
                          {"Trans. Date", 1700},
                          {"Drug Name", 4000},
                          {"Drug Code", 0},
                          {"Qty", 600},
                          {"Administered", 0},
                          {"Requestnum", 0}});
    pharmacy::BindRows(*mshflexMeds,
                       Db().Open(QStringLiteral("STATION..sp_Nurse_Get_Patient_Administered_Medicines_PerItem ?, ?"),
                                 {ChartIdNum(), ItemDrugCode}));
    const bool any = mshflexMeds->Rows() > 1 && !mshflexMeds->TextMatrix(1, 1).isEmpty();
    mshflexMeds->setEnabled(any);
    cmdOption[0]->setEnabled(any);
    if (!any) return;
    mshflexMeds->setCurrentCell(1, 0);
    PickTransaction(1);
    for (int r = 1; r < mshflexMeds->Rows(); ++r) {
        // 19 characters are the length of yyyy-MM-dd hh:mm:ss, so a fraction of a second is cut
        // off before parsing. A text that does not parse is left as it came.
        const std::optional<QDateTime> when = text::ParseDateTime(mshflexMeds->TextMatrix(r, 1).left(19));
        if (when) mshflexMeds->SetTextMatrix(r, 1, text::FormatDateTime(*when));
    }
}

void frmAdministeredMeds::mshflexMeds_Click() {
    try {
        PickTransaction(mshflexMeds->Row());
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Shows the details of one transaction row and remembers its request number for the save. Rows
// outside the data are ignored. The drug code in column 3 and the request number in column 6 are
// read from columns of zero width. Failures are left to the calling click handler.
void frmAdministeredMeds::PickTransaction(int row) {
    if (row < 1 || row >= mshflexMeds->Rows()) return;
    LayOut(*mshFlexTrans, {{"", 200},
                           {"Trans. Date", 1800},
                           {"", 0},
                           {"Issued By", 2300},
                           {"", 0},
                           {"", 0},
                           {"Transaction", 1000},
                           {"Qty", 700},
                           {"", 0},
                           {"", 0},
                           {"", 0},
                           {"", 0},
                           {"", 0},
                           {"", 0}});
    TransRequestNum = mshflexMeds->TextMatrix(row, 6);
    pharmacy::BindRows(*mshFlexTrans, Db().Open(QStringLiteral("Inventory.dbo.Drug_ListPostedDrugs ?, ?, ?, ?"),
                                                {ChartIdNum(), QStringLiteral("3"), mshflexMeds->TextMatrix(row, 3),
                                                 mshflexMeds->TextMatrix(row, 6)}));
    for (int r = 1; r < mshFlexTrans->Rows(); ++r)
        if (const auto when = text::ParseDateTime(mshFlexTrans->TextMatrix(r, 1).left(19)))
            mshFlexTrans->SetTextMatrix(r, 1, text::FormatDateTime(*when));
    Recolour(*mshflexMeds, row);
    mshflexMeds->setCurrentCell(row, 0);
    mshflexMeds->setFocus();
}

void frmAdministeredMeds::LoadDetails() {
    LayOut(*mshflexDetails, {{"", 200},
                             {"Date/Time Entered", 2000},
                             {"Date/Time Administered", 2000},
                             {"Administered By", 2000},
                             {"Qty", 800},
                             {"", 2000}});
    pharmacy::BindRows(*mshflexDetails,
                       Db().Open(QStringLiteral("STATION..sp_Nurse_Get_AdministeredMeds_Details ?, ?, ?"),
                                 {ItemIdNum, ItemDrugCode, ItemRequestNum}));
    // The stored times read as the nurse writes them.
    for (int r = 1; r < mshflexDetails->Rows(); ++r)
        for (int c : {1, 2})
            if (const auto when = text::ParseDateTime(mshflexDetails->TextMatrix(r, c).left(19)))
                mshflexDetails->SetTextMatrix(r, c, text::FormatDateTime(*when));
}

// ---- administering ----------------------------------------------------------------------------------------------

void frmAdministeredMeds::txtQuantity_GotFocus() {
    if (ItemDrugCode.isEmpty()) return;
    const auto posted = pharmacy::StrictQuantity(LabelValue(6));
    const auto given = pharmacy::StrictQuantity(LabelValue(7));
    // With 8 posted and 5 given the nurse sees nothing; with 8 and 8, or a label that is not a
    // number, the notice follows. It only informs: SaveAdministration does the refusing.
    if (posted && given && *posted - *given != 0) return;
    MedicationNotice(QStringLiteral("No more available ") + lblMed[5]->text() +
                     QStringLiteral(" to administer. Please request from Pharmacy department."));
}

void frmAdministeredMeds::cmdOption_Click(int Index) {
    if (Index == 1) {
        reject();
        return;
    }
    // A refused or failed save leaves what was typed; the one refusal that does reload calls
    // Form_Load inside SaveAdministration.
    if (SaveAdministration()) Form_Load();
}

// Records one administration and returns true once it is committed. The quantity is checked twice:
// against the labels for a quick answer, and under lock against the stored row, which decides. A
// false return has already told the nurse why, except when she did not confirm.
bool frmAdministeredMeds::SaveAdministration() {
    // The difference of two fractions can carry a tiny residue: 0.3 less 0.1 is
    // 0.19999999999999998 as a double. Both this remainder and the stored one go through
    // QuantityText and back, so they are compared in the same form.
    const double remaining =
        text::Val(pharmacy::QuantityText(text::Val(lblMed[6]->text()) - text::Val(lblMed[7]->text())));
    const double quantity = text::Val(txtQuantity->text());
    // With 8 posted and 5 given, 3 is accepted while 3.5 and 0 are refused; an empty box reads as
    // 0 and is refused too.
    if (ItemDrugCode.isEmpty() || quantity <= 0 || quantity > remaining) {
        MedicationNotice(QStringLiteral("You have entered an invalid quantity."));
        if (txtQuantity->isEnabled()) txtQuantity->setFocus();
        txtQuantity->selectAll();
        return false;
    }
    // The window opens only after a validation; without its nurse nothing is recorded.
    if (text::Trim(administeringUser_).isEmpty()) {
        MedicationNotice(
            QStringLiteral("Please close this window and validate again before recording an administration."));
        return false;
    }
    // Asked before the transaction begins, so no lock waits on her answer.
    if (ui::MsgBox(QStringLiteral("Save administered medicine?"), ui::Buttons::YesNo, QStringLiteral("Confirmation"),
                   ui::Icon::Question) != ui::Answer::Yes)
        return false;
    const QString user = text::Trim(administeringUser_);
    double stillLeft = 0;
    bool recorded = false;
    try {
        db::Transaction work(Db());
        // Another station may have given some of it since the list was read.
        const db::Recordset left =
            Db().OpenLocked(QStringLiteral("SELECT QtyRequested - QtyFromPatient - QtyAdministered AS Remaining "
                                           "FROM STATION..tbNursePatientMedicines WHERE RequestNum = ?"),
                            {ItemRequestNum.toLongLong()});
        // A row that is gone counts as nothing left. If the list showed 3 and another station has
        // given 2 since, this reads 1 and a save of 2 is turned down.
        stillLeft = left.Eof() ? 0 : text::Val(pharmacy::QuantityText(left.Fields(0).Double()));
        if (quantity <= stillLeft) {
            // The advance row names the administration it was given in: the row this save writes, the table's last
            // once it is in, the table locked before it so that no other station's comes after it.
            const QString before = AdvanceQtyQuery ? LastAdministrationNumber() : QString();
            Db().Execute(
                QStringLiteral("STATION..sp_Nurse_Save_Patient_AdministeredMedicines ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                {ItemIdNum, ItemDrugCode, quantity, ItemRequestNum, dtpADM->dateTime(), user, user, TransRequestNum,
                 txtRemarks->text()});
            if (AdvanceQtyQuery) {
                const QString given = LastAdministrationNumber();
                // An unchanged or missing number would tie the advance row to the wrong
                // administration. Throwing leaves the transaction without its commit, so the
                // administration is not kept either.
                if (given.isEmpty() || given == before)
                    throw std::runtime_error("The administration just recorded cannot be read back.");
                // The nurse is the one of this save, not a value from the advance entry; time and
                // workstation come from the database through GETDATE and HOST_NAME.
                const AdvanceEntry& a = *AdvanceQtyQuery;
                Db().Execute(
                    QStringLiteral("INSERT INTO STATION..tbAdvMedicineQty (IDNum, DrugID, DrugName, Unit, "
                                   "PostedAmount, CurrentAmount, AmountAdministered, NurseID, Transdate, Hostname, "
                                   "TransNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, GETDATE(), HOST_NAME(), ?)"),
                    {a.IdNum, a.DrugID, a.DrugName, a.Unit, a.PostedAmount, a.CurrentAmount, a.AmountAdministered, user,
                     given});
            }
            work.Commit();
            recorded = true;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    // By now the transaction has left its scope uncommitted, so the notice does not hold the row's
    // lock while it waits.
    if (!recorded) {
        // No blank follows "of" because the label's text begins with one; a stored remainder below
        // zero is reported as 0.
        MedicationNotice(QStringLiteral("Only ") + pharmacy::QuantityText(std::max(stillLeft, 0.0)) +
                         QStringLiteral(" of") + lblMed[5]->text() +
                         QStringLiteral(" is left to administer: another administration was recorded meanwhile."));
        Form_Load();
        return false;
    }
    MedicationNotice(QStringLiteral("Administered medicines successfully recorded."));
    return true;
}

// ---- order date and quantity from the patient -----------------------------------------------------------------

void frmAdministeredMeds::chkFromPx_Click() {
    const bool on = chkFromPx->isChecked();
    txtRecievedFromPx->setEnabled(on);
    chkFromPx->setStyleSheet(QStringLiteral("color: %1").arg(on ? QStringLiteral("red") : QStringLiteral("blue")));
    // Both tick handlers work this out from the two boxes, so clearing one does not switch Update
    // off while the other is still ticked.
    cmdUpdate->setEnabled(chkFromPx->isChecked() || chkOrder->isChecked());
}

void frmAdministeredMeds::chkOrder_Click() {
    const bool on = chkOrder->isChecked();
    // Each toggle puts the picker back to midnight of the admission day and makes that the
    // earliest order date. If the chart is closed or its date does not parse, the picker keeps its
    // former minimum and value.
    if (frmFinal* chart = ui::Forms::Find<frmFinal>()) {
        if (const auto admitted = text::ParseDate(chart->txtDateAdmitted->text())) {
            dtpOrder->setMinimumDateTime(text::ZoneFree(*admitted, QTime(0, 0)));
            dtpOrder->setDateTime(text::ZoneFree(*admitted, QTime(0, 0)));
        }
    }
    dtpOrder->setEnabled(on);
    chkOrder->setStyleSheet(QStringLiteral("color: %1").arg(on ? QStringLiteral("red") : QStringLiteral("blue")));
    cmdUpdate->setEnabled(chkFromPx->isChecked() || chkOrder->isChecked());
}

// Saves the quantity from the patient and the doctor's order date of the picked medicine. A ticked
// order date is confirmed first, then the nurse validates, then the row is compared with what the
// list showed and written in one transaction.
void frmAdministeredMeds::cmdUpdate_Click() {
    if (chkOrder->isChecked() &&
        ui::MsgBox(QStringLiteral("Are you sure you entered the correct Order Date of the Doctor?"), ui::Buttons::YesNo,
                   QStringLiteral("Confirmation"), ui::Icon::Critical) != ui::Answer::Yes) {
        dtpOrder->setFocus();
        return;
    }
    if (!validation::AskUserUntilAccepted(QStringLiteral("Transaction data will not be saved! \r\n"
                                                         "Are you sure you want to save this transaction?")))
        return;
    // The nurse who validated here records what follows in this window.
    administeringUser_ = text::Trim(ValidatedUserID);
    const double fromPatient = text::Val(txtRecievedFromPx->text());
    try {
        db::Transaction work(Db());
        if (!ItemStillAsSeen()) {
            // Rolled back before the message, so that the transaction is not left open while the
            // message waits.
            work.Rollback();
            ui::TellChangedAtAnotherStation(kThisMedicine);
            return;
        }
        // An unticked order date is sent as null and a negative quantity as 0. The request number
        // is read from the hidden label 4.
        Db().Execute(QStringLiteral("STATION..sp_Nurse_Update_PatientMedicines ?, ?, ?, ?"),
                     {static_cast<qint64>(text::Val(LabelValue(4))), fromPatient > 0 ? fromPatient : 0.0,
                      chkOrder->isChecked() ? QVariant(dtpOrder->dateTime()) : db::Null<QDateTime>(),
                      administeringUser_});
        work.Commit();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    // Comes before Form_Load, which empties the label this message names.
    MedicationNotice(QStringLiteral("Medicine : ") + text::Trim(lblMed[5]->text()) +
                     QStringLiteral(" Successfully Updated."));
    Form_Load();
    cmdUpdate->setEnabled(false);
}

void frmAdministeredMeds::cmdPrintMedsSheet_Click() {
    try {
        OpenReportFile(ReportFilePath(QStringLiteral("Medication_Sheet.rpt")),
                       {ChartIdNum(), HospitalName, HospitalAddress});
        ShowReport(false, QStringLiteral("Medication Sheet"), false, true);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// A click on the tab works as a refresh: Form_Load also clears the entry boxes and the header, so
// the medicine has to be picked again.
void frmAdministeredMeds::tabAdministered_Click() {
    if (tabAdministered->currentIndex() != 0) return;
    try {
        Form_Load();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// ---- advance quantities ----------------------------------------------------------------------------------------

void frmAdministeredMeds::cmdAdvQty_Click() {
    if (ItemDrugCode.isEmpty()) return;
    const auto posted = pharmacy::StrictQuantity(LabelValue(6));
    const auto given = pharmacy::StrictQuantity(LabelValue(7));
    // Unlike txtQuantity_GotFocus, which only warns, an exhausted or unreadable quantity stops
    // here and the dialog is not built.
    if (!posted || !given || *posted - *given == 0) {
        MedicationNotice(QStringLiteral("No more available ") + lblMed[5]->text() +
                         QStringLiteral(" to administer. Please request from Pharmacy department."));
        return;
    }
    auto* dialog = new frmMedQuantity(this);
    ui::Forms::Add(dialog);
    try {
        dialog->IdNum = ItemIdNum;
        dialog->DrugID = ItemDrugCode;
        dialog->SetDrugName(lblMed[5]->text());
        dialog->SetQtyPosted(text::CInt(text::Val(LabelValue(6))));
    } catch (const std::exception& e) {
        ui::Forms::Unload(dialog);
        ShowErrorMessage(e);
        return;
    }
    ui::ShowModal(*dialog);
}

// Takes over an advance quantity for the picked medicine. Nothing is written yet: the entry waits
// in AdvanceQtyQuery until SaveAdministration stores it beside the administration. Reset, another
// pick or a reload drops it.
void frmAdministeredMeds::TakeAdvanceEntry(const AdvanceEntry& entry, const QString& quantity,
                                           const QString& equivalent) {
    AdvanceQtyQuery = entry;
    // Locked so that the quantity saved stays the one that came with the entry; a typed change
    // would part the two records.
    txtQuantity->setReadOnly(true);
    txtQuantity->setStyleSheet(QStringLiteral("background-color: %1").arg(ui::ToQColor(0xE0E0E0).name()));
    txtQuantity->setText(quantity);
    lblEquivalent->setText(equivalent);
}

void frmAdministeredMeds::UnlockQuantity() {
    txtQuantity->setReadOnly(false);
    txtQuantity->setStyleSheet(QStringLiteral("background-color: white"));
}

// Drops the advance entry and the typed values but keeps the medicine picked. The time is set
// again even when the server's cannot be fetched, since that failure is only shown.
void frmAdministeredMeds::cmdReset_Click() {
    AdvanceQtyQuery.reset();
    UnlockQuantity();
    lblEquivalent->clear();
    txtQuantity->clear();
    txtRemarks->clear();
    try {
        RefreshServerDate();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    ResetAdministrationTime();
}

// ---- unused and going-home quantities ---------------------------------------------------------------------------

void frmAdministeredMeds::CloseUnusedEntry() {
    // Without the blocker a cleared tick would emit toggled, and chkUnusedEntry_Click would call
    // this method again from within itself.
    const QSignalBlocker quiet(chkUnusedEntry);
    chkUnusedEntry->setChecked(false);
    fraUnusedMeds->setEnabled(false);
    txtUnused->clear();
    txtUnused->setEnabled(false);
    cmdUpdateUnusedMeds->setEnabled(false);
}

// Unticking closes the whole group until a medicine is picked again; ticking offers the quantity
// from the list, selected so that typing replaces it.
void frmAdministeredMeds::chkUnusedEntry_Click() {
    if (!chkUnusedEntry->isChecked()) {
        CloseUnusedEntry();
        return;
    }
    txtUnused->setEnabled(true);
    cmdUpdateUnusedMeds->setEnabled(true);
    txtUnused->setText(mshflexList->TextMatrix(mshflexList->Row(), colUnused));
    txtUnused->selectAll();
    txtUnused->setFocus();
}

// Saves the unused quantity on the stock card. The typed number is checked against the list and a
// user validates; then one transaction compares the row with the snapshot, updates the card and
// writes the log.
void frmAdministeredMeds::cmdUpdateUnusedMeds_Click() {
    const int row = mshflexList->Row();
    if (row < 1 || ItemDrugCode.isEmpty()) return;
    // With 10 in the quantity column and 6 administered the limit is 4; entering 4 passes and 5 is
    // refused.
    const double limit =
        text::Val(mshflexList->TextMatrix(row, colQty)) - text::Val(mshflexList->TextMatrix(row, colAdministered));
    const QString typed = text::Trim(txtUnused->text());
    if (typed.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter quantity of unused medicine(s)."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Critical);
        txtUnused->setFocus();
        return;
    }
    const std::optional<double> quantity = pharmacy::StrictQuantity(typed);
    if (!quantity) {
        MedicationNotice(
            QStringLiteral("Please enter the quantity of unused medicine(s) as a number, such as 2 or 0.5."));
        txtUnused->setFocus();
        txtUnused->selectAll();
        return;
    }
    if (*quantity > limit) {
        MedicationNotice(QStringLiteral("Invalid quantity entered! It should be <=") +
                         (limit >= 0 ? QStringLiteral(" ") : QString()) + pharmacy::QuantityText(limit));
        txtUnused->setText(mshflexList->TextMatrix(row, colUnused));
        txtUnused->setFocus();
        return;
    }
    // Stays empty when the row has no readable stock-card number; the update is then skipped and
    // counted as 0 rows, which ends in the "not found" notice.
    const std::optional<double> sequence = pharmacy::StrictQuantity(mshflexList->TextMatrix(row, colSequence));
    const QString refNum = text::Trim(mshflexList->TextMatrix(row, colRefNum));
    const QString drugName = text::Trim(mshflexList->TextMatrix(row, colDescription));
    // An empty answer means no user was accepted, and nothing is written. This validation serves
    // this save; administeringUser_ is left as it was.
    if (validation::AskUser().isEmpty()) return;
    const QString user = text::Trim(ValidatedUserID);
    bool saved = false;
    try {
        db::Transaction work(Db());
        // The limit was worked out from the list as picked: never over a change another station made since.
        if (!ItemStillAsSeen()) {
            work.Rollback();
            ui::TellChangedAtAnotherStation(kThisMedicine);
            return;
        }
        // Both the sequence number and the reference number must match, and exactly one row must
        // change before anything is committed. A quantity of 2 is stored with HomeMeds 1, a
        // quantity of 0 with HomeMeds 0.
        const qint64 updated =
            sequence ? Db().Execute(QStringLiteral("Update INVENTORY..tbInvStockCard Set QuantityRec = ?, "
                                                   "HomeMeds = ? Where SequenceNumber = ? and RefNum = ?"),
                                    {*quantity, *quantity > 0 ? 1 : 0, static_cast<qint64>(*sequence), refNum})
                     : 0;
        if (updated == 1) {
            // Written before the commit, so that an exception while logging leaves the stock
            // card's update uncommitted as well.
            WriteStationLog(ItemIdNum,
                            QStringLiteral("Unused/going-home ") + drugName + QStringLiteral(" (") + ItemDrugCode +
                                QStringLiteral(", slip ") + refNum + QStringLiteral("): ") +
                                pharmacy::QuantityText(*quantity),
                            user, StationCode);
            work.Commit();
            saved = true;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    if (!saved) {
        MedicationNotice(QStringLiteral("The pharmacy's posting of ") + ui::Isolated(drugName) +
                         QStringLiteral(" was not found on the stock card; the unused quantity was not saved."));
        return;
    }
    MedicationNotice(QStringLiteral("Unused medicine(s) successfully saved."));
    Form_Load();
}

// Close and Escape both come through here, as reject ends in done. Unload comes last because the
// window may be gone after it; nothing here touches a member afterwards.
void frmAdministeredMeds::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}

/*
 * Carries the station's lookups over the inventory, patient and ICD tables, the item list dialog
 * and the writer of stock card and billing lines, and registers the components by name. They work
 * on a borrowed connection: the one bound to the component, or the run's when none is bound.
 * Lookups that feed a save read through OpenGuarding or OpenLocked, so they belong on the same
 * connection, and in the same transaction, as the write that follows. Instances shared over a run
 * sit in modGlobals and have to be released before the connection goes.
 */
#include "components/FamilyComponents.h"
#include "components/ComponentRegistry.h"
#include "components/KeyPress.h"
#include "components/clsCF4.h"
#include "components/Labresultviewer.h"
#include "components/clsCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"

#include <QHBoxLayout>
#include <map>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace modGlobals {
// These hold the instances shared over a run. An empty pointer is a normal state:
// StationDrugCatalogue and SharedICDSearch answer it by creating a component for the call.
std::shared_ptr<components::clsListDrugs> DrugListPicker;
std::shared_ptr<components::clsListDrugs> DrugCSRListPicker;
std::shared_ptr<components::clsHistopathRequest> HistopathRequest;
std::shared_ptr<components::clsDrug> DrugLookup;
std::shared_ptr<components::Labresultviewer> LabResultViewer;
std::shared_ptr<components::ICDCodeSearch> ICDSearch;
std::shared_ptr<components::clsRequest> NurseRequestService;
std::shared_ptr<components::clsResults> NurseResultsService;
std::shared_ptr<components::clsConfinementResults> NurseConfinementResultsService;
std::shared_ptr<components::clsConfinement> NurseConfinementService;
std::shared_ptr<components::clsChargeSlip> ChargeSlipList;
std::shared_ptr<components::clsIssuedMedicines> IssuedMedicinesList;
std::shared_ptr<components::Patient> PatientInfo;

// A reset drops only the reference held here; a component that someone else still holds lives on
// with its connection pointer, so other holders have to let go as well. Resetting an empty pointer
// does nothing, so a second call changes nothing. A shared component added above needs its line
// here too.
void ReleaseRunComponents() {
    // The lookups hold the run's connection itself: each goes before the connection does.
    for (auto* picker : {&DrugListPicker, &DrugCSRListPicker})
        picker->reset();
    HistopathRequest.reset();
    DrugLookup.reset();
    LabResultViewer.reset();
    ICDSearch.reset();
    NurseRequestService.reset();
    NurseResultsService.reset();
    NurseConfinementResultsService.reset();
    NurseConfinementService.reset();
    ChargeSlipList.reset();
    IssuedMedicinesList.reset();
    PatientInfo.reset();
    // These last three are not among the pointers defined above, but they end with the same run.
    KeyFilter.reset();
    CodeSearch.reset();
    CF4Form.reset();
}

// With no shared catalogue the caller gets a fresh one of its own, so what one call leaves in its
// Drug is not there for the next. CreateAs throws CreateError when the name is not registered or
// yields another type.
std::shared_ptr<components::clsDrug> StationDrugCatalogue() {
    return DrugLookup ? DrugLookup : components::CreateAs<components::clsDrug>(QStringLiteral("Halvorin.clsDrug"));
}
} // namespace modGlobals

namespace components {

// Opens no connection of its own: the text only has to equal the run's connection string exactly,
// and the component then borrows the run's connection without owning it. An empty or different
// text answers false, and so does a db::Error raised on the way.
bool ConnectionTextComponent::InitConnection(const QString& connectionString) {
    // Cleared first, so that a refused call does not leave an earlier binding in force.
    connection_ = nullptr;
    try {
        db::Connection& run = db::RunConnection();
        if (connectionString.isEmpty() || connectionString != run.ConnectionString()) return false;
        connection_ = &run;
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

namespace {

// The list of items finds the codes beginning with the typed text and the names holding it anywhere: the nurse is
// told that search, not the code lookups' one by the names' beginning.
void SayNoItemMatches(const QString& typed) {
    // A single arg call replaces both %1 marks, so the typed text is passed once.
    ui::MsgBox(QStringLiteral("No item has a code beginning with \"%1\" or a name containing \"%1\".").arg(ui::Isolated(typed)),
               ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
}

} // namespace

// Answers the picked item's code, or an empty string both when nothing matched and when the nurse
// cancelled; the caller cannot tell the two apart. The dialog searches in its constructor, so its
// row count is already known before it is shown.
QString clsListDrugs::ShowList(const QString& text, bool) {
    db::Connection& c = connection_ ? *connection_ : db::RunConnection();
    frmDrugList list(c, text);
    // A name no item matches is said, as every lookup says it, instead of an empty list.
    if (list.lstItems->rowCount() == 0 && !list.txtSearch->text().trimmed().isEmpty()) {
        // Only a typed text is turned away like this; with an empty box the list opens even when
        // it holds no items.
        SayNoItemMatches(list.txtSearch->text().trimmed());
        return QString();
    }
    if (ui::ShowModal(list) != QDialog::Accepted) return QString();
    return list.PickedCode();
}

// The widgets have the dialog as parent, so Qt deletes them with it. The connection is held by
// reference and has to outlive the dialog.
frmDrugList::frmDrugList(db::Connection& connection, const QString& filter, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("frmDrugList"));
    setWindowTitle(QStringLiteral("List of Items"));
    // The filter goes in before textChanged is connected, so it starts no search while lstItems
    // does not exist yet; the Search at the end of the constructor fills the list once.
    txtSearch = new QLineEdit(filter, this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("Code or description"));
    lstItems = new QTableWidget(0, 3, this);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    lstItems->setHorizontalHeaderLabels(
        {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Unit")});
    lstItems->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lstItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstItems->setSelectionMode(QAbstractItemView::SingleSelection);
    lstItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstItems->verticalHeader()->hide();
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { Search(); });
    // A double-click closes the dialog only with a code in hand, so an accepted dialog does not
    // come back with an empty one.
    connect(lstItems, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!PickedCode().isEmpty()) accept();
    });
    // Without a picked code OK leaves the dialog open, and the nurse is told why only when a typed
    // text found nothing.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (!PickedCode().isEmpty())
            accept();
        else if (lstItems->rowCount() == 0 && !txtSearch->text().trimmed().isEmpty())
            SayNoItemMatches(txtSearch->text().trimmed());
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtSearch);
    layout->addWidget(lstItems);
    layout->addLayout(buttons);
    resize(520, 420);
    Search();
}

// Runs at each change of the box and rebuilds the whole list. Typing "amo" binds "amo", "amo%" and
// "%amo%": codes that begin with it or descriptions that hold it. An empty box makes the first
// test true and lists every item. EscapeLike and the ESCAPE clause work together, so a typed % or
// _ is searched as itself; change one only with the other.
void frmDrugList::Search() {
    // One statement for the whole list; the typed text is a bound value.
    const QString typed = txtSearch->text().trimmed();
    db::Recordset rs =
        connection_.Open(QStringLiteral("SELECT ItemID, Description, Unit FROM INVENTORY..tbInvMaster "
                                        "WHERE ? = '' OR ItemID LIKE ? ESCAPE '\\' OR Description LIKE ? ESCAPE '\\' "
                                        "ORDER BY Description"),
                         {typed, text::EscapeLike(typed) + QLatin1Char('%'),
                          QLatin1Char('%') + text::EscapeLike(typed) + QLatin1Char('%')});
    lstItems->setRowCount(0);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = lstItems->rowCount();
        lstItems->insertRow(row);
        lstItems->setItem(row, 0, new QTableWidgetItem(rs.Fields(QStringLiteral("ItemID")).Text()));
        lstItems->setItem(row, 1, new QTableWidgetItem(rs.Fields(QStringLiteral("Description")).Text()));
        lstItems->setItem(row, 2, new QTableWidgetItem(rs.Fields(QStringLiteral("Unit")).Text()));
    }
    // selectRow also makes the first row the current one, which PickedCode reads, so OK takes it
    // without a click.
    if (lstItems->rowCount() > 0) lstItems->selectRow(0);
}

// An empty table has current row -1, which gives an empty string; the dialog's handlers take that
// as nothing picked.
QString frmDrugList::PickedCode() const {
    const int row = lstItems->currentRow();
    if (row < 0 || !lstItems->item(row, 0)) return QString();
    return lstItems->item(row, 0)->text();
}

// The generic lookup and the credit memo numbers ask for their connection here too, so their
// statements run on the catalogue's own connection and take part in a transaction open on it.
db::Connection& clsDrug::CatalogueConnection() const {
    return connection_ ? *connection_ : db::RunConnection();
}

// The three fields are written only when the generic is found. On false they keep the values of an
// earlier search, so the result has to be tested before they are read. A generic without a
// classification is still found, with an empty ClassificationName.
bool clsGeneric::Search(const QString& code) {
    const db::Recordset rs = catalogue_.CatalogueConnection().Open(
        QStringLiteral("SELECT g.GenericID, ISNULL(g.GenericName, '') AS GenericName, "
                       "ISNULL(c.ClassificationName, '') AS ClassificationName FROM INVENTORY..tbInvGeneric g "
                       "LEFT JOIN INVENTORY..tbInvClassification c ON c.ClassificationID = g.ClassificationID "
                       "WHERE g.GenericID = ?"),
        {text::Trim(code)});
    if (rs.Eof()) return false;
    GenericCode = rs.Fields(QStringLiteral("GenericID")).Text();
    GenericName = rs.Fields(QStringLiteral("GenericName")).Text();
    ClassificationName = rs.Fields(QStringLiteral("ClassificationName")).Text();
    return true;
}

namespace {

// The item's row with its stock: at one store, or summed over every store when none is named.
bool FindDrug(db::Connection& c, const QString& ItemCode, const QString* location, clsDrugItem& Drug) {
    // Both forms are inner joins: an item with no stock row, at the named store or at all, is not
    // found, while one whose row says 0 is found with nothing on hand. In the summed form 5 at one
    // store and 7 at another give an OnHand of 12; grouping before the join keeps the item to one
    // row.
    const QString stock = location ? QStringLiteral("JOIN INVENTORY..tbInvStock s ON s.ItemID = m.ItemID AND s.LocationID = ? ")
                                   : QStringLiteral("JOIN (SELECT ItemID, SUM(OnHand) AS OnHand FROM INVENTORY..tbInvStock "
                                                    "GROUP BY ItemID) s ON s.ItemID = m.ItemID ");
    QVariantList values{text::Trim(ItemCode)};
    // Values are bound by position, and the location's mark stands in the join, ahead of the
    // item's in the WHERE.
    if (location) values.prepend(text::Trim(*location));
    // Inside a save the stock is read as the writer, so no other station takes it meanwhile.
    const db::Recordset rs = c.OpenGuarding(
        QStringLiteral("SELECT m.ItemID, m.Description, ISNULL(m.Unit, '') AS Unit, ISNULL(m.SellingPrice, 0) AS "
                       "SellingPrice, ISNULL(m.SellingPriceOut, ISNULL(m.SellingPrice, 0)) AS SellingPriceOut, "
                       "ISNULL(m.AverageCost, 0) AS AverageCost, m.Inactive, s.OnHand, "
                       "ISNULL(g.GenericName, '') AS GenericName, ISNULL(g.ClassificationID, '') AS ClassificationID, "
                       "ISNULL(k.ClassificationName, '') AS ClassificationName "
                       "FROM INVENTORY..tbInvMaster m ") + stock +
            QStringLiteral("LEFT JOIN INVENTORY..tbInvGeneric g ON g.GenericID = m.GenericID "
                           "LEFT JOIN INVENTORY..tbInvClassification k ON k.ClassificationID = g.ClassificationID "
                           "WHERE m.ItemID = ?"),
        values);
    // Drug is left untouched here, so after false it still describes the item found before.
    if (rs.Eof()) return false;
    Drug.DrugCode = rs.Fields(QStringLiteral("ItemID")).Text();
    Drug.DrugName = rs.Fields(QStringLiteral("Description")).Text();
    // Description carries the unit; the item's description goes into DrugName.
    Drug.Description = rs.Fields(QStringLiteral("Unit")).Text();
    // True means inactive. Such an item is still found, so refusing it is up to the caller.
    Drug.Status = rs.Fields(QStringLiteral("Inactive")).Double() != 0;
    Drug.Invent.SellingPriceIn = rs.Fields(QStringLiteral("SellingPrice")).Double();
    // An item without an outside price of its own takes the SellingPrice, and 0 when that is null
    // too.
    Drug.Invent.SellingPriceOut = rs.Fields(QStringLiteral("SellingPriceOut")).Double();
    Drug.Invent.averagecost = rs.Fields(QStringLiteral("AverageCost")).Double();
    Drug.Invent.StockOnHand = rs.Fields(QStringLiteral("OnHand")).Double();
    Drug.GenericName = rs.Fields(QStringLiteral("GenericName")).Text();
    Drug.Classification = {rs.Fields(QStringLiteral("ClassificationID")).Text(),
                           rs.Fields(QStringLiteral("ClassificationName")).Text()};
    return true;
}

} // namespace

// The pointer, not the text behind it, selects the one-store form: an empty RevenueLocationID
// looks for a store with an empty code and does not sum over the stores.
bool clsDrug::SearchDrug(const QString& ItemCode, QString& RevenueLocationID, const QString&) {
    return FindDrug(CatalogueConnection(), ItemCode, &RevenueLocationID, Drug);
}

// Fills the same Drug as the search by store, but StockOnHand is then the total of all stores and
// does not say what one of them can issue.
bool clsDrug::SearchDrug(const QString& ItemCode) {
    return FindDrug(CatalogueConnection(), ItemCode, nullptr, Drug);
}

// Sums over all slips and stores of the admission: 10 issued and a return line of -3 give 7. An
// aggregate without GROUP BY yields one row even when no line matches, and ISNULL makes that 0, so
// the field is read without an Eof test.
double clsDrug::QuantityIssued(const QString& IdNum, const QString& ItemCode) {
    return CatalogueConnection()
        .Open(QStringLiteral("SELECT ISNULL(SUM(Quantity), 0) AS Issued FROM INVENTORY..tbInvStockCard "
                             "WHERE IdNum = ? AND ItemID = ?"),
              {text::Trim(IdNum), text::Trim(ItemCode)})
        .Fields(QStringLiteral("Issued"))
        .Double();
}

// Looks among in-patients and out-patients in one statement, which is why the number is bound
// twice. An out-patient has an empty RoomID, and station ER when none is stored. The left joins
// keep a patient whose room or doctor is not found; Doctor then reads ", ". UNION ALL removes no
// duplicates, so a number present in both tables gives two rows.
db::Recordset Patient::Summary(db::Connection& connection, const QString& number) {
    return connection.Open(
        QStringLiteral(
            "SELECT P.IDNum, M.HospNum, ISNULL(M.LastName, '') + ', ' + ISNULL(M.FirstName, '') + ' ' + "
            "ISNULL(M.MiddleName, '') AS PatientName, ISNULL(P.RoomID, '') AS RoomID, ISNULL(R.StationID, '') AS "
            "StationID, ISNULL(D.Lastname, '') + ', ' + ISNULL(D.Firstname, '') AS Doctor, M.BirthDate, "
            "ISNULL(M.Sex, '') AS Sex FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = "
            "P.HospNum LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID LEFT JOIN BUILD_FILE..tbCoDoctor D "
            "ON D.DoctorID = P.AttendingDr1 WHERE P.IDNum = ? "
            "UNION ALL SELECT O.IDNum, M.HospNum, ISNULL(M.LastName, '') + ', ' + ISNULL(M.FirstName, '') + ' ' + "
            "ISNULL(M.MiddleName, '') AS PatientName, '' AS RoomID, ISNULL(O.StationID, 'ER') AS StationID, "
            "ISNULL(D.Lastname, '') + ', ' + ISNULL(D.Firstname, '') AS Doctor, M.BirthDate, ISNULL(M.Sex, '') AS "
            "Sex FROM PATIENT_DATA..tbOutPatient O JOIN PATIENT_DATA..tbMaster M ON M.HospNum = O.HospNum LEFT JOIN "
            "BUILD_FILE..tbCoDoctor D ON D.DoctorID = O.AttendingDr1 WHERE O.IDNum = ?"),
        {text::Trim(number), text::Trim(number)});
}

// With supplies set, only lines from locations of type 'C' count; without it, all the others,
// including locations with no type. An empty chargeSlip takes all slips of the admission. An item
// with 10 issued and 10 returned on one slip nets to 0 and is dropped by the HAVING.
db::Recordset clsIssuedMedicines::IssuedLines(db::Connection& connection, const QString& IdNum, bool supplies,
                                              const QString& chargeSlip) {
    // One statement: the net of every slip and item, returns being negative lines on the same slip.
    return connection.Open(
        QStringLiteral("SELECT S.RefNum, S.ItemID, ISNULL(M.Description, '') AS Description, SUM(S.Quantity) AS "
                       "Issued, SUM(S.Amount) AS Amount FROM INVENTORY..tbInvStockCard S JOIN INVENTORY..tbInvLocation "
                       "L ON L.LocationID = S.LocationID LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = S.ItemID "
                       "WHERE S.IdNum = ? AND (CASE WHEN ISNULL(L.InventoryType, '') = 'C' THEN 1 ELSE 0 END) = ? "
                       "AND (? = '' OR S.RefNum = ?) GROUP BY S.RefNum, S.ItemID, M.Description "
                       "HAVING SUM(S.Quantity) > 0 ORDER BY S.RefNum, S.ItemID"),
        {text::Trim(IdNum), supplies ? 1 : 0, text::Trim(chargeSlip), text::Trim(chargeSlip)});
}

// The remainder of one item on one slip: 10 issued less 4 returned leaves 6, and a slip without
// such lines gives 0. Unlike IssuedLines this binds the three values as they come, so the caller
// trims them. The read goes through OpenLocked, so it belongs in the save that writes the return.
double clsIssuedMedicines::LeftOnSlip(db::Connection& connection, const QString& IdNum, const QString& chargeSlip,
                                      const QString& ItemCode) {
    return connection
        .OpenLocked(QStringLiteral("SELECT ISNULL(SUM(Quantity), 0) AS LeftOver FROM INVENTORY..tbInvStockCard "
                                   "WHERE IdNum = ? AND RefNum = ? AND ItemID = ?"),
                    {IdNum, chargeSlip, ItemCode})
        .Fields(QStringLiteral("LeftOver"))
        .Double();
}

// The procedure takes its values by position, in the order of this signature. mode is passed on as
// a QVariant, so it can be null as well as a value; its meaning lies with the procedure.
db::Recordset clsDrug::ListPostedDrugs(const QString& IdNum, const QVariant& mode, const QString& ItemCode,
                                       const QString& Reference, const QString& LocationID) {
    return CatalogueConnection().Open(QStringLiteral("INVENTORY..Drug_ListPostedDrugs ?, ?, ?, ?, ?"),
                                      {IdNum, mode, ItemCode, Reference, LocationID});
}

db::Recordset clsDrug::ListPostedCSR(const QString& IdNum, const QVariant& mode, const QString& ItemCode,
                                     const QString& Reference, const QString& LocationID) {
    return CatalogueConnection().Open(QStringLiteral("INVENTORY..Drug_ListPostedCSR ?, ?, ?, ?, ?"),
                                      {IdNum, mode, ItemCode, Reference, LocationID});
}

QString clsCreditMemoNumbers::CurrentCreditMemo() const {
    // Inside a credit memo's save the number is read as the writer, so no other station takes it meanwhile.
    db::Connection& c = catalogue_.CatalogueConnection();
    // Only reads the number; two calls without UpdateCreditMemo between them give the same memo
    // number.
    const QString sql = QStringLiteral("SELECT LastNumber FROM STATION..tbNurseCreditMemoNumber");
    const db::Recordset rs = c.OpenGuarding(sql);
    // Without a row there is nothing to count from, so the caller gets an error in place of a
    // made-up number.
    if (rs.Eof()) throw db::Error(QStringLiteral("The inventory keeps no credit-memo number."));
    // Padded with zeros to six digits and never cut: 42 gives CM-000042, 1234567 gives CM-1234567.
    return QStringLiteral("CM-%1").arg(rs.Fields(QStringLiteral("LastNumber")).Double(), 6, 'f', 0, QLatin1Char('0'));
}

// The database adds the 1 itself, so the step does not rest on a value read earlier. It belongs in
// the same transaction as CurrentCreditMemo, or two stations could use the same number.
void clsCreditMemoNumbers::UpdateCreditMemo() {
    catalogue_.CatalogueConnection().Execute(
        QStringLiteral("UPDATE STATION..tbNurseCreditMemoNumber SET LastNumber = LastNumber + 1"));
}

// The message is for what(); the fields carry the same facts for a handler that words its own.
// Format 'g' with 15 digits prints 10 as 10 and 2.5 as 2.5. The arg form with several strings
// fills all marks in one pass, so a % in an item code is not taken for a mark.
StockShort::StockShort(const QString& itemCode, const QString& itemName, double wanted, double onHand)
    : std::runtime_error(QStringLiteral("The stock of %1 at its location no longer covers the %2 entered: %3 left")
                             .arg(itemCode, QString::number(wanted, 'g', 15), QString::number(onHand, 'g', 15))
                             .toStdString()),
      ItemCode(itemCode), ItemName(itemName), Wanted(wanted), OnHand(onHand) {}

namespace {

// What is left of the item where the issue wanted it, read under the save's lock, for the nurse's message.
StockShort ShortOf(db::Connection& c, const QString& item, const QString& location, double wanted) {
    // The left join keeps an item that has no stock row at this location and counts it as 0 on
    // hand.
    const db::Recordset rs = c.OpenGuarding(
        QStringLiteral("SELECT m.Description, ISNULL(s.OnHand, 0) AS OnHand FROM INVENTORY..tbInvMaster m "
                       "LEFT JOIN INVENTORY..tbInvStock s ON s.ItemID = m.ItemID AND s.LocationID = ? "
                       "WHERE m.ItemID = ?"),
        {location, item});
    // An item missing from the master has no name to show, so its code stands in for it, with 0
    // left.
    if (rs.Eof()) return StockShort(item, item, wanted, 0);
    return StockShort(item, rs.Fields(QStringLiteral("Description")).Text(), wanted,
                      rs.Fields(QStringLiteral("OnHand")).Double());
}

} // namespace

// Writes one stock card line and its matching billing line. The values come by position, counted
// from 1: 1 hospital number, 2 admission, 3 item, 4 date, 5 slip, 6 quantity, 8 amount, 9 user, 10
// dosage, 12 location, 14 room, 16 revenue, 25 credit memo number. No transaction is opened here,
// so the caller needs one around the call; otherwise a failure at the second insert leaves the
// card without its bill line.
void clsDrug::AppendStockCard(const QVariantList& arguments, StockBound bound) {
    // The count alone tells an issue from a return, so a list of another length is refused before
    // anything is read from it.
    if (arguments.size() != 26 && arguments.size() != 28)
        throw std::invalid_argument("AppendStockCard takes 26 arguments, or 28 for a return");
    const bool credit = arguments.size() == 28;
    // Counts from 1, while arguments.at counts from 0: arg(4) and arguments.at(3) are the same
    // value.
    const auto arg = [&](int position) { return arguments.at(position - 1).toString(); };
    // Callers send the date as a date value or as its text.
    const QVariant& at = arguments.at(3);
    std::optional<QDateTime> when;
    // An invalid date value passes neither branch and leaves `when` empty, like a text that cannot
    // be read; both end in the throw below, before any statement has run.
    if (at.typeId() != QMetaType::QDateTime) when = text::ParseDateTime(arg(4));
    else if (at.toDateTime().isValid()) when = text::ZoneFree(at.toDateTime());
    if (!when) throw std::invalid_argument("AppendStockCard: unreadable date " + arg(4).toStdString());
    db::Connection& c = connection_ ? *connection_ : db::RunConnection();
    // A return goes back into stock: its quantity and amount count against the issue.
    const double sign = credit ? -1 : 1;
    // A return of 3 for an amount of 45 is thus written as -3 and -45, on the card and on the bill
    // alike.
    const double quantity = sign * arguments.at(5).toDouble();
    const QString location = text::Trim(arg(12)), item = text::Trim(arg(3));
    // The card is the inventory's record of what left the shelf and what came back; the inventory moves the
    // location's stock from it itself, so the station writes the card and never the stock. Where the stock may not
    // go below zero, an issue is taken only while what is left covers it, read under the save's lock: of two
    // stations taking the last of it, the second waits for the first, finds it gone, and its save is refused before
    // any line of it is written.
    const bool held = bound == StockBound::NotBelowZero && quantity > 0;
    // Returns and negative quantities put stock back, so they are not held to the bound. With 4 on
    // hand an issue of 4 passes, and one of 5 throws StockShort with Wanted 5 and OnHand 4.
    if (held) {
        const StockShort left = ShortOf(c, item, location, quantity);
        if (left.OnHand < quantity) throw left;
    }
    // The station is the one the patient's room belongs to at posting time. The tenth value is the medicine's
    // dosage; the charge window's revocation passes its package there, which is no dosage and is not kept as one.
    c.Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, "
                             "Amount, TransDate, PackageID, HospNum, UserID, RoomID, RevenueID, StationCode, "
                             "CreditMemoNum, DosageID) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, "
                             "(SELECT StationID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?), ?, "
                             "(SELECT DosageID FROM BUILD_FILE..tbCoDosage WHERE DosageID = ?))"),
              {arg(5), arg(2), arg(3), arg(12), quantity, sign * arguments.at(7).toDouble(), *when, arg(1), arg(9),
               arg(14), arg(16), arg(14), credit ? QVariant(arg(25)) : db::Null<QString>(), text::Trim(arg(10))});
    // Billing takes the line onto the patient's bill as it takes a posted service: the drug or supply under its
    // department and stock room, a revocation or a return as the negative line that takes it off again.
    c.Execute(
        QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                       "TransDate, UserID, LocationID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {arg(2), arg(5), arg(16), arg(3), quantity, sign * arguments.at(7).toDouble(), *when, arg(9), location});
}

// Each factory makes a new instance per call. Whoever asks through CreateAs has to name the type
// built here or a base of it, or the cast fails and CreateError is thrown.
void RegisterFamilyComponents() {
    // The two list names share one class and differ only in the flag given to its constructor.
    Register(QStringLiteral("Morvath.clsListDrugs"), [] { return std::make_shared<clsListDrugs>(false); });
    Register(QStringLiteral("Nuvessa.clsListGeneric"), [] { return std::make_shared<clsListDrugs>(true); });
    Register(QStringLiteral("Halvorin.clsDrug"), [] { return std::make_shared<clsDrug>(); });
    Register(QStringLiteral("Sendrak.Patient"), [] { return std::make_shared<Patient>(); });
    Register(QStringLiteral("Ostrelin.clsChargeSlip"), [] { return std::make_shared<clsChargeSlip>(); });
    Register(QStringLiteral("Gavrunt.clsIssuedMedicines"), [] { return std::make_shared<clsIssuedMedicines>(); });
    Register(QStringLiteral("Yoskar.ICDCodeSearch"), [] { return std::make_shared<ICDCodeSearch>(); });
    Register(QStringLiteral("Dovrenna.clsHistopathRequest"), [] { return std::make_shared<clsHistopathRequest>(); });
    Register(QStringLiteral("Wespir.Labresultviewer"), [] { return std::make_shared<Labresultviewer>(); });
    Register(QStringLiteral("Fennomar.clsRequest"), [] { return std::make_shared<clsRequest>(); });
    Register(QStringLiteral("Fennomar.clsResults"), [] { return std::make_shared<clsResults>(); });
    Register(QStringLiteral("Fennomar.clsConfinement"), [] { return std::make_shared<clsConfinement>(); });
    Register(QStringLiteral("Fennomar.clsConfinementResults"),
             [] { return std::make_shared<clsConfinementResults>(); });
}

namespace {

db::Connection& LookupConnection(db::Connection* active) {
    return active ? *active : db::RunConnection();
}

} // namespace

// True means clsICD.ICDCode holds a code, found by an exact match or picked from the list; false
// means it is empty, after the message that nothing matched or a list left without a pick.
// isphilhealth adds the case rates table to both steps, limited to rows with Status '1'.
bool ICDCodeSearch::ValidateICDCode(const QString& text, const QString& kind) {
    db::Connection& db = LookupConnection(ActiveConnection);
    const QString typed = text::Trim(text);
    // Cleared before any search, so a failed call does not leave the previous code to be read as
    // the answer.
    clsICD.ICDCode.clear();
    // A code typed in full needs no list.
    if (!typed.isEmpty()) {
        db::Recordset exact = db.Open(QStringLiteral("SELECT TOP 1 Code FROM BUILD_FILE..tbICDDiagMain WHERE Code = ?"),
                                      {typed});
        // The case rates are asked only when the main table does not know the code.
        if (exact.Eof() && clsICD.isphilhealth)
            exact = db.Open(QStringLiteral("SELECT TOP 1 ICDCode AS Code FROM MEDICARE..tbMed_MedicalCaseRates "
                                           "WHERE ICDCode = ? AND Status = '1'"),
                            {typed});
        if (!exact.Eof()) {
            // The stored spelling is kept, not the typed one.
            clsICD.ICDCode = exact.Fields(QStringLiteral("Code")).Text();
            return true;
        }
    }
    // An empty text gives "%%", which matches any stored code, so the call then offers the first
    // codes of the table.
    const QString pattern = QStringLiteral("%") + text::EscapeLike(typed) + QStringLiteral("%");
    const int most = CodeSearchList::MostCandidates;
    std::map<QString, std::pair<QString, QString>> found; // upper-cased code -> code, description
    auto take = [&](db::Recordset rs) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString code = rs.Fields(QStringLiteral("Code")).Text();
            // try_emplace keeps the first entry of a key. The main table is taken first, so its
            // description stands when the case rates hold the same code, and codes that differ
            // only in case become one row.
            found.try_emplace(code.toUpper(), code, rs.Fields(QStringLiteral("Description")).Text());
        }
    };
    // One row more than the list shows is asked for, to learn whether matches were left out. Were
    // MostCandidates 3, a fourth row found would not be shown but would mark the list as cut
    // short.
    take(db.Open(QStringLiteral("SELECT TOP %1 Code, Description FROM BUILD_FILE..tbICDDiagMain "
                                "WHERE Code LIKE ? ESCAPE '\\' OR Description LIKE ? ESCAPE '\\' ORDER BY Code")
                     .arg(most + 1),
                 {pattern, pattern}));
    if (clsICD.isphilhealth)
        take(db.Open(QStringLiteral("SELECT TOP %1 ICDCode AS Code, Description FROM MEDICARE..tbMed_MedicalCaseRates "
                                    "WHERE Status = '1' AND (ICDCode LIKE ? ESCAPE '\\' OR Description LIKE ? ESCAPE "
                                    "'\\') ORDER BY ICDCode")
                         .arg(most + 1),
                     {pattern, pattern}));
    if (found.empty()) {
        ui::MsgBox(QStringLiteral("No %1 code or description holds \"%2\".").arg(kind.toLower(), ui::Isolated(typed)),
                   ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
        return false;
    }
    std::vector<std::pair<QString, QString>> rows;
    // The map runs in the order of the upper-cased codes, so rows of both tables come out mixed by
    // code and not one table after the other.
    for (const auto& [key, entry] : found) {
        if (static_cast<int>(rows.size()) == most) break;
        rows.push_back(entry);
    }
    CodeSearchList list;
    list.setWindowTitle(QStringLiteral("ICD Code Search"));
    list.lvwCandidates->setHorizontalHeaderLabels({QStringLiteral("ICD Code"), QStringLiteral("Description")});
    // The flag compares all distinct codes found with the limit, not the rows handed over, which
    // never exceed it.
    list.Fill(rows, static_cast<int>(found.size()) > most);
    ui::ShowModal(list);
    // The dialog's own result is not looked at; the picked row decides, and a negative one means
    // nothing was chosen. The index is used on `rows`, so the list has to keep the order it was
    // filled in.
    const int picked = list.PickedRow();
    if (picked < 0) return false;
    clsICD.ICDCode = rows[static_cast<size_t>(picked)].first;
    return true;
}

// The found code lives inside the component. When no shared one exists each call makes another, so
// the caller has to keep the returned pointer from ValidateICDCode until it has read clsICD.
std::shared_ptr<ICDCodeSearch> SharedICDSearch() {
    if (modGlobals::ICDSearch) return modGlobals::ICDSearch;
    return CreateAs<ICDCodeSearch>(QStringLiteral("Yoskar.ICDCodeSearch"));
}

} // namespace components

#include "components/FamilyComponents.h"
#include "components/Labresultviewer.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Prompter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace modGlobals {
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
} // namespace modGlobals

namespace components {

bool ConnectionTextComponent::InitConnection(const QString& connectionString) {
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

QString clsListDrugs::ShowList(const QString& text, bool) {
    db::Connection& c = connection_ ? *connection_ : db::RunConnection();
    frmDrugList list(c, text);
    if (ui::ShowModal(list) != QDialog::Accepted) return QString();
    return list.PickedCode();
}

frmDrugList::frmDrugList(db::Connection& connection, const QString& filter, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("frmDrugList"));
    setWindowTitle(QStringLiteral("List of Items"));
    txtSearch = new QLineEdit(filter, this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("Code or description"));
    lstItems = new QTableWidget(0, 3, this);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    lstItems->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Unit")});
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
    connect(lstItems, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!PickedCode().isEmpty()) accept();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (!PickedCode().isEmpty()) accept();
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

void frmDrugList::Search() {
    // One statement for the whole list; the typed text is a bound value.
    const QString typed = txtSearch->text().trimmed();
    db::Recordset rs = connection_.Open(
        QStringLiteral("SELECT ItemID, Description, Unit FROM INVENTORY..tbInvMaster "
                       "WHERE ? = '' OR ItemID LIKE ? OR Description LIKE ? ORDER BY Description"),
        {typed, typed + QLatin1Char('%'), QLatin1Char('%') + typed + QLatin1Char('%')});
    lstItems->setRowCount(0);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = lstItems->rowCount();
        lstItems->insertRow(row);
        lstItems->setItem(row, 0, new QTableWidgetItem(rs.Fields(QStringLiteral("ItemID")).Text()));
        lstItems->setItem(row, 1, new QTableWidgetItem(rs.Fields(QStringLiteral("Description")).Text()));
        lstItems->setItem(row, 2, new QTableWidgetItem(rs.Fields(QStringLiteral("Unit")).Text()));
    }
    if (lstItems->rowCount() > 0) lstItems->selectRow(0);
}

QString frmDrugList::PickedCode() const {
    const int row = lstItems->currentRow();
    if (row < 0 || !lstItems->item(row, 0)) return QString();
    return lstItems->item(row, 0)->text();
}

bool clsDrug::SearchDrug(const QString& ItemCode, QString& RevenueLocationID, const QString&) {
    db::Connection& c = connection_ ? *connection_ : db::RunConnection();
    const db::Recordset rs = c.Open(
        QStringLiteral("SELECT m.ItemID, m.Description, ISNULL(m.Unit, '') AS Unit, ISNULL(m.SellingPrice, 0) AS "
                       "SellingPrice, ISNULL(m.SellingPriceOut, ISNULL(m.SellingPrice, 0)) AS SellingPriceOut, "
                       "ISNULL(m.AverageCost, 0) AS AverageCost, m.Inactive, s.OnHand "
                       "FROM INVENTORY..tbInvMaster m JOIN INVENTORY..tbInvStock s ON s.ItemID = m.ItemID "
                       "WHERE m.ItemID = ? AND s.LocationID = ?"),
        {text::Trim(ItemCode), text::Trim(RevenueLocationID)});
    if (rs.Eof()) return false;
    Drug.DrugCode = rs.Fields(QStringLiteral("ItemID")).Text();
    Drug.DrugName = rs.Fields(QStringLiteral("Description")).Text();
    Drug.Description = rs.Fields(QStringLiteral("Unit")).Text();
    Drug.Status = rs.Fields(QStringLiteral("Inactive")).Double() != 0;
    Drug.Invent.SellingPriceIn = rs.Fields(QStringLiteral("SellingPrice")).Double();
    Drug.Invent.SellingPriceOut = rs.Fields(QStringLiteral("SellingPriceOut")).Double();
    Drug.Invent.averagecost = rs.Fields(QStringLiteral("AverageCost")).Double();
    Drug.Invent.StockOnHand = rs.Fields(QStringLiteral("OnHand")).Double();
    return true;
}

void clsDrug::AppendStockCard(const QVariantList& arguments) {
    if (arguments.size() != 26) throw std::invalid_argument("AppendStockCard takes 26 arguments");
    const auto arg = [&](int position) { return arguments.at(position - 1).toString(); };
    const auto when = text::ParseDateTime(arg(4));
    if (!when) throw std::invalid_argument("AppendStockCard: unreadable date " + arg(4).toStdString());
    db::Connection& c = connection_ ? *connection_ : db::RunConnection();
    // The station is the one the patient's room belongs to at posting time.
    c.Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, "
                             "Amount, TransDate, PackageID, HospNum, UserID, RoomID, RevenueID, StationCode) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, "
                             "(SELECT StationID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?))"),
              {arg(5), arg(2), arg(3), arg(12), arguments.at(5).toDouble(), arguments.at(7).toDouble(), *when, arg(1),
               arg(9), arg(14), arg(16), arg(14)});
}

void RegisterFamilyComponents() {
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

} // namespace components

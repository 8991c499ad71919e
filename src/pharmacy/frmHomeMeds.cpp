#include "pharmacy/frmHomeMeds.h"
#include "chart/frmFinal.h"
#include "components/FamilyComponents.h"
#include "components/clsCodeSearch.h"
#include "core/Charging.h"
#include "core/ExamChecks.h"
#include "core/ExamPrice.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "pharmacy/AdministrationSupport.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "shell/frmMessage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;

namespace {

const QString kNotification = QStringLiteral("Notification");

void Say(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::MsgBox(text, ui::Buttons::OKOnly, kNotification, icon);
}

components::clsDrug& Catalogue() {
    static std::shared_ptr<components::clsDrug> own;
    if (DrugLookup) return *DrugLookup;
    if (!own) own = components::CreateAs<components::clsDrug>(QStringLiteral("Halvorin.clsDrug"));
    return *own;
}

// The pharmacy's stock location, as the revenue code table names it.
QString PharmacyLocation() {
    return GetRevenueLocationID(QStringLiteral("PH")) ? RevenueLocationID : QString();
}

} // namespace

frmHomeMeds::frmHomeMeds(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHomeMeds"));
    setWindowTitle(QStringLiteral("Take Home Meds Request Entry"));
    entry = new ui::EntryGrid(this);
    mshflexEntry = entry->mshflexEntry;
    txtEntry = entry->txtEntry;
    lblMessage = entry->lblMessage;
    const char* captions[] = {"&Save", "&Close", "&Delete"};
    for (int i = 0; i < 3; ++i) {
        cmdMedOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdMedOption[i]->setObjectName(QStringLiteral("cmdMedOption_%1").arg(i));
        connect(cmdMedOption[i], &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
    }
    fraList = new QGroupBox(QStringLiteral("List of Requests"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    (new QVBoxLayout(fraList))->addWidget(mshflexList);
    Command1 = new QPushButton(QStringLiteral("&Refresh"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdOption = new QPushButton(QStringLiteral("Revoke"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdOption->setEnabled(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdMedOption[2]);
    buttons->addWidget(cmdMedOption[0]);
    buttons->addWidget(cmdMedOption[1]);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(entry, 1);
    top->addLayout(buttons);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch();
    listButtons->addWidget(Command1);
    listButtons->addWidget(cmdOption);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(lblMessage);
    layout->addWidget(fraList, 2);
    layout->addLayout(listButtons);
    resize(1100, 640);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdOption, &QPushButton::clicked, this, [this] { cmdOption_Click(); });
    connect(mshflexList, &QTableWidget::cellDoubleClicked, this, [this] { mshflexList_DblClick(); });
    // The nurse has looked at the list: from now on she may revoke from it.
    pharmacy::OnFocusIn(mshflexList, [this] { cmdOption->setEnabled(true); });
}

void frmHomeMeds::Form_Load() {
    RequestingDoctorCode.clear();
    RequestingDoctorName.clear();
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (!chart) throw std::runtime_error("The patient's chart is not open.");
    HospNum = chart->txtPno->text();
    IdNum = chart->txtId->text();

    ui::EntryGridConfig config;
    config.source = QStringLiteral("frmHomeMeds");
    config.cols = colCount;
    config.headers = {QStringLiteral("#"),        QStringLiteral("Code"),   QStringLiteral("Item Description"),
                      QStringLiteral("Freq."),    QStringLiteral("Quantity"), QStringLiteral("Amount"),
                      QStringLiteral("Remarks"),  QString(),               QString(),
                      QStringLiteral("STAT"),     QString()};
    config.colWidths = {0, 800, 4900, 800, 1000, ShowAmounts ? 800 : 0, 2200, 0, 0, 600, 0};
    config.maxLength = {0, 0, 0, 0, 0, 0, 30, 0, 0, 1};
    config.numericCols = {colQty, colAmount};
    // With the quantity set by the frequency, the cursor never stops in Quantity.
    config.exemptCols = {0, colDescription, colAmount, colGeneric, colUnitPrice, colUnitPrice,
                         PHQtyBaseFrequency ? int(colQty) : 0};
    config.requiredCols = {colCode, colFreq, colQty, colAmount};
    config.prompts = {
        {colCode, QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....")},
        {colFreq, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>....")},
        {colQty, QStringLiteral("Type Quantity to request then Press <Enter>....")},
        {colRemarks, QStringLiteral("Type Addition Remarks and then Press <Enter>....")},
        {colStat, QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and then Press "
                                 "<Enter>....")}};
    config.boxTop = 20;
    config.boxWidthLess = 25;
    config.firstEntryCol = colCode;
    config.lastEntryCol = colStat;
    config.leaveAddsBelow = colGeneric;
    config.enterAddsBelow = colCount;
    config.codeCol = colCode;
    config.firstRowClearFrom = colCode;
    config.firstRowClearTo = colStock;
    config.codeColAfterF3 = true;
    config.numberFirstRow = true;
    config.clickEntersCell = true;
    config.deleteConfirmation = QStringLiteral("Are you sure to delete the request?");
    entry->Configure(config, {.enter = [this](int col, int row) { return txtEntry_Enter(col, row); }});
    entry->InstallWindowKeys(this);
    entry->Load();
    LastCompanyPrice = 0;
    LoadTakeHomeRequests();
}

QString frmHomeMeds::Cell(int row, int col) const { return mshflexEntry->TextMatrix(row, col); }
void frmHomeMeds::SetCell(int row, int col, const QString& text) { mshflexEntry->SetTextMatrix(row, col, text); }

// ---- entry ------------------------------------------------------------------------------------------------------

ui::EnterOutcome frmHomeMeds::txtEntry_Enter(int col, int row) {
    try {
        switch (col) {
        case colCode:
            return CodeEnter(row);
        case colFreq:
            return FreqEnter(row);
        case colQty:
            return QtyEnter(row);
        case colRemarks:
            SetCell(row, colRemarks, txtEntry->text());
            return ui::EnterOutcome::Move;
        case colStat:
            return StatEnter(row);
        default:
            return ui::EnterOutcome::Move;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return ui::EnterOutcome::Stop;
    }
}

void frmHomeMeds::SetQuantity(int row, const QString& quantity) {
    // The amount always follows the quantity, whichever step set it.
    SetCell(row, colQty, quantity);
    SetCell(row, colAmount, ExamAmountText(text::Val(quantity) * text::Val(Cell(row, colUnitPrice))));
}

ui::EnterOutcome frmHomeMeds::FreqEnter(int row) {
    const auto search = components::SharedCodeSearch();
    if (!search->SearchListing(txtEntry->text(), components::clsCodeSearch::DosageListing)) {
        Say(QStringLiteral("Dosage code does not exist."));
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, colFreq, search->DosageRecord().ResultCode);
    SetQuantity(row, search->DosageRecord().Frequency);
    return ui::EnterOutcome::Move;
}

ui::EnterOutcome frmHomeMeds::QtyEnter(int row) {
    const QString typed = txtEntry->text();
    if (text::Val(typed) <= 0) {
        Say(QStringLiteral("Quantity should be greater than zero(0)."));
        txtEntry->hide();
        return ui::EnterOutcome::Stop;
    }
    if (!IsValidQuantityText(typed)) {
        Say(QStringLiteral("You are only allowed to enter whole number for quantity."));
        txtEntry->hide();
        return ui::EnterOutcome::Stop;
    }
    // The row's own item: a generic name has no stock of its own to check.
    if (AllowZeroOnHand && !Cell(row, colStock).isEmpty() && text::Val(typed) > text::Val(Cell(row, colStock))) {
        Say(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") + Cell(row, colStock));
        SetCell(row, colQty, QString());
        txtEntry->clear();
        txtEntry->hide();
        entry->MoveTo(row, colQty);
        return ui::EnterOutcome::Stop;
    }
    SetQuantity(row, typed);
    return ui::EnterOutcome::Move;
}

ui::EnterOutcome frmHomeMeds::StatEnter(int row) {
    const QString typed = text::Trim(txtEntry->text()).toUpper();
    if (typed != u"Y" && typed != u"N") {
        Say(QStringLiteral("Invalid entry. Please enter <Y> STAT and <N> Non STAT."));
        SetCell(row, colStat, QStringLiteral("N"));
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, colStat, typed);
    return ui::EnterOutcome::Move;
}

ui::EnterOutcome frmHomeMeds::CodeEnter(int row) {
    if (text::Trim(txtEntry->text()) == u"00") {
        txtEntry->clear();
        return ui::EnterOutcome::Move;
    }
    if (text::Val(txtEntry->text()) <= 0) {
        const auto picker = DrugListPicker ? DrugListPicker
                                           : components::CreateAs<components::clsListDrugs>(
                                                 QStringLiteral("Morvath.clsListDrugs"));
        txtEntry->setText(picker->ShowList(txtEntry->text(), false));
        if (txtEntry->text().isEmpty()) return ui::EnterOutcome::Stop;
    }
    const QString idNum = text::Trim(IdNum);
    const auto refusedAsRequested = [&](const QString& code) {
        if (!WarnExamAlreadyRequested(idNum, code, QStringLiteral("PH")) &&
            !ConfirmRepeatProcessedExam(idNum, code, QStringLiteral("PH")))
            return false;
        txtEntry->clear();
        SetCell(row, colCode, QString());
        return true;
    };

    QString location = PharmacyLocation();
    components::clsDrug& catalogue = Catalogue();
    if (!catalogue.SearchDrug(txtEntry->text(), location)) {
        Say(QStringLiteral("Code does not exist."));
        return ui::EnterOutcome::Stop;
    }
    const components::clsDrugItem drug = catalogue.Drug;
    if (drug.Status) {
        Say(QStringLiteral("Record is inactive. Please check build file of items."), ui::Icon::Exclamation);
        return ui::EnterOutcome::Stop;
    }
    txtEntry->setText(drug.DrugCode);
    if (entry->Check_Code(drug.DrugCode)) {
        Say(QStringLiteral("Can't request the same medicine."));
        txtEntry->clear();
        return ui::EnterOutcome::Stop;
    }
    if (refusedAsRequested(drug.DrugCode)) return ui::EnterOutcome::Stop;

    // The company's price where the patient's account is a company's and the company has one for the item; the
    // selling price otherwise.
    double unitPrice = drug.Invent.SellingPriceIn;
    if (UseCompanyPrice && GetHospNumAndAccount(idNum)) {
        const db::Recordset price = Db().Open(QStringLiteral("INVENTORY..sp_Get_CompanyPrice ?, ?"),
                                              {text::Trim(drug.DrugCode), location});
        if (!price.Eof()) {
            LastCompanyPrice = price.Fields(QStringLiteral("CompanyPrice")).Double();
            unitPrice = LastCompanyPrice;
        }
    }
    if (AllowZeroOnHand && drug.Invent.StockOnHand <= 0) {
        Say(QStringLiteral("There is no stock left for ") + drug.DrugName +
                QStringLiteral(". The system can't process the specified item."),
            ui::Icon::Critical);
        for (int c = 0; c < colCount; ++c) SetCell(row, c, c == colNumber ? Cell(row, colNumber) : QString());
        txtEntry->clear();
        entry->MoveTo(row, colCode);
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, colCode, drug.DrugCode);
    SetCell(row, colDescription, drug.DrugName);
    SetCell(row, colUnitPrice, ExamAmountText(unitPrice));
    SetCell(row, colStock, ExamAmountText(drug.Invent.StockOnHand));
    SetCell(row, colStat, QStringLiteral("N"));
    if (ListDrugsByGeneric) {
        SetCell(row, colFreq, QStringLiteral("PRN"));
        SetQuantity(row, QStringLiteral("1"));
    } else {
        SetCell(row, colGeneric, QStringLiteral("0"));
        // A quantity typed before the item changed is priced at this item's price.
        if (Cell(row, colQty).isEmpty())
            SetCell(row, colAmount, ExamAmountText(unitPrice));
        else
            SetQuantity(row, Cell(row, colQty));
    }
    if (HighAlert) ShowItemAlert(drug.DrugCode);
    return ui::EnterOutcome::Move;
}

void frmHomeMeds::ShowItemAlert(const QString& code) {
    const db::Recordset flags = Db().Open(QStringLiteral("INVENTORY..CheckHAlertRefrigerated ?"), {code});
    if (flags.Eof()) return;
    const bool highAlert = flags.Fields(QStringLiteral("HighAlert")).Bool();
    const bool refrigerated = flags.Fields(QStringLiteral("Refrigerated")).Bool();
    if (highAlert && refrigerated)
        ShowOneButtonAlert(QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!"));
    else if (highAlert)
        ShowOneButtonAlert(QStringLiteral("ITEM IS TAGGED AS HIGH ALERT!"));
    else if (refrigerated)
        ShowOneButtonAlert(QStringLiteral("ITEM IS TAGGED AS REFRIGERATED!"));
}

// ---- buttons ----------------------------------------------------------------------------------------------------

void frmHomeMeds::cmdMedOption_Click(int Index) {
    switch (Index) {
    case 0:
        Save();
        break;
    case 1:
        reject();
        break;
    case 2:
        entry->DeleteCommand();
        break;
    default:
        break;
    }
}

void frmHomeMeds::ResetEntry() {
    entry->Load();
}

void frmHomeMeds::Save() {
    try {
        if (IsAccountClosed(IdNum)) return;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    std::vector<int> rows;
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (entry->CompleteRow(r)) rows.push_back(r);
    // Nothing would be sent: the nurse is told so before anyone is asked to sign.
    if (rows.empty()) {
        Say(QStringLiteral("There is no complete request to send. Each medicine needs its code, frequency and "
                           "quantity."));
        return;
    }
    while (text::Trim(validation::AskUser()).isEmpty()) {
        if (ui::MsgBox(QStringLiteral("Entered request(s) will not be save! \r\nDo you want to save and send the "
                                      "request(s)?"),
                       ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes) {
            reject();
            return;
        }
    }
    const QString user = text::Trim(ValidatedUserID);
    // The dialogs come before the transaction: nothing waits on the database while the nurse answers.
    try {
        RefreshServerDate();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    if (!validation::AskRequestingDoctor()) return;
    const QDateTime requested = ServerNow;
    try {
        db::Transaction work(Db());
        for (int r : rows) {
            Db().Open(QStringLiteral("STATION..Nurse_AppendHomeMeds ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                     "?, ?, ?, ?, ?, ?"),
                      {HospNum, IdNum, QStringLiteral("I"), Cell(r, colCode), text::Val(Cell(r, colAmount)),
                       text::Val(Cell(r, colQty)), Cell(r, colFreq), QStringLiteral(" "), requested,
                       QStringLiteral("PH"), RequestingDoctorCode, QStringLiteral(" "), user, Cell(r, colRemarks),
                       Cell(r, colDescription), StationCode, Cell(r, colStat), text::Trim(Cell(r, colGeneric)),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), 0, RequestingDoctorName});
        }
        work.Commit();
    } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("Error While Saving Pharmacy Requests  ") + QString::fromUtf8(e.what()),
                   ui::Buttons::OKOnly, QString(), ui::Icon::None);
        return;
    }
    Say(QString::number(rows.size()) + QStringLiteral(" take-home medicine request(s) sent to the pharmacy."));
    ResetEntry();
    LoadTakeHomeRequests();
}

// ---- the list and revocation ------------------------------------------------------------------------------------

void frmHomeMeds::LoadTakeHomeRequests() {
    {
        ui::FlexGrid::BulkFill bulk(*mshflexList);
        mshflexList->ClearData();
        mshflexList->SetCols(8);
        mshflexList->SetRows(2);
        const int w = ui::PixelsToTwips(mshflexList->width());
        const int c1 = w / 15;
        const QStringList headings = {QStringLiteral(" "),    QStringLiteral("Dept."), QStringLiteral("Item. #"),
                                      QStringLiteral(" Item   Description"), QStringLiteral("QTY"),
                                      QStringLiteral("Amount"), QStringLiteral("ChargeSlip #"), QString()};
        const int widths[] = {1, c1, w / 13, static_cast<int>(text::Round(c1 * 7.5)), w / 20,
                              ShowAmounts ? c1 * 2 + 60 : 0, c1 * 2 + 160, 2000};
        for (int c = 0; c < 8; ++c) {
            mshflexList->SetTextMatrix(0, c, headings[c]);
            mshflexList->SetColWidth(c, widths[c]);
        }
    }
    try {
        const db::Recordset rows = Db().Open(QStringLiteral("STATION..List_AllTakeHomeMeds ?, ?, ?"),
                                             {HospNum, IdNum, StationCode});
        mshflexList->setEnabled(!rows.Empty());
        pharmacy::BindRows(*mshflexList, rows);
        for (int c = 1; c < mshflexList->Cols(); ++c) mshflexList->WidenToContents(c);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmHomeMeds::Command1_Click() { LoadTakeHomeRequests(); }
void frmHomeMeds::cmdOption_Click() { Revoke(); }
void frmHomeMeds::mshflexList_DblClick() { Revoke(); }

void frmHomeMeds::Revoke() {
    try {
        if (IsAccountClosed(IdNum)) return;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    const int row = mshflexList->Row();
    const int cols = mshflexList->Cols();
    const QString status = row >= 1 ? text::Trim(mshflexList->TextMatrix(row, cols - 2)) : QString();
    const QString number = row >= 1 ? text::Trim(mshflexList->TextMatrix(row, cols - 1)) : QString();
    if (number.isEmpty()) {
        Say(QStringLiteral("Please pick the request to revoke in the list."));
        return;
    }
    if (status == u"REVOKED") {
        Say(QStringLiteral("You can only revoke pending requests."));
        return;
    }
    try {
        if (CheckRequestRevocable(number)) {
            LoadTakeHomeRequests();
            return;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke this request?"), ui::Buttons::YesNo, QString(),
                   ui::Icon::Question) == ui::Answer::Yes &&
        validation::AskUserUntilAccepted(QStringLiteral("Request was not revoked. \r\nDo you want to revoke the "
                                                        "request?"),
                                         validation::ValidationMode::Cancellation)) {
        bool revoked = false;
        try {
            db::Transaction work(Db());
            // Only a request still pending: the pharmacy may have taken it since the list was read.
            revoked = Db().Execute(QStringLiteral("UPDATE STATION..TBNURSEHOMEMEDS SET RECORDSTATUS = 'R', "
                                                  "REVOKE_USERID = ?, REVOKE_DATE = GETDATE(), REVOKE_STATIONID = ?, "
                                                  "REVOKE_REASON = ? WHERE REQUESTNUM = ? AND RECORDSTATUS = ''"),
                                   {ValidatedUserID, StationCode, ValidationRemarks, number}) == 1 &&
                      Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R', "
                                                  "RevokeBy = ?, RevokeDate = GETDATE() WHERE RequestNum = ? AND "
                                                  "ISNULL(RecordStatus, '') IN ('', 'P')"),
                                   {ValidatedUserID, number}) == 1;
            if (revoked) work.Commit();
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
        }
        if (!revoked)
            Say(QStringLiteral("The request ") + number +
                QStringLiteral(" is no longer pending at the pharmacy and was not revoked."));
    }
    LoadTakeHomeRequests();
}

void frmHomeMeds::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}

namespace pharmacy {

void RegisterTakeHomeMedicines() {
    ui::RegisterWindow(QStringLiteral("frmHomeMeds"), [](const QVariantMap&) {
        auto* w = ui::Forms::Load<frmHomeMeds>();
        try {
            w->Form_Load();
        } catch (const std::exception& e) {
            ui::Forms::Unload(w);
            ShowErrorMessage(e);
            return QVariantMap();
        }
        ui::ShowModal(*w);
        return QVariantMap();
    });
}

} // namespace pharmacy

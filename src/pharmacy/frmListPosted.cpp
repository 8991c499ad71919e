/*
 * Shows an account's posted lines with their totals, and reprints the credit memo of a returned
 * line. Form_Load resets the window and, given an account number, ListPosted looks up the patient,
 * fills the grid and calls ComputeTotals, which adds up the cells just written. Moving to or
 * clicking a line decides whether the reprint button is enabled. A reprint takes the admission
 * number from txtFind and the memo number from the current row, rewrites the memo's print lines in
 * a transaction and then opens the report.
 */
#include "pharmacy/frmListPosted.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "components/FamilyComponents.h"
#include "core/Charging.h"
#include "pharmacy/CreditMemoLines.h"
#include "pharmacy/PatientSummary.h"
#include "pharmacy/frmIssuedMeds.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "shell/ReportWrapper.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace modGlobals;
using text::Trim;

namespace pharmacy {

namespace {

const QString kLedgerNotice = QStringLiteral("Notification");


} // namespace

frmListPosted::frmListPosted(QWidget* parent)
    : QDialog(parent), fraList(new QGroupBox(this)), flexMSHList(new ui::FlexGrid(fraList)),
      lblTotalPosted(new QLabel(this)), lblTotalReturn(new QLabel(this)), lblAdjusted(new QLabel(this)),
      lblTotal(new QLabel(this)), cmdPrint(new QPushButton(QStringLiteral("&Reprint CM"), this)),
      cmdClose(new QPushButton(QStringLiteral("&Close"), this)), txtFind(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmListPosted"));
    // Hidden and disabled, this box is not for typing: it carries the admission number from
    // ListPosted to cmdPrint_Click.
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->hide();
    txtFind->setEnabled(false);
    resize(ui::TwipsToPixels(12800), ui::TwipsToPixels(7400));
    auto* fraPatInfo = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto* header = new QGridLayout(fraPatInfo);
    // The first number is the index in lblPatInfo, the position in the list is the place on
    // screen. The sixth entry (k = 5) is "Room No.", index 4: it goes to grid row 1, with its
    // heading in column 2 and its value in column 3.
    const std::array<std::pair<int, const char*>, 8> places{{{7, "&Admission No."},
                                                             {0, "Hospital No."},
                                                             {1, "Name"},
                                                             {2, "Doctor"},
                                                             {3, "Station"},
                                                             {4, "Room No."},
                                                             {5, "Age"},
                                                             {6, "Sex"}}};
    for (std::size_t k = 0; k < places.size(); ++k) {
        auto* value = new QLabel(fraPatInfo);
        value->setObjectName(QStringLiteral("lblPatInfo_%1").arg(places[k].first));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        lblPatInfo[places[k].first] = value;
        auto* heading = new QLabel(QString::fromLatin1(places[k].second), fraPatInfo);
        if (heading->text().contains(u'&')) heading->setBuddy(flexMSHList); // Alt+A goes to the list
        header->addWidget(heading, int(k / 4), int(k % 4) * 2);
        header->addWidget(value, int(k / 4), int(k % 4) * 2 + 1);
    }
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    auto* listLayout = new QVBoxLayout(fraList);
    listLayout->addWidget(flexMSHList);
    auto* totals = new QHBoxLayout;
    const std::array<std::pair<QLabel*, const char*>, 4> sums{{{lblTotalPosted, "Total Posted:"},
                                                               {lblTotalReturn, "Total Returned:"},
                                                               {lblAdjusted, "Total Adjusted:"},
                                                               {lblTotal, "Total:"}}};
    for (const auto& [label, caption] : sums) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(ui::TwipsToPixels(1500));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(new QLabel(QString::fromLatin1(caption), this));
        totals->addWidget(label);
    }
    totals->addStretch();
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setToolTip(QStringLiteral("Print Charge Slip/Credit Memo"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Close this Window"));
    totals->addWidget(cmdPrint);
    totals->addWidget(cmdClose);
    auto* main = new QVBoxLayout(this);
    main->addWidget(fraPatInfo);
    main->addWidget(fraList, 1);
    main->addLayout(totals);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A click on the cell that is already current emits no currentCellChanged, so clicks are
    // connected separately to refresh the print button.
    connect(flexMSHList, &QTableWidget::cellClicked, this, [this] { flexMSHList_Click(); });
    connect(flexMSHList, &QTableWidget::currentCellChanged, this, [this](int, int, int oldRow, int oldCol) {
        UnhighlightCell(*flexMSHList, oldRow, oldCol);
        HighlightCurrentCell(*flexMSHList, true);
        flexMSHList_Click();
    });
    ui::OnKeyDown(this, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Escape) return;
        key = 0;
        reject();
    }).KeyPreview();
}

// Leaves an empty ledger: one heading row and one blank row. ListPosted calls it again before
// filling, so lines from an earlier listing do not remain.
void frmListPosted::ResetListGrid() {
    flexMSHList->clear();
    flexMSHList->SetCols(14);
    flexMSHList->SetFixedRows(1);
    flexMSHList->SetFixedCols(0);
    flexMSHList->SetRows(2);
    const QString name = isCSRMode ? QStringLiteral("Supply Name") : QStringLiteral("Drug Name");
    const QString code = isCSRMode ? QStringLiteral("Item Code") : QStringLiteral("Drug Code");
    const QStringList headings{
        QStringLiteral("Trans. Date"), QStringLiteral("Ref. #"),   QStringLiteral("Issued by"), name, code,
        QStringLiteral("Transaction"), QStringLiteral("Quantity"), QStringLiteral("Encoder")};
    // Only 8 of the 14 columns have a heading here; the others are blanked. ListPosted replaces
    // headings 7 to 11 once there are lines.
    for (int c = 0; c < 14; ++c)
        flexMSHList->SetTextMatrix(0, c, c < headings.size() ? headings[c] : QString());
    // The unit comes to 1087 twips, so the first column is 1287 wide and the name column 3161. The
    // last two columns have width zero; column 13 still matters, as it holds the return's reason.
    const int u = int(std::lround(11955 / 11.0));
    const int widths[14] = {u + 200, u + 100, 3 * u - 100, 3 * u - 100, u, u + 100, u,
                            u,       u,       3 * u - 100, 3 * u - 100, u, 0,       0};
    for (int c = 0; c < 14; ++c)
        flexMSHList->SetColWidth(c, widths[c]);
}

void frmListPosted::Form_Load() {
    ResetListGrid();
    const QString caption =
        isCSRMode ? QStringLiteral("List of Posted Supplies") : QStringLiteral("List of Posted Medicines");
    setWindowTitle(caption);
    fraList->setTitle(caption);
    // Stays disabled until a returned line becomes current. The totals are cleared as well, and
    // remain blank if nothing gets listed.
    cmdPrint->setEnabled(false);
    for (QLabel* l : {lblTotalPosted, lblTotalReturn, lblAdjusted, lblTotal})
        l->clear();
    if (!Trim(IdNum).isEmpty()) ListPosted();
}

void frmListPosted::ListPosted() {
    txtFind->setText(Trim(IdNum));
    const auto patient = LoadPatientSummary(Trim(txtFind->text()));
    if (!patient) {
        ui::MsgBox(QStringLiteral("Patient number not found."), ui::Buttons::OKOnly, kLedgerNotice,
                   ui::Icon::Information);
        return;
    }
    // The number given by the opener is replaced by the one on the patient's record, so the
    // listing and a later reprint use the same account.
    txtFind->setText(patient->AdmissionNumber);
    const QString listed = Trim(txtFind->text());
    const auto show = [this](int i, const QString& v) { lblPatInfo[i]->setText(u' ' + v); };
    show(7, listed);
    show(0, patient->HospitalNumber);
    show(1, patient->PatientName);
    show(2, patient->Doctor);
    show(3, StationCaption(*patient));
    show(4, patient->RoomNumber);
    show(5, patient->Age);
    show(6, patient->Sex.left(1));
    ResetListGrid();
    // The account's lines at the dispensing unit: issues as "ISSUED", credits as "Returned" under their credit memo
    // number, positive amounts; the return's reason is the line's tip.
    const db::Recordset rows = PostedLines(isCSRMode, listed, 2, QString(), QString(), Trim(LocationID));
    // Without lines the window keeps the patient's details, the empty ledger and blank totals.
    if (rows.Eof()) return;
    flexMSHList->SetRows(int(rows.RecordCount()) + 1); // the view learns of the rows before they are filled
    {
        // The bulk fill ends with this block, before the headings, totals and current cell are
        // set.
        ui::FlexGrid::BulkFill fill(*flexMSHList);
        for (qsizetype r = 0; r < rows.RecordCount(); ++r) {
            const auto& row = rows.RowAt(r);
            for (int c = 0; c < 14; ++c) {
                // Column 0 is a date. Column 6 is written with up to 15 significant digits and no
                // padding, so 10.0 shows as 10 and 2.5 as 2.5. Column 7 is money, so 1250 shows as
                // 1,250.00, and ComputeTotals has to remove the comma again.
                const QVariant& v = row[c];
                QString text;
                if (c == 0)
                    text = text::FormatDateTime(text::StoredDateTime(v.toString()));
                else if (c == 6)
                    text = QString::number(v.toDouble(), 'g', 15);
                else if (c == 7)
                    text = text::FormatNumber(v.toDouble(), u"###,###,##0.00");
                else
                    text = v.toString();
                flexMSHList->SetTextMatrix(int(r) + 1, c, text);
            }
            // The return's reason shows wherever the mouse rests on its line.
            const QString reason = row[13].toString();
            // item() gives null for a cell that has no item, so the tips must come after the
            // texts. The loop stops before columns 12 and 13, which have no width for a mouse to
            // rest on.
            if (!reason.isEmpty())
                for (int c = 0; c < 12; ++c) flexMSHList->item(int(r) + 1, c)->setToolTip(reason);
        }
    }
    // The listing's own columns past the quantity: what the lines hold, not the empty ledger's headings.
    const QStringList headings{QStringLiteral("Amount"), QStringLiteral("Charge Slip"), QStringLiteral("Location"),
                             QStringLiteral("Station"), QStringLiteral("Encoder")};
    for (int c = 0; c < headings.size(); ++c) flexMSHList->SetTextMatrix(0, 7 + c, headings[c]);
    // Must follow the fill, because the sums are read from the grid and not from the recordset.
    ComputeTotals();
    // Selecting the first line triggers the change handler, which highlights it and sets the print
    // button for its kind.
    flexMSHList->setCurrentCell(1, 0);
}

void frmListPosted::ComputeTotals() {
    double posted = 0, returned = 0, adjusted = 0;
    for (int r = 1; r < flexMSHList->Rows(); ++r) {
        const QString kind = Trim(flexMSHList->TextMatrix(r, 5)).toUpper();
        const double amount = text::Val(flexMSHList->TextMatrix(r, 7).remove(u','));
        // The kind was put in upper case above, so "Issued" and "ISSUED" count alike. A kind that
        // is neither issued nor adjusted is added to the returns.
        if (kind == QStringLiteral("ISSUED"))
            posted += amount;
        else if (kind == QStringLiteral("ADJUSTED"))
            adjusted += amount;
        else
            returned += amount;
    }
    const auto money = [](double v) { return text::FormatNumber(v, u"###,###,##0.00"); };
    lblTotalPosted->setText(money(posted));
    lblTotalReturn->setText(money(returned));
    lblAdjusted->setText(money(adjusted));
    // Amounts are expected to be positive, so both other sums are subtracted: 1,000.00 posted,
    // 100.00 adjusted and 250.00 returned leave 650.00.
    lblTotal->setText(money(posted - adjusted - returned));
}

void frmListPosted::flexMSHList_Click() {
    const int r = flexMSHList->Row();
    // Row 0 is the heading and -1 means no current row; neither can be reprinted. The comparison
    // is exact, so the kind must be spelled "Returned", unlike in the totals.
    cmdPrint->setEnabled(r >= 1 && Trim(flexMSHList->TextMatrix(r, 5)) == QStringLiteral("Returned"));
}

void frmListPosted::cmdPrint_Click() {
    // Disabled while the reprint runs, so that a second click cannot start another one.
    cmdPrint->setEnabled(false);
    const int r = flexMSHList->Row();
    try {
        // The row is checked again here, since this method can also be called without the button.
        // Column 1 holds the credit memo number on a returned line.
        if (r >= 1 && Trim(flexMSHList->TextMatrix(r, 5)) == QStringLiteral("Returned"))
            GetChargeRecords(Trim(txtFind->text()), Trim(flexMSHList->TextMatrix(r, 1)));
    } catch (const std::exception& e) {
        // Drops a report that may have been left half prepared by the failure, before the error is
        // shown.
        CurrentReport.reset();
        ShowErrorMessage(e);
    }
    // Usable again whatever the reprint did.
    cmdPrint->setEnabled(true);
}

void frmListPosted::GetChargeRecords(const QString& admission, const QString& creditMemo) {
    const QString account = Trim(admission), memo = Trim(creditMemo);
    const db::Recordset reason = Db().Open(
        QStringLiteral("Select Isnull(Remarks,'') As Remarks From BILLING..tbBillAdjustInfo Where Refnum = ?"), {memo});
    // A memo without an adjustment record is still reprinted, with empty remarks.
    const QString remarks = reason.Eof() ? QString() : reason.Fields(QStringLiteral("Remarks")).Text();
    db::Recordset lines = Db().Open(QStringLiteral("Inventory.dbo.Pharma_GetCMPrint ?, ?"), {account, memo});
    // A memo without lines has nothing to reprint.
    if (lines.Eof()) return;
    // Both names are taken from the first line now, because the loop below moves the recordset to
    // its end and the report needs them afterwards.
    const QString dispenser = Trim(lines.Fields(QStringLiteral("DispenserName")).Text());
    const QString encoder = Trim(lines.Fields(QStringLiteral("Encoder")).Text());
    const QString user = CurrentUser ? Trim(CurrentUser->EmployeeCode) : QString();
    // The memo's print lines are written again for this user, whole or not at all.
    {
        const std::shared_ptr<components::clsDrug> drugs = StationDrugCatalogue();
        components::clsDrug& catalogue = *drugs;
        const QString location = isCSRMode ? QStringLiteral("21") : QStringLiteral("20");
        db::Transaction tx(Db());
        // The old print lines go first; otherwise a second reprint by the same user would list
        // each item twice. Being in the same transaction, the removal is not kept if a later
        // append throws.
        EraseCreditMemo(user, account, memo);
        for (; !lines.Eof(); lines.MoveNext()) {
            const auto description =
                CreditMemoLineDescription(catalogue, lines.Fields(QStringLiteral("ItemID")).Text(), location);
            // A line whose item yields no description is left off the slip, and the rest still
            // print.
            if (!description) continue;
            // The quantity is written without its sign, so -3 becomes 3, while the amount is
            // passed on as it was read.
            AppendCreditMemo(user, memo, *description, std::abs(lines.Fields(QStringLiteral("Quantity")).Double()),
                             lines.Fields(QStringLiteral("Amount")).Double(),
                             Trim(lines.Fields(QStringLiteral("REFNUM")).Text()), 0, account);
        }
        // Committed before the report is opened, because the slip lists these stored lines.
        tx.Commit();
    }
    const std::optional<PatientSummary> patient = LoadPatientSummary(account);
    // If the patient cannot be loaded no report opens, though the print lines are already
    // committed; the next reprint of the memo by this user replaces them.
    if (!patient) return;
    // Place 5 names who dispensed the items (the slip printed at the return has "INITIAL" there); 6 and 7 the nurse
    // who returned them and the user whose print lines the slip lists.
    OpenReportFile(ReportFilePath(QStringLiteral("CMSlip.rpt")),
                   {Trim(patient->PatientName), Trim(patient->AdmissionNumber), Trim(patient->RoomNumber),
                    Trim(patient->HospitalNumber), dispenser, encoder, user, memo, HospitalName,
                    HospitalAddress, Trim(remarks)});
    ShowReport(false, QStringLiteral("Reprint Credit Memo Slip"), false, true);
}

} // namespace pharmacy

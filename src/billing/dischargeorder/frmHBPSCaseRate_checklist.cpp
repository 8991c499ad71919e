// The discharge order's billing checklist: the hospital's items, each unmarked, pending or done; the open points
// numbered 1 to 5 stand in the order's remarks while pending, so billing reads them there.
#include "billing/dischargeorder/DischargeOrder.h"
#include "platform/ui/StoredText.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <QGroupBox>
#include <QPlainTextEdit>

using namespace modGlobals;
namespace dcr = billing::dcr;

namespace {

// Columns 3 and 4 are given zero width below, so the grid itself holds each item's number and
// state out of sight; column 1 only shows the mark derived from the state.
constexpr int colItem = 2;
constexpr int colNumber = 3;
constexpr int colState = 4;

bool IsRemarksItem(const ui::FlexGrid* grid, int row) {
    const double number = text::Val(text::Trim(grid->TextMatrix(row, colNumber)));
    return number >= 1 && number <= 5;
}

} // namespace

// The mark is worked out from column 4, so each change of state has to be followed by this call. A
// state other than 0 or 1 shows as done.
void frmHBPSCaseRate::ShowCheckMark(int row) {
    const QString state = text::Trim(mshFlexCheckList->TextMatrix(row, colState));
    QString mark = QStringLiteral("\u2713"); // done
    if (state == QStringLiteral("0")) mark = QStringLiteral("\u2610");
    else if (state == QStringLiteral("1")) mark = QStringLiteral("\u2717");
    mshFlexCheckList->SetTextMatrix(row, 1, mark);
}

void frmHBPSCaseRate::LoadBillingCheckList() {
    if (!AllowBillingCheckListEntry) {
        mshFlexCheckList->setEnabled(false);
        return;
    }
    fraCheckList->show();
    mshFlexCheckList->setEnabled(true);
    // Repainting is held back during the filling and switched on again after the catch block, so a
    // failed query does not leave the grid frozen.
    mshFlexCheckList->setUpdatesEnabled(false);
    try {
        mshFlexCheckList->setRowCount(0);
        mshFlexCheckList->SetFixedCols(0);
        mshFlexCheckList->SetCols(5);
        mshFlexCheckList->SetRows(2);
        const int widths[] = {0, 300, 3400, 0, 0};
        for (int c = 0; c < 5; ++c) mshFlexCheckList->SetColWidth(c, widths[c]);
        // Fields go into the grid by position, so the procedure must return them in the order of
        // the column constants; a sixth or later field is dropped.
        db::Recordset rs =
            Db().Open(QStringLiteral("STATION..sp_Nurse_Get_Patient_BillingCheckList ?"), {text::Trim(idNum_)});
        for (int c = 0; c < std::min(5, rs.FieldCount()); ++c)
            mshFlexCheckList->SetTextMatrix(0, c, c == colItem ? rs.FieldNames()[c] : QString());
        int r = 1;
        for (; !rs.Eof(); rs.MoveNext(), ++r) {
            // Header and one row exist at the start: the first record fits, the second (r = 2,
            // Rows() = 2) makes the grid grow to 3.
            if (r >= mshFlexCheckList->Rows()) mshFlexCheckList->SetRows(r + 1);
            for (int c = 0; c < std::min(5, rs.FieldCount()); ++c) mshFlexCheckList->SetTextMatrix(r, c, rs.Fields(c).Text());
        }
        for (int row = 1; row < mshFlexCheckList->Rows(); ++row) {
            mshFlexCheckList->SetRowHeight(row, 280);
            ShowCheckMark(row);
            const double number = text::Val(text::Trim(mshFlexCheckList->TextMatrix(row, colNumber)));
            // Only a pending item numbered 4 or 5 is copied on loading, and only into empty
            // remarks. Text already there is kept, and the first such item blocks the following
            // ones.
            if (text::Trim(mshFlexCheckList->TextMatrix(row, colState)) == QStringLiteral("1") &&
                (number == 4 || number == 5) && text::Trim(ui::TextOf(txtRemarks)).isEmpty())
                ui::ShowText(txtRemarks, text::Trim(mshFlexCheckList->TextMatrix(row, colItem)));
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    mshFlexCheckList->setUpdatesEnabled(true);
}

void frmHBPSCaseRate::mshFlexCheckList_Click() {
    if (!mshFlexCheckList->isEnabled()) return;
    if (!maySend_) {
        dcr::Notify(QStringLiteral("Sorry, discharge order was already sent. You can no longer modify the data."),
                    ui::Icon::Critical);
        return;
    }
    const int row = mshFlexCheckList->Row();
    if (row < 1 || row >= mshFlexCheckList->Rows() || mshFlexCheckList->TextMatrix(row, colNumber).isEmpty()) return;
    mshFlexCheckList->SetCol(1);
    const QString item = text::Trim(mshFlexCheckList->TextMatrix(row, colItem));
    QString remarks = ui::TextOf(txtRemarks);
    // State 1 becomes 2 and any other state becomes 1, so repeated clicks run 0, 1, 2, 1, 2; an
    // item never returns to unmarked.
    if (text::Trim(mshFlexCheckList->TextMatrix(row, colState)) == QStringLiteral("1")) {
        mshFlexCheckList->SetTextMatrix(row, colState, QStringLiteral("2"));
        // Takes out the item's exact text: "Call ward CBC" without "CBC" becomes "Call ward". An
        // item the nurse has reworded in the remarks no longer matches and stays.
        if (IsRemarksItem(mshFlexCheckList, row) && !item.isEmpty()) remarks = text::Trim(remarks.remove(item));
    } else {
        mshFlexCheckList->SetTextMatrix(row, colState, QStringLiteral("1"));
        if (IsRemarksItem(mshFlexCheckList, row))
            remarks = text::Trim(remarks.isEmpty() ? item : remarks + u' ' + item);
    }
    ShowCheckMark(row);
    if (remarks != ui::TextOf(txtRemarks)) ui::ShowText(txtRemarks, remarks);
}

// The national insurer's first and second case-rate tags of the diagnosis rows, set with the right button: a tag
// is the row's colour, and decides the row's shares, the totals and the case-rate doctors' grids.
#include "billing/dischargeorder/DischargeOrder.h"
#include "platform/ui/StoredText.h"
#include "billing/dischargeorder/DischargeOrderPickers.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "core/CaseRates.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>

using namespace modGlobals;

namespace {

// "#,###" of a share; zero or nothing shows as an empty cell.
QString ShareText(const QString& value) {
    const QString plain = text::Trim(value);
    if (plain.isEmpty() || text::Val(plain) == 0) return {};
    // A share of "4200" is shown as "4,200".
    return text::FormatNumber(text::Val(plain), u"#,###");
}

} // namespace

// The procedure code decides before the diagnosis code, so a row with both is priced by its
// procedure. A row with neither has no package, which UntagRow takes as a reason to blank the
// shares.
QString frmHBPSCaseRate::RowPackage(int row) const {
    const QString rvs = mshflxICD->TextMatrix(row, 2);
    if (!rvs.isEmpty()) return GetPackageIDByRVS(rvs);
    const QString icd = mshflxICD->TextMatrix(row, 1);
    return icd.isEmpty() ? QString() : GetPackageIDByICD(icd);
}

bool frmHBPSCaseRate::RowHasCode(int row) const {
    return !mshflxICD->TextMatrix(row, 1).isEmpty() || !mshflxICD->TextMatrix(row, 2).isEmpty();
}

// Empties only the amounts in column 2; the doctors themselves stay listed and can be given new
// fees.
void frmHBPSCaseRate::ClearDoctorAmounts(ui::FlexGrid* grid) {
    for (int r = 1; r < grid->Rows(); ++r) grid->SetTextMatrix(r, 2, QString());
}

// A right click on a diagnosis row selects it, offers the menu entries that fit it and carries out
// the one chosen. Clicks on the heading or below the last row open nothing.
void frmHBPSCaseRate::mshflxICD_MouseDown(Qt::MouseButton Button, int row, const QPoint& at) {
    if (Button != Qt::RightButton) return;
    txtDiagEntry->hide();
    mshflxICD->setFocus();
    if (row < 1 || row >= mshflxICD->Rows()) return;
    // 5 stands for "nothing chosen" and must be set before the menu opens. Otherwise closing the
    // menu without a choice would repeat the previous one on this row.
    CaseRateMenuChoice = 5;
    if (!PrepareCaseRateMenu(row)) return;
    // exec returns only when the menu has closed, so the choice is settled by the time it is acted
    // on below.
    mnuPop->exec(at);
    for (QLineEdit* e : {txtEntry, txtCase1Dr, txtCase2Dr}) e->hide();
    ActOnCaseRateMenuChoice();
}

// Returns false when no menu should open: the row has no description yet, or none of the entries
// applies to it.
bool frmHBPSCaseRate::PrepareCaseRateMenu(int row) {
    // ActOnCaseRateMenuChoice takes its row from the grid's current row, so the clicked row has to
    // become current here.
    mshflxICD->SetRow(row);
    // Where IsBrav() holds, the procedure has its own description in column 4, so a row with only
    // a procedure counts as described too.
    const bool described = !mshflxICD->TextMatrix(row, 3).isEmpty() ||
                           (IsBrav() && !mshflxICD->TextMatrix(row, 4).isEmpty());
    if (!described) return false;
    const QString package = mshflxICD->TextMatrix(row, 5);
    const bool taggable = !clsParameters::Shared().HideCaseRateOptions && !package.isEmpty() &&
                          package.compare(QStringLiteral("No Case Rate."), Qt::CaseInsensitive) != 0;
    mnuCase1->setVisible(taggable);
    mnuCase2->setVisible(taggable);
    mnuEdit->setVisible(!mshflxICD->TextMatrix(row, 1).isEmpty());
    mnuEditRVS->setVisible(!mshflxICD->TextMatrix(row, 2).isEmpty());
    mshflxICD->SetCol(3);
    mnuUntag->setVisible(RowTag(row) != UntaggedColor);
    // A row that offers nothing shows no empty menu.
    return taggable || mnuEdit->isVisible() || mnuEditRVS->isVisible() || mnuUntag->isVisible();
}

// Choices 0 and 1 tag the row as first or second case rate, 2 removes the tag, 3 and 4 edit a
// description. The edits return at once, while the others go on to recompute the totals. A failed
// lookup is shown and skips that recomputation.
void frmHBPSCaseRate::ActOnCaseRateMenuChoice() {
    const int row = mshflxICD->Row();
    try {
        switch (CaseRateMenuChoice) {
        case 3:
            EditICDDescription(row);
            return;
        case 4:
            EditRVSDescription(row);
            return;
        case 2:
            UntagRow(row);
            break;
        case 0:
        case 1:
            TagRow(row, CaseRateMenuChoice);
            break;
        default:
            break;
        }
        mshflxICD->SetCol(1);
        ComputeCaseRateTotals();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Makes the row the first (choice 0) or second (choice 1) case rate. Each tag belongs to one row
// at most, so a previous holder loses it. The steps are: look up shares, clear the doctors' fees
// that no longer apply, then repaint and refill the rows.
void frmHBPSCaseRate::TagRow(int row, int choice) {
    // The old tag is read before anything is repainted, because it decides further down which
    // doctors' fees are cleared.
    const quint32 rowTag = RowTag(row);
    const QString package = RowPackage(row);
    if (choice == 1 && !IsSecondCaseRateAllowed(package)) {
        ShowCustomMessage(QStringLiteral("Case rate ") + mshflxICD->TextMatrix(row, 5).toUpper() +
                          QStringLiteral(" is not allowed for PHIC Second Case Rate."));
        return;
    }
    // Every row's new tag and shares are worked out first and applied together: a lookup that fails leaves the
    // rows, the totals and the doctors' grids as they were.
    struct Change {
        int row;
        quint32 tag;
        bool refill;
        QString hospitalFee, fee;
    };
    std::vector<Change> changes;
    // Suppose row 1 is first, row 2 untagged and row 3 second. Tagging row 2 as first makes row 1
    // untagged, row 2 first, and leaves row 3 out of the changes.
    for (int r = 1; r < mshflxICD->Rows(); ++r) {
        const quint32 tag = RowTag(r);
        if (r == row) {
            const qint16 caseType = choice == 0 ? 1 : 2;
            // With choice 0, a row without any code is only recoloured and keeps its share cells;
            // with choice 1, the shares of each changed row are looked up again.
            const bool refill = choice == 1 || RowHasCode(r);
            changes.push_back({r, choice == 0 ? FirstCaseRateColor : SecondCaseRateColor, refill,
                               refill ? GetCaseRateHCIAmount(package, caseType) : QString(),
                               refill ? GetCaseRatePFAmount(package, caseType) : QString()});
            continue;
        }
        // The other case rate's row keeps its tag.
        if (tag == (choice == 0 ? SecondCaseRateColor : FirstCaseRateColor)) continue;
        const QString own = RowPackage(r);
        const bool refill = choice == 1 || RowHasCode(r);
        // An untagged row shows the shares its own package would have as a first case rate, hence
        // the case type 1.
        changes.push_back({r, UntaggedColor, refill, refill ? GetCaseRateHCIAmount(own, 1) : QString(),
                           refill ? GetCaseRatePFAmount(own, 1) : QString()});
    }
    // A case rate that moves to another row starts its doctors' fees afresh: a fee typed for the diagnosis claimed
    // before never reaches billing under the one claimed now. A row tagged again as it was keeps its doctors' fees.
    if (choice == 0) {
        if (rowTag != FirstCaseRateColor) ClearDoctorAmounts(flxCaseRate1Dr);
        // The second case rate's row has become the first, so no row is second any more. Its
        // doctors' grid is emptied and disabled until another row gets that tag.
        if (rowTag == SecondCaseRateColor) {
            flxCaseRate2Dr->setEnabled(false);
            ClearDoctorAmounts(flxCaseRate2Dr);
        }
        lblCase1->setText(QStringLiteral("Case Rate1 Doctor:"));
    } else {
        if (rowTag != SecondCaseRateColor) {
            flxCaseRate2Dr->setEnabled(true);
            ClearDoctorAmounts(flxCaseRate2Dr);
        }
        // The reverse move: the first case rate's row became the second and no row is first now.
        // The first grid stays usable but is relabelled for the attending doctor, and its fees are
        // cleared.
        if (rowTag == FirstCaseRateColor) {
            lblCase1->setText(QStringLiteral("Attending Doctor:"));
            ClearDoctorAmounts(flxCaseRate1Dr);
        }
    }
    // Lives until the method ends, so it spans all the changes of the loop below.
    const ui::FlexGrid::BulkFill fill(*mshflxICD);
    for (const Change& c : changes) {
        mshflxICD->SetRowBackColor(c.row, c.tag);
        if (!c.refill) continue;
        mshflxICD->SetTextMatrix(c.row, 6, ShareText(c.hospitalFee));
        mshflxICD->SetTextMatrix(c.row, 7, ShareText(c.fee));
    }
}

// Both shares are looked up before the row is touched, so a failing lookup leaves tag, shares and
// doctors' fees as they were. An untagged row goes back to the shares of case type 1, or to blank
// cells if it has no package.
void frmHBPSCaseRate::UntagRow(int row) {
    const QString package = RowPackage(row);
    const QString hospitalFee = package.isEmpty() ? QString() : GetCaseRateHCIAmount(package, 1);
    const QString fee = package.isEmpty() ? QString() : GetCaseRatePFAmount(package, 1);
    // Called before the repaint, while the row still carries the colour of the tag it is losing.
    DropCaseRateDoctorAmount(row);
    mshflxICD->SetRowBackColor(row, UntaggedColor);
    mshflxICD->SetTextMatrix(row, 6, ShareText(hospitalFee));
    mshflxICD->SetTextMatrix(row, 7, ShareText(fee));
}

void frmHBPSCaseRate::EditICDDescription(int row) {
    const QString code = text::Trim(mshflxICD->TextMatrix(row, 1));
    auto* picker = ui::Forms::Load<frmSpecificDiagnosis>();
    picker->txtICD->setText(code);
    // Outside the IsBrav() layout, a row with a procedure keeps the procedure's text in column 3
    // and the diagnosis in column 0. Reading column 3 there would open the diagnosis picker with
    // the procedure's wording.
    const bool withProcedure = !mshflxICD->TextMatrix(row, 2).isEmpty() && !IsBrav();
    ui::ShowText(picker->txtFinal, text::Trim(mshflxICD->TextMatrix(row, withProcedure ? 0 : 3)));
    // A code that belongs to a package is offered with its case-rate description, any other code
    // with its ordinary ICD description.
    if (!GetPackageIDByICD(code).isEmpty())
        picker->SplitDiagnosis(text::Trim(GetCaseRateICDDescription(code)), code);
    else
        picker->SetDiagnosis(text::Trim(GetICDDescription(code)));
    ui::ShowModal(*picker);
    mshflxICD->SetCol(1);
}

// Shows the code's standard description beside the row's own wording, which is column 4 where
// IsBrav() holds and column 3 elsewhere.
void frmHBPSCaseRate::EditRVSDescription(int row) {
    const QString code = text::Trim(mshflxICD->TextMatrix(row, 2));
    auto* picker = ui::Forms::Load<frmSpecificProcedure>();
    picker->txtRVS->setText(code);
    ui::ShowText(picker->txtOriginalProcedure, GetRVSDescription(code));
    ui::ShowText(picker->txtProcedure, text::Trim(mshflxICD->TextMatrix(row, IsBrav() ? 4 : 3)));
    // With the cursor at the end, typing adds to the existing wording and does not land in front
    // of it.
    picker->txtProcedure->moveCursor(QTextCursor::End);
    ui::ShowModal(*picker);
}

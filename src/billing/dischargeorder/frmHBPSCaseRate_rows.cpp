// The diagnosis and procedure rows of the case-rate discharge order: the saved rows with their procedures and
// tags, the procedures posted to the admission, typing a code into a row, the row search buttons and the totals
// of the tagged rows.
#include "billing/dischargeorder/DischargeOrder.h"
#include "billing/dischargeorder/DischargeOrderPickers.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "components/FamilyComponents.h"
#include "components/KeyPress.h"
#include "core/CaseRates.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace modGlobals;
namespace dcr = billing::dcr;

namespace {

// Data rows of mshflxICD start at row 1. LoadDiagnosisRows copies query fields by position from
// ColICD onward, so this order must follow the field order of Nurse_GetICDDiagnosis. ColDiagnosis
// keeps the diagnosis text even when ColDescription shows a procedure's.
constexpr int ColDiagnosis = 0, ColICD = 1, ColRVS = 2, ColDescription = 3, ColUnit = 4, ColCaseRate = 5,
              ColHospitalFee = 6, ColFee = 7, ColOperationDate = 8;
// This text is also a marker: ColorPackageCell compares the cell with it to choose red, so code
// that writes the cell must use this constant.
const QString NoCaseRate = QStringLiteral("No case rate.");

// "#,###": a whole number with thousands separators; zero or nothing shows as an empty cell.
QString OrderAmount(const QString& value) {
    const QString plain = text::Trim(value);
    if (plain.isEmpty() || text::Val(plain) == 0) return {};
    return text::FormatNumber(text::Val(plain), u"#,###");
}

// The leading number of an amount cell, its thousands separators removed.
double OrderAmountValue(const QString& cell) {
    // The commas must go before the number is read: "12,500" becomes 12500, where reading the
    // leading number of the raw text would stop at 12.
    return text::Val(QString(cell).remove(u','));
}

} // namespace

// A row's tag is stored nowhere but in its background colour, and the description cell is read for
// the whole row. Code that recolours a row therefore changes its tag, and with it the totals and
// the doctor labels.
quint32 frmHBPSCaseRate::RowTag(int row) const {
    const QTableWidgetItem* cell = mshflxICD->item(row, ColDescription);
    if (!cell || cell->background().style() == Qt::NoBrush) return ui::vbWindowBackground;
    return ui::ToColorRef(cell->background().color());
}

void frmHBPSCaseRate::ColorPackageCell(int row) {
    const QString package = mshflxICD->TextMatrix(row, ColCaseRate);
    mshflxICD->SetCellForeColor(row, ColCaseRate,
                                package.isEmpty() || package == NoCaseRate ? ui::vbRed : ui::vbBlue);
}

// Writes only text. Callers colour the package cell themselves afterwards, through
// ColorPackageCell or directly.
void frmHBPSCaseRate::SetCaseRateColumns(int row, const QString& packageName, const QString& hospitalFee,
                                         const QString& fee) {
    mshflxICD->SetTextMatrix(row, ColCaseRate, packageName);
    mshflxICD->SetTextMatrix(row, ColHospitalFee, OrderAmount(hospitalFee));
    mshflxICD->SetTextMatrix(row, ColFee, OrderAmount(fee));
}

// Replaces the two amounts and leaves the package name alone. Case type 1 asks for the first case
// rate's amounts, 2 for the second's.
void frmHBPSCaseRate::SetAmounts(int row, const QString& packageId, qint16 caseType) {
    mshflxICD->SetTextMatrix(row, ColHospitalFee, OrderAmount(GetCaseRateHCIAmount(packageId, caseType)));
    mshflxICD->SetTextMatrix(row, ColFee, OrderAmount(GetCaseRatePFAmount(packageId, caseType)));
}

// ---- loading ------------------------------------------------------------------------------------------------------

void frmHBPSCaseRate::ReadSavedRows() {
    // The list is rebuilt on each call, so a second read does not double the rows. ISNULL turns
    // missing codes into empty strings, which the isEmpty tests on saved rows rely on.
    saved_.clear();
    for (db::Recordset rs = Db().Open(QStringLiteral("SELECT ISNULL(ICD, '') AS ICD, ISNULL(RVS, '') AS RVS, "
                                                     "ISNULL(CaseType, '') AS CaseType FROM STATION..tbPxICDRVS "
                                                     "WHERE IDNUM = ?"),
                                      {idNum_});
         !rs.Eof(); rs.MoveNext())
        saved_.push_back({rs.Fields(QStringLiteral("ICD")).Text(), rs.Fields(QStringLiteral("RVS")).Text(),
                          rs.Fields(QStringLiteral("CaseType")).Text()});
}

// Fills the grid from the query, then makes a second pass that looks up package, amounts and
// description for each row with a code. Unless IsBrav is true, that pass also puts back the saved
// procedure and tag.
void frmHBPSCaseRate::LoadDiagnosisRows() {
    const bool brav = IsBrav();
    db::Recordset rs = Db().Open(QStringLiteral("STATION..Nurse_GetICDDiagnosis ?"), {idNum_});
    // Three diagnoses give max(10, 4) = 10 grid rows, twelve give 13; the extra one is row 0,
    // which holds no diagnosis.
    const bool any = !rs.Eof();
    // The rows are made before the grid is filled quietly: rows added meanwhile would not be laid out.
    mshflxICD->SetRows(std::max(10, 1 + static_cast<int>(rs.RecordCount())));
    // With no diagnoses the saved rows are not read here, which is why
    // AddPostedProceduresToDiagnoses reads them itself when the list is empty.
    if (!any) {
        lblCase1->setText(QStringLiteral("Attending Doctor:"));
        return;
    }
    {
        // The inner braces end the quiet fill before the second pass starts to write and colour
        // cells.
        const ui::FlexGrid::BulkFill fill(*mshflxICD);
        // Field 0 lands in column 1, field 1 in column 2 and so on; fields beyond the last grid
        // column are dropped.
        for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row)
            for (int f = 0; f < rs.FieldCount() && 1 + f < mshflxICD->Cols(); ++f)
                mshflxICD->SetTextMatrix(row, 1 + f, rs.Fields(f).Text());
    }
    // Must come before the loop below, because RestoreSavedICDRow searches this list for each
    // code.
    if (!brav) ReadSavedRows();
    bool diagnosisRows = false;
    for (int row = 1; row < mshflxICD->Rows(); ++row) {
        const QString code = mshflxICD->TextMatrix(row, ColICD);
        if (code.isEmpty()) continue;
        diagnosisRows = true;
        const QString package = GetPackageIDByICD(code);
        SetCaseRateColumns(row, GetPackageName(package), GetCaseRateHCIAmount(package, 1),
                           GetCaseRatePFAmount(package, 1));
        // The description recorded for this patient wins. Without one, a code with a package takes
        // the case-rate wording and a code without a package the general ICD wording.
        QString description = GetPatientICDDescription(code, idNum_);
        if (description.isEmpty())
            description = package.isEmpty() ? GetICDDescription(code) : GetCaseRateICDDescription(code);
        mshflxICD->SetTextMatrix(row, ColDescription, description);
        mshflxICD->SetTextMatrix(row, ColDiagnosis, description);
        if (mshflxICD->TextMatrix(row, ColCaseRate).isEmpty()) mshflxICD->SetTextMatrix(row, ColCaseRate, NoCaseRate);
        ColorPackageCell(row);
        // Runs last for the row because it may overwrite the description, package and amounts just
        // written with those of the saved procedure or of the second case rate.
        if (!brav) RestoreSavedICDRow(code, row);
    }
    if (!brav && diagnosisRows) {
        // The label follows the restored colours: one row tagged as first case rate is enough, and
        // the search stops there.
        bool first = false;
        for (int row = 1; row < mshflxICD->Rows() && !first; ++row)
            first = RowTag(row) == FirstCaseRateColor;
        lblCase1->setText(first ? QStringLiteral("Case Rate 1 Doctor:") : QStringLiteral("Attending Doctor:"));
    }
}

// Turns a saved case type into a row tag. A value other than "1" or "2" leaves the row untagged
// and its amounts as they were.
void frmHBPSCaseRate::ApplySavedCaseType(const QString& caseType, const QString& savedRVS, int row) {
    if (caseType == QStringLiteral("1")) {
        mshflxICD->SetRowBackColor(row, FirstCaseRateColor);
    } else if (caseType == QStringLiteral("2")) {
        mshflxICD->SetRowBackColor(row, SecondCaseRateColor);
        // The second doctor's grid is open only while a row carries the second tag;
        // DropCaseRateDoctorAmount closes it again.
        flxCaseRate2Dr->setEnabled(true);
        // When the saved row has a procedure, the procedure's package sets the amounts, not the
        // diagnosis's. The case type 2 amounts then replace the case type 1 amounts written
        // earlier.
        const QString package = savedRVS.isEmpty() ? GetPackageIDByICD(mshflxICD->TextMatrix(row, ColICD))
                                                   : GetPackageIDByRVS(savedRVS);
        SetAmounts(row, package, 2);
    }
}

// Errors are caught per row, so a failed lookup shows its message and LoadDiagnosisRows goes on
// with the next diagnosis.
void frmHBPSCaseRate::RestoreSavedICDRow(const QString& ICDCode, int row) {
    try {
        // Letter case is ignored, and if a code was saved more than once the first saved row is
        // used.
        const auto saved = std::find_if(saved_.begin(), saved_.end(), [&](const SavedRow& s) {
            return s.icd.compare(ICDCode, Qt::CaseInsensitive) == 0;
        });
        if (saved == saved_.end()) return;
        const QString rvs = saved->rvs;
        if (!rvs.isEmpty()) {
            // A procedure no longer posted to the patient is not restored, nor is its tag.
            if (!IsProcedurePosted(rvs)) return;
            // From here the row shows the procedure instead of the diagnosis: description, unit,
            // package and amounts are all replaced, while ColDiagnosis still holds the diagnosis
            // text.
            mshflxICD->SetTextMatrix(row, ColRVS, rvs);
            QString description = GetPatientRVSDescription(rvs, idNum_);
            if (description.isEmpty()) description = GetRVSDescription(rvs);
            mshflxICD->SetTextMatrix(row, ColDescription, description);
            mshflxICD->SetTextMatrix(row, ColUnit, GetRVSUnit(rvs));
            mshflxICD->SetTextMatrix(row, ColCaseRate, GetCaseRatePackageByRVS(rvs));
            ColorPackageCell(row);
            SetAmounts(row, GetPackageIDByRVS(rvs), 1);
        }
        // Has to follow the case type 1 amounts above, since for a second case rate it overwrites
        // them.
        ApplySavedCaseType(saved->caseType, rvs, row);
        mshflxICD->SetCol(ColICD);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmHBPSCaseRate::RestoreSavedCaseRateTag(const QString& ICDCode, const QString& RVSCode, int row) {
    // Without this guard two empty codes would match the first saved row that has no procedure and
    // give its tag to this row.
    if (ICDCode.isEmpty() && RVSCode.isEmpty()) return;
    // The ICD code decides the match when there is one; the RVS code is compared only when the ICD
    // code is empty.
    const auto saved = std::find_if(saved_.begin(), saved_.end(), [&](const SavedRow& s) {
        return ICDCode.isEmpty() ? s.rvs.compare(RVSCode, Qt::CaseInsensitive) == 0
                                 : s.icd.compare(ICDCode, Qt::CaseInsensitive) == 0;
    });
    if (saved == saved_.end()) return;
    ApplySavedCaseType(saved->caseType, saved->rvs, row);
    // LoadDiagnosisRows sets this label from the diagnosis rows alone, so a first case rate found
    // on a procedure row has to set it here.
    if (saved->caseType == QStringLiteral("1")) lblCase1->setText(QStringLiteral("Case Rate 1 Doctor:"));
}

// Fills flxRVS, which the other methods read by position: column 0 is the code, 1 the description,
// 2 the unit, 4 the hospital amount and 5 the professional fee.
void frmHBPSCaseRate::LoadPostedProcedures() {
    try {
        db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Get_Patient_CurrentPostedProcedure ?"), {idNum_});
        if (rs.Eof()) return;
        flxRVS->SetRows(1 + static_cast<int>(rs.RecordCount()));
        const ui::FlexGrid::BulkFill fill(*flxRVS);
        for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row)
            for (int f = 0; f < rs.FieldCount() && f < flxRVS->Cols(); ++f) {
                const db::Field field = rs.Fields(f);
                // Only column 3 is formatted as a date. A null there takes the plain text path, so
                // no date is read from it.
                flxRVS->SetTextMatrix(row, f, f == 3 && !field.IsNull() ? text::FormatDate(field.DateTime())
                                                                        : field.Text());
            }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Searches flxRVS, so LoadPostedProcedures must have run before the saved rows are restored;
// otherwise no saved procedure would count as posted. The comparison is exact, letter case
// included.
bool frmHBPSCaseRate::IsProcedurePosted(const QString& RVSCode) const {
    for (int row = 1; row < flxRVS->Rows(); ++row)
        if (flxRVS->TextMatrix(row, 0) == RVSCode) return true;
    return false;
}

void frmHBPSCaseRate::AddPostedProceduresToDiagnoses() {
    if (saved_.empty() && !IsBrav()) ReadSavedRows();
    // A posted procedure gets a row of its own at the end of the list, never one a diagnosis holds.
    int n = 1;
    // Searches upward for the last row holding either code. With rows 1 and 3 in use, n becomes 4
    // and the gap at row 2 stays empty; with no codes at all n stays 1.
    for (int row = mshflxICD->Rows() - 1; row >= 1; --row)
        if (!mshflxICD->TextMatrix(row, ColICD).isEmpty() || !mshflxICD->TextMatrix(row, ColRVS).isEmpty()) {
            n = row + 1;
            break;
        }
    for (int j = 1; j < flxRVS->Rows(); ++j) {
        const QString code = flxRVS->TextMatrix(j, 0);
        if (code.isEmpty()) continue;
        bool listed = false;
        // Procedures already restored onto a diagnosis row are found here, and so are rows added
        // earlier in this loop, so a code posted twice gets one row.
        for (int row = 1; row < mshflxICD->Rows() && !listed; ++row)
            listed = mshflxICD->TextMatrix(row, ColRVS) == code;
        if (listed) continue;
        // Keeps an empty row below the new one. With 10 rows the last index is 9: n = 8 fits,
        // while n = 9 grows the grid to 11 rows and leaves row 10 free.
        if (n >= mshflxICD->Rows() - 1) mshflxICD->SetRows(n + 2);
        mshflxICD->SetTextMatrix(n, ColRVS, code);
        mshflxICD->SetTextMatrix(n, ColDescription, flxRVS->TextMatrix(j, 1));
        mshflxICD->SetTextMatrix(n, ColUnit, flxRVS->TextMatrix(j, 2));
        mshflxICD->SetTextMatrix(n, ColCaseRate, GetCaseRatePackageByRVS(code));
        ColorPackageCell(n);
        // The amounts come from the posted procedure itself, not from a package lookup.
        mshflxICD->SetTextMatrix(n, ColHospitalFee, OrderAmount(flxRVS->TextMatrix(j, 4)));
        mshflxICD->SetTextMatrix(n, ColFee, OrderAmount(flxRVS->TextMatrix(j, 5)));
        // Comes after the amounts because a saved second case rate replaces them.
        RestoreSavedCaseRateTag(QString(), code, n);
        ++n;
    }
}

// Lines the search buttons up with the rows now in view, so it has to run again whenever rows
// scroll or are added. The last button in the array is never given a row and is hidden at the end.
void frmHBPSCaseRate::PlaceICDSearchButtons() {
    const int top = mshflxICD->y() + mshflxICD->frameWidth();
    // rowAt gives -1 when no row lies at the top edge; the lower bound of 1 covers that and also
    // skips row 0.
    const int firstShown = std::max(1, mshflxICD->rowAt(0));
    for (int k = 1; k < static_cast<int>(cmdICDSearch.size()); ++k) {
        QPushButton* b = cmdICDSearch[static_cast<size_t>(k - 1)];
        // With row 4 at the top, button 0 stands at row 4 and button 2 at row 6.
        // cmdICDSearch_Click repeats this sum to find its row, so the two must change together.
        const int row = firstShown + k - 1;
        if (row >= mshflxICD->Rows()) {
            b->hide();
            continue;
        }
        const int y = top + mshflxICD->rowViewportPosition(row) + ui::TwipsToPixels(25);
        b->setGeometry(b->x(), y, b->width(), mshflxICD->rowHeight(row));
        // A button shows only when its row is wholly in view; a row cut off at the top or bottom
        // edge gets none.
        b->setVisible(mshflxICD->rowViewportPosition(row) >= 0 &&
                      mshflxICD->rowViewportPosition(row) + mshflxICD->rowHeight(row) <= mshflxICD->viewport()->height());
        b->raise();
        b->setEnabled(true);
    }
    cmdICDSearch.back()->hide();
}

namespace {

// Another data row holds the code in the column, in any letter case.
bool ListedElsewhere(const ui::FlexGrid* grid, int col, const QString& code, int row) {
    for (int r = 1; r < grid->Rows(); ++r) {
        // The row being edited is left out, so entering its own code again is not reported as a
        // duplicate.
        if (r == row) continue;
        const QString cell = grid->TextMatrix(r, col);
        // Empty cells never match, so an empty code is never reported as listed.
        if (!cell.isEmpty() && cell.compare(code, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

} // namespace

bool frmHBPSCaseRate::IsICDListed(const QString& code, int row) const {
    return ListedElsewhere(mshflxICD, ColICD, code, row);
}

bool frmHBPSCaseRate::IsRVSListed(const QString& code, int row) const {
    return ListedElsewhere(mshflxICD, ColRVS, code, row);
}

// ---- entry ----------------------------------------------------------------------------------------------------

void frmHBPSCaseRate::mshflxICD_Click() {
    if (!maySend_) {
        dcr::NoLongerAllowed();
        return;
    }
    const int row = mshflxICD->Row();
    const int col = mshflxICD->Col();
    // Only code cells open the box, and the RVS column only when HBPSSearchRVS is on.
    // ConnectCodeCellKeys repeats this test for the keyboard.
    if (row >= 1 && (col == ColICD || (col == ColRVS && clsParameters::Shared().HBPSSearchRVS))) {
        ShowDiagnosisEditor(col, row);
        txtDiagEntry->setFocus();
        // Puts the cursor behind the existing code without selecting it, so typing adds to the
        // code instead of replacing it.
        txtDiagEntry->end(false);
    } else {
        txtDiagEntry->hide();
    }
}

// A code cell opens its box from the keyboard as from a click: Enter or F2 on it, or the code typed on it.
void frmHBPSCaseRate::ConnectCodeCellKeys() {
    const auto onCodeCell = [this] {
        const int col = mshflxICD->Col();
        return mshflxICD->Row() >= 1 && (col == ColICD || (col == ColRVS && clsParameters::Shared().HBPSSearchRVS));
    };
    ui::KeyAdapter::Of(mshflxICD)
        .OnKeyDown([this, onCodeCell](int& code, Qt::KeyboardModifiers modifiers) {
            const bool opens = code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_F2;
            // The keypad modifier is ignored so that Enter on the number pad works too; with
            // Shift, Ctrl or Alt held the key is left alone.
            if (!opens || (modifiers & ~Qt::KeypadModifier) || !onCodeCell()) return;
            code = 0;
            mshflxICD_Click();
        })
        .OnKeyPress([this, onCodeCell](int& key) {
            // Control characters, space and Delete do not start an entry.
            if (key <= ' ' || key == 127 || !onCodeCell()) return;
            const int typed = components::SharedKeyFilter()->AllUppers(key);
            key = 0;
            mshflxICD_Click();
            // The click handler may have refused because sending is no longer allowed; the box
            // then stays hidden and the typed character is dropped.
            if (!txtDiagEntry->isVisible()) return;
            txtDiagEntry->setText(QString(QChar(typed)));
            // Setting the text from code raises no key event, so the handler is called by hand to
            // clear the row's old code, just as typing in the box would.
            txtDiagEntry_KeyUp();
        });
}

// The cell rectangle is relative to the grid's viewport, so the grid's position and frame width
// are added to place the box over the cell. The lower bound of 1 keeps the size positive for a
// very narrow cell.
void frmHBPSCaseRate::ShowDiagnosisEditor(int col, int row) {
    const QRect cell = mshflxICD->visualRect(mshflxICD->model()->index(row, col));
    const int frame = mshflxICD->frameWidth();
    txtDiagEntry->setGeometry(mshflxICD->x() + frame + cell.x() + ui::TwipsToPixels(30),
                              mshflxICD->y() + frame + cell.y() + ui::TwipsToPixels(25),
                              std::max(1, cell.width() - ui::TwipsToPixels(20)), std::max(1, cell.height()));
    // Starting from the cell's own text lets txtDiagEntry_KeyUp tell a real edit from a key that
    // changes nothing.
    txtDiagEntry->setText(mshflxICD->TextMatrix(row, col));
    txtDiagEntry->show();
    txtDiagEntry->raise();
}

void frmHBPSCaseRate::cmdICDSearch_Click(int Index) {
    if (!maySend_) {
        dcr::NoLongerAllowed();
        return;
    }
    const int firstShown = std::max(1, mshflxICD->rowAt(0));
    const int row = firstShown + Index;
    if (row >= mshflxICD->Rows()) return;
    // EnterCode chooses the kind of lookup from the current column and works on the current row,
    // so both are set first.
    mshflxICD->SetCol(ColICD);
    mshflxICD->SetRow(row);
    // The box is emptied so that EnterCode runs without a keyword; its length check lets an empty
    // keyword through.
    txtDiagEntry->clear();
    txtDiagEntry->hide();
    EnterCode();
    mshflxICD->SetCol(ColDescription);
}

void frmHBPSCaseRate::txtDiagEntry_KeyPress(int& KeyAscii) {
    KeyAscii = components::SharedKeyFilter()->AllUppers(KeyAscii);
}

void frmHBPSCaseRate::txtDiagEntry_KeyUp() {
    const int row = mshflxICD->Row();
    const int col = mshflxICD->Col();
    if (row < 1 || col < 0) return;
    // The first key that makes the box differ from the cell clears the old code, so it is gone
    // before the new one is looked up. Arrow keys leave the two equal and clear nothing.
    if (txtDiagEntry->text() != mshflxICD->TextMatrix(row, col)) ClearDiagnosisRowCode();
}

void frmHBPSCaseRate::txtDiagEntry_KeyDown(int& KeyCode) {
    if (KeyCode != Qt::Key_Return && KeyCode != Qt::Key_Enter) return;
    KeyCode = 0;
    EnterCode();
}

void frmHBPSCaseRate::EnterCode() {
    // The grid takes no click while a code is looked up, and takes them again however the lookup ends.
    mshflxICD->setEnabled(false);
    // A code entered hides its box: the keyboard goes back to the grid the nurse works in, not past it.
    struct Reenable {
        ui::FlexGrid* grid;
        QLineEdit* box;
        // Being a destructor, this runs on each way out, including the early return for a short
        // keyword. The grid is enabled first because a disabled widget cannot take the focus.
        ~Reenable() {
            grid->setEnabled(true);
            if (box->isHidden() && grid->isVisible()) grid->setFocus();
        }
    } reenable{mshflxICD, txtDiagEntry};
    const QString typed = txtDiagEntry->text();
    // One or two characters are refused; an empty box passes, which the row search buttons depend
    // on.
    if (!typed.isEmpty() && typed.size() < 3) {
        ShowCustomMessage(QStringLiteral("Please enter at least three characters for the search keyword."));
        return;
    }
    try {
        if (mshflxICD->Col() == ColICD) EnterICD(typed);
        else if (mshflxICD->Col() == ColRVS && clsParameters::Shared().HBPSSearchRVS) EnterRVS(typed);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// The order matters: DropCaseRateDoctorAmount reads the tag from the row's colour, so recolouring
// first would leave the doctor's fee and label behind.
void frmHBPSCaseRate::UntagRowForNewCode(int row) {
    DropCaseRateDoctorAmount(row);
    mshflxICD->SetRowBackColor(row, UntaggedColor);
}

void frmHBPSCaseRate::DropCaseRateDoctorAmount(int row) {
    // The case rate goes with the row's tag, and so does its first doctor's fee.
    const quint32 tag = RowTag(row);
    // Only column 2, the fee, is emptied; columns 0 and 1 of the doctor's row stay. An untagged
    // row changes nothing.
    if (tag == FirstCaseRateColor) {
        lblCase1->setText(QStringLiteral("Attending Doctor:"));
        flxCaseRate1Dr->SetTextMatrix(1, 2, QString());
    } else if (tag == SecondCaseRateColor) {
        flxCaseRate2Dr->setEnabled(false);
        flxCaseRate2Dr->SetTextMatrix(1, 2, QString());
    }
}

void frmHBPSCaseRate::EnterICD(const QString& typed) {
    const int row = mshflxICD->Row();
    const bool brav = IsBrav();
    auto lookup = components::SharedICDSearch();
    // The lookup object is shared, so its options are set again before each use.
    lookup->clsICD.isphilhealth = true;
    lookup->clsICD.SetNoSimilarSound = true;
    if (!lookup->ValidateICDCode(typed, QStringLiteral("Diagnosis"))) return;
    // The code the lookup settled on is used from here, not the typed text.
    const QString code = text::Trim(lookup->clsICD.ICDCode);
    if (IsICDListed(code, row)) {
        ShowCustomMessage(code.toUpper() + QStringLiteral(" is already selected. Please double-check the code."));
        return;
    }
    // Reset before the picker opens, so the test after it does not see a cancel left from an
    // earlier entry.
    blnCanceled = false;
    const QString description = text::Trim(GetCaseRateICDDescription(code));
    const QString package = GetPackageIDByICD(code);
    const bool withProcedure = !mshflxICD->TextMatrix(row, ColRVS).isEmpty();
    // On a row with a procedure ColDescription belongs to the procedure, so the diagnosis text
    // goes to ColDiagnosis. When IsBrav is true it goes to ColDescription either way.
    const int descriptionCol = brav || !withProcedure ? ColDescription : ColDiagnosis;
    if (!package.isEmpty()) {
        auto* picker = ui::Forms::Load<frmSpecificDiagnosis>();
        // The picker is shown only when sub-descriptions were found for the code; otherwise it is
        // unloaded unseen and the case-rate description is used directly.
        if (GetPHICSubDescriptions(*picker->flxDiagnoses, description, code, 34)) {
            picker->txtICD->setText(code);
            picker->SplitDiagnosis(description, code);
            ui::ShowModal(*picker);
        } else {
            ui::Forms::Unload(picker);
            mshflxICD->SetTextMatrix(row, descriptionCol, description);
        }
    } else {
        mshflxICD->SetTextMatrix(row, descriptionCol, text::Trim(GetICDDescription(code)));
    }
    if (blnCanceled) return;
    // A row with a procedure keeps the procedure's package, amounts and tag when its diagnosis
    // changes. Without one, the new code drops the old tag and brings its own first case rate
    // amounts.
    if (!brav && !withProcedure) {
        UntagRowForNewCode(row);
        if (!package.isEmpty()) {
            if (mshflxICD->TextMatrix(row, ColDescription).isEmpty()) return;
            SetCaseRateColumns(row, GetPackageName(package), GetCaseRateHCIAmount(package, 1),
                               GetCaseRatePFAmount(package, 1));
            mshflxICD->SetCellForeColor(row, ColCaseRate, ui::vbBlue);
        } else {
            SetCaseRateColumns(row, NoCaseRate, QString(), QString());
            mshflxICD->SetCellForeColor(row, ColCaseRate, ui::vbRed);
        }
    }
    // The code is written only after the early returns above, so a cancelled or undescribed entry
    // does not put it in the row.
    mshflxICD->SetTextMatrix(row, ColICD, code);
    // Using the last row adds a fresh empty one below it, so there is always room for another
    // code.
    if (row == mshflxICD->Rows() - 1) {
        mshflxICD->SetRows(mshflxICD->Rows() + 1);
        // After growing from 10 to 11 rows, row 3 is scrolled to the top so the new row comes into
        // view. If that row has no item yet, the edited row is used instead.
        if (mshflxICD->Rows() > 10)
            mshflxICD->scrollToItem(mshflxICD->item(mshflxICD->Rows() - 8, ColICD) ? mshflxICD->item(mshflxICD->Rows() - 8, ColICD)
                                                                                 : mshflxICD->item(row, ColICD),
                                    QAbstractItemView::PositionAtTop);
    }
    txtDiagEntry->hide();
    mshflxICD->SetCol(ColDescription);
    if (!brav) ComputeCaseRateTotals();
    // The scroll above may have moved the rows, so the buttons are placed again last.
    PlaceICDSearchButtons();
}

// A typed code with a description is accepted as it stands; otherwise the picker opens with the
// typed text as its key and its choice is written to the row.
void frmHBPSCaseRate::EnterRVS(const QString& typed) {
    const int row = mshflxICD->Row();
    const QString description = GetRVSDescription(typed);
    if (!description.isEmpty()) {
        mshflxICD->SetTextMatrix(row, ColRVS, typed);
        mshflxICD->SetTextMatrix(row, ColUnit, description);
        if (!mshflxICD->TextMatrix(row, ColUnit).isEmpty()) {
            txtDiagEntry->hide();
            mshflxICD->SetCol(ColDescription);
        }
    } else {
        auto* picker = ui::Forms::Load<frmPHICRVS>();
        picker->SetKey(typed);
        ui::ShowModal(*picker);
        mshflxICD->SetTextMatrix(row, ColRVS, picker->PHICCode());
        mshflxICD->SetTextMatrix(row, ColUnit, picker->PHICDescription());
        // With no procedure chosen the box stays open for another try. The picker's values are
        // read before it is unloaded.
        if (!picker->PHICCode().isEmpty()) {
            txtDiagEntry->hide();
            mshflxICD->SetCol(ColDescription);
        }
        ui::Forms::Unload(picker);
    }
    const QString code = mshflxICD->TextMatrix(row, ColRVS);
    // The code is already in the row here, which works because the search skips that row. A
    // duplicate is taken out again along with its ColUnit text.
    if (IsRVSListed(code, row)) {
        ShowCustomMessage(code.toUpper() + QStringLiteral(" already exists. Please double-check the code."));
        mshflxICD->SetTextMatrix(row, ColRVS, QString());
        mshflxICD->SetTextMatrix(row, ColUnit, QString());
    }
}

// ---- tags and totals ------------------------------------------------------------------------------------------

void frmHBPSCaseRate::ComputeCaseRateTotals() {
    // Both fees start from zero, so removing a tag also clears the amount remembered for it.
    firstCaseRatePF_ = 0;
    secondCaseRatePF_ = 0;
    double hospital = 0;
    double professional = 0;
    for (int row = 1; row < mshflxICD->Rows(); ++row) {
        const quint32 tag = RowTag(row);
        if (tag != FirstCaseRateColor && tag != SecondCaseRateColor) continue;
        // Amounts are read back from the cells, so the grid text is their only source. A first
        // case rate of 6,000 and a second of 1,500 show 7,500; untagged rows add nothing.
        hospital += OrderAmountValue(mshflxICD->TextMatrix(row, ColHospitalFee));
        // The fee is added to the total and also stored, rounded to a whole number, under its tag;
        // the stored value is assigned, not summed.
        const double fee = OrderAmountValue(mshflxICD->TextMatrix(row, ColFee));
        professional += fee;
        (tag == FirstCaseRateColor ? firstCaseRatePF_ : secondCaseRatePF_) = text::CLng(fee);
    }
    lblHF->setText(hospital == 0 ? QString() : text::FormatNumber(hospital, u"#,###"));
    lblPF->setText(professional == 0 ? QString() : text::FormatNumber(professional, u"#,###"));
}

bool frmHBPSCaseRate::AnySecondCaseRateAllowed() {
    for (int row = 1; row < mshflxICD->Rows(); ++row) {
        const QString rvs = mshflxICD->TextMatrix(row, ColRVS);
        const QString icd = mshflxICD->TextMatrix(row, ColICD);
        if (rvs.isEmpty() && icd.isEmpty()) continue;
        // A row's procedure decides its package; the diagnosis counts only when there is no
        // procedure. One allowed package is enough.
        if (IsSecondCaseRateAllowed(rvs.isEmpty() ? GetPackageIDByICD(icd) : GetPackageIDByRVS(rvs))) return true;
    }
    return false;
}

void frmHBPSCaseRate::ClearDiagnosisRowCode() {
    const int row = mshflxICD->Row();
    const int col = mshflxICD->Col();
    const bool brav = IsBrav();
    if (col == ColICD) {
        mshflxICD->SetTextMatrix(row, ColICD, QString());
        mshflxICD->SetTextMatrix(row, ColDiagnosis, QString());
        // If the row still has a procedure, only the diagnosis code and text go, and the
        // procedure's details, amounts and tag stay. When IsBrav is true the description is
        // cleared in either case.
        if (mshflxICD->TextMatrix(row, ColRVS).isEmpty() || brav) {
            mshflxICD->SetCellForeColor(row, ColDescription, ui::vbBlack);
            mshflxICD->SetTextMatrix(row, ColDescription, QString());
            if (!brav) {
                for (int c = ColUnit; c <= ColOperationDate; ++c)
                    mshflxICD->SetTextMatrix(row, c, QString());
                // Reads the tag from the row colour, so it must run before the row is recoloured
                // below.
                DropCaseRateDoctorAmount(row);
                // The row's own code is already blank and it has no procedure, so only the other
                // rows are asked. If none allows a second case rate, the rest of the second
                // doctor's entry is removed too.
                if (!AnySecondCaseRateAllowed()) {
                    flxCaseRate2Dr->SetTextMatrix(1, 0, QString());
                    flxCaseRate2Dr->SetTextMatrix(1, 1, QString());
                }
                mshflxICD->SetRowBackColor(row, UntaggedColor);
            }
        }
        mshflxICD->SetCol(ColICD);
    } else if (col == ColRVS) {
        mshflxICD->SetTextMatrix(row, ColRVS, QString());
        mshflxICD->SetTextMatrix(row, ColUnit, QString());
    }
    // The cleared row may have been tagged, so the totals and the stored fees are worked out
    // again.
    if (!brav) ComputeCaseRateTotals();
    mshflxICD->SetRow(row);
}

// The patient's doctors in the case-rate discharge order's fee grids: the fees saved with the order, or else the
// doctors of the admission record listed for the nurse to price, and the doctors' roles.
#include "billing/dischargeorder/DischargeOrder.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

using namespace modGlobals;
namespace dcr = billing::dcr;

namespace {

// Blue, since the colour is written as 0xBBGGRR.
constexpr quint32 AttendingDoctorColor = 0xFF0000;

// A saved fee: "0" as typed, any other amount as a whole number with thousands separators.
QString SavedFeeText(const QString& amount) {
    // Zero and blank bypass the mask because "#,###" has no compulsory digit to show a zero with;
    // "1500" becomes "1,500".
    if (amount == QStringLiteral("0") || text::Trim(amount).isEmpty()) return amount;
    return text::FormatNumber(text::Val(amount), u"#,###");
}

} // namespace

// Maps the grid numbers used throughout the fee code; a number other than 2 or 3 yields the other
// doctors' grid.
ui::FlexGrid* frmHBPSCaseRate::FeeGrid(qint16 gridNumber) const {
    return gridNumber == 2 ? flxCaseRate1Dr : gridNumber == 3 ? flxCaseRate2Dr : mshflxPF;
}

// Compares codes without regard to case, first in the grid itself and then across grids. The two
// case-rate grids are not checked against each other, so one doctor may head both case rates, but
// not stand in a case-rate grid and the other doctors' grid at once.
bool frmHBPSCaseRate::IsDoctorListed(const QString& code, int row, qint16 gridNumber) const {
    const QString wanted = code.toUpper();
    const auto holds = [&](const ui::FlexGrid* grid, int skipped) {
        for (int r = 1; r < grid->Rows(); ++r) {
            if (r == skipped) continue;
            const QString cell = grid->TextMatrix(r, 0).toUpper();
            // "0" stands for a doctor without a code, so several such rows may exist and none
            // counts as a duplicate; blank rows are passed over too.
            if (!cell.isEmpty() && cell != QStringLiteral("0") && cell == wanted) return true;
        }
        return false;
    };
    if (holds(FeeGrid(gridNumber), row)) return true;
    // No row is numbered -1, so the other grids are searched in full.
    if (gridNumber != 1) return holds(mshflxPF, -1);
    return holds(flxCaseRate1Dr, -1) || holds(flxCaseRate2Dr, -1);
}

// An empty result leaves the grid as it was set up. Otherwise the grid takes its columns from the
// query: three, or four when the query also returns the role.
void frmHBPSCaseRate::ShowSavedFees(ui::FlexGrid* grid, db::Recordset rows) {
    if (rows.Eof()) return;
    grid->SetCols(rows.FieldCount());
    grid->SetRows(1 + static_cast<int>(rows.RecordCount()));
    for (int c = 0; c < rows.FieldCount(); ++c) grid->SetTextMatrix(0, c, rows.FieldNames()[c]);
    for (int r = 1; !rows.Eof(); rows.MoveNext(), ++r)
        for (int c = 0; c < rows.FieldCount(); ++c) grid->SetTextMatrix(r, c, rows.Fields(c).Text());
    // With roles shown, the colour comes from the role in column 3, at the cost of one query for
    // each row; without them only the attending doctor's row is coloured.
    const bool roles = clsParameters::Shared().HideCaseRateOptions && clsParameters::Shared().ShowDoctorRoles;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (roles)
            grid->SetRowForeColor(r, static_cast<quint32>(GetRoleColor(grid->Cols() > 3 ? grid->TextMatrix(r, 3)
                                                                                          : QString())));
        else if (grid->TextMatrix(r, 0) == AttendingDoctorCode)
            grid->SetRowForeColor(r, AttendingDoctorColor);
        grid->SetTextMatrix(r, 2, SavedFeeText(grid->TextMatrix(r, 2)));
    }
}

void frmHBPSCaseRate::LoadProfessionalFees() {
    // One saved fee row is enough to make the saved list count as the whole list: the doctors of
    // the admission are then not added, so a doctor the nurse left out does not come back.
    if (!Db().Open(QStringLiteral("SELECT 1 FROM STATION..tbNurseProfFees WHERE Idnum = ?"), {idNum_}).Eof()) {
        const QString fees = QStringLiteral("SELECT DoctorID as [Doctor's ID], DoctorName as [Doctor's Name], "
                                            "PF as Amount FROM STATION..TBNURSEPROFFEES WHERE IDNUM = ? ");
        if (!clsParameters::Shared().HideCaseRateOptions) {
            // Pairs each grid number with its stored case type: grid 1 has none, grid 2 has "1"
            // and grid 3 has "2". The isnull in the query sends rows with a NULL case type to grid
            // 1.
            const std::array<std::pair<qint16, const char*>, 3> caseTypes{{{1, ""}, {2, "1"}, {3, "2"}}};
            for (const auto& [number, caseType] : caseTypes)
                ShowSavedFees(FeeGrid(number),
                              Db().Open(fees + QStringLiteral("and isnull(casetype,'') = ? ORDER BY ORDERNUMBER ASC"),
                                        {idNum_, QLatin1String(caseType)}));
        } else if (IsBrav()) {
            // The outer join keeps a fee whose role ID matches no role; its role then reads as
            // empty. Role must stay the fourth column, as ShowSavedFees takes the colour from
            // column 3.
            ShowSavedFees(mshflxPF, Db().Open(QStringLiteral(
                                                  "SELECT PF.DoctorID as [Doctor's ID], PF.DoctorName as [Doctor's Name], "
                                                  "PF.PF as Amount, isnull(R.Role,'') as Role "
                                                  "FROM STATION..tbNurseProfFees PF LEFT OUTER JOIN "
                                                  "STATION..tbPHICDxRole R ON R.RoleID = PF.RoleID "
                                                  "WHERE PF.IDNum = ? ORDER BY PF.OrderNumber ASC"),
                                              {idNum_}));
        } else {
            ShowSavedFees(mshflxPF, Db().Open(fees + QStringLiteral("ORDER BY OrderNumber ASC"), {idNum_}));
        }
        return;
    }
    PreListDoctors();
    if (!IsBrav()) LoadAdditionalDoctors();
}

// Reads all doctor columns of the admission in one query built from pairs of column and alias,
// then lists them in the order of the pairs. That order matters: a doctor who holds two posts is
// listed once, at the first.
void frmHBPSCaseRate::PreListDoctors() {
    const bool moreThanFive = clsParameters::Shared().HBPSMoreThan5Dr;
    const bool referring = moreThanFive && SiteCode == QStringLiteral("TORMAK");
    std::vector<std::pair<QString, QString>> doctors =
        dcr::AttendingDoctorColumns(moreThanFive, clsParameters::Shared().Has3rd4thDxFields);
    if (referring) {
        doctors.emplace_back(QStringLiteral("ReferringDr"), QStringLiteral("ReferringDr1Name"));
        for (int n = 2; n <= 5; ++n)
            doctors.emplace_back(QStringLiteral("ReferringDr%1").arg(n), QStringLiteral("ReferringDr%1Name").arg(n));
    }
    doctors.emplace_back(QStringLiteral("AdmittingDr"), QStringLiteral("AdmDRName"));
    // The longer list above already holds ReferringDr, so it is added here only when that list was
    // not used.
    if (!referring) doctors.emplace_back(QStringLiteral("ReferringDr"), QStringLiteral("RefDRName"));
    QString sql = QStringLiteral("SELECT ");
    for (const auto& [column, alias] : doctors)
        sql += QStringLiteral("P.%1, Build_File.dbo.fn_GetDoctorsName (P.%1) AS %2, ").arg(column, alias);
    // Each pair ends in a comma and a space; the last two characters must go before FROM.
    sql.chop(2);
    sql += QStringLiteral(" FROM Patient_Data..tbpatient P WHERE P.IDNum = ?");
    const db::Recordset rs = Db().Open(sql, {idNum_});
    if (rs.Eof()) return;
    const bool oneGrid = clsParameters::Shared().HideCaseRateOptions;
    for (size_t i = 0; i < doctors.size(); ++i) {
        const QString code = rs.Fields(doctors[i].first).Text();
        if (code.isEmpty()) continue;
        // The first attending doctor heads the first case rate, unless all fees go in one grid.
        const qint16 number = i == 0 && !oneGrid ? 2 : 1;
        AddPreListedDoctor(code, rs.Fields(doctors[i].second).Text(), FeeGrid(number), number);
    }
}

void frmHBPSCaseRate::AddPreListedDoctor(const QString& code, const QString& name, ui::FlexGrid* grid,
                                         qint16 gridNumber) {
    // Finds the first row without a code and adds one when needed. With a header and one filled
    // row, k = 1 sets row to 2 and grows the grid to 3 rows; k = 2 then meets the blank row and
    // stops.
    int row = 1;
    for (int k = 1; k <= 30 && k < grid->Rows(); ++k) {
        if (grid->TextMatrix(k, 0).isEmpty()) break;
        row = k + 1;
        if (row >= grid->Rows()) grid->SetRows(row + 1);
    }
    if (IsDoctorListed(code, row, gridNumber)) {
        // The row is still blank here, so dropping it undoes the growth above; the test keeps the
        // header and one row for typing.
        if (grid->Rows() > 2) grid->removeRow(row);
        return;
    }
    if (code == AttendingDoctorCode) {
        grid->SetRowForeColor(row, AttendingDoctorColor);
        if (gridNumber == 1) grid->SetTextMatrix(row, 3, QStringLiteral("PHYSICIAN"));
    }
    grid->SetTextMatrix(row, 0, code);
    grid->SetTextMatrix(row, 1, name);
    // The amount stays blank until the nurse enters the fee.
    grid->SetTextMatrix(row, 2, QString());
    grid->SetCol(0);
}

void frmHBPSCaseRate::LoadAdditionalDoctors() {
    try {
        // A failure is reported and the loading goes on; doctors listed before it remain in the
        // grid.
        for (db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Get_Patient_AdditionalDoctors ?"),
                                          {text::Trim(idNum_)});
             !rs.Eof(); rs.MoveNext())
            AppendAdditionalDoctor(rs.Fields(QStringLiteral("ID")).Text(), rs.Fields(QStringLiteral("Name")).Text());
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmHBPSCaseRate::AppendAdditionalDoctor(const QString& code, const QString& name) {
    // The row is added before the duplicate test so that its number can be given as the one to
    // skip; a doctor already listed in any of the three grids has it removed again.
    mshflxPF->SetRows(mshflxPF->Rows() + 1);
    const int row = mshflxPF->Rows() - 1;
    if (IsDoctorListed(code, row, 1)) {
        if (mshflxPF->Rows() >= 3) mshflxPF->removeRow(row);
        return;
    }
    mshflxPF->SetTextMatrix(row, 0, code);
    mshflxPF->SetTextMatrix(row, 1, name);
}

// The menu must already hold one item: the first role takes that item over and each later role
// adds its own.
void frmHBPSCaseRate::LoadDoctorRoles() {
    try {
        int i = 0;
        for (db::Recordset rs = Db().Open(
                 QStringLiteral("Select Role From STATION..tbPHICDxRole Where Status = 'Y' Order By Role"));
             !rs.Eof(); rs.MoveNext(), ++i) {
            const QString role = rs.Fields(QStringLiteral("Role")).Text();
            if (i > 0) mnuRoles.push_back(mnuDocClass->addAction(QString()));
            mnuRoles[static_cast<size_t>(i)]->setText(role);
            // Roles beyond the number of labels, five, appear in the menu only.
            if (i < static_cast<int>(lblRoles.size())) {
                lblRoles[static_cast<size_t>(i)]->setText(role);
                dcr::SetForeColor(lblRoles[static_cast<size_t>(i)], static_cast<quint32>(GetRoleColor(role)));
                lblRoles[static_cast<size_t>(i)]->show();
            }
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Returns 0, which is black, both for an unknown role and when the query fails. Callers cast the
// result to the unsigned colour type.
qint32 frmHBPSCaseRate::GetRoleColor(const QString& role) {
    try {
        const db::Recordset rs =
            Db().Open(QStringLiteral("Select RoleColor From STATION..tbPHICDxRole Where Role = ?"), {role});
        if (rs.Eof()) return 0;
        return static_cast<qint32>(text::Round(text::Val(rs.Fields(QStringLiteral("RoleColor")).Text())));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return 0;
    }
}

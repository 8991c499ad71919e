// Oxygen tanks at the bedside: the record the charge of a tank opens, its colours in the posted list, and its
// closing with the pipe oxygen the database computes.
#include "billing/ChargeWindowParts.h"
#include "billing/charges/frmCharge.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace modGlobals;
using text::Trim;
using text::Val;

namespace {

constexpr quint32 kTankOpenColour = 8454016; // light green
constexpr quint32 kTankClosedColour = 255;   // red
constexpr int kListDept = 1, kListCode = 2, kListQty = 4, kListSlip = 6, kListUser = 8;

void TankNotify(const QString& text, ui::Icon icon, const QString& title) {
    ui::MsgBox(text, ui::Buttons::OKOnly, title, icon);
}

} // namespace

namespace billing {

bool HasOpenOxygenTank(const QString& IdNum) {
    try {
        const QString sql =
            QStringLiteral("SELECT TOP 1 1 AS OpenTank FROM STATION..tbOpenClosetank WHERE IDNum = ? AND Status = 1");
        const db::Params params{Trim(IdNum)};
        return !Db().OpenGuarding(sql, params).Eof();
    } catch (const std::exception& e) {
        // Unknown is treated as open: a second tank is refused rather than handed out unseen.
        ShowErrorMessage(e);
        return true;
    }
}

} // namespace billing

bool frmCharge::IsTankItem(const QString& dept, const QString& code) const {
    const QString tank = clsParameters::Shared().OXTankItemCode;
    return AllowOpenCloseTank && Trim(dept) == u"OX" && !tank.isEmpty() && Trim(code) == tank;
}

bool frmCharge::IsTankListRow(int row) const {
    if (row < 1 || row >= mshflexList->Rows()) return false;
    const QString tank = clsParameters::Shared().OXTankItemCode;
    return Trim(mshflexList->TextMatrix(row, kListDept)) == u"OX" && !tank.isEmpty() &&
           Trim(mshflexList->TextMatrix(row, kListCode)) == tank;
}

void frmCharge::OpenOxygenTank(int row) {
    db::Connection& c = Db();
    const QString idNum = txtId->text();
    // Checked again inside the save: another workstation may have opened one since the item was entered.
    if (!c.OpenLocked(QStringLiteral("SELECT TOP 1 1 AS OpenTank FROM STATION..tbOpenClosetank WHERE IDNum = ? AND "
                                     "Status = 1"),
                      {Trim(idNum)})
             .Eof())
        throw TankStillOpen{};
    c.Execute(QStringLiteral("Station..sp_OpenCloseTank ?, ?, ?, ?, ?, ?, ?"),
              {StationCode, txtPno->text(), idNum, Cell(row, colCode), ServerNow,
               Trim(ValidatedUserID), QStringLiteral("0")});
    // Only the record just opened takes this slip.
    c.Execute(QStringLiteral("Update Station..tbOpenClosetank Set Refnum = ?, Quantity = ?, Amount = ? Where IDNum = ? "
                             "And Status = 1 And ISNULL(Refnum, '') = ''"),
              {SlipNumber, Val(Cell(row, colQty)), Val(Cell(row, colUnitPrice)), idNum});
    if (clsParameters::Shared().PipeOXNoInitialCharge) {
        // The tank's line this save has just posted under its slip, read back through the lock before it is zeroed.
        c.OpenLocked(
            QStringLiteral("SELECT ReferenceNum FROM Station..tbNurseLogBook WHERE IDNum = ? And ReferenceNum = ? "
                           "and ItemID = ?"),
            {idNum, SlipNumber, Cell(row, colCode)});
        c.Execute(QStringLiteral("Update Station..tbNurseLogBook Set Amount = 0 Where IDNum = ? And ReferenceNum = ? "
                                 "and ItemID = ?"),
                  {idNum, SlipNumber, Cell(row, colCode)});
        c.Execute(QStringLiteral("Update Billing..tbBillDailyBill Set Amount = 0 Where IDNum = ? And RefNum = ? and "
                                 "ItemID = ?"),
                  {idNum, SlipNumber, Cell(row, colCode)});
    }
    ++tanksOpened_;
}

bool frmCharge::TankRecordExists(const QString& slip, const QString& IdNum) {
    try {
        return !Db().Open(QStringLiteral("Select TOP 1 1 AS Tank from STATION..tbOpenClosetank WHERE IDNUM = ? and "
                                         "Refnum = ?"),
                          {IdNum, slip})
                    .Eof();
    } catch (const std::exception&) {
        return false;
    }
}

bool frmCharge::IsTankClosed(const QString& slip, const QString& IdNum, bool silent) {
    try {
        const bool open = !Db().Open(QStringLiteral("Select TOP 1 1 AS Tank from STATION..tbOpenClosetank WHERE "
                                                    "IDNUM = ? and Refnum = ? and Status = 1"),
                                     {IdNum, slip})
                               .Eof();
        if (open) return false;
        if (!silent)
            TankNotify(QStringLiteral("Sorry, this tank is already closed."), ui::Icon::Critical,
                       QStringLiteral("Warning"));
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
}

void frmCharge::MarkTankRows() {
    if (!AllowOpenCloseTank || mshflexList->Rows() < 2) return;
    // The admission's tank records read once: per slip, whether one of its records is still open.
    QHash<QString, bool> openBySlip;
    try {
        for (db::Recordset rs = Db().Open(QStringLiteral("Select ISNULL(Refnum, '') AS Refnum, Status From "
                                                         "STATION..tbOpenClosetank WHERE IDNUM = ?"),
                                          {txtId->text()});
             !rs.Eof(); rs.MoveNext()) {
            const QString slip = rs.Fields(QStringLiteral("Refnum")).Text().toUpper();
            openBySlip[slip] = openBySlip.value(slip) || Val(rs.Fields(QStringLiteral("Status")).Text()) == 1;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    for (int r = 1; r < mshflexList->Rows(); ++r) {
        if (!IsTankListRow(r) || Trim(mshflexList->TextMatrix(r, kListUser)) == u"AUTO" ||
            Val(mshflexList->TextMatrix(r, kListQty)) <= 0)
            continue;
        const auto found = openBySlip.constFind(mshflexList->TextMatrix(r, kListSlip).toUpper());
        if (found == openBySlip.constEnd()) continue;
        const quint32 colour = *found ? kTankOpenColour : kTankClosedColour;
        for (int c = 0; c < mshflexList->Cols(); ++c)
            mshflexList->SetCellBackColor(r, c, colour);
    }
}

void frmCharge::cmdCloseTank_Click() {
    const int row = mshflexList->Row();
    if (!IsTankListRow(row)) {
        TankNotify(QStringLiteral("Please select oxygen tank to close."), ui::Icon::Information,
                   QStringLiteral("Notification"));
        return;
    }
    // The tank's line as she is asked about it: the list may be read again before she has validated.
    const std::optional<billing::PostedLine> line = billing::PickPostedLine(*mshflexList, row);
    if (!line) return;
    const QString slip = line->Cell(kListSlip), idNum = txtId->text();
    if (IsTankClosed(slip, idNum, false)) return;
    if (ui::MsgBox(QStringLiteral("Are you sure you want to close this tank?"), ui::Buttons::YesNo,
                   QStringLiteral("Confirmation"), ui::Icon::Information, ui::Answer::No) != ui::Answer::Yes)
        return;
    if (validation::AskUser().isEmpty()) return;
    enum class Tank { Closed, ClosedElsewhere, Gone, LineChanged } outcome = Tank::ClosedElsewhere;
    try {
        // The consumption and the closing are one: a failure leaves the tank open and uncharged, and a second
        // press computes it once.
        db::Transaction transaction(Db());
        // The tank she was asked about, read through the lock: a closing at another station waits for this one.
        const db::Recordset tank = Db().OpenLocked(
            QStringLiteral("SELECT RefNum, Status FROM Station..tbOpenCloseTank WHERE IDNum = ? AND RefNum = ?"),
            {idNum, slip});
        if (tank.Eof()) {
            outcome = Tank::Gone;
        } else if (!billing::LineStillListed(*line, txtPno->text(), idNum)) {
            outcome = Tank::LineChanged;
        } else {
            // The admission's open tanks, whose pipe oxygen is computed: read through the lock as well.
            Db().OpenLocked(
                QStringLiteral("SELECT RefNum, Status FROM Station..tbOpenCloseTank WHERE IDNum = ? AND Status = 1"),
                {idNum});
            Db().Execute(QStringLiteral("Station..Nurse_ComputePipeOxygen ?"), {idNum});
            if (Db().Execute(QStringLiteral("Update Station..tbOpenCloseTank Set CloseBy = ?, Status = '0', "
                                            "ClosingTime = GETDATE() Where IDNum = ? and RefNum = ? And Status = 1"),
                             {ValidatedUserID, idNum, slip}) > 0) {
                transaction.Commit();
                outcome = Tank::Closed;
            }
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    RefreshServerDate();
    switch (outcome) {
    case Tank::Closed:
        TankNotify(QStringLiteral("Tank successfully closed."), ui::Icon::Information, QStringLiteral("Notification"));
        cmdCloseTank->setEnabled(false);
        break;
    case Tank::ClosedElsewhere:
        // Closed at another workstation since the list was read.
        TankNotify(QStringLiteral("Sorry, this tank is already closed."), ui::Icon::Critical,
                   QStringLiteral("Warning"));
        break;
    case Tank::Gone:
        TankNotify(QStringLiteral("This tank is no longer on file: another station deleted it after you were asked. "
                                  "Nothing was closed."),
                   ui::Icon::Exclamation, QStringLiteral("Notification"));
        break;
    case Tank::LineChanged:
        TankNotify(QStringLiteral("The charge of this tank was changed at another station after you were asked; the "
                                  "tank was not closed. What is on file now is shown again: look at the change before "
                                  "you close it."),
                   ui::Icon::Exclamation, QStringLiteral("Notification"));
        break;
    }
    Get_Charges();
}

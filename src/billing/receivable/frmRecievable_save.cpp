// Posting late charges, revoking a posted line and printing the slip again. A save checks every row before it asks
// anything and posts the whole grid under one charge-slip number in one transaction; a revocation checks the line
// again inside its transaction, so two stations never revoke one line twice.
#include "billing/ChargeLines.h"
#include "billing/ChargeWindowParts.h"
#include "billing/SlipInSave.h"
#include "billing/receivable/frmRecievable.h"
#include "components/FamilyComponents.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Charging.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/UserRights.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"
#include "shell/mdiICUMenu.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace modGlobals;
using text::Trim;
using text::Val;

namespace late_posting {

using billing::Notify;

// The site code is trimmed and compared without regard to case, so " brav " counts as well. SlipOf
// asks this to choose the layout and, with it, the order of the values.
bool IsBrav() {
    return Trim(SiteCode).compare(QStringLiteral("BRAV"), Qt::CaseInsensitive) == 0;
}

} // namespace late_posting

bool frmRecievable::HasDuplicateItems() const {
    return billing::HasDuplicateLines(*mshflexEntry);
}

// The tests run in a fixed order and stop at the first that fails, after telling the nurse why: a
// lone blank row, a description without quantity, a grid with no description at all, duplicates,
// and last RowsReadyToPost on the entry rows. Nothing is written here, so a false result leaves
// the charges as they were typed.
bool frmRecievable::SaveChecks() {
    const int last = mshflexEntry->Rows() - 1;
    // Row 0 holds the headings, so the last row number equals the number of entry rows. A value of
    // 1 means the grid has a single entry row, and if that row does not qualify there is nothing
    // to save.
    if (last == 1 && !entry->QualifiedRow(1)) {
        late_posting::Notify(QStringLiteral("Can't save a blank charge. Enter a charge first."), ui::Icon::Exclamation);
        mshflexEntry->setFocus();
        return false;
    }
    QString descriptions;
    for (int row = 1; row <= last; ++row) {
        // Only a row with a description needs a quantity. A row with neither passes this test,
        // because a blank row between or after filled ones is no mistake; the joined descriptions
        // decide below whether the grid holds anything.
        if (!Cell(row, colDescription).isEmpty() && Cell(row, colQty).isEmpty()) {
            late_posting::Notify(QStringLiteral("Please enter quantity to request for ") + ui::Isolated(Cell(row, colDescription)) +
                                 QStringLiteral("."));
            txtEntry->hide();
            txtEntry->clear();
            return false;
        }
        // The descriptions are strung together only to ask one question after the loop: three
        // blank rows join to an empty text and are refused, while one filled row among them is
        // enough to go on.
        descriptions += Cell(row, colDescription);
    }
    if (Trim(descriptions).isEmpty()) {
        late_posting::Notify(QStringLiteral("Can't save a blank charge! Please enter charges first."),
                             ui::Icon::Exclamation);
        mshflexEntry->setFocus();
        return false;
    }
    if (HasDuplicateItems()) {
        late_posting::Notify(QStringLiteral("Please double-check list for duplicate items."));
        return false;
    }
    return billing::RowsReadyToPost(*entry);
}

// Writes one grid row under the number in SlipNumber and belongs inside the transaction of
// PostLateCharges, after the number is taken and ServerNow is refreshed. An exception from here
// ends the whole save, so the rows written before it are given up too.
void frmRecievable::PostRow(int row) {
    db::Connection& c = Db();
    const QString dept = Cell(row, colDept), code = Cell(row, colCode), description = Cell(row, colDescription);
    const QString qty = Cell(row, colQty), amount = Cell(row, colAmount), location = Cell(row, colLocation);
    // An admission number that ends in B, in either case, is an out-patient's: "1234B" gives O and
    // "1234" gives I. PostLateCharges makes the same test to choose the patient table, so the two
    // have to change together.
    const QString type =
        Trim(txtId->text()).endsWith(u'B', Qt::CaseInsensitive) ? QStringLiteral("O") : QStringLiteral("I");
    // The location decides the path. A row that names one goes through TakeStock and then the
    // charge print procedure; a row without one is a single append to the charges, with the slip
    // number and the AR code among its values.
    if (!Trim(location).isEmpty()) {
        billing::StockLine line = billing::RowStockLine(*mshflexEntry, row, txtPno->text(), txtId->text(),
                                                        txtRoom->text(), SlipNumber, ValidatedUserID);
        // RowStockLine is not handed the patient type, so it is set here, before TakeStock
        // receives the line.
        line.patientType = type;
        billing::TakeStock(Catalogue(), line);
        c.Execute(QStringLiteral("STATION..sp_ICU_SaveChargePrint ?, ?, ?, ?, ?"),
                  {code, amount, qty, dept, description});
    } else {
        c.Execute(QStringLiteral("STATION..Nurse_AppendCharging ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                  {txtPno->text(), txtId->text(), code, amount, qty, ServerNow, dept,
                   QStringLiteral("X"), ValidatedUserID, description, type, QStringLiteral("D"), txtRoom->text(),
                   QStringLiteral("ICU"), QStringLiteral(" "), Trim(SlipNumber), Trim(Cell(row, colARCode))});
    }
    // The oxygen reading comes on top of the charge already written by either path, and only for
    // department OX with a PSI above zero. With a PSI of 0 the row is charged as usual and no
    // reading is saved.
    if (Trim(dept) == u"OX" && Val(Trim(Cell(row, colPSI))) > 0)
        billing::SaveOxygenReading(*mshflexEntry, row, txtId->text(), SlipNumber, ValidatedUserID);
}

// The checks and both questions come before any transaction is opened, so no other station waits
// while the nurse reads them. A no to either question, or an exception on the way, ends the save
// with nothing written. PostLateCharges stands outside this try because it reports its own
// failures.
bool frmRecievable::SaveLateCharges() {
    try {
        if (!SaveChecks()) return false;
        if (ui::MsgBox(QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                                      "Department Code and the Item Code of the Procedure/Item.\n\rDo you want to "
                                      "proceed in saving this charge(s)?"),
                       ui::Buttons::YesNo, QStringLiteral("Important Message"),
                       ui::Icon::Information) != ui::Answer::Yes)
            return false;
        if (!validation::AskUserUntilAccepted(QStringLiteral(
                "Selected charge(s) will not be saved! \r\nAre you sure you want to save this Charge(s)?")))
            return false;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    return PostLateCharges();
}

// Inside one transaction it checks the account, takes the slip number, posts the rows, clears the
// late charge flag and lays the slip; after the commit it resets the form, shows the slip and
// reads the list again. False means nothing was posted, and the grid is left for another try. Once
// the commit is through the result is true, even if the label at the end can't be refreshed.
bool frmRecievable::PostLateCharges() {
    QString when;
    billing::SlipInSave slipPrint;
    QString slipLayout;
    try {
        // Off while the save runs, so that a second click can't start another. The paths below
        // that return false turn it on again, and a new early return has to do the same.
        Command1[0]->setEnabled(false);
        RefreshServerDate();
        // Taken from the server time just refreshed, the same ServerNow that PostRow writes for
        // rows without a location, so the printed slip and those charges carry one time.
        when = text::FormatDateTime(ServerNow);
        // A refusal found inside the save is told once its transaction has let the other stations' saves go.
        QString refusal;
        {
            db::Transaction transaction(Db());
            // The account was open to late charges when the patient was picked; billing may have invoiced it since.
            const bool open = CheckReceivableUpdate(txtId->text());
            // The number is asked for only when the account is still open, so a refused account
            // uses none up. Without a number the save is refused as well, and SlipNumber keeps its
            // former value.
            const auto slip = open ? billing::TakeChargeSlipNumber(billing::SlipForm::Plain) : std::nullopt;
            if (!open) {
                refusal = QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! \r\n "
                                         "Please contact Accounts Receivable Section.");
            } else if (!slip) {
                refusal = billing::NoChargeSlipNumberMessage();
            } else {
                SlipNumber = *slip;
                // Rows that CompleteRow does not accept, such as a blank one at the end, are
                // passed over without a message; what the nurse had to be told was told by
                // SaveChecks.
                for (int row = 1; row < mshflexEntry->Rows(); ++row)
                    if (entry->CompleteRow(row)) PostRow(row);
                const bool outPatient = Trim(txtId->text()).endsWith(u'B', Qt::CaseInsensitive);
                // The flag is cleared in the same transaction as the rows, so it can't read 0 for
                // charges that were rolled back.
                Db().Execute(outPatient ? QStringLiteral("Update Patient_Data..tbOutPatient Set LateCharges = 0 "
                                                         "Where IDNum = ?")
                                        : QStringLiteral("Update Patient_Data..tbPatient Set LateCharges = 0 Where "
                                                         "IDNum = ?"),
                             {Trim(txtId->text())});
                // Laid before the commit, so an exception while preparing the slip undoes the
                // charges too. Showing it waits until the transaction is over, because a preview
                // may stay open for long.
                if (PrintChargeSlip) {
                    const SlipChoice printed = SlipOf(SlipNumber, when, ValidatedUserName, ValidatedUserID, false);
                    slipLayout = printed.layout;
                    slipPrint.Lay(printed.layout, printed.parameters);
                }
                transaction.Commit();
            }
        }
        // A refusal means Commit was not reached, so leaving the block above has already dropped
        // whatever the transaction held.
        if (!refusal.isEmpty()) {
            billing::Notify(refusal);
            Command1[0]->setEnabled(true);
            return false;
        }
    } catch (const components::StockShort& shortOf) {
        // The stock was taken at another station meanwhile; nothing of this save was posted.
        billing::Notify(billing::StockShortText(QStringLiteral("The late charges were not posted."), shortOf));
        Command1[0]->setEnabled(true);
        return false;
    } catch (const std::exception& e) {
        // Nothing was posted: the grid stays as it was for another try.
        ShowErrorMessage(e);
        Command1[0]->setEnabled(true);
        return false;
    }
    // The charges are committed from here on. The text for a failed print below reads SlipNumber
    // after this reset, so a number cleared in Form_Load would be missing from it.
    Form_Load();
    txtEntry->setFocus();
    if (PrintChargeSlip)
        slipPrint.Show(slipLayout, QStringLiteral("Print ChargeSlip"),
                       QStringLiteral("The late charges were posted under charge slip ") + Trim(SlipNumber) +
                           QStringLiteral(", but the slip could not be printed. Reprint it from the list of charges."));
    Get_Charges();
    // This refresh has its own try because the charges are already posted. Returning false for a
    // label would invite the nurse to save again and post them twice.
    try {
        if (auto* menu = ui::Forms::Find<mdiICUMenu>()) RefreshNextChargeSlipLabel(*menu->lblCS[1]);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    return true;
}

// Returns the layout together with its values, which are matched by position, so a value can't be
// moved or dropped without changing the report. Only a reprint can raise a question here; a save
// calls this inside its transaction with reprint false and so holds nobody up.
frmRecievable::SlipChoice frmRecievable::SlipOf(const QString& slip, const QString& when, const QString& user,
                                                const QString& userCode, bool reprint) {
    if (late_posting::IsBrav() && reprint)
        // In the layout's own order, as the charge window fills it: the posting's date twice, then room, doctor and
        // the window's patient's company.
        return {QStringLiteral("Charge_Slip_Discount.RPT"),
                {slip, txtPno->text(), GetOldHospNum(txtPno->text()), txtPatient->text(), txtAge->text(),
                 txtSex->text(), Patient.PayLabel, txtId->text(), when, when, txtRoom->text(), txtDoctor1->text(),
                 Patient.Company}};
    // A first print at this site takes date and time separately from ServerNow and leaves "when"
    // and the user's name unused. It relies on PostLateCharges having refreshed ServerNow just
    // before.
    if (late_posting::IsBrav())
        return {QStringLiteral("Charge_Slip.RPT"),
                {slip, text::FormatDate(ServerNow), txtPatient->text(), txtId->text(), txtPno->text(),
                 txtRoom->text(), text::FormatTime(ServerNow), QString(), StationDescription}};
    QString layout = QStringLiteral("Charge_Slip_New.RPT");
    // The paper question is asked only for a reprint and only while ICUNoPreprinted is off. Yes
    // keeps the preprinted layout; any other answer turns to the blank form. With ICUNoPreprinted
    // on, a reprint keeps Charge_Slip_New.RPT without asking.
    if (reprint && !ICUNoPreprinted &&
        ui::MsgBox(QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"), ui::Buttons::YesNo,
                   QStringLiteral("Confirmation"), ui::Icon::Information) != ui::Answer::Yes)
        layout = QStringLiteral("Charge_Slip_BlankForm.RPT");
    // Age and sex share one value, such as "45 / F". The user fills three: the name, the code in
    // brackets before the name, as in "(123) " and the name, and the name again.
    return {layout,
            {slip, txtPatient->text(), txtPno->text(),
             Trim(txtAge->text()) + QStringLiteral(" / ") + Trim(txtSex->text()), Patient.Membership, Patient.Company,
             txtRoom->text(), txtId->text(), when, when, txtDoctor2->text(), Patient.AdmType, user,
             QStringLiteral("(") + Trim(userCode) + QStringLiteral(") ") + user, user,
             reprint ? QStringLiteral("REPRINTED COPY") : QStringLiteral("ORIGINAL COPY")}};
}

// Works from the selected row of the list, with the slip number in column 6 and the posting date
// in column 7. Row 0 is the heading, and below 1 there is no charge to print.
void frmRecievable::ReprintChargeSlip() {
    const int r = mshflexList->Row();
    if (r < 1) return;
    try {
        if (!PrintChargeSlip) {
            late_posting::Notify(QStringLiteral("Sorry, printing is disabled. Please notify your IT department."));
            return;
        }
        const QString slip = Trim(mshflexList->TextMatrix(r, 6));
        const auto posted = text::ParseDateTime(Trim(mshflexList->TextMatrix(r, 7)));
        // A date that can't be parsed is printed as the list shows it rather than left out.
        const QString when = posted ? text::FormatDateTime(*posted) : Trim(mshflexList->TextMatrix(r, 7));
        // Chosen before the transaction opens, because SlipOf may ask which paper to use and no
        // station should wait for that answer. Without a current user the name and code are blank.
        const SlipChoice chosen = SlipOf(slip, when, CurrentUser ? CurrentUser->EmployeeName : QString(),
                                         CurrentUser ? CurrentUser->EmployeeCode : QString(), true);
        // The print table is prepared for this slip and read back in one transaction, as a save's slip is.
        billing::SlipInSave reprint;
        {
            db::Transaction transaction(Db());
            Db().Execute(QStringLiteral("STATION..sp_ICU_ReprintChargeSlip ?"), {slip});
            reprint.Lay(chosen.layout, chosen.parameters);
            transaction.Commit();
        }
        reprint.Show(chosen.layout, QStringLiteral("Reprint ChargeSlip"),
                     QStringLiteral("The charge slip ") + slip + QStringLiteral(" could not be printed."));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// The line is compared with what the slip still charges, the nurse confirms and gives a reason,
// rights and any supervisor's consent are checked, and only then does a transaction test the line
// again and write the reversal. True is returned only after that commit; the exits before it have
// written nothing to the charges.
bool frmRecievable::RevokeCharge() {
    // Kept as the nurse sees it when she picks it: what is revoked is this line, whatever the list shows later.
    auto picked = billing::PickPostedLine(*mshflexList, mshflexList->Row());
    if (!picked) return false;
    // A reference into the picked line, so the charged figures set below are the ones the later
    // check inside the transaction compares.
    billing::PostedLine& line = *picked;
    // A column of -1 reads as empty. That lets the optional package and dosage be asked for like
    // any other column, without a test at each use.
    const auto L = [&](int col) { return col >= 0 ? line.Cell(col) : QString(); };
    // The line's package and dosage, where the list has those columns.
    const int listPackage = line.row.Cols() > billing::postedPackage ? billing::postedPackage : -1;
    // Columns count from 0, so column n exists only when the list has more than n of them.
    const int listDosage = line.row.Cols() > billing::postedDosage ? billing::postedDosage : -1;
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(true);
    const QString question = QStringLiteral("Selected charge(s) will not be cancelled! \r\nAre you sure you want to "
                                            "revoke ") +
                             L(3) + QStringLiteral("?");
    const QString alreadyZero = QStringLiteral("Can't cancel these Charges. The Total Amount is already zero.");
    try {
        // A line the slip does not hold is revoked as listed; one with nothing left on it is refused.
        const bool onSlip = billing::ReadStillCharged(line, txtId->text());
        // Without a slip line the listed figures stand for what is charged. Otherwise the figures
        // come from the slip: of 10 listed with 6 still charged, the nurse is told that only part
        // is left and goes on with 6; with an amount of zero or less she is turned away.
        if (!onSlip) {
            line.chargedQuantity = line.quantity;
            line.chargedAmount = line.amount;
        } else if (line.chargedAmount <= 0) {
            late_posting::Notify(alreadyZero, ui::Icon::Critical);
            return false;
        } else if (!line.WholeLine()) {
            late_posting::Notify(billing::PartlyChargedText(line));
        }
        if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke this charge?"), ui::Buttons::YesNo,
                       QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
            return false;
        if (!validation::AskUserUntilAccepted(question, validation::ValidationMode::Cancellation)) return false;
        if (!HasUserRight(QStringLiteral("22"), ValidatedUserID)) {
            late_posting::Notify(QStringLiteral("Sorry, you don't have access right to cancel charge(s)."));
            return false;
        }
        // The reason typed by the nurse stays the reason; a supervisor's consent is recorded as the supervisor.
        const QString reason = Trim(ValidationRemarks);
        // Reason and user are copied before the supervisor is asked, since that question may
        // overwrite the shared validation values. ValidatedUserID is put back from this copy
        // afterwards.
        const QString revokedBy = ValidatedUserID;
        QString supervisor;
        if (AllowSupervisorCancelCharges) {
            if (!validation::AskSupervisorUntilAccepted(question)) return false;
            supervisor = Trim(SupervisorID);
        } else {
            // Cleared so that the consent given for an earlier revocation does not linger in the
            // shared value. What is recorded is the local supervisor, which stays empty here.
            SupervisorID.clear();
        }
        ValidatedUserID = revokedBy;
        // What is still charged on the line as the nurse confirmed it: never more than was charged after returns.
        const double qty = line.chargedQuantity, amount = line.chargedAmount;
        // The reversal: a medicine or supply back on the stock card with its bill adjustment and package, any
        // other line through the charge update.
        const auto writeReversal = [&] {
            RefreshServerDate();
            const QString arCode = GetARCode(L(1), QStringLiteral("ICU"), QStringLiteral("2"));
            if (line.StockLine()) {
                billing::StockLine back;
                back.hospNum = txtPno->text();
                back.idNum = txtId->text();
                back.itemCode = L(2);
                back.transDate = ServerNow;
                back.slipNumber = L(6);
                // Both figures are turned negative, since the line goes through the same TakeStock
                // that posts a charge: 6 pieces at 120.00 become -6 and -120.00.
                back.quantity = -qty;
                back.amount = -amount;
                back.userID = revokedBy;
                back.dosageID = L(listDosage);
                back.location = L(9);
                back.roomID = txtRoom->text();
                back.patientType = ReceivablePatientType;
                back.revocation = true;
                billing::TakeStock(Catalogue(), back);
                // The adjustment carries the same negative figures, and also the supervisor and
                // the reason, which the stock line was not given.
                Db().Execute(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo ?, ?, ?, ?, ?, ?, ?, ?"),
                             {Trim(txtId->text()), billing::StockKind(L(9)), Trim(L(2)), -amount, supervisor, -qty,
                              L(6), reason});
                // The newest stock card row of this patient, item and slip that has no package yet
                // is the one just written, hence the descending order. It is read locked, within
                // the same transaction, and if none is found no row is changed.
                if (!Trim(L(listPackage)).isEmpty()) {
                    // The reversal just written takes the package of the line it revokes.
                    const db::Recordset rs = Db().OpenLocked(
                        QStringLiteral("SELECT TOP 1 SequenceNumber FROM INVENTORY..tbInvStockcard WHERE IDNum = ? and "
                                       "ItemId = ? and RefNum = ? and Isnull(PackageID,'') = '' ORDER BY "
                                       "SequenceNumber DESC"),
                        {Trim(txtId->text()), Trim(L(2)), Trim(L(6))});
                    if (!rs.Eof())
                        Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStockcard SET PackageID = ? WHERE "
                                                    "SequenceNumber = ?"),
                                     {Trim(L(listPackage)), rs.Fields(QStringLiteral("SequenceNumber")).Value()});
                }
            } else {
                // If the listed date can't be parsed, its text is passed on as it stands.
                const auto posted = text::ParseDateTime(L(7));
                const QString room =
                    ReceivablePatientType == u"I" ? record_->Admission().Room.RoomID : QStringLiteral("OPD/ER");
                // Here quantity and amount are not negated as for stock; they go through
                // ListNumber, together with the listed text.
                Db().Execute(
                    QStringLiteral("STATION..Nurse_UpdateCharging ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                    {txtPno->text(), txtId->text(), L(2), billing::ListNumber(L(5), amount),
                     billing::ListNumber(L(4), qty), posted ? QVariant(*posted) : QVariant(L(7)), L(1), revokedBy,
                     ReceivablePatientType, QStringLiteral("C"), room, L(6), arCode, supervisor, reason});
            }
        };
        std::optional<QString> refused;
        {
            db::Transaction transaction(Db());
            // Checked again as the writer: another station may have revoked, returned or changed the line
            // meanwhile; one the slip does not hold is revoked only as it was listed. The nurse is told once the
            // transaction has let the other stations' saves go.
            refused = onSlip ? billing::ConfirmedLineChanged(line, txtPno->text(), txtId->text())
                             : billing::ListedLineChanged(line, txtPno->text(), txtId->text());
            if (!refused) {
                writeReversal();
                transaction.Commit();
            }
        }
        // TakenBackElsewhereText is compared by its wording to recognise that one refusal and give
        // it a fuller opening. Both texts have to come from that function, or the match fails and
        // the plain refusal is shown.
        if (refused) {
            late_posting::Notify(*refused == billing::TakenBackElsewhereText(line)
                                     ? billing::TakenBackElsewhereText(line, QStringLiteral("Can't cancel these Charges."))
                                     : *refused,
                                 ui::Icon::Critical);
            // The refusal means the list no longer shows what is charged, so it is read again
            // before the nurse picks another line.
            Get_Charges();
            return false;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    Get_Charges();
    return true;
}

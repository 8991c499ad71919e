// The charge slip: its lines kept under the slip's number while the save posts, and the slip printed on the
// layout the site uses, at the end of the save or again from the posted list.
#include "billing/charges/frmCharge.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"

#include <QLineEdit>
#include <QPushButton>

using namespace modGlobals;
using text::Trim;

namespace {

bool AtDiscountSite() {
    return Trim(SiteCode).compare(QStringLiteral("BRAV"), Qt::CaseInsensitive) == 0;
}

} // namespace

void frmCharge::AddSlipPrintLine(int row) {
    Db().Execute(QStringLiteral("STATION..sp_ICU_SaveChargePrint ?, ?, ?, ?, ?"),
                 {Cell(row, colCode), Cell(row, colAmount), Cell(row, colQty), Cell(row, colDept),
                  Cell(row, colDescription)});
}

QVariantList frmCharge::SlipParameters(const QString& slip, const QString& postedOn, const QString& printedBy,
                                       const QString& postedBy, const QString& signedBy,
                                       const QString& copyMark) const {
    if (AtDiscountSite())
        return {slip,
                txtPno->text(),
                GetOldHospNum(txtPno->text()),
                txtPatient->text(),
                txtAge->text(),
                txtSex->text(),
                Patient.PayLabel,
                txtId->text(),
                postedOn,
                postedOn,
                txtRoom->text(),
                txtDoctor1->text(),
                Patient.Company};
    return {slip,
            txtPatient->text(),
            txtPno->text(),
            Trim(txtAge->text()) + QStringLiteral(" / ") + Trim(txtSex->text()),
            Patient.Membership,
            Patient.Company,
            txtRoom->text(),
            txtId->text(),
            postedOn,
            postedOn,
            txtDoctor2->text(),
            Patient.AdmType,
            printedBy,
            postedBy,
            signedBy,
            copyMark};
}

QStringList frmCharge::SlipLayouts() const {
    if (AtDiscountSite()) return {QStringLiteral("Charge_Slip_Discount.RPT")};
    if (ICUNoPreprinted) return {QStringLiteral("Charge_Slip_BlankForm.RPT")};
    return {QStringLiteral("Charge_Slip_New.RPT"), QStringLiteral("Charge_Slip_BlankForm.RPT")};
}

QString frmCharge::ChooseSlipLayout(bool reprint) const {
    const QStringList layouts = SlipLayouts();
    if (layouts.size() == 1) return layouts.front();
    return ui::MsgBox((reprint ? QStringLiteral("Reprint") : QStringLiteral("Print")) +
                          QStringLiteral(" Charge Slip! [YES] Preprinted Form [NO] Blank Paper"),
                      ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Information,
                      ui::Answer::No) == ui::Answer::Yes
               ? layouts.front()
               : layouts.back();
}

void frmCharge::LayChargeSlip() {
    slip_ = billing::SlipInSave();
    if (!PrintChargeSlip) return;
    const QString now = text::FormatDateTime(ServerNow);
    const QVariantList parameters =
        SlipParameters(SlipNumber, now, ValidatedUserName,
                       QStringLiteral("(") + Trim(ValidatedUserID) + QStringLiteral(") ") + ValidatedUserName,
                       ValidatedUserName, QStringLiteral("ORIGINAL COPY"));
    // The paper is asked for after the commit: each layout she may choose is read now.
    for (const QString& layout : SlipLayouts())
        slip_.Lay(layout, parameters);
}

void frmCharge::PrintChargeSlipReport() {
    if (!PrintChargeSlip) return;
    // The charges are posted; a slip that cannot be printed now can be printed again from the list.
    slip_.Show(ChooseSlipLayout(false), QStringLiteral("Print ChargeSlip"),
               QStringLiteral("The charges were posted under charge slip ") + Trim(SlipNumber) +
                   QStringLiteral(", but the slip could not be printed. Reprint it from the list of charges."));
}

void frmCharge::cmdOption_Click(int Index) {
    if (Index != 0) {
        mshflexList_DblClick();
        return;
    }
    if (!PrintChargeSlip) return;
    const int row = mshflexList->Row();
    if (row < 1 || row >= mshflexList->Rows()) return;
    try {
        const QString slip = Trim(mshflexList->TextMatrix(row, 6));
        QString postedOn = Trim(mshflexList->TextMatrix(row, 7));
        if (const auto when = text::ParseDateTime(postedOn)) postedOn = text::FormatDateTime(*when);
        const QString poster = Trim(mshflexList->TextMatrix(row, 10));
        const QString layout = ChooseSlipLayout(true);
        // The print table is prepared for this slip and read back in one transaction, as a save's slip is.
        billing::SlipInSave reprint;
        {
            db::Transaction transaction(Db());
            Db().Execute(QStringLiteral("STATION..sp_ICU_ReprintChargeSlip ?"), {slip});
            // The discount site's slip is filled in the order of the save's, so a reprint matches its layout.
            reprint.Lay(layout, SlipParameters(slip, postedOn, CurrentUser ? CurrentUser->EmployeeName : QString(),
                                               QStringLiteral("(") + Trim(mshflexList->TextMatrix(row, 8)) +
                                                   QStringLiteral(") ") + poster,
                                               poster, QStringLiteral("REPRINTED COPY")));
            transaction.Commit();
        }
        reprint.Show(layout, QStringLiteral("Reprint ChargeSlip"),
                     QStringLiteral("The charge slip ") + slip + QStringLiteral(" could not be printed."));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

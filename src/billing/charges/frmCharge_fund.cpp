/*
 * Offers the fund button of the charge window only while the patient's fund has a balance left,
 * and keeps the loaded figures for the click to show.
 */
#include "billing/charges/frmCharge.h"
#include "billing/modCDF.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"

#include <QLineEdit>
#include <QPushButton>

void frmCharge::LoadFundBalance() {
    // The fund is offered from the charge window at one site only; elsewhere the button stays hidden.
    if (modGlobals::SiteCode != u"BRAV" || text::Trim(txtId->text()).isEmpty()) return;
    bool remains = false;
    // Emptied first, so that a failed load leaves no earlier patient's figures for cmdCDF_Click to
    // show.
    FundFigures.clear();
    try {
        const modCDF::CdfFigures figures = modCDF::LoadCDFDetails(txtId->text(), txtPno->text());
        FundFigures = figures.ToInputs();
        remains = figures.BalanceRemains();
    } catch (const std::exception& e) {
        modGlobals::ShowErrorMessage(e);
    }
    cmdCDF->setEnabled(remains);
    cmdCDF->setVisible(remains);
}

void frmCharge::cmdCDF_Click() {
    if (FundFigures.isEmpty()) return;
    modCDF::ShowFundBalance(modCDF::CdfFigures::FromInputs(FundFigures));
}

// The stock reports of the unit: inventory movement of a location over a period, and the stock on hand.
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/DateValue.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/DialogAnswers.h"
#include "shell/ReportWrapper.h"
#include "shell/StationReports.h"
#include "shell/frmLocation.h"
#include "shell/frmReport.h"
#include "shell/frmStockMonitoring.h"
#include "shell/mdiICUMenu.h"

using namespace modGlobals;

namespace {

void mnuInventoryMonitoring_Click() {
    ui::ShowModal(*ui::Forms::Load<frmLocation>());
    if (InventoryLocationCode.isEmpty()) return;
    auto* prompt = ui::Forms::Load<frmReport>();
    prompt->setWindowTitle(QStringLiteral("Enter Report Date for Inventory Monitoring"));
    prompt->MonthlyMode(false);
    ui::ShowModal(*prompt);
    // A closed prompt ends the command: no movement is prepared for an empty period.
    if (ReportDateFrom.isEmpty()) return;
    Db().Execute(QStringLiteral("STATION..InventoryMonitoring ?, ?, ?"),
                 {InventoryLocationCode, text::DateValue(ReportDateFrom), text::DateValue(ReportDateTo)});
    OpenReportFile(ReportFilePath(QStringLiteral("rptMonitor.rpt")),
                   {InventoryLocationName, ReportDateFrom + QStringLiteral("-") + ReportDateTo, InventoryLocationCode});
    ShowReport(false, QStringLiteral("Inventory Monitoring"), false, false);
}

void mnuStockMonitoring_Click() {
    ui::ShowModal(*ui::Forms::Load<frmStockMonitoring>());
}

} // namespace

void RegisterInventoryReports(mdiICUMenu& menu) {
    menu.RegisterMenuCommand(QStringLiteral("mnuInventoryMonitoring"), mnuInventoryMonitoring_Click);
    menu.RegisterMenuCommand(QStringLiteral("mnuStockMonitoring"), mnuStockMonitoring_Click);
}

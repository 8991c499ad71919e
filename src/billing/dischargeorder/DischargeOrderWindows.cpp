#include "billing/BillingWindows.h"
#include "billing/dischargeorder/frmHBPS.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "core/modGlobals.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

namespace billing {

namespace {

// The chart's Discharge Order: the window reads its patient while it loads; a load that fails is the chart's
// common error message and the window does not open.
template <class T> void OpenLoaded(T* w) {
    try {
        w->Form_Load();
    } catch (const std::exception& e) {
        ui::Forms::Unload(w);
        modGlobals::ShowErrorMessage(e);
        return;
    }
    ui::ShowModal(*w);
    ui::Forms::Unload(w);
}

} // namespace

void RegisterDischargeOrders() {
    ui::RegisterWindow(QStringLiteral("frmHBPS"), [](const QVariantMap&) {
        OpenLoaded(ui::Forms::Load<frmHBPS>());
        return QVariantMap();
    });
    ui::RegisterWindow(QStringLiteral("frmHBPSCaseRate"), [](const QVariantMap& in) {
        auto* w = ui::Forms::Load<frmHBPSCaseRate>();
        w->SetIdNum(in.value(QStringLiteral("IdNum")).toString());
        w->SetPName(in.value(QStringLiteral("PName")).toString());
        OpenLoaded(w);
        return QVariantMap();
    });
}

} // namespace billing

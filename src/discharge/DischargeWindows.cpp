#include "discharge/DischargeWindows.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeMenu.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

namespace discharge {

void RegisterWindows() {
    ui::RegisterWindow(QStringLiteral("frmDischargeComm"), [](const QVariantMap&) {
        frmDischargeComm window;
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    });
    // The chart's Room Transfer button and F8: the window takes the chart's patient at load.
    ui::RegisterWindow(QStringLiteral("frmDischargeMenu"), [](const QVariantMap&) {
        frmDischargeMenu window;
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    });
}

} // namespace discharge

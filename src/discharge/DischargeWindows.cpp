#include "discharge/DischargeWindows.h"
#include "discharge/frmDischargeComm.h"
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
}

} // namespace discharge

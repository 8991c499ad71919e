#include "chart/ChartWindows.h"
#include "chart/MainWindowLink.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/frmInfo.h"

namespace chart {

void RegisterWindows() {
    frmFinal::RegisterResultLoads();
    // The patient list saves nothing: a name typed to find a patient is not kept.
    ui::RegisterWindow(QStringLiteral("frmSearch"), [](const QVariantMap&) {
        auto* list = ui::Forms::Find<frmSearch>();
        const bool shown = list != nullptr;
        if (!list) list = ui::Forms::Load<frmSearch>();
        ShowInMainWindow(list);
        if (shown) list->Form_Activate();
        return QVariantMap();
    }, ui::Closing::AtOnce);
    ui::RegisterWindow(QStringLiteral("frmInfo"), [](const QVariantMap&) {
        frmInfo info;
        ui::ShowModal(info);
        return QVariantMap();
    });
}

} // namespace chart

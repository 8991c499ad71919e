#include "chart/ChartWindows.h"
#include "chart/MainWindowLink.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "components/FamilyComponents.h"
#include "components/clsCurrentuser.h"
#include "components/clsSOA.h"
#include "core/modGlobals.h"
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
    // F10: the ICD lookup's own check, on every code (its answer is not used). It closes at once: its list is only
    // picked from, nothing typed into it is kept.
    ui::RegisterWindow(QStringLiteral("ValidateICDCode"), [](const QVariantMap&) {
        components::SharedICDSearch()->ValidateICDCode(QString(), QStringLiteral("Diagnosis"));
        return QVariantMap();
    }, ui::Closing::AtOnce);
    // F11 at sites with the billing's own statement: both objects made for this statement, released when it closes.
    // It closes at once: the statement is only read.
    ui::RegisterWindow(QStringLiteral("StatementOfAccount"), [](const QVariantMap& inputs) {
        if (!modGlobals::CurrentUser) return QVariantMap();
        std::shared_ptr<components::clsOpenConnection> connection;
        std::shared_ptr<components::clsSOA> statement;
        try {
            connection = components::CreateAs<components::clsOpenConnection>(QStringLiteral("Zembrach.clsOpenConnection"));
            statement = components::CreateAs<components::clsSOA>(QStringLiteral("Zembrach.clsSOA"));
        } catch (const components::CreateError&) {
            return QVariantMap();
        }
        components::ShowStatementOfAccount(*connection, *statement, *modGlobals::CurrentUser,
                                           inputs.value(QStringLiteral("AdmissionNumber")).toString().trimmed(),
                                           inputs.value(QStringLiteral("HospitalNumber")).toString().trimmed());
        return QVariantMap();
    }, ui::Closing::AtOnce);
    ui::RegisterWindow(QStringLiteral("frmInfo"), [](const QVariantMap&) {
        frmInfo info;
        ui::ShowModal(info);
        return QVariantMap();
    });
}

} // namespace chart

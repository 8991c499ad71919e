#include "nursing/NursingWindows.h"
#include "chart/MainWindowLink.h"
#include "core/modGlobals.h"
#include "nursing/frmCheckData.h"
#include "nursing/frmDoctors.h"
#include "nursing/frmFluid.h"
#include "nursing/frmHtWt.h"
#include "nursing/frmPostDiet.h"
#include "nursing/frmPrecautions.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

namespace nursing {

namespace {

// A chart's editor: loaded from the chart's header, then shown modally. A failure while it loads is the chart's
// common error message, and the editor does not open.
template <class T> void RegisterEditor(const char* name) {
    ui::RegisterWindow(QLatin1String(name), [](const QVariantMap&) {
        auto* w = ui::Forms::Load<T>();
        try {
            w->Form_Load();
        } catch (const std::exception& e) {
            ui::Forms::Unload(w);
            modGlobals::ShowErrorMessage(e);
            return QVariantMap();
        }
        ui::ShowModal(*w);
        return QVariantMap();
    });
}

} // namespace

void RegisterWindows() {
    RegisterEditor<frmHtWt>("frmHtWt");
    RegisterEditor<frmPostDiet>("frmPostDiet");
    RegisterEditor<frmCheckData>("frmCheckData");
    RegisterEditor<frmPrecautions>("frmPrecautions");
    ui::RegisterWindow(QStringLiteral("frmDoctors"), [](const QVariantMap& in) {
        auto* w = ui::Forms::Load<frmDoctors>();
        w->SMSMode = in.value(QStringLiteral("SMSMode")).toBool();
        w->IdNum = in.value(QStringLiteral("IdNum")).toString();
        w->PName = in.value(QStringLiteral("PName")).toString();
        w->Form_Load();
        w->Form_Activate();
        ui::ShowModal(*w);
        return QVariantMap();
    });
    ui::RegisterWindow(QStringLiteral("frmFluid"), [](const QVariantMap& in) {
        // Each sheet is a window of its own, on the patient it was opened for.
        auto* w = new frmFluid();
        ui::Forms::Add(w);
        w->SetPatient(in.value(QStringLiteral("HospNum")).toString(), in.value(QStringLiteral("lblID")).toString(),
                      in.value(QStringLiteral("lblPatient")).toString());
        w->Form_Load();
        chart::ShowInMainWindow(w);
        return QVariantMap();
    });
}

} // namespace nursing

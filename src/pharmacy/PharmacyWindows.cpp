#include "pharmacy/PharmacyWindows.h"

#include "chart/DepartmentGate.h"
#include "core/Validation.h"

#include "pharmacy/RequestEntry.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "pharmacy/frmRequestReprint.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

namespace pharmacy {

namespace {

// A request window: loaded anew at each opening with an empty grid, given the STAT bypass its opener allowed.
template <class Window> void RegisterRequestWindow(const QString& name) {
    // Its close box drops the rows without a question; its Close asks first.
    ui::RegisterWindow(name, [](const QVariantMap& inputs) {
        Window window;
        if (inputs.contains(QStringLiteral("BypassSupervisor")))
            window.SetStatBypass(inputs.value(QStringLiteral("BypassSupervisor")).toString(),
                                 inputs.value(QStringLiteral("BypassRemarks")).toString());
        else if (chart::IsStatBypassOpen()) // the chart's launcher opened it under a supervisor's STAT bypass
            window.SetStatBypass(modGlobals::SupervisorID, modGlobals::ValidationRemarks);
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap{{QStringLiteral("Saved"), window.Saved()}, {QStringLiteral("Key"), window.SavedKey()}};
    }, ui::Closing::AtOnce);
}

} // namespace

void RegisterWindows() {
    ui::RegisterWindow(QStringLiteral("frmPharmacyRequest"), [](const QVariantMap& inputs) {
        frmPharmacyRequest window;
        window.SetRevenue(inputs.value(QStringLiteral("SetRevenue")).toString());
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    });
    RegisterRequestWindow<frmPHEntry>(QStringLiteral("frmPHEntry"));
    RegisterRequestWindow<frmPHEntrywithDosage>(QStringLiteral("frmPHEntrywithDosage"));
    RegisterRequestWindow<frmPHEntrywithRouting>(QStringLiteral("frmPHEntrywithRouting"));
    // Opened by the chart's central-supply launcher, which runs the gate and the STAT bypass for "CS".
    RegisterRequestWindow<frmCSREntry>(QStringLiteral("frmCSREntry"));
    ui::RegisterWindow(QStringLiteral("frmRequestReprint"), [](const QVariantMap& inputs) {
        frmRequestReprint window;
        window.SetRevenueID(inputs.value(QStringLiteral("RevenueID")).toString());
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    });
}

} // namespace pharmacy

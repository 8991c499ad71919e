#include "pharmacy/PharmacyWindows.h"

#include "pharmacy/RequestEntry.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "pharmacy/frmRequestReprint.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

namespace pharmacy {

namespace {

// A request window: loaded anew at each opening with an empty grid, given the STAT bypass its opener allowed.
template <class Window> void RegisterRequestWindow(const QString& name) {
    ui::RegisterWindow(name, [](const QVariantMap& inputs) {
        Window window;
        window.SetStatBypass(inputs.value(QStringLiteral("BypassSupervisor")).toString(),
                             inputs.value(QStringLiteral("BypassRemarks")).toString());
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap{{QStringLiteral("Saved"), window.Saved()}, {QStringLiteral("Key"), window.SavedKey()}};
    });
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
    ui::RegisterWindow(QStringLiteral("frmRequestReprint"), [](const QVariantMap& inputs) {
        frmRequestReprint window;
        window.SetRevenueID(inputs.value(QStringLiteral("RevenueID")).toString());
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    });
}

} // namespace pharmacy

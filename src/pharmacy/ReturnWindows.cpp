/*
 * Makes the pharmacy's return and posted-list windows openable by name. Each registration gives
 * the registry a function that builds a window, copies the opener's named inputs into it, runs
 * Form_Load and shows it modally, then returns an empty map. The inputs must be in place before
 * Form_Load. The two return windows share one template, which catches a loading failure itself;
 * the others let it pass to whoever opened them.
 */
#include "pharmacy/ReturnWindows.h"
#include "core/modGlobals.h"
#include "pharmacy/frmListPosted.h"
#include "pharmacy/frmPendingReturnedItems.h"
#include "pharmacy/frmReturnER.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

namespace pharmacy {

namespace {

// Loads the window afresh with what its opener set, shows it modally; a failure while it loads is the common
// error message, and the window does not open.
template <class T> void RegisterReturn(const char* name, std::function<void(T&, const QVariantMap&)> prepare) {
    ui::RegisterWindow(QLatin1String(name), [prepare](const QVariantMap& inputs) {
        auto* w = ui::Forms::Load<T>();
        try {
            w->isCSRMode = inputs.value(QStringLiteral("isCSRMode")).toBool();
            w->PatientID = inputs.value(QStringLiteral("PatientID")).toString();
            // Without the key the value is 1; a text that is not a number gives 0.
            w->ReturnOrAdjustment = inputs.value(QStringLiteral("ReturnOrAdjustment"), 1).toInt();
            prepare(*w, inputs);
            w->Form_Load();
        } catch (const std::exception& e) {
            ui::Forms::Unload(w);
            modGlobals::ShowErrorMessage(e);
            return QVariantMap();
        }
        ui::ShowModal(*w);
        ui::Forms::Unload(w);
        return QVariantMap();
    }, ui::Closing::AsksItself);
}

} // namespace

void RegisterReturnWindows() {
    RegisterReturn<frmReturn>("frmReturn", [](frmReturn&, const QVariantMap&) {});
    RegisterReturn<frmReturnER>("frmReturnER", [](frmReturnER& w, const QVariantMap& inputs) {
        // The default serves only when the opener leaves LocationID out; an empty text that was
        // passed stays empty.
        w.ERLocationID = inputs.value(QStringLiteral("LocationID"), QStringLiteral("20")).toString();
        // Read when the window opens, not at registration, so it is the value of that moment.
        w.AdmissionID = modGlobals::CurrentIdNum;
    });
    // The admission's ledger and the emergency-room visit's, which names its dispensing location.
    for (const char* name : {"frmListPosted", "frmListPostedER"})
        ui::RegisterWindow(QLatin1String(name), [](const QVariantMap& inputs) {
            frmListPosted w;
            w.isCSRMode = inputs.value(QStringLiteral("isCSRMode")).toBool();
            w.IdNum = inputs.value(QStringLiteral("IdNum")).toString();
            w.LocationID = inputs.value(QStringLiteral("LocationID")).toString();
            w.Form_Load();
            ui::ShowModal(w);
            return QVariantMap();
        });
    ui::RegisterWindow(QStringLiteral("frmPendingReturnedItems"), [](const QVariantMap& inputs) {
        frmPendingReturnedItems w;
        w.SetIdNum(inputs.value(QStringLiteral("IdNum")).toString());
        // The two arrays are matched by position: a field added to one needs its name at the same
        // place in the other, and the count of 7 raised.
        QString* texts[] = {&w.HospNo, &w.Station, &w.PName, &w.Doctor, &w.Room, &w.Age, &w.Sex};
        const char* names[] = {"HospNo", "Station", "PName", "Doctor", "Room", "Age", "Sex"};
        for (int i = 0; i < 7; ++i)
            *texts[i] = inputs.value(QLatin1String(names[i])).toString();
        w.Form_Load();
        ui::ShowModal(w);
        return QVariantMap();
    });
}

} // namespace pharmacy

#include "pharmacy/MedicationWindows.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "pharmacy/frmAdministeredMeds.h"
#include "pharmacy/frmHomeMeds.h"
#include "pharmacy/frmTranscription.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <functional>

namespace pharmacy {

namespace {

// A modal window over the chart, loaded afresh at each opening; a failure while it loads is the common error
// message, and the window does not open.
template <class T>
void RegisterModal(const char* name, std::function<void(T&)> prepare = {},
                   ui::Closing closing = ui::Closing::AsksAboutUnsavedEntries) {
    ui::RegisterWindow(QLatin1String(name), [prepare](const QVariantMap&) {
        auto* w = ui::Forms::Load<T>();
        try {
            if (prepare) prepare(*w);
            w->Form_Load();
        } catch (const std::exception& e) {
            ui::Forms::Unload(w);
            modGlobals::ShowErrorMessage(e);
            return QVariantMap();
        }
        ui::ShowModal(*w);
        return QVariantMap();
    }, closing);
}

} // namespace

void RegisterMedicationWindows() {
    // The chart has just validated the nurse who gives the medicines.
    RegisterModal<frmAdministeredMeds>(
        "frmAdministeredMeds", [](frmAdministeredMeds& w) { w.SetAdministeringUser(modGlobals::ValidatedUserID); });
    // Their Close drops the rows typed without a question, and so do their close box and Escape.
    RegisterModal<frmHomeMeds>("frmHomeMeds", {}, ui::Closing::AtOnce);
    RegisterModal<frmTranscription>("frmTranscription", {}, ui::Closing::AtOnce);
    RegisterModal<frmTranscriptionStatus>("frmTranscriptionStatus");
}

} // namespace pharmacy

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
template <class T> void RegisterModal(const char* name, std::function<void(T&)> prepare = {}) {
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
    });
}

} // namespace

void RegisterMedicationWindows() {
    // The chart has just validated the nurse who gives the medicines.
    RegisterModal<frmAdministeredMeds>(
        "frmAdministeredMeds", [](frmAdministeredMeds& w) { w.SetAdministeringUser(modGlobals::ValidatedUserID); });
    RegisterModal<frmHomeMeds>("frmHomeMeds");
    RegisterModal<frmTranscription>("frmTranscription");
    RegisterModal<frmTranscriptionStatus>("frmTranscriptionStatus");
}

} // namespace pharmacy

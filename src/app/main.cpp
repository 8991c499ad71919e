#include "app/StartMeasure.h"
#include "billing/BillingWindows.h"
#include "chart/ChartWindows.h"
#include "components/ComponentRegistry.h"
#include "core/modGlobals.h"
#include "discharge/DischargeWindows.h"
#include "pharmacy/PharmacyWindows.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "nursing/NursingWindows.h"
#include "pharmacy/MedicationWindows.h"
#include "pharmacy/ReturnWindows.h"
#include "requests/RequestWindows.h"
#include "results/LaboratoryTab.h"
#include "shell/mdiICUMenu.h"

#include <QApplication>

namespace {

// A failure no window handled (a statement the database refused, a lost connection) is shown to the nurse with
// the common error message, and the station carries on: a save's transaction has already rolled back on its way
// out, so nothing half-written stays behind.
class StationApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            modGlobals::ShowErrorMessage(e);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    StationApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quellmar"));
    QApplication::setApplicationName(QStringLiteral("Quellmar"));
    QApplication::setApplicationVersion(QStringLiteral(QUELLMAR_VERSION));
    app::FollowStartMeasure(app);
    ui::InstallStationKeys();
    components::RegisterAll();
    // Each subsystem's windows join the registry of windows opened by name here, before the main window reads it.
    chart::RegisterWindows();
    requests::RegisterWindows();
    results::RegisterWindows();
    nursing::RegisterWindows();
    billing::RegisterWindows();
    pharmacy::RegisterWindows();
    pharmacy::RegisterMedicationWindows();
    pharmacy::RegisterReturnWindows();
    discharge::RegisterWindows();

    int rc = 0;
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    if (menu->MDIForm_Load()) {
        menu->ShowMaximizedOnScreen();
        rc = QApplication::exec();
    }
    if (rc == 0) rc = menu->ExitCode();
    // Every path out lets go of the signed-in user, its connection and the components while the application
    // still exists.
    menu->MDIForm_Unload();
    ui::Forms::DestroyAll();
    return rc;
}

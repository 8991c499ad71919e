#include "components/FamilyComponents.h"
#include "platform/db/Connection.h"

namespace modGlobals {
std::shared_ptr<components::clsListDrugs> DrugListPicker;
std::shared_ptr<components::clsListDrugs> DrugCSRListPicker;
std::shared_ptr<components::clsHistopathRequest> HistopathRequest;
std::shared_ptr<components::clsDrug> DrugLookup;
std::shared_ptr<components::Labresultviewer> LabResultViewer;
std::shared_ptr<components::ICDCodeSearch> ICDSearch;
std::shared_ptr<components::clsRequest> NurseRequestService;
std::shared_ptr<components::clsResults> NurseResultsService;
std::shared_ptr<components::clsConfinementResults> NurseConfinementResultsService;
std::shared_ptr<components::clsConfinement> NurseConfinementService;
std::shared_ptr<components::clsChargeSlip> ChargeSlipList;
std::shared_ptr<components::clsIssuedMedicines> IssuedMedicinesList;
std::shared_ptr<components::Patient> PatientInfo;
} // namespace modGlobals

namespace components {

bool ConnectionTextComponent::InitConnection(const QString& connectionString) {
    connection_ = nullptr;
    try {
        db::Connection& run = db::RunConnection();
        if (connectionString.isEmpty() || connectionString != run.ConnectionString()) return false;
        connection_ = &run;
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

void RegisterFamilyComponents() {
    Register(QStringLiteral("Morvath.clsListDrugs"), [] { return std::make_shared<clsListDrugs>(false); });
    Register(QStringLiteral("Nuvessa.clsListGeneric"), [] { return std::make_shared<clsListDrugs>(true); });
    Register(QStringLiteral("Halvorin.clsDrug"), [] { return std::make_shared<clsDrug>(); });
    Register(QStringLiteral("Sendrak.Patient"), [] { return std::make_shared<Patient>(); });
    Register(QStringLiteral("Ostrelin.clsChargeSlip"), [] { return std::make_shared<clsChargeSlip>(); });
    Register(QStringLiteral("Gavrunt.clsIssuedMedicines"), [] { return std::make_shared<clsIssuedMedicines>(); });
    Register(QStringLiteral("Yoskar.ICDCodeSearch"), [] { return std::make_shared<ICDCodeSearch>(); });
    Register(QStringLiteral("Dovrenna.clsHistopathRequest"), [] { return std::make_shared<clsHistopathRequest>(); });
    Register(QStringLiteral("Wespir.Labresultviewer"), [] { return std::make_shared<Labresultviewer>(); });
    Register(QStringLiteral("Fennomar.clsRequest"), [] { return std::make_shared<clsRequest>(); });
    Register(QStringLiteral("Fennomar.clsResults"), [] { return std::make_shared<clsResults>(); });
    Register(QStringLiteral("Fennomar.clsConfinement"), [] { return std::make_shared<clsConfinement>(); });
    Register(QStringLiteral("Fennomar.clsConfinementResults"),
             [] { return std::make_shared<clsConfinementResults>(); });
}

} // namespace components

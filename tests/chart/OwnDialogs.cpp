#include "OwnDialogs.h"
#include "billing/assessments/frmClinicalAssessmentRemarks.h"
#include "billing/charges/frmPSIReading.h"
#include "billing/charges/frmSpecimenEntry.h"
#include "billing/dischargeorder/DischargeOrderPickers.h"
#include "billing/frmDoctorsFee.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "chart/frmRemarks.h"
#include "components/clsCF4.h"
#include "components/clsCodeSearch.h"
#include "components/clsCurrentuser.h"
#include "components/frmLogin.h"
#include "core/frmCMRemarks.h"
#include "core/frmCustomMessage.h"
#include "core/frmRequestingDoctor.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/frmUser.h"
#include "core/frmUserRights.h"
#include "discharge/clsSearcher.h"
#include "discharge/frmNotificationOfRoomTransfer.h"
#include "discharge/instructions/frmDCRInstructionMedicationSheet.h"
#include "pharmacy/IssuedItemsPicker.h"
#include "pharmacy/frmIssuedMeds.h"
#include "pharmacy/frmMedQuantity.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "results/frmSelectLabExam.h"
#include "shell/frmLocation.h"
#include "shell/frmMessage.h"
#include "shell/frmReport.h"
#include "shell/frmReportDate.h"
#include "shell/frmReportMedicationsheet.h"
#include "shell/frmReportViewer.h"
#include "shell/frmSplash.h"
#include "shell/frmStockMonitoring.h"
#include "shell/frmUserLogs.h"

namespace {

template <typename T> OwnDialog Made(const char* name) {
    return {name, [](frmFinal&) { return std::shared_ptr<QWidget>(new T); }};
}

// A dialog that lives inside what its window lends it: the pointer keeps the lender alive.
template <typename Lender> std::shared_ptr<QWidget> Lent(std::shared_ptr<Lender> lender, QWidget* dialog) {
    return std::shared_ptr<QWidget>(std::move(lender), dialog);
}

sweep::Leaving SignIn() {
    return {.closing = ui::Closing::AtOnce, .enterSubmits = {QStringLiteral("txtAccessCode")}};
}

std::vector<OwnDialog> MakeOwnDialogs() {
    return {
        Made<frmRemarks>("frmRemarks"),
        // The validations close at once by their own rule (nothing typed into a sign-in is kept), and Enter in the
        // access code signs in.
        {"frmSupervisorAccessCode", [](frmFinal&) { return std::shared_ptr<QWidget>(new frmSupervisorAccessCode); },
         SignIn()},
        {"frmTransaction_UserValidation",
         [](frmFinal&) { return std::shared_ptr<QWidget>(new frmTransaction_UserValidation); }, SignIn()},
        // The station's sign-in, asked again before the users' rights are shown.
        {"frmLogin",
         [](frmFinal&) {
             return std::shared_ptr<QWidget>(
                 new components::frmLogin(modGlobals::CurrentUser.get(), components::frmLogin::Mode::Recheck));
         },
         SignIn()},
        // No request is saved without its doctor: the dialog stays until it has one.
        {"frmRequestingDoctor", [](frmFinal&) { return std::shared_ptr<QWidget>(new frmRequestingDoctor); },
         {.closing = ui::Closing::AsksItself, .stays = true}},
        Made<frmCustomMessage>("frmCustomMessage"),
        Made<frmCMRemarks>("frmCMRemarks"),
        Made<frmUser>("frmUser"),
        Made<frmUserRights>("frmUserRights"),
        Made<frmMessage>("frmMessage"),
        Made<frmLocation>("frmLocation"),
        Made<frmReport>("frmReport"),
        Made<frmReportDate>("frmReportDate"),
        // The report viewers, titled by the report they show.
        {"frmReportMedicationsheet",
         [](frmFinal&) {
             auto* viewer = new frmReportMedicationsheet;
             viewer->setWindowTitle(QStringLiteral("Medication Sheet"));
             viewer->DirectPrint = false;
             return std::shared_ptr<QWidget>(viewer);
         }},
        {"frmReportViewer",
         [](frmFinal&) {
             auto* viewer = new frmReportViewer;
             viewer->setWindowTitle(QStringLiteral("Medication Sheet"));
             viewer->DirectPrint = false;
             return std::shared_ptr<QWidget>(viewer);
         }},
        Made<frmStockMonitoring>("frmStockMonitoring"),
        Made<frmUserLogs>("frmUserLogs"),
        Made<frmSplash>("frmSplash"),
        Made<components::CodeSearchList>("CodeSearchList"),
        // The drug list the family's drug look-up shows, as a box's search opens it.
        {"frmDrugList",
         [](frmFinal&) {
             return std::shared_ptr<QWidget>(new components::frmDrugList(db::RunConnection(), QString()));
         }},
        // The claim form of the chart's admission, its requirements still missing, and the patient's problems.
        {"frmCF4Entry",
         [](frmFinal& chart) {
             auto form = std::make_shared<components::clsCF4>();
             form->IdNum = chart.txtId->text();
             form->StationID = modGlobals::StationCode;
             form->Title = QStringLiteral("PhilHealth CF4 Entries  - ") + chart.txtPatient->text() +
                           QStringLiteral(" ( ") + chart.txtId->text() + QStringLiteral(" )");
             auto* entry = new components::frmCF4Entry(*form);
             entry->Form_Load();
             return std::shared_ptr<QWidget>(entry, [form](QWidget* w) { delete w; });
         },
         // Its own question offers to save what was typed: No lets the entries go, Cancel keeps them.
         {.closing = ui::Closing::AsksItself,
          .question = QStringLiteral("The CF4 entries were changed. Do you want to save them?"),
          .letsGo = ui::Answer::No}},
        {"frmCF4Requirements",
         [](frmFinal& chart) {
             return std::shared_ptr<QWidget>(new components::frmCF4Requirements(
                 chart.txtId->text(), {QStringLiteral("Chief Complaint"), QStringLiteral("Pertinent Findings")}));
         }},
        {"frmPatientProblems",
         [](frmFinal& chart) {
             return std::shared_ptr<QWidget>(
                 new components::frmPatientProblems(db::RunConnection(), chart.txtPno->text(), chart.txtId->text()));
         }},
        Made<frmSpecificDiagnosis>("frmSpecificDiagnosis"),
        Made<frmSpecificProcedure>("frmSpecificProcedure"),
        Made<frmPHICRVS>("frmPHICRVS"),
        Made<frmClinicalAssessmentRemarks>("frmClinicalAssessmentRemarks"),
        Made<frmPSIReading>("frmPSIReading"),
        Made<frmSpecimenEntry>("frmSpecimenEntry"),
        // The row waits for its fee: choosing one is the only way out of the list.
        {"frmDoctorsFee", [](frmFinal&) { return std::shared_ptr<QWidget>(new frmDoctorsFee); },
         {.closing = ui::Closing::AsksItself, .stays = true}},
        // The receivable entry's search for the patient whose account is entered.
        {"frmSearchRecievable",
         [](frmFinal&) {
             auto receivable = std::make_shared<frmRecievable>();
             return Lent(receivable, &receivable->SearchDialog());
         }},
        Made<frmSelectLabExam>("frmSelectLabExam"),
        // The discharge's look-up of a vessel, when the typed text matches several.
        {"frmSearcher",
         [](frmFinal&) {
             auto* dialog = new discharge::frmSearcher;
             dialog->SearchCaption = QStringLiteral("Vessels");
             dialog->Query =
                 QStringLiteral("SELECT vesselname,vesselcode FROM BUILD_FILE..tbCoVessel ORDER BY vesselcode");
             dialog->Form_Load();
             return std::shared_ptr<QWidget>(dialog);
         },
         // The pick list keeps no key of its own: Escape leaves it open, the nurse leaves by Cancel or the
         // close box.
         {.searches = {QStringLiteral("txtSearchStr")}, .escapeDoesNothing = true}},
        Made<discharge::frmNotificationOfRoomTransfer>("frmNotificationOfRoomTransfer"),
        // The home care plan's search, opened by Enter in the sheet's search box.
        {"frmSearchHCP",
         [](frmFinal&) {
             auto sheet = std::make_shared<discharge::frmDCRInstructionMedicationSheet>();
             auto* picker = new discharge::frmSearchHCP(*sheet, sheet.get());
             picker->Form_Load();
             return Lent(sheet, picker);
         }},
        // The returns' pickers of what was issued to the patient.
        {"IssuedItemsPicker",
         [](frmFinal& chart) {
             auto* picker = new pharmacy::IssuedItemsPicker;
             picker->setWindowTitle(QStringLiteral("List of Issued Medicines"));
             picker->Fill(chart.txtId->text(), QString(), false);
             return std::shared_ptr<QWidget>(picker);
         }},
        {"frmIssuedMeds",
         [](frmFinal& chart) {
             auto* picker = new pharmacy::frmIssuedMeds;
             picker->IdNum = chart.txtId->text();
             picker->LocationID = QStringLiteral("20");
             picker->DrugsOrCSR = true;
             picker->Form_Load();
             return std::shared_ptr<QWidget>(picker);
         }},
        {"frmIssuedMedsByDrugs",
         [](frmFinal& chart) {
             auto* picker = new pharmacy::frmIssuedMedsByDrugs;
             picker->IdNum = chart.txtId->text();
             picker->LocationID = QStringLiteral("20");
             picker->CSRMode = false;
             picker->DrugsOrCSR = true;
             picker->Form_Load();
             return std::shared_ptr<QWidget>(picker);
         }},
        Made<frmMedQuantity>("frmMedQuantity"),
    };
}

} // namespace

const std::vector<OwnDialog>& OwnDialogs() {
    static const std::vector<OwnDialog> dialogs = MakeOwnDialogs();
    return dialogs;
}

std::vector<std::string> OwnDialogNames() {
    std::vector<std::string> names;
    for (const OwnDialog& d : OwnDialogs())
        names.push_back(d.name);
    return names;
}

const OwnDialog* FindOwnDialog(const std::string& name) {
    for (const OwnDialog& d : OwnDialogs())
        if (name == d.name) return &d;
    return nullptr;
}

// The income, charge and price reports, and the reports on the patient picked in a patient list.
#include "components/FamilyComponents.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/modGlobals.h"
#include "platform/text/DateValue.h"
#include "platform/text/Text.h"
#include "shell/DialogAnswers.h"
#include "shell/StationReports.h"

using namespace modGlobals;

namespace stationreports {

namespace {

// The drug the nurse picked for the drug consumption report.
QString& PickedDrug() {
    // One value shared by PickDrug, which writes it before the dates are asked, and the drug
    // consumption row, which reads it when the report opens. It keeps the last pick until the next
    // one.
    static QString code;
    return code;
}

bool PickDrug() {
    // Every call overwrites the earlier pick, also with an empty code when no picker is set or
    // nothing was chosen. The command then ends before its date prompt instead of reusing the
    // previous drug.
    PickedDrug() = DrugListPicker ? DrugListPicker->ShowList(QString(), false) : QString();
    return !PickedDrug().isEmpty();
}

// Serves the detailed and the summary layout alike, so both must keep the same four fields in this
// order. ShowAmounts is read when the report opens, not when the table is built.
QVariantList IncomeParameters() {
    return {text::DateValue(ReportDateFrom), text::DateValue(ReportDateTo), StationCode, ShowAmounts};
}
QVariantList NewFormatParameters() {
    // The same first three values without ShowAmounts, for the two layouts that are filled from
    // three positions.
    return {text::DateValue(ReportDateFrom), text::DateValue(ReportDateTo), StationCode};
}
// The period ("1" month, "2" year) and the kind of charges ("1" procedures, "2" the station's supplies).
std::function<QVariantList()> StationCharges(const char* period, const char* kind) {
    // Called while the table is built; the returned function runs at the click. It keeps the two
    // pointers and not copies of the text, so callers must pass strings that live as long as the
    // program, as the literals below do. StationCharges("1", "2") gives the monthly report of
    // station supplies, and all four combinations share one layout.
    return [period, kind] {
        return QVariantList{StationCode, text::DateValue(ReportDateFrom), text::DateValue(ReportDateTo), QString::fromLatin1(period),
                            QString::fromLatin1(kind)};
    };
}

// Sixteen values matched by position alone, so every entry counts, also the empty third one. The
// admission and hospital numbers are sent twice in opposite order: admission first at the ninth
// and tenth place, hospital first at the fourteenth and fifteenth. Removing a seeming duplicate
// would shift every value after it.
QVariantList LedgerParameters() {
    return {HospitalName,
            HospitalAddress,
            QString(),
            QStringLiteral("PATIENT'S ICU LEDGER"),
            CurrentPatientName,
            CurrentPatientAddress,
            CurrentAccountNum,
            CurrentCompanyName,
            text::Trim(CurrentIdNum),
            text::Trim(CurrentHospNum),
            CurrentAdmissionDate,
            CurrentDischargeDate,
            CurrentRoomID,
            text::Trim(CurrentHospNum),
            text::Trim(CurrentIdNum),
            QStringLiteral("IC")};
}

constexpr const char* kIncomePrompt = "Enter Report Date for Income Report";
// Ends in a separator because Run appends the first date, another " - " and the last date to form
// the workbook's name.
constexpr const char* kDetailed = "ICU Station Income Detailed - ";
constexpr const char* kSummary = "ICU Station Income Summary - ";

} // namespace

// Only the four rows on the two Nurse_Station_Income layouts carry a workbook name; for the others
// Run never offers Excel. Rows that stop after that field leave pickFirst null and
// opensWithoutDates False, so a cancelled prompt ends them.
const std::vector<Command>& IncomeCommands() {
    using P = Prompt;
    // The rows keep these addresses, and Run looks at the right again at every click. A null in
    // that place means the command is open without a check.
    const rights::Right* detailed = &rights::DetailedIncomeReport;
    const rights::Right* summary = &rights::SummaryIncomeReport;
    static const std::vector<Command> rows{
        {"mnuDetailed", "", P::Range, kIncomePrompt, detailed, nullptr, "Nurse_Station_Income_Detailed.RPT",
         IncomeParameters, "Income Report (Detailed)", false, kDetailed},
        {"mnuOldFormatIncomeSummary", "", P::Range, kIncomePrompt, detailed, nullptr,
         "Nurse_Station_Income_Detailed.RPT", IncomeParameters, "Income Report (Detailed)", false, kDetailed},
        {"mnuSummary", "", P::Range, kIncomePrompt, summary, nullptr, "Nurse_Station_Income_Summary.RPT",
         IncomeParameters, "Income Report (Summary)", false, kSummary},
        {"mnuOldFormatIncome", "", P::Range, kIncomePrompt, summary, nullptr,
         "Nurse_Station_Income_Summary.RPT", IncomeParameters, "Income Report (Summary)", false, kSummary},
        {"mnuProcedureCount", "", P::Range, kIncomePrompt, detailed, nullptr, "ProcedureCountMORQ.rpt",
         NewFormatParameters, "Income Report (Detailed)", false, nullptr},
        // The new summary is guarded by the detailed report's right.
        {"mnuMORQIncomeReport", "", P::Range, kIncomePrompt, detailed, nullptr, "IncomeReportMORQ.rpt",
         NewFormatParameters, "Income Report (Summary)", false, nullptr},
        {"mnuMonthlyIncome", "", P::Year, "", nullptr, nullptr, "MonthlyIncome.RPT",
         [] { return QVariantList{text::DateValue(ReportDateFrom), StationCode, QString()}; }, "Monthly Income", false, nullptr},
        {"mnuMonthlySummaryProcedural", "", P::Month, "", nullptr, nullptr, "SummaryStationCharges.RPT",
         StationCharges("1", "1"), "Monthly Summary of Procedural Charges", false, nullptr},
        {"mnuYearlySummaryProcedural", "", P::Year, "", nullptr, nullptr, "SummaryStationCharges.RPT",
         StationCharges("2", "1"), "Yearly Summary of Procedural Charges", false, nullptr},
        {"mnuMonthlySummarySupplies", "", P::Month, "", nullptr, nullptr, "SummaryStationCharges.RPT",
         StationCharges("1", "2"), "Monthly Summary of Station Supplies Charges", false, nullptr},
        {"mnuYearlySummarySupplies", "", P::Year, "", nullptr, nullptr, "SummaryStationCharges.RPT",
         StationCharges("2", "2"), "Yearly Summary of Station Supplies Charges", false, nullptr},
        {"mnuEquipment", "", P::Range, kIncomePrompt, nullptr, nullptr, "EquipmentPostCharge.RPT",
         [] { return QVariantList{text::DateValue(ReportDateFrom), text::DateValue(ReportDateTo), StationCode, QStringLiteral("EQ")}; },
         "Equipment Charges (EQ)", false, nullptr},
        {"mnuDrugConsumption", "", P::Range, "Enter Report Date for Drug Consumption Report", nullptr, nullptr,
         "DrugConsumptionReport.rpt",
         [] {
             // The drug was picked before the dates, so it is already settled here. This row also
             // opens after a cancelled date prompt, and both dates are then made from empty text.
             return QVariantList{text::Trim(HospitalName), text::Trim(HospitalAddress), PickedDrug(), text::DateValue(ReportDateFrom),
                                 text::DateValue(ReportDateTo)};
         },
         "Drug Consumption Report", false, nullptr, PickDrug, true},
        {"mnuAudit", "", P::Range, "Enter Report Date for Audit Report", nullptr, nullptr, "Audit_report.RPT",
         [] {
             // Here the dates come before the hospital's name and address, the other way round
             // from the drug consumption report. The order belongs to each layout and cannot be
             // copied between rows.
             return QVariantList{text::DateValue(ReportDateFrom), text::DateValue(ReportDateTo), HospitalName, HospitalAddress,
                                 QStringLiteral("ICU AUDIT REPORT")};
         },
         "", false, nullptr},
        // The price list is always the ICU's, whatever the station.
        {"mnuPriceList", "", P::None, "", nullptr, nullptr, "ListProcedures.RPT",
         [] { return QVariantList{QStringLiteral("ICU")}; }, "List of Procedures and Supplies", false, nullptr},
        {"mnuProcedureSupplies", "", P::None, "", nullptr, nullptr, "ListProceduresMeds.RPT",
         [] { return QVariantList{CurrentHospNum, HospitalAddress}; },
         "List of Clinical Procedures and Supplies/Drugs", true, nullptr},
        {"mnuLedger", "", P::None, "", nullptr, nullptr, "Patient_Ledger.RPT", LedgerParameters, "", false,
         nullptr},
        {"mnuLedgerBRAV", "", P::None, "", nullptr, nullptr, "Patient_Ledger.RPT", LedgerParameters, "", false,
         nullptr},
        {"mnuRS", "", P::None, "", nullptr, nullptr, "List_of_RequestOrders.Rpt",
         [] { return QVariantList{text::Trim(CurrentIdNum)}; }, "", true, nullptr},
    };
    return rows;
}

} // namespace stationreports

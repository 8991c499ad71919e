// The census, patient movement and list reports, and the common shape every station report command follows.
#include "shell/StationReports.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/text/DateValue.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/DialogAnswers.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReport.h"
#include "shell/frmReportDate.h"
#include "shell/mdiICUMenu.h"

using namespace modGlobals;

namespace stationreports {

namespace {

// The prompt's dates, sent as date values.
QVariant F() {
    // ReportDateFrom is read at each call, so a command row that was built once still sends the
    // dates of the latest prompt.
    return text::DateValue(ReportDateFrom);
}
QVariant T() {
    return text::DateValue(ReportDateTo);
}

// The discharge list is prepared for the day; the third argument names the unit at the one site that asks it.
void PrepareDischargeList() {
    // Both branches send the trimmed station code and the prompt's first date. Only the number of
    // placeholders differs, and the value list has to match it: three at BRAV, two elsewhere.
    if (SiteCode == QLatin1String("BRAV"))
        Db().Execute(QStringLiteral("STATION..Nurse_DischargeList ?, ?, ?"),
                     {text::Trim(StationCode), F(), QStringLiteral("ICU")});
    else
        Db().Execute(QStringLiteral("STATION..Nurse_DischargeList ?, ?"),
                     {text::Trim(StationCode), F()});
}

} // namespace

// Text that is empty or cannot be read as a date comes back unchanged, so the caller gets no
// error. A date of 15 March 2024 gives "2024-03".
QString AsYearMonth(const QString& date) {
    const std::optional<QDate> d = date.isEmpty() ? std::nullopt : text::ParseDate(date);
    return d ? d->toString(QStringLiteral("yyyy-MM")) : date;
}

// The rows are data for Run, and the order of values in each parameter list is the order of the
// layout's fields, so swapping two values fills the wrong fields. Rows may share a layout and
// differ in one value: TransInOut.RPT gets "2" for Trans-In and "3" for Trans-Out. A menu name may
// repeat when the sites differ, as mnuCensus does.
const std::vector<Command>& CensusCommands() {
    using P = Prompt;
    // Built on the first call and kept for the program's life, so the pointers FindCommand returns
    // stay valid. The lambdas capture nothing and read station, user and dates when they run, not
    // when the table is built.
    static const std::vector<Command> rows{
        {"mnu24HrCensus", "", P::Day, "", nullptr, nullptr, "Nurse24HrCensus.RPT",
         [] { return QVariantList{F(), StationCode, QString()}; }, "24 Hour Census Report", false, nullptr},
        {"mnuAdmCensus", "", P::Day, "", nullptr, nullptr, "CensusAllPatient_NUV.RPT",
         [] { return QVariantList{F(), StationCode}; }, "Census Report - All Patients ", false,
         nullptr},
        {"mnuCensusService", "", P::Range, "Enter Report Date for Census Report by Service", nullptr, nullptr,
         "CensusByService.rpt", [] { return QVariantList{F(), T()}; },
         "Census Report by Service", false, nullptr},
        {"mnuCensus", "!BRAV", P::Day, "", nullptr,
         [] {
             // The station goes into this preparation only; the layout itself is given just the
             // date. The preparation therefore has to run with the same date before the layout
             // opens.
             Db().Execute(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation ?, ?"),
                          {F(), text::Trim(StationCode)});
         },
         "CensusByStation_NUV.rpt", [] { return QVariantList{F()}; }, "Census Report", false,
         nullptr},
        {"mnuCensus", "BRAV", P::Day, "", nullptr, nullptr, "ICUDailyCensus.rpt",
         [] { return QVariantList{F()}; }, "Daily Census Report", false, nullptr},
        {"mnuMidnight", "", P::Day, "", nullptr, nullptr, "MidnightCensus.rpt",
         [] { return QVariantList{F()}; }, "Midnight Census Report", false, nullptr},
        {"mnuMonthly", "", P::MonthlyRange, "Enter Report Date for Monthly Census Report", nullptr, nullptr,
         "MonthlyCensus.rpt", [] { return QVariantList{F(), T()}; },
         "Monthly Census Report", false, nullptr},
        {"mnuDischarge", "", P::Day, "", nullptr, PrepareDischargeList, "NurseDischargeReport.rpt",
         [] {
             // No date is passed here, because PrepareDischargeList has already used it to prepare
             // the rows.
             return QVariantList{text::Trim(StationName), text::Trim(HospitalName), text::Trim(HospitalAddress)};
         },
         "Discharged List", false, nullptr},
        {"mnuDischargeNoticeStatus", "", P::None, "", nullptr, nullptr, "PatientDischargeNoticeStatus.RPT",
         [] { return QVariantList{StationCode}; }, "Patient Discharge Notice Status", false, nullptr},
        {"mnuICUDischarged", "", P::Range, "Enter Report Date", nullptr, nullptr, "ICUDischarges.RPT",
         [] { return QVariantList{F(), T(), StationCode}; }, "Summary of ICU Discharged Patients", false, nullptr},
        {"mnuICUAdmissionRec", "", P::Range, "Enter Report Date for ICU Admission Record", nullptr, nullptr,
         "ICUAdmissionRecord.RPT", [] { return QVariantList{F(), T(), CurrentUser->EmployeeCode}; },
         "ICU Admission Record", false, nullptr},
        {"mnuSpecification", "", P::Month, "", nullptr, nullptr, "ICUMonthlyAdmissionSpecification.rpt",
         [] { return QVariantList{F(), T()}; }, "Monthly ICU Admission Specification", false, nullptr},
        {"mnuICUPxSum", "", P::Range, "Enter Report Date", nullptr, nullptr, "ICUPxSummary.RPT",
         [] { return QVariantList{StationCode, F(), T()}; }, "ICU Patient Summary", false, nullptr},
        {"mnuTransIn", "", P::Range, "Enter Report Date", nullptr, nullptr, "TransInOut.RPT",
         [] { return QVariantList{StationCode, F(), T(), QStringLiteral("2")}; }, "Trans-In ICU Patients", false,
         nullptr},
        {"mnuTransOut", "", P::Range, "Enter Report Date", nullptr, nullptr, "TransInOut.RPT",
         [] { return QVariantList{StationCode, F(), T(), QStringLiteral("3")}; }, "Trans-Out ICU Patients", false,
         nullptr},
        {"mnuOccupancy", "", P::Month, "", nullptr, nullptr, "OccupancyRate.rpt",
         [] { return QVariantList{F()}; }, "ICU Occupancy Report", false, nullptr},
        // A cancelled prompt ends this one too: the occupancy is never saved for an empty month.
        {"mnuOccuancyReport", "", P::YearAndMonth, "", nullptr,
         [] { Db().Execute(QStringLiteral("STATION..sp_Save_RoomOccupancy ?"), {F()}); },
         "OccupancyReport.RPT", [] { return QVariantList{StationCode, AsYearMonth(ReportDateFrom)}; }, "ROOM OCCUPANCY REPORT",
         true, nullptr},
        {"mnuMorbidity", "", P::Month, "", nullptr, nullptr, "MorbiditySummaryICU.RPT",
         [] { return QVariantList{F(), T()}; }, "Morbidity Report", false, nullptr},
        {"mnuMortality", "", P::Month, "", nullptr, nullptr, "MortalitySummaryICU.RPT",
         [] { return QVariantList{F(), T()}; }, "Mortality Report", false, nullptr},
        {"mnuSumData", "", P::Month, "", nullptr, nullptr, "MonthlySummaryData.RPT",
         [] { return QVariantList{F(), StationCode, QString()}; }, "Monthly Summary Data", false, nullptr},
        {"mnuPxByDoctor", "", P::None, "", nullptr, [] { RefreshServerDate(); }, "DoctorPxList.rpt",
         [] { return QVariantList{ServerNow.date(), QString()}; }, "Patient List (Group by doctor)", true,
         nullptr},
        {"mnuCash", "", P::None, "", nullptr, nullptr, "CashBasisAllPatients.RPT", [] { return QVariantList{}; },
         "Cash Basis Report", false, nullptr},
        {"mnuDiet", "", P::None, "", nullptr, nullptr, "Diet_List.Rpt",
         [] {
             // Four values by position, the last a composed heading: a station named "ICU" gives
             // "ICU - Diet List".
             return QVariantList{StationCode, text::Trim(HospitalName), text::Trim(HospitalAddress),
                                 text::Trim(StationName) + QStringLiteral(" - Diet List")};
         },
         "Diet List", false, nullptr},
        {"mnuAMPickUp", "", P::Range, "", nullptr, nullptr, "ListAMPickUps.rpt",
         [] { return QVariantList{StationCode, F(), T(), CurrentUser->EmployeeName}; },
         "List of Laboratory AM Pick-up Requests", false, nullptr},
    };
    return rows;
}

// These rows have no prompt, right or preparation, so Run goes straight to opening the layout with
// the admission number current at the click.
const std::vector<Command>& LaboratoryCommands() {
    using P = Prompt;
    // Each row stores its own copy of this lambda. It captures nothing, so the copies stay usable
    // after this function has returned.
    auto idNum = [] { return QVariantList{CurrentIdNum}; };
    static const std::vector<Command> rows{
        {"mnuLabChemistry", "", P::None, "", nullptr, nullptr, "LabChemistry.rpt", idNum,
         "LABORATORY RESULT CHEMISTRY", false, nullptr},
        {"mnuLabHematology", "", P::None, "", nullptr, nullptr, "LabHematology.rpt", idNum,
         "LABORATORY RESULT HEMATOLOGY", false, nullptr},
        {"mnuLabImmunoSerology", "", P::None, "", nullptr, nullptr, "LabImmunoSerology.rpt", idNum,
         "LABORATORY RESULT IMMUNOSEROLOGY", false, nullptr},
        {"mnuLabMicrobiology", "", P::None, "", nullptr, nullptr, "LabMicrobiology.rpt", idNum,
         "LABORATORY RESULT MICROBIOLOGY", false, nullptr},
        {"mnuLabMicroscopic", "", P::None, "", nullptr, nullptr, "LabMicroscopic.rpt", idNum,
         "LABORATORY RESULT MICROSCOPIC", false, nullptr},
    };
    return rows;
}

// Searches the tables in a fixed order and returns the first row whose menu name and site both
// fit, so two rows for one menu item need sites that exclude each other.
const Command* FindCommand(const QString& menu) {
    for (const auto* table : {&CensusCommands(), &IncomeCommands(), &LaboratoryCommands()})
        for (const Command& c : *table) {
            if (menu != QLatin1String(c.menu)) continue;
            const QString site = QString::fromLatin1(c.site);
            // With site "!BRAV", mid(1) gives "BRAV" and the row fits when SiteCode is anything
            // else. With "BRAV" the codes must be equal, and an empty site fits everywhere. For
            // mnuCensus exactly one of its two rows therefore applies at any site.
            if (site.isEmpty() || (site.startsWith(u'!') ? SiteCode != site.mid(1) : SiteCode == site)) return &c;
        }
    return nullptr;
}

namespace {

// Asks the command's dates; False when the nurse closed the prompt.
bool AskDates(const Command& c) {
    switch (c.prompt) {
    case Prompt::None:
        return true;
    case Prompt::Range:
    case Prompt::MonthlyRange: {
        auto* prompt = ui::Forms::Load<frmReport>();
        const QString caption = QString::fromUtf8(c.promptCaption);
        // The title is set for every command, also when it has no caption of its own, so the title
        // of another command cannot stay on the window.
        prompt->setWindowTitle(caption.isEmpty() ? QStringLiteral("ENTER Report Date") : caption);
        prompt->MonthlyMode(c.prompt == Prompt::MonthlyRange);
        ui::ShowModal(*prompt);
        break;
    }
    default: {
        auto* prompt = ui::Forms::Load<frmReportDate>();
        // The last arm takes whatever is not Day, Month or Year, which today is YearAndMonth
        // alone. A new Prompt value would silently land here unless it gets its own case.
        prompt->SetMode(c.prompt == Prompt::Day     ? frmReportDate::Day
                        : c.prompt == Prompt::Month ? frmReportDate::Month
                        : c.prompt == Prompt::Year  ? frmReportDate::Year
                                                    : frmReportDate::YearAndMonth);
        ui::ShowModal(*prompt);
        break;
    }
    }
    // Only the first date decides: when it is empty the prompt counts as closed. Commands without
    // a prompt have returned before this point, so dates left from another report do not matter to
    // them.
    return !ReportDateFrom.isEmpty();
}

// The first day of the period the prompt asked for: the day, the range's first day, or the first day of the month
// or year picked.
std::optional<QDate> FirstDayAsked(const Command& c) {
    // A command without a prompt must not be judged by dates another command left behind, and a
    // report opened with empty dates has no period to judge.
    if (c.prompt == Prompt::None || ReportDateFrom.isEmpty()) return std::nullopt;
    const std::optional<QDate> d = text::ParseDate(ReportDateFrom);
    if (!d) return std::nullopt;
    switch (c.prompt) {
    case Prompt::Month:
    case Prompt::YearAndMonth:
        // With 17 May 2024 picked, a month prompt gives 1 May and a year prompt 1 January.
        // Comparing the picked day itself would treat the current month as still to come whenever
        // a later day of it was picked.
        return QDate(d->year(), d->month(), 1);
    case Prompt::Year:
        return QDate(d->year(), 1, 1);
    default:
        return d;
    }
}

// Nobody has been in the unit on a day that has not come: a report of such a period lists and counts nobody, whatever
// the unit holds today.
bool PeriodToCome(const Command& c) {
    const std::optional<QDate> first = FirstDayAsked(c);
    if (!first) return false;
    // The comparison uses the server's date, renewed just before, and not the date of the
    // workstation.
    RefreshServerDate();
    // Strictly later: a period starting today is not to come, and neither is a range that began
    // earlier and ends in the future.
    return *first > ServerNow.date();
}

} // namespace

// The steps build on each other: the right is checked before anything is asked, the drug is picked
// before the dates, and the rows are prepared before the layout opens. Each refusal ends the
// command without a message from here.
void Run(const Command& c) {
    if (c.right && !CheckUserRight(*c.right)) return;
    if (c.pickFirst && !c.pickFirst()) return;
    // AskDates stands first so that the prompt is shown in every case; opensWithoutDates only
    // decides whether an empty answer ends the command.
    if (!AskDates(c) && !c.opensWithoutDates) return;
    // Only database errors become a message here. Any other exception passes on to the menu click.
    try {
        if (c.prepare) c.prepare();
        // The parameters are collected after the preparation on purpose: the list by doctor sends
        // ServerNow, which its preparation has just renewed.
        OpenReportFile(ReportFilePath(QString::fromLatin1(c.file)), c.parameters());
        // This needs the report that OpenReportFile has just made current, and it has to come
        // before the export, because a successful export empties CurrentReport.
        CurrentReport->SetNothingToRead(PeriodToCome(c));
        // The workbook is offered only if the row names one and the site exports. The name gets
        // both dates appended, and a written workbook ends the command, since no report is left to
        // preview.
        if (c.exportName && OfferExcelExport &&
            AskExportReportToExcel(QString::fromUtf8(c.exportName) + ReportDateFrom + QStringLiteral(" - ") +
                                   ReportDateTo))
            return;
        // Previewed in a modeless viewer, so the main window stays usable while the report is
        // open.
        ShowReport(c.groupTree, QString::fromUtf8(c.caption), false, false);
    } catch (const db::Error& e) {
        // Preparing a report's rows writes, yet nothing the nurse entered is at stake: the report is what failed.
        ShowNotDone(QStringLiteral("The report \"%1\" could not be opened.").arg(text::Trim(QString::fromUtf8(c.caption))),
                    e);
    }
}

} // namespace stationreports

void RegisterStationReports(mdiICUMenu& menu) {
    QStringList names;
    // A menu item with rows for several sites, such as mnuCensus, is collected once, so it gets a
    // single handler.
    for (const auto* table : {&stationreports::CensusCommands(), &stationreports::IncomeCommands(),
                              &stationreports::LaboratoryCommands()})
        for (const stationreports::Command& c : *table)
            if (!names.contains(QLatin1String(c.menu))) names << QString::fromLatin1(c.menu);
    // The site is known only after sign-in, so each click finds its row then.
    for (const QString& name : names)
        menu.RegisterMenuCommand(name, [name] {
            // The name is captured by value because the list is gone by the time of the click. If
            // no row fits the site, the click does nothing.
            if (const stationreports::Command* c = stationreports::FindCommand(name)) stationreports::Run(*c);
        });
    RegisterInventoryReports(menu);
}

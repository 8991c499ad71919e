// The station reports as a nurse runs them: the menu item, its prompt answered, the report it opens.
#include "MainWindowFixture.h"
#include "ValidationScript.h"
#include "app/StationWindows.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmProcessNotification.h"
#include "nursing/frmPostDiet.h"
#include "platform/ui/FlexGrid.h"
#include "components/FamilyComponents.h"
#include "components/clsSOA.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include "core/HospitalSettings.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/text/Text.h"
#include "Gestures.h"
#include "Golden.h"
#include "ReportValues.h"
#include "SheetReader.h"
#include "ServerRoad.h"
#include "shell/DialogAnswers.h"
#include "shell/HeartStationResults.h"
#include "shell/ReportWrapper.h"
#include "shell/StationReports.h"
#include "shell/frmLocation.h"
#include "shell/frmReport.h"
#include "shell/frmReportDate.h"
#include "shell/frmReportMedicationsheet.h"
#include "shell/frmReportViewer.h"
#include "shell/frmStockMonitoring.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QProcess>
#include <QXmlStreamReader>
#include <map>

using namespace modGlobals;

namespace {

enum class Ask { None, Day, Month, Year, YearMonth, Range, MonthlyRange };

class StationReports : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(layouts_.isValid());
        // Each layout stands in with sixteen parameter fields, so the report holds exactly the values sent.
        QStringList fields;
        for (int i = 1; i <= 16; ++i)
            fields << QStringLiteral("\"P%1\"").arg(i);
        QStringList files;
        for (const auto* table : {&stationreports::CensusCommands(), &stationreports::IncomeCommands(),
                                  &stationreports::LaboratoryCommands()})
            for (const auto& c : *table)
                files << QString::fromLatin1(c.file);
        files << QStringLiteral("rptMonitor.rpt") << QStringLiteral("StockMonitoring.RPT");
        for (const QString& file : files) {
            QFile f(QDir(layouts_.path()).filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("{\"parameters\": [%1]}").arg(fields.join(u',')).toUtf8());
        }
        report::SetLayoutFolder(layouts_.path());
        menu_ = StartSignedIn();
        menu_->Timer1->stop(); // the splash and the patient list a second after start-up are no part of these
        HospitalName = QStringLiteral(" Quellmar General Hospital ");
        HospitalAddress = QStringLiteral(" 1 Rizal Avenue ");
        StationName = QStringLiteral(" Intensive Care Unit ");
        ShowAmounts = true;
    }
    void TearDown() override {
        report::SetLayoutFolder(QString());
        MainWindowTest::TearDown();
    }
    void GiveRights(const QString& rights) {
        modGlobals::Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ? "
                                                "WHERE EmployeeID = 'N1001'"),
                                 {rights});
    }
    void PickPatient() {
        CurrentIdNum = QStringLiteral(" 2612001 ");
        CurrentHospNum = QStringLiteral("00100001 ");
        CurrentPatientName = QStringLiteral("Santos, Ramon C.");
        CurrentPatientAddress = QStringLiteral("12 Mabini St., Quezon City");
        CurrentAccountNum = QStringLiteral("00100001");
        CurrentCompanyName = QString();
        CurrentAdmissionDate = QStringLiteral("12/09/2026");
        CurrentDischargeDate = QString();
        CurrentRoomID = QStringLiteral("ICU-01");
    }
    // Answers the command's prompt with the dates the nurse picks (the range ones first and last).
    void ExpectPrompt(Ask ask, QDate from, QDate to, const QString& caption = {}) {
        if (ask == Ask::None) return;
        if (ask == Ask::Range || ask == Ask::MonthlyRange) {
            prompter().ExpectModal<frmReport>([=](frmReport& d) {
                if (!caption.isEmpty()) EXPECT_EQ(d.windowTitle(), caption);
                if (ask == Ask::MonthlyRange) EXPECT_EQ(d.dtpFrom->date(), QDate(2026, 12, 1));
                d.dtpFrom->setDate(from);
                d.dtpTo->setDate(to);
                d.cmdOption[0]->click();
            });
            return;
        }
        const QString format = ask == Ask::Day     ? QStringLiteral("MM/dd/yyyy")
                               : ask == Ask::Month ? QStringLiteral("MM/yyyy")
                               : ask == Ask::Year  ? QStringLiteral("yyyy")
                                                   : QStringLiteral("yyyy-MM");
        prompter().ExpectModal<frmReportDate>([=](frmReportDate& d) {
            EXPECT_EQ(d.dtpDate->displayFormat(), format);
            d.dtpDate->setDate(from);
            d.cmdOption[0]->click();
        });
    }
    static QStringList Values(const report::Report& r) {
        QStringList out;
        for (const auto& p : const_cast<report::Report&>(r).ParameterFields())
            if (p.HasCurrentValue()) out << ValueText(p.CurrentValue());
        return out;
    }
    frmReportViewer* LastViewer() {
        frmReportViewer* last = nullptr;
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) last = v;
        return last;
    }
    void Click(const char* item) {
        QAction* a = menu_->Menu(QString::fromLatin1(item));
        ASSERT_TRUE(a) << item;
        ASSERT_TRUE(a->property("ready").toBool()) << item; // its command is built
        EXPECT_TRUE(menu_->RunMenuCommand(QString::fromLatin1(item))) << item;
    }

    mdiICUMenu* menu_ = nullptr;
    QTemporaryDir layouts_;
};

struct Row {
    const char* item;
    Ask ask;
    const char* promptCaption;
    const char* file;
    QStringList values; // "$EC", "$EN": the signed-in nurse's code and name
    const char* caption;
    bool groupTree;
};

const QDate kFrom(2026, 11, 3);
const QDate kTo(2026, 11, 28);

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows{
        {"mnu24HrCensus", Ask::Day, "", "Nurse24HrCensus.RPT", {"date 2026-11-03", "ICU", ""}, "24 Hour Census Report", false},
        {"mnuAdmCensus", Ask::Day, "", "CensusAllPatient_NUV.RPT", {"date 2026-11-03", "ICU"}, "Census Report - All Patients ",
         false},
        {"mnuCensusService", Ask::Range, "Enter Report Date for Census Report by Service", "CensusByService.rpt",
         {"date 2026-11-03", "date 2026-11-28"}, "Census Report by Service", false},
        {"mnuCensus", Ask::Day, "", "CensusByStation_NUV.rpt", {"date 2026-11-03"}, "Census Report", false},
        {"mnuMidnight", Ask::Day, "", "MidnightCensus.rpt", {"date 2026-11-03"}, "Midnight Census Report", false},
        {"mnuMonthly", Ask::MonthlyRange, "Enter Report Date for Monthly Census Report", "MonthlyCensus.rpt",
         {"date 2026-11-03", "date 2026-11-28"}, "Monthly Census Report", false},
        {"mnuDischarge", Ask::Day, "", "NurseDischargeReport.rpt",
         {"Intensive Care Unit", "Quellmar General Hospital", "1 Rizal Avenue"}, "Discharged List", false},
        {"mnuDischargeNoticeStatus", Ask::None, "", "PatientDischargeNoticeStatus.RPT", {"ICU"},
         "Patient Discharge Notice Status", false},
        {"mnuICUDischarged", Ask::Range, "Enter Report Date", "ICUDischarges.RPT", {"date 2026-11-03", "date 2026-11-28", "ICU"},
         "Summary of ICU Discharged Patients", false},
        {"mnuICUAdmissionRec", Ask::Range, "Enter Report Date for ICU Admission Record", "ICUAdmissionRecord.RPT",
         {"date 2026-11-03", "date 2026-11-28", "$EC"}, "ICU Admission Record", false},
        {"mnuSpecification", Ask::Month, "", "ICUMonthlyAdmissionSpecification.rpt", {"date 2026-11-03", "date 2026-11-03"},
         "Monthly ICU Admission Specification", false},
        {"mnuICUPxSum", Ask::Range, "Enter Report Date", "ICUPxSummary.RPT", {"ICU", "date 2026-11-03", "date 2026-11-28"},
         "ICU Patient Summary", false},
        {"mnuTransIn", Ask::Range, "Enter Report Date", "TransInOut.RPT", {"ICU", "date 2026-11-03", "date 2026-11-28", "2"},
         "Trans-In ICU Patients", false},
        {"mnuTransOut", Ask::Range, "Enter Report Date", "TransInOut.RPT", {"ICU", "date 2026-11-03", "date 2026-11-28", "3"},
         "Trans-Out ICU Patients", false},
        {"mnuOccupancy", Ask::Month, "", "OccupancyRate.rpt", {"date 2026-11-03"}, "ICU Occupancy Report", false},
        {"mnuOccuancyReport", Ask::YearMonth, "", "OccupancyReport.RPT", {"ICU", "2026-11"}, "ROOM OCCUPANCY REPORT", true},
        {"mnuMorbidity", Ask::Month, "", "MorbiditySummaryICU.RPT", {"date 2026-11-03", "date 2026-11-03"}, "Morbidity Report",
         false},
        {"mnuMortality", Ask::Month, "", "MortalitySummaryICU.RPT", {"date 2026-11-03", "date 2026-11-03"}, "Mortality Report",
         false},
        {"mnuSumData", Ask::Month, "", "MonthlySummaryData.RPT", {"date 2026-11-03", "ICU", ""}, "Monthly Summary Data", false},
        {"mnuPxByDoctor", Ask::None, "", "DoctorPxList.rpt", {"date 2026-12-12", ""}, "Patient List (Group by doctor)", true},
        {"mnuCash", Ask::None, "", "CashBasisAllPatients.RPT", {}, "Cash Basis Report", false},
        {"mnuDiet", Ask::None, "", "Diet_List.Rpt",
         {"ICU", "Quellmar General Hospital", "1 Rizal Avenue", "Intensive Care Unit - Diet List"}, "Diet List", false},
        {"mnuAMPickUp", Ask::Range, "ENTER Report Date", "ListAMPickUps.rpt", {"ICU", "date 2026-11-03", "date 2026-11-28", "$EN"},
         "List of Laboratory AM Pick-up Requests", false},
        {"mnuDetailed", Ask::Range, "Enter Report Date for Income Report", "Nurse_Station_Income_Detailed.RPT",
         {"date 2026-11-03", "date 2026-11-28", "ICU", "true"}, "Income Report (Detailed)", false},
        {"mnuOldFormatIncomeSummary", Ask::Range, "Enter Report Date for Income Report",
         "Nurse_Station_Income_Detailed.RPT", {"date 2026-11-03", "date 2026-11-28", "ICU", "true"}, "Income Report (Detailed)",
         false},
        {"mnuSummary", Ask::Range, "Enter Report Date for Income Report", "Nurse_Station_Income_Summary.RPT",
         {"date 2026-11-03", "date 2026-11-28", "ICU", "true"}, "Income Report (Summary)", false},
        {"mnuOldFormatIncome", Ask::Range, "Enter Report Date for Income Report", "Nurse_Station_Income_Summary.RPT",
         {"date 2026-11-03", "date 2026-11-28", "ICU", "true"}, "Income Report (Summary)", false},
        {"mnuProcedureCount", Ask::Range, "Enter Report Date for Income Report", "ProcedureCountMORQ.rpt",
         {"date 2026-11-03", "date 2026-11-28", "ICU"}, "Income Report (Detailed)", false},
        {"mnuMORQIncomeReport", Ask::Range, "Enter Report Date for Income Report", "IncomeReportMORQ.rpt",
         {"date 2026-11-03", "date 2026-11-28", "ICU"}, "Income Report (Summary)", false},
        {"mnuMonthlyIncome", Ask::Year, "", "MonthlyIncome.RPT", {"date 2026-11-03", "ICU", ""}, "Monthly Income", false},
        {"mnuMonthlySummaryProcedural", Ask::Month, "", "SummaryStationCharges.RPT",
         {"ICU", "date 2026-11-03", "date 2026-11-03", "1", "1"}, "Monthly Summary of Procedural Charges", false},
        {"mnuYearlySummaryProcedural", Ask::Year, "", "SummaryStationCharges.RPT",
         {"ICU", "date 2026-11-03", "date 2026-11-03", "2", "1"}, "Yearly Summary of Procedural Charges", false},
        {"mnuMonthlySummarySupplies", Ask::Month, "", "SummaryStationCharges.RPT",
         {"ICU", "date 2026-11-03", "date 2026-11-03", "1", "2"}, "Monthly Summary of Station Supplies Charges", false},
        {"mnuYearlySummarySupplies", Ask::Year, "", "SummaryStationCharges.RPT",
         {"ICU", "date 2026-11-03", "date 2026-11-03", "2", "2"}, "Yearly Summary of Station Supplies Charges", false},
        {"mnuEquipment", Ask::Range, "Enter Report Date for Income Report", "EquipmentPostCharge.RPT",
         {"date 2026-11-03", "date 2026-11-28", "ICU", "EQ"}, "Equipment Charges (EQ)", false},
        {"mnuAudit", Ask::Range, "Enter Report Date for Audit Report", "Audit_report.RPT",
         {"date 2026-11-03", "date 2026-11-28", " Quellmar General Hospital ", " 1 Rizal Avenue ", "ICU AUDIT REPORT"}, "", false},
        {"mnuPriceList", Ask::None, "", "ListProcedures.RPT", {"ICU"}, "List of Procedures and Supplies", false},
        {"mnuProcedureSupplies", Ask::None, "", "ListProceduresMeds.RPT", {"00100001 ", " 1 Rizal Avenue "},
         "List of Clinical Procedures and Supplies/Drugs", true},
        {"mnuRS", Ask::None, "", "List_of_RequestOrders.Rpt", {"2612001"}, "", true},
        {"mnuLabChemistry", Ask::None, "", "LabChemistry.rpt", {" 2612001 "}, "LABORATORY RESULT CHEMISTRY", false},
        {"mnuLabHematology", Ask::None, "", "LabHematology.rpt", {" 2612001 "}, "LABORATORY RESULT HEMATOLOGY", false},
        {"mnuLabImmunoSerology", Ask::None, "", "LabImmunoSerology.rpt", {" 2612001 "},
         "LABORATORY RESULT IMMUNOSEROLOGY", false},
        {"mnuLabMicrobiology", Ask::None, "", "LabMicrobiology.rpt", {" 2612001 "}, "LABORATORY RESULT MICROBIOLOGY",
         false},
        {"mnuLabMicroscopic", Ask::None, "", "LabMicroscopic.rpt", {" 2612001 "}, "LABORATORY RESULT MICROSCOPIC", false},
    };
    return rows;
}

TEST_F(StationReports, EachMenuItemAsksItsDatesAndOpensItsLayoutWithItsValuesInAViewer) {
    GiveRights(QStringLiteral("|1|18|21"));
    PickPatient();
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.item);
        CurrentReport.reset();
        ExpectPrompt(row.ask, kFrom, kTo, QString::fromUtf8(row.promptCaption));
        Click(row.item);
        EXPECT_EQ(prompter().Pending(), 0);
        ASSERT_TRUE(CurrentReport);
        EXPECT_TRUE(CurrentReport->FilePath().endsWith(QString::fromLatin1(row.file), Qt::CaseInsensitive))
            << CurrentReport->FilePath().toStdString();
        QStringList expected = row.values;
        expected.replaceInStrings(QStringLiteral("$EC"), CurrentUser->EmployeeCode);
        expected.replaceInStrings(QStringLiteral("$EN"), CurrentUser->EmployeeName);
        EXPECT_EQ(Values(*CurrentReport), expected);
        frmReportViewer* viewer = LastViewer();
        ASSERT_TRUE(viewer);
        // A menu item without a caption of its own shows the report's title.
        const QString caption = QString::fromUtf8(row.caption);
        EXPECT_EQ(viewer->windowTitle(), caption.isEmpty() ? CurrentReport->Title() : caption);
        EXPECT_EQ(viewer->CRViewer1->DisplayGroupTree(), row.groupTree);
        ui::Forms::Unload(viewer);
    }
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(StationReports, TheLedgerSendsTheSixteenValuesOfThePickedPatientFromBothItsMenuItems) {
    PickPatient();
    for (const char* item : {"mnuLedger", "mnuLedgerBRAV"}) {
        Click(item);
        ASSERT_TRUE(CurrentReport) << item;
        EXPECT_EQ(Values(*CurrentReport),
                  QStringList({" Quellmar General Hospital ", " 1 Rizal Avenue ", "", "PATIENT'S ICU LEDGER",
                               "Santos, Ramon C.", "12 Mabini St., Quezon City", "00100001", "", "2612001", "00100001",
                               "12/09/2026", "", "ICU-01", "00100001", "2612001", "IC"}))
            << item;
        EXPECT_EQ(LastViewer()->windowTitle(), QStringLiteral("Patient_Ledger")); // this stand-in names no caption
    }
}

TEST_F(StationReports, CancelledPromptsOpenNothingAndPrepareNothing) {
    GiveRights(QStringLiteral("|18|21"));
    for (const char* item : {"mnu24HrCensus", "mnuCensus", "mnuDischarge", "mnuOccuancyReport", "mnuMonthly",
                             "mnuDetailed", "mnuMonthlyIncome", "mnuAMPickUp"}) {
        SCOPED_TRACE(item);
        const Row* row = nullptr;
        for (const Row& r : Rows())
            if (QLatin1String(r.item) == QLatin1String(item)) row = &r;
        ASSERT_TRUE(row);
        if (row->ask == Ask::Range || row->ask == Ask::MonthlyRange)
            prompter().ExpectModal<frmReport>([](frmReport& d) { d.cmdOption[1]->click(); });
        else
            prompter().ExpectModal<frmReportDate>([](frmReportDate& d) { d.cmdOption[1]->click(); });
        Click(item);
        EXPECT_FALSE(CurrentReport);
        EXPECT_FALSE(LastViewer());
    }
    EXPECT_TRUE(prompter().Messages().empty());
    // No occupancy was saved for an empty month, no census or discharge list prepared.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbRoomOccupancy")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbCensusByStation")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeList")), 0);
}

// A report whose rows are prepared in the database, opened when the disk is full: the nurse entered nothing, so she
// is told the report could not be opened and why, never that her entries were not saved.
TEST_F(StationReports, AReportOpenedOnAFullDiskSaysItCouldNotBeOpened) {
    // The station database's file may not grow, and the room occupancy table has no room left in its pages.
    const qint64 pages = Db().Inspect(QStringLiteral("PRAGMA STATION.page_count")).Fields(0).Int();
    Db().Inspect(QStringLiteral("PRAGMA STATION.max_page_count = %1").arg(pages));
    for (int i = 0; i < 100000; ++i) {
        try {
            Db().Inspect(QStringLiteral("INSERT INTO STATION.tbRoomOccupancy (OccupancyMonth) VALUES ('1999-01')"));
        } catch (const db::Error& e) {
            ASSERT_EQ(e.Kind(), db::Error::Cause::DiskFull) << e.Description().toStdString();
            break;
        }
    }
    ExpectPrompt(Ask::YearMonth, QDate(2026, 11, 1), {});
    prompter().ExpectMessageContaining(QStringLiteral("The report \"ROOM OCCUPANCY REPORT\" could not be opened."));
    Click("mnuOccuancyReport");
    prompter().VerifyDone();
    const QString said = prompter().Messages().back().text;
    // The common error message first, then what could not be done.
    EXPECT_TRUE(said.startsWith(QStringLiteral("The disk that holds the hospital database is full.")))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("Please notify your IT department.\n\nThe report \"ROOM OCCUPANCY "
                                             "REPORT\" could not be opened.")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("not saved"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Your entries"))) << said.toStdString();
    EXPECT_FALSE(LastViewer());
    Db().Inspect(QStringLiteral("PRAGMA STATION.max_page_count = 1073741823"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbRoomOccupancy WHERE OccupancyMonth = '2026-11'")), 0);
}

TEST_F(StationReports, RefusalsComeBeforeAnyPrompt) {
    struct Case {
        const char* item;
        const char* rights;
        const char* refusal;
    } cases[] = {
        {"mnuDetailed", "|21", "Sorry, you don't have access right to view Detailed Income Report."},
        {"mnuOldFormatIncomeSummary", "|21", "Sorry, you don't have access right to view Detailed Income Report."},
        {"mnuProcedureCount", "|21", "Sorry, you don't have access right to view Detailed Income Report."},
        {"mnuMORQIncomeReport", "|21", "Sorry, you don't have access right to view Detailed Income Report."},
        {"mnuSummary", "|18", "Sorry, you don't have access right to view Summary Income Report."},
        {"mnuOldFormatIncome", "|18", "Sorry, you don't have access right to view Summary Income Report."},
    };
    CurrentIdNum = QStringLiteral("  ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        GiveRights(QString::fromLatin1(c.rights));
        prompter().ExpectMessage(QString::fromUtf8(c.refusal));
        Click(c.item);
        EXPECT_EQ(prompter().Pending(), 0);
        EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
        EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Information);
        EXPECT_FALSE(CurrentReport);
    }
}

// The picked patient's reports check nothing first: with no patient picked each opens its layout in a viewer.
TEST_F(StationReports, ThePickedPatientsReportsOpenWithNoPatientPicked) {
    GiveRights(QStringLiteral("|1|18|21"));
    CurrentIdNum = QStringLiteral("  ");
    CurrentHospNum.clear();
    for (const char* item : {"mnuProcedureSupplies", "mnuLedger", "mnuLedgerBRAV", "mnuRS", "mnuLabChemistry",
                             "mnuLabHematology", "mnuLabImmunoSerology", "mnuLabMicrobiology", "mnuLabMicroscopic"}) {
        SCOPED_TRACE(item);
        CurrentReport.reset();
        Click(item);
        EXPECT_EQ(prompter().Pending(), 0);
        ASSERT_TRUE(CurrentReport);
        frmReportViewer* viewer = LastViewer();
        ASSERT_TRUE(viewer);
        ui::Forms::Unload(viewer);
    }
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(StationReports, SitesChooseTheDailyCensusAndTheDischargeListOfTheirUnit) {
    struct Case {
        const char* site;
        const char* file;
        const char* value;
        const char* caption;
        qint64 prepared;
    } cases[] = {
        {"NUV", "CensusByStation_NUV.rpt", "date 2026-12-11", "Census Report", 13},
        {"BRAV", "ICUDailyCensus.rpt", "date 2026-12-11", "Daily Census Report", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        SiteCode = QString::fromLatin1(c.site);
        modGlobals::Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbCensusByStation"));
        ExpectPrompt(Ask::Day, QDate(2026, 12, 11), {});
        Click("mnuCensus");
        ASSERT_TRUE(CurrentReport);
        EXPECT_TRUE(CurrentReport->FilePath().endsWith(QString::fromLatin1(c.file)));
        EXPECT_EQ(Values(*CurrentReport), QStringList(QString::fromLatin1(c.value)));
        EXPECT_EQ(LastViewer()->windowTitle(), QString::fromLatin1(c.caption));
        // The census of the 11th: the twelve still admitted and the one discharged that day.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbCensusByStation WHERE StationID = 'ICU' "
                                       "AND CensusDate = '2026-12-11 00:00:00.000'")),
                  c.prepared);
        ExpectPrompt(Ask::Day, QDate(2026, 12, 11), {});
        Click("mnuDischarge");
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeList WHERE IDNum = '2612003'")),
                  1);
    }
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(StationReports, TheIncomeReportsAreOfferedAsAWorkbookWhereTheStationExportsThem) {
    GiveRights(QStringLiteral("|18|21"));
    const QString file = QDir(layouts_.path()).filePath(QStringLiteral("income.xls"));
    struct Case {
        bool offer;
        ui::Answer answer;
        const char* fileName;
        bool viewer;
    } cases[] = {
        {false, ui::Answer::Yes, "", true},
        {true, ui::Answer::No, "", true},
        {true, ui::Answer::Yes, "", true},
        {true, ui::Answer::Yes, "income.xls", false},
    };
    for (const Case& c : cases) {
        OfferExcelExport = c.offer;
        for (const char* item : {"mnuDetailed", "mnuSummary"}) {
            SCOPED_TRACE(item);
            ExpectPrompt(Ask::Range, kFrom, kTo);
            if (c.offer)
                prompter().ExpectMessage(QStringLiteral("Do you want to export the file into excel format? Click YES "
                                                        "to export, NO to view report."),
                                         c.answer);
            if (c.offer && c.answer == ui::Answer::Yes)
                prompter().ExpectSaveFile(QString::fromLatin1(c.fileName).isEmpty() ? QString() : file);
            if (!c.viewer)
                prompter().ExpectMessage(
                    QStringLiteral("Successfully exported report: ICU Station Income ") +
                    (QLatin1String(item) == QLatin1String("mnuDetailed") ? QStringLiteral("Detailed")
                                                                          : QStringLiteral("Summary")) +
                    QStringLiteral(" - 11/03/2026 - 11/28/2026\nThe workbook was saved as ") + file + u'x');
            Click(item);
            EXPECT_EQ(prompter().Pending(), 0);
            EXPECT_EQ(LastViewer() != nullptr, c.viewer);
            if (frmReportViewer* v = LastViewer()) ui::Forms::Unload(v);
        }
    }
}

TEST_F(StationReports, InventoryMonitoringAsksTheLocationThenThePeriodAndPreparesItsRows) {
    // A closed location picker or a closed prompt ends the command.
    prompter().ExpectModal<frmLocation>([](frmLocation& d) {
        // The ICU satellite pharmacy is listed once for each revenue code that issues from it.
        EXPECT_EQ(d.LocationCodes.count(QStringLiteral("ICUPH")), 2);
        d.reject(); // the close box
    });
    Click("mnuInventoryMonitoring");
    prompter().ExpectModal<frmLocation>([](frmLocation& d) {
        d.cboLocation->setCurrentIndex(d.LocationCodes.indexOf(QStringLiteral("ICUPH")) - 1);
        d.cmdCommand[1]->click();
    });
    prompter().ExpectModal<frmReport>([](frmReport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Enter Report Date for Inventory Monitoring"));
        d.cmdOption[1]->click();
    });
    Click("mnuInventoryMonitoring");
    EXPECT_FALSE(CurrentReport);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbInventoryMonitoring")), 0);

    prompter().ExpectModal<frmLocation>([](frmLocation& d) {
        EXPECT_EQ(d.cboLocation->currentIndex(), -1); // the last pick is not kept
        d.cboLocation->setCurrentIndex(d.LocationCodes.indexOf(QStringLiteral("ICUPH")) - 1);
        d.cmdCommand[1]->click();
    });
    ExpectPrompt(Ask::Range, kFrom, kTo);
    Click("mnuInventoryMonitoring");
    ASSERT_TRUE(CurrentReport);
    EXPECT_EQ(Values(*CurrentReport),
              QStringList({"ICU Satellite Pharmacy", "11/03/2026-11/28/2026", "ICUPH"}));
    EXPECT_EQ(LastViewer()->windowTitle(), QStringLiteral("Inventory Monitoring"));
    // Paracetamol at the satellite pharmacy: six a day issued over the 26 days.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Issued FROM STATION..tbInventoryMonitoring WHERE ItemID = 'MED01'"))
                  .toInt(),
              156);
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(StationReports, StockMonitoringAsksMedicinesOrSuppliesAndPreviewsModally) {
    prompter().ExpectModal<frmStockMonitoring>([this](frmStockMonitoring& d) {
        prompter().ExpectMessage(QStringLiteral("Please select revenue to view stock monitoring."));
        d.cmdBtn[0]->click();
        EXPECT_TRUE(d.isVisible());
        d.optLocations[1]->setChecked(true);
        prompter().ExpectModal<frmReportMedicationsheet>([](frmReportMedicationsheet& v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral("Stocks Monitoring"));
            EXPECT_EQ(Values(*v.CRViewer1->ReportSource()), QStringList(QStringLiteral("IO")));
            v.reject();
        });
        d.cmdBtn[0]->click();
    });
    Click("mnuStockMonitoring");
    EXPECT_EQ(prompter().Pending(), 0);
}

} // namespace

namespace {

// The layouts of Reports/ themselves, each opened through its command on the demo rows: the first page and the
// page count are what a golden file holds.
class StationReportPages : public StationReports {
protected:
    void SetUp() override {
        StationReports::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
    }
    static QStringList FirstPage(report::Report& r) {
        QStringList out;
        for (const QString& line : r.PageText()) {
            if (!out.isEmpty() && line.startsWith(QStringLiteral("--- page "))) break;
            out << line;
        }
        return out;
    }
    static void ExpectFirstPage(report::Report* r, const QString& name) {
        ASSERT_TRUE(r) << name.toStdString();
        try {
            const QStringList page = FirstPage(*r);
            ExpectGolden(QStringLiteral("shell/golden/reports/%1.txt").arg(name), page);
        } catch (const std::exception& e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.what();
        }
    }
    void CloseViewer() {
        if (frmReportViewer* v = LastViewer()) ui::Forms::Unload(v);
    }
};

TEST_F(StationReportPages, EachMenuReportPrintsItsFirstPageOnTheDemoRows) {
    GiveRights(QStringLiteral("|1|18|21"));
    PickPatient();
    QSet<QString> printed; // two menu items that open the same layout with the same values print it once
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.item);
        const QString key = QString::fromLatin1(row.file) + row.values.join(u'|');
        CurrentReport.reset();
        // A day, month or year of the demo's busiest weeks; the ranges over November
        const bool range = row.ask == Ask::Range || row.ask == Ask::MonthlyRange;
        ExpectPrompt(row.ask, range ? kFrom : QDate(2026, 12, 11), kTo);
        Click(row.item);
        if (!printed.contains(key)) ExpectFirstPage(CurrentReport.get(), QString::fromLatin1(row.item));
        printed.insert(key);
        CloseViewer();
    }
    for (const char* item : {"mnuLedger"}) {
        Click(item);
        ExpectFirstPage(CurrentReport.get(), QString::fromLatin1(item));
        CloseViewer();
    }
    SiteCode = QStringLiteral("BRAV");
    ExpectPrompt(Ask::Day, QDate(2026, 12, 11), {});
    Click("mnuCensus");
    ExpectFirstPage(CurrentReport.get(), QStringLiteral("mnuCensusBRAV"));
    EXPECT_TRUE(prompter().Messages().empty());
}

// The weekly income report's weeks begin on Monday under a server whose week starts on Sunday (a US-English
// login) or on Monday (most others): the same columns and amounts.
TEST_F(StationReportPages, TheWeeklyIncomeBeginsItsWeeksOnMondayWhateverTheServersFirstDay) {
    GiveRights(QStringLiteral("|1|18|21"));
    PickPatient();
    for (const int dateFirst : {7, 1}) {
        SCOPED_TRACE(dateFirst);
        db::embedded::ScopedDateFirst week(dateFirst);
        CurrentReport.reset();
        ExpectPrompt(Ask::Range, kFrom, kTo);
        Click("mnuMORQIncomeReport");
        ExpectFirstPage(CurrentReport.get(), QStringLiteral("mnuMORQIncomeReport"));
        CloseViewer();
    }
}

TEST_F(StationReportPages, DrugConsumptionAsksForTheDrugBeforeTheDates) {
    // The nurse looks the drug up by part of its name.
    prompter().ExpectModal<components::frmDrugList>([](components::frmDrugList& d) {
        d.txtSearch->setText(QStringLiteral("norepi"));
        ASSERT_EQ(d.lstItems->rowCount(), 1);
        d.cmdOK->click();
    });
    ExpectPrompt(Ask::Range, kFrom, kTo, QStringLiteral("Enter Report Date for Drug Consumption Report"));
    Click("mnuDrugConsumption");
    ASSERT_TRUE(CurrentReport);
    EXPECT_EQ(Values(*CurrentReport).mid(2), (QStringList{"MED03", "date 2026-11-03", "date 2026-11-28"}));
    ExpectFirstPage(CurrentReport.get(), QStringLiteral("mnuDrugConsumption"));
    CloseViewer();

    // No drug picked: no dates asked, no report.
    CurrentReport.reset();
    prompter().ExpectModal<components::frmDrugList>([](components::frmDrugList& d) { d.cmdCancel->click(); });
    Click("mnuDrugConsumption");
    EXPECT_FALSE(CurrentReport);

    // A cancelled date prompt still opens the report, over every date.
    prompter().ExpectModal<components::frmDrugList>([](components::frmDrugList& d) {
        d.txtSearch->setText(QStringLiteral("MED03"));
        d.cmdOK->click();
    });
    prompter().ExpectModal<frmReport>([](frmReport& d) { d.cmdOption[1]->click(); });
    Click("mnuDrugConsumption");
    ASSERT_TRUE(CurrentReport);
    EXPECT_EQ(Values(*CurrentReport).mid(2), (QStringList{"MED03", "no date", "no date"}));
    CloseViewer();
}

TEST_F(StationReportPages, TheStockReportsPrintTheMovementAndTheStockOnHand) {
    prompter().ExpectModal<frmLocation>([](frmLocation& d) {
        d.cboLocation->setCurrentIndex(d.LocationCodes.indexOf(QStringLiteral("ICUPH")) - 1);
        d.cmdCommand[1]->click();
    });
    ExpectPrompt(Ask::Range, kFrom, kTo);
    Click("mnuInventoryMonitoring");
    ExpectFirstPage(CurrentReport.get(), QStringLiteral("mnuInventoryMonitoring"));
    prompter().ExpectModal<frmStockMonitoring>([this](frmStockMonitoring& d) {
        d.optLocations[0]->setChecked(true);
        prompter().ExpectModal<frmReportMedicationsheet>([](frmReportMedicationsheet& v) {
            ExpectFirstPage(v.CRViewer1->ReportSource().get(), QStringLiteral("mnuStockMonitoring"));
            v.reject();
        });
        d.cmdBtn[0]->click();
    });
    Click("mnuStockMonitoring");
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(StationReportPages, EachHeartStationFormPrintsItsResult) {
    struct Case {
        const char* site;
        const char* request;
        const char* reader;
        const char* golden;
    } cases[] = {
        {"NUV", "HS-26-0101", "", "ResultECHO"},          {"NUV", "HS-26-0102", "", "ResultECG"},
        {"NUV", "HS-26-0103", "", "ResultTreadMill_Bruce"}, {"NUV", "HS-26-0104", "", "ResultTreadMill_ModBruce"},
        {"NUV", "HS-26-0105", "", "ResultTreadMill_LowPerf"}, {"NUV", "HS-26-0106", "", "ResultTreadMill_Elderly"},
        {"NUV", "HS-26-0107", "", "ResultDobutamine"},    {"NUV", "HS-26-0108", "", "ResultHOLTER"},
        {"NUV", "HS-26-0110", "", "ResultVenousLower"},   {"NUV", "HS-26-0111", "", "ResultArterialLower"},
        {"NUV", "HS-26-0112", "", "ResultCarotid"},       {"NUV", "HS-26-0113", "", "ResultStressEcho"},
        {"DOKR", "HS-26-0108", "D145", "echo_rep"},       {"DOKR", "HS-26-0109", "D161", "echo2_rep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        SiteCode = QString::fromLatin1(c.site);
        CurrentReport.reset();
        PrintHeartStationResult(QString::fromLatin1(c.request), QString::fromLatin1(c.reader));
        ASSERT_TRUE(CurrentReport);
        EXPECT_TRUE(CurrentReport->FilePath().endsWith(QString::fromLatin1(c.golden) + QStringLiteral(".rpt")));
        ExpectFirstPage(CurrentReport.get(), QString::fromLatin1(c.golden));
        // The reading cardiologist signs by name, not by code.
        const qsizetype signature = CurrentReport->PrintedLines().indexOf(QStringLiteral("Reading physician"));
        ASSERT_GT(signature, 0);
        EXPECT_TRUE(CurrentReport->PrintedLines()[signature - 1].endsWith(QStringLiteral(", MD")));
        CloseViewer();
    }
    EXPECT_TRUE(prompter().Messages().empty());
}

} // namespace

namespace {

TEST_F(StationReportPages, AReportWithoutRowsPrintsItsHeadingsAndSaysSo) {
    GiveRights(QStringLiteral("|1|18|21"));
    const QString none = QStringLiteral("No records for the chosen criteria.");
    struct Case {
        const char* item;
        Ask ask;
        QStringList lines; // besides the line that says there are none, in this order
    };
    // A period the demo has no rows in: a list, a list grouped by service, a table of totals.
    const std::vector<Case> cases{
        {"mnuAudit", Ask::Range,
         {"ICU AUDIT REPORT", "02/03/2020 to 02/28/2020", "Date / Time | Slip # | Adm. # | Patient | Item | Qty | Amount | Status",
          none, "All entries: 0 | 0.00"}},
        {"mnuCensusService", Ask::Range,
         {"CENSUS REPORT BY SERVICE", "Intensive Care Unit, 02/03/2020 to 02/28/2020", none,
          "All services: 0 patients | 0"}},
        {"mnuSummary", Ask::Range,
         {"ICU STATION INCOME REPORT (SUMMARY)", "ICU, 02/03/2020 to 02/28/2020", none, "Grand total | 0 | 0 | 0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CurrentReport.reset();
        ExpectPrompt(c.ask, QDate(2020, 2, 3), QDate(2020, 2, 28));
        Click(c.item);
        ASSERT_TRUE(CurrentReport);
        const QStringList lines = CurrentReport->PrintedLines();
        qsizetype at = -1;
        for (const QString& expected : c.lines) {
            const qsizetype found = lines.indexOf(expected, at + 1);
            EXPECT_GT(found, at) << expected.toStdString() << "\n" << lines.join(u'\n').toStdString();
            at = std::max(at, found);
        }
        CloseViewer();
    }

    // A laboratory result of a patient without results still says whose it is.
    CurrentIdNum = QStringLiteral("2612013");
    Click("mnuLabChemistry");
    ASSERT_TRUE(CurrentReport);
    const QStringList lines = CurrentReport->PrintedLines();
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Patient | O'Brien, Sean M. | Admission # | 2612013"))) << lines[3].toStdString();
    EXPECT_EQ(lines[6], QStringLiteral("Test | Result | Flag | Unit | Reference Values"));
    EXPECT_EQ(lines[7], none);
    CloseViewer();
}

} // namespace

namespace {

TEST_F(StationReportPages, TheIncomeWorkbookHoldsAmountsAsNumbersAndDatesAsDatesThatAddUp) {
    GiveRights(QStringLiteral("|18|21"));
    OfferExcelExport = true;
    const QString typed = QDir(layouts_.path()).filePath(QStringLiteral("income.xls"));
    ExpectPrompt(Ask::Range, kFrom, kTo);
    prompter().ExpectMessage(QStringLiteral("Do you want to export the file into excel format? Click YES to export, "
                                            "NO to view report."),
                             ui::Answer::Yes);
    prompter().ExpectSaveFile(typed);
    prompter().ExpectMessageContaining(QStringLiteral("The workbook was saved as ") + typed + u'x');
    Click("mnuDetailed");
    const auto cells = ReadSheet(typed + u'x');
    ASSERT_FALSE(cells.empty());
    // Column A holds the posting times, G the amounts; the grand total closes column G.
    double details = 0, grand = -1;
    int dates = 0;
    for (const auto& [ref, c] : cells) {
        const QString column = ref.left(1);
        const int row = ref.mid(1).toInt();
        const auto label = cells.find(QStringLiteral("A%1").arg(row));
        const bool total = label != cells.end() && !label->second.number && label->second.value.contains(QLatin1String("total"), Qt::CaseInsensitive);
        if (column == QLatin1String("A") && c.number) {
            ++dates;
            EXPECT_TRUE(c.format.contains(QLatin1String("yyyy")) && c.format.contains(QLatin1String("hh"))) << ref.toStdString();
        }
        if (column == QLatin1String("G") && row > 1 && !(c.value == QLatin1String("Amount"))) {
            EXPECT_TRUE(c.number) << ref.toStdString() << " " << c.value.toStdString();
            EXPECT_EQ(c.format, QStringLiteral("#,##0.00")) << ref.toStdString();
            if (label != cells.end() && label->second.value.startsWith(QLatin1String("Grand total"))) grand = c.value.toDouble();
            else if (!total && label != cells.end() && label->second.number) details += c.value.toDouble();
        }
    }
    EXPECT_GT(dates, 10);
    EXPECT_GT(grand, 0);
    EXPECT_NEAR(details, grand, 0.005);
}

} // namespace

namespace {

TEST_F(StationReportPages, TheOccupancyRateAgreesWithTheMonthlySummaryAndStopsAtToday) {
    GiveRights(QStringLiteral("|1|18|21"));
    for (const QDate month : {QDate(2026, 11, 1), QDate(2026, 12, 1)}) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        ExpectPrompt(Ask::Month, month, {});
        Click("mnuOccupancy");
        ASSERT_TRUE(CurrentReport);
        const QStringList rate = CurrentReport->PrintedLines();
        CloseViewer();
        ExpectPrompt(Ask::Month, month, {});
        Click("mnuSumData");
        ASSERT_TRUE(CurrentReport);
        const QString summary = CurrentReport->PrintedLines().join(u'\n');
        CloseViewer();
        // "Patient-days 320 of 465 bed-days | 68.8 %" against "Patient-days | 320 | Bed occupancy | 68.8 %".
        static const QRegularExpression total(QStringLiteral(R"(^Patient-days (\d+) of (\d+) bed-days \| ([\d.]+ %)$)"));
        QRegularExpressionMatch m;
        for (const QString& line : rate)
            if (total.match(line).hasMatch()) m = total.match(line);
        ASSERT_TRUE(m.hasMatch()) << rate.join(u'\n').toStdString();
        EXPECT_TRUE(summary.contains(QStringLiteral("Patient-days | %1 | Bed occupancy | %2").arg(m.captured(1), m.captured(3))))
            << summary.toStdString() << "\n" << m.captured(0).toStdString();
        // The days counted end with the month, or with today (the demo's 12/12/2026) in the running month.
        const int days = month.month() == 11 ? 30 : 12;
        EXPECT_EQ(m.captured(2).toInt(), days * 15);
        EXPECT_EQ(rate.filter(QRegularExpression(QStringLiteral(R"(^\d\d/\d\d/2026 \| )"))).size(), days);
    }
}

} // namespace

namespace {

TEST_F(StationReportPages, TheMonthlyIncomeChartPlotsTheTablesTotals) {
    GiveRights(QStringLiteral("|1|18|21"));
    ExpectPrompt(Ask::Year, QDate(2026, 12, 11), {});
    Click("mnuMonthlyIncome");
    ASSERT_TRUE(CurrentReport);
    const QStringList lines = CurrentReport->PrintedLines();
    const QStringList chart = lines.filter(QStringLiteral("[bar chart"));
    ASSERT_EQ(chart.size(), 1);
    // "…values over Equipment, Heart Station, …; values: 108,300.00, 22,680.00, …]"
    const QString text = chart[0].chopped(1);
    const QStringList departments = text.section(QStringLiteral(" over "), 1).section(u';', 0, 0).split(QStringLiteral(", "));
    const QStringList values = text.section(QStringLiteral("; values: "), 1).split(QStringLiteral(", "));
    ASSERT_EQ(departments.size(), values.size());
    ASSERT_GT(departments.size(), 3);
    for (qsizetype i = 0; i < departments.size(); ++i) {
        const QStringList row = lines.filter(QRegularExpression(u'^' + QRegularExpression::escape(departments[i]) + QStringLiteral(" \\| ")));
        ASSERT_EQ(row.size(), 1) << departments[i].toStdString();
        EXPECT_EQ(row[0].section(QStringLiteral(" | "), -1), values[i]) << departments[i].toStdString();
    }
    CloseViewer();
}

} // namespace

namespace {

// The demo unit's stays, as its room transfers and discharges give them, reconcile day by day: the patients at
// 12:00 AM, plus those who came, less those who left, are the patients at 11:59 PM; and every admission that left
// the hospital has the result and disposition its discharge save writes.
TEST_F(StationReportPages, TheDemoCensusReconcilesDayByDay) {
    const QString unitStays = QStringLiteral(
        "FROM PATIENT_DATA..vwRoomStays S JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = S.RoomID AND R.StationID = 'ICU' "
        "LEFT JOIN BUILD_FILE..tbCoRoom F ON F.RoomID = S.FromRoomID LEFT JOIN BUILD_FILE..tbCoRoom T ON T.RoomID = "
        "S.ToRoomID ");
    const db::Recordset rs = modGlobals::Db().Open(QStringLiteral(R"(
        WITH Days(Day) AS (SELECT DATEADD(day, -90, CONVERT(datetime, CONVERT(varchar(8), GETDATE(), 112)))
            UNION ALL SELECT DATEADD(day, 1, Day) FROM Days WHERE Day < GETDATE())
        SELECT Day,
          (SELECT COUNT(*) %1 WHERE S.StayStart < Days.Day AND (S.StayEnd IS NULL OR S.StayEnd >= Days.Day)) AS AtStart,
          (SELECT COUNT(*) %1 WHERE ISNULL(F.StationID, '') <> 'ICU' AND S.StayStart >= Days.Day
            AND S.StayStart < DATEADD(day, 1, Days.Day)) AS CameIn,
          (SELECT COUNT(*) %1 WHERE ISNULL(T.StationID, '') <> 'ICU' AND S.StayEnd >= Days.Day
            AND S.StayEnd < DATEADD(day, 1, Days.Day)) AS WentOut,
          (SELECT COUNT(*) %1 WHERE S.StayStart < DATEADD(day, 1, Days.Day)
            AND (S.StayEnd IS NULL OR S.StayEnd >= DATEADD(day, 1, Days.Day))) AS AtEnd
        FROM Days ORDER BY Day OPTION (MAXRECURSION 0))")
                                                       .arg(unitStays));
    int days = 0, moves = 0;
    for (db::Recordset r = rs; !r.Eof(); r.MoveNext()) {
        ++days;
        const int start = r.Fields(QStringLiteral("AtStart")).Double(),
                  in = r.Fields(QStringLiteral("CameIn")).Double(), out = r.Fields(QStringLiteral("WentOut")).Double(),
                  end = r.Fields(QStringLiteral("AtEnd")).Double();
        moves += in + out;
        EXPECT_EQ(start + in - out, end) << r.Fields(QStringLiteral("Day")).Text().toStdString() << ": " << start
                                         << " + " << in << " - " << out;
    }
    EXPECT_GE(days, 90);
    EXPECT_GT(moves, 20);
    const db::Recordset missing =
        modGlobals::Db().Open(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NOT NULL AND "
                                             "(ResultID IS NULL OR DispositionID IS NULL) "
                                             "ORDER BY IDNum"));
    QStringList ids;
    for (db::Recordset r = missing; !r.Eof(); r.MoveNext())
        ids << r.Fields(0).Text();
    EXPECT_TRUE(ids.isEmpty()) << "discharges without their result and disposition: "
                               << ids.join(QStringLiteral(", ")).toStdString();
}

} // namespace

namespace {

TEST_F(StationReportPages, TheStockCardsOfTheDemoNeverBeginBelowNothing) {
    // Every period of the two demo months, at both stock rooms of the unit: no beginning balance below zero.
    for (const char* location : {"ICUPH", "ICUSTK"})
        for (int back = 60; back >= 1; back -= 7) {
            const QDate from = QDate(2026, 12, 12).addDays(-back);
            modGlobals::Db().Execute(QStringLiteral("STATION..InventoryMonitoring ?, ?, ?"),
                                     {QString::fromLatin1(location), from, QDate(2026, 12, 12)});
            const db::Recordset rs = modGlobals::Db().Open(
                QStringLiteral("SELECT ItemID, Beginning, Ending FROM STATION..tbInventoryMonitoring "
                               "WHERE Hostname = HOST_NAME() AND LocationID = ?"),
                {QString::fromLatin1(location)});
            ASSERT_FALSE(rs.Eof());
            for (db::Recordset r = rs; !r.Eof(); r.MoveNext())
                EXPECT_GE(r.Fields(QStringLiteral("Beginning")).Double(), 0)
                    << location << " " << r.Fields(QStringLiteral("ItemID")).Text().toStdString() << " from "
                    << from.toString().toStdString();
        }
}

} // namespace

namespace {

// The nights of a stay in the month, as the census counts them: each day of the month whose end (now, for today)
// finds the patient there, up to today in the running month.
int NightsInMonth(QDate month, const QDateTime& from, const QDateTime& to, const QDateTime& now) {
    int nights = 0;
    for (QDate day = month; day < month.addMonths(1) && QDateTime(day, QTime(0, 0)) <= now; day = day.addDays(1)) {
        const QDateTime at = std::min(QDateTime(day.addDays(1), QTime(0, 0)), now);
        if (from < at && at <= to) ++nights;
    }
    return nights;
}

// Each room's patient-days as its patients' own stays give them.
std::map<QString, double> StayDaysByRoom(QDate month) {
    std::map<QString, double> days;
    const db::Recordset rs = modGlobals::Db().Open(QStringLiteral(
        "SELECT R.RoomID, P.AdmDate, P.DcrDate, GETDATE() AS Now FROM BUILD_FILE..tbCoRoom R "
        "LEFT JOIN PATIENT_DATA..tbPatient P ON P.RoomID = R.RoomID WHERE R.StationID = 'ICU'"));
    for (db::Recordset r = rs; !r.Eof(); r.MoveNext()) {
        double& room = days[r.Fields(QStringLiteral("RoomID")).Text()];
        if (r.Fields(QStringLiteral("AdmDate")).IsNull()) continue;
        const QDateTime now = r.Fields(QStringLiteral("Now")).DateTime();
        const QDateTime out = r.Fields(QStringLiteral("DcrDate")).IsNull() ? now : r.Fields(QStringLiteral("DcrDate")).DateTime();
        room += NightsInMonth(month, r.Fields(QStringLiteral("AdmDate")).DateTime(), out, now);
    }
    return days;
}

TEST_F(StationReportPages, RoomOccupancyCountsOnlyTheStaysOwnDaysAndSaysWhenAMonthHadNone) {
    static const QRegularExpression room(
        QStringLiteral(R"(^(ICU-\d+) \| (\d+) \| (\d+) \| (\d+) \| (\d+) \| ([\d.]+) %$)"));
    for (const QDate month : {QDate(2026, 11, 1), QDate(2026, 12, 1)}) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        const auto expected = StayDaysByRoom(month);
        ExpectPrompt(Ask::YearMonth, month, {});
        Click("mnuOccuancyReport");
        ASSERT_TRUE(CurrentReport);
        const QStringList lines = CurrentReport->PrintedLines();
        CloseViewer();
        int rooms = 0;
        double total = 0;
        for (const QString& line : lines) {
            const auto m = room.match(line);
            if (!m.hasMatch()) continue;
            ++rooms;
            total += m.captured(5).toDouble();
            ASSERT_TRUE(expected.count(m.captured(1))) << line.toStdString();
            EXPECT_EQ(m.captured(5).toDouble(), expected.at(m.captured(1))) << line.toStdString();
        }
        EXPECT_EQ(rooms, static_cast<int>(expected.size())) << lines.join(u'\n').toStdString();
        // The vacant bed of the demo unit was never occupied.
        // A month in progress counts its days up to today.
        const int days = month.month() == FixedNow().date().month() ? FixedNow().date().day() : month.daysInMonth();
        EXPECT_TRUE(lines.contains(QStringLiteral("ICU-15 | 0 | 0 | %1 | 0 | 0.0 %").arg(days)))
            << lines.join(u'\n').toStdString();
        EXPECT_GT(total, 0);
    }

    // A month before the unit's first patient: no room is occupied, and the report says there were no stays.
    ExpectPrompt(Ask::YearMonth, QDate(2020, 2, 1), {});
    Click("mnuOccuancyReport");
    ASSERT_TRUE(CurrentReport);
    const QStringList lines = CurrentReport->PrintedLines();
    CloseViewer();
    EXPECT_TRUE(lines.contains(QStringLiteral("No records for the chosen criteria."))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.filter(room).isEmpty()) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("100.0 %")).isEmpty()) << lines.join(u'\n').toStdString();
}

// A patient moved to another room counts in each room for his own days there: the room he left keeps the days
// before the move, the room he took the days after it.
TEST_F(StationReportPages, RoomOccupancySplitsAStayAtTheRoomTransfer) {
    const QString id = QStringLiteral("2612005");
    const db::Recordset adm = modGlobals::Db().Open(
        QStringLiteral("SELECT RoomID, AdmDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {id});
    ASSERT_FALSE(adm.Eof());
    const QString left = adm.Fields(QStringLiteral("RoomID")).Text();
    const QDateTime admitted = adm.Fields(QStringLiteral("AdmDate")).DateTime();
    const QDateTime moved = admitted.addSecs(2 * 86400);
    ASSERT_LT(moved, FixedNow());
    ASSERT_EQ(admitted.date().month(), FixedNow().date().month());
    const QString taken = QStringLiteral("ICU-15");
    modGlobals::Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = ? WHERE IDNum = ?"),
                             {taken, id});
    modGlobals::Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, FromRoomID, "
                                            "ToRoomID, TransferDate, RoomRate, RoomIn, UserID) VALUES (?, ?, ?, ?, "
                                            "6500, '0', 'N1001')"),
                             {id, left, taken, moved});
    const QDateTime out = modGlobals::Db()
                              .Open(QStringLiteral("SELECT ISNULL(DcrDate, GETDATE()) AS Out FROM "
                                                   "PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                                    {id})
                              .Fields(QStringLiteral("Out"))
                              .DateTime();
    const int after = NightsInMonth(QDate(FixedNow().date().year(), FixedNow().date().month(), 1), moved, out, FixedNow());

    ExpectPrompt(Ask::YearMonth, FixedNow().date(), {});
    Click("mnuOccuancyReport");
    ASSERT_TRUE(CurrentReport);
    const QStringList lines = CurrentReport->PrintedLines();
    CloseViewer();
    const int days = FixedNow().date().day(); // the month so far
    EXPECT_TRUE(lines.contains(QStringLiteral("%1 | 1 | 0 | %2 | 2 | %3 %").arg(left).arg(days).arg(
        QString::number(200.0 / days, 'f', 1))))
        << lines.join(u'\n').toStdString();
    EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("^%1 \\| 0 \\| 0 \\| %2 \\| %3 \\| ")
                                                      .arg(taken).arg(days).arg(after)))
                     .isEmpty())
        << lines.join(u'\n').toStdString();
}

} // namespace

namespace {

// A March the demo has no stays in, built stay by stay: who came into the unit, how, and how he left.
//   2603001 admitted to ICU-01 03/02 10:00, home 03/06 09:00                    4 nights in the unit
//   2603002 admitted to ward 201 03/03, into ICU-02 03/04 14:00, moved to ICU-03 03/06, out to ward 305 03/09 11:00,
//           home from the ward 03/12                                             5 nights (2 in ICU-02, 3 in ICU-03)
//   2603003 admitted to ward 201 03/10 06:00, into ICU-04 03/10 22:00, died 03/15 05:00       5 nights
//   2603004 admitted to ICU-05 03/20 13:00, died 03/22 03:00                                  2 nights
//   2603005 admitted to ICU-06 03/28 12:00, home in April                                     4 nights in March
//   2603006 admitted to ICU-07 in February, home 03/01 15:00                                  0 nights in March
// March: 3 admissions, 2 transfers in, 1 transfer out, 2 discharged alive, 2 deaths, 20 patient-days.
// A month as the hospital lives it: the admitting office writes the admissions (in the room each came to); every
// move is the transfer window's save, made from the patient's chart at the time of the move, and every discharge the
// discharge save, as the discharge tabs make it, with its result and disposition. Nothing else is written.
class UnitMoves : public StationReportPages {
protected:
    void SetUp() override {
        StationReportPages::SetUp();
        app::RegisterStationWindows();
        GrantRight(QStringLiteral("N1001"), QStringLiteral("5"));
        // Billing has approved each move to a dearer bed: the room file's rates do not hold the nurse back.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsValidateRoomTransfer = 0"));
        modGlobals::LoadHospitalSettings();
    }
    static QDateTime At(int month, int day, int hour, int minute = 0) {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute));
    }
    struct Admission {
        const char* id;
        const char* hospNum;
        QDateTime admitted;
        const char* room; // the room the admitting office put the patient in
    };
    // A move to another room, or, without a room, the discharge with its result and disposition codes (result 4:
    // died; disposition 1: discharged).
    struct Move {
        const char* id;
        QDateTime when;
        const char* toRoom;
        const char* result = nullptr;
        const char* disposition = nullptr;
        bool byNotice = false; // sent as a notice by the patient's station, confirmed by the station receiving him
    };
    static Move Discharge(const char* id, QDateTime when, const char* result, const char* disposition = "1") {
        return {id, when, nullptr, result, disposition};
    }
    void Seed(const std::vector<Admission>& admissions, std::vector<Move> moves) {
        for (const Admission& a : admissions) {
            Setup(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum, "
                                 "AttendingDr1) VALUES (?, ?, ?, ?, ?, '101')"),
                  {QString::fromLatin1(a.id), QString::fromLatin1(a.hospNum), a.admitted, QString::fromLatin1(a.room),
                   QString::fromLatin1(a.hospNum)});
            Setup(QStringLiteral(
                      "INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageID, VIP, OkeyICU, PatientsMed, "
                      "PatientClass, CreditLine, isSpecial, marrowby) VALUES (?, NULL, 0, 1, 0, 'P', 80000, 0, '0')"),
                  {QString::fromLatin1(a.id)});
        }
        std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.when < b.when; });
        for (const Move& m : moves) {
            SCOPED_TRACE(
                QStringLiteral("%1 at %2").arg(QString::fromLatin1(m.id), m.when.toString(Qt::ISODate)).toStdString());
            if (m.toRoom && m.byNotice)
                NoticeBySave(QString::fromLatin1(m.id), QString::fromLatin1(m.toRoom), m.when);
            else if (m.toRoom)
                TransferBySave(QString::fromLatin1(m.id), QString::fromLatin1(m.toRoom), m.when);
            else
                DischargeBySave(QString::fromLatin1(m.id), m.when, QString::fromLatin1(m.result),
                                QString::fromLatin1(m.disposition));
        }
        db::clock::Fix(FixedNow());
        modGlobals::RefreshServerDate();
    }
    // The nurse finds the admission on the patient list by its number and opens its chart.
    void OpenChartOf(const QString& id) {
        ui::OpenWindow(QStringLiteral("frmSearch"));
        frmSearch* list = ui::Forms::Find<frmSearch>();
        ASSERT_TRUE(list);
        list->optSearchType[1]->click();
        list->txtSearch[2]->setText(id);
        list->cmdSearch_Click();
        int row = 0;
        for (int r = 1; r < list->mshflexList->Rows(); ++r)
            if (list->mshflexList->TextMatrix(r, 2) == id) row = r;
        ASSERT_GT(row, 0) << "not on the patient list";
        list->mshflexList->SetRow(row);
        list->mshflexList_Click();
        list->mshflexList_DblClick();
        frmFinal* chart = ui::Forms::Find<frmFinal>();
        ASSERT_TRUE(chart) << "the chart did not open";
        if (chart->Timer1->isActive()) chart->Timer1_Timer();
    }
    static QString StationOfRoom(const QString& room) {
        return modGlobals::Db()
            .Open(QStringLiteral("SELECT StationID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"), {room})
            .Fields(0)
            .Text();
    }
    // At a site where stations send each other notices: the patient's station sends the notice from his chart, and
    // the receiving station confirms it at the time of the move, which moves him.
    void NoticeBySave(const QString& id, const QString& room, const QDateTime& when) {
        db::clock::Fix(when);
        modGlobals::RefreshServerDate();
        const QString unit = StationCode;
        const QString from =
            StationOfRoom(modGlobals::Db()
                              .Open(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {id})
                              .Fields(0)
                              .Text());
        StationCode = from;
        OpenChartOf(id);
        if (!HasFatalFailure()) {
            SiteCode = QStringLiteral("BRAV"); // the site's own (the chart reads the hospital's settings as it opens)
            auto w = std::make_unique<discharge::frmDischargeMenu>();
            w->Form_Load();
            w->txtNewRoom->setText(room);
            w->txtNewRoom_Validate();
            prompter().ExpectMessage(
                QStringLiteral("Are you sure you want to send this notification of room transfer  to Room %1?")
                    .arg(room),
                ui::Answer::Yes);
            AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
            prompter().ExpectMessageContaining(
                QStringLiteral("Notification of room transfer was successfully sent to "));
            w->cmdTransfer[0]->click();
            prompter().VerifyDone();
            if (frmSearch* open = ui::Forms::Find<frmSearch>()) ui::Forms::Unload(open);
            StationCode = StationOfRoom(room);
            auto n = std::make_unique<discharge::frmProcessNotification>();
            n->ShowType = 1;
            EXPECT_TRUE(n->Form_Load());
            ui::FlexGrid& g = *n->mshflexnotification;
            int row = -1;
            for (int r = 1; r < g.Rows(); ++r)
                if (g.TextMatrix(r, 3) == id) row = r;
            EXPECT_GE(row, 1) << "the notice is not listed at the receiving station";
            if (row >= 1) {
                g.setCurrentCell(row, 1);
                n->mshflexnotification_Click();
                n->cmdConfirm->click();
                AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
                prompter().ExpectMessage(
                    QStringLiteral("Please verify that the transfer time entered is correct. This is "
                                   "required for accurate patient's billing."));
                prompter().ExpectMessage(QStringLiteral("Are you sure you want to Confirm this transfer?"),
                                         ui::Answer::Yes);
                prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to %1").arg(room));
                n->cmdSave[0]->click();
                prompter().VerifyDone();
                EXPECT_TRUE(n->Confirmed());
            }
        }
        SiteCode.clear();
        StationCode = unit;
    }
    // At the time of the move the nurse finds the admission on the patient list, opens its chart, and saves the new
    // room in the transfer window with the time of the move.
    void TransferBySave(const QString& id, const QString& room, const QDateTime& when) {
        db::clock::Fix(when);
        modGlobals::RefreshServerDate();
        OpenChartOf(id);
        if (HasFatalFailure()) return;
        auto w = std::make_unique<discharge::frmDischargeMenu>();
        w->Form_Load();
        w->dtpTimeTransfer->setTime(when.time());
        w->txtNewRoom->setText(room);
        w->txtNewRoom_Validate();
        prompter().ExpectMessage(
            QStringLiteral("Are you sure you want to transfer this patient  to Room %1?").arg(room), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to %1.").arg(room));
        w->cmdTransfer[0]->click();
        prompter().VerifyDone();
        EXPECT_TRUE(w->Transferred());
        if (frmSearch* open = ui::Forms::Find<frmSearch>()) ui::Forms::Unload(open);
    }
    // The discharge tabs' save: the admission closed at the time with its result and disposition, in one transaction.
    void DischargeBySave(const QString& id, const QDateTime& when, const QString& result, const QString& disposition) {
        db::clock::Fix(when);
        modGlobals::RefreshServerDate();
        components::clsPatientSearch& record = PatientRecord();
        ASSERT_TRUE(record.ValidateAdmission(id));
        bool discharged = false;
        {
            db::Transaction tx(Db());
            discharged = record.Admission().DischargePatient(id, when, result, disposition, QStringLiteral("N1001"),
                                                             record.Admission().Room.RoomID, QString());
            if (discharged) tx.Commit();
        }
        EXPECT_TRUE(discharged);
    }
    QStringList Lines(const char* item, Ask ask, QDate from, QDate to = {}) {
        CurrentReport.reset();
        ExpectPrompt(ask, from, to);
        Click(item);
        EXPECT_TRUE(CurrentReport) << item;
        const QStringList out = CurrentReport ? CurrentReport->PrintedLines() : QStringList();
        CloseViewer();
        return out;
    }
    // The one line of the report that matches, or a note that none did.
    static QString Line(const QStringList& lines, const QString& pattern) {
        const QStringList found = lines.filter(QRegularExpression(pattern));
        return found.size() == 1 ? found[0] : QStringLiteral("(%1 lines match %2)").arg(found.size()).arg(pattern);
    }
    static QString Joined(const QStringList& lines) { return lines.join(u'\n'); }
    static int Number(const QString& line, const QString& pattern) {
        const auto m = QRegularExpression(pattern).match(line);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // The 24-hour census of the day adds up to the figures counted by hand, and lists as many movements as it counts.
    static void ExpectDayFigures(const QStringList& census, int atStart, int in, int out, int atEnd) {
        EXPECT_EQ(Line(census, QStringLiteral("^In the unit at 12:00 AM: ")).toStdString(),
                  QStringLiteral("In the unit at 12:00 AM: %1     In: %2     Out: %3     In the unit at 11:59 PM: %4")
                      .arg(atStart)
                      .arg(in)
                      .arg(out)
                      .arg(atEnd)
                      .toStdString())
            << Joined(census).toStdString();
        int listed = 0;
        for (const QString& line : census.filter(QRegularExpression(
                 QStringLiteral("^(Admissions|Transferred in|Transferred out|Discharges|Deaths): \\d+$"))))
            listed += line.section(QStringLiteral(": "), 1).toInt();
        EXPECT_EQ(listed, in + out) << Joined(census).toStdString();
    }
};

class MonthWithMoves : public UnitMoves {
protected:
    void SetUp() override {
        UnitMoves::SetUp();
        Seed({{"2603001", "00100031", At(3, 2, 10), "ICU-01"},
              {"2603002", "00100032", At(3, 3, 8), "201"},
              {"2603003", "00100033", At(3, 10, 6), "201"},
              {"2603004", "00100034", At(3, 20, 13), "ICU-05"},
              {"2603005", "00100035", At(3, 28, 12), "ICU-06"},
              {"2603006", "00100036", At(2, 26, 9), "ICU-07"}},
             {Discharge("2603001", At(3, 6, 9), "2"),
              {"2603002", At(3, 4, 14), "ICU-02"},
              {"2603002", At(3, 6, 10), "ICU-03"},
              {"2603002", At(3, 9, 11), "305"},
              Discharge("2603002", At(3, 12, 10), "2"),
              {"2603003", At(3, 10, 22), "ICU-04"},
              Discharge("2603003", At(3, 15, 5), "4"),
              Discharge("2603004", At(3, 22, 3), "4"),
              Discharge("2603005", At(4, 2, 10), "1"),
              Discharge("2603006", At(3, 1, 15), "1")});
    }
};

TEST_F(MonthWithMoves, EveryMonthlyReportCountsTheSameStaysAdmissionsAndTransfers) {
    GiveRights(QStringLiteral("|1|18|21"));
    const QDate march(2026, 3, 1), end(2026, 3, 31);
    const QStringList census = Lines("mnuMonthly", Ask::MonthlyRange, march, end);
    const QStringList summary = Lines("mnuSumData", Ask::Month, march);
    const QStringList rate = Lines("mnuOccupancy", Ask::Month, march);
    const QStringList rooms = Lines("mnuOccuancyReport", Ask::YearMonth, march);
    const QStringList morbidity = Lines("mnuMorbidity", Ask::Month, march);
    const QStringList mortality = Lines("mnuMortality", Ask::Month, march);
    auto all = [&] {
        return (QStringList{QStringLiteral("census:")} + census + QStringList{QStringLiteral("summary:")} + summary +
                QStringList{QStringLiteral("rate:")} + rate + QStringList{QStringLiteral("rooms:")} + rooms +
                QStringList{QStringLiteral("morbidity:")} + morbidity + QStringList{QStringLiteral("mortality:")} +
                mortality)
            .join(u'\n')
            .toStdString();
    };
    // Admissions, transfers in and out, discharges and deaths; then the patient-days.
    EXPECT_EQ(Line(census, QStringLiteral("^Totals \\| ")), QStringLiteral("Totals | 3 | 2 | 1 | 2 | 2")) << all();
    EXPECT_EQ(Line(census, QStringLiteral("^Patient-days: ")).section(QStringLiteral("     "), 0, 0),
              QStringLiteral("Patient-days: 20"))
        << all();
    EXPECT_EQ(Line(summary, QStringLiteral("^Beds \\| ")), QStringLiteral("Beds | 15 | Admissions | 3")) << all();
    EXPECT_EQ(Line(summary, QStringLiteral("^Transferred in \\| ")),
              QStringLiteral("Transferred in | 2 | Transferred out | 1"))
        << all();
    EXPECT_EQ(Line(summary, QStringLiteral("^Discharged alive \\| ")), QStringLiteral("Discharged alive | 2 | Deaths | 2"))
        << all();
    EXPECT_EQ(Line(summary, QStringLiteral("^Patient-days \\| ")).section(QStringLiteral(" | "), 0, 1),
              QStringLiteral("Patient-days | 20"))
        << all();
    EXPECT_EQ(Line(rate, QStringLiteral("^Patient-days ")).section(QStringLiteral(" of "), 0, 0),
              QStringLiteral("Patient-days 20"))
        << all();
    // Room by room: the patient moved within the unit counts in each of his rooms for his own nights there, and is
    // transferred in only once, into the room he came to from the ward.
    EXPECT_EQ(Line(rooms, QStringLiteral("^ICU-02 \\| ")).section(QStringLiteral(" | "), 0, 4),
              QStringLiteral("ICU-02 | 0 | 1 | 31 | 2"))
        << all();
    EXPECT_EQ(Line(rooms, QStringLiteral("^ICU-03 \\| ")).section(QStringLiteral(" | "), 0, 4),
              QStringLiteral("ICU-03 | 0 | 0 | 31 | 3"))
        << all();
    EXPECT_EQ(Line(rooms, QStringLiteral("^All rooms \\| ")).section(QStringLiteral(" | "), 0, 3).toStdString(),
              "All rooms | 3 | 2 | 20")
        << all();
    EXPECT_EQ(Line(rooms, QStringLiteral("^Rooms in the unit: ")).toStdString(), "Rooms in the unit: 15") << all();
    // The monthly admissions report counts the admissions as every other report does, and the transfers in apart.
    const QStringList monthlyAdmissions = Lines("mnuSpecification", Ask::Month, march);
    EXPECT_EQ(Line(monthlyAdmissions, QStringLiteral("^Admissions in the month: "))
                  .section(QStringLiteral("     "), 0, 1)
                  .toStdString(),
              "Admissions in the month: 3     Transferred in: 2")
        << Joined(monthlyAdmissions).toStdString();
    // The patients who came into the unit, by how they came; the deaths and the rate over those who left.
    EXPECT_EQ(Line(morbidity, QStringLiteral("^Total \\| ")).section(QStringLiteral(" | "), 3),
              QStringLiteral("3 | 2 | 2"))
        << all();
    EXPECT_EQ(Line(mortality, QStringLiteral("^Deaths: ")),
              QStringLiteral("Deaths: 2     Patients out of the unit: 5     Gross death rate: 40.0 %"))
        << all();
    EXPECT_TRUE(Line(summary, QStringLiteral("\\| Gross death rate \\| ")).endsWith(QStringLiteral("Gross death rate | 40.0 %")))
        << all();
    // Hours in the unit run from the transfer in, not from the admission to the ward.
    EXPECT_EQ(Line(mortality, QStringLiteral("2603003")).section(QStringLiteral(" | "), 5, 5), QStringLiteral("103"))
        << all();
}

// A month nobody stayed in the unit: every monthly report says so, none prints a page of zeros.
TEST_F(MonthWithMoves, AMonthWithoutStaysSaysThereAreNoneInEveryMonthlyReport) {
    GiveRights(QStringLiteral("|1|18|21"));
    const QString none = QStringLiteral("No records for the chosen criteria.");
    const QDate february(2020, 2, 1);
    for (const auto& [item, ask] : std::vector<std::pair<const char*, Ask>>{{"mnuMonthly", Ask::MonthlyRange},
                                                                            {"mnuSumData", Ask::Month},
                                                                            {"mnuOccupancy", Ask::Month},
                                                                            {"mnuOccuancyReport", Ask::YearMonth},
                                                                            {"mnuMorbidity", Ask::Month},
                                                                            {"mnuMortality", Ask::Month}}) {
        SCOPED_TRACE(item);
        const QStringList lines = Lines(item, ask, february, QDate(2020, 2, 29));
        EXPECT_TRUE(lines.contains(none)) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^0\\d/\\d\\d/2020 \\| "))).isEmpty())
            << lines.join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// May counted by hand, stay by stay; a patient-day is a day whose end found the patient in a unit bed.
//   2605001 admitted to ICU-01 04/29 22:00, home from the unit 05/03 10:00                          2 in May
//   2605002 admitted to ICU-02 05/09 08:00, moved to ICU-03 05/11, out to ward 305 05/15 09:00       6
//   2605003 admitted to ward 201 05/10, into ICU-04 05/12 16:00, died 05/18 04:00                    6
//   2605004 admitted to ICU-05 05/20 08:00, out to ward 201 05/23 11:00                              3
//   2605005 admitted to ward 305 04/25, into ICU-06 05/26 14:00, home from the unit in June          6
//   2605006 admitted to ICU-07 05/28 21:00, out to ward 201 in June                                  4
// May: 6 patients in the unit, 1 there at the start, 3 admitted, 2 in from a ward, 2 out to a ward, 1 home,
// 1 died, 2 there at the end; 27 patient-days. Every admission has left the hospital since, from wherever it was.
class MayOfMoves : public UnitMoves {
protected:
    void SetUp() override {
        UnitMoves::SetUp();
        Seed({{"2605001", "00100031", At(4, 29, 22), "ICU-01"},
              {"2605002", "00100032", At(5, 9, 8), "ICU-02"},
              {"2605003", "00100033", At(5, 10, 7), "201"},
              {"2605004", "00100034", At(5, 20, 8), "ICU-05"},
              {"2605005", "00100035", At(4, 25, 9), "305"},
              {"2605006", "00100036", At(5, 28, 21), "ICU-07"}},
             {Discharge("2605001", At(5, 3, 10), "2"),
              {"2605002", At(5, 11, 10), "ICU-03"},
              {"2605002", At(5, 15, 9), "305"},
              Discharge("2605002", At(5, 20, 10), "2"),
              {"2605003", At(5, 12, 16), "ICU-04"},
              Discharge("2605003", At(5, 18, 4), "4"),
              {"2605004", At(5, 23, 11), "201"},
              Discharge("2605004", At(5, 29, 10), "2"),
              {"2605005", At(5, 26, 14), "ICU-06"},
              Discharge("2605005", At(6, 3, 10), "1"),
              {"2605006", At(6, 2, 12), "201"},
              Discharge("2605006", At(6, 5, 10), "2")});
    }
    // Each day of May as counted by hand: in the unit at 12:00 AM, came in, went out, in the unit at 11:59 PM.
    struct Day {
        int atStart, in, out, atEnd;
    };
    static Day ByHand(int day) {
        static const Day may[31] = {
            {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, // 1-7
            {0, 0, 0, 0}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 2}, {2, 0, 0, 2}, {2, 0, 0, 2}, // 8-14
            {2, 0, 1, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 1, 0}, {0, 0, 0, 0}, {0, 1, 0, 1}, {1, 0, 0, 1}, // 15-21
            {1, 0, 0, 1}, {1, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 2}, // 22-28
            {2, 0, 0, 2}, {2, 0, 0, 2}, {2, 0, 0, 2}};                                                        // 29-31
        return may[day - 1];
    }
};

// The 24-hour census of each day adds up and says what the monthly census's line of that day says; the patient
// moved between two beds of the unit is no movement, the one moved in from a ward is.
TEST_F(MayOfMoves, EachDaysTwentyFourHourCensusAddsUpAndAgreesWithTheMonthlyCensus) {
    const QStringList monthly = Lines("mnuMonthly", Ask::MonthlyRange, QDate(2026, 5, 1), QDate(2026, 5, 31));
    int patientDays = 0;
    for (int d = 1; d <= 31; ++d) {
        const QDate date(2026, 5, d);
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        const Day hand = ByHand(d);
        const QStringList census = Lines("mnu24HrCensus", Ask::Day, date);
        ExpectDayFigures(census, hand.atStart, hand.in, hand.out, hand.atEnd);
        // The monthly census's line of the day: 12:00 AM, admissions, transfers in and out, discharges, deaths, 11:59 PM.
        const QStringList cells =
            Line(monthly, QStringLiteral("^%1 \\| ").arg(date.toString(QStringLiteral("MM/dd/yyyy")))).split(QStringLiteral(" | "));
        ASSERT_EQ(cells.size(), 8) << Joined(monthly).toStdString();
        EXPECT_EQ(cells[1].toInt(), hand.atStart);
        EXPECT_EQ(cells[2].toInt() + cells[3].toInt(), hand.in);
        EXPECT_EQ(cells[4].toInt() + cells[5].toInt() + cells[6].toInt(), hand.out);
        EXPECT_EQ(cells[7].toInt(), hand.atEnd);
        patientDays += hand.atEnd;
        if (d == 12)
            EXPECT_NE(Line(census, QStringLiteral("2605003")).indexOf(QStringLiteral("201 to ICU-04 | 2F")), -1)
                << Joined(census).toStdString();
        if (d == 11) EXPECT_TRUE(census.filter(QStringLiteral("2605002")).isEmpty()) << Joined(census).toStdString();
    }
    EXPECT_EQ(patientDays, 27);
    EXPECT_EQ(Line(monthly, QStringLiteral("^Patient-days: ")).section(QStringLiteral("     "), 0, 0),
              QStringLiteral("Patient-days: 27"));
    EXPECT_EQ(Line(monthly, QStringLiteral("^Totals \\| ")), QStringLiteral("Totals | 3 | 2 | 2 | 1 | 1"));
}

// On the demo's unit, the last week up to today: each day's 24-hour census says what the monthly census's line of
// that day says, today's ending now.
TEST_F(UnitMoves, TheDemoWeeksTwentyFourHourCensusEndsTodayAsTheMonthlyCensusDoes) {
    const QDate today = FixedNow().date();
    const QStringList monthly = Lines("mnuMonthly", Ask::MonthlyRange, QDate(2026, 12, 1), QDate(2026, 12, 31));
    for (QDate date = today.addDays(-6); date <= today; date = date.addDays(1)) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        const QStringList cells =
            Line(monthly, QStringLiteral("^%1 \\| ").arg(date.toString(QStringLiteral("MM/dd/yyyy")))).split(QStringLiteral(" | "));
        ASSERT_EQ(cells.size(), 8) << monthly.join(u'\n').toStdString();
        const QStringList census = Lines("mnu24HrCensus", Ask::Day, date);
        EXPECT_EQ(Line(census, QStringLiteral("^In the unit at 12:00 AM: ")).toStdString(),
                  QStringLiteral("In the unit at 12:00 AM: %1     In: %2     Out: %3     In the unit at 11:59 PM: %4")
                      .arg(cells[1])
                      .arg(cells[2].toInt() + cells[3].toInt())
                      .arg(cells[4].toInt() + cells[5].toInt() + cells[6].toInt())
                      .arg(cells[7])
                      .toStdString())
            << census.join(u'\n').toStdString();
    }
    // The month's line for today is its last: no day after today is counted.
    EXPECT_TRUE(monthly.filter(QRegularExpression(QStringLiteral("^12/1[3-9]/2026 \\| "))).isEmpty()) << monthly.join(u'\n').toStdString();
}

// December is the month in progress (today is the 12th): the room occupancy counts its days up to today, as the
// occupancy rate and the monthly summary do, so the unit reads the same in all three. A patient the nurses moved
// from a ward bed into the unit and discharged, both by the program's own saves, counts in his room for his days.
TEST_F(UnitMoves, TheRoomOccupancyOfTheMonthInProgressAgreesWithTheOccupancyRate) {
    Seed({{"2612901", "00100031", At(12, 3, 10), "201"}},
         {{"2612901", At(12, 5, 10), "ICU-15"}, Discharge("2612901", At(12, 9, 9), "1")});
    ASSERT_FALSE(HasFatalFailure());
    const QDate december(2026, 12, 1);
    const QStringList rate = Lines("mnuOccupancy", Ask::Month, december);
    const QStringList summary = Lines("mnuSumData", Ask::Month, december);
    const QStringList rooms = Lines("mnuOccuancyReport", Ask::YearMonth, december);
    const std::string all = Joined(rate + summary + rooms).toStdString();
    // "Patient-days 77 of 180 bed-days | 42.8 %": fifteen beds over the twelve days so far.
    const QString rateLine = Line(rate, QStringLiteral("^Patient-days \\d+ of "));
    ASSERT_EQ(Number(rateLine, QStringLiteral("of (\\d+) bed-days")), 15 * 12) << all;
    const int patientDays = Number(rateLine, QStringLiteral("^Patient-days (\\d+)"));
    const QString occupancy = rateLine.section(QStringLiteral(" | "), -1);
    EXPECT_EQ(Line(summary, QStringLiteral("^Patient-days \\| ")),
              QStringLiteral("Patient-days | %1 | Bed occupancy | %2").arg(patientDays).arg(occupancy))
        << all;
    const QString allRooms = Line(rooms, QStringLiteral("^All rooms \\| "));
    EXPECT_EQ(allRooms.section(QStringLiteral(" | "), 3).toStdString(),
              QStringLiteral("%1 | %2").arg(patientDays).arg(occupancy).toStdString())
        << all;
    // Every room is read against the twelve days so far: the moved patient's four nights in ICU-15 are a third.
    const QStringList roomLines = rooms.filter(QRegularExpression(QStringLiteral("^ICU-\\d\\d \\| ")));
    ASSERT_EQ(roomLines.size(), 15) << all;
    for (const QString& line : roomLines) EXPECT_EQ(line.section(QStringLiteral(" | "), 3, 3), QStringLiteral("12")) << all;
    EXPECT_EQ(Line(rooms, QStringLiteral("^ICU-15 \\| ")), QStringLiteral("ICU-15 | 0 | 1 | 12 | 4 | 33.3 %")) << all;
    // The month's rows keep the days counted.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbRoomOccupancy WHERE OccupancyMonth = '2026-12' "
                                   "AND StationID = 'ICU' AND DaysInMonth = 12")),
              15);
    // A month to come has no day counted yet, and nobody in it.
    const QStringList january = Lines("mnuOccuancyReport", Ask::YearMonth, QDate(2027, 1, 1));
    EXPECT_TRUE(january.contains(QStringLiteral("No records for the chosen criteria."))) << Joined(january).toStdString();
    EXPECT_TRUE(january.filter(QRegularExpression(QStringLiteral("^ICU-\\d\\d \\| "))).isEmpty())
        << Joined(january).toStdString();
}

// Nobody has been in the unit on a day that has not come, whatever the unit holds today: every census and patient
// list of a day to come, tomorrow as much as months ahead, lists and counts nobody and says there are no records;
// today's lists the unit's patients. The lists over a range offer no day after today to begin with.
TEST_F(UnitMoves, EveryCensusOfADayToComeListsAndCountsNobody) {
    const QString none = QStringLiteral("No records for the chosen criteria.");
    const QRegularExpression patient(QStringLiteral("\\b2612\\d{3}\\b"));
    const QRegularExpression count(QStringLiteral(": [1-9]"));
    const QDate today = FixedNow().date();
    for (const auto& [item, site] : std::vector<std::pair<const char*, const char*>>{{"mnu24HrCensus", ""},
                                                                                     {"mnuMidnight", ""},
                                                                                     {"mnuCensus", ""},
                                                                                     {"mnuCensus", "BRAV"},
                                                                                     {"mnuAdmCensus", ""}}) {
        SiteCode = QString::fromLatin1(site);
        for (const QDate& day : {today.addDays(1), today.addMonths(3)}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 of %3")
                             .arg(QString::fromLatin1(item), SiteCode, day.toString(Qt::ISODate))
                             .toStdString());
            const QStringList lines = Lines(item, Ask::Day, day);
            EXPECT_TRUE(lines.contains(none)) << Joined(lines).toStdString();
            EXPECT_TRUE(lines.filter(patient).isEmpty()) << Joined(lines).toStdString();
            EXPECT_TRUE(lines.filter(count).isEmpty()) << Joined(lines).toStdString();
        }
        SCOPED_TRACE(QStringLiteral("%1 %2 today").arg(QString::fromLatin1(item), SiteCode).toStdString());
        const QStringList now = Lines(item, Ask::Day, today);
        EXPECT_FALSE(now.filter(patient).isEmpty()) << Joined(now).toStdString();
    }
    SiteCode.clear();
    for (const char* item : {"mnuICUPxSum", "mnuCensusService"}) {
        SCOPED_TRACE(item);
        prompter().ExpectModal<frmReport>([today](frmReport& d) {
            EXPECT_EQ(d.dtpFrom->maximumDate(), today);
            EXPECT_EQ(d.dtpTo->maximumDate(), today);
            d.cmdOption[1]->click();
        });
        Click(item);
        prompter().VerifyDone();
    }
}

// The diet list shows the diet the nurse posted in the diet window, its instructions and the day it was ordered.
TEST_F(UnitMoves, TheDietListShowsTheDietPostedInTheDietWindow) {
    OpenChartOf(QStringLiteral("2612001"));
    ASSERT_FALSE(HasFatalFailure());
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    prompter().ExpectModal<frmPostDiet>([](frmPostDiet& w) {
        gesture::Click(w.txtNewDiet);
        gesture::Type(QStringLiteral("ren"));
        gesture::Enter();
        EXPECT_EQ(w.txtNewDiet->text(), QStringLiteral("Renal diet"));
        gesture::Click(w.Command1[0]);
    });
    prompter().ExpectModal<components::CodeSearchList>([](components::CodeSearchList& list) {
        for (int r = 0; r < list.lvwCandidates->rowCount(); ++r)
            if (list.lvwCandidates->item(r, 0)->text() == QStringLiteral("D06"))
                return gesture::DoubleClickCell(list.lvwCandidates, r, 0);
        ADD_FAILURE() << "the renal diet is not offered";
        gesture::Escape();
    });
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Successfully updated patient's diet."));
    gesture::Click(chart->cmdNextPatient[3]);
    prompter().VerifyDone();
    ASSERT_EQ(chart->txtAdiet->text(), QStringLiteral("Renal diet"));
    const QStringList list = Lines("mnuDiet", Ask::None, {});
    const QString row = Line(list, QStringLiteral("^ICU-01 \\| "));
    EXPECT_TRUE(row.startsWith(QStringLiteral("ICU-01 | Santos, Ramon C. | 65 | M | Renal diet | Protein 0.8 g/kg")))
        << Joined(list).toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral(" | 12/12/2026 | "))) << Joined(list).toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("phosphorus restricted"))) << Joined(list).toStdString();
}

// The average daily census prints one decimal over any range, a whole number of patients too: May 12 to 14 ends
// each day with two in the unit.
TEST_F(MayOfMoves, TheAverageDailyCensusPrintsOneDecimalOverAnyRange) {
    struct Case {
        QDate from, to;
        const char* average;
    };
    for (const Case& c :
         {Case{QDate(2026, 5, 12), QDate(2026, 5, 14), "2.0"}, Case{QDate(2026, 5, 29), QDate(2026, 5, 31), "2.0"},
          Case{QDate(2026, 5, 1), QDate(2026, 5, 31), "0.9"}, Case{QDate(2026, 5, 9), QDate(2026, 5, 10), "1.0"}}) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        const QStringList monthly = Lines("mnuMonthly", Ask::MonthlyRange, c.from, c.to);
        EXPECT_EQ(Line(monthly, QStringLiteral("^Patient-days: ")).section(QStringLiteral("     "), 1).toStdString(),
                  std::string("Average daily census: ") + c.average)
            << Joined(monthly).toStdString();
    }
}

// The midnight census lists the patients in the unit at each day's end with their nights there since they came in;
// the daily census every patient in a unit bed at some time of the day, and only that day's discharges.
TEST_F(MayOfMoves, TheMidnightAndDailyCensusListTheUnitsOwnPatientsOfEachDay) {
    for (int d = 1; d <= 31; ++d) {
        const QDate date(2026, 5, d);
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        const Day hand = ByHand(d);
        const QStringList midnight = Lines("mnuMidnight", Ask::Day, date);
        EXPECT_EQ(Number(Line(midnight, QStringLiteral("^Midnight census: ")), QStringLiteral("^Midnight census: (\\d+) ")),
                  hand.atEnd)
            << Joined(midnight).toStdString();
        const QStringList daily = Lines("mnuCensus", Ask::Day, date);
        const QString totals = Line(daily, QStringLiteral("^Total patients: "));
        EXPECT_EQ(Number(totals, QStringLiteral("^Total patients: (\\d+) ")), hand.atStart + hand.in) << Joined(daily).toStdString();
        EXPECT_EQ(Number(totals, QStringLiteral("Discharged during the day: (\\d+)$")), d == 3 ? 1 : 0)
            << Joined(daily).toStdString();
        if (d == 11) // moved within the unit that morning: once, in the bed he ended the day in
            EXPECT_TRUE(Line(daily, QStringLiteral("2605002")).startsWith(QStringLiteral("ICU-03 | "))) << Joined(daily).toStdString();
        if (d == 13) {
            EXPECT_TRUE(Line(midnight, QStringLiteral("2605002")).startsWith(QStringLiteral("ICU-03 | "))) << Joined(midnight).toStdString();
            EXPECT_TRUE(Line(midnight, QStringLiteral("2605003")).startsWith(QStringLiteral("ICU-04 | "))) << Joined(midnight).toStdString();
        }
        if (d == 31) {
            EXPECT_EQ(Line(midnight, QStringLiteral("2605005")).section(QStringLiteral(" | "), 5, 5), QStringLiteral("6"))
                << Joined(midnight).toStdString();
            EXPECT_EQ(Line(midnight, QStringLiteral("2605006")).section(QStringLiteral(" | "), 5, 5), QStringLiteral("4"))
                << Joined(midnight).toStdString();
            EXPECT_NE(Line(midnight, QStringLiteral("^Midnight census: ")).indexOf(QStringLiteral("Patient-days to date: 10")), -1)
                << Joined(midnight).toStdString();
        }
    }
}

// The midnight census dates a patient from his coming into the unit: a move between its beds does not begin his
// stay again, a return from a ward does; he is listed once, in the bed he holds at 11:59 PM.
TEST_F(UnitMoves, TheMidnightCensusDatesAPatientFromHisComingIntoTheUnit) {
    Seed({{"2608001", "00100031", At(8, 3, 9), "ICU-01"}, {"2608002", "00100032", At(8, 2, 10), "201"}},
         {{"2608001", At(8, 5, 14), "ICU-03"},
          {"2608002", At(8, 3, 8), "ICU-05"},
          {"2608002", At(8, 6, 11), "305"},
          {"2608002", At(8, 8, 15, 30), "ICU-06"}});
    const QStringList midnight = Lines("mnuMidnight", Ask::Day, QDate(2026, 8, 9));
    // The patient's one line: his bed, the stay's beginning and its days to the report's midnight.
    auto expectLine = [&](const char* id, const char* room, const char* came, const char* days) {
        SCOPED_TRACE(id);
        ASSERT_EQ(midnight.filter(QString::fromLatin1(id)).size(), 1) << Joined(midnight).toStdString();
        const QStringList cells = Line(midnight, QString::fromLatin1(id)).split(QStringLiteral(" | "));
        ASSERT_GT(cells.size(), 5) << Joined(midnight).toStdString();
        EXPECT_EQ(cells[0], QString::fromLatin1(room));
        EXPECT_EQ(cells[4], QString::fromLatin1(came));
        EXPECT_EQ(cells[5], QString::fromLatin1(days));
    };
    expectLine("2608001", "ICU-03", "08/03/2026 09:00:00 AM", "7");
    expectLine("2608002", "ICU-06", "08/08/2026 03:30:00 PM", "2");
    EXPECT_EQ(Number(Line(midnight, QStringLiteral("^Midnight census: ")), QStringLiteral("^Midnight census: (\\d+) ")),
              2)
        << Joined(midnight).toStdString();
}

// The month's lists count each visit to the unit: every patient who lay there, his patient-days in the month (which
// add up to the monthly census's), and for those who left, the stay from the entry to the unit.
TEST_F(MayOfMoves, TheListsOfTheMonthCountEachVisitToTheUnitAsTheMonthlyCensusDoes) {
    GiveRights(QStringLiteral("|1|18|21"));
    const QDate may(2026, 5, 1), end(2026, 5, 31);
    const QStringList summary = Lines("mnuICUPxSum", Ask::Range, may, end);
    const QStringList service = Lines("mnuCensusService", Ask::Range, may, end);
    const QStringList discharged = Lines("mnuICUDischarged", Ask::Range, may, end);
    const QStringList monthly = Lines("mnuSumData", Ask::Month, may);
    const std::vector<std::pair<QString, QString>> days{{"2605001", "2"}, {"2605002", "6"}, {"2605003", "6"},
                                                        {"2605004", "3"}, {"2605005", "6"}, {"2605006", "4"}};
    for (const auto& [id, nights] : days) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(Line(summary, id).section(QStringLiteral(" | "), 4, 4), nights) << Joined(summary).toStdString();
        EXPECT_EQ(Line(service, id).section(QStringLiteral(" | "), 5, 5), nights) << Joined(service).toStdString();
    }
    EXPECT_EQ(Line(summary, QStringLiteral("^All patients: ")), QStringLiteral("All patients: 6     Visits to the unit: 6 | 27")) << Joined(summary).toStdString();
    EXPECT_EQ(Line(service, QStringLiteral("^All services: ")), QStringLiteral("All services: 6 patients | 27"))
        << Joined(service).toStdString();
    // How each visit ended: to a ward, died, or home from the unit in June after the month's last night.
    EXPECT_TRUE(Line(summary, QStringLiteral("2605002")).endsWith(QStringLiteral(" | TRANSFERRED"))) << Joined(summary).toStdString();
    EXPECT_TRUE(Line(summary, QStringLiteral("2605003")).endsWith(QStringLiteral(" | EXPIRED"))) << Joined(summary).toStdString();
    EXPECT_TRUE(Line(summary, QStringLiteral("2605005")).endsWith(QStringLiteral(" | RECOVERED"))) << Joined(summary).toStdString();
    // Out of the unit in May: home 3.5 days after he came in, to a ward after 6.0 and 3.1, died after 5.5.
    for (const auto& [id, stay] : std::vector<std::pair<QString, QString>>{
             {"2605001", "3.5"}, {"2605002", "6.0"}, {"2605003", "5.5"}, {"2605004", "3.1"}})
        EXPECT_EQ(Line(discharged, id).section(QStringLiteral(" | "), 4, 4), stay) << Joined(discharged).toStdString();
    EXPECT_EQ(Line(discharged, QStringLiteral("^Patients out of the unit: ")).section(QStringLiteral(" | "), 0, 0),
              QStringLiteral("Patients out of the unit: 4  (average stay in days)"))
        << Joined(discharged).toStdString();
    EXPECT_TRUE(Line(discharged, QStringLiteral("^Patients out of the unit: ")).endsWith(QStringLiteral(" | 4.5")))
        << Joined(discharged).toStdString();
    EXPECT_EQ(Line(monthly, QStringLiteral(R"(^Average length of stay \(days\) \| )")).section(QStringLiteral(" | "), 1, 1),
              QStringLiteral("4.5"))
        << Joined(monthly).toStdString();
    EXPECT_EQ(Line(monthly, QStringLiteral("^Patient-days \\| ")).section(QStringLiteral(" | "), 0, 1),
              QStringLiteral("Patient-days | 27"))
        << Joined(monthly).toStdString();
}

} // namespace

namespace {

// July counted by hand; every move and discharge is a save of the program, made at its time.
//   2607001 admitted to ICU-01 06/20, in the unit all month, home 08/03
//   2607002 admitted to ICU-02 06/28, died 07/01 05:00
//   2607003 admitted to ICU-03 07/03 09:00, home 07/08 11:00 (improved); admitted again as 2607013 to ICU-03
//           07/20 14:00, home 07/25 10:00 (recovered)
//   2607004 admitted to ICU-04 07/05 07:00, out to ward 201 07/10 23:59, home from the ward 07/14
//   2607005 admitted to ward 305 07/09 10:00, into ICU-05 07/11 00:00, home 07/16 09:00 (improved)
//   2607006 admitted to ICU-06 07/12 08:00, out to ward 201 07/18 09:00 and back into ICU-07 at 16:00 (both moves by
//           notice between the stations), home against advice 07/27 12:00 (unimproved, DAMA/HAMA)
//   2607007 admitted to ICU-08 07/31 23:30, home 08/02
// July: 5 admissions, 2 transfers in, 2 transfers out, 4 discharged alive, 1 death.
class JulyOfSaves : public UnitMoves {
protected:
    void SetUp() override {
        UnitMoves::SetUp();
        // The nurse floats to the wards: IT's user administration has her in their departments too.
        Db().Execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordDepartment (EmployeeID, DeptCode) VALUES "
                                    "('N1001', '2F'), ('N1001', '3F')"));
        Seed({{"2607001", "00100031", At(6, 20, 10), "ICU-01"},
              {"2607002", "00100032", At(6, 28, 8), "ICU-02"},
              {"2607003", "00100033", At(7, 3, 9), "ICU-03"},
              {"2607013", "00100033", At(7, 20, 14), "ICU-03"},
              {"2607004", "00100034", At(7, 5, 7), "ICU-04"},
              {"2607005", "00100035", At(7, 9, 10), "305"},
              {"2607006", "00100036", At(7, 12, 8), "ICU-06"},
              {"2607007", "00100037", At(7, 31, 23, 30), "ICU-08"}},
             {Discharge("2607001", At(8, 3, 10), "2"),
              Discharge("2607002", At(7, 1, 5), "4"),
              Discharge("2607003", At(7, 8, 11), "2"),
              Discharge("2607013", At(7, 25, 10), "1"),
              {"2607004", At(7, 10, 23, 59), "201"},
              Discharge("2607004", At(7, 14, 10), "2"),
              {"2607005", At(7, 11, 0), "ICU-05"},
              Discharge("2607005", At(7, 16, 9), "2"),
              {"2607006", At(7, 18, 9), "201", nullptr, nullptr, true},
              {"2607006", At(7, 18, 16), "ICU-07", nullptr, nullptr, true},
              Discharge("2607006", At(7, 27, 12), "3", "5"),
              Discharge("2607007", At(8, 2, 10), "2")});
    }
    void TearDown() override {
        SiteCode.clear();
        UnitMoves::TearDown();
    }
    // Each day as counted by hand: in the unit at 12:00 AM, came in, went out, in the unit at 11:59 PM; the patients
    // who lay in a unit bed at some time of the day; those in a ward bed at the day's end; the unit's discharges
    // (alive) and deaths of the day.
    struct Day {
        int atStart, in, out, atEnd, during, inWards, discharged, died;
    };
    static Day ByHand(int day) {
        static const Day july[31] = {{2, 0, 1, 1, 2, 0, 0, 1}, {1, 0, 0, 1, 1, 0, 0, 0},
                                     {1, 1, 0, 2, 2, 0, 0, 0}, {2, 0, 0, 2, 2, 0, 0, 0}, // 1-4
                                     {2, 1, 0, 3, 3, 0, 0, 0}, {3, 0, 0, 3, 3, 0, 0, 0},
                                     {3, 0, 0, 3, 3, 0, 0, 0}, {3, 0, 1, 2, 3, 0, 1, 0}, // 5-8
                                     {2, 0, 0, 2, 2, 1, 0, 0}, {2, 0, 1, 1, 2, 2, 0, 0},
                                     {1, 1, 0, 2, 2, 1, 0, 0}, {2, 1, 0, 3, 3, 1, 0, 0}, // 9-12
                                     {3, 0, 0, 3, 3, 1, 0, 0}, {3, 0, 0, 3, 3, 0, 0, 0},
                                     {3, 0, 0, 3, 3, 0, 0, 0}, {3, 0, 1, 2, 3, 0, 1, 0}, // 13-16
                                     {2, 0, 0, 2, 2, 0, 0, 0}, {2, 1, 1, 2, 2, 0, 0, 0},
                                     {2, 0, 0, 2, 2, 0, 0, 0}, {2, 1, 0, 3, 3, 0, 0, 0}, // 17-20
                                     {3, 0, 0, 3, 3, 0, 0, 0}, {3, 0, 0, 3, 3, 0, 0, 0},
                                     {3, 0, 0, 3, 3, 0, 0, 0}, {3, 0, 0, 3, 3, 0, 0, 0}, // 21-24
                                     {3, 0, 1, 2, 3, 0, 1, 0}, {2, 0, 0, 2, 2, 0, 0, 0},
                                     {2, 0, 1, 1, 2, 0, 1, 0}, {1, 0, 0, 1, 1, 0, 0, 0}, // 25-28
                                     {1, 0, 0, 1, 1, 0, 0, 0}, {1, 0, 0, 1, 1, 0, 0, 0},
                                     {1, 1, 0, 2, 2, 0, 0, 0}}; // 29-31
        return july[day - 1];
    }
    // How each day's discharges from the unit's rooms left, as the discharges list prints them.
    static QStringList DischargesByHand(int day) {
        switch (day) {
        case 1:
            return {QStringLiteral("2607002 | EXPIRED")};
        case 8:
            return {QStringLiteral("2607003 | DISCHARGED")};
        case 16:
            return {QStringLiteral("2607005 | DISCHARGED")};
        case 25:
            return {QStringLiteral("2607013 | DISCHARGED")};
        case 27:
            return {QStringLiteral("2607006 | DAMA/HAMA")};
        default:
            return {};
        }
    }
};

// Every day of the month, each day report says what the hand count says: the 24-hour census, the midnight census,
// the daily census at an ordinary site and at BRAV, the census of all admitted patients and the discharges of the
// day with how each left.
TEST_F(JulyOfSaves, EachDayReportAgreesWithTheHandCountOnEveryDay) {
    const QStringList monthly = Lines("mnuMonthly", Ask::MonthlyRange, QDate(2026, 7, 1), QDate(2026, 7, 31));
    int patientDays = 0;
    for (int d = 1; d <= 31; ++d) {
        const QDate date(2026, 7, d);
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        const Day hand = ByHand(d);
        patientDays += hand.atEnd;

        const QStringList census = Lines("mnu24HrCensus", Ask::Day, date);
        ExpectDayFigures(census, hand.atStart, hand.in, hand.out, hand.atEnd);
        EXPECT_EQ(Number(Line(census, QStringLiteral("^Deaths: ")), QStringLiteral("^Deaths: (\\d+)$")),
                  hand.died ? hand.died : -1)
            << Joined(census).toStdString();

        const QStringList cells =
            Line(monthly, QStringLiteral("^%1 \\| ").arg(date.toString(QStringLiteral("MM/dd/yyyy"))))
                .split(QStringLiteral(" | "));
        ASSERT_EQ(cells.size(), 8) << Joined(monthly).toStdString();
        EXPECT_EQ(cells[1].toInt(), hand.atStart);
        EXPECT_EQ(cells[2].toInt() + cells[3].toInt(), hand.in);
        EXPECT_EQ(cells[4].toInt(), hand.out - hand.discharged - hand.died);
        EXPECT_EQ(cells[5].toInt(), hand.discharged);
        EXPECT_EQ(cells[6].toInt(), hand.died);
        EXPECT_EQ(cells[7].toInt(), hand.atEnd);

        const QStringList midnight = Lines("mnuMidnight", Ask::Day, date);
        EXPECT_EQ(
            Number(Line(midnight, QStringLiteral("^Midnight census: ")), QStringLiteral("^Midnight census: (\\d+) ")),
            hand.atEnd)
            << Joined(midnight).toStdString();

        for (const char* site : {"", "BRAV"}) {
            SCOPED_TRACE(site);
            SiteCode = QString::fromLatin1(site);
            const QStringList daily = Lines("mnuCensus", Ask::Day, date);
            const QString totals = Line(daily, QStringLiteral("^Total patients: "));
            EXPECT_EQ(Number(totals, QStringLiteral("^Total patients: (\\d+) ")), hand.during)
                << Joined(daily).toStdString();
            EXPECT_EQ(Number(totals, QStringLiteral("Discharged during the day: (\\d+)$")), hand.discharged)
                << Joined(daily).toStdString();
            // A patient is on it while he is in the unit, never while in a ward bed.
            EXPECT_EQ(daily.filter(QRegularExpression(QStringLiteral("^(201|305) \\| "))).size(), 0)
                << Joined(daily).toStdString();
            if (d == 18)
                EXPECT_TRUE(Line(daily, QStringLiteral("2607006")).startsWith(QStringLiteral("ICU-07 | ")))
                    << Joined(daily).toStdString();

            const QStringList discharges = Lines("mnuDischarge", Ask::Day, date);
            QStringList listedOut;
            for (const QString& line : discharges.filter(QRegularExpression(QStringLiteral(" \\| 26070\\d\\d \\| "))))
                listedOut << line.section(QStringLiteral(" | "), 3, 3) + QStringLiteral(" | ") +
                                 line.section(QStringLiteral(" | "), -1);
            EXPECT_EQ(listedOut, DischargesByHand(d)) << Joined(discharges).toStdString();
            SiteCode.clear();
        }

        const QStringList admitted = Lines("mnuAdmCensus", Ask::Day, date);
        EXPECT_EQ(Line(admitted, QStringLiteral("^Patients of ICU: ")),
                  QStringLiteral("Patients of ICU: %1").arg(hand.atEnd))
            << Joined(admitted).toStdString();
        EXPECT_EQ(admitted.filter(QRegularExpression(QStringLiteral(" \\| 26070\\d\\d \\| "))).size(),
                  hand.atEnd + hand.inWards)
            << Joined(admitted).toStdString();
        if (d == 10)
            EXPECT_TRUE(Line(admitted, QStringLiteral("2607004")).startsWith(QStringLiteral("201 | ")))
                << Joined(admitted).toStdString();
    }
    EXPECT_EQ(Line(monthly, QStringLiteral("^Patient-days: ")).section(QStringLiteral("     "), 0, 0),
              QStringLiteral("Patient-days: %1").arg(patientDays));
    EXPECT_EQ(Line(monthly, QStringLiteral("^Totals \\| ")), QStringLiteral("Totals | 5 | 2 | 2 | 4 | 1"));
}

// The month's reports: the summary, the mortality and morbidity, the lists of transfers in and out, the unit's
// admission record, the discharged list and the patient summary, each as counted by hand.
TEST_F(JulyOfSaves, EveryMonthlyReportAgreesWithTheHandCount) {
    GiveRights(QStringLiteral("|1|18|21"));
    const QDate july(2026, 7, 1), end(2026, 7, 31);
    const QStringList summary = Lines("mnuSumData", Ask::Month, july);
    const QStringList mortality = Lines("mnuMortality", Ask::Month, july);
    const QStringList morbidity = Lines("mnuMorbidity", Ask::Month, july);
    const QStringList in = Lines("mnuTransIn", Ask::Range, july, end);
    const QStringList out = Lines("mnuTransOut", Ask::Range, july, end);
    const QStringList received = Lines("mnuICUAdmissionRec", Ask::Range, july, end);
    const QStringList discharged = Lines("mnuICUDischarged", Ask::Range, july, end);
    const QStringList patients = Lines("mnuICUPxSum", Ask::Range, july, end);
    int patientDays = 0;
    for (int d = 1; d <= 31; ++d)
        patientDays += ByHand(d).atEnd;

    EXPECT_EQ(Line(summary, QStringLiteral("^Beds \\| ")), QStringLiteral("Beds | 15 | Admissions | 5"))
        << Joined(summary).toStdString();
    EXPECT_EQ(Line(summary, QStringLiteral("^Transferred in \\| ")),
              QStringLiteral("Transferred in | 2 | Transferred out | 2"))
        << Joined(summary).toStdString();
    EXPECT_EQ(Line(summary, QStringLiteral("^Discharged alive \\| ")),
              QStringLiteral("Discharged alive | 4 | Deaths | 1"))
        << Joined(summary).toStdString();
    EXPECT_EQ(Line(summary, QStringLiteral("^Patient-days \\| ")).section(QStringLiteral(" | "), 0, 1),
              QStringLiteral("Patient-days | %1").arg(patientDays))
        << Joined(summary).toStdString();
    EXPECT_EQ(Line(mortality, QStringLiteral("^Deaths: ")),
              QStringLiteral("Deaths: 1     Patients out of the unit: 7     Gross death rate: 14.3 %"))
        << Joined(mortality).toStdString();
    EXPECT_NE(Line(mortality, QStringLiteral("2607002")).indexOf(QStringLiteral("2607002")), -1)
        << Joined(mortality).toStdString();
    const QStringList total = Line(morbidity, QStringLiteral("^Total \\| ")).split(QStringLiteral(" | "));
    ASSERT_EQ(total.size(), 6) << Joined(morbidity).toStdString();
    EXPECT_EQ(total[1].toInt() + total[2].toInt(), 7) << Joined(morbidity).toStdString();
    EXPECT_EQ(total[5], QStringLiteral("1")) << Joined(morbidity).toStdString();

    EXPECT_EQ(Line(in, QStringLiteral("^Patients transferred: ")), QStringLiteral("Patients transferred: 2"))
        << Joined(in).toStdString();
    EXPECT_EQ(in.filter(QRegularExpression(QStringLiteral("2607005 \\| 305 \\| ICU-05 \\| 3F"))).size(), 1)
        << Joined(in).toStdString();
    EXPECT_EQ(in.filter(QRegularExpression(QStringLiteral("2607006 \\| 201 \\| ICU-07 \\| 2F"))).size(), 1)
        << Joined(in).toStdString();
    EXPECT_EQ(Line(out, QStringLiteral("^Patients transferred: ")), QStringLiteral("Patients transferred: 2"))
        << Joined(out).toStdString();
    EXPECT_TRUE(Line(out, QStringLiteral("2607004")).startsWith(QStringLiteral("07/10/2026 11:59 PM | ")))
        << Joined(out).toStdString();
    EXPECT_EQ(out.filter(QRegularExpression(QStringLiteral("2607006 \\| ICU-06 \\| 201 \\| 2F"))).size(), 1)
        << Joined(out).toStdString();

    EXPECT_EQ(
        Number(Line(received, QStringLiteral("^Patients received: ")), QStringLiteral("^Patients received: (\\d+)")), 7)
        << Joined(received).toStdString();

    // The death is filed under EXPIRED in the discharged list and the patient summary.
    const qsizetype expired = discharged.indexOf(QStringLiteral("EXPIRED"));
    ASSERT_GE(expired, 0) << Joined(discharged).toStdString();
    EXPECT_NE(discharged.value(expired + 1).indexOf(QStringLiteral("2607002")), -1) << Joined(discharged).toStdString();
    EXPECT_TRUE(Line(patients, QStringLiteral("2607002")).endsWith(QStringLiteral(" | EXPIRED")))
        << Joined(patients).toStdString();
    EXPECT_TRUE(Line(patients, QStringLiteral("2607013")).endsWith(QStringLiteral(" | RECOVERED")))
        << Joined(patients).toStdString();
    EXPECT_TRUE(Line(patients, QStringLiteral("2607001")).endsWith(QStringLiteral(" | IMPROVED")))
        << Joined(patients).toStdString();
}

} // namespace

namespace {

// One patient, one balance: the ledger credits what the statement subtracts (the insurer's share, the discounts),
// so both say the same amount is due.
// Another program writes the stays of the unit's December straight into the embedded database, by each statement
// form: an admission into ICU-06, a move of 2612801 from ICU-01 to ICU-05 and a discharge from ICU-02 (of a stay
// begun at the same instant where the statement writes a new row), each at the first instant of the 12th. Every time
// written in another form than the stored one, or that is no real calendar time, is refused with nothing stored, and
// each report then prints what it printed of the untouched days; the same events written in the stored form are counted
// on the 12th by every report, none on the 11th, and a move written after them dated before them is refused.
struct StayStatement {
    const char* name;
    bool station; // the station's own connection (T-SQL) or SQLite's own statement straight into the file
    bool onFile;  // updates the rows on file (the admission admitted at 09:00, the move made at 09:10, 2612802)
    // Each binds the time first, then the admission's number.
    const char* admission;
    const char* move;
    const char* discharge;
};

void PrintTo(const StayStatement& s, std::ostream* os) {
    *os << s.name;
}

#define STAY_PATIENT_COLUMNS "(AdmDate, IDNum, HospNum, RoomID)"
#define STAY_MOVE_COLUMNS "(TransferDate, IDNum, FromRoomID, ToRoomID, RoomRate, RoomIn, UserID)"
#define STAY_DISCHARGE_COLUMNS "(DcrDate, IDNum, HospNum, AdmDate, RoomID, ResultID)"
const StayStatement kStayStatements[] = {
    {"Insert", true, false,
     "INSERT INTO PATIENT_DATA..tbPatient " STAY_PATIENT_COLUMNS " VALUES (?, ?, '00100041', 'ICU-06')",
     "INSERT INTO PATIENT_DATA..tbAdmRoomTransfer " STAY_MOVE_COLUMNS
     " VALUES (?, ?, 'ICU-01', 'ICU-05', 6500, '0', 'ADM01')",
     "INSERT INTO PATIENT_DATA..tbPatient " STAY_DISCHARGE_COLUMNS
     " VALUES (?, ?, '00100043', '2026-12-12 00:00:00.000', 'ICU-02', '2')"},
    {"Update", true, true, "UPDATE PATIENT_DATA..tbPatient SET AdmDate = ? WHERE IDNum = ?",
     "UPDATE PATIENT_DATA..tbAdmRoomTransfer SET TransferDate = ? WHERE IDNum = ?",
     "UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, ResultID = '2' WHERE IDNum = ?"},
    {"Replace", false, false,
     "REPLACE INTO PATIENT_DATA.tbPatient " STAY_PATIENT_COLUMNS " VALUES (?, ?, '00100041', 'ICU-06')",
     "REPLACE INTO PATIENT_DATA.tbAdmRoomTransfer " STAY_MOVE_COLUMNS
     " VALUES (?, ?, 'ICU-01', 'ICU-05', 6500, '0', 'ADM01')",
     "REPLACE INTO PATIENT_DATA.tbPatient " STAY_DISCHARGE_COLUMNS
     " VALUES (?, ?, '00100043', '2026-12-12 00:00:00.000', 'ICU-02', '2')"},
    {"Upsert", false, false,
     "INSERT INTO PATIENT_DATA.tbPatient " STAY_PATIENT_COLUMNS " VALUES (?, ?, '00100041', 'ICU-06') "
     "ON CONFLICT (IDNum) DO UPDATE SET AdmDate = excluded.AdmDate",
     "INSERT INTO PATIENT_DATA.tbAdmRoomTransfer " STAY_MOVE_COLUMNS
     " VALUES (?, ?, 'ICU-01', 'ICU-05', 6500, '0', 'ADM01') ON CONFLICT DO NOTHING",
     "INSERT INTO PATIENT_DATA.tbPatient " STAY_DISCHARGE_COLUMNS
     " VALUES (?, ?, '00100043', '2026-12-12 00:00:00.000', 'ICU-02', '2') "
     "ON CONFLICT (IDNum) DO UPDATE SET DcrDate = excluded.DcrDate, ResultID = excluded.ResultID"},
    {"InsertSelect", false, false,
     "INSERT INTO PATIENT_DATA.tbPatient " STAY_PATIENT_COLUMNS " SELECT ?, ?, '00100041', 'ICU-06'",
     "INSERT INTO PATIENT_DATA.tbAdmRoomTransfer " STAY_MOVE_COLUMNS
     " SELECT ?, ?, 'ICU-01', 'ICU-05', 6500, '0', 'ADM01'",
     "INSERT INTO PATIENT_DATA.tbPatient " STAY_DISCHARGE_COLUMNS
     " SELECT ?, ?, '00100043', '2026-12-12 00:00:00.000', 'ICU-02', '2'"},
    // With a second row in the stored form: a ward's admission, a later move.
    {"MultiRow", false, false,
     "INSERT INTO PATIENT_DATA.tbPatient " STAY_PATIENT_COLUMNS
     " VALUES (?, ?, '00100041', 'ICU-06'), ('2026-12-12 09:00:00.000', '2612990W', '00100042', '201')",
     "INSERT INTO PATIENT_DATA.tbAdmRoomTransfer " STAY_MOVE_COLUMNS
     " VALUES (?, ?, 'ICU-01', 'ICU-05', 6500, '0', 'ADM01'), "
     "('2026-12-12 09:10:00.000', '2612801', 'ICU-05', 'ICU-07', 6500, '0', 'ADM01')",
     "INSERT INTO PATIENT_DATA.tbPatient " STAY_DISCHARGE_COLUMNS
     " VALUES (?, ?, '00100043', '2026-12-12 00:00:00.000', 'ICU-02', '2'), "
     "(NULL, '2612991W', '00100044', '2026-12-12 09:00:00.000', '201', NULL)"},
    {"UpdateFrom", false, true,
     "UPDATE PATIENT_DATA.tbPatient SET AdmDate = V.T FROM (SELECT ? AS T) V WHERE IDNum = ?",
     "UPDATE PATIENT_DATA.tbAdmRoomTransfer SET TransferDate = V.T FROM (SELECT ? AS T) V WHERE IDNum = ?",
     "UPDATE PATIENT_DATA.tbPatient SET DcrDate = V.T, ResultID = '2' FROM (SELECT ? AS T) V WHERE IDNum = ?"},
};
#undef STAY_PATIENT_COLUMNS
#undef STAY_MOVE_COLUMNS
#undef STAY_DISCHARGE_COLUMNS

// The station on its own database, or on the server road (the stand-in server runs the embedded engine and its
// triggers, not the server's scripts); the other program writes the data folder either way.
class StaysWrittenByAnotherProgram : public UnitMoves,
                                     public testing::WithParamInterface<std::tuple<StayStatement, bool>> {
protected:
    const StayStatement& Statement() const { return std::get<0>(GetParam()); }
    void SetUp() override {
        UnitMoves::SetUp();
        if (std::get<1>(GetParam())) server_ = server_road::OnStation(DataFolder());
        // 2612801 lies in ICU-01 and 2612802 in ICU-02 since the 10th; the statements that update rows on file find
        // 2612803 admitted to ICU-06 at 09:00 on the 12th and 2612801 moved to ICU-05 at 09:10.
        std::vector<Admission> admissions{{"2612801", "00100041", At(12, 10, 8), "ICU-01"},
                                          {"2612802", "00100043", At(12, 10, 9), "ICU-02"}};
        std::vector<Move> moves;
        if (Statement().onFile) {
            admissions.push_back({"2612803", "00100042", At(12, 12, 9), "ICU-06"});
            moves.push_back({"2612801", At(12, 12, 9, 10), "ICU-05"});
        }
        Seed(admissions, moves);
        GiveRights(QStringLiteral("|1|18|21"));
    }
    // The statement's refusal, or the empty text when it was stored.
    QString Write(const char* sql, const QString& time, const QString& id) {
        try {
            if (Statement().station)
                Db().Execute(QString::fromLatin1(sql), {time, id});
            else
                Db().Inspect(QString::fromLatin1(sql), {time, id});
        } catch (const db::Error& e) {
            return e.Description();
        }
        return QString();
    }
    // The three events at the time written as the text: the refusal of each, empty when stored.
    QStringList WriteEvents(const QString& text) {
        const StayStatement& s = Statement();
        const QString fresh = QStringLiteral("26129%1").arg(++fresh_, 2, 10, QLatin1Char('0'));
        return {Write(s.admission, text, s.onFile ? QStringLiteral("2612803") : fresh + u'A'),
                Write(s.move, text, QStringLiteral("2612801")),
                Write(s.discharge, text, s.onFile ? QStringLiteral("2612802") : fresh + u'D')};
    }
    // What each counting report prints of the 11th and the 12th, and of November and December.
    std::map<std::string, QStringList> Printed() {
        std::map<std::string, QStringList> printed;
        for (int day : {11, 12}) {
            const QDate date(2026, 12, day);
            for (const char* item : {"mnu24HrCensus", "mnuMidnight", "mnuCensus", "mnuAdmCensus", "mnuDischarge"})
                printed[std::string(item) + ' ' + std::to_string(day)] = Lines(item, Ask::Day, date);
            for (const char* item : {"mnuICUAdmissionRec", "mnuICUDischarged", "mnuTransIn", "mnuTransOut"})
                printed[std::string(item) + ' ' + std::to_string(day)] = Lines(item, Ask::Range, date, date);
        }
        for (int month : {11, 12}) {
            const QDate first(2026, month, 1);
            printed["mnuMonthly " + std::to_string(month)] =
                Lines("mnuMonthly", Ask::MonthlyRange, first, first.addMonths(1).addDays(-1));
            printed["mnuSumData " + std::to_string(month)] = Lines("mnuSumData", Ask::Month, first);
        }
        return printed;
    }
    static std::string Differences(const std::map<std::string, QStringList>& was,
                                   const std::map<std::string, QStringList>& is, const QString& only = {}) {
        std::string out;
        for (const auto& [report, lines] : was)
            if ((only.isEmpty() || QString::fromStdString(report).endsWith(only)) && is.at(report) != lines)
                out += report + ":\n" + Joined(lines).toStdString() + "\n-- now --\n" +
                       Joined(is.at(report)).toStdString() + '\n';
        return out;
    }
    void TearDown() override {
        server_road::PutBack();
        UnitMoves::TearDown();
    }

private:
    int fresh_ = 0;
    std::unique_ptr<DemoServer> server_;
};

TEST_P(StaysWrittenByAnotherProgram, EveryReportCountsEachStoredTimeOnItsOwnDay) {
    const auto untouched = Printed();
    const char* const refused[] = {
        "2026-12-12",              // a date alone
        "2026-12-12 00:00",        // to the minute
        "2026-12-12 00:00:00",     // to the second
        "2026-12-12T00:00:00.000", // with a T
        "2026-12-12 00:00:00.000Z",
        "2026-12-11 24:00:00", // hour 24
        "2026-12-11 24:00:00.000",
        "2026-11-31 09:30:00.000", // days that do not exist
        "2026-12-00 09:30:00.000",
        "2027-02-30 10:00:00.000",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        for (const QString& refusal : WriteEvents(QString::fromLatin1(text)))
            EXPECT_FALSE(refusal.isEmpty());
    }
    const auto afterRefusals = Printed();
    EXPECT_TRUE(Differences(untouched, afterRefusals).empty()) << Differences(untouched, afterRefusals);

    // In the stored form every event is kept, and counted on the 12th alone.
    EXPECT_EQ(WriteEvents(QStringLiteral("2026-12-12 00:00:00.000")), QStringList({{}, {}, {}}));
    const auto stored = Printed();
    EXPECT_TRUE(Differences(untouched, stored, QStringLiteral(" 11")).empty())
        << Differences(untouched, stored, QStringLiteral(" 11"));
    EXPECT_FALSE(Differences(untouched, stored, QStringLiteral(" 12")).empty());
    const QString day12 = Line(stored.at("mnu24HrCensus 12"), QStringLiteral("^In the unit at 12:00 AM: "));
    const QStringList cells =
        Line(stored.at("mnuMonthly 12"), QStringLiteral("^12/12/2026 \\| ")).split(QStringLiteral(" | "));
    ASSERT_EQ(cells.size(), 8) << Joined(stored.at("mnuMonthly 12")).toStdString();
    EXPECT_EQ(day12.toStdString(),
              QStringLiteral("In the unit at 12:00 AM: %1     In: %2     Out: %3     In the unit at "
                             "11:59 PM: %4")
                  .arg(cells[1].toInt())
                  .arg(cells[2].toInt() + cells[3].toInt())
                  .arg(cells[4].toInt() + cells[5].toInt() + cells[6].toInt())
                  .arg(cells[7].toInt())
                  .toStdString());
    EXPECT_EQ(Number(Line(stored.at("mnuMidnight 12"), QStringLiteral("^Midnight census: ")),
                     QStringLiteral("^Midnight census: (\\d+) ")),
              cells[7].toInt());

    // A move written after it by a statement of its own, dated before it (and after the admission), is refused by
    // every statement that writes moves anew, whichever road the station is on; every report prints what it printed.
    if (Statement().onFile) return;
    const QString late = Write(Statement().move, QStringLiteral("2026-12-11 23:00:00.000"), QStringLiteral("2612801"));
    EXPECT_TRUE(late.contains(QLatin1String("this patient has a room transfer recorded at the same time or later")))
        << late.toStdString();
    const auto afterLate = Printed();
    EXPECT_TRUE(Differences(stored, afterLate).empty()) << Differences(stored, afterLate);
}

INSTANTIATE_TEST_SUITE_P(Statements, StaysWrittenByAnotherProgram,
                         testing::Combine(testing::ValuesIn(kStayStatements), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "OnTheServer" : "");
                         });

TEST_F(StationReportPages, TheLedgerAndTheStatementShowOneBalance) {
    PickPatient();
    Click("mnuLedger");
    ASSERT_TRUE(CurrentReport);
    const QStringList ledger = CurrentReport->PrintedLines();
    CloseViewer();
    auto statement = components::CreateAs<components::clsSOA>(QStringLiteral("Zembrach.clsSOA"));
    statement->HospitalNumber = QStringLiteral("00100001");
    prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
    statement->Print(QStringLiteral("2612001"));
    ASSERT_NE(statement->LastPrint(), nullptr);
    const QStringList soa = statement->LastPrint()->PrintedLines();
    const QStringList due = ledger.filter(QRegularExpression(QStringLiteral("^Balance due: ")));
    const QStringList balance = soa.filter(QRegularExpression(QStringLiteral("^BALANCE \\| ")));
    ASSERT_EQ(due.size(), 1) << ledger.join(u'\n').toStdString();
    ASSERT_EQ(balance.size(), 1) << soa.join(u'\n').toStdString();
    EXPECT_EQ(due[0].section(QStringLiteral(": "), 1), balance[0].section(QStringLiteral(" | "), 1))
        << ledger.join(u'\n').toStdString() << "\n" << soa.join(u'\n').toStdString();
    // The insurer's share is on the ledger as a credit of its own.
    EXPECT_FALSE(ledger.filter(QStringLiteral("PHIC")).isEmpty()) << ledger.join(u'\n').toStdString();
}

} // namespace

namespace {

// What the demo's station posted is on its patients' bills, line for line: the services of the charge list and
// the drugs and supplies its nurses took from the stock card, each slip's item for the same amount.
TEST_F(StationReportPages, TheDemosStationPostingsAreOnThePatientsBills) {
    const db::Recordset rs = modGlobals::Db().Open(QStringLiteral(R"(
        SELECT P.IDNum, P.RefNum, P.ItemID, SUM(P.Amount) AS Posted,
          (SELECT SUM(B.Amount) FROM BILLING..tbBillDailyBill B WHERE B.IDNum = P.IDNum AND B.RefNum = P.RefNum
            AND B.ItemID = P.ItemID) AS Billed
        FROM (SELECT IDNum, ChargeSlip AS RefNum, ItemID, Amount FROM STATION..tbNurseCharges WHERE StationCode = 'ICU'
              UNION ALL
              SELECT IdNum, RefNum, ItemID, Amount FROM INVENTORY..tbInvStockCard WHERE StationCode = 'ICU') P
        GROUP BY P.IDNum, P.RefNum, P.ItemID ORDER BY P.IDNum, P.RefNum, P.ItemID)"));
    int lines = 0;
    QStringList missing;
    for (db::Recordset r = rs; !r.Eof(); r.MoveNext(), ++lines)
        if (r.Fields(QStringLiteral("Billed")).IsNull() ||
            std::abs(r.Fields(QStringLiteral("Posted")).Double() - r.Fields(QStringLiteral("Billed")).Double()) > 0.005)
            missing << QStringLiteral("%1 %2 %3: %4 posted, %5 billed")
                           .arg(r.Fields(0).Text(), r.Fields(1).Text(), r.Fields(2).Text(), r.Fields(3).Text(),
                                r.Fields(4).Text());
    EXPECT_GT(lines, 5);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

} // namespace

namespace {

// A patient's age is the years he has completed on the report's date: born 12/25/1944, he is 81 until Christmas 2026.
TEST_F(StationReportPages, AgesAreTheYearsCompletedNotTheCalendarYearsBetween) {
    ExpectPrompt(Ask::Month, QDate(2026, 11, 10), {});
    Click("mnuMortality");
    ASSERT_TRUE(CurrentReport);
    const QStringList lines = CurrentReport->PrintedLines().filter(QStringLiteral("Salazar, Benito C."));
    CloseViewer();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" | 2611103 | 81 | M | "))) << lines[0].toStdString();

    // The one age routine, on its edges: the day before, on and after the birthday, and a leap-day birth.
    struct Case {
        const char* born;
        const char* on;
        int age;
    } cases[] = {{"1944-12-25", "2026-11-10", 81}, {"1944-12-25", "2026-12-24", 81}, {"1944-12-25", "2026-12-25", 82},
                 {"1944-12-25", "2027-01-02", 82}, {"2000-02-29", "2026-02-28", 25}, {"2000-02-29", "2026-03-01", 26},
                 {"2026-12-01", "2026-12-12", 0}};
    for (const Case& c : cases) {
        const db::Recordset r = modGlobals::Db().Open(
            QStringLiteral("SELECT PATIENT_DATA.dbo.fn_StationAge(CONVERT(datetime, ?), CONVERT(datetime, ?)) AS Age"),
            {QString::fromLatin1(c.born), QString::fromLatin1(c.on)});
        EXPECT_EQ(r.Fields(QStringLiteral("Age")).Int(), c.age) << c.born << " on " << c.on;
    }

    // And every layout that prints an age asks that routine, not the difference of the calendar years.
    static const QRegularExpression calendarYears(QStringLiteral(R"(DATEDIFF\s*\(\s*(year|yy|yyyy)\s*,)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QStringList offenders;
    for (const QFileInfo& f : QDir(TestsPath("/../Reports")).entryInfoList(QDir::Files)) {
        QFile file(f.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (calendarYears.match(QString::fromUtf8(file.readAll())).hasMatch()) offenders << f.fileName();
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QStringLiteral(", ")).toStdString();
}

} // namespace

namespace {

// A nurse's note of about 9,000 characters: sentences a nurse writes through a long shift.
QString LongNote() {
    QStringList sentences;
    for (int i = 1; sentences.join(u' ').size() < 9000; ++i)
        sentences << QStringLiteral("Entry %1: vital signs taken, patient repositioned, IV line patent and site clean, "
                                    "urine output measured and charted, family updated at the bedside.")
                         .arg(i);
    sentences << QStringLiteral("Endorsed to the next shift.");
    return sentences.join(u' ');
}

// Every page of a note's print names the patient; the text begins on the first page and the nurse who wrote it
// prints after its last line, on the paper.
TEST_F(StationReportPages, ALongNoteFlowsFromTheFirstPageWithThePatientOnEveryPageAndItsAuthorAfterIt) {
    const QString note = LongNote();
    ASSERT_GE(note.size(), 9000);
    modGlobals::Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IdNum, TransDate, Dayshift, Notes, UserID, "
                                            "StationID, EncodeDate) VALUES ('2612001', GETDATE(), '6AM-2PM', ?, 'N1001', "
                                            "'ICU', GETDATE())"),
                             {note});
    const qint64 number = modGlobals::Db()
                              .Open(QStringLiteral("SELECT MAX(TransNum) AS N FROM STATION..tbNurseNotes WHERE IdNum = '2612001'"))
                              .Fields(QStringLiteral("N"))
                              .Int();
    struct Case {
        const char* layout;
        QVariantList values;
    } cases[] = {{"NursesNotes.rpt", {QStringLiteral("2612001"), number, QStringLiteral("1 Rizal Avenue")}},
                 {"NursesNotes_PrintAll.rpt", {QStringLiteral("2612001"), QStringLiteral("Reyes, Ana")}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        auto r = report::Report::Open(QString::fromLatin1(c.layout));
        r->SetConnection(&modGlobals::Db());
        for (int i = 0; i < c.values.size(); ++i)
            r->ParameterFields()[i].AddCurrentValue(c.values[i]);
        const report::Pages& pages = r->Laid();
        ASSERT_GE(pages.pages.size(), 2u);
        const QStringList text = r->PageText();
        QList<QStringList> byPage;
        for (const QString& line : text)
            if (line.startsWith(QStringLiteral("--- page "))) byPage << QStringList();
            else byPage.last() << line;
        // The note begins on the first page, under its patient's heading.
        EXPECT_FALSE(byPage[0].filter(QStringLiteral("Entry 1: vital signs")).isEmpty()) << byPage[0].join(u'\n').toStdString();
        for (qsizetype p = 0; p < byPage.size(); ++p) {
            const QString page = byPage[p].join(u'\n');
            EXPECT_TRUE(page.contains(QStringLiteral("Santos, Ramon"))) << "page " << p + 1 << "\n" << page.toStdString();
            EXPECT_TRUE(page.contains(QStringLiteral("2612001"))) << "page " << p + 1 << "\n" << page.toStdString();
        }
        // The author's name follows the note's last words.
        const QStringList last = byPage.last();
        const qsizetype end = last.indexOf(QRegularExpression(QStringLiteral(".*Endorsed to the next shift\\..*")));
        const qsizetype author = last.indexOf(QRegularExpression(QStringLiteral(".*Dela Cruz, Maria.*")), std::max<qsizetype>(end, 0));
        ASSERT_GE(end, 0) << last.join(u'\n').toStdString();
        EXPECT_GT(author, end) << last.join(u'\n').toStdString();
        // Nothing stands off the paper.
        for (size_t p = 0; p < pages.pages.size(); ++p)
            for (const report::PageItem& item : pages.pages[p].items)
                EXPECT_TRUE(item.rect.top() >= 0 && item.rect.bottom() <= pages.paper.height() + 0.01)
                    << "page " << p + 1 << ": " << item.text.toStdString() << " at " << item.rect.top();
    }
}

} // namespace

namespace {

// Posted medicines and supplies opened in a spreadsheet program: quantities, prices and amounts are numbers a nurse
// can add up, the posting times are dates.
TEST_F(StationReportPages, PostedItemsExportTheirFiguresAsNumbersAndTheirTimesAsDates) {
    for (const char* layout : {"Posted Medicines.RPT", "Posted Supplies.RPT"}) {
        SCOPED_TRACE(layout);
        auto r = report::Report::Open(QString::fromLatin1(layout));
        r->SetConnection(&modGlobals::Db());
        r->ParameterFields()[0].AddCurrentValue(QStringLiteral("2612002"));
        r->ParameterFields()[1].AddCurrentValue(true);
        const QString book = QDir(layouts_.path()).filePath(QStringLiteral("posted.xlsx"));
        r->ExportXlsx(book);
        const auto cells = ReadSheet(book);
        // The caption row names the columns.
        QMap<QString, QString> columnOf; // caption -> column letter
        int captionRow = 0;
        for (const auto& [ref, c] : cells)
            for (const char* caption : {"Posted", "Qty", "Unit Price", "Amount"})
                if (!c.number && c.value == QLatin1String(caption) && (captionRow == 0 || ref.mid(1).toInt() == captionRow)) {
                    columnOf[c.value] = ref.left(1);
                    captionRow = ref.mid(1).toInt();
                }
        ASSERT_EQ(columnOf.size(), 4) << layout;
        int amounts = 0, dates = 0;
        for (const auto& [ref, c] : cells) {
            if (ref.mid(1).toInt() <= captionRow) continue;
            const QString column = ref.left(1);
            if (column == columnOf[QStringLiteral("Posted")] && c.number) {
                ++dates;
                EXPECT_TRUE(c.format.contains(QLatin1String("hh"))) << ref.toStdString();
            }
            for (const char* figure : {"Qty", "Unit Price", "Amount"})
                if (column == columnOf[QString::fromLatin1(figure)]) {
                    EXPECT_TRUE(c.number) << ref.toStdString() << " " << figure << " " << c.value.toStdString();
                    EXPECT_FALSE(c.format.isEmpty()) << ref.toStdString();
                    amounts += c.number;
                }
        }
        EXPECT_GT(dates, 0);
        EXPECT_GT(amounts, 3);
    }
}

} // namespace

namespace {

// The month's figures as their titles name them, the same in every report that prints them: the deaths of the
// month in the summary, the mortality and the morbidity reports; the average stay of the patients who left the unit.
TEST_F(StationReportPages, TheMonthsDeathsAndStaysAreTheSameFiguresInEveryReport) {
    for (const QDate month : {QDate(2026, 11, 1), QDate(2026, 12, 1)}) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        auto lines = [&](const char* item) {
            ExpectPrompt(Ask::Month, month, {});
            Click(item);
            EXPECT_TRUE(CurrentReport);
            const QStringList out = CurrentReport ? CurrentReport->PrintedLines() : QStringList();
            CloseViewer();
            return out;
        };
        const QStringList summary = lines("mnuSumData"), mortality = lines("mnuMortality"),
                          morbidity = lines("mnuMorbidity");
        auto field = [](const QStringList& l, const QString& re) {
            for (const QString& line : l)
                if (const auto m = QRegularExpression(re).match(line); m.hasMatch()) return m.captured(1);
            return QStringLiteral("(none)");
        };
        const QString deaths = field(summary, QStringLiteral(R"(\| Deaths \| (\d+)$)"));
        EXPECT_EQ(field(mortality, QStringLiteral(R"(^Deaths: (\d+) )")), deaths) << mortality.join(u'\n').toStdString();
        EXPECT_EQ(field(morbidity, QStringLiteral(R"(^Total \| \d+ \| \d+ \| \d+ \| \d+ \| (\d+)$)")), deaths)
            << morbidity.join(u'\n').toStdString();

        // The patients who left the unit in the month, each stay from the day they came into the unit.
        const QDateTime first(month, QTime(0, 0)), next(month.addMonths(1), QTime(0, 0));
        const db::Recordset rs = modGlobals::Db().Open(
            QStringLiteral(
                "SELECT S.StayEnd AS LeftUnit, (SELECT MAX(W.StayStart) FROM PATIENT_DATA..vwRoomStays W "
                "JOIN BUILD_FILE..tbCoRoom WR ON WR.RoomID = W.RoomID LEFT JOIN BUILD_FILE..tbCoRoom WF ON WF.RoomID = "
                "W.FromRoomID "
                "WHERE W.IDNum = S.IDNum AND WR.StationID = 'ICU' AND ISNULL(WF.StationID, '') <> 'ICU' "
                "AND W.StayStart <= S.StayStart) AS CameIn "
                "FROM PATIENT_DATA..vwRoomStays S JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = S.RoomID "
                "LEFT JOIN BUILD_FILE..tbCoRoom T ON T.RoomID = S.ToRoomID "
                "WHERE R.StationID = 'ICU' AND ISNULL(T.StationID, '') <> 'ICU' AND S.StayEnd >= ? AND S.StayEnd < ?"),
            {first, next});
        double days = 0;
        int stays = 0;
        for (db::Recordset r = rs; !r.Eof(); r.MoveNext(), ++stays)
            days += r.Fields(QStringLiteral("CameIn")).DateTime().secsTo(r.Fields(QStringLiteral("LeftUnit")).DateTime()) / 86400.0;
        ASSERT_GT(stays, 0);
        EXPECT_NEAR(field(summary, QStringLiteral(R"(^Average length of stay \(days\) \| ([\d.,]+) \|)")).toDouble(),
                    days / stays, 0.051)
            << summary.join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// A long doctor's name on a charge slip prints whole, in smaller letters where its box is short.
TEST_F(StationReportPages, AChargeSlipPrintsALongDoctorsNameWhole) {
    const QString doctor = QStringLiteral("Dr. Maximiliano Bartolome Villanueva-Santisteban III, MD, FPCP, FPCC");
    for (const char* layout : {"Charge_Slip_New.RPT", "Charge_Slip_Discount.RPT", "Charge_Slip_BlankForm.RPT"}) {
        SCOPED_TRACE(layout);
        auto r = report::Report::Open(QString::fromLatin1(layout));
        r->SetConnection(&modGlobals::Db());
        auto& fields = r->ParameterFields();
        for (auto& f : fields)
            f.AddCurrentValue(f.Name().compare(QLatin1String("Doctor"), Qt::CaseInsensitive) == 0 ? doctor : QStringLiteral("X"));
        const QString printed = r->PrintedLines().join(u' ');
        // Its end is there, and nothing of it was cut or broken.
        EXPECT_TRUE(printed.contains(QStringLiteral("Dr. Maximiliano")) && printed.contains(QStringLiteral("FPCC")))
            << printed.toStdString();
        EXPECT_TRUE(r->Misfits().filter(QStringLiteral("Maximiliano")).isEmpty()) << r->Misfits().join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// A long item description on a charge slip prints whole on every layout, wrapped in its column: six items that
// differ only at their ends read as six items.
TEST_F(StationReportPages, AChargeSlipPrintsALongItemDescriptionWhole) {
    const QString description = QStringLiteral("Central venous catheter kit, triple lumen, 7Fr x 20 cm, "
                                               "with guidewire, dilator and sterile drape, item ");
    for (int i = 1; i <= 6; ++i)
        modGlobals::Db().Execute(QStringLiteral("INSERT INTO STATION..tbICUChargePrint (ItemID, RevenueID, "
                                                "Description, Quantity, Amount) VALUES (?, 'CS', ?, 1, 2450)"),
                                 {QStringLiteral("CVC%1").arg(i), description + QStringLiteral("%1 of 6").arg(i)});
    ASSERT_EQ((description + QStringLiteral("1 of 6")).size(), 110);
    for (const char* layout : {"Charge_Slip_New.RPT", "Charge_Slip_Discount.RPT", "Charge_Slip_BlankForm.RPT", "Charge_Slip.RPT"}) {
        SCOPED_TRACE(layout);
        auto r = report::Report::Open(QString::fromLatin1(layout));
        r->SetConnection(&modGlobals::Db());
        for (auto& f : r->ParameterFields())
            f.AddCurrentValue(QStringLiteral("X"));
        const QString printed = r->PrintedLines().join(u' ');
        for (int i = 1; i <= 6; ++i)
            EXPECT_TRUE(printed.contains(QStringLiteral("item %1 of 6").arg(i))) << printed.toStdString();
        EXPECT_TRUE(r->Misfits().isEmpty()) << r->Misfits().join(u'\n').toStdString();
    }
}

// A patient with nothing posted: the report still says whose it is, and that there is nothing.
TEST_F(StationReportPages, PostedItemsOfAPatientWithNonePrintThatThereAreNone) {
    for (const char* layout : {"Posted Medicines.RPT", "Posted Supplies.RPT"}) {
        SCOPED_TRACE(layout);
        auto r = report::Report::Open(QString::fromLatin1(layout));
        r->SetConnection(&modGlobals::Db());
        r->ParameterFields()[0].AddCurrentValue(QStringLiteral("2612011"));
        r->ParameterFields()[1].AddCurrentValue(true);
        const QStringList lines = r->PrintedLines();
        EXPECT_TRUE(lines.contains(QStringLiteral("No records for the chosen criteria."))) << lines.join(u'\n').toStdString();
        EXPECT_FALSE(lines.filter(QStringLiteral("O'Connor")).isEmpty()) << lines.join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// Forms whose names and figures stood in each other's way: the tabular results' attending physician, the MRI
// form's signature lines, the monthly income's footer and the chart's axis.
TEST_F(StationReportPages, NamesCaptionsAndFiguresStandClearOfEachOther) {
    auto open = [](const char* layout, const QVariantList& values) {
        auto r = report::Report::Open(QString::fromLatin1(layout));
        r->SetConnection(&modGlobals::Db());
        r->SetHospitalName(QStringLiteral("Quellmar General Hospital"));
        for (int i = 0; i < values.size() && i < static_cast<int>(r->ParameterFields().size()); ++i)
            r->ParameterFields()[i].AddCurrentValue(values[i]);
        return r;
    };
    auto tabular = open("LabResultPrinting-Tabular.RPT",
                        {QStringLiteral("00100001"), QStringLiteral("Santos, Ramon Cruz"), QStringLiteral("M"),
                         QStringLiteral("65"), QStringLiteral("Aquino, Roberto Villanueva"), {}, {}, {}, QStringLiteral("O+")});
    EXPECT_TRUE(tabular->Misfits().isEmpty()) << tabular->Misfits().join(u'\n').toStdString();

    modGlobals::Db().Execute(QStringLiteral(
        "INSERT INTO RADIOLOGY..tbRadioResult (PatientName, HospNum, AttendingDr, ExamName, Age, Sex, AdmNum, RoomID, "
        "ExamDate, Interpretation, UserID, Radiologist, PrintedAt) VALUES ('Santos, Ramon Cruz', '00100001', "
        "'Aquino, Roberto', 'MRI of the brain, plain', '65', 'M', '2612001', 'ICU-01', GETDATE(), "
        "'No acute infarct.', 'N1001', 'Reyes', GETDATE())"));
    auto mri = open("MRIResult.rpt", {QStringLiteral("MAGNETIC RESONANCE IMAGING"), QStringLiteral("Quellmar General Hospital"),
                                      QStringLiteral("1 Rizal Avenue"), QStringLiteral("N1001"), QStringLiteral("2612001"),
                                      QStringLiteral("Dela Cruz, Maria"), QStringLiteral("Encoded by"),
                                      QStringLiteral("Radiologist"), {}, QStringLiteral("Interpretation"), QStringLiteral("R01")});
    ASSERT_FALSE(mri->PrintedLines().filter(QStringLiteral("Dela Cruz, Maria")).isEmpty());
    EXPECT_TRUE(mri->Misfits().isEmpty()) << mri->Misfits().join(u'\n').toStdString();

    GiveRights(QStringLiteral("|1|18|21"));
    ExpectPrompt(Ask::Year, QDate(2026, 12, 11), {});
    Click("mnuMonthlyIncome");
    ASSERT_TRUE(CurrentReport);
    const report::Pages& pages = CurrentReport->Laid();
    const QStringList chart = CurrentReport->PrintedLines().filter(QStringLiteral("[bar chart"));
    ASSERT_EQ(chart.size(), 1);
    // Whole pesos in round steps along the axis, never "442420.0".
    EXPECT_TRUE(chart[0].contains(QRegularExpression(QStringLiteral(R"(; axis 0 to \d{1,3}(,\d{3})* by \d{1,3}(,\d{3})*;)"))))
        << chart[0].toStdString();
    // The footer spans the page: its page number ends at the right margin.
    for (const report::PageItem& item : pages.pages.front().items)
        if (item.text.startsWith(QStringLiteral("Page 1 of ")))
            EXPECT_NEAR(item.rect.right(), pages.paper.width() - 12 / 25.4 * 72, 1.0);
    CloseViewer();
}

} // namespace

namespace {

// The weekly income saved as a workbook is the table once: a row per department, a dated column per week and the
// totals beside and under them, whatever pages the paper needs. The paper names the year of weeks across the new
// year, and every page its report and period.
TEST_F(StationReportPages, TheWeeklyIncomeWorkbookHoldsARowPerDepartmentAndADatedColumnPerWeek) {
    // Half a year of weeks before the demo's and a few after the new year: more weeks than a page holds.
    for (int week = 0; week < 34; ++week)
        Setup(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, Quantity, "
                             "Amount, RecordStatus, StationID, UserID, TransDate) VALUES ('2612001', ?, ?, 'CVPM', 1, "
                             "?, 'X', 'ICU', 'N1001', ?)"),
              {QStringLiteral("RQ-27-%1").arg(week, 6, 10, QChar(u'0')),
               week % 2 ? QStringLiteral("IC") : QStringLiteral("LB"), 1000 + week,
               QDateTime(QDate(2026, 6, 3).addDays(7 * (week < 19 ? week : week + 12)), QTime(10, 0))});
    const QVariantList values{QDate(2026, 6, 1), QDate(2027, 1, 31), QStringLiteral("ICU")};
    auto r = report::Report::Open(QStringLiteral("IncomeReportMORQ.rpt"));
    r->SetConnection(&modGlobals::Db());
    for (int i = 0; i < values.size(); ++i)
        r->ParameterFields()[i].AddCurrentValue(values[i]);
    const QStringList pages = r->PageText();
    ASSERT_GT(pages.filter(QStringLiteral("--- page ")).size(), 1) << pages.join(u'\n').toStdString();
    // Each page after the first names the report and its period.
    const qsizetype second = pages.indexOf(QRegularExpression(QStringLiteral("^--- page 2 .*")));
    ASSERT_GT(second, 0);
    EXPECT_EQ(pages.value(second + 1), QStringLiteral("ICU INCOME REPORT (continued)")) << pages.join(u'\n').toStdString();
    EXPECT_TRUE(pages.value(second + 2).startsWith(QStringLiteral("ICU, 06/01/2026 to 01/31/2027")))
        << pages.join(u'\n').toStdString();
    // Weeks across the new year carry their year on paper.
    EXPECT_FALSE(pages.filter(QStringLiteral("01/04/2027")).isEmpty()) << pages.join(u'\n').toStdString();

    const QString book = QDir(layouts_.path()).filePath(QStringLiteral("weekly.xlsx"));
    r->ExportXlsx(book);
    const auto cells = ReadSheet(book);
    // The heading row: the corner, a date per week in ascending order, the total.
    int headingRow = 0;
    for (const auto& [ref, c] : cells)
        if (!c.number && c.value == QLatin1String("Department") && ref.startsWith(u'A')) headingRow = ref.mid(1).toInt();
    ASSERT_GT(headingRow, 0);
    auto at = [&](int column, int row) { // column 0 is A, 26 is AA
        const QString letters = (column >= 26 ? QString(QChar(u'A' + column / 26 - 1)) : QString()) +
                                QChar(u'A' + column % 26);
        const auto it = cells.find(letters + QString::number(row));
        return it == cells.end() ? SheetCell{} : it->second;
    };
    int weeks = 0;
    double lastWeek = 0;
    for (int col = 1; at(col, headingRow).number; ++col, ++weeks) {
        const SheetCell h = at(col, headingRow);
        EXPECT_TRUE(h.format.contains(QLatin1String("dd"))) << h.format.toStdString();
        EXPECT_GT(h.value.toDouble(), lastWeek);
        lastWeek = h.value.toDouble();
    }
    ASSERT_GE(weeks, 10);
    EXPECT_EQ(at(weeks + 1, headingRow).value, QStringLiteral("Total"));
    // One row per department, each adding up to its total; the last row totals the columns.
    QStringList departments;
    std::vector<double> columnSums(weeks + 1, 0);
    int row = headingRow + 1;
    for (; !at(0, row).value.isEmpty() && at(0, row).value != QLatin1String("Total"); ++row) {
        departments << at(0, row).value;
        double sum = 0;
        for (int col = 1; col <= weeks; ++col) {
            sum += at(col, row).value.toDouble();
            columnSums[col - 1] += at(col, row).value.toDouble();
        }
        columnSums[weeks] += at(weeks + 1, row).value.toDouble();
        EXPECT_NEAR(sum, at(weeks + 1, row).value.toDouble(), 0.005) << departments.last().toStdString();
    }
    EXPECT_GT(departments.size(), 3);
    EXPECT_EQ(QSet<QString>(departments.begin(), departments.end()).size(), departments.size()) << departments.join(u',').toStdString();
    ASSERT_EQ(at(0, row).value, QStringLiteral("Total"));
    for (int col = 1; col <= weeks + 1; ++col)
        EXPECT_NEAR(at(col, row).value.toDouble(), columnSums[col - 1], 0.005) << col;
    // Nothing below the table: no continued blocks repeating the departments.
    for (const auto& [ref, c] : cells)
        EXPECT_LE(ref.sliced(ref.indexOf(QRegularExpression(QStringLiteral("\\d")))).toInt(), row)
            << ref.toStdString() << " " << c.value.toStdString();
}

// Rates go to a workbook as numbers under a percent format, never as texts of figures.
TEST_F(StationReportPages, RatesGoToAWorkbookAsNumbersWithAPercentFormat) {
    GiveRights(QStringLiteral("|1|18|21"));
    for (const auto& [item, ask] : std::vector<std::pair<const char*, Ask>>{
             {"mnuOccupancy", Ask::Month}, {"mnuOccuancyReport", Ask::YearMonth}, {"mnuSumData", Ask::Month}}) {
        SCOPED_TRACE(item);
        CurrentReport.reset();
        ExpectPrompt(ask, QDate(2026, 11, 1), {});
        Click(item);
        ASSERT_TRUE(CurrentReport);
        const QString book = QDir(layouts_.path()).filePath(QString::fromLatin1(item) + QStringLiteral(".xlsx"));
        CurrentReport->ExportXlsx(book);
        CloseViewer();
        int rates = 0;
        for (const auto& [ref, c] : ReadSheet(book)) {
            EXPECT_FALSE(!c.number && c.value.endsWith(u'%')) << ref.toStdString() << " " << c.value.toStdString();
            if (c.number && c.format.contains(u'%')) {
                ++rates;
                EXPECT_GE(c.value.toDouble(), 0) << ref.toStdString();
                EXPECT_LE(c.value.toDouble(), 1) << ref.toStdString();
            }
        }
        EXPECT_GT(rates, 0);
    }
}

// The room occupancy workbook holds each room count as a number in a cell of its own, after its words, as the totals
// beside it: a class's rooms, and the unit's.
TEST_F(StationReportPages, RoomCountsGoToTheOccupancyWorkbookAsNumbers) {
    CurrentReport.reset();
    ExpectPrompt(Ask::YearMonth, QDate(2026, 12, 1), {});
    Click("mnuOccuancyReport");
    ASSERT_TRUE(CurrentReport);
    const QString book = QDir(layouts_.path()).filePath(QStringLiteral("rooms.xlsx"));
    CurrentReport->ExportXlsx(book);
    CloseViewer();
    const auto cells = ReadSheet(book);
    std::map<QString, QString> counts; // the words before a number, and the number
    for (const auto& [ref, c] : cells) {
        EXPECT_FALSE(!c.number && c.value.contains(QRegularExpression(QStringLiteral("\\d+ rooms?$|: \\d+$"))))
            << ref.toStdString() << " " << c.value.toStdString();
        if (c.number || ref.left(1) != QLatin1String("A")) continue;
        const std::vector<SheetCell> row = SheetRow(cells, ref.mid(1).toInt());
        if (row.size() >= 2 && row[1].number) counts[c.value] = row[1].value;
    }
    EXPECT_EQ(counts[QStringLiteral("ICU bay:")].toStdString(), "12");
    EXPECT_EQ(counts[QStringLiteral("ICU isolation:")].toStdString(), "3");
    EXPECT_EQ(counts[QStringLiteral("Rooms in the unit:")].toStdString(), "15");
}

// An empty month says so and still counts: no deaths and nobody out of the unit, the unit's fifteen beds every
// day of the month, all its rooms; an empty year's income says so under its table's heading and draws no chart.
TEST_F(MonthWithMoves, AnEmptyMonthPrintsZeroCountsAndTheUnitsBeds) {
    GiveRights(QStringLiteral("|1|18|21"));
    const QDate february(2020, 2, 1);
    const QString none = QStringLiteral("No records for the chosen criteria.");
    const QStringList mortality = Lines("mnuMortality", Ask::Month, february);
    EXPECT_EQ(Line(mortality, QStringLiteral("^Deaths: ")),
              QStringLiteral("Deaths: 0     Patients out of the unit: 0     Gross death rate: \u2013"))
        << mortality.join(u'\n').toStdString();
    const QStringList rate = Lines("mnuOccupancy", Ask::Month, february);
    EXPECT_EQ(Line(rate, QStringLiteral("^Patient-days ")), QStringLiteral("Patient-days 0 of 435 bed-days | 0.0 %"))
        << rate.join(u'\n').toStdString();
    const QStringList rooms = Lines("mnuOccuancyReport", Ask::YearMonth, february);
    EXPECT_EQ(Line(rooms, QStringLiteral("^Rooms in the unit: ")).toStdString(), "Rooms in the unit: 15")
        << rooms.join(u'\n').toStdString();
    for (const QStringList* lines : {&mortality, &rate, &rooms})
        EXPECT_TRUE(lines->contains(none)) << lines->join(u'\n').toStdString();
    const QStringList income = Lines("mnuMonthlyIncome", Ask::Year, february);
    EXPECT_TRUE(income.filter(QStringLiteral("chart")).isEmpty()) << income.join(u'\n').toStdString();
    const qsizetype heading = income.indexOf(QRegularExpression(QStringLiteral("^Department / Month.*")));
    ASSERT_GE(heading, 0) << income.join(u'\n').toStdString();
    EXPECT_EQ(income.value(heading + 1), none) << income.join(u'\n').toStdString();
}

// One patient's figures agree wherever they show: every charge the list of procedures and supplies/drugs gives as
// posted for 2612007 stands on her ledger under its slip for the same amount; every claim slip waiting at the
// station is of an account billing closed (the patient list's billing date) and claims that account's whole bill.
TEST_F(StationReportPages, OnePatientsChargesAndClaimAgreeOnTheListTheLedgerAndTheSlip) {
    auto lines = [](const char* layout, const std::map<QString, QVariant>& values) {
        auto r = report::Report::Open(QString::fromLatin1(layout));
        r->SetConnection(&modGlobals::Db());
        for (auto& p : r->ParameterFields()) {
            const auto it = values.find(p.Name().toLower());
            p.AddCurrentValue(it == values.end() ? QVariant(QString()) : it->second);
        }
        return r->PrintedLines();
    };
    const QStringList list = lines("ListProceduresMeds.RPT", {{QStringLiteral("hospnum"), QStringLiteral("00100007")}});
    const QStringList ledger = lines("Patient_Ledger.RPT", {{QStringLiteral("idnum"), QStringLiteral("2612007")},
                                                            {QStringLiteral("idnum2"), QStringLiteral("2612007")},
                                                            {QStringLiteral("hospnum"), QStringLiteral("00100007")},
                                                            {QStringLiteral("hospnum2"), QStringLiteral("00100007")}});
    // "12/09/2026 02:55:00 AM | RQ-26-322824 | 2612007 | Syringe pump per day | 1 | 880.00 | Posted"
    int posted = 0;
    for (const QString& line : list) {
        if (!line.endsWith(QStringLiteral(" | Posted"))) continue;
        ++posted;
        const QString slip = line.section(QStringLiteral(" | "), 1, 1), amount = line.section(QStringLiteral(" | "), 5, 5);
        const QStringList onLedger = ledger.filter(QStringLiteral(" | %1 | ").arg(slip));
        EXPECT_EQ(onLedger.size(), 1) << line.toStdString();
        if (onLedger.size() == 1) EXPECT_EQ(onLedger[0].section(QStringLiteral(" | "), 4, 4), amount) << line.toStdString();
    }
    EXPECT_GT(posted, 12) << list.join(u'\n').toStdString();
    EXPECT_FALSE(ledger.filter(QStringLiteral("Equipment: ")).isEmpty()) << ledger.join(u'\n').toStdString();
    EXPECT_FALSE(ledger.filter(QStringLiteral("Heart Station: 12-Lead ECG")).isEmpty()) << ledger.join(u'\n').toStdString();

    int slips = 0;
    for (db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Nurse_Get_Patient_ClaimSlip ?"), {QStringLiteral("ICU")});
         !rs.Eof(); rs.MoveNext(), ++slips) {
        const QString id = rs.Fields(QStringLiteral("IDNum")).Text();
        SCOPED_TRACE(id.toStdString());
        const QStringList slip = lines("Bill_Claim_Slip.rpt", {{QStringLiteral("idnum"), id}});
        const QString billDate = slip.filter(QStringLiteral(" | Bill Date | ")).value(0).section(QStringLiteral(" | "), 3, 3);
        const QVariant billed = Scalar(QStringLiteral("SELECT BillingDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {id});
        ASSERT_FALSE(billed.isNull()) << "a claim slip of an account billing has not closed";
        EXPECT_EQ(billDate, text::FormatDate(billed.toDateTime()));
        const QString total = slip.filter(QStringLiteral("Total hospital charges | ")).value(0).section(QStringLiteral(" | "), 1);
        EXPECT_EQ(slip.filter(QStringLiteral("Amount of the bill to claim | ")).value(0).section(QStringLiteral(" | "), 1), total)
            << slip.join(u'\n').toStdString();
    }
    EXPECT_GT(slips, 0);
}

} // namespace

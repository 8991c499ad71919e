#include "ChartFixture.h"
#include "Gestures.h"
#include "Golden.h"
#include "core/clsParameters.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/frmReportViewer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QTabWidget>
#include <QTextEdit>

using namespace modGlobals;

namespace {

// The nurse opens a patient's chart on the results tab and goes to the heart-station or the pulmonary tab.
class HeartStationTab : public ResultsChartTest {
protected:
    frmFinal* OpenHeart(const QString& IdNum) {
        frmFinal* chart = OpenResults(IdNum);
        chart->tabSSTab2->setCurrentIndex(4);
        return chart;
    }
    void SwitchPulmonaryOn() {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, Value, Status) "
                                    "VALUES ('EnablePulmoResultPrint', '1', '1')"));
        clsParameters::Shared().LoadParameters();
    }
    // The viewers opened, in order: caption and layout file.
    static QStringList Viewers() {
        QStringList shown;
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w))
                shown << v->windowTitle() + QStringLiteral(" | ") +
                             QFileInfo(v->CRViewer1->ReportSource()->FilePath()).fileName();
        return shown;
    }
    static std::vector<frmReportViewer*> ViewerWindows() {
        std::vector<frmReportViewer*> all;
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) all.push_back(v);
        return all;
    }
    static void CloseViewers() {
        for (frmReportViewer* v : ViewerWindows())
            ui::Forms::Unload(v);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    qint64 EcgReports() { return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseECGReport")); }
};

TEST_F(HeartStationTab, ListsTheAdmissionsExaminationsAndShowsTheClickedOne) {
    frmFinal* chart = OpenHeart(QStringLiteral("2612001"));
    EXPECT_FALSE(HeartTabPending);
    EXPECT_EQ(Column(chart->mshflexHeart, 1), (QStringList{"HS-26-0121", "HS-26-0120", "HS-26-0130", "HS-26-0101",
                                                           "HS-26-0102", "HS-26-0143", "HS-26-0113"}));
    EXPECT_EQ(chart->mshflexHeart->Cols(), 9);
    EXPECT_EQ(chart->mshflexHeart->TextMatrix(0, 5), QStringLiteral("FORM"));
    EXPECT_EQ(chart->mshflexHeart->ColWidth(2), 3000);
    EXPECT_EQ(Column(chart->mshflexHeart, 5), (QStringList{"N", "I", "", "A", "I", "J", ""}));
    EXPECT_EQ(Column(chart->mshflexHeart, 8).mid(0, 2), (QStringList{"R", "E"}));
    EXPECT_FALSE(chart->cmdExitResultE[2]->isEnabled());

    ClickRow(chart->mshflexHeart, QStringLiteral("HS-26-0101"));
    EXPECT_EQ(chart->lblHEart[6]->text(), QStringLiteral("HS-26-0101"));
    EXPECT_EQ(chart->lblHEart[9]->text(), QStringLiteral("2D Echocardiography with Doppler"));
    EXPECT_EQ(chart->lblHEart[10]->text(), QStringLiteral("Aquino, Roberto"));
    EXPECT_EQ(chart->lblHEart[11]->text(), QStringLiteral("Castillo, Miguel R., MD"));
    EXPECT_EQ(chart->lblHEart[8]->text(), chart->mshflexHeart->TextMatrix(chart->mshflexHeart->Row(), 4));
    EXPECT_TRUE(chart->cmdExitResultE[2]->isEnabled());

    // Refresh reads the list again, clears the panel and takes View away until the next click.
    chart->cmdExitResultE[1]->click();
    EXPECT_TRUE(chart->lblHEart[6]->text().isEmpty());
    EXPECT_FALSE(chart->cmdExitResultE[2]->isEnabled());
    EXPECT_EQ(chart->mshflexHeart->DataRowCount(), 7);

    // BRAV lists no reader, so a double-click there never files.
    SiteCode = QStringLiteral("BRAV");
    chart->cmdExitResultE[1]->click();
    EXPECT_EQ(Column(chart->mshflexHeart, 8).join(QString()), QString());
}

TEST_F(HeartStationTab, AnAdmissionWithoutResultsHasDisabledListsAndNothingToPrint) {
    SwitchPulmonaryOn();
    frmFinal* chart = OpenHeart(QStringLiteral("2612002"));
    EXPECT_EQ(chart->mshflexHeart->Rows(), 2);
    EXPECT_FALSE(chart->mshflexHeart->isEnabled());
    chart->cmdPulmo[0]->click();
    EXPECT_EQ(chart->mshflexPulmo->Rows(), 2);
    EXPECT_FALSE(chart->mshflexPulmo->isEnabled());
    chart->mshflexPulmo_Click();
    EXPECT_EQ(chart->lblPulmoInfo[9]->text(), QStringLiteral(" ,  ")); // the name parts joined, all empty
    // BRAV prints a pulmonary form for any row, the empty row of an empty list too, without a request number.
    SiteCode = QStringLiteral("BRAV");
    chart->cmdPulmo[2]->click();
    EXPECT_EQ(Viewers(), QStringList{QStringLiteral("Pulmo Result | PulmoResult_ABG_WithNValues.rpt")});
    CloseViewers();
}

TEST_F(HeartStationTab, DoubleClickFilesTheECGReportOnceAndThePulmonaryOneApart) {
    frmFinal* chart = OpenHeart(QStringLiteral("2612001"));
    ClickRow(chart->mshflexHeart, QStringLiteral("HS-26-0120"));
    chart->mshflexHeart_DblClick();
    ASSERT_EQ(EcgReports(), 1);
    const db::Recordset row = Db().Open(QStringLiteral(
        "SELECT Rhythm, QRS, PatientName, IDNum, ResultDate, ExamTime, AttendingDoctor, Cardiologist, WT, BP "
        "FROM STATION..tbNurseECGReport"));
    EXPECT_EQ(row.Fields(QStringLiteral("Rhythm")).Text(), QStringLiteral("Sinus tachycardia "));
    EXPECT_EQ(row.Fields(QStringLiteral("IDNum")).Text(), QStringLiteral("2612001"));
    EXPECT_EQ(row.Fields(QStringLiteral("PatientName")).Text(), chart->txtPatient->text());
    EXPECT_EQ(row.Fields(QStringLiteral("ResultDate")).Text(), chart->lblHEart[8]->text());
    EXPECT_EQ(row.Fields(QStringLiteral("AttendingDoctor")).Text(), QStringLiteral("Aquino, Roberto"));
    EXPECT_EQ(row.Fields(QStringLiteral("Cardiologist")).Text(), QStringLiteral("Castillo, Miguel R., MD"));
    EXPECT_EQ(row.Fields(QStringLiteral("WT")).Text(), QStringLiteral("72 "));
    prompter().VerifyDone(); // filed without a word

    // The same tracing a second time is not filed again.
    prompter().ExpectMessage(QStringLiteral("The ECG report of this examination is already filed."));
    chart->mshflexHeart_DblClick();
    prompter().VerifyDone();
    EXPECT_EQ(EcgReports(), 1);

    // The pulmonary technician's reading files the pulmonary report, not another ECG report.
    ClickRow(chart->mshflexHeart, QStringLiteral("HS-26-0121"));
    chart->mshflexHeart_DblClick();
    prompter().VerifyDone();
    EXPECT_EQ(EcgReports(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNursePulmoReport")), 1);

    // Other readers, a lower-case kind and a kind without a reading file nothing.
    struct Case {
        const char* reader;
        qint64 filed;
    } cases[] = {{"D145", 1}, {"e", 1}, {" E ", 1}};
    ClickRow(chart->mshflexHeart, QStringLiteral("HS-26-0101"));
    for (const Case& c : cases) {
        chart->mshflexHeart->SetTextMatrix(chart->mshflexHeart->Row(), 8, QString::fromLatin1(c.reader));
        chart->mshflexHeart_DblClick();
        EXPECT_EQ(EcgReports(), c.filed) << c.reader; // " E " acts, but HS-26-0101 has no machine reading
    }
    prompter().VerifyDone();
}

// The procedures named without a database run in the station's, wherever a schema probe left the connection.
TEST_F(HeartStationTab, FilingDoesNotDependOnTheDatabaseASchemaProbeLeftOpen) {
    frmFinal* chart = OpenHeart(QStringLiteral("2612001"));
    Db().Execute(QStringLiteral("USE PATIENT_DATA"));
    ClickRow(chart->mshflexHeart, QStringLiteral("HS-26-0120"));
    chart->mshflexHeart_DblClick();
    EXPECT_EQ(EcgReports(), 1);
}

TEST_F(HeartStationTab, SchemaProbesLeaveTheConnectionInItsDatabase) {
    Db().Execute(QStringLiteral("USE PATIENT_DATA"));
    EXPECT_FALSE(IsStoredProcMissing(QStringLiteral("STATION"), QStringLiteral("Nurse_GetHrt")));
    EXPECT_EQ(GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("Nurse_addecg_rep")), 21);
    EXPECT_EQ(Db().Open(QStringLiteral("SELECT DB_NAME() AS Name")).Fields(QStringLiteral("Name")).Text(),
              QStringLiteral("PATIENT_DATA"));
}

// One case per form letter: the viewers it opens, in order, and the first page of each of its forms.
TEST_F(HeartStationTab, EachFormLetterPrintsItsFormsInTheirOwnViewers) {
    frmFinal* chart = OpenHeart(QStringLiteral("2612001"));
    struct Case {
        const char* letter;
        const char* request;
        QStringList viewers;
    } cases[] = {
        {"A", "HS-26-0101", {"Echocardiographic Report | Exam_2DEcho_Adult.rpt"}},
        {"B", "HS-26-0140", {"Abdominal Aorta Examination | AbdominalAorta2.rpt"}},
        {"C", "HS-26-0112", {"Carotid Examination | Carotid.rpt", "Carotid Examination | Carotid2.rpt"}},
        {"D",
         "HS-26-0111",
         {"Arterial Lower Evaluation | ArterialLower.rpt", "Arterial Duplex Scan | ArterialLower2.rpt"}},
        {"E", "HS-26-0111", {"Arterial Evaluation | ArterialUpper.rpt", "Arterial Duplex Scan | ArterialUpper2.rpt"}},
        {"F", "HS-26-0112", {"Carotid Examination | Carotid.rpt", "Carotid Examination | Carotid2.rpt"}},
        {"G", "HS-26-0141", {"Renal Artery Duplex Scan | RenalArtery.rpt"}},
        {"H", "HS-26-0142", {"Transcranial Ultrasonography | Transcranial.rpt"}},
        {"I", "HS-26-0102", {"ECG Examination | ResultECG.rpt"}},
        {"J", "HS-26-0143", {"Hemodynamic Cardiovascular Laboratory | Exam_Hemodynamic.rpt"}},
        {"K", "HS-26-0110", {"Venous Upper Examination | VenousUpper.rpt"}},
        {"L", "HS-26-0110", {"VenousLower | VenousLower.rpt"}},
        {"M", "HS-26-0142", {"Transcranial Ultrasonography | Transcranial.rpt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        // The row of an examination of that kind (whichever patient it was done for; the form reads by request).
        chart->cmdExitResultE[1]->click();
        ClickRow(chart->mshflexHeart, QStringLiteral("HS-26-0101"));
        chart->mshflexHeart->SetTextMatrix(chart->mshflexHeart->Row(), 1, QString::fromLatin1(c.request));
        chart->mshflexHeart->SetTextMatrix(chart->mshflexHeart->Row(), 5, QString::fromLatin1(c.letter));
        chart->cmdExitResultE[2]->click();
        EXPECT_EQ(Viewers(), c.viewers);
        EXPECT_FALSE(chart->cmdExitResultE[2]->isEnabled());
        for (frmReportViewer* v : ViewerWindows()) {
            report::Report& r = *v->CRViewer1->ReportSource();
            ExpectGolden(QStringLiteral("chart/golden/heart/") + QFileInfo(r.FilePath()).completeBaseName() +
                             QStringLiteral(".txt"),
                         FirstPage(r));
        }
        CloseViewers();
    }
    prompter().VerifyDone();
}

TEST_F(HeartStationTab, ALetterWithoutAFormSaysSoAndTheDOKRAndBRAVSitesUseTheLogBook) {
    frmFinal* chart = OpenHeart(QStringLiteral("2612001"));
    for (const char* letter : {"N", "a"}) {
        ClickRow(chart->mshflexHeart, QStringLiteral("HS-26-0121"));
        chart->mshflexHeart->SetTextMatrix(chart->mshflexHeart->Row(), 5, QString::fromLatin1(letter));
        prompter().ExpectMessage(
            QStringLiteral("No printed form exists for form letter \"%1\".").arg(QLatin1String(letter)));
        chart->cmdExitResultE[2]->click();
        prompter().VerifyDone();
        EXPECT_TRUE(Viewers().isEmpty());
        EXPECT_FALSE(chart->cmdExitResultE[2]->isEnabled());
    }
    // At DOKR the heart station's own log book picks the form, whatever the letter.
    SiteCode = QStringLiteral("DOKR");
    ClickRow(chart->mshflexHeart, QStringLiteral("HS-26-0101"));
    chart->cmdExitResultE[2]->click();
    EXPECT_EQ(Viewers(), QStringList{QStringLiteral("ECHOCARDIOGRAM | ResultECHO.rpt")});
}

TEST_F(HeartStationTab, APackagePrintsEachOfItsExaminationsAndNamesThoseWithoutAForm) {
    frmFinal* chart = OpenHeart(QStringLiteral("2612001"));
    ClickRow(chart->mshflexHeart, QStringLiteral("HS-26-0130"));
    prompter().ExpectMessage(QStringLiteral("No printed form exists for examination HS-26-0133 of this package."));
    chart->cmdExitResultE[2]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Viewers(), (QStringList{"Echocardiographic Report | Exam_2DEcho_Adult.rpt",
                                      "Carotid Examination | Carotid.rpt", "Carotid Examination | Carotid2.rpt"}));
    // The echo of the package takes its eleven values and prints the package's examination.
    report::Report& echo = *ViewerWindows().front()->CRViewer1->ReportSource();
    EXPECT_EQ(echo.Parameter(QStringLiteral("Value11")).CurrentValue().toString(), QStringLiteral("HS-26-0131"));
    EXPECT_EQ(echo.Parameter(QStringLiteral("Value10")).CurrentValue().toString(),
              QStringLiteral("Castillo, Miguel R., MD"));
    EXPECT_FALSE(echo.Parameter(QStringLiteral("Value15")).HasCurrentValue());
    ExpectGolden(QStringLiteral("chart/golden/heart/Exam_2DEcho_Adult_Package.txt"), FirstPage(echo));
    EXPECT_FALSE(chart->cmdExitResultE[2]->isEnabled());
}

// ---- pulmonary ----------------------------------------------------------------------------------------------

TEST_F(HeartStationTab, PulmonaryTabListsAndShowsItsResultsWhereTheStationPrintsThem) {
    SwitchPulmonaryOn();
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    chart->Form_Activate();
    chart->tabSSTab1->setCurrentIndex(2);
    ASSERT_TRUE(chart->tabSSTab2->isTabEnabled(7));
    EXPECT_TRUE(chart->cmdPulmo[2]->isVisibleTo(chart->tabSSTab2->widget(7)));
    EXPECT_FALSE(chart->fraPulmo->isVisibleTo(chart->tabSSTab2->widget(7)));
    chart->tabSSTab2->setCurrentIndex(7);
    EXPECT_FALSE(PulmonaryTabPending);
    EXPECT_EQ(Column(chart->mshflexPulmo, 1), (QStringList{"PU-26-5002", "PU-26-5001"}));
    EXPECT_EQ(Column(chart->mshflexPulmo, 9), (QStringList{"S", "A"}));
    EXPECT_EQ(chart->mshflexPulmo->ColWidth(9), 0);
    ClickRow(chart->mshflexPulmo, QStringLiteral("PU-26-5001"));
    EXPECT_EQ(chart->lblPulmoInfo[8]->text(), QStringLiteral("Arterial Blood Gas"));
    EXPECT_EQ(chart->lblPulmoInfo[9]->text(), QStringLiteral("Castillo , Miguel Ramos"));
    EXPECT_TRUE(chart->txtPulmoInterpretation->toPlainText().startsWith(QStringLiteral("Partially compensated")));
}

TEST_F(HeartStationTab, PulmonaryViewPrintsTheBloodGasFormOfEachSite) {
    SwitchPulmonaryOn();
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    chart->cmdPulmo[0]->click();
    // Elsewhere only an arterial blood gas prints, on the hospital's ABG form.
    ClickRow(chart->mshflexPulmo, QStringLiteral("PU-26-5002"));
    chart->cmdPulmo[2]->click();
    EXPECT_TRUE(Viewers().isEmpty());
    ClickRow(chart->mshflexPulmo, QStringLiteral("PU-26-5001"));
    chart->cmdPulmo[2]->click();
    ASSERT_EQ(Viewers(), QStringList{QStringLiteral("ABG RESULT | ABGResult.Rpt")});
    ExpectGolden(QStringLiteral("chart/golden/heart/ABGResult.txt"),
                 FirstPage(*ViewerWindows().front()->CRViewer1->ReportSource()));
    CloseViewers();

    // BRAV prints every row with the normal values.
    SiteCode = QStringLiteral("BRAV");
    chart->cmdPulmo[2]->click();
    ASSERT_EQ(Viewers(), QStringList{QStringLiteral("Pulmo Result | PulmoResult_ABG_WithNValues.rpt")});
    ExpectGolden(QStringLiteral("chart/golden/heart/PulmoResult_ABG_WithNValues.txt"),
                 FirstPage(*ViewerWindows().front()->CRViewer1->ReportSource()));
    CloseViewers();
}

// She picks a pulmonary result; a newer one comes in from the heart station and she presses Refresh: View prints
// her pick wherever the list now puts it, never the row at its place. Once her result is no longer listed nothing is
// picked, and View prints nothing until she picks again.
TEST_F(HeartStationTab, PulmonaryViewPrintsHerPickOrNothingAfterRefresh) {
    SwitchPulmonaryOn();
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    gesture::Show(chart);
    chart->Form_Activate();
    chart->tabSSTab1->setCurrentIndex(2);
    chart->tabSSTab2->setCurrentIndex(7);
    SiteCode = QStringLiteral("BRAV"); // where every row prints
    ui::FlexGrid* list = chart->mshflexPulmo;
    ASSERT_EQ(Column(list, 1), (QStringList{"PU-26-5002", "PU-26-5001"}));
    gesture::ClickCell(list, 2, 2);
    // What the heart station files meanwhile.
    Db().Execute(QStringLiteral("INSERT INTO CARDIO..tbPulmoResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, "
                                "DoctorID, Interpretation, FormType) VALUES ('PU-26-5009', '2612001', 'Arterial Blood "
                                "Gas', GETDATE(), GETDATE(), '103', 'Normal.', 'A')"));
    gesture::Click(chart->cmdPulmo[0]);
    ASSERT_EQ(Column(list, 1), (QStringList{"PU-26-5009", "PU-26-5002", "PU-26-5001"}));
    const auto printed = [] {
        QStringList requests;
        for (frmReportViewer* v : ViewerWindows())
            if (v->CRViewer1->ReportSource()->ParameterFields().size() > 9) // the request number, trimmed
                requests << v->CRViewer1->ReportSource()->ParameterFields()[9].CurrentValue().toString();
        return requests;
    };
    gesture::Click(chart->cmdPulmo[2]);
    EXPECT_EQ(printed(), QStringList{QStringLiteral("PU-26-5001")});
    CloseViewers();

    // Her result withdrawn by the heart station: nothing is picked, and View asks for a pick instead of printing.
    gesture::ClickCell(list, 3, 2);
    Db().Execute(QStringLiteral("DELETE FROM CARDIO..tbPulmoResult WHERE RequestNum = 'PU-26-5001'"));
    gesture::Click(chart->cmdPulmo[0]);
    EXPECT_FALSE(list->HasPick());
    prompter().ExpectMessage(QStringLiteral("Please pick the examination to view from the list."));
    gesture::Click(chart->cmdPulmo[2]);
    prompter().VerifyDone();
    EXPECT_TRUE(printed().isEmpty()) << printed().join(u',').toStdString();
    CloseViewers();
    // Her next pick prints.
    gesture::ClickCell(list, 2, 2);
    gesture::Click(chart->cmdPulmo[2]);
    EXPECT_EQ(printed(), QStringList{QStringLiteral("PU-26-5002")});
    CloseViewers();
}

} // namespace

// The ward's reports filed from the heart-station list as the nurse files them: the chart opened from the patient
// list, the results tab and its Heart Station tab clicked, the examination's row double-clicked.
#include "ChartInMainWindowFixture.h"

using namespace modGlobals;

namespace {

class HeartStationReportFiling : public ChartInMainWindowTest {
protected:
    // The nurse opens the patient's chart and clicks her way to the Heart Station tab.
    frmFinal* OpenHeartTab(const QString& IdNum) {
        frmFinal* c = OpenByDoubleClick(IdNum);
        if (!c) return nullptr;
        ClickTab(c->tabSSTab1, 2);
        ClickTab(c->tabSSTab2, 4);
        EXPECT_EQ(c->tabSSTab2->currentIndex(), 4);
        return c;
    }
    static int RowOf(const ui::FlexGrid* grid, const QString& requestNum) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 1) == requestNum) return r;
        return 0;
    }
    // A double-click as the mouse gives it: the click first, then the double-click.
    static void DoubleClickRow(ui::FlexGrid* grid, const QString& requestNum) {
        const int row = RowOf(grid, requestNum);
        ASSERT_GT(row, 0) << requestNum.toStdString();
        gesture::ClickCell(grid, row, 2);
        gesture::DoubleClickCell(grid, row, 2);
    }
    qint64 PulmonaryReports() { return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNursePulmoReport")); }
};

// The spirometry the pulmonary technician read (reader "R"): a double-click files the ward's pulmonary report with
// the patient of the chart header, the doctors of the detail panel and the technician's reading, every reading
// value with its trailing blank. A second double-click files nothing more and says why.
TEST_F(HeartStationReportFiling, DoubleClickOnAPulmonaryReadingFilesThePulmonaryReportOnce) {
    frmFinal* c = OpenHeartTab(kSantos);
    ASSERT_NE(c, nullptr);
    DoubleClickRow(c->mshflexHeart, QStringLiteral("HS-26-0121"));
    prompter().VerifyDone(); // filed without a word
    ASSERT_EQ(PulmonaryReports(), 1);
    const db::Recordset row = Db().Open(
        QStringLiteral("SELECT PatientName, Age, Weight, RoomID, Sex, AttendingDoctor, TransTime, Height, ResultDate, "
                       "Result, Cardiologist, IDNum FROM STATION..tbNursePulmoReport"));
    const auto field = [&](const char* name) { return row.Fields(QLatin1String(name)).Text(); };
    EXPECT_EQ(field("PatientName"), c->txtPatient->text());
    EXPECT_FALSE(field("PatientName").isEmpty());
    EXPECT_EQ(field("Age"), c->txtAge->text());
    EXPECT_EQ(field("Weight"), c->txtWt->text());
    EXPECT_EQ(field("RoomID"), c->txtRoom->text());
    EXPECT_EQ(field("Sex"), c->txtSex->text());
    EXPECT_EQ(field("AttendingDoctor"), QStringLiteral("Aquino, Roberto"));
    EXPECT_EQ(field("TransTime"), QStringLiteral("10:20 AM "));
    EXPECT_EQ(field("Height"), QStringLiteral("168 "));
    EXPECT_EQ(field("ResultDate"), c->lblHEart[8]->text());
    EXPECT_FALSE(field("ResultDate").isEmpty());
    EXPECT_EQ(field("Result"),
              QStringLiteral("FVC 2.41 L (62% predicted), FEV1/FVC 0.84: moderate restrictive pattern "));
    EXPECT_EQ(field("Cardiologist"), QStringLiteral("Castillo, Miguel R., MD"));
    EXPECT_EQ(field("IDNum"), kSantos);

    prompter().ExpectMessagePressing(QStringLiteral("The pulmonary report of this examination is already filed."),
                                     ScriptedPrompter::Press::Enter);
    DoubleClickRow(c->mshflexHeart, QStringLiteral("HS-26-0121"));
    prompter().VerifyDone();
    EXPECT_EQ(PulmonaryReports(), 1);
}

// A pulmonary row the technician has no reading for files nothing and says nothing; neither does an ECG row file a
// pulmonary report.
TEST_F(HeartStationReportFiling, APulmonaryRowWithoutAReadingFilesNothing) {
    Db().Execute(QStringLiteral("DELETE FROM CARDIO..tbHrtPulmoReading WHERE RequestNum = 'HS-26-0121'"));
    frmFinal* c = OpenHeartTab(kSantos);
    ASSERT_NE(c, nullptr);
    DoubleClickRow(c->mshflexHeart, QStringLiteral("HS-26-0121"));
    DoubleClickRow(c->mshflexHeart, QStringLiteral("HS-26-0120"));
    prompter().VerifyDone();
    EXPECT_EQ(PulmonaryReports(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseECGReport")), 1);
}

} // namespace

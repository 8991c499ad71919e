// An out-patient visit seen at the unit (its number ends in "B"): the doctors, the height and weight and the missing
// admission data the nurse saves from its chart are stored on the visit and shown again when the chart is opened
// anew, as for an admitted patient.
#include "Gestures.h"
#include "NursingFixture.h"
#include "nursing/frmCheckData.h"
#include "nursing/frmDoctors.h"
#include "nursing/frmHtWt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Works the chart's windows by clicks and keystrokes for one out-patient visit. Each test opens
// the chart, queues what the nurse does in the window, clicks the chart's button that starts it,
// and lets VerifyDone confirm that everything queued was met. All windows are then destroyed and
// the chart reopened, so the values checked come from the database and not from a window still in
// memory. Doctors are stored in tbOutPatient, the other entries in tbOutPatientHistory.
const QString kVisit = QStringLiteral("2612050B");

class OutPatientRecords : public NursingTest {
protected:
    frmFinal* OpenVisit() {
        frmFinal* chart = Open(kVisit);
        // Open has already recorded a failure when the chart is null, and the tests stop on it
        // with ASSERT_NE. The chart is shown because the gestures act on visible windows.
        if (chart) gesture::Show(chart);
        return chart;
    }
    // The station's windows closed and the visit's chart opened anew from the patient list.
    frmFinal* ReopenVisit() {
        // Destroys the old chart too, so earlier pointers are dead after this call and the tests
        // assign the result to chart again.
        ui::Forms::DestroyAll();
        return OpenVisit();
    }
    // Clicks into the box, selects what it holds and types over it.
    static void TypeOver(QWidget* box, const QString& text) {
        gesture::Click(box);
        // Without selecting everything first, the typed text would be added to what the box
        // already holds.
        gesture::Press(Qt::Key_A, Qt::ControlModifier);
        gesture::Type(text);
    }
    // The column name is put into the statement because a parameter can stand only for a value.
    // ISNULL turns a missing value into an empty string.
    QString Visit(const char* column) {
        return Text(QStringLiteral("SELECT ISNULL(%1, '') FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?")
                        .arg(QLatin1String(column)),
                    {kVisit});
    }
    QString VisitHistory(const char* column) {
        return Text(QStringLiteral("SELECT ISNULL(%1, '') FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?")
                        .arg(QLatin1String(column)),
                    {kVisit});
    }
};

TEST_F(OutPatientRecords, DoctorsSavedForAVisitAreStoredAndShownAgain) {
    frmFinal* chart = OpenVisit();
    ASSERT_NE(chart, nullptr);
    prompter().ExpectModal<frmDoctors>([](frmDoctors& w) {
        EXPECT_EQ(w.txtDoctor[0]->text(), QStringLiteral("104"));
        // Type sends its keys to whatever has the focus, so the script stops here if the cursor is
        // elsewhere.
        ASSERT_EQ(gesture::Focused(), w.txtDoctor[1]) << "the cursor waits in attending doctor 2";
        gesture::Type(QStringLiteral("110"));
        // The name beside the box is checked only after Enter, which completes the code.
        gesture::Enter();
        EXPECT_EQ(w.lblDoctorName[1]->text(), QStringLiteral("Ilagan, Victor Pascual"));
        // The box number is not always the column number less one: box 3 is stored as
        // AttendingDr4, but box 5 as AdmittingDr and box 8 as AttendingDr7.
        TypeOver(w.txtDoctor[3], QStringLiteral("103"));
        gesture::Enter();
        TypeOver(w.txtDoctor[5], QStringLiteral("101"));
        gesture::Enter();
        TypeOver(w.txtDoctor[8], QStringLiteral("111"));
        gesture::Enter();
        gesture::Click(w.cmdOption[0]);
    });
    // Queued after the window, because here the validation is asked for when the nurse saves.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Successfully updated patient's doctors."));
    gesture::Click(chart->cmdShowdoctor);
    prompter().VerifyDone();

    // The chart opened anew shows them, and so does the window.
    chart = ReopenVisit();
    ASSERT_NE(chart, nullptr);
    // The doctor typed in box 1 appears in the chart's txtDoctor3, with the middle name cut to an
    // initial: Pascual becomes P.
    EXPECT_EQ(chart->txtDoctor3->text(), QStringLiteral("Ilagan, Victor P."));
    prompter().ExpectModal<frmDoctors>([](frmDoctors& w) {
        EXPECT_EQ(w.txtDoctor[1]->text(), QStringLiteral("110"));
        EXPECT_EQ(w.txtDoctor[3]->text(), QStringLiteral("103"));
        EXPECT_EQ(w.txtDoctor[5]->text(), QStringLiteral("101"));
        EXPECT_EQ(w.txtDoctor[8]->text(), QStringLiteral("111"));
        EXPECT_FALSE(w.lblDoctorName[8]->text().isEmpty());
        // Leaves without saving, so the table checks below see the first save alone.
        gesture::Click(w.cmdOption[1]);
    });
    gesture::Click(chart->cmdShowdoctor);
    prompter().VerifyDone();
    // Attending doctor 1 was not touched and must keep 104 through the save.
    EXPECT_EQ(Visit("AttendingDr1"), QStringLiteral("104"));
    EXPECT_EQ(Visit("AttendingDr2"), QStringLiteral("110"));
    EXPECT_EQ(Visit("AttendingDr4"), QStringLiteral("103"));
    EXPECT_EQ(Visit("AdmittingDr"), QStringLiteral("101"));
    EXPECT_EQ(Visit("AttendingDr7"), QStringLiteral("111"));
    EXPECT_FALSE(Text(QStringLiteral("SELECT DR2 FROM STATION..TBUPDATEDRLOGS WHERE IDNUM = ?"), {kVisit}).isEmpty());
}

TEST_F(OutPatientRecords, HeightAndWeightSavedForAVisitAreStoredAndShownAgain) {
    frmFinal* chart = OpenVisit();
    ASSERT_NE(chart, nullptr);
    prompter().ExpectModal<frmHtWt>([](frmHtWt& w) {
        // Index 1 is the height and index 0 the weight.
        TypeOver(w.txtHeight[1], QStringLiteral("158"));
        TypeOver(w.txtHeight[0], QStringLiteral("61.5"));
        gesture::Click(w.cmdOption[0]);
    });
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Height and Weight was succesfully updated."));
    gesture::Click(chart->cmdNextPatient[0]);
    prompter().VerifyDone();

    chart = ReopenVisit();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->txtHt->text(), QStringLiteral("158"));
    EXPECT_EQ(chart->txtWt->text(), QStringLiteral("61.5"));
    EXPECT_EQ(VisitHistory("Height"), QStringLiteral("158"));
    EXPECT_EQ(VisitHistory("Weight"), QStringLiteral("61.5"));
    // Checks that the save went to the visit's own history and did not also create an admission
    // row under the visit's number.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"), {kVisit}), 0)
        << "a visit has no admission's history";
}

TEST_F(OutPatientRecords, MissingDataSavedForAVisitIsStoredAndShownAgain) {
    frmFinal* chart = OpenVisit();
    ASSERT_NE(chart, nullptr);
    // Queued ahead of the window, unlike in the other two tests: this button asks for the
    // validation before the window opens.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectModal<frmCheckData>([](frmCheckData& w) {
        gesture::Click(w.txtEntry[0]);
        // Typed without selecting first. The exact match checked later holds only because the box
        // starts empty.
        gesture::Type(QStringLiteral("End-stage renal disease"));
        gesture::Click(w.txtEntry[1]);
        gesture::Type(QStringLiteral("Scheduled hemodialysis"));
        gesture::Click(w.cmdOption[0]);
    });
    gesture::Click(chart->cmdNextPatient[12]);
    prompter().VerifyDone();

    chart = ReopenVisit();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->txtADMDiagnosis->text(), QStringLiteral("End-stage renal disease"));
    EXPECT_EQ(chart->txtChiefComplaints->text(), QStringLiteral("Scheduled hemodialysis"));
    // The validation is asked for again even though the nurse only looks this time.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectModal<frmCheckData>([](frmCheckData& w) {
        EXPECT_EQ(w.txtEntry[0]->toPlainText(), QStringLiteral("End-stage renal disease"));
        EXPECT_EQ(w.txtEntry[1]->toPlainText(), QStringLiteral("Scheduled hemodialysis"));
        gesture::Click(w.cmdOption[1]);
    });
    gesture::Click(chart->cmdNextPatient[12]);
    prompter().VerifyDone();
    EXPECT_EQ(VisitHistory("AdmDiagnosis"), QStringLiteral("End-stage renal disease"));
    EXPECT_EQ(VisitHistory("ChiefComplaint"), QStringLiteral("Scheduled hemodialysis"));
    // Precautions was never typed here, so a save that rewrote the whole history row from the two
    // boxes would lose it.
    EXPECT_EQ(VisitHistory("Precautions"), QStringLiteral("Bleeding precaution")) << "the visit's history is kept";
}

} // namespace

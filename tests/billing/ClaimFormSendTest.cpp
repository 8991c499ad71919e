// The discharge orders where the station checks the claim form (CF4) first: refused with the form's own word on
// what is missing while it is incomplete, sent once it is complete. And the plain order's hold on the chart's
// instruction sheet.
#include "BillingGestures.h"
#include "DischargeOrderFixture.h"
#include "ServerRoad.h"
#include "core/DischargeSheetMode.h"
#include "core/modGlobals.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ClaimFormSend : public server_road::OnEachRoad<DischargeOrderTest> {
protected:
    void SetUp() override {
        DischargeOrderTest::SetUp();
        Switch(QStringLiteral("ICUShowCF4"), true);
        Switch(QStringLiteral("DcrOrderValidateCF4"), true);
        // Clears earlier notices of this patient, so Status() starts out empty and the "F" checked
        // at the end can come only from the order sent in the test.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = '2612001'"));
    }
    // MAX over no rows still returns one row holding NULL, which ISNULL turns into ''. An empty
    // result therefore means no notice, or one whose status is blank.
    QString Status() {
        return Text(QStringLiteral("SELECT ISNULL(MAX(RecordStatus), '') FROM STATION..tbNurseDischargeNotice "
                                   "WHERE IDNum = '2612001'"));
    }
    // The nurse completes the form at another window meanwhile.
    void CompleteClaimForm() {
        // Fills eight columns besides IDNum, matching the eight missing entries both order tests
        // expect. The row goes straight to the database while the order window stays open, so the
        // second attempt passes only if the form is read again.
        Db().Execute(QStringLiteral(
            "INSERT INTO STATION..tbNurseCF4 (IDNum, ChiefComplaint, AdmittingDiagnosis, DischargeDiagnosis, "
            "PresentIllness, PertinentFindings, CourseInTheWard, MedicinesGiven, Outcome) VALUES ('2612001', "
            "'CHEST PAIN', 'ACUTE MI', 'STEMI', 'PAIN 2 HOURS', 'ST ELEVATION', 'STABLE', 'ASPIRIN', 'IMPROVED')"));
    }
    // The claim form's window over the order: what it says is missing, read and closed by Enter.
    void ExpectMissing(QStringList& missing) {
        // This only queues the handler, which runs when the window opens. Call it before the click
        // that opens the window, and keep `missing` alive until then, because it is filled by
        // reference.
        prompter().ExpectModal<QDialog>([&missing](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmCF4Requirements"));
            // If the list isn't found, `missing` stays empty and the caller's count of 8 fails,
            // with no null pointer used here.
            if (auto* list = d.findChild<QListWidget*>(QStringLiteral("lstMissing")))
                for (int r = 0; r < list->count(); ++r)
                    missing << list->item(r)->text();
            gesture::Enter();
        });
    }
};

} // namespace

TEST_P(ClaimFormSend, PlainOrderWaitsForTheClaimFormThenGoes) {
    PlainSite();
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = 'ACUTE MI' "
                                "WHERE IDNum = '2612001'"));
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    gesture::Show(chart);
    QStringList missing;
    bool shown = false;
    // The handler runs inside the later click on cmdNextPatient[6], so the locals it captures by
    // reference are still alive.
    prompter().ExpectModal<frmHBPS>([&](frmHBPS& w) {
        shown = true;
        gesture::Click(w.txtRemarks);
        gesture::Type(QStringLiteral("home today"));
        ExpectMissing(missing);
        gesture::Click(w.Command1[1]);
        // A refusal must leave the order open for another try and no status written.
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(Status().isEmpty());
        CompleteClaimForm();
        // The sign-in is queued only for the second click; the first is expected to stop at the
        // claim form.
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        gesture::Click(w.Command1[1]);
    });
    gesture::Click(chart->cmdNextPatient[6]);
    prompter().VerifyDone();
    ASSERT_TRUE(shown);
    EXPECT_EQ(missing.size(), 8);
    // The list shows worded labels, not column names: CourseInTheWard appears as "Course in the
    // Ward".
    EXPECT_TRUE(missing.contains(QStringLiteral("Course in the Ward")));
    EXPECT_EQ(Status(), QStringLiteral("F"));
    // Typed as "home today" and stored in capitals.
    EXPECT_EQ(Text(QStringLiteral("SELECT Remarks FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'")),
              QStringLiteral("HOME TODAY"));
}

TEST_P(ClaimFormSend, CaseRateOrderWaitsForTheClaimFormThenGoes) {
    // With these settings, the same chart button opens frmHBPSCaseRate instead of frmHBPS.
    Hospital(QStringLiteral("isClearFinalDiag"), 1);
    Hospital(QStringLiteral("RequireNurseMedicalFee"), 1);
    Hospital(QStringLiteral("RequireCaseRateTag"), 1);
    Hospital(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    gesture::Show(chart);
    QStringList missing;
    bool shown = false;
    prompter().ExpectModal<frmHBPSCaseRate>([&](frmHBPSCaseRate& w) {
        shown = true;
        // The cell is selected first because the click handler is called directly, without a mouse
        // position to choose it.
        w.flxCaseRate1Dr->SetRow(1);
        w.flxCaseRate1Dr->SetCol(2);
        w.flxCaseRate1Dr_Click();
        // A failed ASSERT here leaves only the lambda; the test body carries on after the click
        // that opened the window.
        ASSERT_FALSE(w.txtCase1Dr->isHidden());
        gesture::Click(w.txtCase1Dr);
        gesture::Type(QStringLiteral("3000"));
        gesture::Enter();
        // The claim form answers before the order asks anything.
        ExpectMissing(missing);
        gesture::Click(w.Command1[1]);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(Status().isEmpty());
        CompleteClaimForm();
        prompter().ExpectMessage(kSendFinal, ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        prompter().ExpectMessage(QStringLiteral("Final discharge order was successfully sent to the Billing department."),
                                 ui::Answer::OK);
        gesture::Click(w.Command1[1]);
    });
    gesture::Click(chart->cmdNextPatient[6]);
    prompter().VerifyDone();
    // Catches the case where the handler never ran, which would leave the checks inside it
    // silently skipped.
    ASSERT_TRUE(shown);
    EXPECT_EQ(missing.size(), 8);
    EXPECT_EQ(Status(), QStringLiteral("F"));
}

// Once the plain order has been opened, the chart's instruction button opens the sheet of the chart's patient.
TEST_P(ClaimFormSend, ThePlainOrderSetsTheSheetModeForTheChartsInstructionButton) {
    PlainSite();
    Nursing(QStringLiteral("ShowDischargeInstructions"), 1);
    // One entry per opening of the sheet, so a size of 1 proves the button opened it exactly once.
    std::vector<bool> modes;
    ui::RegisterWindow(QStringLiteral("frmDCRInstructionMedicationSheet"), [&modes](const QVariantMap& inputs) {
        const auto mode = inputs.find(QStringLiteral("DCRSheetFromCaseRate"));
        // The input is optional: when passed, it replaces the global; otherwise the value already
        // set stands. What gets recorded is the mode in force either way.
        if (mode != inputs.end()) modGlobals::DCRSheetFromCaseRate = mode->toBool();
        modes.push_back(modGlobals::DCRSheetFromCaseRate);
        return QVariantMap();
    });
    // Starts at false so that the true expected at the end must have been set during the test.
    modGlobals::DCRSheetFromCaseRate = false;
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    gesture::Show(chart);
    // The order is only opened and left, with no claim form or sign-in expected.
    prompter().ExpectModal<frmHBPS>([](frmHBPS& w) { gesture::Click(w.Command1[2]); });
    gesture::Click(chart->cmdNextPatient[6]);
    prompter().VerifyDone();
    ASSERT_TRUE(chart->cmdNextPatient[13]->isVisible());
    ASSERT_TRUE(chart->cmdNextPatient[13]->isEnabled());
    gesture::Click(chart->cmdNextPatient[13]);
    ui::UnregisterWindow(QStringLiteral("frmDCRInstructionMedicationSheet"));
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_TRUE(modes.front());
}

// Runs each TEST_P above once per entry in kRoads; without it they would have no instances to run.
INSTANTIATE_TEST_SUITE_P(Roads, ClaimFormSend, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

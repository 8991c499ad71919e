// Assessments as the nurse enters them: the window shown, items typed into the box over the grid with Enter, the
// questions answered by keys on the real message boxes, saved, and the window left.
#include "AssessmentFixture.h"
#include "ServerRoad.h"
#include "BillingGestures.h"
#include "billing/BillingWindows.h"
#include "billing/assessments/frmClinicalAssessmentRemarks.h"
#include "billing/charges/frmPSIReading.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using Press = ScriptedPrompter::Press;
using billing_gesture::EnterValue;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class AssessmentGesturesTest : public server_road::OnEachRoad<AssessmentTest> {
protected:
    void SetUp() override {
        AssessmentTest::SetUp();
        AmountsShownWithoutSlips();
    }
    // The clinical window opened modally as the chart opens it; the test acts in it from the expected modal host.
    void OpenClinical() {
        ui::OpenWindow(QStringLiteral("frmAssessmentClinical"),
                       {{QStringLiteral("txtId"), QStringLiteral("2612004")},
                        {QStringLiteral("txtPno"), QStringLiteral("00100004")},
                        {QStringLiteral("txtPatient"), QStringLiteral("MENDOZA, LILIA RAMOS")},
                        {QStringLiteral("lblDeptCode"), QStringLiteral("ICU")},
                        {QStringLiteral("lvwDepartments"), Departments()}});
    }
    frmCashAssessment* ShowCash() {
        frmCashAssessment* w = OpenCash();
        if (!w) return nullptr;
        gesture::Show(w);
        gesture::Click(w->txtEntry);
        return w;
    }
    qint64 Assessed(const QString& refNum) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = ?"), {refNum});
    }
};

} // namespace

// An assessment's counter set back below a number an assessment already carries: the save passes over it, so no two
// patients' items ever share one number.
TEST_P(AssessmentGesturesTest, ACashAssessmentNeverTakesANumberAnAssessmentCarries) {
    Db().Execute(QStringLiteral("STATION..sp_ICU_AssessmentEntry ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                 {QStringLiteral("00100002"), QStringLiteral("2612002"), QStringLiteral("Reyes, Ana Lopez"),
                  FixedNow(), QStringLiteral("MVEN"), QStringLiteral("1"), QStringLiteral("IC880"),
                  QStringLiteral("3000"), QStringLiteral("N1001"), QStringLiteral("IE"), QString(), QString()});
    frmCashAssessment* w = ShowCash();
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("CS"));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("1"));
    prompter().ExpectMessagePressing(kConfirmAssessment, Press::Enter);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(w->AssessmentNumber, QStringLiteral("IC881"));
    EXPECT_EQ(Assessed(QStringLiteral("IC880")), 1);
    EXPECT_EQ(Assessed(QStringLiteral("IC881")), 1);
}

// The cash assessment's main road: a ventilator day, two catheters and a tank answered No on the PSI question by
// Enter, a STAT question answered by Enter (No), saved under one number, then Exit.
TEST_P(AssessmentGesturesTest, CashAssessmentTypedSavedAndLeft) {
    Hospital(QStringLiteral("isStat"), 1);
    frmCashAssessment* w = ShowCash();
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    prompter().ExpectMessagePressing(QStringLiteral("Is it Stat/Holiday?"), Press::Enter);
    EnterValue(QStringLiteral("1"));
    // The offscreen screen gives the focus back to no one after a message box: the nurse clicks into the box.
    gesture::Click(w->txtEntry);
    EnterValue(QStringLiteral("CS"));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("CSR02"));
    prompter().ExpectMessagePressing(QStringLiteral("Is it Stat/Holiday?"), Press::Escape);
    EnterValue(QStringLiteral("2"));
    gesture::Click(w->txtEntry);
    EnterValue(QStringLiteral("OX"));
    EnterValue(QStringLiteral("OXTK"));
    prompter().ExpectMessagePressing(QStringLiteral("Is this a PSI Oxygen?"), Press::Enter);
    prompter().ExpectMessagePressing(QStringLiteral("Is it Stat/Holiday?"), Press::Enter);
    EnterValue(QStringLiteral("1"));
    prompter().VerifyDone();
    for (const auto& m : prompter().Messages())
        EXPECT_EQ(m.preselected, ui::Answer::No) << m.text.toStdString();
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), Cell(w, 1, AssessmentFrame::colUnitPrice));
    EXPECT_EQ(Cell(w, 2, AssessmentFrame::colAmount), QStringLiteral("290"));
    EXPECT_EQ(Cell(w, 3, AssessmentFrame::colQty), QStringLiteral("1"));
    prompter().ExpectMessagePressing(kConfirmAssessment, Press::Enter);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(w->AssessmentNumber, QStringLiteral("IC880"));
    EXPECT_EQ(Assessed(QStringLiteral("IC880")), 3);
    prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to leave Cash Assessment Entry?"),
                                     Press::Enter);
    gesture::Click(w->Command1[2]);
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmCashAssessment>(), nullptr);
}

// The close box of the cash window asks as Exit does; Escape on the question keeps the window and its rows.
// From the window as it opens, a supply named instead of coded comes from the list of items; once the window is active
// again the box stands on the preset quantity with the "1" selected, so the "2" typed is assessed as 2, never 12.
TEST_P(AssessmentGesturesTest, CashSupplyPickedFromTheListIsAssessedForTheQuantityTyped) {
    frmCashAssessment* w = OpenCash();
    ASSERT_NE(w, nullptr);
    gesture::Show(w);
    ASSERT_EQ(gesture::Focused(), w->txtEntry) << "the box waits in the first row's department";
    EnterValue(QStringLiteral("CS"));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("foley"));
    prompter().VerifyDone();
    ASSERT_EQ(Cell(w, 1, AssessmentFrame::colCode), QStringLiteral("CSR02"));
    ASSERT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colQty);
    gesture::ActivationComesBack(w);
    ASSERT_EQ(gesture::Focused(), w->txtEntry);
    EXPECT_EQ(w->txtEntry->selectedText(), QStringLiteral("1"));
    EnterValue(QStringLiteral("2"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colQty), QStringLiteral("2"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QStringLiteral("290"));
}

TEST_P(AssessmentGesturesTest, CashCloseBoxAsksAsExit) {
    frmCashAssessment* w = ShowCash();
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to leave Cash Assessment Entry?"),
                                     Press::Escape);
    EXPECT_FALSE(gesture::CloseBox(w));
    prompter().VerifyDone();
    ASSERT_EQ(ui::Forms::Find<frmCashAssessment>(), w);
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QStringLiteral("MVEN"));
}

// The walk-in assessment's main road: opened as the menu opens it, two items typed, saved.
TEST_P(AssessmentGesturesTest, WalkInAssessmentTypedAndSaved) {
    frmAssessmentEntry* w = ShowWalkIn(QStringLiteral("SANTOS, ANA"));
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    EnterValue(QStringLiteral("2"));
    EnterValue(QStringLiteral("CS"));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("1"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QStringLiteral("6000"));
    EXPECT_EQ(Cell(w, 2, AssessmentFrame::colCode), QStringLiteral("CSR02"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(w->AssessmentNumber, QStringLiteral("C4521Q"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'C4521Q' AND "
                                   "PatientName = 'SANTOS, ANA'")),
              2);
    ui::UnregisterWindow(QStringLiteral("frmAssessmentEntry"));
}

// The clinical assessment's main road, modal over the chart: a laboratory exam typed with its remarks, Escape on
// the window asks as Exit does and No keeps it, Save, then Exit.
TEST_P(AssessmentGesturesTest, ClinicalAssessmentTypedSavedAndLeft) {
    billing::RegisterWindows();
    bool shown = false;
    prompter().ExpectModal<QDialog>([&](QDialog& host) {
        shown = true;
        auto* w = ui::Forms::Find<frmAssessmentClinical>();
        ASSERT_NE(w, nullptr);
        gesture::Click(w->txtEntry);
        EnterValue(QStringLiteral("LB"));
        prompter().ExpectModal<frmClinicalAssessmentRemarks>([](frmClinicalAssessmentRemarks& d) {
            gesture::Click(d.txtRemarks);
            gesture::Type(QStringLiteral("fasting"));
            gesture::Click(d.cmdOption);
        });
        EnterValue(QStringLiteral("CBC1"));
        prompter().VerifyDone();
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colSpecimen), QStringLiteral("BLD"));
        // The box offers the exam's one unit; Enter takes it.
        gesture::Click(w->txtEntry);
        EXPECT_EQ(w->txtEntry->text(), QStringLiteral("1"));
        gesture::Enter();
        // Escape on the window is its Exit: asked, and No keeps the window and the row.
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to leave Clinical Assessment?"),
                                         Press::Escape);
        gesture::Escape();
        prompter().VerifyDone();
        ASSERT_TRUE(host.isVisible());
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QStringLiteral("CBC1"));
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(w->Command1[0]);
        prompter().VerifyDone();
        EXPECT_EQ(w->AssessmentNumber, QStringLiteral("IC880"));
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Clinical Assessment?"),
                                 ui::Answer::Yes);
        gesture::Click(w->Command1[2]);
    });
    OpenClinical();
    prompter().VerifyDone();
    ASSERT_TRUE(shown);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'IC880' AND "
                                   "ItemID = 'CBC1' AND UPPER(Remarks) = 'FASTING' AND SpecimenID = 'BLD'")),
              1);
    EXPECT_EQ(ui::Forms::Find<frmAssessmentClinical>(), nullptr);
    ui::UnregisterWindow(QStringLiteral("frmAssessmentClinical"));
    ui::UnregisterWindow(QStringLiteral("frmAssessmentEntry"));
}

// A code with letters first goes to the list of items, even the whole code of an item the department stocks: the list
// opens with it, and the item picked there is assessed as one picked from the list, its fixed rate marked.
TEST_P(AssessmentGesturesTest, ALetteredItemCodeOpensTheListOfItemsInTheCashWindow) {
    frmCashAssessment* w = ShowCash();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(billing_gesture::EnterThroughItemList(prompter(), QStringLiteral("CS"), QStringLiteral("CSR02")),
              QStringLiteral("CSR02"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QStringLiteral("CSR02"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colFixRate), QStringLiteral("Y"));
    EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colQty);
}

TEST_P(AssessmentGesturesTest, ALetteredItemCodeOpensTheListOfItemsInTheWalkInWindow) {
    frmAssessmentEntry* w = ShowWalkIn(QStringLiteral("SANTOS, ANA"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(billing_gesture::EnterThroughItemList(prompter(), QStringLiteral("CS"), QStringLiteral("CSR02")),
              QStringLiteral("CSR02"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QStringLiteral("CSR02"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colDescription), QStringLiteral("Foley catheter Fr 16 PC"));
    EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colQty);
    ui::UnregisterWindow(QStringLiteral("frmAssessmentEntry"));
}

// In the clinical window the list also gives the item the clinical fixed-rate mark; the item's status is not asked
// there, so an item the build file marks inactive is taken from the list as the location stocks it.
TEST_P(AssessmentGesturesTest, ALetteredItemCodeOpensTheListOfItemsInTheClinicalWindow) {
    billing::RegisterWindows();
    QString listedFor, inactiveListedFor;
    prompter().ExpectModal<QDialog>([&](QDialog&) {
        auto* w = ui::Forms::Find<frmAssessmentClinical>();
        ASSERT_NE(w, nullptr);
        gesture::Click(w->txtEntry);
        listedFor = billing_gesture::EnterThroughItemList(prompter(), QStringLiteral("CS"), QStringLiteral("CSR02"));
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QStringLiteral("CSR02"));
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colClinicalFixRate), QStringLiteral("Y"));
        ASSERT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colQty);
        EnterValue(QStringLiteral("1"));
        gesture::Click(w->txtEntry);
        inactiveListedFor =
            billing_gesture::EnterThroughItemList(prompter(), QStringLiteral("PH"), QStringLiteral("MED99"));
        EXPECT_EQ(Cell(w, 2, AssessmentFrame::colCode), QStringLiteral("MED99"));
        EXPECT_EQ(Cell(w, 2, AssessmentFrame::colClinicalFixRate), QStringLiteral("Y"));
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Clinical Assessment?"),
                                 ui::Answer::Yes);
        gesture::Click(w->Command1[2]);
    });
    OpenClinical();
    prompter().VerifyDone();
    EXPECT_EQ(listedFor, QStringLiteral("CSR02"));
    EXPECT_EQ(inactiveListedFor, QStringLiteral("MED99"));
    EXPECT_EQ(ui::Forms::Find<frmAssessmentClinical>(), nullptr);
    ui::UnregisterWindow(QStringLiteral("frmAssessmentClinical"));
    ui::UnregisterWindow(QStringLiteral("frmAssessmentEntry"));
}

INSTANTIATE_TEST_SUITE_P(Roads, AssessmentGesturesTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

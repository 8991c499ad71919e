// What an assessment holds is what the patient owes: the item named when it is revoked, an item never on two rows,
// and a quantity that is a number, each tried as the nurse types, clicks and answers.
#include "AssessmentFixture.h"
#include "ServerRoad.h"
#include "BillingGestures.h"
#include "billing/BillingWindows.h"

#include <QLineEdit>
#include <QPushButton>

using Press = ScriptedPrompter::Press;
using billing_gesture::EnterValue;

namespace {

const QString kNotANumber = QStringLiteral("Please enter the quantity as a number, such as 2 or 1.5.");
const QString kWholeNumber = QStringLiteral("You are only allowed to enter whole number for quantity.");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class AssessmentExactGestures : public server_road::OnEachRoad<AssessmentTest> {
protected:
    void SetUp() override {
        AssessmentTest::SetUp();
        AmountsShownWithoutSlips();
    }
    void TearDown() override {
        ui::UnregisterWindow(QStringLiteral("frmAssessmentEntry"));
        server_road::OnEachRoad<AssessmentTest>::TearDown();
    }
    qint64 Assessed() { return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment")); }
};

} // namespace

// The clinical revocation's question names the item the patient would no longer owe, not its amount.
TEST_P(AssessmentExactGestures, ClinicalRevocationNamesTheItem) {
    Db().Execute(QStringLiteral("STATION..sp_ICU_AssessmentEntry ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                 {QStringLiteral("00100004"), QStringLiteral("2612004"), QStringLiteral("MENDOZA, LILIA RAMOS"),
                  QDateTime(QDate(2026, 12, 12), QTime(8, 0)), QStringLiteral("CBC1"), QStringLiteral("1"),
                  QStringLiteral("IC770"), QStringLiteral("350"), QStringLiteral("N1001"), QStringLiteral("LB"),
                  QString(), QString(), QStringLiteral("FASTING"), QStringLiteral("BLD")});
    auto* w = ui::Forms::Load<frmAssessmentClinical>();
    FillDepartments(w);
    w->txtId->setText(QStringLiteral("2612004"));
    w->txtPno->setText(QStringLiteral("00100004"));
    w->txtPatient->setText(QStringLiteral("MENDOZA, LILIA RAMOS"));
    w->LoadAssessmentList();
    gesture::Show(w);
    ASSERT_EQ(w->mshflexList->TextMatrix(1, AssessmentFrame::listNumber), QStringLiteral("IC770"));
    const QString item = w->mshflexList->TextMatrix(1, 8);
    ASSERT_FALSE(item.isEmpty());
    // Enter on the question is not Yes: nothing is revoked.
    prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to revoke ") + item + QStringLiteral("?"),
                                     Press::Escape);
    gesture::DoubleClickCell(w->mshflexList, 1, 2);
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'IC770' AND "
                                   "RecordStatus = 'R'")),
              0);
    ui::Forms::Unload(w);
}

// With the row limit reached the last row stays filled: an earlier row typed over with the same item is refused,
// and a grid that holds an item twice all the same is refused by Save before anything is asked.
TEST_P(AssessmentExactGestures, AnItemNeverStandsOnTwoRowsWhenTheRowLimitFillsTheLastRow) {
    Nursing(QStringLiteral("AssessmentMaxItems"), 2);
    const qint64 before = Assessed();
    frmCashAssessment* w = OpenCash();
    ASSERT_NE(w, nullptr);
    gesture::Show(w);
    gesture::Click(w->txtEntry);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    EnterValue(QStringLiteral("1"));
    gesture::Click(w->txtEntry);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("CVPM"));
    EnterValue(QStringLiteral("1"));
    ASSERT_EQ(w->mshflexEntry->Rows(), 3); // two items, no empty row below them
    // The nurse clicks the first row's item code and types the second row's item over it.
    gesture::ClickCell(w->mshflexEntry, 1, AssessmentFrame::colCode);
    gesture::Click(w->txtEntry);
    w->txtEntry->selectAll();
    prompter().ExpectMessagePressing(QStringLiteral("Can't charge the same Service."), Press::Enter);
    EnterValue(QStringLiteral("CVPM"));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QStringLiteral("MVEN"));
    EXPECT_EQ(Cell(w, 2, AssessmentFrame::colCode), QStringLiteral("CVPM"));

    // However the item came twice into the grid, Save names it before asking anything and writes nothing.
    w->mshflexEntry->SetTextMatrix(1, AssessmentFrame::colCode, QStringLiteral("CVPM"));
    prompter().ExpectMessage(QStringLiteral("Please double-check list for duplicate items."));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Assessed(), before);
}

// Decimal quantities allowed: a fraction or a number with two points is no quantity, in the box and at Save; a
// decimal is taken. With decimals not allowed (any more) Save refuses what the box took before.
TEST_P(AssessmentExactGestures, WalkInQuantityIsANumber) {
    Setting(QStringLiteral("ICUDecimalQty"), QStringLiteral("1"));
    const qint64 before = Assessed();
    frmAssessmentEntry* w = ShowWalkIn(QStringLiteral("SANTOS, ANA"));
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    for (const QString& typed : {QStringLiteral("2/3"), QStringLiteral("1.2.3")}) {
        SCOPED_TRACE(typed.toStdString());
        gesture::ClickCell(w->mshflexEntry, 1, AssessmentFrame::colQty);
        gesture::Click(w->txtEntry);
        w->txtEntry->selectAll();
        prompter().ExpectMessagePressing(kNotANumber, Press::Enter);
        EnterValue(typed);
        prompter().VerifyDone();
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colQty), QStringLiteral("1"));
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QStringLiteral("3000"));
    }
    gesture::ClickCell(w->mshflexEntry, 1, AssessmentFrame::colQty);
    gesture::Click(w->txtEntry);
    w->txtEntry->selectAll();
    EnterValue(QStringLiteral("1.5"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colQty), QStringLiteral("1.5"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QStringLiteral("4500"));

    // A quantity that is no number never reaches the cashier, however it came into the grid.
    w->mshflexEntry->SetTextMatrix(1, AssessmentFrame::colQty, QStringLiteral("2/3"));
    prompter().ExpectMessage(kNotANumber);
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Assessed(), before);

    // The station stops allowing decimals: the 1.5 typed before is refused as the box would refuse it now.
    w->mshflexEntry->SetTextMatrix(1, AssessmentFrame::colQty, QStringLiteral("1.5"));
    Setting(QStringLiteral("ICUDecimalQty"), QStringLiteral("0"));
    prompter().ExpectMessage(kWholeNumber);
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Assessed(), before);

    // A whole quantity is saved as typed.
    gesture::ClickCell(w->mshflexEntry, 1, AssessmentFrame::colQty);
    gesture::Click(w->txtEntry);
    w->txtEntry->selectAll();
    EnterValue(QStringLiteral("2"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'C4521Q' AND "
                                   "ItemID = 'MVEN' AND Quantity = 2 AND Amount = 6000")),
              1);
}

INSTANTIATE_TEST_SUITE_P(Roads, AssessmentExactGestures, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

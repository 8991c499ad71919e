// The charge window's questions as the nurse meets them: a real message box answered by Enter, Escape or its close
// box. The questions that add money or open a dialog preselect No, so a second Enter never adds a surcharge, opens
// the tank reading or closes a tank.
#include "BillingGestures.h"
#include "ChargeFixture.h"
#include "ServerRoad.h"

#include <QPushButton>

using W = frmCharge;
using Press = ScriptedPrompter::Press;
using billing_gesture::EnterValue;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ChargeQuestionsTest : public server_road::OnEachRoad<PrintedChargeTest> {
protected:
    // The charge window shown, with the nurse's click in the box over the first department cell.
    frmCharge* ShowCharges() {
        frmCharge* w = OpenCharges();
        gesture::Show(w);
        gesture::Click(w->txtEntry);
        return w;
    }
    qint64 OpenTanks() {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE IDNum = '2612001' AND "
                                    "Status = 1"));
    }
};

const char* Name(Press p) {
    switch (p) {
    case Press::Enter:
        return "Enter";
    case Press::Escape:
        return "Escape";
    case Press::CloseBox:
        return "close box";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Roads, ChargeQuestionsTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

// Enter, Escape and the close box on "Is it Stat or Holiday?" all leave the row without the surcharge.
TEST_P(ChargeQuestionsTest, StatQuestionTakesNoByEnterEscapeAndCloseBox) {
    Hospital(QStringLiteral("isStat"), 1);
    for (const Press press : {Press::Enter, Press::Escape, Press::CloseBox}) {
        SCOPED_TRACE(Name(press));
        frmCharge* w = ShowCharges();
        EnterValue(QStringLiteral("IE"));
        EnterValue(QStringLiteral("MVEN"));
        prompter().ExpectMessagePressing(QStringLiteral("Is it Stat or Holiday?"), press);
        EnterValue(QStringLiteral("2"));
        prompter().VerifyDone();
        EXPECT_EQ(prompter().Messages().back().preselected, ui::Answer::No);
        EXPECT_EQ(Cell(w, 1, W::colQty), QStringLiteral("2"));
        EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("7200"));
        EXPECT_FALSE(w->RowIsStat(1));
        ui::Forms::DestroyAll();
    }
}

// Enter on "Is this a PSI Oxygen?" opens no tank reading: the row is charged by its quantity.
TEST_P(ChargeQuestionsTest, PsiQuestionTakesNoByEnter) {
    frmCharge* w = ShowCharges();
    EnterValue(QStringLiteral("OX"));
    EnterValue(QStringLiteral("OXTK"));
    prompter().ExpectMessagePressing(QStringLiteral("Is this a PSI Oxygen?"), Press::Enter);
    EnterValue(QStringLiteral("3"));
    prompter().VerifyDone();
    EXPECT_EQ(prompter().Messages().back().preselected, ui::Answer::No);
    EXPECT_EQ(Cell(w, 1, W::colQty), QStringLiteral("3"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("1380"));
    EXPECT_EQ(Cell(w, 1, W::colPSIOrSupervisor), QStringLiteral("0"));
}

// A tank charged and saved by keys, then Close Tank: Enter on the question leaves the tank open and asks for nobody.
TEST_P(ChargeQuestionsTest, CloseTankQuestionTakesNoByEnter) {
    Hospital(QStringLiteral("isAllowOpenCloseTank"), 1);
    Setting(QStringLiteral("ICUOXTankItemCode"), QStringLiteral("OXTK"));
    frmCharge* w = ShowCharges();
    EnterValue(QStringLiteral("OX"));
    EnterValue(QStringLiteral("OXTK"));
    prompter().ExpectMessagePressing(QStringLiteral("Is this a PSI Oxygen?"), Press::Enter);
    EnterValue(QStringLiteral("3"));
    AnswerSave();
    prompter().ExpectMessage(QStringLiteral("Oxygen tank successfully opened."));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    ASSERT_EQ(OpenTanks(), 1);
    int row = -1;
    for (int r = 1; r < w->mshflexList->Rows(); ++r)
        if (w->mshflexList->TextMatrix(r, 2) == u"OXTK" && w->mshflexList->TextMatrix(r, 6) == w->SlipNumber) row = r;
    ASSERT_GT(row, 0);
    gesture::ClickCell(w->mshflexList, row, 3);
    ASSERT_TRUE(w->cmdCloseTank->isEnabled());
    prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to close this tank?"), Press::Enter);
    gesture::Click(w->cmdCloseTank);
    prompter().VerifyDone();
    EXPECT_EQ(prompter().Messages().back().preselected, ui::Answer::No);
    EXPECT_EQ(OpenTanks(), 1);
}

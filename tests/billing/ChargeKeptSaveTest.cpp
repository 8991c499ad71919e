// A charge save whose COMMIT the server kept and whose answer was lost with the link, the server then away for a
// while: the nurse is told the station cannot tell. Once the server is back, her next Save (or the close box) first
// learns that the server holds the save: the lines count as posted (the grid emptied, the posted lines read again),
// nothing is posted twice, and leaving asks nothing about lines that would be lost.
#include "BillingGestures.h"
#include "ChargeFixture.h"
#include "LostAnswerLink.h"
#include "chart/frmFinal.h"

#include <QPointer>
#include <QPushButton>

using billing_gesture::EnterValue;

namespace {

class ChargeKeptSave : public lost_answer::OnStationFromSignIn<PrintedChargeTest> {
protected:
    // The ventilator days posted for the demo patient, as the server holds them.
    int Posted() const {
        return link->hospital
            ->Open(QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseCharges WHERE IDNum = '2612001' AND "
                                  "ItemID = 'MVEN'"))
            .Fields(0)
            .Int();
    }

    // The ventilator day saved, its answer lost; then Save again, or the close box.
    void PostedOnce(bool saveAgain) {
        const QString leave = QStringLiteral("Are you sure you want to leave Post Charges?");
        GrantRight(QStringLiteral("N1001"), QStringLiteral("3"));
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
        ASSERT_NE(chart, nullptr);
        gesture::Show(chart);
        gesture::Click(chart->cmdNextPatient[5]);
        const QPointer<frmCharge> w = ui::Forms::Find<frmCharge>();
        ASSERT_NE(w, nullptr);
        gesture::Click(w->txtEntry);
        EnterValue(QStringLiteral("IE"));
        EnterValue(QStringLiteral("MVEN"));
        EnterValue(QStringLiteral("2"));
        const int before = Posted();
        link->marksSaves = true;
        link->nextCommit = lost_answer::Loss::KeptThenLost;
        link->away = true;
        AnswerSave();
        prompter().ExpectMessageContaining(
            QStringLiteral("The link to the hospital database was lost just as this save was being completed"));
        gesture::Click(w->Command1[0]);
        prompter().VerifyDone();
        ASSERT_EQ(Posted(), before + 1) << "the server kept the save";
        link->away = false;
        ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
        // Found kept by Save or by the close box, she is told so.
        prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
        if (saveAgain) {
            // Save looks the save up before any question: found kept, nothing is asked and nothing posted again.
            gesture::Click(w->Command1[0]);
            prompter().VerifyDone();
            ASSERT_TRUE(w);
            EXPECT_TRUE(Cell(w, 1, frmCharge::colCode).isEmpty()) << "the posted lines leave the grid";
            EXPECT_EQ(Posted(), before + 1);
        }
        // Leaving asks only the window's own question, with the lines posted: Yes is the preselected answer.
        prompter().ExpectMessage(leave, ui::Answer::Yes);
        EXPECT_TRUE(gesture::CloseBox(w));
        prompter().VerifyDone();
        for (const ScriptedPrompter::Shown& asked : prompter().Messages())
            if (asked.text == leave)
                EXPECT_EQ(asked.preselected, ui::Answer::Yes) << "no typed lines are said to be lost";
        EXPECT_EQ(ui::Forms::Find<frmCharge>(), nullptr);
        EXPECT_EQ(Posted(), before + 1) << "the ventilator day is charged once";
    }
};

TEST_F(ChargeKeptSave, SaveAgainPostsItOnce) {
    PostedOnce(true);
}

TEST_F(ChargeKeptSave, TheCloseBoxAsksNothingOfTheLines) {
    PostedOnce(false);
}

} // namespace

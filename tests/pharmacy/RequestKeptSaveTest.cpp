// A medicine request (the chart's F6) whose COMMIT the server kept and whose answer was lost with the link, the server
// then away for a while: the nurse is told the station cannot tell, and the window keeps her rows. Once the server is
// back, her next Save, or the close box, first learns that the server holds the request: the window goes as a saved
// request goes, asking nothing about requests that would be lost, and the request is sent once.
#include "LostAnswerLink.h"
#include "Gestures.h"
#include "PharmacyFixture.h"

#include <QPointer>
#include <QPushButton>

namespace {

class RequestKeptSave : public lost_answer::OnStationFromSignIn<PharmacyTest> {
protected:
    // The requests of the item the server holds for the demo patient.
    int Requested() const {
        return link->hospital
            ->Open(QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook WHERE IDNum = '2612001' AND "
                                  "RevenueID = 'PH' AND ItemID = '10014'"))
            .Fields(0)
            .Int();
    }

    // The request saved, its answer lost; then Save again, or the close box.
    void SentOnce(bool saveAgain) {
        const int before = Requested();
        prompter().ExpectModal<pharmacy::frmPHEntry>([&](pharmacy::frmPHEntry& w) {
            const QPointer<pharmacy::frmPHEntry> shown(&w);
            for (const char* typed : {"10014", "TID", "3", "after meals", "N"}) {
                gesture::Type(QLatin1String(typed));
                gesture::Enter();
            }
            link->marksSaves = true;
            link->nextCommit = lost_answer::Loss::KeptThenLost;
            link->away = true;
            AnswerSave();
            prompter().ExpectMessageContaining(
                QStringLiteral("The link to the hospital database was lost just as this save was being completed"));
            gesture::Click(w.cmdMedOption[0]);
            prompter().VerifyDone();
            ASSERT_TRUE(w.isVisible()) << "her rows stay on the screen while the station cannot tell";
            ASSERT_EQ(Requested(), before + 1) << "the server kept the request";
            link->away = false;
            ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
            // Found kept before any question: nothing is asked, nothing sent again, the window goes, and she is told
            // that her save was kept.
            prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
            if (saveAgain)
                gesture::Click(w.cmdMedOption[0]);
            else
                gesture::CloseBox(&w);
            prompter().VerifyDone();
            EXPECT_FALSE(shown && shown->isVisible());
        });
        gesture::Show(chart);
        gesture::Press(Qt::Key_F6);
        prompter().VerifyDone();
        EXPECT_EQ(Requested(), before + 1) << "the request is sent once";
    }
};

TEST_F(RequestKeptSave, SaveAgainSendsItOnce) {
    SentOnce(true);
}

TEST_F(RequestKeptSave, TheCloseBoxAsksNothingOfIt) {
    SentOnce(false);
}

} // namespace

// The revocation of a social-service referral on a hospital's server whose answer to the COMMIT is lost: the
// revocation and the station-log row that names it are one save, so the server holds both or neither.
#include "LostAnswerLink.h"
#include "RequestsFixture.h"
#include "requests/frmListMSSReferrals.h"

#include <QPushButton>

using namespace modGlobals;

namespace {

using MSSReferralOverALostAnswer = lost_answer::Over<RequestsTest>;

TEST_F(MSSReferralOverALostAnswer, TheRevocationAndItsLogRowAreKeptTogether) {
    for (const lost_answer::LostSave& c : lost_answer::kLostSaves) {
        SCOPED_TRACE(c.name);
        link_->hospital->Execute(
            QStringLiteral("UPDATE STATION..tbNurseMSSReferral SET STATUS = '' WHERE ReferralNo = 'MSS-000074'"));
        link_->hospital->Execute(QStringLiteral("DELETE FROM STATION..tbStationLogs WHERE Idnum = 'MSS-000074'"));
        auto* w = ui::Forms::Load<frmListMSSReferrals>();
        w->Form_Load();
        gesture::Show(w);
        int row = 0;
        for (int r = 1; r < w->mshReferrals->Rows(); ++r)
            if (w->mshReferrals->TextMatrix(r, 1) == u"MSS-000074") row = r;
        ASSERT_GT(row, 0);
        gesture::ClickCell(w->mshReferrals, row, 3);
        ASSERT_TRUE(w->cmdPending[1]->isEnabled());
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"),
                             QStringLiteral("Family will pay in cash"));
        prompter().ExpectMessageContaining(QString::fromLatin1(c.told));
        link_->nextCommit = c.loss;
        link_->away = c.away;
        gesture::Click(w->cmdPending[1]);
        prompter().VerifyDone();
        // The server answers again; the nurse refreshes the list.
        // Found kept as she refreshes the list, she is told so.
        if (c.kept) prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
        ServerBack();
        gesture::Click(w->cmdPending[3]);
        prompter().VerifyDone();
        EXPECT_EQ(link_->hospital
                      ->Open(QStringLiteral("SELECT ISNULL(STATUS, '') FROM STATION..tbNurseMSSReferral WHERE "
                                            "ReferralNo = 'MSS-000074'"))
                      .Fields(0)
                      .Text(),
                  c.kept ? QStringLiteral("R") : QString());
        EXPECT_EQ(link_->hospital
                      ->Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'MSS-000074' "
                                            "AND Remarks = 'Revoke MSS Referral' AND UserID = 'N1001'"))
                      .Fields(0)
                      .Int(),
                  c.kept ? 1 : 0);
        ui::Forms::DestroyAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

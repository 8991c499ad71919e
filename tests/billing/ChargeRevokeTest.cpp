// Taking back posted charges from the list, and the reprint of a slip.
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "core/modGlobals.h"

#include <QColor>
#include <QLineEdit>
#include <QPushButton>

using namespace modGlobals;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ChargeRevokeTest : public server_road::OnEachRoad<PrintedChargeTest> {
protected:
    frmCharge* Saved() { return SavedMixedGrid(); }
    // Clicks the list line of the item; its row, or -1.
    static int ClickLine(frmCharge* w, const QString& code, bool negative = false) {
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, 2) == code && w->mshflexList->TextMatrix(r, 6) == u"C0004521Q" &&
                w->mshflexList->TextMatrix(r, 4).startsWith(u'-') == negative) {
                gesture::Show(w);
                gesture::ClickCell(w->mshflexList, r, 3);
                return r;
            }
        return -1;
    }
    // The head nurse revokes, with her reason and her own consent as supervisor.
    void AnswerRevoke(const QString& description) {
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke ") + description + QStringLiteral("?"),
                                 ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"),
                             QStringLiteral("wrong patient"));
        AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    }
    qint64 Rows(const QString& sql) { return Count(sql); }
};

TEST_P(ChargeRevokeTest, RevokingAServiceWritesItsNegativeLine) {
    frmCharge* w = Saved();
    ASSERT_GT(ClickLine(w, QStringLiteral("MVEN")), 0);
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());
    EXPECT_TRUE(w->cmdOption[0]->isEnabled());
    AnswerRevoke(QStringLiteral("Mechanical Ventilator per day"));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0004521Q' AND "
                                  "ItemID = 'MVEN' AND Quantity = -2 AND Amount = -7200 AND UserID = 'HN2001'")),
              1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = 'C0004521Q' AND ItemID "
                                  "= 'MVEN' AND Amount = -7200")),
              1);
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseChargeRevocation WHERE RefNum = 'C0004521Q' "
                            "AND ItemID = 'MVEN' AND SupervisorID = 'HN2001' AND Remarks LIKE '%wrong patient%'")),
        1);
    // The list shows the revocation in red, and a stock line got no stock-card reversal.
    const int red = ClickLine(w, QStringLiteral("MVEN"), true);
    ASSERT_GT(red, 0);
    EXPECT_EQ(w->mshflexList->item(red, 1)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0004521Q' AND "
                                  "Quantity < 0")),
              0);
}

TEST_P(ChargeRevokeTest, RevokingAStockItemWritesTheStockCardAndTheBillAdjustment) {
    frmCharge* w = Saved();
    const int line = ClickLine(w, QStringLiteral("CSR02"));
    ASSERT_GT(line, 0);
    AnswerRevoke(w->mshflexList->TextMatrix(line, 3));
    gesture::DoubleClickCell(w->mshflexList, line, 3);
    prompter().VerifyDone();
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0004521Q' AND "
                                  "ItemID = 'CSR02' AND Quantity = -3 AND Amount = -435 AND UserID = 'HN2001'")),
              1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE RequestNum = 'C0004521Q' AND "
                                  "ItemID = 'CSR02' AND Amount = -435 AND Quantity = -3 AND RevenueID = 'CS' AND "
                                  "Remarks LIKE '%wrong patient%'")),
              1);
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0004521Q' AND Quantity < 0")),
              0);
    // The patient's bill takes the supply off again: nothing left of it to pay.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = 'C0004521Q' AND "
                                  "ItemID = 'CSR02' AND Quantity = -3 AND Amount = -435 AND RevenueID = 'CS'")),
              1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE RefNum = 'C0004521Q' AND "
                                  "ItemID = 'CSR02'")),
              0);
}

// The stock check on: the last three catheters posted, then taken back. Stock going back is never refused, the shelf
// empty or not.
TEST_P(ChargeRevokeTest, RevokingPutsTheStockBackWithTheStockCheckOn) {
    Switch(QStringLiteral("NurseAllowZeroOnHand"), true);
    const QString onHand =
        QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStock WHERE LocationID = 'CSR' AND ItemID "
                       "= 'CSR02'");
    Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStock SET OnHand = 3 WHERE LocationID = 'CSR' AND ItemID = "
                                "'CSR02'"));
    frmCharge* w = Saved();
    EXPECT_EQ(Scalar(onHand).toDouble(), 0);
    // The head nurse double-clicks the catheters' line on the shown window.
    const int line = ClickLine(w, QStringLiteral("CSR02"));
    ASSERT_GT(line, 0);
    AnswerRevoke(w->mshflexList->TextMatrix(line, 3));
    gesture::DoubleClickCell(w->mshflexList, line, 3);
    prompter().VerifyDone();
    EXPECT_EQ(Scalar(onHand).toDouble(), 3);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0004521Q' AND "
                                  "ItemID = 'CSR02' AND Quantity = -3")),
              1);
}

// The refusals: each ends before anything is written.
TEST_P(ChargeRevokeTest, Refusals) {
    frmCharge* w = Saved();
    const auto nothingRevoked = [&] {
        return Rows(QStringLiteral(
                   "SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0004521Q' AND Quantity < 0")) ==
                   0 &&
               Rows(QStringLiteral(
                   "SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0004521Q' AND Quantity < 0")) == 0;
    };
    // No at the question.
    ClickLine(w, QStringLiteral("MVEN"));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke Mechanical Ventilator per day?"),
                             ui::Answer::No);
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    EXPECT_FALSE(w->cmdOption[0]->isEnabled()) << "Reprint waits for the next click";
    EXPECT_TRUE(nothingRevoked());
    // A nurse without the right to revoke.
    ClickLine(w, QStringLiteral("MVEN"));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke Mechanical Ventilator per day?"),
                             ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("wrong"));
    prompter().ExpectMessage(QStringLiteral("Sorry, you don't have access right to revoke charges."));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    EXPECT_TRUE(nothingRevoked());
    // A line the slip does not hold (the posted list is older than the database).
    const int stale = ClickLine(w, QStringLiteral("MVEN"));
    ASSERT_GT(stale, 0);
    w->mshflexList->SetTextMatrix(stale, 6, QStringLiteral("C0009999Q"));
    // Written over with another slip, it is another line: she picks it as the list now shows it.
    EXPECT_FALSE(w->mshflexList->HasPick());
    gesture::ClickCell(w->mshflexList, stale, 3);
    prompter().ExpectMessage(
        QStringLiteral("Can't revoke this charge. It was not found among the posted charges of slip C0009999Q."));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    EXPECT_TRUE(nothingRevoked());
    // Revoked once: the red line cannot be revoked, nor the charge a second time.
    w->Get_Charges();
    ClickLine(w, QStringLiteral("MVEN"));
    AnswerRevoke(QStringLiteral("Mechanical Ventilator per day"));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    ClickLine(w, QStringLiteral("MVEN"), true);
    prompter().ExpectMessage(QStringLiteral("Can't revoke this line. It is the revocation of an earlier charge."));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    ClickLine(w, QStringLiteral("MVEN"));
    prompter().ExpectMessage(QStringLiteral("Can't revoke this charge. The Total Amount is already zero."));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0004521Q' AND Quantity < 0")),
              1);
}

// A failure inside the reversal leaves nothing of it: the stock card gets no line without its bill adjustment.
TEST_P(ChargeRevokeTest, AFailureRevokesNothing) {
    frmCharge* w = Saved();
    Db().Execute(QStringLiteral("ALTER TABLE STATION..tbBillAdjustInfo RENAME COLUMN Remarks TO Gone"));
    ClickLine(w, QStringLiteral("CSR02"));
    AnswerRevoke(w->mshflexList->TextMatrix(w->mshflexList->Row(), 3));
    prompter().ExpectRefusal(QStringLiteral("Remarks"));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0004521Q' AND Quantity < 0")),
              0);
    EXPECT_NE(ui::Forms::Find<frmCharge>(), nullptr);
}

// The reprint: the slip of the line with what is still charged on it, the posting's date and nurse, marked as a
// reprinted copy; at the discount site the values come in the order of the save's.
TEST_P(ChargeRevokeTest, ReprintAfterARevocation) {
    frmCharge* w = Saved();
    ClickLine(w, QStringLiteral("MVEN"));
    AnswerRevoke(QStringLiteral("Mechanical Ventilator per day"));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    ClickLine(w, QStringLiteral("CSR02"));
    ASSERT_TRUE(w->cmdOption[0]->isEnabled());
    w->cmdOption[0]->click();
    prompter().VerifyDone();
    ASSERT_EQ(Viewers().size(), 1);
    EXPECT_EQ(Viewers().last()->windowTitle(), QStringLiteral("Reprint ChargeSlip"));
    report::Report* r = Viewers().last()->CRViewer1->ReportSource().get();
    const QString text = r->PageText().join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("REPRINTED COPY")));
    EXPECT_TRUE(text.contains(QStringLiteral("(N1001) Dela Cruz, Maria"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Foley catheter")));
    EXPECT_FALSE(text.contains(QStringLiteral("Mechanical Ventilator")));

    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    ClickLine(w, QStringLiteral("CSR02"));
    w->cmdOption[0]->click();
    prompter().VerifyDone();
    QStringList values;
    for (const auto& p : Viewers().last()->CRViewer1->ReportSource()->ParameterFields())
        values << p.CurrentValue().toString();
    ASSERT_EQ(values.size(), 13);
    EXPECT_EQ(values[0], QStringLiteral("C0004521Q"));
    EXPECT_EQ(values[8], values[9]);
    EXPECT_EQ(values[10], w->txtRoom->text());
    EXPECT_EQ(values[12], CurrentCompanyName);
}

TEST_P(ChargeRevokeTest, ReprintDoesNothingWhilePrintingIsOff) {
    frmCharge* w = Saved();
    Hospital(QStringLiteral("IsPrintChargeSlip"), 0);
    ClickLine(w, QStringLiteral("MVEN"));
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    w->cmdOption_Click(0);
    EXPECT_TRUE(Viewers().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Roads, ChargeRevokeTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

// Names from the catalogues shown as written in the charge window's messages and captions, whatever they hold:
// markup is not drawn, a right-to-left mark or override in a name does not turn the station's words after it around.
#include "ChargeFixture.h"
#include "ShownAsWritten.h"

#include <QLabel>
#include <QPushButton>

using billing_gesture::EnterValue;

namespace {

class CatalogueNamesAsWritten : public ChargeTest, public ::testing::WithParamInterface<HostileName> {
protected:
    // The inventory's own catalogue names the item so.
    void NameItem(const QString& itemID, const QString& name) {
        Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvMaster SET Description = ? WHERE ItemID = ?"),
                     {name, itemID});
    }
    void SetCatheterStock(double onHand) {
        Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStock SET OnHand = ? WHERE LocationID = 'CSR' AND ItemID = "
                                    "'CSR02'"),
                     {onHand});
    }
};

// Stock taken elsewhere before the save: the refusal names the item.
TEST_P(CatalogueNamesAsWritten, InTheStockRefusal) {
    const QString name = GetParam().name;
    NameItem(QStringLiteral("CSR02"), name);
    Switch(QStringLiteral("NurseAllowZeroOnHand"), true);
    SetCounter(4521);
    SetCatheterStock(3);
    frmCharge* w = OpenCharges();
    ASSERT_NE(w, nullptr);
    gesture::Show(w);
    gesture::Click(w->txtEntry);
    EnterValue(QStringLiteral("CS"));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("3"));
    prompter().VerifyDone();
    SetCatheterStock(1);
    AnswerSave();
    const QString refusal = QStringLiteral("The charges were not posted. Stock is not enough for ") + name +
                            QStringLiteral(". Remaining stock is: 1\n\nThe stock was taken since the quantity was "
                                           "entered. Your entries are kept on the screen; change the quantity and "
                                           "save again.");
    prompter()
        .ExpectMessagePressing(refusal, ScriptedPrompter::Press::Enter)
        .WhileShown([&] { ExpectMessageShownAsWritten(refusal, QStringLiteral(". Remaining stock is: 1")); });
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
}

// An item with no stock left, refused as it is entered.
TEST_P(CatalogueNamesAsWritten, InTheNoStockMessage) {
    const QString name = GetParam().name;
    NameItem(QStringLiteral("MED06"), name);
    Switch(QStringLiteral("NurseAllowZeroOnHand"), true);
    frmCharge* w = OpenCharges();
    ASSERT_NE(w, nullptr);
    gesture::Show(w);
    gesture::Click(w->txtEntry);
    EnterValue(QStringLiteral("PH"));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("MED06"));
    const QString refusal = QStringLiteral("There is no stock left for ") + name +
                            QStringLiteral(". The system can't process the specified item.");
    prompter().ExpectMessagePressing(refusal, ScriptedPrompter::Press::Enter).WhileShown([&] {
        ExpectMessageShownAsWritten(refusal, QStringLiteral(". The system can't process the specified item."));
    });
    EnterValue(QStringLiteral("MED06"));
    prompter().VerifyDone();
}

// The doctor's fees picker names the doctor in its caption.
TEST_P(CatalogueNamesAsWritten, InTheDoctorsFeeCaption) {
    const QString name = GetParam().name;
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET Lastname = ? WHERE DoctorID = '103'"), {name});
    frmCharge* w = OpenCharges();
    ASSERT_NE(w, nullptr);
    gesture::Show(w);
    gesture::Click(w->txtEntry);
    prompter().ExpectModal<frmDoctorsFee>([&](frmDoctorsFee& d) {
        EXPECT_EQ(d.lblDoctor->textFormat(), Qt::PlainText);
        EXPECT_TRUE(WithoutIsolates(d.lblDoctor->text()).startsWith(QStringLiteral("List of Professional Fees of ")));
        EXPECT_TRUE(WithoutIsolates(d.lblDoctor->text()).contains(WithoutIsolates(name)));
        gesture::Enter(); // choosing a fee is the only way out
    });
    EnterValue(QStringLiteral("MD"));
    EnterValue(QStringLiteral("103"));
    prompter().VerifyDone();
}

INSTANTIATE_TEST_SUITE_P(Names, CatalogueNamesAsWritten, ::testing::ValuesIn(HostileNames()),
                         [](const ::testing::TestParamInfo<HostileName>& info) { return info.param.label; });

} // namespace

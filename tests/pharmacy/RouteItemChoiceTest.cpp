// The request window with the route of each medicine, as the nurse chooses an item: a generic typed by its code
// gets the high-alert notice, and the drug list closed without a choice leaves the box empty.
#include "Gestures.h"
#include "PharmacyFixture.h"

#include <QLineEdit>

using pharmacy::Role;

namespace {

class RouteItemChoice : public PharmacyTest {
protected:
    pharmacy::frmPHEntrywithRouting* Open() {
        window_ = std::make_unique<pharmacy::frmPHEntrywithRouting>();
        window_->Form_Load();
        gesture::Show(window_.get());
        window_->txtEntry->setFocus();
        return window_.get();
    }
    static void Enter(const char* typed) {
        gesture::Type(QLatin1String(typed));
        gesture::Enter();
    }
    std::unique_ptr<pharmacy::frmPHEntrywithRouting> window_;
};

TEST_F(RouteItemChoice, ATypedGenericGetsTheHighAlertNotice) {
    Hospital(QStringLiteral("HighAlert"), 1);
    Hospital(QStringLiteral("Bygeneric"), 1);
    // Heparin by its generic code is tagged as the pharmacy tags it.
    Db().Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, HighAlert) VALUES ('90003', "
                                "'HEPARIN', 1)"));
    auto* w = Open();
    ExpectAlert(QStringLiteral("ITEM IS TAGGED AS HIGH ALERT."));
    Enter("90003");
    prompter().VerifyDone();
    EXPECT_EQ(w->Cell(1, Role::Description), QStringLiteral("HEPARIN(ANTICOAGULANT)"));
    EXPECT_EQ(w->Cell(1, Role::GenericFlag), QStringLiteral("1"));
}

TEST_F(RouteItemChoice, CancellingTheDrugListEmptiesTheBox) {
    auto* w = Open();
    prompter().ExpectModal<components::frmDrugList>([](components::frmDrugList& list) { list.cmdCancel->click(); });
    Enter("FURO");
    prompter().VerifyDone();
    EXPECT_TRUE(w->txtEntry->text().isEmpty());
    EXPECT_TRUE(w->Cell(1, Role::Code).isEmpty());
    EXPECT_EQ(w->mshflexEntry->Col(), w->ColumnOf(Role::Code));
}

// At the one site that restricts items for cash-basis patients, the route window refuses a restricted item typed by
// its code; picked from the drug list, the same item fills the row.
TEST_F(RouteItemChoice, ARestrictedItemIsRefusedTypedButNotPicked) {
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyICU = 0 WHERE IDNum = '2612001'"));
    Hospital(QStringLiteral("ClientName"), QStringLiteral("ZUL"));
    auto* w = Open();
    prompter().ExpectMessage(QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."));
    Enter("10016"); // vancomycin is restricted
    prompter().VerifyDone();
    EXPECT_TRUE(w->Cell(1, Role::Description).isEmpty());

    w->txtEntry->clear();
    prompter().ExpectModal<components::frmDrugList>([](components::frmDrugList& list) {
        list.txtSearch->setText(QStringLiteral("10016"));
        list.cmdOK->click();
    });
    Enter("VANCO");
    prompter().VerifyDone();
    EXPECT_EQ(w->Cell(1, Role::Code), QStringLiteral("10016"));
    EXPECT_FALSE(w->Cell(1, Role::Description).isEmpty());
}

} // namespace

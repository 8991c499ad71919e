#include "ChargeFixture.h"
#include "ValidationScript.h"
#include "chart/frmFinal.h"
#include "components/clsCodeSearch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using W = frmCharge;

namespace {

// The nurse picks the item from the catalogue's list.
void PickFromList(ScriptedPrompter& p, const QString& code) {
    p.ExpectModal<components::frmDrugList>([code](components::frmDrugList& d) {
        for (int r = 0; r < d.lstItems->rowCount(); ++r)
            if (d.lstItems->item(r, 0)->text() == code) d.lstItems->selectRow(r);
        d.cmdOK->click();
    });
}

} // namespace

// The chart's Post Charges button is live once the window is registered, and opens it for the chart's patient.
TEST_F(ChargeTest, ChartOpensTheChargeWindow) {
    GrantRight(QStringLiteral("N1001"), QStringLiteral("3"));
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->cmdNextPatient[5]->isEnabled());
    chart->cmdNextPatient_Click(5);
    frmCharge* w = ui::Forms::Find<frmCharge>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2612001"));
    EXPECT_EQ(w->txtPatient->text(), chart->txtPatient->text());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("POST CHARGES"));
    EXPECT_GT(w->lvwDepartments->topLevelItemCount(), 0);
    chart->Form_Unload();
}

// The cost-plus admission type: an item picked from the list costs its average cost plus the markup; typed by its
// number it costs its selling price.
TEST_F(ChargeTest, PickedItemOfAMarkupPatientIsCostPlusMarkup) {
    Hospital(QStringLiteral("isListCost"), 1);
    frmCharge* w = OpenCharges(QStringLiteral("2612004"));
    Type(w, QStringLiteral("PH"));
    PickFromList(prompter(), QStringLiteral("MED02"));
    Type(w, QStringLiteral("CEFT"));
    EXPECT_EQ(Cell(w, 1, W::colCode), QStringLiteral("MED02"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("266")); // average cost
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("319.2"));  // plus 20%
    EXPECT_EQ(Cell(w, 1, W::colFixRate), QStringLiteral("Y"));
    Type(w, QStringLiteral("2"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("638.4"));
    Db().Execute(QStringLiteral(
        "INSERT INTO INVENTORY..tbInvStock (LocationID, ItemID, OnHand) VALUES ('MPHARM', '10011', 50)"));
    Item(w, QStringLiteral("PH"), QStringLiteral("10011"));
    EXPECT_EQ(Cell(w, 2, W::colUnitPrice), QStringLiteral("285"));
    EXPECT_EQ(Cell(w, 2, W::colAmount), QStringLiteral("285"));
    prompter().VerifyDone();
}

// A company account pays the company's price; an item without one keeps its selling price (never an earlier
// item's company price). Picked from the list, the company price applies where the hospital prices by list cost.
TEST_F(ChargeTest, CompanyAccountPaysTheCompanyPrice) {
    Hospital(QStringLiteral("isCompanyPrice"), 1);
    Hospital(QStringLiteral("isListCost"), 1);
    struct Case {
        QString id, code, price;
    } cases[] = {
        {QStringLiteral("2612002"), QStringLiteral("MED02"), QStringLiteral("350")}, // company account
        {QStringLiteral("2612002"), QStringLiteral("MED03"), QStringLiteral("520")}, // no company price
        {QStringLiteral("2612001"), QStringLiteral("MED02"), QStringLiteral("380")}, // personal account
    };
    frmCharge* w = nullptr;
    QString openFor;
    int row = 0;
    for (const Case& c : cases) {
        if (c.id != openFor) {
            ui::Forms::DestroyAll();
            w = OpenCharges(c.id);
            openFor = c.id;
            row = 0;
        }
        ++row;
        Item(w, QStringLiteral("PH"), c.code);
        EXPECT_EQ(Cell(w, row, W::colUnitPrice), c.price) << c.code.toStdString();
        Type(w, QStringLiteral("1"));
    }
    prompter().VerifyDone();
}

// An item off the formulary for a patient whose claim form is required: asked, or refused without the bypass.
TEST_F(ChargeTest, FormularyCheck) {
    Switch(QStringLiteral("CheckPNF"), true);
    frmCharge* w = OpenCharges();
    const QString question = QStringLiteral("Item is not under PNF list. Would you like to continue?");
    // Picked from the list, a pharmacy item is asked about before its code is taken and again after the duplicate
    // check; No to either ends the entry.
    Item(w, QStringLiteral("PH"), QStringLiteral("MED04"),
         [&] { prompter().ExpectMessage(question, ui::Answer::No); });
    EXPECT_EQ(Cell(w, 1, W::colDescription), QString());
    PickFromList(prompter(), QStringLiteral("MED04"));
    prompter().ExpectMessage(question, ui::Answer::Yes);
    prompter().ExpectMessage(question, ui::Answer::No);
    Type(w, QStringLiteral("MED04"));
    EXPECT_EQ(Cell(w, 1, W::colDescription), QString());
    PickFromList(prompter(), QStringLiteral("MED04"));
    prompter().ExpectMessage(question, ui::Answer::Yes);
    prompter().ExpectMessage(question, ui::Answer::Yes);
    Type(w, QStringLiteral("MED04"));
    EXPECT_EQ(Cell(w, 1, W::colCode), QStringLiteral("MED04"));
    prompter().VerifyDone();
    // On the list: no question.
    Type(w, QStringLiteral("1"));
    Item(w, QStringLiteral("PH"), QStringLiteral("MED01"));
    EXPECT_EQ(Cell(w, 2, W::colCode), QStringLiteral("MED01"));
    Switch(QStringLiteral("NoPNFByPass"), true);
    Type(w, QStringLiteral("1"));
    Item(w, QStringLiteral("PH"), QStringLiteral("MED06"),
         [&] { prompter().ExpectMessage(QStringLiteral("Item is not under PNF list.")); });
    EXPECT_EQ(Cell(w, 3, W::colCode), QString());
    prompter().VerifyDone();
}

// With dosages posted, a pharmacy item asks for its dosage; the doses become the quantity and the amount follows.
TEST_F(ChargeTest, DosageStepSetsQuantityAndAmount) {
    Switch(QStringLiteral("ICUShowDosagePostMedicines"), true);
    frmCharge* w = OpenCharges();
    EXPECT_NEAR(w->mshflexEntry->ColWidth(W::colDosageID), 1000, 15); // whole pixels
    Item(w, QStringLiteral("PH"), QStringLiteral("MED02"), [&] {
        prompter().ExpectModal<components::CodeSearchList>([](components::CodeSearchList& list) {
            for (int r = 0; r < list.lvwCandidates->rowCount(); ++r)
                if (list.lvwCandidates->item(r, 0)->text() == u"TID") list.Pick(r);
        });
    });
    EXPECT_EQ(Cell(w, 1, W::colDosageID), QStringLiteral("TID"));
    EXPECT_EQ(Cell(w, 1, W::colQty), QStringLiteral("3"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("1140"));
    // Cancelling the dosage list of a row without one refuses the item.
    Type(w, QStringLiteral("3"));
    Item(w, QStringLiteral("PH"), QStringLiteral("MED01"), [&] {
        prompter().ExpectModal<components::CodeSearchList>([](components::CodeSearchList& list) { list.reject(); });
        prompter().ExpectMessage(QStringLiteral("DOSAGE ID for Paracetamol 500 mg tablet is empty. The system can't "
                                                "process the specified item."));
    });
    EXPECT_EQ(w->mshflexEntry->Col(), W::colCode);
    prompter().VerifyDone();
}

// A changed price needs a supervisor where the hospital says so; refused, the looked-up price comes back.
TEST_F(ChargeTest, ChangedPriceNeedsASupervisor) {
    Hospital(QStringLiteral("isAllowEditAmount"), 1);
    Switch(QStringLiteral("ICUSupervisorEditAmountPostCharge"), true);
    GrantRight(QStringLiteral("HN2001"), QStringLiteral("29"));
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("CVPM"));
    Type(w, QStringLiteral("2"));
    ASSERT_EQ(w->mshflexEntry->Col(), W::colUnitPrice);
    CloseSupervisor(prompter());
    Type(w, QStringLiteral("2000"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("1500"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("3000"));
    AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    Type(w, QStringLiteral("2000"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("2000"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("4000"));
    EXPECT_EQ(Cell(w, 1, W::colPSIOrSupervisor), QStringLiteral("HN2001"));
    // The same price as looked up asks nobody.
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    Type(w, QStringLiteral("1"));
    Type(w, QStringLiteral("3600"));
    EXPECT_EQ(Cell(w, 2, W::colAmount), QStringLiteral("3600"));
    prompter().VerifyDone();
}

// The oxygen tank item is refused while the patient has a tank open.
TEST_F(ChargeTest, TankItemRefusedWhileATankIsOpen) {
    Switch(QStringLiteral("ICUOXTankItemCode"), true);
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = 'OXTK' WHERE Field = 'ICUOXTankItemCode'"));
    modGlobals::LoadHospitalSettings();
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbOpenClosetank (IDNum, ItemID, TankNum, Status) VALUES "
                                "('2612001', 'OXTK', 'T-101', 1)"));
    frmCharge* w = OpenCharges();
    prompter().ExpectMessage(QStringLiteral("Sorry, patient still has an open oxygen tank."));
    Item(w, QStringLiteral("OX"), QStringLiteral("OXTK"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QString());
    prompter().VerifyDone();
    // Another oxygen item is not guarded; the box is still on the item code.
    EXPECT_EQ(w->mshflexEntry->Col(), W::colCode);
    Type(w, QStringLiteral("OXCN"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("75"));
}

// Up and Down move the box between rows; never onto the price of a row that does not take one.
TEST_F(ChargeTest, UpAndDownKeys) {
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    Type(w, QStringLiteral("1"));
    ASSERT_EQ(w->mshflexEntry->Row(), 2);
    Key(w, Qt::Key_Down);
    EXPECT_EQ(w->mshflexEntry->Row(), 2);
    Key(w, Qt::Key_Up);
    EXPECT_EQ(w->mshflexEntry->Row(), 1);
    Key(w, Qt::Key_Up);
    EXPECT_EQ(w->mshflexEntry->Row(), 1);
    w->entry->MoveTo(1, W::colQty);
    w->entry->mshflexEntry_EnterCell();
    Key(w, Qt::Key_Down); // the next row has no description yet
    EXPECT_EQ(w->mshflexEntry->Row(), 1);
}

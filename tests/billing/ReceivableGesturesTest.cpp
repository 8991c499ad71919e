// Late charges as the nurse posts them: the window opened as the menu opens it, the patient found through the
// search by keys and a double-click, the items typed with Enter, saved, and the window closed.
#include "../chart/ChartFixture.h"
#include "../shell/MainWindowFixture.h"
#include "BillingGestures.h"
#include "LostAnswerLink.h"
#include "ServerRoad.h"
#include "billing/BillingWindows.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/UnsavedEntries.h"
#include "shell/frmReportViewer.h"
#include "shell/mdiICUMenu.h"

#include <QLineEdit>
#include <QPushButton>

using Press = ScriptedPrompter::Press;
using billing_gesture::EnterValue;

namespace {

const QString kConfirmLateCharges =
    QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                   "Department Code and the Item Code of the Procedure/Item.\n\rDo you want to "
                   "proceed in saving this charge(s)?");

class ReceivableGesturesTestFixture : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        billing::RegisterWindows();
        Switch(QStringLiteral("CheckPNF"), false);
        Hospital(QStringLiteral("IsPrintChargeSlip"), 0);
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbICUChargeSlip"));
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbICUChargeSlip (ChargeSlip, IChargeslip) VALUES (7301, 1)"));
    }
    void TearDown() override {
        ui::UnregisterWindow(QStringLiteral("frmCharge"));
        ui::UnregisterWindow(QStringLiteral("frmRecievable"));
        ChartTest::TearDown();
    }
    // The window opened as the main window's menu opens it, the patient searched by admission number and
    // double-clicked, and the nurse's click in the box over the first department cell.
    frmRecievable* ShowFor(const QString& idNum) {
        ui::OpenWindow(QStringLiteral("frmRecievable"));
        frmRecievable* w = ui::Forms::Find<frmRecievable>();
        if (!w) return nullptr;
        gesture::Show(w);
        prompter().ExpectModal<frmSearchRecievable>([idNum](frmSearchRecievable& d) {
            gesture::Click(d.txtSearch[2]);
            gesture::Type(idNum);
            gesture::Click(d.Command1);
            int row = -1;
            for (int r = 1; r < d.mshflexList->Rows(); ++r)
                if (d.mshflexList->TextMatrix(r, 2) == idNum) row = r;
            ASSERT_GT(row, 0) << idNum.toStdString();
            // The double-click on the patient's row.
            d.mshflexList->SetRow(row);
            d.mshflexList_DblClick();
            if (d.isVisible()) {
                ADD_FAILURE() << "the search stayed open after the double-click";
                d.Command2->click();
            }
        });
        gesture::Click(w->Command1[3]);
        gesture::Click(w->txtEntry);
        return w;
    }
    static QString Cell(frmRecievable* w, int row, int col) { return w->mshflexEntry->TextMatrix(row, col); }
};

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ReceivableGesturesTest : public server_road::OnEachRoad<ReceivableGesturesTestFixture> {};

} // namespace

// The main road: a ventilator day and three supplies typed by keys, saved under one slip, the window closed.
TEST_P(ReceivableGesturesTest, LateChargesTypedSavedAndClosed) {
    frmRecievable* w = ShowFor(QStringLiteral("2608141"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2608141"));
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    EnterValue(QStringLiteral("2"));
    EnterValue(QStringLiteral("CS"));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("3"));
    EXPECT_EQ(Cell(w, 1, frmRecievable::colCode), QStringLiteral("MVEN"));
    EXPECT_EQ(Cell(w, 2, frmRecievable::colQty), QStringLiteral("3"));
    prompter().ExpectMessagePressing(kConfirmLateCharges, Press::Enter);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(w->SlipNumber, QStringLiteral("C0007301Q"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0007301Q' AND "
                                   "IDNum = '2608141' AND UserID = 'N1001'")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0007301Q' AND "
                                   "ItemID = 'CSR02' AND Quantity = 3")),
              1);
    // The service and the supply, both on the patient's bill.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = 'C0007301Q'")), 2);
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Receivable Entry?"), ui::Answer::Yes);
    gesture::Click(w->Command1[2]);
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmRecievable>(), nullptr);
}

// A supply named instead of coded comes from the list of items; when the window has its activation back the box
// stands on the preset quantity with the "1" selected, so the "2" typed is billed as 2, never 12.
TEST_P(ReceivableGesturesTest, ASupplyPickedFromTheListIsBilledForTheQuantityTyped) {
    frmRecievable* w = ShowFor(QStringLiteral("2608141"));
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("CS"));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("foley"));
    prompter().VerifyDone();
    ASSERT_EQ(Cell(w, 1, frmRecievable::colCode), QStringLiteral("CSR02"));
    ASSERT_EQ(w->mshflexEntry->Col(), frmRecievable::colQty);
    gesture::ActivationComesBack(w);
    ASSERT_EQ(gesture::Focused(), w->txtEntry);
    EXPECT_EQ(w->txtEntry->selectedText(), QStringLiteral("1"));
    EnterValue(QStringLiteral("2"));
    EXPECT_EQ(Cell(w, 1, frmRecievable::colQty), QStringLiteral("2"));
}

// A code with letters first goes to the list of items, even the whole code of an item the department stocks: the list
// opens with it, and the item picked there is charged.
TEST_P(ReceivableGesturesTest, ALetteredItemCodeOpensTheListOfItems) {
    frmRecievable* w = ShowFor(QStringLiteral("2608141"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(billing_gesture::EnterThroughItemList(prompter(), QStringLiteral("CS"), QStringLiteral("CSR02")),
              QStringLiteral("CSR02"));
    EXPECT_EQ(Cell(w, 1, frmRecievable::colCode), QStringLiteral("CSR02"));
    EXPECT_EQ(Cell(w, 1, frmRecievable::colDescription), QStringLiteral("Foley catheter Fr 16 PC"));
    EXPECT_EQ(w->mshflexEntry->Col(), frmRecievable::colQty);
}

// At BRAV the slip prints each line's unit price, its amount divided by its quantity as the server's money divides:
// three syringes charged 100 in all print 33.33 each.
TEST_P(ReceivableGesturesTest, SlipUnitPriceKeepsItsCents) {
    Hospital(QStringLiteral("IsPrintChargeSlip"), 1);
    Hospital(QStringLiteral("IsShowAmount"), 1);
    Hospital(QStringLiteral("isAllowEditAmount"), 1);
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    report::SetLayoutFolder(TestsPath("/../Reports"));
    frmRecievable* w = ShowFor(QStringLiteral("2608141"));
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("CS"));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR01"));
    EnterValue(QStringLiteral("CSR01"));
    EnterValue(QStringLiteral("3"));
    EnterValue(QStringLiteral("100"));
    EXPECT_EQ(text::Val(Cell(w, 1, frmRecievable::colAmount)), 100);
    prompter().ExpectMessagePressing(kConfirmLateCharges, Press::Enter);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    frmReportViewer* slip = nullptr;
    for (QWidget* v : ui::Forms::Loaded())
        if (auto* viewer = dynamic_cast<frmReportViewer*>(v)) slip = viewer;
    ASSERT_NE(slip, nullptr);
    const QString page = FirstPage(*slip->CRViewer1->ReportSource()).join(u'\n');
    report::SetLayoutFolder(QString());
    EXPECT_TRUE(page.contains(QStringLiteral("33.33"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("33.00"))) << page.toStdString();
}

// Enter on "Is this a PSI Oxygen?" opens no tank reading: the oxygen row is charged by its quantity.
TEST_P(ReceivableGesturesTest, PsiQuestionTakesNoByEnter) {
    frmRecievable* w = ShowFor(QStringLiteral("2608141"));
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("OX"));
    EnterValue(QStringLiteral("OXTK"));
    prompter().ExpectMessagePressing(QStringLiteral("Is this a PSI Oxygen?"), Press::Enter);
    EnterValue(QStringLiteral("3"));
    prompter().VerifyDone();
    EXPECT_EQ(prompter().Messages().back().preselected, ui::Answer::No);
    EXPECT_EQ(Cell(w, 1, frmRecievable::colQty), QStringLiteral("3"));
    EXPECT_NE(Cell(w, 1, frmRecievable::colPSI), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(text::Val(Cell(w, 1, frmRecievable::colAmount)),
                     3 * text::Val(Cell(w, 1, frmRecievable::colUnitPrice)));
}

// Closing the window by its close box asks as Close does; No keeps the typed rows.
TEST_P(ReceivableGesturesTest, CloseBoxAsksAsClose) {
    frmRecievable* w = ShowFor(QStringLiteral("2608141"));
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to leave Receivable Entry?"), Press::Escape);
    EXPECT_FALSE(gesture::CloseBox(w));
    prompter().VerifyDone();
    ASSERT_EQ(ui::Forms::Find<frmRecievable>(), w);
    EXPECT_EQ(Cell(w, 1, frmRecievable::colCode), QStringLiteral("MVEN"));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Receivable Entry?"), ui::Answer::Yes);
    EXPECT_TRUE(gesture::CloseBox(w));
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmRecievable>(), nullptr);
}

// Another patient highlighted on the unit's list, the patient found through the window's own search: what an end
// nobody answers keeps of her lines is for the patient the window holds.
TEST_P(ReceivableGesturesTest, LinesTypedAreKeptForThePatientFoundByItsOwnSearch) {
    modGlobals::CurrentIdNum = QStringLiteral("2612001");
    modGlobals::CurrentHospNum = QStringLiteral("00100001");
    modGlobals::CurrentPatientName = QStringLiteral("Santos, Ramon Cruz");
    frmRecievable* w = ShowFor(QStringLiteral("2608141"));
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    const QString kept = ui::UnsavedEntriesText();
    EXPECT_TRUE(kept.startsWith(w->windowTitle() + QStringLiteral(", for ") + text::Trim(w->txtPatient->text()) +
                                QStringLiteral(" (hospital no. ") + text::Trim(w->txtPno->text()) +
                                QStringLiteral(", admission no. 2608141)\n")))
        << kept.toStdString();
    EXPECT_FALSE(kept.contains(QStringLiteral("Santos")) || kept.contains(QStringLiteral("2612001")))
        << kept.toStdString();
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Receivable Entry?"), ui::Answer::Yes);
    EXPECT_TRUE(gesture::CloseBox(w));
    prompter().VerifyDone();
}

namespace {

class ReceivableFromTheMainMenu : public MainWindowTest {
protected:
    void TearDown() override {
        ui::UnregisterWindow(QStringLiteral("frmCharge"));
        ui::UnregisterWindow(QStringLiteral("frmRecievable"));
        MainWindowTest::TearDown();
    }
};

} // namespace

// Late charges opened from the main menu: the search shows its tiled picture; once a patient is picked, the
// patient's ledger and request status can be printed for her; leaving late charges puts the unit's patient back.
TEST_F(ReceivableFromTheMainMenu, APickEnablesTheLedgerAndRequestStatus) {
    mdiICUMenu* menu = StartSignedIn();
    gesture::Show(menu);
    billing::RegisterWindows();
    menu->RefreshCommandAvailability();
    QAction* ledger = menu->Menu(QStringLiteral("mnuLedger"));
    QAction* status = menu->Menu(QStringLiteral("mnuRS"));
    ASSERT_NE(ledger, nullptr);
    ASSERT_NE(status, nullptr);
    const QString unitPatient = modGlobals::CurrentIdNum;
    menu->Menu(QStringLiteral("mnuRecvbles"))->trigger();
    frmRecievable* w = ui::Forms::Find<frmRecievable>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(ledger->isEnabled());
    EXPECT_FALSE(status->isEnabled());
    gesture::Show(w);
    prompter().ExpectModal<frmSearchRecievable>([](frmSearchRecievable& d) {
        // The picture in tiles from the top-left corner, seen where no control covers it.
        const QImage face = d.grab().toImage();
        const QImage tile = frmSearchRecievable::BackgroundTile().toImage();
        for (const QPoint at : {QPoint(2, 2), QPoint(2, face.height() - 3), QPoint(face.width() - 3, 2)})
            EXPECT_EQ(face.pixelColor(at), tile.pixelColor(at.x() % tile.width(), at.y() % tile.height()))
                << at.x() << "," << at.y();
        gesture::Click(d.txtSearch[2]);
        gesture::Type(QStringLiteral("2608141"));
        gesture::Enter();
        int row = -1;
        for (int r = 1; r < d.mshflexList->Rows(); ++r)
            if (d.mshflexList->TextMatrix(r, 2) == QStringLiteral("2608141")) row = r;
        ASSERT_GT(row, 0);
        gesture::DoubleClickCell(d.mshflexList, row, 3);
        if (d.isVisible()) {
            ADD_FAILURE() << "the search stayed open after the double-click";
            d.Command2->click();
        }
    });
    gesture::Click(w->Command1[3]);
    prompter().VerifyDone();
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2608141"));
    EXPECT_TRUE(ledger->isEnabled());
    EXPECT_TRUE(status->isEnabled());
    EXPECT_EQ(modGlobals::CurrentIdNum, QStringLiteral("2608141"));
    EXPECT_EQ(modGlobals::CurrentPatientName, QStringLiteral("Mercado, Ernesto Lualhati"));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Receivable Entry?"), ui::Answer::Yes);
    gesture::Click(w->Command1[2]);
    prompter().VerifyDone();
    EXPECT_FALSE(ledger->isEnabled());
    EXPECT_FALSE(status->isEnabled());
    EXPECT_EQ(modGlobals::CurrentIdNum, unitPatient);
}

// The stock check on: the last three catheters typed, two issued elsewhere before the save. Nothing of the late
// charges is posted, the nurse is told what is left, and her lines stay for another try.
TEST_P(ReceivableGesturesTest, LateChargesTheStockNoLongerCoversAreRefusedWhole) {
    Switch(QStringLiteral("NurseAllowZeroOnHand"), true);
    Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStock SET OnHand = 3 WHERE LocationID = 'CSR' AND ItemID = "
                                "'CSR02'"));
    frmRecievable* w = ShowFor(QStringLiteral("2608141"));
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    EnterValue(QStringLiteral("2"));
    EnterValue(QStringLiteral("CS"));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("3"));
    prompter().VerifyDone();
    Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStock SET OnHand = 1 WHERE LocationID = 'CSR' AND ItemID = "
                                "'CSR02'"));
    prompter().ExpectMessagePressing(kConfirmLateCharges, Press::Enter);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("The late charges were not posted. Stock is not enough for Foley catheter "
                                            "Fr 16. Remaining stock is: 1\n\nThe stock was taken since the quantity "
                                            "was entered. Your entries are kept on the screen; change the quantity "
                                            "and save again."));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0007301Q'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0007301Q'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = 'C0007301Q'")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStock WHERE LocationID = 'CSR' AND ItemID = "
                                    "'CSR02'"))
                  .toDouble(),
              1);
    ASSERT_GE(w->mshflexEntry->Rows(), 3);
    EXPECT_EQ(Cell(w, 2, frmRecievable::colCode), QStringLiteral("CSR02"));
    EXPECT_EQ(Cell(w, 2, frmRecievable::colQty), QStringLiteral("3"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());
}

namespace {

// Late charges saved on a link that loses the COMMIT's answer after the server kept the save, the server then away:
// the nurse is told the station cannot tell. With the server back, Save again finds them kept: nothing is posted
// twice, and the window is left as its own save leaves it, the posted line on the list and the list to pick from.
class ReceivableKeptSave : public lost_answer::OnStationFromSignIn<ReceivableGesturesTestFixture> {};

} // namespace

TEST_F(ReceivableKeptSave, SaveAgainReadsThePostedLinesAsItsOwnSaveDoes) {
    frmRecievable* w = ShowFor(QStringLiteral("2608141"));
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    EnterValue(QStringLiteral("2"));
    link->marksSaves = true;
    link->nextCommit = lost_answer::Loss::KeptThenLost;
    link->away = true;
    prompter().ExpectMessagePressing(kConfirmLateCharges, Press::Enter);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(
        QStringLiteral("The link to the hospital database was lost just as this save was being completed"));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    link->away = false;
    ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
    const int commits = link->commits;
    prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(link->commits, commits) << "posted again";
    EXPECT_TRUE(Cell(w, 1, frmRecievable::colCode).isEmpty()) << "the posted lines leave the grid";
    int listed = 0;
    for (int r = 1; r < w->mshflexList->Rows(); ++r)
        if (w->mshflexList->TextMatrix(r, 6) == QStringLiteral("C0007301Q")) ++listed;
    EXPECT_GT(listed, 0) << "the posted line is missing from the list";
    EXPECT_TRUE(w->mshflexList->isEnabled());
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Receivable Entry?"), ui::Answer::Yes);
    gesture::Click(w->Command1[2]);
    prompter().VerifyDone();
}

INSTANTIATE_TEST_SUITE_P(Roads, ReceivableGesturesTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

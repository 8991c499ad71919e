// The charge window's main road as the nurse walks it: the chart's Post Charges button, a service and a supply
// typed with Enter, Save with the questions answered on the real message boxes, the slip, and the window closed.
#include "BillingGestures.h"
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "billing/frmDoctorsFee.h"
#include "chart/frmFinal.h"

#include <QPushButton>

using W = frmCharge;
using Press = ScriptedPrompter::Press;
using billing_gesture::EnterValue;

namespace {

const QString kLeave = QStringLiteral("Are you sure you want to leave Post Charges?");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ChargeGesturesTest : public server_road::OnEachRoad<PrintedChargeTest> {
protected:
    // The chart of the demo patient, and its Post Charges button clicked.
    frmCharge* OpenFromChart() {
        GrantRight(QStringLiteral("N1001"), QStringLiteral("3"));
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
        if (!chart) return nullptr;
        gesture::Show(chart);
        gesture::Click(chart->cmdNextPatient[5]);
        frmCharge* w = ui::Forms::Find<frmCharge>();
        if (!w) return nullptr;
        gesture::Click(w->txtEntry);
        return w;
    }
};

INSTANTIATE_TEST_SUITE_P(Roads, ChargeGesturesTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

TEST_P(ChargeGesturesTest, ChargesTypedSavedPrintedAndClosed) {
    Nursing(QStringLiteral("ICUNoPreprinted"), 0);
    frmCharge* w = OpenFromChart();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2612001"));
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    EnterValue(QStringLiteral("2"));
    EnterValue(QStringLiteral("CS"));
    // A lettered code opens the list of items, where the nurse picks it.
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("3"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("7200"));
    EXPECT_EQ(Cell(w, 2, W::colQty), QStringLiteral("3"));
    prompter().ExpectMessagePressing(kConfirm, Press::Enter);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    // Enter on the paper question takes blank paper.
    prompter().ExpectMessagePressing(kPreprintedOrBlank, Press::Enter);
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(prompter().Messages().back().preselected, ui::Answer::No);
    EXPECT_EQ(w->SlipNumber, QStringLiteral("C0004521Q"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbICUChargePrint")),
              2);
    ASSERT_FALSE(Viewers().isEmpty());
    // The grid is ready for the next slip.
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
    for (frmReportViewer* v : Viewers())
        ui::Forms::Unload(v);
    prompter().ExpectMessagePressing(kLeave, Press::Enter);
    gesture::Click(w->Command1[2]);
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmCharge>(), nullptr);
}

// The close box asks as Close does: Escape keeps the window and the rows typed; Yes closes it.
TEST_P(ChargeGesturesTest, CloseBoxAsksAsClose) {
    frmCharge* w = OpenCharges();
    ASSERT_NE(w, nullptr);
    gesture::Show(w);
    gesture::Click(w->txtEntry);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    prompter().ExpectMessagePressing(kLeave, Press::Escape);
    EXPECT_FALSE(gesture::CloseBox(w));
    prompter().VerifyDone();
    ASSERT_EQ(ui::Forms::Find<frmCharge>(), w);
    EXPECT_EQ(Cell(w, 1, W::colCode), QStringLiteral("MVEN"));
    prompter().ExpectMessage(kLeave, ui::Answer::Yes);
    EXPECT_TRUE(gesture::CloseBox(w));
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmCharge>(), nullptr);
}

// A code with letters first goes to the list of items, even the whole code of an item the department stocks: the
// list opens with it, and the item the nurse picks there is charged as one picked from the list.
TEST_P(ChargeGesturesTest, ALetteredItemCodeGoesToTheListOfItems) {
    frmCharge* w = OpenCharges();
    ASSERT_NE(w, nullptr);
    gesture::Show(w);
    gesture::Click(w->txtEntry);
    EnterValue(QStringLiteral("CS"));
    QString listedFor;
    prompter().ExpectModal<components::frmDrugList>([&](components::frmDrugList& list) {
        listedFor = list.txtSearch->text();
        for (int r = 0; r < list.lstItems->rowCount(); ++r)
            if (list.lstItems->item(r, 0)->text() == QLatin1String("CSR02")) gesture::DoubleClickCell(list.lstItems, r, 0);
    });
    EnterValue(QStringLiteral("CSR02"));
    prompter().VerifyDone();
    EXPECT_EQ(listedFor, QStringLiteral("CSR02"));
    EXPECT_EQ(Cell(w, 1, W::colCode), QStringLiteral("CSR02"));
    EXPECT_EQ(Cell(w, 1, W::colFixRate), QStringLiteral("Y"));
    EXPECT_EQ(w->mshflexEntry->Col(), W::colQty);
}

// A doctor's fee is chosen in the list of the doctor's fees, and choosing is the only way out of it: it has no title
// bar and no Cancel, and Escape and the close box leave it open. The list is made once for the run and keeps the
// doctor and the fee it was given last until it is given the next.
TEST_P(ChargeGesturesTest, TheDoctorsFeeListIsLeftOnlyByChoosingAFee) {
    Db().Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Status, Amount, Description) "
                                "VALUES ('101', 1, 2500, 'Bedside visit')"));
    frmCharge* w = OpenCharges();
    ASSERT_NE(w, nullptr);
    gesture::Show(w);
    gesture::Click(w->txtEntry);
    const frmDoctorsFee* first = nullptr;
    prompter().ExpectModal<frmDoctorsFee>([&](frmDoctorsFee& d) {
        first = &d;
        EXPECT_TRUE(d.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(d.findChildren<QPushButton*>().isEmpty());
        gesture::Escape();
        EXPECT_TRUE(d.isVisible()) << "Escape closed the list";
        EXPECT_FALSE(gesture::CloseBox(&d));
        ASSERT_TRUE(d.isVisible()) << "the close box closed the list";
        // Consultation is current; the arrow key moves to the central line.
        gesture::Press(Qt::Key_Down);
        gesture::Enter();
    });
    EnterValue(QStringLiteral("MD"));
    EnterValue(QStringLiteral("103"));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("12000"));
    // The quantity, then the fee's price as chosen; the next row.
    EnterValue(QStringLiteral("1"));
    ASSERT_EQ(w->mshflexEntry->Col(), W::colUnitPrice);
    EnterValue(QStringLiteral("12000"));
    ASSERT_EQ(w->mshflexEntry->Row(), 2);
    prompter().ExpectModal<frmDoctorsFee>([&](frmDoctorsFee& d) {
        EXPECT_EQ(&d, first);
        EXPECT_EQ(d.SelectedDoctorFee, 12000);
        EXPECT_EQ(d.mshFlexDoctorsFee->TextMatrix(1, 1), QStringLiteral("Bedside visit"));
        gesture::DoubleClickCell(d.mshFlexDoctorsFee, 1, 1);
    });
    EnterValue(QStringLiteral("MD"));
    EnterValue(QStringLiteral("101"));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w, 2, W::colUnitPrice), QStringLiteral("2500"));
}

// The last catheters of the central supply posted at two workstations at once, the stock check on: three on hand,
// each nurse posts two. One save takes them; the other is refused whole and told how many are left, her lines kept.
#include "BillingGestures.h"
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

#include <QPushButton>

using billing_gesture::EnterValue;

namespace {

const QString kStockSaved = QStringLiteral("saved");
const QString kStockLinesKept = QStringLiteral("lines kept: CSR02 x 2");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class StockStation : public server_road::OnEachRoad<ChargeTest> {
protected:
    static void UnloadSlips() {
        for (QWidget* v : ui::Forms::Loaded())
            if (dynamic_cast<frmReportViewer*>(v)) ui::Forms::Unload(v);
    }
};

TEST_P(StockStation, PostsTwoOfTheLastThree) {
    if (!two_stations::IsStation(QStringLiteral("last stock"))) GTEST_SKIP() << "run by the two-station tests only";
    ConnectWorkstation(two_stations::Folder());
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    modGlobals::LoadHospitalSettings();
    ASSERT_TRUE(modGlobals::AllowZeroOnHand);
    const bool first = two_stations::Station() == QLatin1String("A");
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        // The pharmacy's stock before the round: three catheters at the central supply.
        if (first)
            Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStock SET OnHand = 3 WHERE LocationID = 'CSR' AND "
                                        "ItemID = 'CSR02'"));
        two_stations::Meet(QStringLiteral("stocked%1").arg(round));
        nurse.told.clear();
        frmCharge* w = OpenCharges();
        ASSERT_NE(w, nullptr);
        gesture::Show(w);
        gesture::Click(w->txtEntry);
        EnterValue(QStringLiteral("CS"));
        EnterValue(QStringLiteral("CSR02"));
        EnterValue(QStringLiteral("2"));
        // Entered within the stock: nothing was said yet.
        EXPECT_TRUE(nurse.told.isEmpty()) << nurse.told.join(u'\n').toStdString();
        ASSERT_EQ(Cell(w, 1, frmCharge::colQty), QStringLiteral("2"));
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
        two_stations::Meet(QStringLiteral("entered%1").arg(round));
        nurse.told.clear();
        gesture::Click(w->Command1[0]);
        nurse.ClearPending();
        const bool kept = Cell(w, 1, frmCharge::colCode) == QStringLiteral("CSR02") &&
                          Cell(w, 1, frmCharge::colQty) == QStringLiteral("2");
        if (nurse.told.isEmpty() && !kept) nurse.told << kStockSaved;
        if (kept) nurse.told << kStockLinesKept;
        two_stations::Meet(QStringLiteral("saved%1").arg(round));
        // Both saves are over: what is left on the shelf never goes below zero.
        const double onHand = Scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStock WHERE LocationID = "
                                                    "'CSR' AND ItemID = 'CSR02'"))
                                  .toDouble();
        EXPECT_GE(onHand, 0) << "round " << round;
        two_stations::Report(round, nurse.told, QString::number(onHand));
        UnloadSlips();
        ui::Forms::Unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        two_stations::Meet(QStringLiteral("closed%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds: one station posts its two catheters, the other is told plainly that only one is left and nothing of its
// save was kept; its lines stay on its screen, and the shelf never goes below zero.
TEST_P(StockStation, TwoStationsNeverTakeMoreStockThanIsOnHand) {
    Hospital(QStringLiteral("AllowZeroOnHand"), 1);
    Switch(QStringLiteral("NurseAllowZeroOnHand"), true);
    Switch(QStringLiteral("CheckCredLim"), false);
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("last stock"), OnThisRoad(QStringLiteral("StockStation.PostsTwoOfTheLastThree")),
                          WorkstationEnvironment(), DataFolder());
    // The stations report a message on one line.
    const QString refused = QStringLiteral("The charges were not posted. Stock is not enough for Foley catheter Fr 16. "
                                           "Remaining stock is: 1  The stock was taken since the quantity was "
                                           "entered. Your entries are kept on the screen; change the quantity and "
                                           "save again.");
    EXPECT_TRUE(two_stations::OneSavedOneRefused(rounds, kStockSaved, refused + u'|' + kStockLinesKept));
    for (int round = 1; round <= two_stations::kRounds; ++round)
        for (const QString& saw : rounds.saw[static_cast<size_t>(round)])
            EXPECT_EQ(saw, QStringLiteral("1")) << "round " << round << "\n" << rounds.output.toStdString();
    // One stock-card line of two catheters a round, none of the refused saves.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE ItemID = 'CSR02' AND "
                                   "IdNum = '2612001' AND Quantity = 2")),
              two_stations::kRounds);
}

INSTANTIATE_TEST_SUITE_P(Roads, StockStation, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

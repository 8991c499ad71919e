// The charge-slip number set at two workstations at once: each shows the counter, each nurse types her own number and
// saves. Each is told her number is available and each window closes: both numbers are free, and every charge save
// moves past a number in use, so neither setting can hand a number out twice. The counter keeps the later setting.
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "billing/charges/frmChargeSlipVerification.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kSlipNumberSet = QStringLiteral("set");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class SlipCounterStation : public server_road::OnEachRoad<ChargeTest> {};

TEST_P(SlipCounterStation, SetsItsOwnNumber) {
    if (!two_stations::IsStation(QStringLiteral("slip counter"))) GTEST_SKIP() << "run by the two-station tests only";
    ConnectWorkstation(two_stations::Folder());
    SignInAs(QStringLiteral("IT3001"), QStringLiteral("admin1"));
    modGlobals::LoadHospitalSettings();
    const bool first = two_stations::Station() == QLatin1String("A");
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        nurse.told.clear();
        auto* d = ui::Forms::Load<frmChargeSlipVerification>();
        ASSERT_TRUE(d->Form_Activate());
        gesture::Show(d);
        const QString saw = d->txtChargeSlip->text();
        // Her own number, free at both stations, above every number a round before set.
        const QString mine = QString::number((first ? 6000 : 7000) + round * 10);
        gesture::Click(d->txtChargeSlip);
        gesture::Press(Qt::Key_End);
        for (qsizetype i = saw.size(); i > 0; --i)
            gesture::Press(Qt::Key_Backspace);
        gesture::Type(mine);
        two_stations::Meet(QStringLiteral("typed%1").arg(round));
        gesture::Click(d->lblExit[1]);
        if (nurse.told == QStringList{QStringLiteral("Available Charge Slip Number : ") + mine})
            nurse.told = {kSlipNumberSet};
        two_stations::Meet(QStringLiteral("saved%1").arg(round));
        two_stations::Report(round, nurse.told, saw, mine);
        if (ui::Forms::Find<frmChargeSlipVerification>() == d) ui::Forms::Unload(d);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        two_stations::Meet(QStringLiteral("closed%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds: both stations' numbers are set, each told so, none refused; the counter ends at one of the last round's
// two numbers.
TEST_P(SlipCounterStation, TwoStationsEachSetTheirOwnFreeNumber) {
    SetCounter(4521);
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("slip counter"), OnThisRoad(QStringLiteral("SlipCounterStation.SetsItsOwnNumber")),
                          WorkstationEnvironment(), DataFolder());
    ASSERT_EQ(rounds.told.size(), static_cast<size_t>(two_stations::kRounds + 1)) << rounds.output.toStdString();
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        SCOPED_TRACE(round);
        const auto& told = rounds.told[static_cast<size_t>(round)];
        EXPECT_EQ(told[0], kSlipNumberSet);
        EXPECT_EQ(told[1], kSlipNumberSet);
    }
    const auto& last = rounds.mine[static_cast<size_t>(two_stations::kRounds)];
    const QString counter = QString::number(Counter("ChargeSlip"));
    EXPECT_TRUE(counter == last[0] || counter == last[1]) << counter.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Roads, SlipCounterStation, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

// The charge-slip number set at two workstations at once: each shows the counter, each nurse types her own number and
// saves. One number is set; the other nurse is told the counter moved at another station, and nothing of hers is set.
#include "ChargeFixture.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "billing/charges/frmChargeSlipVerification.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kSlipNumberSet = QStringLiteral("set");

class SlipCounterStation : public ChargeTest {};

TEST_F(SlipCounterStation, SetsItsOwnNumber) {
    if (!two_stations::IsStation(QStringLiteral("slip counter"))) GTEST_SKIP() << "run by the two-station tests only";
    modGlobals::CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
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

// Ten rounds: one station's number is set over the counter both windows showed; the other is told plainly that the
// number changed at another station, and the next round both windows show the number set.
TEST_F(SlipCounterStation, TwoStationsNeverSetTheCounterOverEachOther) {
    SetCounter(4521);
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("slip counter"), QStringLiteral("SlipCounterStation.SetsItsOwnNumber"),
                          WorkstationEnvironment(), DataFolder());
    QStringList winners;
    EXPECT_TRUE(two_stations::OneSavedOneRefused(
        rounds, kSlipNumberSet,
        ui::ChangedAtAnotherStationText(QStringLiteral("the charge slip number")).replace(u'\n', u' ').replace(u'\r', u' '),
        &winners));
    EXPECT_TRUE(two_stations::EachSavedOverWhatItShowed(rounds, winners, QStringLiteral("4521")));
    ASSERT_EQ(winners.size(), two_stations::kRounds);
    EXPECT_EQ(QString::number(Counter("ChargeSlip")),
              rounds.mine[static_cast<size_t>(two_stations::kRounds)][winners.back() == QLatin1String("A") ? 0 : 1]);
}

} // namespace

// The plain discharge order sent from two workstations at once, both windows opened on the order as it stood: one
// order goes to billing, the other nurse is told another station changed it, and nothing of hers is written over it.
#include "DischargeOrderFixture.h"
#include "Gestures.h"
#include "ServerRoad.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "components/clsCurrentuser.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>

namespace {

const QString kOrderPatient = QStringLiteral("2612001");
// What the doctors wrote, proposed as the final diagnosis of a new order.
const QString kDoctorsDiagnosis = QStringLiteral("ACUTE MI");
// The send says nothing when it goes: the window closes. The station reports it so.
const QString kOrderWent = QStringLiteral("order sent");
const QString kOrderChangedElsewhere =
    QStringLiteral("The discharge order of this patient was changed at another station after this window was "
                   "opened. Nothing was saved; please close the window and open it again.");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class PlainOrderStation : public server_road::OnEachRoad<DischargeOrderTest> {
protected:
    void SetUp() override {
        DischargeOrderTest::SetUp();
        PlainSite();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = ? WHERE IDNum = ?"),
                     {kDoctorsDiagnosis, kOrderPatient});
    }
};

// Each round both stations open the order as it stands (a new one in the first round, the one sent the round before
// after it), type a final diagnosis of their own and send at once.
TEST_P(PlainOrderStation, SendsTheOrder) {
    if (!two_stations::IsStation(QStringLiteral("plain discharge order")))
        GTEST_SKIP() << "run by the two-station tests only";
    ConnectWorkstation(two_stations::Folder());
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    modGlobals::LoadHospitalSettings();
    ASSERT_NE(Open(kOrderPatient), nullptr);
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        two_stations::Meet(QStringLiteral("open%1").arg(round));
        QPointer<frmHBPS> w = LoadPlain();
        gesture::Show(w);
        const QString saw = w->txtMedDiagnosis->toPlainText();
        const QString mine = QStringLiteral("ROUND %1 AT STATION %2").arg(round).arg(two_stations::Station());
        gesture::Click(w->txtMedDiagnosis);
        w->txtMedDiagnosis->selectAll();
        gesture::Type(mine);
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
        two_stations::Meet(QStringLiteral("entered%1").arg(round));
        nurse.told.clear();
        gesture::Click(w->Command1[1]);
        nurse.ClearPending();
        if (w->result() == QDialog::Accepted) nurse.told << kOrderWent;
        two_stations::Report(round, nurse.told, saw, w->txtMedDiagnosis->toPlainText());
        ui::Forms::Unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(w.isNull());
        two_stations::Meet(QStringLiteral("sent%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds: in each, one order goes and the other station is told the order changed; every order that went was
// typed over the one its window showed, and billing holds the last one.
TEST_P(PlainOrderStation, TwoStationsSendingAtOnceNeverSendOverEachOther) {
    const two_stations::Rounds rounds = two_stations::Run(
        QStringLiteral("plain discharge order"), OnThisRoad(QStringLiteral("PlainOrderStation.SendsTheOrder")),
        WorkstationEnvironment(), DataFolder());
    QStringList winners;
    ASSERT_TRUE(two_stations::OneSavedOneRefused(rounds, kOrderWent, kOrderChangedElsewhere, &winners));
    EXPECT_TRUE(two_stations::EachSavedOverWhatItShowed(rounds, winners, kDoctorsDiagnosis));
    const size_t last = winners.back() == QLatin1String("A") ? 0 : 1;
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FinalDiagnosis FROM STATION..tbNurseDischargeNotice WHERE IDNum = ?"),
                     {kOrderPatient})
                  .toString(),
              rounds.mine[two_stations::kRounds][last]);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice WHERE IDNum = ?"),
                    {kOrderPatient}),
              1);
}

INSTANTIATE_TEST_SUITE_P(Roads, PlainOrderStation, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

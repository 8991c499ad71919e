// A move and a discharge of one patient saved at two workstations at once: station A moves him ICU-05 -> ICU-15 at
// 10:00, station B discharges him at 09:30. Whichever commits first stands; the other is refused under its lock, so
// the stay never ends before its last move (nor is a discharged patient moved).
#include "../chart/ChartFixture.h"
#include "ServerRoad.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "components/clsCurrentuser.h"
#include "discharge/DischargeWindows.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeMenu.h"
#include "platform/db/Connection.h"
#include "platform/text/ZoneFree.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>

namespace {

using namespace modGlobals;

const QString kEnding = QStringLiteral("2612005");
const QString kMoved = QStringLiteral("Patient successfully transfered to ICU-15.");
const QString kMoveRefused = QStringLiteral(
    "The patient is no longer in room ICU-05 or has been discharged. Nothing was transferred; please open the chart "
    "again.");
const QString kDischarged = QStringLiteral("Patient successfully discharged.");
const QString kDischargeRefused = QStringLiteral(
    "Invalid discharge date. Records indicate that this patient has previous room transfer at 12/12/2026 10:00:00 AM");

QDateTime On12(int hour, int minute) { return text::ZoneFree(QDate(2026, 12, 12), QTime(hour, minute)); }

// On each road: the embedded database, and the demo behind a server through the installed driver.
class StayEndStation : public server_road::OnEachRoad<ChartTest> {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        discharge::RegisterWindows();
    }
    // What the database holds of the stay's end: the moves and the discharge.
    QString StayState() {
        return QStringLiteral("moves %1, discharged %2")
            .arg(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = ?"),
                       {kEnding}))
            .arg(Scalar(QStringLiteral("SELECT ISNULL(DcrDate, '') FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                        {kEnding})
                     .toString());
    }
};

TEST_P(StayEndStation, MovesOrDischarges) {
    if (!two_stations::IsStation(QStringLiteral("stay end"))) GTEST_SKIP() << "run by the two-station tests only";
    ConnectWorkstation(two_stations::Folder());
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    LoadHospitalSettings();
    db::clock::Fix(On12(11, 0));
    const bool mover = two_stations::Station() == QLatin1String("A");
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        // The round before is taken back: admitting undoes the move, or the discharge entered in error.
        if (mover) {
            Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = ?"), {kEnding});
            Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL, RoomID = 'ICU-05' "
                                        "WHERE IDNum = ?"),
                         {kEnding});
            Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET Status = CASE RoomID WHEN 'ICU-05' THEN 'O' "
                                        "ELSE 'V' END WHERE RoomID IN ('ICU-05', 'ICU-15')"));
        }
        two_stations::Meet(QStringLiteral("open%1").arg(round));
        RefreshServerDate();
        std::unique_ptr<discharge::frmDischargeMenu> transfer;
        std::unique_ptr<discharge::frmDischargeComm> discharge;
        if (mover) {
            ASSERT_NE(OpenChart(OpenList(), kEnding), nullptr);
            transfer = std::make_unique<discharge::frmDischargeMenu>();
            transfer->Form_Load();
            transfer->txtNewRoom->setText(QStringLiteral("ICU-15"));
            ASSERT_TRUE(transfer->txtNewRoom_Validate());
            transfer->dtpTimeTransfer->setTime(QTime(10, 0));
        } else {
            discharge = std::make_unique<discharge::frmDischargeComm>();
            discharge->Form_Load();
            ui::FlexGrid& list = *discharge->mshFlexDcrList;
            int row = -1;
            for (int r = 1; r < list.Rows(); ++r)
                if (list.TextMatrix(r, 1) == kEnding) row = r;
            ASSERT_GT(row, 0);
            list.setCurrentCell(row, 3);
            discharge->mshFlexDcrList_DblClick();
            if (discharge->txtFinalDiagnosis->toPlainText().trimmed().isEmpty())
                discharge->txtFinalDiagnosis->setPlainText(QStringLiteral("Ischemic stroke"));
            discharge->optResults[1]->click();
            discharge->optDisposition[0]->click();
            discharge->dtpDCR->setDateTime(On12(9, 30));
        }
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
        two_stations::Meet(QStringLiteral("entered%1").arg(round));
        nurse.told.clear();
        if (mover)
            transfer->cmdTransfer[0]->click();
        else
            discharge->lblExit[1]->click();
        nurse.ClearPending();
        two_stations::Meet(QStringLiteral("saved%1").arg(round));
        two_stations::Report(round, nurse.told, mover ? StayState() : QString());
        transfer.reset();
        discharge.reset();
        ui::Forms::DestroyAll();
        two_stations::Meet(QStringLiteral("reported%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds: in each, either the move stands and the discharge is refused with the move's time, or the discharge
// stands and the move is refused; the database holds the one that was told saved.
TEST_P(StayEndStation, AMoveAndAnEarlierDischargeAtOnceKeepTheStayInOrder) {
    GrantRight(QStringLiteral("N1001"), QStringLiteral("5"));
    Hospital(QStringLiteral("IsAllowRoomTransferWithPendingRequest"), 1);
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("stay end"), OnThisRoad(QStringLiteral("StayEndStation.MovesOrDischarges")),
                          WorkstationEnvironment(), DataFolder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        const auto& told = rounds.told[static_cast<size_t>(round)];
        const QString& state = rounds.saw[static_cast<size_t>(round)][0];
        const bool moved = told[0] == kMoved && told[1] == kDischargeRefused;
        const bool discharged = told[1] == kDischarged && told[0] == kMoveRefused;
        EXPECT_TRUE(moved || discharged) << "round " << round << ": A told \"" << told[0].toStdString()
                                         << "\", B told \"" << told[1].toStdString() << "\"\n"
                                         << rounds.output.toStdString();
        EXPECT_EQ(state, moved ? QStringLiteral("moves 1, discharged ")
                               : QStringLiteral("moves 0, discharged 2026-12-12 09:30:00.000"))
            << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, StayEndStation, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

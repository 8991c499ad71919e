// The receiving station takes in 2612010 from 2F's notice (201 to ICU-10) while admitting, at a workstation of its
// own, changes that notice: she signs, is asked "Are you sure you want to Confirm this transfer?" and says Yes. She
// confirmed the notice her window showed; whatever admitting changed in it meanwhile, nothing is confirmed, nothing
// is logged or moved, and she is told the true cause.
#include "AnsweredWhileAdmittingChanges.h"
#include "DischargeFixture.h"
#include "discharge/frmProcessNotification.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"

using namespace modGlobals;

namespace {

const QString kConfirmedMeanwhileShape = QStringLiteral("notice confirmed while admitting changes it");

// What admitting does to 2612010's pending notice while she signs, by the name the lead gives it.
void AdmittingChangesTheNotice(db::Connection& db, const QString& change) {
    const QString pending = QStringLiteral(" WHERE IDNum = '2612010' AND ISNULL(RecordStatus, '') = ''");
    const QString update = QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET ");
    if (change == u"request time")
        db.Execute(update + QStringLiteral("TransferDate = DATEADD(minute, -5, TransferDate)") + pending);
    else if (change == u"sending station")
        db.Execute(update + QStringLiteral("OriginalStationID = ?") + pending, {QStringLiteral("3F")});
    else if (change == u"room")
        db.Execute(update + QStringLiteral("DestinationRoomID = ?") + pending, {QStringLiteral("ICU-15")});
    else if (change == u"deleted")
        db.Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE IDNum = '2612010'"));
    else
        db.Execute(update + QStringLiteral("RecordStatus = 'R'") + pending);
    // Turned back, and the same move sent again as a new notice, as the sending station's save sends it.
    if (change == u"sent again")
        db.Execute(QStringLiteral("STATION..sp_Nurse_Save_NotificationForRoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
                   {QStringLiteral("00100010"), QStringLiteral("2612010"), QStringLiteral("N2001"),
                    QStringLiteral("201"), QStringLiteral("2F"), QStringLiteral("ICU-10"), QStringLiteral("ICU"),
                    6500.0});
}

struct ConfirmedMeanwhile {
    const char* change; // as AdmittingChangesTheNotice names it; "turned back" only turns it back: answered indeed
    const char* name;
    // What she is told after her Yes; pending notices of the patient left after all rounds.
    enum class Told { Changed, Gone, Answered } told;
    int pendingLeft;
};

void PrintTo(const ConfirmedMeanwhile& change, std::ostream* os) {
    *os << change.name;
}

} // namespace

class ConfirmTransferMeanwhileFixture : public DischargeTest {
protected:
    void TearDown() override {
        SiteCode.clear();
        DischargeTest::TearDown();
    }
    // 2F's notice for 2612010, sent afresh before each round, as 2F's save sends it; the patient lies in 201.
    void SendTheNotice() {
        Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE IDNum = '2612010'"));
        Db().Execute(QStringLiteral("STATION..sp_Nurse_Save_NotificationForRoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
                     {QStringLiteral("00100010"), QStringLiteral("2612010"), QStringLiteral("N2001"),
                      QStringLiteral("201"), QStringLiteral("2F"), QStringLiteral("ICU-10"), QStringLiteral("ICU"),
                      6500.0});
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '201' WHERE IDNum = '2612010'"));
    }
};

// A workstation of the two: A is admitting, B the receiving station's nurse.
class ConfirmTransferMeanwhileStation : public ConfirmTransferMeanwhileFixture {};

TEST_F(ConfirmTransferMeanwhileStation, ConfirmsWhileAdmittingChangesTheNotice) {
    if (!two_stations::IsStation(kConfirmedMeanwhileShape)) GTEST_SKIP() << "run by the two-station tests only";
    CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    SiteCode = qEnvironmentVariable("QUELLMAR_CONFIRM_SITE");
    const QString change = qEnvironmentVariable("QUELLMAR_CONFIRM_CHANGE");
    // She opens the notices from other stations, picks the patient's, and confirms it.
    const auto confirm = [](two_stations::RecordingPrompter& nurse) {
        discharge::frmProcessNotification w;
        w.ShowType = 1;
        EXPECT_TRUE(w.Form_Load());
        gesture::Show(&w);
        const int row = RowOfPatient(*w.mshflexnotification, QStringLiteral("2612010"), 3);
        EXPECT_GE(row, 1);
        if (row < 1) return QString();
        gesture::ClickCell(w.mshflexnotification, row, 1);
        gesture::Click(w.cmdConfirm);
        const QString patient = w.txtInfo[0]->text();
        nurse.told.clear();
        gesture::Click(w.cmdSave[0]);
        EXPECT_FALSE(w.Confirmed());
        EXPECT_TRUE(w.pctDetails->isHidden()) << "the notice on file is shown again, not hers";
        return patient;
    };
    answered_meanwhile::RunRounds(
        {[this] { SendTheNotice(); }, [&] { AdmittingChangesTheNotice(Db(), change); }, confirm});
}

class ConfirmTransferMeanwhile : public ConfirmTransferMeanwhileFixture,
                                 public ::testing::WithParamInterface<std::tuple<const char*, ConfirmedMeanwhile>> {};

// Ten rounds: in each she is told the true cause, and after all of them no notice of the patient was confirmed, no
// confirmation logged and the patient never moved.
TEST_P(ConfirmTransferMeanwhile, NothingIsConfirmedAndSheIsToldWhy) {
    const char* site = std::get<0>(GetParam());
    const ConfirmedMeanwhile& c = std::get<1>(GetParam());
    QProcessEnvironment env = WorkstationEnvironment();
    env.insert(QStringLiteral("QUELLMAR_CONFIRM_SITE"), QString::fromLatin1(site));
    env.insert(QStringLiteral("QUELLMAR_CONFIRM_CHANGE"), QString::fromLatin1(c.change));
    const two_stations::Rounds rounds = two_stations::Run(
        kConfirmedMeanwhileShape,
        QStringLiteral("ConfirmTransferMeanwhileStation.ConfirmsWhileAdmittingChangesTheNotice"), env, DataFolder());
    const QString notice = QStringLiteral("this room transfer notice");
    QString told = c.told == ConfirmedMeanwhile::Told::Changed
                       ? ui::ChangedBeforeItWentText(notice, ui::Gone::Confirmed)
                   : c.told == ConfirmedMeanwhile::Told::Gone
                       ? ui::ChangedBeforeItWentText(notice, ui::Gone::Confirmed, ui::Elsewhere::Deleted)
                       : QStringLiteral("This room transfer has already been answered at another workstation. The "
                                        "list is read again.");
    if (QLatin1String(site) == QLatin1String("BRAV"))
        told = QStringLiteral("Please verify that the transfer time entered is correct. This is required for accurate "
                              "patient's billing.|") +
               told;
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        EXPECT_EQ(rounds.told[size_t(round)][0].toStdString(), "") << "admitting, round " << round;
        EXPECT_EQ(rounds.told[size_t(round)][1].toStdString(), told.toStdString()) << "round " << round;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE IDNum = "
                                   "'2612010' AND (RecordStatus = 'C' OR ConfirmedBy = 'N1001')")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE IDNum = "
                                   "'2612010' AND ISNULL(RecordStatus, '') = ''")),
              c.pendingLeft);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612010' AND (Remarks "
                                   "LIKE 'Room transfer confirmed%' OR Remarks LIKE 'Room transfer notice confirmed%' "
                                   "OR Remarks LIKE 'Room transfer to%')")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612010'")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612010'")).toString(),
              QStringLiteral("201"));
}

namespace {
const ConfirmedMeanwhile kConfirmedMeanwhile[] = {
    {"request time", "RequestTime", ConfirmedMeanwhile::Told::Changed, 1},
    {"sending station", "SendingStation", ConfirmedMeanwhile::Told::Changed, 1},
    {"room", "Room", ConfirmedMeanwhile::Told::Changed, 1},
    {"sent again", "SentAgain", ConfirmedMeanwhile::Told::Changed, 1},
    {"deleted", "Deleted", ConfirmedMeanwhile::Told::Gone, 0},
    {"turned back", "TurnedBack", ConfirmedMeanwhile::Told::Answered, 0},
};
} // namespace

// At an ordinary site, where admitting has moved the patient already, and at BRAV, where her confirmation moves him.
INSTANTIATE_TEST_SUITE_P(ByChange, ConfirmTransferMeanwhile,
                         ::testing::Combine(::testing::Values("", "BRAV"), ::testing::ValuesIn(kConfirmedMeanwhile)),
                         [](const ::testing::TestParamInfo<ConfirmTransferMeanwhile::ParamType>& info) {
                             return std::string(std::get<1>(info.param).name) +
                                    (std::get<0>(info.param)[0] ? "AtBrav" : "");
                         });

// One room-transfer notice answered at two workstations at once: both nurses double-click the patient, are asked
// about the same waiting notice and answer it (confirm in odd rounds, revoke in even ones). The first answer is
// kept with its one log line; the second writes nothing and the nurse is told the notice was answered elsewhere.
#include "ChartFixture.h"
#include "Gestures.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "ValidationScript.h"
#include "components/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"

namespace {

using namespace modGlobals;

const QString kNoticePatient = QStringLiteral("2612010");
const QString kNoticeConfirmCheck = QStringLiteral("Are you sure you want to Confirm this transfer?");
const QString kNoticeRevokeQuestion = QStringLiteral("Do you want to revoke/cancel the Room Transfer request?");
const QString kNoticeAnsweredElsewhere = QStringLiteral(
    "This room transfer has already been answered at another station, so your answer was not saved. The patient "
    "list is read again.");

bool ConfirmingRound(int round) {
    return round % 2 == 1;
}

QString NoticeAnswered(int round) {
    return ConfirmingRound(round) ? QStringLiteral("Room transfer successfully confirmed.")
                                  : QStringLiteral("Room transfer successfully revoked.");
}

// The nurse confirms the transfer in odd rounds and revokes it in even ones; her last question before the answer is
// written is where both workstations meet, each having read the notice waiting (unless they meet as she signs).
class NoticeNurse : public two_stations::RecordingPrompter {
public:
    int round = 0;
    bool meetAtQuestions = true;
    ui::Answer MsgBox(const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                      int defaultButton) override {
        if (text.startsWith(QStringLiteral("Record(s) indicate that this patient was transfered")))
            return ConfirmingRound(round) ? ui::Answer::Yes : ui::Answer::No;
        if (meetAtQuestions && (text == kNoticeConfirmCheck || text == kNoticeRevokeQuestion))
            two_stations::Meet(QStringLiteral("asked%1").arg(round));
        return RecordingPrompter::MsgBox(text, buttons, title, icon, defaultButton);
    }
};

class RoomTransferNoticeStation : public ChartTest {
protected:
    // The nurse double-clicks the patient in the list and answers the notice as her prompter does; `asSheSigns`
    // runs as the signature is asked.
    void AnswerTheNotice(NoticeNurse& nurse, int round, std::function<void()> asSheSigns = {}) {
        frmSearch* list = OpenList();
        ASSERT_NE(list, nullptr);
        gesture::Show(list);
        const int row = RowOf(list, kNoticePatient);
        ASSERT_GT(row, 0);
        nurse.round = round;
        nurse.told.clear();
        AnswerUserValidation(nurse, QStringLiteral("N1002"), QStringLiteral("nurse2"), {}, std::move(asSheSigns));
        gesture::ClickCell(list->mshflexList, row, 2);
        gesture::DoubleClickCell(list->mshflexList, row, 2);
        nurse.VerifyDone();
        ui::Forms::DestroyAll();
    }
};

TEST_F(RoomTransferNoticeStation, AnswersTheWaitingNotice) {
    if (!two_stations::IsStation(QStringLiteral("room transfer notice")))
        GTEST_SKIP() << "run by the two-station tests only";
    CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    const bool first = two_stations::Station() == QLatin1String("A");
    auto recording = std::make_unique<NoticeNurse>();
    NoticeNurse& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        // Admitting moves the patient again: a notice waits for the unit's answer.
        if (first)
            Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = NULL, "
                                        "ConfirmedBy = NULL, ConfirmedDate = NULL WHERE TransNum = 4471"));
        two_stations::Meet(QStringLiteral("waiting%1").arg(round));
        AnswerTheNotice(nurse, round);
        two_stations::Report(round, nurse.told);
        two_stations::Meet(QStringLiteral("answered%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds: each round one nurse's answer is kept and said, the other is told it was answered elsewhere, and the
// station log holds one line per answer kept.
TEST_F(RoomTransferNoticeStation, TwoStationsAnsweringOneNoticeKeepOneAnswerAndOneLogLine) {
    const two_stations::Rounds rounds = two_stations::Run(
        QStringLiteral("room transfer notice"), QStringLiteral("RoomTransferNoticeStation.AnswersTheWaitingNotice"),
        WorkstationEnvironment(), DataFolder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        const auto& told = rounds.told[static_cast<size_t>(round)];
        const QStringList both{told[0], told[1]};
        EXPECT_TRUE(both.contains(NoticeAnswered(round)) && both.contains(kNoticeAnsweredElsewhere))
            << "round " << round << ": A told \"" << told[0].toStdString() << "\", B told \"" << told[1].toStdString()
            << "\"\n"
            << rounds.output.toStdString();
    }
    for (const char* answer : {"confirmed", "revoked"})
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks LIKE "
                                       "'Room transfer %1:%'")
                            .arg(QLatin1String(answer)),
                        {kNoticePatient}),
                  two_stations::kRounds / 2)
            << answer;
}

// Admitting corrects the waiting notice's destination in place while the nurse at station B signs her answer
// (confirm in round 1, revoke in round 2); station A writes the correction as admitting's system does.
const QString kCorrectedShape = QStringLiteral("room transfer notice corrected");
constexpr int kCorrectedRounds = 2;

TEST_F(RoomTransferNoticeStation, AnswersANoticeCorrectedWhileSheSigns) {
    if (!two_stations::IsStation(kCorrectedShape)) GTEST_SKIP() << "run by the two-station tests only";
    CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    auto recording = std::make_unique<NoticeNurse>();
    NoticeNurse& nurse = *recording;
    nurse.meetAtQuestions = false;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= kCorrectedRounds; ++round) {
        const QString asked = QStringLiteral("asked%1").arg(round), corrected = QStringLiteral("corrected%1").arg(round);
        if (two_stations::Station() == QLatin1String("A")) {
            Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = NULL, "
                                        "ConfirmedBy = NULL, ConfirmedDate = NULL, DestinationRoomID = 'ICU-10' "
                                        "WHERE TransNum = 4471"));
            two_stations::Meet(QStringLiteral("waiting%1").arg(round));
            two_stations::Meet(asked);
            Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET DestinationRoomID = "
                                        "'305' WHERE TransNum = 4471"));
            two_stations::Meet(corrected);
        } else {
            two_stations::Meet(QStringLiteral("waiting%1").arg(round));
            AnswerTheNotice(nurse, round, [&] {
                two_stations::Meet(asked);
                two_stations::Meet(corrected);
            });
        }
        two_stations::Report(round, nurse.told);
        two_stations::Meet(QStringLiteral("answered%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Her answer is about the notice her question showed (201 to ICU-10): the notice corrected to 305 meanwhile stays
// waiting, she is told it changed, and no answer is logged.
TEST_F(RoomTransferNoticeStation, ANoticeCorrectedWhileSheSignsIsNotAnswered) {
    const two_stations::Rounds rounds =
        two_stations::Run(kCorrectedShape, QStringLiteral("RoomTransferNoticeStation.AnswersANoticeCorrectedWhileSheSigns"),
                          WorkstationEnvironment(), DataFolder());
    const QString notConfirmed = QStringLiteral(
        "This room transfer notice was changed at another station after you were asked; nothing was confirmed. The "
        "patient list is read again: open the patient again to answer the notice as it stands now.");
    const QString notRevoked =
        ui::ChangedBeforeItWentText(QStringLiteral("this room transfer notice"), ui::Gone::Revoked);
    EXPECT_EQ(rounds.told[1][1].toStdString(), notConfirmed.toStdString()) << rounds.output.toStdString();
    EXPECT_EQ(rounds.told[2][1].toStdString(), notRevoked.toStdString()) << rounds.output.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE TransNum = "
                                   "4471 AND DestinationRoomID = '305' AND ISNULL(RecordStatus, '') = ''")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks LIKE "
                                   "'Room transfer %'"),
                    {kNoticePatient}),
              0);
}

} // namespace

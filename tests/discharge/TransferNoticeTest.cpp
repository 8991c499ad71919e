#include "DischargeFixture.h"
#include "ServerRoad.h"
#include "Gestures.h"
#include "ScreenFit.h"
#include "StartLine.h"
#include "StationZone.h"
#include "TwoStations.h"
#include "chart/frmSearch.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "discharge/clsSearcher.h"
#include "discharge/frmCancelMaintainedRoom.h"
#include "discharge/frmMaintainedRoom.h"
#include "discharge/frmNotificationOfRoomTransfer.h"
#include "discharge/frmProcessNotification.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Forms.h"

#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace modGlobals;

// Notices between stations on the demo unit: 4471 brings 2612010 from the second floor (201) into ICU-10. The
// sent ones are made here as the sending station's save makes them.
class TransferNoticeTestFixture : public DischargeTest {
protected:
    void TearDown() override {
        SiteCode.clear();
        DischargeTest::TearDown();
    }
    // A notice this station (ICU) sent for 2612004 to room 201 of the second floor.
    void SendNotice(const QString& idNum = QStringLiteral("2612004"), const QString& hospNum = QStringLiteral("00100004")) {
        const QString room = Scalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                                    {idNum})
                                 .toString();
        Db().Execute(QStringLiteral("STATION..sp_Nurse_Save_NotificationForRoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
                     {hospNum, idNum, QStringLiteral("N1001"), room, QStringLiteral("ICU"), QStringLiteral("201"),
                      QStringLiteral("2F"), 2500.0});
    }
    std::unique_ptr<discharge::frmProcessNotification> OpenNotices(int showType = 1) {
        auto w = std::make_unique<discharge::frmProcessNotification>();
        w->ShowType = qint16(showType);
        EXPECT_TRUE(w->Form_Load());
        return w;
    }
    static int RowOf(const ui::FlexGrid& g, const QString& idNum) {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 3) == idNum) return r;
        return -1;
    }
    static void ClickNotice(discharge::frmProcessNotification& w, const QString& idNum) {
        const int row = RowOf(*w.mshflexnotification, idNum);
        ASSERT_GE(row, 1) << idNum.toStdString();
        w.mshflexnotification->setCurrentCell(row, 1);
        w.mshflexnotification_Click();
    }
    QString Status(int transNum) {
        return Scalar(QStringLiteral("SELECT ISNULL(RecordStatus, '') FROM PATIENT_DATA..tbRoom_Transfer_Communication "
                                     "WHERE TransNum = ?"),
                      {transNum})
            .toString();
    }
    QString RoomOf(const QString& idNum) {
        return Scalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {idNum}).toString();
    }
    void ExpectConfirmQuestions(const QString& user = QStringLiteral("N1001"),
                                const QString& code = QStringLiteral("nurse1")) {
        AnswerUserValidation(prompter(), user, code);
        if (SiteCode == u"BRAV")
            prompter().ExpectMessage(QStringLiteral("Please verify that the transfer time entered is correct. This is "
                                                    "required for accurate patient's billing."));
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to Confirm this transfer?"), ui::Answer::Yes);
    }
};

// On each road: the embedded database, and the demo behind a server through the installed driver.
class TransferNoticeTest : public server_road::OnEachRoad<TransferNoticeTestFixture> {};

TEST_P(TransferNoticeTest, NoticesAddressedHereAreListedWithTheirDetails) {
    ASSERT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmProcessNotification")));
    auto w = OpenNotices();
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("List of Pending Request of Notifications for Room Transfer ( From Other Stations )"));
    EXPECT_TRUE(w->pctDetails->isHidden());
    EXPECT_FALSE(w->cmdConfirm->isEnabled());
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    ClickNotice(*w, QStringLiteral("2612010"));
    EXPECT_TRUE(w->cmdConfirm->isEnabled());
    EXPECT_TRUE(w->cmdOption[0]->isEnabled());
    QStringList details;
    for (QLineEdit* box : w->txtInfo) details << box->text();
    EXPECT_EQ(details.mid(1), (QStringList{QStringLiteral("00100010"), QStringLiteral("2612010"), QStringLiteral("201"),
                                           QStringLiteral("2F"), QStringLiteral("ICU-10"), QStringLiteral("ICU")}));
    EXPECT_EQ(w->RoomRateCents(), std::optional<qint64>(650000));
    w->cmdConfirm->click();
    EXPECT_FALSE(w->pctDetails->isHidden());
    w->show();
    ExpectEveryControlReachable(w.get(), QStringLiteral("room-transfer notices"));
    EXPECT_FALSE(w->cmdConfirm->isEnabled());
    w->cmdSave[1]->click(); // Cancel
    EXPECT_TRUE(w->pctDetails->isHidden());
    EXPECT_TRUE(w->txtInfo[2]->text().isEmpty());
    EXPECT_FALSE(w->cmdConfirm->isEnabled());

    // The sent ones: confirming is never offered, and no details are shown.
    SendNotice();
    auto sent = OpenNotices(2);
    EXPECT_EQ(sent->windowTitle(), QStringLiteral("List of Notifications for Room Transfer to Other Stations"));
    ClickNotice(*sent, QStringLiteral("2612004"));
    EXPECT_FALSE(sent->cmdConfirm->isEnabled());
    EXPECT_TRUE(sent->cmdOption[0]->isEnabled());
    EXPECT_TRUE(sent->txtInfo[0]->text().isEmpty());
    prompter().VerifyDone();
}

TEST_P(TransferNoticeTest, NoNoticeLeavesOnlyClose) {
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    auto w = OpenNotices();
    EXPECT_FALSE(w->mshflexnotification->isEnabled());
    EXPECT_EQ(w->mshflexnotification->Rows(), 2);
    EXPECT_FALSE(w->cmdConfirm->isEnabled());
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());
}

// Taking the patient in, at an ordinary site (admitting already moved the patient) and at BRAV (the move is made
// here): the confirmation and the move are one.
TEST_P(TransferNoticeTest, ConfirmTakesThePatientIn) {
    for (const char* site : {"", "BRAV"}) {
        SCOPED_TRACE(site);
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = NULL "
                                    "WHERE TransNum = 4471"));
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '201' WHERE IDNum = '2612010'"));
        SiteCode = QString::fromLatin1(site);
        auto w = OpenNotices();
        ClickNotice(*w, QStringLiteral("2612010"));
        w->cmdConfirm->click();
        ExpectConfirmQuestions();
        prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to ICU-10"));
        w->cmdSave[0]->click();
        EXPECT_TRUE(w->Confirmed());
        EXPECT_EQ(Status(4471), QStringLiteral("C"));
        EXPECT_EQ(RoomOf(QStringLiteral("2612010")), SiteCode.isEmpty() ? QStringLiteral("201") : QStringLiteral("ICU-10"));
        prompter().VerifyDone();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RoomRate FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612010'"), {})
                  .toDouble(),
              6500.0);
}

// Two stations with the same notice open: the first takes the patient in, the second is told the notice was answered
// at another workstation and writes nothing. At BRAV the move is dated now, and both confirm within the same second:
// the second is told the real cause, not that its transfer time is invalid.
TEST_P(TransferNoticeTest, TwoStationsTakingInTheSameNoticeOneDoes) {
    for (const char* site : {"", "BRAV"}) {
        SCOPED_TRACE(site);
        SiteCode = QString::fromLatin1(site);
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = NULL, "
                                    "ConfirmedBy = NULL WHERE TransNum = 4471"));
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '201' WHERE IDNum = '2612010'"));
        Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612010'"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbStationLogs WHERE IDNum = '2612010'"));
        auto first = OpenNotices();
        auto second = OpenNotices();
        for (auto* w : {first.get(), second.get()}) {
            ClickNotice(*w, QStringLiteral("2612010"));
            w->cmdConfirm->click();
        }
        ExpectConfirmQuestions();
        prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to ICU-10"));
        first->cmdSave[0]->click();
        ExpectConfirmQuestions(QStringLiteral("N1002"), QStringLiteral("nurse2"));
        prompter().ExpectMessageContaining(QStringLiteral("has already been answered at another workstation"));
        second->cmdSave[0]->click();
        EXPECT_FALSE(second->Confirmed());
        EXPECT_TRUE(second->pctDetails->isHidden());
        // The confirmation's own log row where the notice alone is answered; at BRAV the move is logged.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612010' AND "
                                        "Remarks LIKE ?"),
                         {SiteCode.isEmpty() ? QStringLiteral("Room transfer confirmed%")
                                             : QStringLiteral("Room transfer to ICU-10%")})
                      .toInt(),
                  1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT ConfirmedBy FROM PATIENT_DATA..tbRoom_Transfer_Communication "
                                        "WHERE TransNum = 4471"),
                         {})
                      .toString(),
                  QStringLiteral("N1001"));
        EXPECT_LE(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612010'")),
                  1);
        prompter().VerifyDone();
    }
}

// At BRAV the move is dated now: a recorded move at this second or later refuses it; the move failing after the
// confirmation leaves the notice pending.
TEST_P(TransferNoticeTest, BravRefusalsLeaveTheNoticePending) {
    SiteCode = QStringLiteral("BRAV");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"a later move on record",
         [this] {
             Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, ToRoomID, TransferDate) "
                                         "VALUES ('2612010', '201', ?)"),
                          {db::clock::Now().addSecs(30)});
         },
         "Invalid transfer time. Records indicate that this patient has previous room transfer at "},
        {"the move fails",
         [this] {
             Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbAdmRoomTransfer"));
             Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = 'sp_Adm_RoomTransfer'"));
         },
         "Please notify your IT department."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        auto w = OpenNotices();
        ClickNotice(*w, QStringLiteral("2612010"));
        w->cmdConfirm->click();
        ExpectConfirmQuestions();
        prompter().ExpectMessageContaining(QString::fromLatin1(c.message));
        w->cmdSave[0]->click();
        EXPECT_FALSE(w->Confirmed());
        EXPECT_FALSE(w->pctDetails->isHidden()) << "the panel stays open";
        EXPECT_EQ(Status(4471), QString());
        prompter().VerifyDone();
    }
}

// At BRAV the transfer time is judged against the patient's last move before the save begins. Another station
// records a later move while this save waits its turn: the move is not recorded before it, and the nurse is told.
TEST_P(TransferNoticeTest, AMoveRecordedAtAnotherStationWhileTheSaveWaitsRefusesTheTransfer) {
    SiteCode = QStringLiteral("BRAV");
    Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612010'"));
    auto w = OpenNotices();
    ClickNotice(*w, QStringLiteral("2612010"));
    w->cmdConfirm->click();
    ExpectConfirmQuestions();
    prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("the room of this patient")));
    // The other station is in the middle of its own save: this one waits, and the other records its move meanwhile.
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    otherStation->BeginTrans();
    const auto recordTheMove = [&] {
        if (!otherStation->InTransaction()) return;
        otherStation->Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, ToRoomID, "
                                             "TransferDate) VALUES ('2612010', '305', ?)"),
                              {db::clock::Now().addSecs(60)});
        otherStation->CommitTrans();
    };
    // On a server the server waits for the other station's lock, and the move is recorded as it does.
    if (OnTheServer()) server->WhileASessionWaits(recordTheMove);
    const db::WaitHooks before = db::CurrentWaitHooks();
    db::SetWaitHooks({[&](qint64) { recordTheMove(); }, {}});
    w->cmdSave[0]->click();
    db::SetWaitHooks(before);
    prompter().VerifyDone();
    EXPECT_FALSE(w->Confirmed());
    EXPECT_EQ(Status(4471), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612010'")), 1);
}

// Another station moves the patient to 305 after this nurse opened the notice and before she saves, the move dated
// back before the notice was opened: at BRAV she would move the patient back out of 305; elsewhere she would be told
// the patient was taken in where he no longer is. Either way she is told another station moved him, and nothing is
// written.
TEST_P(TransferNoticeTest, APatientMovedAtAnotherStationAfterTheNoticeWasOpenedIsNotTakenIn) {
    for (const char* site : {"", "BRAV"}) {
        SCOPED_TRACE(site);
        SiteCode = QString::fromLatin1(site);
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '201' WHERE IDNum = '2612010'"));
        Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612010'"));
        auto w = OpenNotices();
        ClickNotice(*w, QStringLiteral("2612010"));
        w->cmdConfirm->click();
        const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
        otherStation->Execute(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer ?, ?, ?, ?, ?, ?"),
                              {QStringLiteral("2612010"), QStringLiteral("305"), db::clock::Now().addSecs(-3600),
                               QStringLiteral("N1002"), 2500.0, QStringLiteral("0")});
        ASSERT_EQ(RoomOf(QStringLiteral("2612010")), QStringLiteral("305"));
        ExpectConfirmQuestions();
        prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("the room of this patient")));
        w->cmdSave[0]->click();
        prompter().VerifyDone();
        EXPECT_FALSE(w->Confirmed());
        EXPECT_EQ(Status(4471), QString());
        EXPECT_EQ(RoomOf(QStringLiteral("2612010")), QStringLiteral("305"));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = "
                                       "'2612010'")),
                  1);
    }
}

// The night New York's clocks go back (1 November 2026: 01:00 to 01:59 come twice), at BRAV, where confirming a
// notice records the move at the server's time.
class TransferNoticeOnTheNightTheClocksGoBack : public TransferNoticeTestFixture {
protected:
    void SetUp() override {
        TransferNoticeTestFixture::SetUp();
        zone_.emplace("America/New_York");
        SiteCode = QStringLiteral("BRAV");
        Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612010'"));
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '201', AdmDate = "
                                    "'2026-10-31 22:00:00.000' WHERE IDNum = '2612010'"));
    }
    void TearDown() override {
        TransferNoticeTestFixture::TearDown();
        zone_.reset();
    }
    void Confirm(const QString& told) {
        auto w = OpenNotices();
        ClickNotice(*w, QStringLiteral("2612010"));
        w->cmdConfirm->click();
        ExpectConfirmQuestions();
        prompter().ExpectMessage(told);
        w->cmdSave[0]->click();
        prompter().VerifyDone();
    }
    std::optional<StationZone> zone_;
};

// 2612010 is taken into ICU-10 at 01:50 of the first pass, then sent back to 201 with his notice pending again (as
// the sending station and admitting would). At 01:20 of the second pass the notice is confirmed again: by the wall
// clock the move would come before his last one, so the nurse is told of that move and nothing is written.
TEST_F(TransferNoticeOnTheNightTheClocksGoBack, AConfirmationBeforeTheFirstPassesMoveIsRefused) {
    db::clock::Fix(QDateTime(QDate(2026, 11, 1), QTime(1, 50)));
    Confirm(QStringLiteral("Patient successfully transfered to ICU-10"));
    ASSERT_EQ(RoomOf(QStringLiteral("2612010")), QStringLiteral("ICU-10"));
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = NULL "
                                "WHERE TransNum = 4471"));
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '201' WHERE IDNum = '2612010'"));

    db::clock::Fix(QDateTime(QDate(2026, 11, 1), QTime(1, 20)));
    Confirm(QStringLiteral("Invalid transfer time. Records indicate that this patient has previous room transfer at "
                           "11/01/2026 01:50:00 AM"));
    EXPECT_EQ(Status(4471), QString());
    EXPECT_EQ(RoomOf(QStringLiteral("2612010")), QStringLiteral("201"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612010'")), 1);
}

// ---- two workstations ----

const QString kTakenIn = QStringLiteral("Patient successfully transfered to ICU-10");
const QString kAnsweredElsewhere =
    QStringLiteral("This room transfer has already been answered at another workstation. "
                   "The list is read again.");

// One workstation at BRAV taking in 2612010 from its notice, in every round at the same moment as the other. Before
// each round station A sends the patient back to 201 with the notice pending again, as the sending station and
// admitting would.
TEST_P(TransferNoticeTest, StationTakesThePatientIn) {
    if (!two_stations::IsStation(QStringLiteral("notice"))) GTEST_SKIP() << "run by the two-station tests only";
    ConnectWorkstation(two_stations::Folder());
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    SiteCode = QStringLiteral("BRAV");
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        if (two_stations::Station() == QLatin1String("A")) {
            Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = NULL "
                                        "WHERE TransNum = 4471"));
            Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '201' WHERE IDNum = '2612010'"));
            Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612010'"));
        }
        two_stations::Meet(QStringLiteral("pending%1").arg(round));
        auto w = OpenNotices();
        ClickNotice(*w, QStringLiteral("2612010"));
        if (HasFatalFailure()) break;
        w->cmdConfirm->click();
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
        two_stations::Meet(QStringLiteral("opened%1").arg(round));
        nurse.told.clear();
        w->cmdSave[0]->click();
        nurse.ClearPending();
        two_stations::Report(round, nurse.told);
        two_stations::Meet(QStringLiteral("saved%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds of two workstations taking in the same patient at once: one takes him in, the other is refused; he is
// moved once a round.
TEST_P(TransferNoticeTest, TwoStationsTakingInOnePatientMoveHimOnce) {
    two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("notice"), OnThisRoad(QStringLiteral("TransferNoticeTest.StationTakesThePatientIn")),
                          WorkstationEnvironment(), DataFolder());
    // Both are first asked to verify the transfer time. The later one is told the notice was answered at another
    // workstation, whether or not the other's move, dated the same second, is on record when it saves.
    const QString verify = QStringLiteral("Please verify that the transfer time entered is correct. This is required "
                                          "for accurate patient's billing.|");
    for (auto& round : rounds.told)
        for (QString& told : round)
            if (told.startsWith(verify)) told = told.mid(verify.size());
    EXPECT_TRUE(two_stations::OneSavedOneRefused(rounds, kTakenIn, kAnsweredElsewhere));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612010'")), 1);
    EXPECT_EQ(RoomOf(QStringLiteral("2612010")), QStringLiteral("ICU-10"));
}

// Workstation B revokes 2F's notice for 2612010, at the receiving station (ICU) or from 2F's list of sent notices;
// while she signs, workstation A at 2F revokes it from the sent list and sends it again under another nurse, or
// admitting corrects its destination in place to 305. The notice on file is no longer the one her question showed.
const QString kResentShape = QStringLiteral("notice sent again while revoked");

TEST_F(TransferNoticeTestFixture, RevokesOrSendsTheNoticeAgain) {
    if (!two_stations::IsStation(kResentShape)) GTEST_SKIP() << "run by the two-station tests only";
    CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    SiteCode = qEnvironmentVariable("QUELLMAR_NOTICE_SITE");
    const bool receiving = qEnvironmentVariable("QUELLMAR_NOTICE_REVOKER") == QLatin1String("receiving");
    const bool corrected = qEnvironmentVariable("QUELLMAR_NOTICE_CHANGE") == QLatin1String("corrected");
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    const auto whenTheOtherHasSentAgain = [] {
        two_stations::Meet(QStringLiteral("asked"));
        two_stations::Meet(QStringLiteral("sent again"));
    };
    if (two_stations::Station() == QLatin1String("B") && receiving) {
        auto w = OpenNotices();
        gesture::Show(w.get());
        const int row = RowOf(*w->mshflexnotification, QStringLiteral("2612010"));
        ASSERT_GE(row, 1);
        gesture::ClickCell(w->mshflexnotification, row, 1);
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"), {}, whenTheOtherHasSentAgain);
        gesture::Click(w->cmdOption[0]);
    } else if (two_stations::Station() == QLatin1String("A") && corrected) {
        two_stations::Meet(QStringLiteral("asked"));
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET DestinationRoomID = '305' "
                                    "WHERE TransNum = 4471"));
        two_stations::Meet(QStringLiteral("sent again"));
    } else {
        StationCode = QStringLiteral("2F");
        if (two_stations::Station() == QLatin1String("A")) two_stations::Meet(QStringLiteral("asked"));
        {
            discharge::frmNotificationOfRoomTransfer sent;
            ASSERT_TRUE(sent.Form_Load());
            gesture::Show(&sent);
            const int row = RowOf(*sent.mshflexnotification, QStringLiteral("2612010"));
            ASSERT_GE(row, 1);
            gesture::ClickCell(sent.mshflexnotification, row, 1);
            AnswerUserValidation(nurse, QStringLiteral("N1002"), QStringLiteral("nurse2"), {},
                                 two_stations::Station() == QLatin1String("B") ? whenTheOtherHasSentAgain
                                                                               : std::function<void()>());
            gesture::Click(sent.cmdOption[0]);
        }
        if (two_stations::Station() == QLatin1String("A")) {
            // Sent again as the sending station's save sends it.
            Db().Execute(QStringLiteral("STATION..sp_Nurse_Save_NotificationForRoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
                         {QStringLiteral("00100010"), QStringLiteral("2612010"), QStringLiteral("N1002"),
                          QStringLiteral("201"), QStringLiteral("2F"), QStringLiteral("ICU-10"), QStringLiteral("ICU"),
                          6500.0});
            two_stations::Meet(QStringLiteral("sent again"));
        }
    }
    EXPECT_EQ(nurse.Pending(), 0);
    nurse.ClearPending();
    two_stations::Meet(QStringLiteral("done"));
    two_stations::Report(1, nurse.told);
    ui::SetPrompter(std::move(scripted));
}

// The notice sent again stays pending, whoever revokes and whichever way the site answers notices; she is told
// plainly and no revocation is logged under her name.
struct NoticeRevoker {
    const char* site;
    const char* revoker;
    const char* name;
};
class TransferNoticeRevoked : public TransferNoticeTestFixture, public ::testing::WithParamInterface<NoticeRevoker> {
protected:
    // Workstation B revokes as the parameter says while workstation A changes the notice (`change`: "corrected", or
    // sent again).
    two_stations::Rounds RevokedWhileItChanges(const QString& change = {}) {
        // Reyes also works on the second floor, as the administrator keeps it.
        Db().Execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordDepartment (EmployeeID, DeptCode) VALUES "
                                    "('N1002', '2F')"));
        QProcessEnvironment env = WorkstationEnvironment();
        env.insert(QStringLiteral("QUELLMAR_NOTICE_SITE"), QString::fromLatin1(GetParam().site));
        env.insert(QStringLiteral("QUELLMAR_NOTICE_REVOKER"), QString::fromLatin1(GetParam().revoker));
        env.insert(QStringLiteral("QUELLMAR_NOTICE_CHANGE"), change);
        return two_stations::Run(kResentShape, QStringLiteral("TransferNoticeTestFixture.RevokesOrSendsTheNoticeAgain"),
                                 env, DataFolder());
    }
};
using TransferNoticeSentAgain = TransferNoticeRevoked;

TEST_P(TransferNoticeSentAgain, WhileSheSignsIsNotRevoked) {
    const two_stations::Rounds rounds = RevokedWhileItChanges();
    EXPECT_EQ(rounds.told[1][0].toStdString(), "") << rounds.output.toStdString();
    EXPECT_EQ(rounds.told[1][1].toStdString(),
              ui::ChangedBeforeItWentText(QStringLiteral("this room transfer notice"), ui::Gone::Revoked).toStdString())
        << rounds.output.toStdString();
    EXPECT_EQ(Status(4471), QStringLiteral("R"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE IDNum = "
                                   "'2612010' AND RequestBy = 'N1002' AND ISNULL(RecordStatus, '') = ''")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612010' AND "
                                   "Remarks LIKE 'Room transfer%revoked%'")),
              1)
        << "the sending workstation's own revocation only";
}

// Its destination corrected in place while she signs: the notice is still waiting, though not as she was asked about
// it. She is told it changed (not that it was answered), and it stays waiting with its correction.
class TransferNoticeCorrected : public TransferNoticeRevoked {};

TEST_P(TransferNoticeCorrected, WhileSheSignsIsToldAsChanged) {
    const two_stations::Rounds rounds = RevokedWhileItChanges(QStringLiteral("corrected"));
    EXPECT_EQ(rounds.told[1][1].toStdString(),
              ui::ChangedBeforeItWentText(QStringLiteral("this room transfer notice"), ui::Gone::Revoked).toStdString())
        << rounds.output.toStdString();
    EXPECT_EQ(Status(4471), QString());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DestinationRoomID FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE "
                                    "TransNum = 4471"))
                  .toString(),
              QStringLiteral("305"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612010' AND "
                                   "Remarks LIKE 'Room transfer%revoked%'")),
              0);
}

const NoticeRevoker kRevokers[] = {{"", "receiving", "ReceivingStation"},
                                   {"BRAV", "receiving", "ReceivingStationAtBrav"},
                                   {"", "sending", "SendingStation"}};
std::string RevokerName(const ::testing::TestParamInfo<NoticeRevoker>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(ByRevoker, TransferNoticeCorrected,
                         ::testing::ValuesIn(kRevokers), RevokerName);

INSTANTIATE_TEST_SUITE_P(ByRevoker, TransferNoticeSentAgain,
                         ::testing::ValuesIn(kRevokers), RevokerName);

// The hospital's database refuses the revocation's write: she revoked, so she reads that nothing was revoked, and
// the notice still waits.
TEST_P(TransferNoticeTest, ARevocationTheDatabaseRefusesSaysNothingWasRevoked) {
    // Laid down on the hospital's own file, outside the station's statements.
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refusing trigger"));
        file.setDatabaseName(QDir(DataFolder()).filePath(QStringLiteral("PATIENT_DATA.db")));
        ASSERT_TRUE(file.open());
        QSqlQuery q(file);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER RefuseNoticeAnswers BEFORE UPDATE OF RecordStatus ON "
                                          "tbRoom_Transfer_Communication BEGIN SELECT RAISE(ABORT, 'answers are "
                                          "closed'); END")))
            << q.lastError().text().toStdString();
        q.finish();
        file.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refusing trigger"));
    auto w = OpenNotices();
    ClickNotice(*w, QStringLiteral("2612010"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this notification?"), ui::Answer::Yes);
    prompter().ExpectMessage(
        QStringLiteral("The hospital database refused it for a reason the station cannot put in plain words; what the "
                       "database said is written to the station log for your IT department.\n\nPlease notify your "
                       "IT department.\n\nNothing was revoked."));
    w->cmdOption[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Status(4471), QString());
}

// A rate cell the room file left empty is never taken for a free room.
TEST_P(TransferNoticeTest, EmptyRateIsRefusedAtBrav) {
    SiteCode = QStringLiteral("BRAV");
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRoomClass SET RoomRate = NULL WHERE RoomClassID = "
                                "(SELECT RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = 'ICU-10')"));
    auto w = OpenNotices();
    ClickNotice(*w, QStringLiteral("2612010"));
    EXPECT_EQ(w->RoomRateCents(), std::nullopt);
    w->cmdConfirm->click();
    ExpectConfirmQuestions();
    prompter().ExpectMessageContaining(QStringLiteral("is not on file"));
    w->cmdSave[0]->click();
    EXPECT_EQ(Status(4471), QString());
    prompter().VerifyDone();
}

TEST_P(TransferNoticeTest, RevokeHidesTheDetailsAndSaveNeedsAPick) {
    auto w = OpenNotices();
    ClickNotice(*w, QStringLiteral("2612010"));
    w->cmdConfirm->click();
    // The panel is open; the nurse clicks the list and revokes instead.
    ClickNotice(*w, QStringLiteral("2612010"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this notification?"), ui::Answer::Yes);
    prompter().ExpectMessage(QStringLiteral("Successfully revoked the room transfer of ") +
                             w->mshflexnotification->TextMatrix(RowOf(*w->mshflexnotification, QStringLiteral("2612010")), 1));
    w->cmdOption[0]->click();
    EXPECT_EQ(Status(4471), QStringLiteral("R"));
    EXPECT_TRUE(w->pctDetails->isHidden());
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    EXPECT_FALSE(w->mshflexnotification->isEnabled());
    // Save reached without a picked notice writes nothing.
    prompter().ExpectMessage(QStringLiteral("Please select a notice from the list first."));
    w->cmdSave_Click(0);
    prompter().VerifyDone();

    // Refused validation: nothing changes; No: nothing changes and the list is read again.
    SendNotice();
    auto sent = OpenNotices(2);
    ClickNotice(*sent, QStringLiteral("2612004"));
    EscapeUserValidation(prompter());
    sent->cmdOption[0]->click();
    EXPECT_TRUE(sent->cmdOption[0]->isEnabled());
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this notification?"), ui::Answer::No);
    sent->cmdOption[0]->click();
    EXPECT_FALSE(sent->cmdOption[0]->isEnabled());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE IDNum = "
                                    "'2612004' AND ISNULL(RecordStatus, '') = ''"),
                     {})
                  .toInt(),
              1);
    prompter().VerifyDone();
}

TEST_P(TransferNoticeTest, SentNoticeListRevokesAskingFirst) {
    SendNotice();
    discharge::frmNotificationOfRoomTransfer w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("List of Requests Entered of Notifications for Room Transfer"));
    w.show();
    ExpectEveryControlReachable(&w, QStringLiteral("sent notices"));
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());
    ASSERT_EQ(w.mshflexnotification->TextMatrix(1, 3), QStringLiteral("2612004"));
    EXPECT_EQ(w.mshflexnotification->TextMatrix(1, 6), QStringLiteral("201"));
    w.mshflexnotification->setCurrentCell(1, 1);
    w.mshflexnotification_Click();
    EXPECT_TRUE(w.cmdOption[0]->isEnabled());
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this notification?"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    w.cmdOption[0]->click();
    EXPECT_FALSE(w.mshflexnotification->isEnabled()) << "the list is read again, now empty";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RecordStatus FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE "
                                    "IDNum = '2612004'"),
                     {})
                  .toString(),
              QStringLiteral("R"));
    prompter().VerifyDone();
}

// ---- maintained rooms ---------------------------------------------------------------------------------------------

// 2612009 keeps room 305 on the third floor.
// On each road: the embedded database, and the demo behind a server through the installed driver.
class MaintainedRoomTest : public server_road::OnEachRoad<DischargeTest> {
protected:
    void SetUp() override {
        DischargeTest::SetUp();
        ASSERT_TRUE(PatientRecord().ValidateAdmission(QStringLiteral("2612009")));
        CurrentPatientName = QStringLiteral("Patient, Nine");
    }
    QString Kept(const QString& column) {
        return Scalar(QStringLiteral("SELECT ISNULL(%1, '') FROM STATION..tbNurseMaintainedRoom WHERE IDNum = '2612009'")
                          .arg(column),
                      {})
            .toString();
    }
};

TEST_P(MaintainedRoomTest, ChangeKeepsAnotherRoomWithItsStationAndWholeRate) {
    for (const char* name : {"frmMaintainedRoom", "frmCancelMaintainedRoom"})
        EXPECT_TRUE(ui::IsWindowAvailable(QString::fromLatin1(name)));
    struct Case {
        const char* rate;
        const char* sent;
    };
    for (const Case& c : {Case{"1500.5", "1500"}, Case{"1501.5", "1502"}, Case{"2500", "2500"}}) {
        SCOPED_TRACE(c.rate);
        Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRoomClass SET RoomRate = ? WHERE RoomClassID = 'B'"),
                     {QString::fromLatin1(c.rate).toDouble()});
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseMaintainedRoom SET RoomID = '305', RecordStatus = 'A', "
                                    "StationID = NULL, RoomRate = NULL "
                                    "WHERE IDNum = '2612009'"));
        discharge::frmMaintainedRoom w;
        w.Form_Load();
        EXPECT_EQ(w.lblInfo[7]->text(), QStringLiteral("2612009"));
        EXPECT_EQ(w.lblInfo[4]->text(), QStringLiteral("Patient, Nine"));
        EXPECT_EQ(w.txtRoom->text(), QStringLiteral("305"));
        EXPECT_EQ(w.lblMaintainedRoom[2]->text(), QStringLiteral("3F"));
        w.show();
        ExpectEveryControlReachable(&w, QStringLiteral("change maintained room"));
        w.txtRoom->setText(QStringLiteral("201"));
        prompter().ExpectMessage(QStringLiteral("Maintained Room Successfully Updated."));
        w.cmdOption[0]->click();
        EXPECT_TRUE(w.Saved());
        EXPECT_EQ(Kept(QStringLiteral("RoomID")), QStringLiteral("201"));
        EXPECT_EQ(Kept(QStringLiteral("StationID")), QStringLiteral("2F"));
        EXPECT_EQ(Kept(QStringLiteral("RoomRate")), QString::fromLatin1(c.sent));
        prompter().VerifyDone();
    }
}

// The room the nurse types shows its station by the station's name; the change still sends the station's code.
TEST_P(MaintainedRoomTest, ARoomTakenShowsItsStationsName) {
    discharge::frmMaintainedRoom w;
    w.Form_Load();
    gesture::Show(&w);
    ASSERT_EQ(gesture::Focused(), w.txtRoom);
    w.txtRoom->selectAll();
    gesture::Type(QStringLiteral("icu-03"));
    gesture::Enter();
    EXPECT_EQ(w.txtRoom->text(), QStringLiteral("ICU-03"));
    EXPECT_EQ(w.lblMaintainedRoom[2]->text(), QStringLiteral("Intensive Care Unit"));
    EXPECT_EQ(gesture::Focused(), w.cmdOption[0]);
    prompter().ExpectMessage(QStringLiteral("Maintained Room Successfully Updated."));
    gesture::Click(w.cmdOption[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Kept(QStringLiteral("RoomID")), QStringLiteral("ICU-03"));
    EXPECT_EQ(Kept(QStringLiteral("StationID")), QStringLiteral("ICU"));
}

TEST_P(MaintainedRoomTest, UnknownRoomKeepsTheFocusAndSavesNothing) {
    discharge::frmMaintainedRoom w;
    w.Form_Load();
    w.txtRoom->setText(QStringLiteral("NOWHERE"));
    w.cmdOption[0]->click();
    EXPECT_FALSE(w.Saved());
    EXPECT_EQ(Kept(QStringLiteral("RoomID")), QStringLiteral("305"));
    // An empty box asks the room list; the nurse picks none.
    prompter().ExpectModal<discharge::frmSearcher>([](discharge::frmSearcher& d) { d.cmdCancel->click(); });
    w.txtRoom->clear();
    EXPECT_FALSE(w.txtRoom_Validate());
    prompter().VerifyDone();
}

// The room kept is changed at another station while her question is open: the room she was asked about is no longer
// kept, so nothing is revoked, she is told so plainly, and the other station's room stays kept.
TEST_P(MaintainedRoomTest, ARoomChangedWhileSheIsAskedIsNotRevoked) {
    std::unique_ptr<db::Connection> otherStation = db::Connection::OpenEmbedded(DataFolder());
    discharge::frmCancelMaintainedRoom w;
    w.Form_Load();
    gesture::Show(&w);
    ASSERT_EQ(w.lblMaintainedRoom[3]->text(), QStringLiteral("305"));
    prompter()
        .ExpectMessage(QStringLiteral("Are you sure you want to revoke this maintained room?"), ui::Answer::Yes)
        .WhileShown([&] {
            otherStation->Execute(QStringLiteral("UPDATE STATION..tbNurseMaintainedRoom SET RoomID = '201', "
                                                 "StationID = '2F' WHERE IDNum = '2612009'"));
        });
    prompter().ExpectMessage(
        ui::ChangedBeforeItWentText(QStringLiteral("this maintained room"), ui::Gone::Revoked));
    gesture::Click(w.cmdOption[0]);
    prompter().VerifyDone();
    EXPECT_FALSE(w.Revoked());
    EXPECT_EQ(Kept(QStringLiteral("RecordStatus")), QStringLiteral("A"));
    EXPECT_EQ(Kept(QStringLiteral("RoomID")), QStringLiteral("201"));
    EXPECT_EQ(w.lblMaintainedRoom[3]->text(), QStringLiteral("201")) << "the room kept now is shown";
}

TEST_P(MaintainedRoomTest, RevokeAsksFirst) {
    discharge::frmCancelMaintainedRoom w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Revoke Maintained Room"));
    w.show();
    ExpectEveryControlReachable(&w, QStringLiteral("revoke maintained room"));
    EXPECT_EQ(w.lblMaintainedRoom[3]->text(), QStringLiteral("305"));
    EXPECT_EQ(w.lblMaintainedRoom[4]->text(), QStringLiteral("3F"));
    EXPECT_FALSE(w.lblMaintainedRoom[5]->text().isEmpty());
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this maintained room?"), ui::Answer::No);
    w.cmdOption[0]->click();
    EXPECT_EQ(Kept(QStringLiteral("RecordStatus")), QStringLiteral("A"));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this maintained room?"), ui::Answer::Yes);
    prompter().ExpectMessage(QStringLiteral("Maintained room successfully revoked."));
    w.cmdOption[0]->click();
    EXPECT_TRUE(w.Revoked());
    EXPECT_EQ(Kept(QStringLiteral("RecordStatus")), QStringLiteral("C"));
    EXPECT_FALSE(HasMaintainedRoom(QStringLiteral("2612009")));
    prompter().VerifyDone();

    discharge::frmCancelMaintainedRoom again;
    again.Form_Load();
    EXPECT_FALSE(again.cmdOption[0]->isEnabled()) << "nothing kept, nothing to revoke";
}

INSTANTIATE_TEST_SUITE_P(Roads, TransferNoticeTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

INSTANTIATE_TEST_SUITE_P(Roads, MaintainedRoomTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

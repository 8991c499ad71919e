#include "../chart/ChartFixture.h"
#include "ScreenFit.h"
#include "ValidationScript.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "discharge/DischargeWindows.h"
#include "discharge/frmDischargeMenu.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

using namespace modGlobals;

// The chart of 2612001 (ICU-01, an ICU bay at 6,500) open, the transfer window registered as start-up does.
class RoomTransferTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        discharge::RegisterWindows();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        GrantRight(QStringLiteral("N1001"), QStringLiteral("5"));
        Hospital(QStringLiteral("IsAllowRoomTransferWithPendingRequest"), 1);
        chart_ = OpenChart(OpenList(), QStringLiteral("2612001"));
        ASSERT_NE(chart_, nullptr);
    }
    void TearDown() override {
        SiteCode.clear();
        ChartTest::TearDown();
    }

    std::unique_ptr<discharge::frmDischargeMenu> OpenWindow() {
        auto w = std::make_unique<discharge::frmDischargeMenu>();
        w->Form_Load();
        return w;
    }
    void TypeRoom(discharge::frmDischargeMenu& w, const QString& room) {
        w.txtNewRoom->setText(room);
        w.txtNewRoom_Validate();
    }
    QString RoomOf(const QString& idNum = QStringLiteral("2612001")) {
        return Scalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {idNum}).toString();
    }
    int Count(const QString& sql) { return Scalar(sql, {}).toInt(); }

    frmFinal* chart_ = nullptr;
};

TEST_F(RoomTransferTest, ChartButtonAndKeyOpenTheRegisteredWindow) {
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmDischargeMenu")));
    ASSERT_TRUE(chart_->cmdNextPatient[4]->isEnabled());
    prompter().ExpectModal<discharge::frmDischargeMenu>([](discharge::frmDischargeMenu& w) {
        EXPECT_EQ(w.txtOldRoom->text(), QStringLiteral("ICU-01"));
        w.cmdTransfer[1]->click();
    });
    chart_->cmdNextPatient[4]->click();
    prompter().VerifyDone();
    auto w = OpenWindow();
    ExpectEveryControlReachable(w.get(), QStringLiteral("room transfer"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Discharges /Room Transfer"));
    EXPECT_EQ(w->txtOldRoom->text(), QStringLiteral("ICU-01"));
    EXPECT_EQ(w->txtOldStation->text(), QStringLiteral("ICU"));
    EXPECT_FALSE(w->cmdNotification->isEnabled());
}

// Each road as the site and the station's notice switch choose it; what it writes, what the nurse is told.
TEST_F(RoomTransferTest, RoadsOfTheSave) {
    struct Case {
        const char* name;
        const char* site;
        bool noticeOff;
        bool additionBeds;
        bool roomIn;
        const char* success;
        const char* question;
        const char* roomAfter;
        int requests;
        int notices;
    };
    const Case cases[] = {
        {"direct", "", false, false, true, "Patient successfully transfered to 201.",
         "Are you sure you want to transfer this patient  to Room 201?", "201", 0, 0},
        {"direct, addition bed", "", false, true, false, "Patient successfully transfered to 201.",
         "Are you sure you want to transfer this patient  to Room 201?", "201", 0, 0},
        {"request", "", true, true, false, "Request for room transfer to 201 sent.",
         "Are you sure you want to transfer this patient  to Room 201?", "ICU-01", 1, 0},
        {"notice", "BRAV", false, false, false, "Notification of room transfer was successfully sent to 2F.",
         "Are you sure you want to send this notification of room transfer  to Room 201?", "ICU-01", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'ICU-01' WHERE IDNum = '2612001'"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbRoomTransferRequest"));
        Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbRoom_Transfer_Communication"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbStationLogs WHERE Remarks LIKE 'Room transfer%'"));
        Switch(QStringLiteral("DisableRoomTransferNotice"), c.noticeOff);
        if (!Chart()) chart_ = OpenChart(OpenList(), QStringLiteral("2612001"));
        SiteCode = QString::fromLatin1(c.site);
        auto w = OpenWindow();
        EXPECT_EQ(w->chkAdditionBeds->isHidden(), QString::fromLatin1(c.site) == u"BRAV");
        EXPECT_EQ(w->dtpTimeTransfer->isHidden(), c.noticeOff);
        TypeRoom(*w, QStringLiteral("201"));
        w->chkAdditionBeds->setChecked(c.additionBeds);
        w->chkRoomIn->setChecked(c.roomIn);
        prompter().ExpectMessage(QString::fromLatin1(c.question), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QString::fromLatin1(c.success));
        w->cmdTransfer[0]->click();
        EXPECT_TRUE(w->Transferred());
        EXPECT_EQ(Chart(), nullptr) << "the chart closes after a completed transfer";
        EXPECT_EQ(RoomOf(), QString::fromLatin1(c.roomAfter));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbRoomTransferRequest WHERE RoomTo = '201' "
                                       "AND RecordStatus = 'P'")),
                  c.requests);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbRoom_Transfer_Communication "
                                       "WHERE DestinationRoomID = '201' AND RecordStatus = ''")),
                  c.notices);
        if (c.requests == 0 && c.notices == 0) {
            const QString log = Scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE IDNum = "
                                                      "'2612001' AND Remarks LIKE 'Room transfer to%'"),
                                       {})
                                    .toString();
            // 2,500 a day, halved for an addition bed: the rate arrives exact.
            EXPECT_TRUE(log.contains(c.additionBeds ? QStringLiteral("rate 1250") : QStringLiteral("rate 2500")))
                << log.toStdString();
            EXPECT_EQ(log.contains(QStringLiteral("room-in")), c.roomIn) << log.toStdString();
        }
        prompter().VerifyDone();
    }
}

// Refusals before anything is written: each leaves the patient in the room and the window open.
TEST_F(RoomTransferTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(discharge::frmDischargeMenu&)> arrange;
    };
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbRoomTransferRequest"));
    const Case cases[] = {
        {"no room typed",
         [this](discharge::frmDischargeMenu& w) {
             w.txtNewRoom->clear();
             prompter().ExpectMessage(QStringLiteral("Please provide a new room."));
         }},
        {"nurse says No",
         [this](discharge::frmDischargeMenu&) {
             prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::No);
         }},
        {"validation cancelled, then No",
         [this](discharge::frmDischargeMenu&) {
             prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::Yes);
             EscapeUserValidation(prompter());
             prompter().ExpectMessage(QStringLiteral("Selected patient will not be transfered to room 201 \r\n"
                                                       "Are you sure you want to transfer this patient?"),
                                        ui::Answer::No);
         }},
        {"validated user without the transfer right",
         [this](discharge::frmDischargeMenu&) {
             Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N1001'"));
             prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::Yes);
             AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
             prompter().ExpectMessage(
                 QStringLiteral("Sorry, you don't have access right to transfer patient to other rooms."));
         }},
        {"oxygen tank still open",
         [this](discharge::frmDischargeMenu&) {
             Hospital(QStringLiteral("isAllowOpenCloseTank"), 1);
             Db().Execute(QStringLiteral("INSERT INTO STATION..tbOpenClosetank (IDNum, Status) VALUES ('2612001', 1)"));
             prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::Yes);
             AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
             prompter().ExpectMessage(
                 QStringLiteral("You can't transfer patient right now, please turn-off the tank first."));
         }},
        {"moved from another workstation meanwhile",
         [this](discharge::frmDischargeMenu&) {
             Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'ICU-15' WHERE IDNum = '2612001'"));
             prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::Yes);
             AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
             prompter().ExpectMessageContaining(QStringLiteral("The patient is no longer in room ICU-01"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = OpenWindow();
        TypeRoom(*w, QStringLiteral("201"));
        const QString roomBefore = QStringLiteral("ICU-01");
        c.arrange(*w);
        w->cmdTransfer[0]->click();
        EXPECT_FALSE(w->Transferred());
        EXPECT_NE(Chart(), nullptr);
        EXPECT_NE(RoomOf(), QStringLiteral("201"));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbRoomTransferRequest WHERE RoomTo = '201'")), 0);
        prompter().VerifyDone();
        // Back as the case found it.
        GrantRight(QStringLiteral("N1001"), QStringLiteral("5"));
        Hospital(QStringLiteral("isAllowOpenCloseTank"), 0);
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = ? WHERE IDNum = '2612001'"), {roomBefore});
    }
}

// The room check: an unknown room keeps the box, a dearer one is refused when billing must approve it; an equal
// rate passes.
TEST_F(RoomTransferTest, NewRoomValidation) {
    Hospital(QStringLiteral("IsValidateRoomTransfer"), 1);
    auto w = OpenWindow();
    w->txtNewRoom->setText(QStringLiteral("NOWHERE"));
    EXPECT_FALSE(w->txtNewRoom_Validate());
    EXPECT_EQ(w->txtNewRoom->text(), QStringLiteral("NOWHERE"));

    TypeRoom(*w, QStringLiteral("icu-02")); // the same 6,500: passes, spelled as the room file spells it
    EXPECT_EQ(w->txtNewRoom->text(), QStringLiteral("ICU-02"));
    EXPECT_EQ(w->txtNewStation->text(), QStringLiteral("ICU"));

    prompter().ExpectMessage(QStringLiteral("You can't transfer this patient to other room at this time.\n\r \n\r"
                                            "Call BILLING Department for approval of Room Transfer."));
    TypeRoom(*w, QStringLiteral("ICU-05")); // isolation, 8,200
    EXPECT_TRUE(w->txtNewRoom->text().isEmpty());
    EXPECT_TRUE(w->txtNewStation->text().isEmpty());
    EXPECT_EQ(w->NewRoomRateCents(), 820000);
    prompter().ExpectMessage(QStringLiteral("Please provide a new room."));
    w->cmdTransfer[0]->click();
    EXPECT_EQ(RoomOf(), QStringLiteral("ICU-01"));
    prompter().VerifyDone();
}

TEST_F(RoomTransferTest, TransferTimeMustLieWithinTheStay) {
    auto w = OpenWindow();
    w->dtpTimeTransfer->setTime(ServerNow.time());
    EXPECT_TRUE(w->dtpTimeTransfer_Validate());
    if (ServerNow.time() < QTime(23, 59, 0)) {
        w->dtpTimeTransfer->setTime(ServerNow.time().addSecs(60));
        prompter().ExpectMessage(QStringLiteral("Invalid Transfer Time."));
        EXPECT_FALSE(w->dtpTimeTransfer_Validate());
        EXPECT_LE(w->dtpTimeTransfer->time(), ServerNow.time());
    }
    prompter().VerifyDone();
}

// The database failing after the transfer statement: the whole transfer is rolled back and the nurse is told.
TEST_F(RoomTransferTest, FailureAfterTheTransferLeavesThePatientWhereTheyWere) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseMaintainedRoom (IDNum, RoomID, RecordStatus) "
                                "VALUES ('2612001', 'ICU-01', 'A')"));
    Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = ?"),
                 {QStringLiteral("sp_Nurse_Update_Maintained_Room")});
    auto w = OpenWindow();
    TypeRoom(*w, QStringLiteral("201"));
    prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    w->cmdTransfer[0]->click();
    EXPECT_FALSE(w->Transferred());
    EXPECT_EQ(RoomOf(), QStringLiteral("ICU-01"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseMaintainedRoom WHERE IDNum = '2612001' "
                                   "AND RecordStatus = 'A'")),
              1);
    prompter().VerifyDone();
}

TEST_F(RoomTransferTest, DirectTransferMarksTheKeptRoomTransferred) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseMaintainedRoom (IDNum, RoomID, RecordStatus) "
                                "VALUES ('2612001', 'ICU-01', 'A')"));
    auto w = OpenWindow();
    TypeRoom(*w, QStringLiteral("201"));
    prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to 201."));
    w->cmdTransfer[0]->click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseMaintainedRoom WHERE IDNum = '2612001'"),
                     {})
                  .toString(),
              QStringLiteral("R"));
    prompter().VerifyDone();
}

// At BRAV a patient who keeps a room is sent back to it: proposed, not editable, still validated.
TEST_F(RoomTransferTest, KeptRoomIsProposedAtBrav) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseMaintainedRoom (IDNum, RoomID, RecordStatus) "
                                "VALUES ('2612001', '305', 'A')"));
    SiteCode = QStringLiteral("BRAV");
    auto w = OpenWindow();
    EXPECT_EQ(w->txtNewRoom->text(), QStringLiteral("305"));
    EXPECT_EQ(w->txtNewStation->text(), QStringLiteral("3F"));
    EXPECT_TRUE(w->txtNewRoom->isReadOnly());
    EXPECT_TRUE(w->txtNewRoom_Validate());
    EXPECT_EQ(w->NewStationCode(), QStringLiteral("3F"));
}

// Typed room numbers come in capitals and never carry an apostrophe.
TEST_F(RoomTransferTest, TypedRoomIsCapitalisedWithoutApostrophes) {
    auto w = OpenWindow();
    TypeKeys(w->txtNewRoom, QStringLiteral("icu'-02"));
    EXPECT_EQ(w->txtNewRoom->text(), QStringLiteral("ICU-02"));
    TypeKeys(w->txtNewRoom, QStringLiteral("\r"));
    EXPECT_EQ(w->txtNewStation->text(), QStringLiteral("ICU"));
}

/*
 * Drives the discharge window as a nurse would, typing rooms, clicking buttons and answering
 * prompts, and then reads the tables to see what was stored. Expected prompts are queued before
 * the click, key or load that raises them, in the order they will appear, and VerifyDone closes
 * that part of a test. The first fixture opens the patient's chart and lends helpers for windows,
 * rooms and counts; the second adds what a discharge through the override key needs. The tests
 * share globals such as SiteCode and the current chart, so the order of setting, opening and
 * saving matters.
 */
#include "../chart/ChartFixture.h"
#include "ServerRoad.h"
#include "ScreenFit.h"
#include "ValidationScript.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "discharge/DischargeWindows.h"
#include "discharge/RoomFile.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmNotificationOfRoomTransfer.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

using namespace modGlobals;

// The chart of 2612001 (ICU-01, an ICU bay at 6,500) open, the transfer window registered as start-up does.
class RoomTransferTestFixture : public ChartTest {
protected:
    // The order counts: the table rows, the right and the setting are in place before the chart
    // opens, because opening a chart reads the settings.
    void SetUp() override {
        ChartTest::SetUp();
        discharge::RegisterWindows();
        // A sent notice holds the save at BRAV, so notices already in the table are put to one
        // status here; otherwise one of them could stop a test that sends none itself.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        GrantRight(QStringLiteral("N1001"), QStringLiteral("5"));
        // With this off, a patient with pending requests may not leave the station. The moves from
        // ICU-01 to 201, which lies in station 2F, need it on.
        Hospital(QStringLiteral("IsAllowRoomTransferWithPendingRequest"), 1);
        chart_ = OpenChart(OpenList(), QStringLiteral("2612001"));
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use chart_ without checking it again.
        ASSERT_NE(chart_, nullptr);
    }
    // SiteCode is a global and outlives the fixture; left at BRAV it would send the next test down
    // the notice road.
    void TearDown() override {
        SiteCode.clear();
        ChartTest::TearDown();
    }

    // Form_Load is called by hand and reads the patient of the open chart, so the chart must be
    // open first. Prompts that loading raises must be queued before this call.
    std::unique_ptr<discharge::frmDischargeMenu> OpenWindow() {
        auto w = std::make_unique<discharge::frmDischargeMenu>();
        w->Form_Load();
        return w;
    }
    // Setting the text from code does not leave the box as a nurse would, so the validation is
    // called directly. Its result is dropped here: callers judge by the boxes and prompts, and a
    // test that needs the result calls the validation itself.
    void TypeRoom(discharge::frmDischargeMenu& w, const QString& room) {
        w.txtNewRoom->setText(room);
        w.txtNewRoom_Validate();
    }
    // Reads the stored room, not the window's boxes, so a test can tell a move that was saved from
    // one that was only typed.
    QString RoomOf(const QString& idNum = QStringLiteral("2612001")) {
        return Scalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {idNum}).toString();
    }
    // A null or non-numeric result also reads as 0, so the query should be a COUNT, which gives
    // one row even when nothing matches.
    int Count(const QString& sql) { return Scalar(sql, {}).toInt(); }

    // A completed transfer closes the chart and Chart() turns null, but this pointer is not reset.
    // A test that goes on after a transfer must open the chart again and store the new pointer.
    frmFinal* chart_ = nullptr;
};

// On each road: the embedded database, and the demo behind a server through the installed driver.
class RoomTransferTest : public server_road::OnEachRoad<RoomTransferTestFixture> {};

TEST_P(RoomTransferTest, ChartButtonAndKeyOpenTheRegisteredWindow) {
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmDischargeMenu")));
    ASSERT_TRUE(chart_->cmdNextPatient[4]->isEnabled());
    // The handler is queued before the click because it runs while the modal window is open,
    // inside that click. Its last step, cmdTransfer[1], leaves the window so that the click can
    // return.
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
    EXPECT_EQ(w->txtOldStation->text(), QStringLiteral("Intensive Care Unit"));
    EXPECT_FALSE(w->cmdNotification->isEnabled());
}

// Each road as the site and the station's notice switch choose it; what it writes, what the nurse is told.
TEST_P(RoomTransferTest, RoadsOfTheSave) {
    // One row per road: the first five fields are put in, the rest are what must come out. The
    // prompt texts are matched whole, down to the double space before "to Room".
    struct Case {
        const char* name;
        const char* site;
        bool noticeOff;
        bool additionBeds;
        bool roomIn;
        const char* success;
        const char* question;
        const char* roomAfter;
        // Rows for room 201 expected after the save. Where this and the next field are both 0 the
        // patient was moved at once, and that is also how the loop decides to check the station
        // log.
        int requests;
        int notices;
    };
    // Outside BRAV the notice switch decides: left on, the patient moves at once; off, a request
    // is filed and the patient stays in ICU-01. BRAV sends a notice instead, again without moving
    // anyone.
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
        // Back in ICU-01 without the earlier case's move, which would date this case's move at its own second.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'ICU-01' WHERE IDNum = '2612001'"));
        Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612001'"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbRoomTransferRequest"));
        // A notice left from an earlier run of the loop would hold the save at BRAV and would also
        // be counted below.
        Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbRoom_Transfer_Communication"));
        // The log check reads a single matching row. Were the first case's row left, the second
        // could read rate 2500 where it expects 1250.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbStationLogs WHERE Remarks LIKE 'Room transfer%'"));
        Switch(QStringLiteral("DisableRoomTransferNotice"), c.noticeOff);
        // A completed case has closed the chart, so from the second case on it is opened again,
        // after the switch has been set.
        if (!Chart()) chart_ = OpenChart(OpenList(), QStringLiteral("2612001"));
        // Set after the chart is opened, since opening reads the settings again and would replace
        // the value.
        SiteCode = QString::fromLatin1(c.site);
        auto w = OpenWindow();
        // isHidden tells whether the control itself was hidden, even while its window is not on
        // screen; isVisible would be false for the children of any window not shown. The
        // addition-bed box goes at BRAV, the time picker when notices are switched off.
        EXPECT_EQ(w->chkAdditionBeds->isHidden(), QString::fromLatin1(c.site) == u"BRAV");
        EXPECT_EQ(w->dtpTimeTransfer->isHidden(), c.noticeOff);
        TypeRoom(*w, QStringLiteral("201"));
        w->chkAdditionBeds->setChecked(c.additionBeds);
        w->chkRoomIn->setChecked(c.roomIn);
        // Three prompts in the order the save raises them: the question, the user validation, then
        // the success message.
        prompter().ExpectMessage(QString::fromLatin1(c.question), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QString::fromLatin1(c.success));
        w->cmdTransfer[0]->click();
        // True on all three roads, including the two that leave the patient in ICU-01: it says
        // that the save was completed, not that the patient has moved.
        EXPECT_TRUE(w->Transferred());
        EXPECT_EQ(Chart(), nullptr) << "the chart closes after a completed transfer";
        EXPECT_EQ(RoomOf(), QString::fromLatin1(c.roomAfter));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbRoomTransferRequest WHERE RoomTo = '201' "
                                       "AND RecordStatus = 'P'")),
                  c.requests);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbRoom_Transfer_Communication "
                                       "WHERE DestinationRoomID = '201' AND RecordStatus = ''")),
                  c.notices);
        // Rate and room-in mark are checked only where the patient moved at once. The first case
        // expects rate 2500 with the mark, the second rate 1250 without it.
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
TEST_P(RoomTransferTest, RefusalsWriteNothing) {
    // arrange runs when the window is open and room 201 already accepted. It changes the data or
    // the window and queues the prompts that the click on save will raise.
    struct Case {
        const char* name;
        std::function<void(discharge::frmDischargeMenu&)> arrange;
    };
    // The loop expects no request for room 201 after each refusal, so requests already in the
    // table have to go first.
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbRoomTransferRequest"));
    const Case cases[] = {
        {"no room typed",
         [this](discharge::frmDischargeMenu& w) {
             // Emptied after 201 had passed the room check, so the refusal has to come from the
             // save itself.
             w.txtNewRoom->clear();
             prompter().ExpectMessage(QStringLiteral("Please provide a new room."));
         }},
        {"nurse says No",
         [this](discharge::frmDischargeMenu&) {
             // No validation is queued after the No: the save must end before asking who the user
             // is.
             prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::No);
         }},
        {"validation cancelled, then No",
         [this](discharge::frmDischargeMenu&) {
             prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::Yes);
             // Cancelling the validation does not end the save by itself. The window asks a second
             // time, naming the room, and the No to that question ends it.
             EscapeUserValidation(prompter());
             prompter().ExpectMessage(QStringLiteral("Selected patient will not be transfered to room 201 \r\n"
                                                       "Are you sure you want to transfer this patient?"),
                                        ui::Answer::No);
         }},
        {"validated user without the transfer right",
         [this](discharge::frmDischargeMenu&) {
             // Removed while the window is already open, so the refusal shows that the right is
             // looked up during the save, for the user who has just validated.
             Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N1001'"));
             prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::Yes);
             AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
             prompter().ExpectMessage(
                 QStringLiteral("Sorry, you don't have access right to transfer patient to other rooms."));
         }},
        {"oxygen tank still open",
         [this](discharge::frmDischargeMenu&) {
             // Two things are needed for this refusal: the setting switched on and a tank row for
             // the patient. It comes after the validation, not when the window opens.
             Hospital(QStringLiteral("isAllowOpenCloseTank"), 1);
             Db().Execute(QStringLiteral("INSERT INTO STATION..tbOpenClosetank (IDNum, Status) VALUES ('2612001', 1)"));
             prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::Yes);
             AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
             prompter().ExpectMessage(
                 QStringLiteral("You can't transfer patient right now, please turn-off the tank first."));
         }},
        {"moved from another workstation meanwhile",
         [this](discharge::frmDischargeMenu&) {
             // Stands for the other workstation: the stored room changes while the open window
             // still shows ICU-01. The save must notice the difference instead of moving the
             // patient from a room already left.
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
        // The chart must survive each refusal, since the next case opens its window on the same
        // chart without opening it again.
        EXPECT_NE(Chart(), nullptr);
        // Not compared with ICU-01, because the last case has itself put the patient in ICU-15;
        // what holds for all the cases is that nobody reached 201.
        EXPECT_NE(RoomOf(), QStringLiteral("201"));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbRoomTransferRequest WHERE RoomTo = '201'")), 0);
        prompter().VerifyDone();
        // Back as the case found it.
        GrantRight(QStringLiteral("N1001"), QStringLiteral("5"));
        // The tank row stays in the table. With the setting off again it no longer stops the save,
        // so the next case reaches its own refusal.
        Hospital(QStringLiteral("isAllowOpenCloseTank"), 0);
        // Needed after the case that moved the patient to ICU-15; for the others it writes back
        // the room already there.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = ? WHERE IDNum = '2612001'"), {roomBefore});
    }
}

// The box accepted room 201 at 2,500; the room file then puts it in another class before the nurse saves. The save
// compares the room under its lock and moves nobody at a rate the nurse did not see; entered again, the room saves
// at its new rate.
TEST_P(RoomTransferTest, ARoomTheRoomFileChangedAfterTheBoxAcceptedItIsEnteredAgain) {
    auto w = OpenWindow();
    TypeRoom(*w, QStringLiteral("201"));
    // Changed behind the window's back, after the box accepted the room. The new class takes the
    // rate from 2,500 to 3,800, the figure looked for in the log at the end.
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'C' WHERE RoomID = '201'"));
    prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    // Comes after the Yes and the validation, so the room is compared again within the save and
    // not only when it is typed.
    prompter().ExpectMessage(QStringLiteral("Room 201 was changed in the room file after it was entered (its station "
                                            "or rate). Nothing was transferred; please enter the new room again."));
    w->cmdTransfer[0]->click();
    prompter().VerifyDone();
    EXPECT_FALSE(w->Transferred());
    EXPECT_EQ(RoomOf(), QStringLiteral("ICU-01"));

    // Entering the same number again runs the room check anew, and the window takes over the
    // present rate. Without this step the save would still compare against 2,500.
    TypeRoom(*w, QStringLiteral("201"));
    prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to 201."));
    w->cmdTransfer[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(RoomOf(), QStringLiteral("201"));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE IDNum = '2612001' AND "
                                      "Remarks LIKE 'Room transfer to 201%'"),
                       {})
                    .toString()
                    .contains(QStringLiteral("rate 3800")));
}

// The room check: an unknown room keeps the box, a dearer one is refused when billing must approve it; an equal
// rate passes.
TEST_P(RoomTransferTest, NewRoomValidation) {
    // Switches on the comparison of rates. The patient's present room costs 6,500, so 6,500 passes
    // and 8,200 needs billing's approval.
    Hospital(QStringLiteral("IsValidateRoomTransfer"), 1);
    auto w = OpenWindow();
    w->txtNewRoom->setText(QStringLiteral("NOWHERE"));
    // The validation is called directly here because its false result is part of what is tested.
    // No prompt is queued, and the typed text stays in the box for the nurse to correct.
    EXPECT_FALSE(w->txtNewRoom_Validate());
    EXPECT_EQ(w->txtNewRoom->text(), QStringLiteral("NOWHERE"));

    TypeRoom(*w, QStringLiteral("icu-02")); // the same 6,500: passes, spelled as the room file spells it
    EXPECT_EQ(w->txtNewRoom->text(), QStringLiteral("ICU-02"));
    EXPECT_EQ(w->txtNewStation->text(), QStringLiteral("Intensive Care Unit"));

    // Queued before the room is typed, since this message is raised by the room check and not by
    // the save.
    prompter().ExpectMessage(QStringLiteral("You can't transfer this patient to other room at this time.\n\r \n\r"
                                            "Call BILLING Department for approval of Room Transfer."));
    TypeRoom(*w, QStringLiteral("ICU-05")); // isolation, 8,200
    EXPECT_TRUE(w->txtNewRoom->text().isEmpty());
    EXPECT_TRUE(w->txtNewStation->text().isEmpty());
    // The rate is held in cents: 8,200 x 100 = 820000. It stays after the refusal though the boxes
    // are emptied, so a rate alone does not mean that a room was accepted.
    EXPECT_EQ(w->NewRoomRateCents(), 820000);
    // The refusal emptied the box, so the save stops as it does when no room was typed.
    prompter().ExpectMessage(QStringLiteral("Please provide a new room."));
    w->cmdTransfer[0]->click();
    EXPECT_EQ(RoomOf(), QStringLiteral("ICU-01"));
    prompter().VerifyDone();
}

// Tries both sides of the upper limit: the server's present time is still accepted, one minute
// later is refused.
TEST_P(RoomTransferTest, TransferTimeMustLieWithinTheStay) {
    auto w = OpenWindow();
    w->dtpTimeTransfer->setTime(ServerNow.time());
    EXPECT_TRUE(w->dtpTimeTransfer_Validate());
    // QTime wraps at midnight: 23:59:00 plus 60 seconds is 00:00:00, which is earlier than now and
    // not a future time. During the last minute of the day this half is therefore left out.
    if (ServerNow.time() < QTime(23, 59, 0)) {
        w->dtpTimeTransfer->setTime(ServerNow.time().addSecs(60));
        prompter().ExpectMessage(QStringLiteral("Invalid Transfer Time."));
        EXPECT_FALSE(w->dtpTimeTransfer_Validate());
        // A refused time does not stay in the picker; it is put back to one no later than the
        // server's.
        EXPECT_LE(w->dtpTimeTransfer->time(), ServerNow.time());
    }
    prompter().VerifyDone();
}

// The database failing after the transfer statement: the whole transfer is rolled back and the nurse is told.
TEST_P(RoomTransferTest, FailureAfterTheTransferLeavesThePatientWhereTheyWere) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseMaintainedRoom (IDNum, RoomID, RecordStatus) "
                                "VALUES ('2612001', 'ICU-01', 'A')"));
    // With its catalogue entry gone the procedure that marks the kept room cannot be called. The
    // kept room inserted above gives the save a reason to call it, so the failure falls inside the
    // transfer.
    Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = ?"),
                 {QStringLiteral("sp_Nurse_Update_Maintained_Room")});
    auto w = OpenWindow();
    TypeRoom(*w, QStringLiteral("201"));
    prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to transfer"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    // Only the error is queued. A success message after it would find no expectation.
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    w->cmdTransfer[0]->click();
    EXPECT_FALSE(w->Transferred());
    EXPECT_EQ(RoomOf(), QStringLiteral("ICU-01"));
    // The kept room must still be 'A'. A completed transfer turns it to 'R', as the next test
    // shows.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseMaintainedRoom WHERE IDNum = '2612001' "
                                   "AND RecordStatus = 'A'")),
              1);
    prompter().VerifyDone();
}

// The counterpart of the failing case: the same kept room, with the procedure in place, goes from
// 'A' to 'R' along with the move. A discharge marks it 'D' instead.
TEST_P(RoomTransferTest, DirectTransferMarksTheKeptRoomTransferred) {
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

// The station boxes name the stations as the nurse knows them; whether a move leaves the station is still told by
// the stations' codes: with requests pending, a bed in the unit is taken, a ward bed refused.
TEST_P(RoomTransferTest, StationBoxesShowTheStationsNameWhileTheMoveIsJudgedByItsCode) {
    // Takes back what the set-up allowed. The test adds no requests of its own, so the refusal
    // below relies on those the patient already has in the test data.
    AllowRoomTransferWithPendingRequest = false;
    auto w = OpenWindow();
    EXPECT_EQ(w->txtOldStation->text(), QStringLiteral("Intensive Care Unit"));
    TypeRoom(*w, QStringLiteral("ICU-02"));
    EXPECT_EQ(w->txtNewStation->text(), QStringLiteral("Intensive Care Unit"));
    // ICU-02 has the same station code as ICU-01, so the move stays within the unit and no prompt
    // is queued although requests are pending.
    EXPECT_EQ(w->NewStationCode(), QStringLiteral("ICU"));
    EXPECT_EQ(w->txtNewRoom->text(), QStringLiteral("ICU-02"));
    prompter().VerifyDone();

    prompter().ExpectMessageContaining(QStringLiteral("You can`t transfer this Patient to other stations at this time!"));
    TypeRoom(*w, QStringLiteral("201"));
    EXPECT_TRUE(w->txtNewStation->text().isEmpty());
    // The refusal empties the station box, but the code of the room just tried remains: 2F differs
    // from ICU, and that difference is what caused the refusal.
    EXPECT_EQ(w->NewStationCode(), QStringLiteral("2F"));
    prompter().VerifyDone();

    // A kept room's station is named too.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseMaintainedRoom (IDNum, RoomID, RecordStatus) "
                                "VALUES ('2612001', 'ICU-03', 'A')"));
    // Site and setting must be in place before the next window, because the kept room is put into
    // the boxes while the window loads.
    SiteCode = QStringLiteral("BRAV");
    AllowRoomTransferWithPendingRequest = true;
    auto kept = OpenWindow();
    EXPECT_EQ(kept->txtNewRoom->text(), QStringLiteral("ICU-03"));
    EXPECT_EQ(kept->txtNewStation->text(), QStringLiteral("Intensive Care Unit"));
}

// At BRAV a patient who keeps a room is sent back to it: proposed, not editable, still validated.
TEST_P(RoomTransferTest, KeptRoomIsProposedAtBrav) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseMaintainedRoom (IDNum, RoomID, RecordStatus) "
                                "VALUES ('2612001', '305', 'A')"));
    SiteCode = QStringLiteral("BRAV");
    // No room is typed in this test: loading the window at BRAV fills the boxes from the kept
    // room's row.
    auto w = OpenWindow();
    EXPECT_EQ(w->txtNewRoom->text(), QStringLiteral("305"));
    EXPECT_EQ(w->txtNewStation->text(), QStringLiteral("3F"));
    EXPECT_TRUE(w->txtNewRoom->isReadOnly());
    // Read-only stops typing, not checking: the proposed room goes through the same validation as
    // a typed one, which also leaves its station's code for the save.
    EXPECT_TRUE(w->txtNewRoom_Validate());
    EXPECT_EQ(w->NewStationCode(), QStringLiteral("3F"));
}

// At BRAV a sent notice holds the save until the receiving station answers it or the nurse revokes it from the
// list of sent notices.
TEST_P(RoomTransferTest, SentNoticeHoldsTheSaveUntilRevoked) {
    SiteCode = QStringLiteral("BRAV");
    {
        // The first window lives in its own block so that it is gone before the chart, closed by
        // the sent notice, is opened again.
        auto w = OpenWindow();
        EXPECT_FALSE(w->cmdNotification->isEnabled()) << "nothing sent yet";
        TypeRoom(*w, QStringLiteral("201"));
        prompter().ExpectMessageContaining(QStringLiteral("send this notification"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QStringLiteral("Notification of room transfer was successfully sent to 2F."));
        w->cmdTransfer[0]->click();
        prompter().VerifyDone();
    }
    chart_ = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart_, nullptr);
    SiteCode = QStringLiteral("BRAV"); // the chart read the settings again
    // Queued before the window is made, because loading it finds the notice and tells the nurse at
    // once.
    prompter().ExpectMessage(
        QStringLiteral("A notification for room transfer of this Patient has already been sent to station 2F Room (201)"));
    auto w = OpenWindow();
    EXPECT_FALSE(w->cmdTransfer[0]->isEnabled());
    EXPECT_TRUE(w->cmdNotification->isEnabled());
    prompter().ExpectModal<discharge::frmNotificationOfRoomTransfer>([this](discharge::frmNotificationOfRoomTransfer& list) {
        EXPECT_EQ(list.mshflexnotification->TextMatrix(1, 3), QStringLiteral("2612001"));
        // Choosing a cell from code is not a mouse click, so the click handler is called by hand
        // after it; the row must be chosen before the revoke button is pressed.
        list.mshflexnotification->setCurrentCell(1, 1);
        list.mshflexnotification_Click();
        // Queued inside the handler because these prompts appear while the list is open, between
        // the modal window's opening and its close.
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this notification?"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        // The first button revokes the chosen notice after the question and the validation; the
        // second leaves the list, which lets the click that opened it return.
        list.cmdOption[0]->click();
        list.cmdOption[1]->click();
    });
    w->cmdNotification->click();
    // Checked on the same window without loading it again, so the return from the list must itself
    // release the save button.
    EXPECT_TRUE(w->cmdTransfer[0]->isEnabled()) << "the revoked notice no longer holds the save";
    prompter().VerifyDone();
}

// The database keeps each patient's moves in order whoever writes them: a save of its own (no window) that records a
// move at or before the last one fails whole, the patient staying where he is; a later one is stored.
TEST_P(RoomTransferTest, TheDatabaseRefusesAMoveDatedAtOrBeforeTheLastOne) {
    const QString id = QStringLiteral("2612001");
    // An hour back, so that the later move at one second after it still lies in the past.
    const QDateTime first = FixedNow().addSecs(-3600);
    // Returns an empty string when the move was committed and the database's error text when it
    // was not. An exception leaves the block before Commit, and the checks below expect nothing of
    // that attempt to remain.
    const auto move = [&](const QString& room, const QDateTime& at) -> QString {
        try {
            db::Transaction tx(Db());
            // Its result is not used here; it is called inside the transaction, ahead of the
            // statement that moves the patient.
            discharge::ReadTransferGuard(id, room);
            Db().Execute(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer ?, ?, ?, ?, ?, ?"),
                         {id, room, at, QStringLiteral("N1001"), 6500.0, QStringLiteral("0")});
            tx.Commit();
        } catch (const db::Error& e) {
            return e.Description();
        }
        return QString();
    };
    ASSERT_EQ(move(QStringLiteral("ICU-15"), first), QString());
    // One hour earlier, the same moment, and half a second later. The last is refused too, while a
    // full second later is accepted further down, so two moves within the same second count as
    // simultaneous.
    for (const QDateTime& at : {first.addSecs(-3600), first, first.addMSecs(500)}) {
        SCOPED_TRACE(at.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_TRUE(move(QStringLiteral("201"), at).contains(QStringLiteral("room transfer recorded at the same time or later")));
        EXPECT_EQ(RoomOf(), QStringLiteral("ICU-15"));
        // Still one row: the first move to ICU-15. A refused move leaves neither a new room nor a
        // line in the history.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612001'")), 1);
    }
    // Nor does a statement of its own slip one in.
    EXPECT_THROW(Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, "
                                             "TransferDate) VALUES (?, 'ICU-15', '201', ?)"),
                              {id, first.addSecs(-60)}),
                 db::Error);
    // One second is the smallest step this test shows to be enough. It also proves that the
    // refusals before it did not block later moves.
    EXPECT_EQ(move(QStringLiteral("201"), first.addSecs(1)), QString());
    EXPECT_EQ(RoomOf(), QStringLiteral("201"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612001'")), 2);
}

// Typed room numbers come in capitals and never carry an apostrophe.
TEST_P(RoomTransferTest, TypedRoomIsCapitalisedWithoutApostrophes) {
    auto w = OpenWindow();
    // Sent as keystrokes because the rule works on keys as they are typed. The letters are raised
    // and the apostrophe dropped: icu'-02 becomes ICU-02.
    TypeKeys(w->txtNewRoom, QStringLiteral("icu'-02"));
    EXPECT_EQ(w->txtNewRoom->text(), QStringLiteral("ICU-02"));
    // Enter runs the room check, which fills the station box; it adds nothing to the room number.
    TypeKeys(w->txtNewRoom, QStringLiteral("\r"));
    EXPECT_EQ(w->txtNewStation->text(), QStringLiteral("Intensive Care Unit"));
}

// ---- discharge through the one-day-stay override key --------------------------------------------------------------

class OneDayStayKeyTest : public RoomTransferTest {
protected:
    // Builds the state in which a discharge can go through: the rule is on, the notice has status
    // 'P' and no department request is left. The refusal tests then take away one of these at a
    // time.
    void SetUp() override {
        RoomTransferTest::SetUp();
        Nursing(QStringLiteral("PHICOneDay"), 1);
        // Billing has printed the processing sheet; nothing is pending at the departments.
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, "
                                    "StationID, UserID) VALUES ('2612001', 'P', GETDATE(), 'ICU', 'N1001')"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = '2612001'"));
    }
    // F2 as the nurse presses it in the new-room box; validated and Yes to the insurer's warning.
    void GrantOverride(discharge::frmDischargeMenu& w) {
        // The key asks for the validation first and shows the warning only when it succeeds, so
        // the two are queued in that order before the key is pressed.
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessageContaining(QStringLiteral("Using this feature"), ui::Answer::Yes);
        PressKey(w.txtNewRoom, Qt::Key_F2);
        // An ASSERT leaves only this helper, not the test that called it; after a failure here the
        // caller still runs on.
        ASSERT_TRUE(w.OneDayStayOverride());
        // Fails only when the first tab is visible and the second is not, the state before the
        // key. That the discharge tab really shows is checked separately by the refusal test.
        ASSERT_FALSE(w.tabMenu->isTabVisible(0) && !w.tabMenu->isTabVisible(1));
    }
    // The remark is compared whole, so DENIED and ALLOWED are counted apart, and only for this
    // patient.
    int LogRows(const char* remark) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612001' AND Remarks = "
                                    "'ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: %1'")
                         .arg(QLatin1String(remark)));
    }
    // Reads the stored discharge date, empty while the patient is admitted. The window's own
    // Discharged() is a separate answer, and the tests compare both.
    QString Discharged() { return PatientText(QStringLiteral("DcrDate")); }
    // A column name cannot be bound as a parameter, so it is put into the SQL text; pass only
    // fixed column names. ISNULL turns a missing value into an empty text.
    QString PatientText(const QString& column) {
        return Scalar(QStringLiteral("SELECT ISNULL(%1, '') FROM PATIENT_DATA..tbPatient "
                                     "WHERE IDNum = '2612001'")
                          .arg(column),
                      {})
            .toString();
    }
};

// With the rule off the key must leave no trace: no prompt is queued, the discharge tab stays
// hidden and neither kind of log row appears.
TEST_P(OneDayStayKeyTest, KeyDoesNothingWithTheRuleOff) {
    Nursing(QStringLiteral("PHICOneDay"), 0);
    auto w = OpenWindow();
    PressKey(w->txtNewRoom, Qt::Key_F2);
    EXPECT_FALSE(w->OneDayStayOverride());
    EXPECT_FALSE(w->tabMenu->isTabVisible(1));
    EXPECT_EQ(LogRows("DENIED") + LogRows("ALLOWED"), 0);
    prompter().VerifyDone();
}

// Both ways to stop are tried in one window, which also shows that a refused validation does not
// keep the key from working the next time.
TEST_P(OneDayStayKeyTest, RefusedValidationOrNoIsLoggedAndEndsThere) {
    auto w = OpenWindow();
    EscapeUserValidation(prompter());
    PressKey(w->txtNewRoom, Qt::Key_F2);
    EXPECT_FALSE(w->OneDayStayOverride());
    EXPECT_EQ(LogRows("DENIED"), 1);
    // Nobody was validated, so the DENIED row carries no user.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612001' AND "
                                   "Remarks LIKE 'ALLOW DISCHARGE%' AND ISNULL(UserID, '') = ''")),
              1);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(QStringLiteral("Using this feature"), ui::Answer::No);
    PressKey(w->txtNewRoom, Qt::Key_F2);
    EXPECT_FALSE(w->OneDayStayOverride());
    EXPECT_FALSE(w->tabMenu->isTabVisible(1));
    // Logged as ALLOWED although the nurse answered No: the row records that the validation
    // succeeded, not that the override was used.
    EXPECT_EQ(LogRows("ALLOWED"), 1);
    EXPECT_TRUE(Discharged().isEmpty());
    prompter().VerifyDone();
}

// Granted: the discharge tab asks for the result and disposition; each refusal writes nothing.
TEST_P(OneDayStayKeyTest, RefusalsBeforeTheDischarge) {
    // arrange leaves exactly one thing wrong, so the message shows which check stopped the
    // discharge.
    struct Case {
        const char* name;
        std::function<void(discharge::frmDischargeMenu&)> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"no result", [](discharge::frmDischargeMenu& w) { w.optDisposition[0]->click(); },
         "Please choose discharge result for the patient."},
        {"no disposition", [](discharge::frmDischargeMenu& w) { w.optResults[1]->click(); },
         "Please choose discharge disposition for the patient."},
        {"discharge order not sent",
         [this](discharge::frmDischargeMenu& w) {
             Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'"));
             w.optResults[1]->click();
             w.optDisposition[0]->click();
         },
         "You are not allowed to discharge this patient. Please process/send first the Discharge Order to Billing "
         "Dept."},
        {"processing sheet not printed",
         [this](discharge::frmDischargeMenu& w) {
             // The notice is still there but no longer 'P', so the order counts as sent while the
             // processing sheet does not count as printed. A missing row gives the other message.
             Db().Execute(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET RecordStatus = 'F' "
                                         "WHERE IDNum = '2612001'"));
             w.optResults[1]->click();
             w.optDisposition[0]->click();
         },
         "You are not allowed to discharge this patient. Wait for the Billing to print the Processing Sheet."},
        {"pending request",
         [this](discharge::frmDischargeMenu& w) {
             // Puts back one request of the kind the set-up removed; the result and disposition
             // are chosen so that nothing else stops the discharge.
             Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, "
                                         "RevenueID, RecordStatus) VALUES ('RQ-F2', '2612001', 'LB', '')"));
             w.optResults[1]->click();
             w.optDisposition[0]->click();
         },
         "Patient has pending request(s)! Can't discharge this patient."},
        {"discharge time after the server's",
         [](discharge::frmDischargeMenu& w) {
             // Qt holds a value beyond the picker's maximum down to that maximum. It is raised
             // first so that a time one hour ahead stays in the picker and reaches the check of
             // the save.
             w.dtpDCR->setMaximumDateTime(ServerNow.addDays(2));
             w.dtpDCR->setDateTime(ServerNow.addSecs(3600));
             w.optResults[1]->click();
             w.optDisposition[0]->click();
         },
         "Please provide a valid discharge date."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = OpenWindow();
        // The override belongs to the window, so each new window has to be given it again.
        GrantOverride(*w);
        EXPECT_TRUE(w->tabMenu->isTabVisible(1));
        c.arrange(*w);
        // No validation is queued between this and the click: these refusals come before the user
        // is asked for.
        prompter().ExpectMessage(QString::fromLatin1(c.message));
        w->cmdOptions[0]->click();
        EXPECT_FALSE(w->Discharged());
        EXPECT_TRUE(Discharged().isEmpty());
        prompter().VerifyDone();
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = '2612001'"));
        // Deleted and inserted anew because one case removes the notice and another changes its
        // status; either way the next case starts with a single row at 'P'.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'"));
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, "
                                    "StationID, UserID) VALUES ('2612001', 'P', GETDATE(), 'ICU', 'N1001')"));
    }
}

TEST_P(OneDayStayKeyTest, ValidatedUserNeedsTheDischargeRight) {
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|2|3|5|6|' "
                                "WHERE EmployeeID = 'N1002'"));
    auto w = OpenWindow();
    GrantOverride(*w);
    w->optResults[1]->click();
    w->optDisposition[0]->click();
    // N1001 opened the override, but N1002 validates the discharge itself. The right is judged for
    // the second user, and the refusal comes before the final question.
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectMessage(QStringLiteral("You have no user rights to discharge patients."));
    w->cmdOptions[0]->click();
    EXPECT_TRUE(Discharged().isEmpty());
    prompter().VerifyDone();
}

// The discharge, its log row and the kept room's end are one: on a failure of the last, none of them.
TEST_P(OneDayStayKeyTest, FailureAfterTheDischargeLeavesThePatientAdmitted) {
    // Gives the discharge a kept room to end, so that it calls the procedure removed in the next
    // statement and fails there, after the patient's own row was written.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseMaintainedRoom (IDNum, RoomID, RecordStatus) "
                                "VALUES ('2612001', '305', 'A')"));
    Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = 'sp_Nurse_Update_Maintained_Room'"));
    auto w = OpenWindow();
    GrantOverride(*w);
    w->optResults[0]->click();
    w->optDisposition[0]->click();
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    // The final question follows the validation; the failure comes only after this Yes.
    prompter().ExpectMessage(QStringLiteral("The patient is about to be discharged. Do you want to proceed?"),
                             ui::Answer::Yes);
    prompter().ExpectMessageContaining(QStringLiteral("The patient was not discharged: nothing of the discharge was "
                                                      "saved. Your entries are kept on the screen."));
    w->cmdOptions[0]->click();
    // The expectation above matched only a part of the message; its beginning is checked here on
    // the last message shown.
    EXPECT_TRUE(prompter().Messages().back().text.startsWith(QStringLiteral("Error While Discharging Patient  ")));
    EXPECT_FALSE(w->Discharged());
    EXPECT_TRUE(Discharged().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseMaintainedRoom WHERE IDNum = '2612001' "
                                   "AND RecordStatus = 'A'")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612001' AND Remarks "
                                   "LIKE 'Discharged patient through%'")),
              0);
    prompter().VerifyDone();
}

TEST_P(OneDayStayKeyTest, DischargeMarksTheKeptRoom) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseMaintainedRoom (IDNum, RoomID, RecordStatus) "
                                "VALUES ('2612001', '305', 'A')"));
    // Only one kept room is inserted for the patient, so a single value is enough to tell its
    // state.
    const auto keptStatus = [this] {
        return Scalar(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseMaintainedRoom WHERE IDNum = '2612001'"),
                      {})
            .toString();
    };
    auto w = OpenWindow();
    GrantOverride(*w);
    w->show();
    ExpectEveryControlReachable(w.get(), QStringLiteral("one-day-stay discharge"));
    w->optResults[1]->click();
    w->optDisposition[0]->click();
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("The patient is about to be discharged. Do you want to proceed?"),
                             ui::Answer::Yes);
    prompter().ExpectMessage(QStringLiteral("Patient successfully discharged."));
    w->cmdOptions[0]->click();
    EXPECT_TRUE(w->Discharged());
    EXPECT_FALSE(Discharged().isEmpty());
    // The stored number is the option's index plus one: optResults[1] gives 2 and
    // optDisposition[0] gives 1.
    EXPECT_EQ(PatientText(QStringLiteral("ResultID")), QStringLiteral("2"));
    EXPECT_EQ(PatientText(QStringLiteral("DispositionID")), QStringLiteral("1"));
    EXPECT_EQ(keptStatus(), QStringLiteral("D"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612001' AND Remarks "
                                   "LIKE 'Discharged patient through the one-day-stay override%' AND UserID = 'N1001'")),
              1);
    EXPECT_NE(Chart(), nullptr) << "the chart stays open";
    prompter().VerifyDone();

    // A second window on the same (now discharged) patient: told, nothing written twice.
    auto again = OpenWindow();
    // The key still works on a discharged patient, and so do the validation and the final
    // question. The refusal comes only at the save, where the count of log rows below must stay at
    // 1.
    GrantOverride(*again);
    again->optResults[1]->click();
    again->optDisposition[0]->click();
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("The patient is about to be discharged. Do you want to proceed?"),
                             ui::Answer::Yes);
    prompter().ExpectMessageContaining(QStringLiteral("The patient was not discharged"));
    again->cmdOptions[0]->click();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612001' AND Remarks "
                                   "LIKE 'Discharged patient through%'")),
              1);
    prompter().VerifyDone();
}

// Runs each test of the suite once for every value in kRoads, with RoadName giving the suffix of
// its name.
INSTANTIATE_TEST_SUITE_P(Roads, RoomTransferTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
// The derived fixture is a suite of its own and needs its own line; it does not repeat the tests
// of the class it builds on.
INSTANTIATE_TEST_SUITE_P(Roads, OneDayStayKeyTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

// Oxygen tanks: the record the charge of the tank opens, its colours in the posted list, closing it with the
// pipe oxygen computed, and the close on revocation.
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "core/Lookup.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace modGlobals;

namespace {

// The list must show exactly these two backgrounds for a tank's line: the first while its record
// is open, the second once it is closed or revoked. They are compared as whole colours, so a
// slightly different shade fails.
const QColor kOpen(0x80, 0xFF, 0x80);
const QColor kClosed(255, 0, 0);
const QString kPipeNotSwitchedOff =
    QStringLiteral("The pipe oxygen of this patient was not switched off: the database closed no pipe record of this "
                   "item. Nothing was changed and the pipe is still on; ask the IT staff to look at the patient's pipe "
                   "oxygen record.");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class OxygenTankTest : public server_road::OnEachRoad<PrintedChargeTest> {
protected:
    // Tank keeping is on and OXTK is the tank's item before a test opens the charge window. A test
    // that wants it off puts the switch back to 0 itself before it calls SaveTank.
    void SetUp() override {
        PrintedChargeTest::SetUp();
        Hospital(QStringLiteral("isAllowOpenCloseTank"), 1);
        Setting(QStringLiteral("ICUOXTankItemCode"), QStringLiteral("OXTK"));
    }
    // The tank charged with a ventilator day on one slip.
    frmCharge* SaveTank(bool opened = true) {
        frmCharge* w = OpenCharges();
        // Queued before the item is typed, because the question comes up in the middle of the
        // entry and the script must already hold its answer.
        prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::No);
        Item(w, QStringLiteral("OX"), QStringLiteral("OXTK"));
        Type(w, QStringLiteral("3"));
        Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
        Type(w, QStringLiteral("1"));
        AnswerSave();
        // This message follows the prompts queued by AnswerSave, so it is queued after them. With
        // opened false nothing is queued for it, for the case where tank keeping is off.
        if (opened) prompter().ExpectMessage(QStringLiteral("Oxygen tank successfully opened."));
        w->Command1[0]->click();
        prompter().VerifyDone();
        return w;
    }
    // Finds the tank's own line by item in column 2 and slip in column 6, starting below the
    // header row. A line whose column 4 starts with a minus is passed over, so after a revocation
    // the charge itself is found. It relies on the window still holding the saved slip number, and
    // gives -1 when no line matches.
    static int TankRow(frmCharge* w) {
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, 2) == u"OXTK" && w->mshflexList->TextMatrix(r, 6) == w->SlipNumber &&
                !w->mshflexList->TextMatrix(r, 4).startsWith(u'-'))
                return r;
        return -1;
    }
    static QColor Colour(frmCharge* w, int row) { return w->mshflexList->item(row, 3)->background().color(); }
    // The handler takes no row and works on the current one, so the cell is made current first.
    // Its effect on cmdCloseTank is what the tests look at afterwards.
    static void Click(frmCharge* w, int row) {
        w->mshflexList->setCurrentCell(row, 3);
        w->mshflexList_Click();
    }
    // Counts by patient and status, not by item: an open pipe record counts as well as an open
    // tank. With both open the result is 2.
    qint64 OpenRecords() {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE IDNum = '2612001' AND "
                                    "Status = 1"));
    }
    // Queues the question and then the validation, in the order they come up, so it has to be
    // called before the button is pressed. The message that ends the closing is left to the
    // caller, since it differs from test to test.
    void AnswerClose() {
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to close this tank?"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    }
};

// With PipeOXNoInitialCharge at 1 the amounts part ways: the tank's record keeps quantity 3 and
// amount 460, while the billing line and the nurse's log line of the same slip stand at 0.
TEST_P(OxygenTankTest, SavingTheTankOpensItsRecord) {
    Setting(QStringLiteral("PipeOXNoInitialCharge"), QStringLiteral("1"));
    frmCharge* w = SaveTank();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE IDNum = '2612001' AND Status = "
                                   "1 AND Refnum = ? AND Quantity = 3 AND Amount = 460 AND OpenedBy = 'N1001' AND "
                                   "ItemID = 'OXTK' AND OpenDate IS NOT NULL"),
                    {w->SlipNumber}),
              1);
    // The first hours of the tank are not charged: the posting stays, at 0.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = ? AND ItemID = 'OXTK' "
                                   "AND Amount = 0"),
                    {w->SlipNumber}),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE ReferenceNum = ? AND ItemID = "
                                   "'OXTK' AND Amount = 0"),
                    {w->SlipNumber}),
              1);
    // Green in the list; the ventilator line keeps its colours.
    const int row = TankRow(w);
    // Ends the test when the line is missing, before -1 is used as a table row.
    ASSERT_GT(row, 0);
    EXPECT_EQ(Colour(w, row), kOpen);
    Click(w, row);
    EXPECT_TRUE(w->cmdCloseTank->isEnabled());
}

// With tank keeping off, the tank is posted like an ordinary item: its line is in the list, but no
// record is opened and the line gives nothing to close.
TEST_P(OxygenTankTest, WithoutTankKeepingNothingIsOpened) {
    Hospital(QStringLiteral("isAllowOpenCloseTank"), 0);
    frmCharge* w = SaveTank(false);
    EXPECT_EQ(OpenRecords(), 0);
    const int row = TankRow(w);
    ASSERT_GT(row, 0);
    Click(w, row);
    EXPECT_FALSE(w->cmdCloseTank->isEnabled());
}

// Another workstation opened a tank for the patient after the item was entered: the save posts nothing.
TEST_P(OxygenTankTest, ASecondOpenTankStopsTheSave) {
    // The other tank is inserted only after the item and its quantity are in, so the entry itself
    // meets no open tank and the refusal has to come from a check made at the save.
    frmCharge* w = OpenCharges();
    prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::No);
    Item(w, QStringLiteral("OX"), QStringLiteral("OXTK"));
    Type(w, QStringLiteral("3"));
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbOpenClosetank (IDNum, ItemID, Status, Refnum) VALUES "
                                "('2612001', 'OXTK', 1, 'C0000001Q')"));
    AnswerSave();
    prompter().ExpectMessage(QStringLiteral("Sorry, patient still has an open oxygen tank."));
    w->Command1[0]->click();
    prompter().VerifyDone();
    // The slip counter has not moved, so the refused save used up no number. The one open record
    // is the inserted one, and the entry grid still holds the tank for her to deal with.
    EXPECT_EQ(Counter("ChargeSlip"), 4521);
    EXPECT_EQ(OpenRecords(), 1);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("OXTK"));
}

TEST_P(OxygenTankTest, ClosingComputesThePipeOxygenAndClosesOnce) {
    frmCharge* w = SaveTank();
    // The clock moves only after the tank is saved, which puts the closing 3 hours 20 minutes
    // after the opening. That is 3.33 hours, and the record is expected to hold 3.25, a whole
    // number of quarter hours.
    db::clock::Fix(FixedNow().addSecs(3 * 3600 + 20 * 60));
    Click(w, TankRow(w));
    AnswerClose();
    prompter().ExpectMessage(QStringLiteral("Tank successfully closed."));
    w->cmdCloseTank->click();
    prompter().VerifyDone();
    EXPECT_EQ(OpenRecords(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE Refnum = ? AND CloseBy = "
                                   "'N1001' AND ClosingTime IS NOT NULL AND ConsumedHours = 3.25"),
                    {w->SlipNumber}),
              1);
    EXPECT_FALSE(w->cmdCloseTank->isEnabled());
    EXPECT_EQ(Colour(w, TankRow(w)), kClosed);
    // Pressed again on the closed tank.
    Click(w, TankRow(w));
    prompter().ExpectMessage(QStringLiteral("Sorry, this tank is already closed."));
    // The handler is called directly because click() does nothing on a disabled button, and the
    // closing left this one disabled. No question or validation is queued, so the handler must
    // refuse before it asks anything.
    w->cmdCloseTank_Click();
    prompter().VerifyDone();
}

// A failure inside the closing leaves the tank open and its consumption unrecorded.
TEST_P(OxygenTankTest, AFailureWhileClosingLeavesTheTankOpen) {
    frmCharge* w = SaveTank();
    // Renamed after the save, so that the opening works and only the closing, which writes
    // CloseBy, runs into the missing column.
    Db().Execute(QStringLiteral("ALTER TABLE STATION..tbOpenClosetank RENAME COLUMN CloseBy TO Gone"));
    Click(w, TankRow(w));
    AnswerClose();
    prompter().ExpectRefusal(QStringLiteral("CloseBy"));
    w->cmdCloseTank->click();
    prompter().VerifyDone();
    // Status and hours must fail together: the record is still open, and no row of the whole table
    // has consumed hours.
    EXPECT_EQ(OpenRecords(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE ConsumedHours IS NOT NULL")),
              0);
}

// Closing asks first: No, a refused validation or a line that is no tank change nothing.
TEST_P(OxygenTankTest, ClosingRefusals) {
    frmCharge* w = SaveTank();
    Click(w, TankRow(w));
    // The first press is answered No, so no validation is queued for it. The second gets as far as
    // the validation and is escaped there. The record is counted after both, and must still be
    // open.
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to close this tank?"), ui::Answer::No);
    w->cmdCloseTank->click();
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to close this tank?"), ui::Answer::Yes);
    EscapeUserValidation(prompter());
    w->cmdCloseTank->click();
    prompter().VerifyDone();
    EXPECT_EQ(OpenRecords(), 1);
    for (int r = 1; r < w->mshflexList->Rows(); ++r)
        if (w->mshflexList->TextMatrix(r, 2) == u"MVEN") {
            Click(w, r);
            EXPECT_FALSE(w->cmdCloseTank->isEnabled());
            prompter().ExpectMessage(QStringLiteral("Please select oxygen tank to close."));
            // The ventilator's line leaves the button disabled, so the handler is called directly
            // to reach its own check of the selected line.
            w->cmdCloseTank_Click();
            prompter().VerifyDone();
            break;
        }
}

// Revoking asks for two sign-offs, the validation and then the supervisor. The record is closed
// under HN2001 as a closing would do it, but its consumed hours stay NULL, which tells a revoked
// tank from one that was used and closed.
TEST_P(OxygenTankTest, RevokingTheTankClosesIt) {
    frmCharge* w = SaveTank();
    Click(w, TankRow(w));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke Oxygen tank (per 100 PSI)?"),
                             ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"), QStringLiteral("not used"));
    AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(OpenRecords(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE Refnum = ? AND CloseBy = "
                                   "'HN2001' AND ConsumedHours IS NULL"),
                    {w->SlipNumber}),
              1);
    EXPECT_EQ(Colour(w, TankRow(w)), kClosed);
}

// A tank line the system posted by itself is never coloured and cannot be closed from the list.
TEST_P(OxygenTankTest, SystemPostedTankLinesStayUncoloured) {
    frmCharge* w = SaveTank();
    // Only the charge's user is changed; the tank's record stays open. The line must therefore
    // lose its colour because of who posted it, not because of the tank's status.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCharges SET UserID = 'AUTO' WHERE ItemID = 'OXTK'"));
    // Reads the list again from the changed charge. Without it the row would still have the colour
    // it was given at the save.
    w->Get_Charges();
    const int row = TankRow(w);
    EXPECT_NE(Colour(w, row), kOpen);
    Click(w, row);
    EXPECT_FALSE(w->cmdCloseTank->isEnabled());
}

// The pipe oxygen dialog reads only the pipe's own record, which carries no charge slip: with the tank open, the
// pipe is off, she is offered ON, and switching it on opens the pipe's record beside the tank's, which stays as it was.
TEST_P(OxygenTankTest, WithTheTankOpenThePipeDialogOffersOnAndLeavesTheTankAlone) {
    frmCharge* w = SaveTank();
    const QString slip = w->SlipNumber;
    const QVariantMap answer = Pipe(QStringLiteral("2612001"), [&](frmPipe& d) {
        // Option1[0] is ON and Option1[1] is OFF. Only the switch that changes the present state
        // is enabled, and it comes already chosen, so she can save at once. No pipe is running, so
        // the start shown is the present time and the hours are blank.
        EXPECT_TRUE(d.Option1[0]->isEnabled());
        EXPECT_TRUE(d.Option1[0]->isChecked());
        EXPECT_FALSE(d.Option1[1]->isEnabled());
        EXPECT_EQ(d.txtStart->text(), text::FormatDateTime(FixedNow()));
        EXPECT_EQ(d.lblConsumed->text(), QString());
        prompter().ExpectMessage(QStringLiteral("Switch the pipe oxygen ON for this patient?"), ui::Answer::Yes);
        // Another nurse than the one who opened the tank, so OpenedBy shows which of the two
        // records this switch made.
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        gesture::Click(d.lblSave);
    });
    prompter().VerifyDone();
    EXPECT_TRUE(answer.value(QStringLiteral("Switched")).toBool());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE IDNum = '2612001' AND Status = "
                                   "1 AND Refnum = ? AND ItemID = 'OXTK' AND CloseBy IS NULL"),
                    {slip}),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE IDNum = '2612001' AND Status = "
                                   "1 AND ItemID = 'OXPI' AND Refnum IS NULL AND OpenedBy = 'N1002'")),
              1);
    EXPECT_EQ(OpenRecords(), 2);
}

// A pipe that is on under another item than the dialog's: her OFF closes nothing, so she is told plainly that it was
// not switched off, and the pipe stays on.
TEST_P(OxygenTankTest, APipeSwitchThatChangedNothingIsNotToldAsDone) {
    // The dialog takes this record for a pipe that is on and offers OFF, but the closing looks for
    // its own item and finds no row. That gives a confirmed and validated switch that changes
    // nothing.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbOpenClosetank (IDNum, ItemID, Status, OpenDate) VALUES "
                                "('2612001', 'OXPX', 1, ?)"),
                 {FixedNow().addSecs(-3600)});
    const QVariantMap answer = Pipe(QStringLiteral("2612001"), [&](frmPipe& d) {
        EXPECT_TRUE(d.Option1[1]->isEnabled());
        EXPECT_TRUE(d.Option1[1]->isChecked());
        prompter().ExpectMessage(QStringLiteral("Switch the pipe oxygen OFF for this patient?"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(kPipeNotSwitchedOff);
        gesture::Click(d.lblSave);
    });
    prompter().VerifyDone();
    // The caller must hear that nothing was switched, although she said Yes and validated, and the
    // record must have no closer.
    EXPECT_FALSE(answer.value(QStringLiteral("Switched")).toBool());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE IDNum = '2612001' AND Status = "
                                   "1 AND ItemID = 'OXPX' AND CloseBy IS NULL")),
              1);
}

// Close Tank and the pipe oxygen's ON and OFF answer a question over a stored row: each acts only while the row still
// holds what she was shown, compared under the save's lock, and tells her plainly otherwise.
class OxygenAnswerMeanwhile : public OxygenTankTest {};

// While she validates her closing, another station deletes the tank, changes its charge or closes it.
TEST_P(OxygenAnswerMeanwhile, CloseTankClosesOnlyTheTankSheWasAskedAbout) {
    // The statement in meanwhile takes the slip number as its single parameter and runs at the
    // other station while her validation is up. The text in told is what she must read in place of
    // the success message.
    struct Case {
        const char* name;
        const char* meanwhile;
        QString told;
    };
    // One tank, open again before each case; the deletion comes last.
    const Case cases[] = {
        {"its charge changed",
         "UPDATE STATION..tbNurseCharges SET Quantity = 4 WHERE ChargeSlip = ? AND ItemID = 'OXTK'",
         QStringLiteral("The charge of this tank was changed at another station after you were asked; the tank was not "
                        "closed. What is on file now is shown again: look at the change before you close it.")},
        {"closed elsewhere",
         "UPDATE STATION..tbOpenClosetank SET Status = 0, CloseBy = 'N1002', ClosingTime = GETDATE() WHERE Refnum = ?",
         QStringLiteral("Sorry, this tank is already closed.")},
        {"the tank deleted", "DELETE FROM STATION..tbOpenClosetank WHERE Refnum = ?",
         QStringLiteral("This tank is no longer on file: another station deleted it after you were asked. Nothing was "
                        "closed.")},
    };
    frmCharge* w = SaveTank();
    const QString slip = w->SlipNumber;
    // A connection of its own on the same data folder, so these writes come from outside the
    // window's own connection, as another workstation's would.
    const auto other = db::Connection::OpenEmbedded(DataFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what the previous case changed: the status, the closer and, below, the
        // quantity of 3. An UPDATE cannot bring back a deleted row, which is why the deletion has
        // to be the last case.
        other->Execute(QStringLiteral("UPDATE STATION..tbOpenClosetank SET Status = 1, CloseBy = NULL, ClosingTime = "
                                      "NULL WHERE Refnum = ?"),
                       {slip});
        other->Execute(QStringLiteral("UPDATE STATION..tbNurseCharges SET Quantity = 3 WHERE ChargeSlip = ? AND ItemID "
                                      "= 'OXTK'"),
                       {slip});
        // The window must show the restored charge before she is asked. Otherwise it could still
        // hold the quantity of 4 from the first case, and the second would be refused for the
        // wrong reason.
        w->Get_Charges();
        const int row = TankRow(w);
        ASSERT_GT(row, 0);
        Click(w, row);
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to close this tank?"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QString(),
                             [&] { other->Execute(QLatin1String(c.meanwhile), {slip}); });
        prompter().ExpectMessage(c.told);
        w->cmdCloseTank->click();
        prompter().VerifyDone();
        // Looks only for traces of her own closing. The case closed elsewhere leaves N1002 as the
        // closer and the deleted tank leaves no row, so both give 0 as well.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE Refnum = ? AND (CloseBy = "
                                       "'N1001' OR ConsumedHours IS NOT NULL)"),
                        {slip}),
                  0);
    }
}

// While she confirms switching the pipe off, another station switches it off and on again or corrects its starting
// time, or switches it off; while she confirms switching it on, another station switches it on.
TEST_P(OxygenAnswerMeanwhile, PipeSwitchesOnlyAsTheDialogShowedIt) {
    const QString onAgain =
        QStringLiteral("The pipe oxygen of this patient was switched on again, or its starting time "
                       "corrected, at another station after you were asked; it was not switched "
                       "off. Open it again to see its hours as they are now.");
    // The flag on says whether the pipe is running when the dialog opens, and so which question
    // she is asked. The text in meanwhile may hold several statements parted by a semicolon and a
    // space, and openAfter is the number of pipes left open.
    struct Case {
        const char* name;
        bool on;
        const char* meanwhile;
        QString told;
        qint64 openAfter;
    };
    // In the first two cases a pipe is still on when she answers, so looking at the status alone
    // would let her OFF through. Only the start differs: two hours ago when shown, then one minute
    // or three hours ago.
    const Case cases[] = {
        {"switched off and on again", true,
         "UPDATE STATION..tbOpenClosetank SET Status = 0 WHERE IDNum = '2612002'; INSERT INTO STATION..tbOpenClosetank "
         "(IDNum, ItemID, Status, OpenDate) VALUES ('2612002', 'OXPI', 1, DATEADD(minute, -1, GETDATE()))",
         onAgain, 1},
        {"its starting time corrected", true,
         "UPDATE STATION..tbOpenClosetank SET OpenDate = DATEADD(hour, -1, OpenDate) WHERE IDNum = '2612002'", onAgain,
         1},
        {"switched off", true, "UPDATE STATION..tbOpenClosetank SET Status = 0 WHERE IDNum = '2612002'",
         QStringLiteral("The pipe oxygen of this patient is already OFF."), 0},
        {"switched on", false,
         "INSERT INTO STATION..tbOpenClosetank (IDNum, ItemID, Status, OpenDate) VALUES ('2612002', 'OXPI', 1, "
         "GETDATE())",
         QStringLiteral("The pipe oxygen of this patient is already ON."), 1},
    };
    const auto other = db::Connection::OpenEmbedded(DataFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the patient's records so that a case sees nothing of the one before. Where the
        // pipe is to be on, one started two hours ago is then put in.
        other->Execute(QStringLiteral("DELETE FROM STATION..tbOpenClosetank WHERE IDNum = '2612002'"));
        if (c.on)
            other->Execute(QStringLiteral("INSERT INTO STATION..tbOpenClosetank (IDNum, ItemID, Status, OpenDate) "
                                          "VALUES ('2612002', 'OXPI', 1, DATEADD(hour, -2, GETDATE()))"));
        const QVariantMap answer = Pipe(QStringLiteral("2612002"), [&](frmPipe& d) {
            prompter().ExpectMessage(c.on ? QStringLiteral("Switch the pipe oxygen OFF for this patient?")
                                          : QStringLiteral("Switch the pipe oxygen ON for this patient?"),
                                     ui::Answer::Yes);
            AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QString(), [&] {
                for (const QString& statement : QString::fromLatin1(c.meanwhile).split(QStringLiteral("; ")))
                    other->Execute(statement);
            });
            prompter().ExpectMessage(c.told);
            // Called directly to get its result: false means that the answer switched nothing.
            EXPECT_FALSE(d.lblSave_Click());
        });
        prompter().VerifyDone();
        EXPECT_FALSE(answer.value(QStringLiteral("Switched")).toBool());
        EXPECT_EQ(OpenPipes(QStringLiteral("2612002")), c.openAfter);
        // The statements run meanwhile write no closer, so a row closed by N1001 could only come
        // from her own refused answer.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE IDNum = '2612002' AND "
                                       "CloseBy = 'N1001'")),
                  0);
    }
}

const QString kPipePatient = QStringLiteral("2612002");
const QString kPipeOnAgain = QStringLiteral("The pipe oxygen of this patient was switched on again, or its starting "
                                            "time corrected, at another station after you were asked; it was not "
                                            "switched off. Open it again to see its hours as they are now.");
// Both stations count their rounds by this, and the last check of the test that starts them
// expects as many closings by station A.
constexpr int kPipeRounds = 3;

// Two real stations on one patient's pipe, each round: both show the pipe that is on; station A switches it off and
// on again, ten minutes later each round, while station B's nurse validates her switching it off.
TEST_P(OxygenAnswerMeanwhile, SwitchesThePipeAgainOrIsAskedToSwitchItOff) {
    // This is one station's half of the test and does nothing in an ordinary run. The name must be
    // the same as the one handed to two_stations::Run below.
    if (!two_stations::IsStation(QStringLiteral("pipe switched again"))) GTEST_SKIP() << "run by the two-station tests";
    ConnectWorkstation(two_stations::Folder());
    modGlobals::lookup::ResetLookupState();
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    modGlobals::LoadHospitalSettings();
    const bool switches = two_stations::Station() == QLatin1String("A");
    // The reference is taken before ownership moves to ui::SetPrompter. Moving the pointer leaves
    // the object where it is, so nurse stays good until the scripted prompter is put back at the
    // end.
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= kPipeRounds; ++round) {
        nurse.told.clear();
        const QString shownAt = QStringLiteral("shown%1").arg(round),
                      switchedAt = QStringLiteral("switched%1").arg(round);
        QString shown;
        // These tell whether the dialog got as far as the two meeting points. If it did not, the
        // meeting is made up for after the dialog, so that the other station is not left waiting.
        bool met = false, validated = false;
        const auto showAndMeet = [&](frmPipe& d) {
            // The start is noted before the meeting. Station A switches only after both have met
            // here, so both have read the same pipe.
            shown = d.txtStart->text();
            met = true;
            two_stations::Meet(shownAt);
        };
        // The nurse answers the dialog's question and validates; true when the pipe was switched.
        const auto switchPipe = [&](const QString& nurseId, const QString& code,
                                    const std::function<void(frmPipe&)>& first,
                                    const std::function<void()>& whileValidating) {
            bool switched = false;
            Pipe(
                kPipePatient,
                [&](frmPipe& d) {
                    if (first) first(d);
                    AnswerUserValidation(nurse, nurseId, code, QString(), whileValidating);
                    switched = d.lblSave_Click();
                },
                &nurse);
            return switched;
        };
        if (switches) {
            // Gives each switching on a new start. The pipe first shown began two hours before the
            // fixed time; round 1 starts it anew at 10 minutes past, round 2 at 20 and round 3 at
            // 30. What B was shown is thus out of date whenever she answers.
            db::clock::Fix(FixedNow().addSecs(600 * round));
            EXPECT_TRUE(switchPipe(QStringLiteral("N1001"), QStringLiteral("nurse1"), showAndMeet, {}))
                << "round " << round << ": not switched off";
            EXPECT_TRUE(switchPipe(QStringLiteral("N1001"), QStringLiteral("nurse1"), {}, {}))
                << "round " << round << ": not switched on";
            if (!met) two_stations::Meet(shownAt);
            // Reached only after the pipe has been switched off and on, which lets station B's
            // validation go on.
            two_stations::Meet(switchedAt);
        } else {
            // Station B shows the pipe, meets A, and then stays in the validation until A has
            // finished both switches. Her save therefore comes after the change. The result is not
            // checked here; the starting test judges it by what she was told and by the records.
            switchPipe(QStringLiteral("N1002"), QStringLiteral("nurse2"), showAndMeet, [&] {
                validated = true;
                two_stations::Meet(switchedAt);
            });
            if (!met) two_stations::Meet(shownAt);
            if (!validated) two_stations::Meet(switchedAt);
        }
        // Drops answers that were queued but not used, so that they do not answer the next round's
        // prompts.
        nurse.ClearPending();
        two_stations::Report(round, nurse.told, shown);
        // Holds both until the round is over. Otherwise A could switch the pipe for the next round
        // while B is still finishing this one.
        two_stations::Meet(QStringLiteral("closed%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Every round station B was shown the pipe station A then switched off and on again: B's answer switches nothing and
// she is told so; the pipe A switched on stays on.
TEST_P(OxygenAnswerMeanwhile, APipeSwitchedOnAgainAtAnotherStationIsNotSwitchedOffByHerAnswer) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbOpenClosetank (IDNum, ItemID, Status, OpenDate) VALUES (?, "
                                "'OXPI', 1, ?)"),
                 {kPipePatient, FixedNow().addSecs(-2 * 3600)});
    // The stations are started on the same road as this test and with the pipe already on file,
    // since round 1 begins by showing it.
    const two_stations::Rounds rounds = two_stations::Run(
        QStringLiteral("pipe switched again"),
        OnThisRoad(QStringLiteral("OxygenAnswerMeanwhile.SwitchesThePipeAgainOrIsAskedToSwitchItOff")),
        WorkstationEnvironment(), DataFolder());
    for (int round = 1; round <= kPipeRounds; ++round) {
        const auto& told = rounds.told[static_cast<size_t>(round)];
        const auto& saw = rounds.saw[static_cast<size_t>(round)];
        // Comes before the comparison because two empty texts would be equal too. In these pairs 0
        // is station A and 1 is station B.
        EXPECT_FALSE(saw[1].isEmpty()) << "round " << round << "\n" << rounds.output.toStdString();
        EXPECT_EQ(saw[0], saw[1]) << "round " << round;
        EXPECT_TRUE(told[0].isEmpty()) << "round " << round << ": A was told " << told[0].toStdString();
        EXPECT_EQ(told[1], kPipeOnAgain) << "round " << round;
    }
    EXPECT_EQ(OpenPipes(kPipePatient), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE IDNum = ? AND CloseBy = "
                                   "'N1002'"),
                    {kPipePatient}),
              0);
    // A closes the pipe put in above and the ones it opened in rounds 1 and 2, which makes three.
    // The one opened in round 3 is the single pipe still on.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE IDNum = ? AND CloseBy = "
                                   "'N1001'"),
                    {kPipePatient}),
              kPipeRounds);
}

// A derived fixture is a suite of its own in GoogleTest, so the line for OxygenTankTest does not
// run these tests; both are needed.
INSTANTIATE_TEST_SUITE_P(Roads, OxygenAnswerMeanwhile, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

INSTANTIATE_TEST_SUITE_P(Roads, OxygenTankTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

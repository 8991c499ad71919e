// Take-home medicines: typed into the request engine's take-home layout, sent as one request per complete row in one
// transaction after the doctor and the nurse are asked, listed with their status, and revoked while still pending.
#include "PharmacyFixture.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "core/Lookup.h"
#include "pharmacy/MedicationWindows.h"
#include "pharmacy/frmHomeMeds.h"
#include "platform/ui/ChangedElsewhere.h"

#include <QPushButton>

using pharmacy::Role;

namespace {

// Drives the take-home window through its own handlers and then reads the outcome back from the
// station tables. The answers to questions and messages are queued on the prompter before the
// click, because the window asks them while the click handler is still running. Tests then compare
// the grid, the list, the request table, the communication file and the station log, since a save
// or a revocation touches several of them.
class TakeHomeTest : public PharmacyTest {
protected:
    // The base fixture comes up first and the windows are registered on top of it; TearDown goes
    // the other way round.
    void SetUp() override {
        PharmacyTest::SetUp();
        pharmacy::RegisterMedicationWindows();
    }
    void TearDown() override {
        // The registrations are taken out by name so that they do not carry over into the next
        // test of the same process.
        for (const char* name : {"frmAdministeredMeds", "frmHomeMeds"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        PharmacyTest::TearDown();
    }
    // The window is loaded but not shown, which is enough for tests that call its handlers
    // directly. Those that click with gestures show it first. The caller owns the window.
    std::unique_ptr<frmHomeMeds> Window() {
        auto w = std::make_unique<frmHomeMeds>();
        w->Form_Load();
        return w;
    }
    // Furosemide twice a day for three days, omeprazole once a day, typed as the nurse types them.
    std::unique_ptr<frmHomeMeds> TwoMedicines() {
        auto w = Window();
        // Five entries fill one row, in the order the grid's cursor moves: code, frequency,
        // quantity, remarks and the closing N. Ten entries therefore make two rows, and a change
        // to the column order or to the number of typed columns has to be followed here.
        for (const char* typed : {"10014", "BID", "6", "AFTER MEALS", "N", "10011", "OD", "3", "", "N"})
            Type(w.get(), QLatin1String(typed));
        return w;
    }
    // One stored request together with its copy on the communication file: status comes from the
    // take-home table, commStatus from the other.
    struct Request {
        QString item, freq, stat, remarks, user, doctor, status, commStatus;
        double quantity, amount;
    };
    std::vector<Request> Requests() {
        std::vector<Request> rows;
        // The join returns a request only when both tables hold it, so a size of 2 also shows that
        // both were copied to the communication file. SQL given to Inspect names a table with one
        // dot, while Execute, Count and Text use the two-dot form; keep each form with its call.
        for (db::Recordset rs = Db().Inspect(QStringLiteral(
                 "SELECT h.ITEMID, h.FREQUENCYID, h.STAT, h.REMARKS, h.USERID, h.DOCTORID, h.RECORDSTATUS, "
                 "c.RecordStatus, h.QUANTITY, h.AMOUNT FROM STATION.TBNURSEHOMEMEDS h JOIN "
                 "STATION.tbNurseCommunicationFile c ON c.RequestNum = h.REQUESTNUM WHERE h.IDNUM = '2612001' "
                 "ORDER BY h.REQUESTNUM"));
             !rs.Eof(); rs.MoveNext()) {
            Request r;
            // The pointers stand in the order of the first eight selected columns, from Fields(0)
            // into item to Fields(7) into commStatus. A column added among them shifts the loop
            // bound and the indexes 8 and 9 below.
            QString* texts[] = {&r.item, &r.freq, &r.stat, &r.remarks, &r.user, &r.doctor, &r.status, &r.commStatus};
            for (int i = 0; i < 8; ++i)
                *texts[i] = rs.Fields(i).Text();
            r.quantity = rs.Fields(8).Double();
            r.amount = rs.Fields(9).Double();
            rows.push_back(r);
        }
        return rows;
    }
    QString Text(const QString& sql, const db::Params& params = {}) { return Scalar(sql, params).toString(); }
    // Columns are counted from the right edge: 1 is the last column, the request number, and 2 is
    // the status beside it. With ten columns, for example, 1 reads column 9. Row 0 is the heading,
    // so requests start at row 1.
    static QString ListCell(frmHomeMeds* w, int row, int fromEnd) {
        return w->mshflexList->TextMatrix(row, w->mshflexList->Cols() - fromEnd);
    }
    // Picks the list's row and revokes it with the nurse's reason.
    void Revoke(frmHomeMeds* w, int row) {
        // The handler revokes the list's current row, so the row has to be picked before the
        // click.
        w->mshflexList->setCurrentCell(row, 1);
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this request?"), ui::Answer::Yes);
        // N1002 signs here while the requests are sent by N1001, so a stored user tells the one
        // who revoked from the one who sent.
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"),
                             QStringLiteral("PATIENT STAYS ONE MORE DAY"));
        w->cmdOption_Click();
        prompter().VerifyDone();
    }
};

TEST_F(TakeHomeTest, TheRequestMenuOpensTheTakeHomeWindowWhereTheHospitalAllowsIt) {
    Hospital(QStringLiteral("TakeHomeMeds"), 1);
    pharmacy::frmPharmacyRequest menu;
    menu.SetRevenue(QStringLiteral("PH"));
    menu.Form_Load();
    EXPECT_TRUE(menu.cmdRequest[2]->isEnabled());
    // The check runs inside cmdRequest_Click, while the window is open as a modal dialog. It has
    // to end with reject(), or the click would not return.
    prompter().ExpectModal<frmHomeMeds>([](frmHomeMeds& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Take Home Meds Request Entry"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(0, w.ColumnOf(Role::DosageCode)), QStringLiteral("Freq."));
        EXPECT_FALSE(w.mshflexList->isEnabled()); // no take-home request yet
        EXPECT_FALSE(w.cmdOption->isEnabled());
        w.reject();
    });
    menu.cmdRequest_Click(2);
    prompter().VerifyDone();

    // The menu reads the setting in Form_Load, so the same menu is loaded again to see the changed
    // value.
    Hospital(QStringLiteral("TakeHomeMeds"), 0);
    menu.Form_Load();
    EXPECT_FALSE(menu.cmdRequest[2]->isEnabled());
}

// The take-home save sends the medicines and prints nothing, so its button says only that, even where the hospital
// prints the other request windows' forms.
TEST_F(TakeHomeTest, TheSaveButtonReadsSaveWhereRequestFormsArePrinted) {
    Hospital(QStringLiteral("TakeHomeMeds"), 1);
    // The first setting makes the window reachable from the menu; this one turns on the printing
    // of request forms, the condition the button's text must not follow.
    Nursing(QStringLiteral("PrintPHCSRequest"), 1);
    pharmacy::frmPharmacyRequest menu;
    menu.SetRevenue(QStringLiteral("PH"));
    menu.Form_Load();
    gesture::Show(&menu);
    prompter().ExpectModal<frmHomeMeds>([](frmHomeMeds& w) {
        // The ampersand is Qt's mark for the shortcut key and is part of what text() returns.
        EXPECT_EQ(w.cmdMedOption[0]->text(), QStringLiteral("&Save"));
        w.reject();
    });
    gesture::Click(menu.cmdRequest[2]);
    prompter().VerifyDone();
}

// Enter in the box is the grid's, never a click on one of the window's buttons.
TEST_F(TakeHomeTest, EnterTypedIntoTheBoxEntersTheItem) {
    auto w = Window();
    w->show();
    w->txtEntry->setFocus();
    // The carriage return is the Enter key. It goes to the focused box as a key press, so the test
    // covers the window's own handling of Enter rather than a direct call of a handler.
    TypeKeys(w->txtEntry, QStringLiteral("10014\r"));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w.get(), 1, Role::Code), QStringLiteral("10014"));
    // The cursor having moved on to the frequency column shows that the code was accepted, not
    // just left standing in the cell.
    EXPECT_EQ(w->mshflexEntry->Col(), w->ColumnOf(Role::DosageCode));
}

TEST_F(TakeHomeTest, EveryCompleteRowIsSentAndTheGridStartsAfresh) {
    auto w = TwoMedicines();
    // The amount follows the quantity.
    EXPECT_EQ(Cell(w.get(), 1, Role::Amount), QStringLiteral("231"));
    // Queues the answers for the doctor and the nurse's sign-in; they come back below as doctor
    // 109 and user N1001 on the stored row.
    AnswerSave();
    prompter().ExpectMessage(QStringLiteral("2 take-home medicine request(s) sent to the pharmacy."));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    const auto rows = Requests();
    // A fatal check, because the lines below index rows[0] and rows[1].
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].item, QStringLiteral("10014"));
    EXPECT_EQ(rows[0].freq, QStringLiteral("BID"));
    EXPECT_EQ(rows[0].quantity, 6);
    EXPECT_EQ(rows[0].amount, 231);
    EXPECT_EQ(rows[0].remarks, QStringLiteral("AFTER MEALS"));
    EXPECT_EQ(rows[0].user, QStringLiteral("N1001"));
    EXPECT_EQ(rows[0].doctor, QStringLiteral("109"));
    EXPECT_EQ(rows[1].item, QStringLiteral("10011"));
    // A request just sent has an empty status in both tables. The word PENDING is the list's
    // reading of that, not a stored value.
    EXPECT_EQ(rows[1].status, QString());
    EXPECT_EQ(rows[1].commStatus, QString());
    // Both share the request's date and time.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT REQUESTDATE) FROM STATION..TBNURSEHOMEMEDS")), 1);
    // The window stays open on a fresh grid and the list shows both, pending.
    EXPECT_TRUE(Cell(w.get(), 1, Role::Code).isEmpty());
    // The heading row and two requests.
    EXPECT_EQ(w->mshflexList->Rows(), 3);
    EXPECT_EQ(ListCell(w.get(), 1, 2), QStringLiteral("PENDING"));
    // Saving again sends nothing twice.
    prompter().ExpectMessage(QStringLiteral("Please enter the medicines the patient takes home."));
    // No doctor or sign-in answer is queued this time: an empty grid has to be turned away before
    // either is asked.
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(TakeHomeTest, AFailedSaveSendsNothingAndKeepsTheRows) {
    auto w = TwoMedicines();
    // With its catalogue entry gone the procedure cannot be called, so the save fails at the
    // database, after the doctor and the nurse have answered, and not in one of the checks before
    // it.
    Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = 'Nurse_AppendHomeMeds'"));
    AnswerSave();
    // Only the closing sentences are expected here; how the message begins is checked afterwards
    // on the recorded text.
    prompter().ExpectMessageContaining(
        QStringLiteral("The take-home medicine requests were not saved. Your entries are kept on the screen."));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_TRUE(prompter().Messages().back().text.startsWith(QStringLiteral("Error While Saving Pharmacy Requests  ")));
    EXPECT_EQ(Requests().size(), 0u);
    // Counted apart from Requests(), whose join would not show a communication row left behind
    // without its take-home request.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IDNum = '2612001' "
                                   "AND ItemID IN ('10014', '10011')")),
              0);
    EXPECT_EQ(Cell(w.get(), 1, Role::Code), QStringLiteral("10014"));
}

// The nurse leaves the sign-in of a save by its Cancel: the take-home window asks in its own words, No sends
// nothing and the window stays open with her rows.
TEST_F(TakeHomeTest, ALeftSignInAsksInTheTakeHomeWindowsOwnWords) {
    auto w = TwoMedicines();
    gesture::Show(w.get());
    AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
    // The doctor is asked before the sign-in, so one answer is queued ahead of the cancelled
    // dialog.
    EscapeUserValidation(prompter());
    prompter().ExpectMessage(
        QStringLiteral("Entered request(s) will not be save! \r\nDo you want to save and send the request(s)?"),
        ui::Answer::No);
    gesture::Click(w->cmdMedOption[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Requests().size(), 0u);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Cell(w.get(), 1, Role::Code), QStringLiteral("10014"));
}

// A take-home request is not a ward request: medicines not yet administered on the ward do not hold it back.
TEST_F(TakeHomeTest, TheWardsNotYetAdministeredCheckDoesNotApply) {
    // Four requested and none administered leave medicine outstanding for the same item that is
    // typed below. Together with the setting this is the case the ward's check looks for, and the
    // test passes because no prompt appears.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNursePatientMedicines (IDNum, ItemID, RequestDate, "
                                "QtyRequested, QtyAdministered) VALUES ('2612001', '10014', GETDATE(), 4, 0)"));
    Nursing(QStringLiteral("ValidateUnusedMedClearance"), 1);
    auto w = Window();
    Type(w.get(), QStringLiteral("10014"));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w.get(), 1, Role::Code), QStringLiteral("10014"));
}

TEST_F(TakeHomeTest, AGenericNameHasNoPriceAndNoStockToCheck) {
    Hospital(QStringLiteral("Bygeneric"), 1);
    // Stock checking is switched on so that the quantity of 9999 below would have something to
    // fail against if the row were treated as a stocked item.
    StockChecked(true);
    auto w = Window();
    Type(w.get(), QStringLiteral("90004"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Description), QStringLiteral("FUROSEMIDE(DIURETIC)"));
    EXPECT_EQ(Cell(w.get(), 1, Role::GenericFlag), QStringLiteral("1"));
    Type(w.get(), QStringLiteral("OD"));
    Type(w.get(), QStringLiteral("9999"));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w.get(), 1, Role::Quantity), QStringLiteral("9999"));
    // Without a price the amount stays 0 whatever the quantity, here 9999.
    EXPECT_EQ(Cell(w.get(), 1, Role::Amount), QStringLiteral("0"));
}

TEST_F(TakeHomeTest, APendingRequestIsRevokedWithItsReasonAndOnlyOnce) {
    auto w = TwoMedicines();
    AnswerSave();
    prompter().ExpectMessage(QStringLiteral("2 take-home medicine request(s) sent to the pharmacy."));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    // The number is read from the list before the revocation, so that the later queries look for
    // this request and do not depend on its place in the list.
    const QString number = ListCell(w.get(), 1, 1);
    Revoke(w.get(), 1);
    // Joining the three columns checks status, user and station in one comparison; a missing or
    // wrong part makes the whole text differ.
    EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS + '|' + REVOKE_USERID + '|' + REVOKE_STATIONID FROM "
                                  "STATION..TBNURSEHOMEMEDS WHERE REQUESTNUM = ?"),
                   {number}),
              QStringLiteral("R|N1002|ICU"));
    // The request table keeps no reason: the station log of the same save does.
    EXPECT_EQ(Text(QStringLiteral("SELECT UserID + '|' + Remarks FROM STATION..tbStationLogs WHERE Idnum = '2612001' "
                                  "AND Remarks LIKE 'REVOKED TAKE HOME REQUEST:%'")),
              QStringLiteral("N1002|REVOKED TAKE HOME REQUEST:") + number + QStringLiteral(":PATIENT STAYS ONE MORE DAY"));
    // The copy on the communication file has to carry the same R, or the two tables would disagree
    // about the request.
    EXPECT_EQ(Text(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                   {number}),
              QStringLiteral("R"));
    EXPECT_EQ(ListCell(w.get(), 1, 2), QStringLiteral("REVOKED"));
    // Once revoked, the list refuses it.
    w->mshflexList->setCurrentCell(1, 1);
    prompter().ExpectMessage(QStringLiteral("You can only revoke pending requests."));
    // A double click on the list also starts a revocation. For a revoked row it stops at this
    // message, with neither the confirmation nor the sign-in asked.
    w->mshflexList_DblClick();
    prompter().VerifyDone();
}

// The hospital's station database may keep a take-home request on the take-home list alone, or copy it to the
// pharmacy's communication file as well, and its own procedure may mark a pending request with a status of its own
// ('P'): either way the nurse's revocation of a pending request is stored on the take-home list, and only there.
TEST_F(TakeHomeTest, APendingRequestIsRevokedWhereverTheStationDatabaseKeepsIt) {
    const struct {
        const char* name;
        bool onTheCommunicationFile;
        const char* storedStatus; // as the hospital's procedure keeps a pending request
    } cases[] = {{"on the take-home list and the communication file", true, ""},
                 {"on the take-home list alone", false, ""},
                 {"kept pending as 'P'", true, "P"},
                 {"kept pending as 'P' on the take-home list alone", false, "P"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Emptied before the window is created, so its list starts without the previous case's
        // request and holds exactly one after the save.
        Db().Inspect(QStringLiteral("DELETE FROM STATION.TBNURSEHOMEMEDS"));
        auto w = Window();
        for (const char* typed : {"10014", "BID", "6", "AFTER MEALS", "N"})
            Type(w.get(), QLatin1String(typed));
        gesture::Show(w.get());
        AnswerSave();
        prompter().ExpectMessage(QStringLiteral("1 take-home medicine request(s) sent to the pharmacy."));
        gesture::Click(w->cmdMedOption[0]);
        prompter().VerifyDone();
        ASSERT_EQ(w->mshflexList->Rows(), 2);
        const QString number = ListCell(w.get(), 1, 1);
        // With an empty number the delete and update below would match no request, and the case
        // would no longer test what its name says.
        ASSERT_FALSE(number.isEmpty());
        // The save has written to both tables; taking the copy away afterwards gives the state of
        // a database that keeps the take-home list alone.
        if (!k.onTheCommunicationFile)
            Db().Inspect(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ?"), {number});
        // The status is set after the save and the list is not refreshed by the test. A pending
        // mark that differs from the one first stored must still let the revocation through.
        Db().Inspect(QStringLiteral("UPDATE STATION.TBNURSEHOMEMEDS SET RECORDSTATUS = ? WHERE REQUESTNUM = ?"),
                     {QString::fromLatin1(k.storedStatus), number});
        gesture::ClickCell(w->mshflexList, 1, 1);
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this request?"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"),
                             QStringLiteral("DUPLICATE"));
        gesture::Click(w->cmdOption);
        prompter().VerifyDone();
        EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS + '|' + REVOKE_USERID + '|' + REVOKE_STATIONID FROM "
                                      "STATION..TBNURSEHOMEMEDS WHERE REQUESTNUM = ?"),
                       {number}),
                  QStringLiteral("R|N1002|ICU"));
        EXPECT_EQ(ListCell(w.get(), 1, 2), QStringLiteral("REVOKED"));
        // The log is not emptied between the cases. The count stays at 1 because the remark
        // carries the request's number.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = ?"),
                        {QStringLiteral("REVOKED TAKE HOME REQUEST:") + number + QStringLiteral(":DUPLICATE")}),
                  1);
    }
}

TEST_F(TakeHomeTest, ARequestTakenMeanwhileIsNotRevoked) {
    auto w = TwoMedicines();
    AnswerSave();
    prompter().ExpectMessage(QStringLiteral("2 take-home medicine request(s) sent to the pharmacy."));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    const QString number = ListCell(w.get(), 1, 1);

    // Revoked at another station while she signs her revocation: the revocation finds it no longer pending.
    w->mshflexList->setCurrentCell(1, 1);
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this request?"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"), QStringLiteral("DUPLICATE"),
                         [this, number] {
                             // Runs while the sign-in is open, after the confirmation and before
                             // anything is stored. N1001 is written as the one who revoked, so the
                             // check below can tell that N1002 did not overwrite it.
                             Db().Execute(QStringLiteral("UPDATE STATION..TBNURSEHOMEMEDS SET RECORDSTATUS = 'R', "
                                                         "REVOKE_USERID = 'N1001' WHERE REQUESTNUM = ?"),
                                          {number});
                         });
    prompter().ExpectMessage(QStringLiteral("The request ") + number +
                             QStringLiteral(" is no longer pending at the pharmacy and was not revoked."));
    w->cmdOption_Click();
    prompter().VerifyDone();
    EXPECT_EQ(Text(QStringLiteral("SELECT REVOKE_USERID FROM STATION..TBNURSEHOMEMEDS WHERE REQUESTNUM = ?"), {number}),
              QStringLiteral("N1001"));
    // The pattern ends in a wildcard because the reason follows the number. A revocation that was
    // refused must not leave a log row either.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE ?"),
                    {QStringLiteral("REVOKED TAKE HOME REQUEST:") + number + QStringLiteral("%")}),
              0);

    // Processed by the pharmacy: its own message, nothing changes.
    const QString other = ListCell(w.get(), 2, 1);
    // Processing is recorded on the communication file alone. The take-home row keeps its empty
    // status, so the list has to take PROCESSED from the other table.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', ProcessBy = "
                                "'PH001', ProcessDate = GETDATE() WHERE RequestNum = ?"),
                 {other});
    // The list shows what it last read, so it is loaded again to pick up the change made behind
    // it.
    w->LoadTakeHomeRequests();
    EXPECT_EQ(ListCell(w.get(), 2, 2), QStringLiteral("PROCESSED"));
    w->mshflexList->setCurrentCell(2, 1);
    // Neither a confirmation nor a sign-in is queued, so a processed request has to be refused
    // before both.
    prompter().ExpectMessageContaining(QStringLiteral("Item(s)/exam(s) requested has been processed By: PH001"));
    w->cmdOption_Click();
    prompter().VerifyDone();
    EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS FROM STATION..TBNURSEHOMEMEDS WHERE REQUESTNUM = ?"), {other}),
              QString());
}

TEST_F(TakeHomeTest, ARefusedValidationRevokesNothing) {
    auto w = TwoMedicines();
    AnswerSave();
    prompter().ExpectMessage(QStringLiteral("2 take-home medicine request(s) sent to the pharmacy."));
    w->cmdMedOption_Click(0);
    w->mshflexList->setCurrentCell(1, 1);
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this request?"), ui::Answer::Yes);
    RefuseUserValidation(prompter());
    // A sign-in that fails leads to a second question; No ends the attempt with the request still
    // pending.
    prompter().ExpectMessage(QStringLiteral("Request was not revoked. \r\nDo you want to revoke the request?"),
                             ui::Answer::No);
    w->cmdOption_Click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSEHOMEMEDS WHERE RECORDSTATUS = 'R'")), 0);
}

} // namespace

// She clicks her request; another window sends a newer one, which heads the list when she refreshes it: Revoke takes
// back the request she clicked, and the newer one stays pending.
TEST_F(TakeHomeTest, RevokeTakesTheRequestSheClickedThoughARefreshBroughtANewerOneOnTop) {
    // Sends one medicine from the given window; the five typed entries have to make exactly one
    // row, as the expected message counts one request.
    const auto send = [this](frmHomeMeds* window, std::initializer_list<const char*> typed) {
        for (const char* text : typed)
            Type(window, QLatin1String(text));
        AnswerSave();
        prompter().ExpectMessage(QStringLiteral("1 take-home medicine request(s) sent to the pharmacy."));
        window->cmdMedOption_Click(0);
        prompter().VerifyDone();
    };
    auto w = Window();
    send(w.get(), {"10014", "BID", "6", "AFTER MEALS", "N"});
    gesture::Show(w.get());
    const QString hers = ListCell(w.get(), 1, 1);
    gesture::ClickCell(w->mshflexList, 1, 1);
    ASSERT_TRUE(w->cmdOption->isEnabled());
    // The second window is a temporary that lives until this statement ends, long enough for the
    // whole send, and is gone before the first window is used again.
    send(Window().get(), {"10011", "OD", "3", "", "N"});
    const QString newest = Text(QStringLiteral("SELECT MAX(REQUESTNUM) FROM STATION..TBNURSEHOMEMEDS"));
    // Makes sure that a newer request really exists; otherwise the refresh would move nothing and
    // the test would prove nothing.
    ASSERT_NE(newest, hers);
    // The refresh puts the newest request in row 1 and pushes hers down. The selection has to
    // follow the request number: staying on row 1 would revoke the wrong request.
    gesture::Click(w->Command1);
    ASSERT_EQ(ListCell(w.get(), 1, 1), newest);
    // Rules out the heading row and no selection at all before the row is used to read a cell.
    ASSERT_GE(w->mshflexList->Row(), 1);
    EXPECT_EQ(ListCell(w.get(), w->mshflexList->Row(), 1), hers);
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this request?"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"), QStringLiteral("DUPLICATE"));
    gesture::Click(w->cmdOption);
    prompter().VerifyDone();
    EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS FROM STATION..TBNURSEHOMEMEDS WHERE REQUESTNUM = ?"), {hers}),
              QStringLiteral("R"));
    EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS FROM STATION..TBNURSEHOMEMEDS WHERE REQUESTNUM = ?"), {newest}),
              QString());
}

// Two workstations on one patient's take-home list: in every round station A sends a medicine, both read the list,
// pick the newest request and revoke it at the same moment.
const QString kTakeHomeRevocationShape = QStringLiteral("take-home revocation");

// Adds nothing to the fixture. Its name is part of the full test name that the two-station test
// below passes as text, so renaming the class or its test means changing that string too.
class TakeHomeStation : public TakeHomeTest {};

TEST_F(TakeHomeStation, RevokesTheNewestRequestARound) {
    // This test is the body of one workstation and does its work only in a process started for
    // that shape; in an ordinary run it is skipped.
    if (!two_stations::IsStation(kTakeHomeRevocationShape)) GTEST_SKIP() << "run by the two-station tests only";
    // The connection is switched before the lookups are reset, the user signs in and the window
    // loads, so that all of them work on the database both stations share.
    modGlobals::CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
    modGlobals::lookup::ResetLookupState();
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    auto w = Window();
    gesture::Show(w.get());
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    // The prompter's ownership passes to SetPrompter on the next line. This reference stays usable
    // until the old prompter is put back at the end.
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds && !HasFatalFailure(); ++round) {
        // One request is added a round, by station A. Station B goes straight to the meeting point
        // and waits there.
        if (two_stations::Station() == QLatin1String("A")) {
            for (const char* typed : {"10014", "BID", "6", "AFTER MEALS", "N"})
                Type(w.get(), QLatin1String(typed));
            AnswerRequestingDoctor(nurse, QStringLiteral("109"));
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
            gesture::Click(w->cmdMedOption[0]);
            // Drops whatever answers the save did not use, so that they cannot answer a question
            // of the revocation.
            nurse.ClearPending();
        }
        // The round number in the name keeps the meetings of different rounds apart. Past this
        // point the request is stored, so both refreshes find it at the top of the list.
        two_stations::Meet(QStringLiteral("sent%1").arg(round));
        gesture::Click(w->Command1);
        gesture::ClickCell(w->mshflexList, 1, 1);
        // Number and status with a space between; the other test cuts the number off at that
        // space.
        const QString shown = ListCell(w.get(), 1, 1) + u' ' + ListCell(w.get(), 1, 2);
        AnswerUserValidation(nurse, QStringLiteral("N1002"), QStringLiteral("nurse2"), QStringLiteral("DUPLICATE"));
        // Station A has been told that its request was sent. Cleared here, the report holds only
        // what the revocation said, and silence can stand for success.
        nurse.told.clear();
        // Everything slow is done before this meeting, so that the two clicks fall as close
        // together as possible.
        two_stations::Meet(QStringLiteral("picked%1").arg(round));
        gesture::Click(w->cmdOption);
        nurse.ClearPending();
        two_stations::Report(round, nurse.told, shown);
        // Holds both stations until each has finished, so A's next request cannot appear in a list
        // still being used for this round.
        two_stations::Meet(QStringLiteral("revoked%1").arg(round));
    }
    // Puts the fixture's own prompter back and lets go of the recording one, after which the
    // reference above must not be used.
    ui::SetPrompter(std::move(scripted));
}

class TakeHomeAtTwoStations : public TakeHomeTest {};

// Both pick the same pending request: one revokes it and is told nothing, the other is told it was not revoked
// (no longer pending, or revoked already); each request is revoked once, with one station-log row.
TEST_F(TakeHomeAtTwoStations, ARequestIsRevokedOnceAndTheOtherStationIsToldSo) {
    const two_stations::Rounds rounds =
        two_stations::Run(kTakeHomeRevocationShape, QStringLiteral("TakeHomeStation.RevokesTheNewestRequestARound"),
                          WorkstationEnvironment(), DataFolder());
    QStringList numbers;
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        // Rounds count from 1 and index the results directly; inside a round, entry 0 is station A
        // and entry 1 is station B.
        const auto& told = rounds.told[static_cast<size_t>(round)];
        const auto& saw = rounds.saw[static_cast<size_t>(round)];
        EXPECT_EQ(saw[0], saw[1]) << "round " << round << ": both picked the same pending request";
        const QString number = saw[0].section(u' ', 0, 0);
        EXPECT_TRUE(saw[0].endsWith(QStringLiteral(" PENDING"))) << saw[0].toStdString();
        numbers << number;
        // Exactly one silent station is the correct outcome: 2 would mean that both believe they
        // revoked the request, 0 that neither did.
        const int quiet = int(told[0].isEmpty()) + int(told[1].isEmpty());
        const QString refused = told[0].isEmpty() ? told[1] : told[0];
        EXPECT_EQ(quiet, 1) << "round " << round << ": A told \"" << told[0].toStdString() << "\", B told \""
                            << told[1].toStdString() << "\"\n" << rounds.output.toStdString();
        // Which wording the loser gets depends on timing. If the other revocation is stored while
        // she is already signing, the request is no longer pending; if it was there before her
        // click was checked, she is told who revoked it. Both stations sign as N1002.
        EXPECT_TRUE(refused == QStringLiteral("The request ") + number +
                                   QStringLiteral(" is no longer pending at the pharmacy and was not revoked.") ||
                    refused.startsWith(QStringLiteral("Item(s)/exam(s) requested has been revoked By: N1002")))
            << "round " << round << ": " << refused.toStdString();
    }
    numbers.removeDuplicates();
    // As many different numbers as rounds shows that every round worked on a request of its own.
    ASSERT_EQ(numbers.size(), two_stations::kRounds) << rounds.output.toStdString();
    for (const QString& number : numbers) {
        EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS FROM STATION..TBNURSEHOMEMEDS WHERE REQUESTNUM = ?"),
                       {number}),
                  QStringLiteral("R"));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = ?"),
                        {QStringLiteral("REVOKED TAKE HOME REQUEST:") + number + QStringLiteral(":DUPLICATE")}),
                  1);
    }
}

// The pharmacy changes the request while she signs the revocation: the request she was asked about is no longer what
// the list showed, so nothing is revoked, she is told so plainly, and the list shows the request as it is now.
TEST_F(TakeHomeTest, ARequestChangedWhileSheSignsIsNotRevoked) {
    auto w = TwoMedicines();
    AnswerSave();
    prompter().ExpectMessage(QStringLiteral("2 take-home medicine request(s) sent to the pharmacy."));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    gesture::Show(w.get());
    const QString number = ListCell(w.get(), 1, 1);
    // Kept for the end of the test, where the list must no longer show this quantity.
    const QString quantity =
        Text(QStringLiteral("SELECT QUANTITY FROM STATION..TBNURSEHOMEMEDS WHERE REQUESTNUM = ?"), {number});
    // A connection of its own to the same data, so the change arrives as it would from another
    // workstation and not through the window's connection.
    std::unique_ptr<db::Connection> pharmacy = db::Connection::OpenEmbedded(DataFolder());
    gesture::ClickCell(w->mshflexList, 1, 1);
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this request?"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"), QStringLiteral("DUPLICATE"),
                         [&] {
                             // Adds 4 to the quantity, so 3 becomes 7 or 6 becomes 10, and leaves
                             // the status alone. The request is still pending, so a check of the
                             // status by itself would not notice the change.
                             pharmacy->Execute(QStringLiteral("UPDATE STATION..TBNURSEHOMEMEDS SET QUANTITY = "
                                                              "QUANTITY + 4 WHERE REQUESTNUM = ?"),
                                               {number});
                         });
    // The expected text comes from the shared helper, so the test follows its wording and fixes
    // just the subject and the kind of action.
    prompter().ExpectMessage(ui::ChangedBeforeItWentText(QStringLiteral("this take-home request"), ui::Gone::Revoked));
    gesture::Click(w->cmdOption);
    prompter().VerifyDone();
    EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS FROM STATION..TBNURSEHOMEMEDS WHERE REQUESTNUM = ?"), {number}),
              QString());
    EXPECT_EQ(Text(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                   {number}),
              QString());
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'REVOKED TAKE HOME%'")),
        0);
    // The row has to be the same request before its cells are compared with the earlier values.
    ASSERT_EQ(ListCell(w.get(), 1, 1), number);
    // Column 4, counted from the left, holds the quantity. The test does not press the refresh
    // button, so the window has to reload the list itself after refusing.
    EXPECT_NE(w->mshflexList->TextMatrix(1, 4), quantity) << "the list shows the request as it is now";
    EXPECT_EQ(ListCell(w.get(), 1, 2), QStringLiteral("PENDING"));
}

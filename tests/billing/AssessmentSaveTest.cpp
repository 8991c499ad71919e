// Saving an assessment under one number in one transaction, its slip, the reprint and the revocation.
#include "AssessmentFixture.h"
#include "ServerRoad.h"
#include "Golden.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "shell/frmReportMedicationsheet.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class AssessmentSaveTest : public server_road::OnEachRoad<AssessmentTest> {
protected:
    // The base set-up runs first, and the settings and counters written after it replace whatever
    // it left. Both hospital settings are on here; a test that needs one off sets it back itself,
    // as the one without a slip does.
    void SetUp() override {
        AssessmentTest::SetUp();
        Hospital(QStringLiteral("IsShowAmount"), 1);
        Hospital(QStringLiteral("IsPrintChargeSlip"), 1);
        // ChargeSlip starts at 4521, IChargeslip at 70 and AssessNum at 880. A save issues the
        // value it finds and leaves the next one, so the tests below expect C4521Q, IC20000000070
        // or IC880, and a counter one higher.
        SetCounter(4521, 70, 880);
        // With a blank format the number is not padded: 880 becomes IC880. With "000000" it would
        // be IC000880, and the numbers written out in the tests below would not match.
        Setting(QStringLiteral("CSlipFormat"), QString());
    }
    // A ventilator day, two catheters and oxygen read off a tank.
    frmCashAssessment* ThreeRows() {
        // Fills rows 1 to 3 and saves nothing. Tests rely on this order, such as the oxygen being
        // in row 3, and on the totals: two catheters come to 290 and the oxygen to 1150.
        frmCashAssessment* w = OpenCash();
        Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
        Type(w, QStringLiteral("1"));
        Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"));
        Type(w, QStringLiteral("2"));
        Item(w, QStringLiteral("OX"), QStringLiteral("OXTK"));
        // The question and the reading window come up while the quantity is being typed, so both
        // answers are queued before that call. Queued later, they would find the windows already
        // asked for.
        prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::Yes);
        prompter().ExpectModal<frmPSIReading>([](frmPSIReading& d) {
            d.txtTank->setText(QStringLiteral("T-200"));
            // Text set from code presses no Enter, so the look-up of the tank is called directly,
            // before the readings are filled in. From 2000 down to 1750 the reading has fallen by
            // 250.
            d.LookUpTank();
            d.txtInitialReading->setText(QStringLiteral("2000"));
            d.txtLastReading->setText(QStringLiteral("1750"));
            d.lblExit_Click(1);
        });
        Type(w, QStringLiteral("1"));
        prompter().VerifyDone();
        return w;
    }
    // Queues the answers a cash save asks for, in the order it asks: the confirmation, then the
    // sign-in. It must run before the click, because the click does not return until the windows
    // are answered. N1001 is the user the saved rows then carry.
    void AnswerSave() {
        prompter().ExpectMessage(kConfirmAssessment, ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    }
    // A ventilator day saved.
    frmCashAssessment* OneItemSaved() {
        // The window comes back with its entry grid already saved. With the counters of the set-up
        // the item is stored under IC880, and the last check proves that the save asked both of
        // its questions.
        frmCashAssessment* w = OpenCash();
        Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
        Type(w, QStringLiteral("1"));
        AnswerSave();
        w->Command1[0]->click();
        prompter().VerifyDone();
        return w;
    }
    // The same, and its line clicked in the list.
    frmCashAssessment* OneItemSavedAndClicked() {
        // Reprint and revocation work on the line chosen in the list, so the saved item must be
        // clicked before either button is used.
        frmCashAssessment* w = OneItemSaved();
        ClickListLine(w, 1);
        return w;
    }
    // A column name cannot be a bound value, so it is put into the text of the statement. Callers
    // pass fixed names of the counter columns.
    qint64 Counter(const char* column) {
        return Count(QStringLiteral("SELECT %1 FROM STATION..tbICUChargeSlip").arg(QLatin1String(column)));
    }
    qint64 Assessed(const QString& refNum) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = ?"), {refNum});
    }
};

TEST_P(AssessmentSaveTest, CashSaveWritesEveryRowUnderOneNumberAndPrintsTheSlip) {
    frmCashAssessment* w = ThreeRows();
    AnswerSave();
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(w->AssessmentNumber, QStringLiteral("IC880"));
    // The number issued is the one the counter held before the save: IC880 goes out and 881 waits
    // for the next. The charge-slip counter stays at 4521, as this window does not draw from it
    // with these settings.
    EXPECT_EQ(Counter("AssessNum"), 881);
    EXPECT_EQ(Counter("ChargeSlip"), 4521);
    EXPECT_EQ(Assessed(QStringLiteral("IC880")), 3);
    // An empty RecordStatus and a null ORNumber are the mark of an open item. Later tests turn
    // these same columns to 'R' for a revoked item and to a receipt number for a paid one.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'IC880' AND "
                                   "IDNum = '2612004' AND HospNum = '00100004' AND AssessmentType = 'IC' AND "
                                   "RevenueID = 'CS' AND ItemID = 'CSR02' AND Quantity = '2' AND Amount = 290 AND "
                                   "UserID = 'N1001' AND RecordStatus = '' AND ORNumber IS NULL")),
              1);
    // The oxygen goes into two tables, as a charge among the three above and as a tank reading
    // here. Both carry the same RefNum, so they can be matched.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseOxygenMonitoring WHERE RefNum = 'IC880' AND "
                                   "IDNum = '2612004' AND ItemID = 'OXTK' AND TankNum = 'T-200' AND Amount = 1150")),
              1);
    // One date for the whole assessment.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT AssessDate) FROM STATION..tbCashAssessment WHERE RefNum = "
                                   "'IC880'")),
              1);
    // The window is empty again and lists what was saved.
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
    // Two rows are the heading and one blank row ready for typing.
    EXPECT_TRUE(Cell(w, 1, AssessmentFrame::colDept).isEmpty());
    EXPECT_TRUE(w->mshflexList->isEnabled());
    // Column 6 of the list is the assessment number and column 11 its state. The state reads Open
    // here, Given once the cashier has the item, and REVOKED after a revocation.
    EXPECT_EQ(w->mshflexList->TextMatrix(1, 6), QStringLiteral("IC880"));
    EXPECT_EQ(w->mshflexList->TextMatrix(1, 11), QStringLiteral("Open"));
    // Dated as the station shows a date and time.
    EXPECT_EQ(w->mshflexList->TextMatrix(1, AssessmentFrame::listDate), text::FormatDateTime(modGlobals::ServerNow));
    // The slip of this number alone.
    report::Report* slip = OpenSlip();
    // The slip is dereferenced below, so a missing one has to stop the test here. The same goes
    // for the count of values, which guards the fixed positions read after it.
    ASSERT_NE(slip, nullptr);
    const QStringList values = Values(*slip);
    ASSERT_EQ(values.size(), 17);
    EXPECT_EQ(values[0], QStringLiteral("IC880"));
    EXPECT_EQ(values[3], QStringLiteral("58 / F"));
    // The name comes from the global that the sign-in filled, so the slip must show the person who
    // signed this save.
    EXPECT_EQ(values[13], QStringLiteral("(N1001) ") + modGlobals::ValidatedUserName);
    EXPECT_EQ(values[15], QStringLiteral("ORIGINAL COPY"));
    // The slip prints from this table, one row to an item, so three items need three rows under
    // the number.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbICUAssessPrint WHERE RefNum = 'IC880'")), 3);
    ExpectGolden(QStringLiteral("billing/golden/Assessment_Slip_BlankForm.txt"), FirstPage(*slip));
}

// The number's forms by the station's slip settings.
TEST_P(AssessmentSaveTest, NumberFormsBySlipSettings) {
    // The first three fields are the settings: CSlipFormat, the FifteenCSlipFormat switch and
    // BirCSlipFormat. The last two are what must follow: the number issued and the counter column
    // that moves. In the first case the switch is on but its format is blank, so the ordinary
    // counter is still used. In the last, 70 is padded to ten digits after IC2, giving
    // IC20000000070.
    struct Case {
        const char* format;
        bool fifteen;
        const char* bir;
        const char* number;
        const char* advanced;
    } cases[] = {
        {"", true, "", "IC880", "AssessNum"},
        {"000000", false, "", "IC000880", "AssessNum"},
        {"000000", true, "0000000000", "IC20000000070", "IChargeslip"},
    };
    for (const Case& c : cases) {
        // Each save moves a counter, so both the counters and all three settings are written anew
        // in every pass. Without that the second case would start from 881.
        SetCounter(4521, 70, 880);
        Setting(QStringLiteral("CSlipFormat"), QString::fromLatin1(c.format));
        Switch(QStringLiteral("FifteenCSlipFormat"), c.fifteen);
        Setting(QStringLiteral("BirCSlipFormat"), QString::fromLatin1(c.bir));
        frmCashAssessment* w = OneItemSaved();
        EXPECT_EQ(w->AssessmentNumber, QString::fromLatin1(c.number));
        // Comparing through QByteArray compares the letters; two plain char pointers would compare
        // addresses. AssessNum must go from 880 to 881, or IChargeslip from 70 to 71.
        EXPECT_EQ(Counter(c.advanced), QByteArray(c.advanced) == "AssessNum" ? 881 : 71) << c.number;
        // The windows of this pass are dropped, so the next case works in a new one and not in one
        // opened under the earlier settings.
        ui::Forms::DestroyAll();
    }
}

// What the save refuses before anything is asked or written.
TEST_P(AssessmentSaveTest, SaveRefusals) {
    // The steps build on one grid, each mending what the last refusal named, so their order
    // matters. Only the last attempt gets as far as the confirmation, which is why the earlier
    // ones queue a single message.
    frmCashAssessment* w = OpenCash();
    prompter().ExpectMessage(QStringLiteral("Can't save a blank assessment. Please enter a charge first."));
    w->Command1[0]->click();

    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    // The item was chosen in the usual way and just its quantity is emptied. The refusal names the
    // item by its description, not by the code MVEN.
    w->SetCell(1, AssessmentFrame::colQty, QString());
    prompter().ExpectMessage(QStringLiteral("Please enter quantity to request for Mechanical Ventilator per day."));
    w->Command1[0]->click();

    // A row begun but not priced is named, not silently left off.
    w->SetCell(1, AssessmentFrame::colQty, QStringLiteral("1"));
    // Row 1 is complete again, so the department alone in row 2 is what stops the save. The
    // message counts rows as the grid does, with the heading as row 0.
    w->SetCell(2, AssessmentFrame::colDept, QStringLiteral("CS"));
    prompter().ExpectMessage(
        QStringLiteral("The assessment of row 2 is not complete: enter its quantity and price, or delete the row."));
    w->Command1[0]->click();

    // The nurse gives up at the validation: nothing written.
    w->SetCell(2, AssessmentFrame::colDept, QString());
    prompter().ExpectMessage(kConfirmAssessment, ui::Answer::Yes);
    // Leaving the sign-in does not end the save at once. A second question follows, and its No is
    // what gives the save up.
    EscapeUserValidation(prompter());
    prompter().ExpectMessage(QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to save "
                                            "these Charge(s)?"),
                             ui::Answer::No);
    w->Command1[0]->click();
    prompter().VerifyDone();
    // The counter still holds 880, so an abandoned save uses up no number. The rows are searched
    // by the prefix IC, as there is no issued number to look for, and the typed item is still in
    // the grid.
    EXPECT_EQ(Counter("AssessNum"), 880);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum LIKE 'IC%'")), 0);
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QStringLiteral("MVEN"));
}

// A failure halfway leaves nothing: no row, no tank reading, no number used; the grid stays for another try.
TEST_P(AssessmentSaveTest, AFailureWritesNothing) {
    // The grid is filled while the table still exists, so it is the save that meets the missing
    // one. The charges and the tank reading belong to one transaction, and a failure on the
    // reading must take the charges back too.
    frmCashAssessment* w = ThreeRows();
    Db().Execute(QStringLiteral("ALTER TABLE STATION..tbNurseOxygenMonitoring RENAME TO tbNurseOxygenMonitoringGone"));
    AnswerSave();
    prompter().ExpectRefusal(QStringLiteral("tbNurseOxygenMonitoring"));
    w->Command1[0]->click();
    prompter().VerifyDone();
    // The table gets its name back before the second try, which would otherwise fail in the same
    // way.
    Db().Execute(QStringLiteral("ALTER TABLE STATION..tbNurseOxygenMonitoringGone RENAME TO tbNurseOxygenMonitoring"));
    // With the counter still at 880 the second try is given IC880 again, and that is the number
    // its three rows are looked up under.
    EXPECT_EQ(Counter("AssessNum"), 880);
    EXPECT_EQ(Assessed(QStringLiteral("IC880")), 0);
    EXPECT_EQ(Cell(w, 3, AssessmentFrame::colCode), QStringLiteral("OXTK"));
    EXPECT_EQ(OpenSlip(), nullptr);
    // Another try saves it whole.
    AnswerSave();
    // Nothing is typed again: the rows left in the grid by the failed save are enough for this
    // one. The confirmation and the sign-in are asked afresh.
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Assessed(QStringLiteral("IC880")), 3);
}

TEST_P(AssessmentSaveTest, NoSlipWhereTheHospitalPrintsNone) {
    // This replaces the 1 written by the set-up. The saved row is checked before the slip, since a
    // save that failed would leave no slip either.
    Hospital(QStringLiteral("IsPrintChargeSlip"), 0);
    OneItemSaved();
    EXPECT_EQ(Assessed(QStringLiteral("IC880")), 1);
    EXPECT_EQ(OpenSlip(), nullptr);
}

// Reprint and revocation of a saved assessment's item.
TEST_P(AssessmentSaveTest, ReprintAndRevoke) {
    frmCashAssessment* w = ThreeRows();
    AnswerSave();
    w->Command1[0]->click();
    // The slip shown by the save is closed here, so the one found after the reprint can only be
    // the reprint.
    ui::Forms::Unload(ui::Forms::Find<frmReportViewer>());
    ClickListLine(w, 1);
    ASSERT_TRUE(w->cmdOption[0]->isEnabled());

    // A reprint asks for a sign-in of its own, with no confirmation before it, and another nurse
    // than the one who saved may give it.
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    w->cmdOption[0]->click();
    prompter().VerifyDone();
    report::Report* slip = OpenSlip();
    ASSERT_NE(slip, nullptr);
    // Reading with value() gives an empty text when the position does not exist, so a shorter list
    // fails the comparison and needs no check of its size.
    EXPECT_EQ(Values(*slip).value(15), QStringLiteral("REPRINTED COPY"));
    EXPECT_EQ(Values(*slip).value(0), QStringLiteral("IC880"));
    ui::Forms::Unload(ui::Forms::Find<frmReportViewer>());

    // A nurse without the right is refused; the head nurse revokes.
    const QString key = w->mshflexList->TextMatrix(1, 1);
    // The right is judged by who signs, after the sign-in has been accepted: N1001 is known to the
    // station and still refused. The last text is the reason, which a successful revocation stores
    // in RevokeRemarks.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("Wrong item"));
    prompter().ExpectMessage(QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)."));
    w->cmdOption[1]->click();
    AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"), QStringLiteral("Wrong item"));
    // The line is not clicked again, so the refused attempt must have left the item chosen.
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    // A revocation keeps the row and marks it, with the user and the reason beside the mark. The
    // key finds this one item, as the other two share its RefNum.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE AssessID = ? AND "
                                   "RecordStatus = 'R' AND RevokedBy = 'HN2001' AND RevokeRemarks = 'Wrong item'"),
                    {key}),
              1);
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
    // The item may stand on another line once the list has been loaded again, so it is found by
    // its key. The search starts below the heading, and -1 for an item not found is caught by the
    // check that follows.
    const int row = [&] {
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, 1) == key) return r;
        return -1;
    }();
    ASSERT_GT(row, 0);
    EXPECT_EQ(w->mshflexList->TextMatrix(row, 11), QStringLiteral("REVOKED"));

    // A revoked item is neither reprinted nor revoked again.
    ClickListLine(w, row);
    prompter().ExpectMessage(QStringLiteral("Can't reprint this asssessment. It is already been REVOKED."));
    // No sign-in is queued, because the state of the item is checked before anyone is asked to
    // sign. A click on a disabled button does nothing in Qt, so the message also shows that the
    // reprint button is enabled on a revoked line.
    w->cmdOption[0]->click();
    prompter().ExpectMessage(QStringLiteral("Can't revoke this Assessment. It is already been REVOKED."));
    // A double-click on the line is a second way to a revocation, and it meets the same refusal.
    DoubleClickListLine(w, row);
    prompter().VerifyDone();
    // The slip now leaves the revoked item off.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'IC880' AND "
                                   "RecordStatus = ''")),
              2);
}

// Another station changes the item while she signs its revocation: the item she was asked about is no longer what the
// list showed, so nothing is revoked, she is told so plainly, and the list shows the item as it is now.
TEST_P(AssessmentSaveTest, AnItemChangedWhileSheSignsIsNotRevoked) {
    frmCashAssessment* w = OneItemSavedAndClicked();
    const QString key = w->mshflexList->TextMatrix(1, AssessmentFrame::listKey);
    // The other station has a connection of its own to the same data, so its change does not pass
    // through the window under test.
    std::unique_ptr<db::Connection> otherStation = db::Connection::OpenEmbedded(DataFolder());
    // The last argument is run during the sign-in, after the revocation was asked for and before
    // it is written. The change touches the remarks alone, which shows that any difference of this
    // kind stops the revocation, even with the item still open.
    AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"), QStringLiteral("Wrong item"),
                         [&] {
                             otherStation->Execute(QStringLiteral("UPDATE STATION..tbCashAssessment SET Remarks = "
                                                                  "'TWO DAYS, NOT ONE' WHERE AssessID = ?"),
                                                   {key});
                         });
    prompter().ExpectMessage(ui::ChangedBeforeItWentText(QStringLiteral("this assessed item"), ui::Gone::Revoked));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE AssessID = ? AND "
                                   "RecordStatus = 'R'"),
                    {key}),
              0);
    // The refusal loads the list again. The key is checked first, so that the remarks read next
    // surely belong to the same item.
    ASSERT_EQ(w->mshflexList->TextMatrix(1, AssessmentFrame::listKey), key);
    EXPECT_EQ(w->mshflexList->TextMatrix(1, AssessmentFrame::listRemarks), QStringLiteral("TWO DAYS, NOT ONE"));
}

// The cashier took the item after the list was loaded: the revocation is refused inside its transaction.
TEST_P(AssessmentSaveTest, AnItemPaidMeanwhileIsNotRevoked) {
    frmCashAssessment* w = OneItemSavedAndClicked();
    // The list was loaded before this change and still shows the item as open. The refusal
    // therefore has to come from the stored row, after the sign-in, and not from what the window
    // shows.
    Db().Execute(QStringLiteral("UPDATE STATION..tbCashAssessment SET ORNumber = 'OR-1' WHERE RefNum = 'IC880'"));
    AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"), QStringLiteral("Paid"));
    prompter().ExpectMessage(
        QStringLiteral("Can't revoke this Assessment. It is already been PROCESSED BY the CASHIER."));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'IC880' AND "
                                   "RecordStatus = 'R'")),
              0);
    // The refused revocation also brings the list up to date, so the nurse sees the state that
    // stopped her.
    EXPECT_EQ(w->mshflexList->TextMatrix(1, 11), QStringLiteral("Given"));
}

// A hospital keeps its assessed items in a table of its own naming, which only its procedures know: the station saves,
// lists and revokes through them alone.
TEST_P(AssessmentSaveTest, AHospitalKeepingItsAssessmentsUnderItsOwnNameRevokesThroughItsProcedures) {
    Db().Inspect(QStringLiteral("ALTER TABLE main.tbCashAssessment RENAME TO tbHospitalAssessedItems"));
    // The procedures are changed to the new name along with the table, before the window is
    // opened. A statement of the station's own that named tbCashAssessment would now fail, so the
    // save, the list and the revocation pass only if they go through the procedures.
    Db().Inspect(QStringLiteral("UPDATE main.catalogue_procedures SET body = replace(body, 'tbCashAssessment', "
                                "'tbHospitalAssessedItems') WHERE body LIKE '%tbCashAssessment%'"));
    frmCashAssessment* w = OneItemSavedAndClicked();
    const QString key = w->mshflexList->TextMatrix(1, AssessmentFrame::listKey);
    // An empty key would match no row in the count below, so the test stops here if the list did
    // not give one.
    ASSERT_FALSE(text::Trim(key).isEmpty());
    AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"), QStringLiteral("Wrong item"));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbHospitalAssessedItems WHERE AssessID = ? AND "
                                   "RecordStatus = 'R' AND RevokedBy = 'HN2001'"),
                    {key}),
              1);
    EXPECT_EQ(w->mshflexList->TextMatrix(1, AssessmentFrame::listStatus), QStringLiteral("REVOKED"));
}

// The walk-in takes the next charge-slip number, and one complete row is enough.
TEST_P(AssessmentSaveTest, WalkInSaveTakesAChargeSlipNumber) {
    auto* w = ui::Forms::Load<frmAssessmentEntry>();
    FillDepartments(w);
    // The name is asked for before the charges are looked at. Both are missing at the first click,
    // and the message about the charges comes only once the name is filled in.
    prompter().ExpectMessage(QStringLiteral("Please enter the patient`s name."));
    w->Command1[0]->click();
    w->txtName->setText(QStringLiteral("DELA PAZ, RICO"));
    prompter().ExpectMessage(QStringLiteral("Can't save a blank charge! Please enter charges first."));
    w->Command1[0]->click();
    // The cells are written directly, without the look-up that typing would bring, so the
    // description, price and amount must be given as well: 1 at 3000 makes 3000.
    w->SetCell(1, AssessmentFrame::colDept, QStringLiteral("IE"));
    w->SetCell(1, AssessmentFrame::colCode, QStringLiteral("MVEN"));
    w->SetCell(1, AssessmentFrame::colDescription, QStringLiteral("Mechanical Ventilator per day"));
    w->SetCell(1, AssessmentFrame::colQty, QStringLiteral("1"));
    w->SetCell(1, AssessmentFrame::colUnitPrice, QStringLiteral("3000"));
    w->SetCell(1, AssessmentFrame::colAmount, QStringLiteral("3000"));
    // Only the sign-in is queued, as this window saves without the confirmation that the cash
    // assessment asks first.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    w->Command1[0]->click();
    prompter().VerifyDone();
    // The number is the charge-slip counter between C and Q. 4521 is issued and 4522 is left,
    // while the patient, having no admission, is stored with CASH in both number columns.
    EXPECT_EQ(w->AssessmentNumber, QStringLiteral("C4521Q"));
    EXPECT_EQ(Counter("ChargeSlip"), 4522);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'C4521Q' AND "
                                   "IDNum = 'CASH' AND HospNum = 'CASH' AND PatientName = 'DELA PAZ, RICO' AND "
                                   "AssessmentType = 'CASH' AND Amount = 3000")),
              1);
    EXPECT_TRUE(w->txtName->text().isEmpty());
    report::Report* slip = OpenSlip();
    ASSERT_NE(slip, nullptr);
    const QStringList values = Values(*slip);
    // This layout takes 9 values and the cash assessment's slip 17, so positions differ between
    // them: the patient's name is at 2 here. The count protects the fixed positions read below.
    ASSERT_EQ(values.size(), 9);
    EXPECT_EQ(values[0], QStringLiteral("C4521Q"));
    EXPECT_EQ(values[2], QStringLiteral("DELA PAZ, RICO"));
    EXPECT_EQ(values[5], QStringLiteral("ER/OPD"));
    ExpectGolden(QStringLiteral("billing/golden/Assessment_Slip.txt"), FirstPage(*slip));
    ui::Forms::Unload(ui::Forms::Find<frmReportViewer>());

    // Its reprint carries the day of the assessment, not the day of the reprint.
    db::clock::AdvanceSeconds(2 * 24 * 3600);
    // The clock is moved two days on and the station's own date is read again. Otherwise both
    // slips would carry the same day whichever date the reprint used, and the comparison would
    // prove nothing.
    modGlobals::RefreshServerDate();
    w->LoadAssessmentList();
    ClickListLine(w, 1);
    w->cmdOption[0]->click();
    slip = OpenSlip();
    ASSERT_NE(slip, nullptr);
    // The first slip's values were copied before its viewer was closed, so the date can still be
    // compared with them.
    EXPECT_EQ(Values(*slip).value(1), values[1]);
    EXPECT_EQ(Values(*slip).value(2), QStringLiteral("DELA PAZ, RICO"));
    prompter().VerifyDone();
}

// The clinical save carries the remarks and specimen of each row and gathers the slip's remarks.
TEST_P(AssessmentSaveTest, ClinicalSaveCarriesRemarksAndSpecimen) {
    auto* w = ui::Forms::Load<frmAssessmentClinical>();
    FillDepartments(w);
    w->txtId->setText(QStringLiteral("2612004"));
    w->txtPno->setText(QStringLiteral("00100004"));
    w->txtPatient->setText(QStringLiteral("MENDOZA, LILIA RAMOS"));
    // Each list is one grid row and its positions are the grid's columns, with 18 of them so that
    // the specimen and remarks columns fit. Cells not set stay empty, which leaves the X-ray row
    // without a remark.
    QStringList lab(18), xray(18);
    lab[1] = QStringLiteral("LB"), lab[2] = QStringLiteral("CBC1"), lab[3] = QStringLiteral("Complete blood count");
    lab[4] = QStringLiteral("1"), lab[5] = QStringLiteral("350"), lab[6] = QStringLiteral("350");
    lab[AssessmentFrame::colSpecimen] = QStringLiteral("BLD"),
    lab[AssessmentFrame::colRemarks] = QStringLiteral("fasting");
    xray[1] = QStringLiteral("XR"), xray[2] = QStringLiteral("CXR1"), xray[3] = QStringLiteral("Chest PA");
    xray[4] = QStringLiteral("1"), xray[5] = QStringLiteral("600"), xray[6] = QStringLiteral("600");
    FillRows(w, {lab, xray});
    QStringList values;
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    // The slip opens here in a modal window that lasts as long as this handler. The values are
    // copied out inside it, and reject() then closes the window so that the click on save can
    // return.
    prompter().ExpectModal<frmReportMedicationsheet>([&](frmReportMedicationsheet& v) {
        values = Values(*v.CRViewer1->ReportSource());
        v.reject();
    });
    w->Command1[0]->click();
    prompter().VerifyDone();
    // Each row adds its department and remark, even when the remark is empty. The X-ray row
    // therefore gives "FOR XR: " with nothing after it.
    EXPECT_EQ(values.value(16), QStringLiteral("FOR LB: fasting, FOR XR: "));
    EXPECT_EQ(w->AssessmentNumber, QStringLiteral("IC880"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'IC880' AND "
                                   "ItemID = 'CBC1' AND Remarks = 'fasting' AND SpecimenID = 'BLD'")),
              1);
    EXPECT_EQ(Assessed(QStringLiteral("IC880")), 2);
}

// Each test above runs once for every road in the list, with the road's name in the test's own.
INSTANTIATE_TEST_SUITE_P(Roads, AssessmentSaveTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

// Returns of issued medicines and supplies: the nurse picks issued lines into the return grid, types what comes
// back, and posts a credit memo (or sends return requests); a failure or a race credits nothing.
#include "Golden.h"
#include "PharmacyFixture.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "components/clsCurrentuser.h"
#include "core/Lookup.h"
#include "core/modGlobals.h"
#include "pharmacy/IssuedItemsPicker.h"
#include "pharmacy/ReturnWindows.h"
#include "pharmacy/frmIssuedMeds.h"
#include "pharmacy/frmListPosted.h"
#include "pharmacy/frmPendingReturnedItems.h"
#include "pharmacy/frmReturn.h"
#include "pharmacy/frmReturnER.h"
#include "platform/db/Connection.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/report/Report.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <unistd.h>

using pharmacy::frmReturn;

namespace {

// Drives the return windows with scripted answers, then reads the database to see what a post, a
// return request, a revocation or a reprint left behind. A test opens a window, picks an issued
// line into the grid, types a quantity and clicks the post button. The dialogs and messages a
// click will raise are queued on the prompter before it, because the click runs the whole
// operation before it returns. The later suites start this same test program again as separate
// workstation processes sharing one data folder; their worker tests skip themselves in an ordinary
// run.
class ReturnTest : public PharmacyTest {
protected:
    // The defaults are a return that posts a credit memo directly and asks for no supervisor. A
    // test that needs return requests, the emergency room button or a supervisor's approval
    // changes the setting before it calls Open, so that the window loads with it.
    void SetUp() override {
        PharmacyTest::SetUp();
        pharmacy::RegisterReturnWindows();
        Switch(QStringLiteral("NoDirectReturnSupplies"), false);
        Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
    }
    // Undoes SetUp's registration by window name, before the base fixture is taken down. The names
    // are written out by hand, so a window added to the registration needs its name added here as
    // well.
    void TearDown() override {
        for (const char* name :
             {"frmReturn", "frmReturnER", "frmListPosted", "frmListPostedER", "frmPendingReturnedItems"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        PharmacyTest::TearDown();
    }
    // Builds a window that is loaded but never shown, so no show or focus event arrives by itself
    // and the handlers that would answer them are called directly. The caller owns the window; W
    // lets a test open another window type that has the same members.
    template <class W = frmReturn> std::unique_ptr<W> Open(bool supplies = false, const QString& id = kIssuedPatient) {
        auto w = std::make_unique<W>();
        // The mode and the patient go in before Form_Load, which fills the window from them.
        w->isCSRMode = supplies;
        w->PatientID = id;
        w->Form_Load();
        w->flexMSEntry->setFocus();
        // setFocus on a window that is not shown delivers no focus event, so the handler that
        // places the entry box over the grid is run by hand.
        w->flexMSEntry_GotFocus();
        return w;
    }
    // The picker opens; the nurse chooses the line of this slip and item (or leaves with Exit).
    void ExpectPick(const QString& slip, const QString& code, const QString& title = QString()) {
        // Slip, code and title are captured by value because the handler runs later, when a click
        // opens the picker and this helper has long returned. An empty slip means the nurse leaves
        // with Exit, and an empty title means the caption is not checked.
        prompter().ExpectModal<pharmacy::IssuedItemsPicker>([slip, code, title](pharmacy::IssuedItemsPicker& p) {
            if (!title.isEmpty()) EXPECT_EQ(p.windowTitle(), title);
            if (slip.isEmpty()) {
                p.cmdExit->click();
                return;
            }
            ASSERT_TRUE(p.Choose(slip, code)) << slip.toStdString() << " " << code.toStdString();
            p.cmdOK->click();
        });
    }
    // A null text leaves what the box already holds, while an empty but non-null text would clear
    // it first; the test is isNull, not isEmpty. The key goes straight to the handler, without a
    // Qt key event.
    static void Enter(frmReturn* w, const QString& text = QString()) {
        if (!text.isNull()) w->txtEntry->setText(text);
        int key = Qt::Key_Return;
        w->txtEntry_KeyDown(key);
    }
    // Picks a line into the current row, types the quantity and a remark.
    void ReturnLine(frmReturn* w, const QString& slip, const QString& code, const QString& qty,
                    const QString& remark = QString()) {
        // The pick goes into whichever row the grid stands on. An accepted quantity moves the grid
        // to the next row's code cell, so calls without a remark can follow one another and fill
        // rows 1, 2, 3 in turn.
        ExpectPick(slip, code);
        w->cmdEntry->click();
        prompter().VerifyDone();
        // Checks that the pick was accepted and moved on to the quantity. A refused pick would
        // otherwise have the quantity typed into the code cell.
        ASSERT_EQ(w->flexMSEntry->Col(), frmReturn::colReturned);
        Enter(w, qty);
        if (!remark.isEmpty()) {
            // Enter on the quantity has already moved the grid down, so the line just typed is one
            // row up: a quantity entered in row 1 leaves the grid in row 2, and the remark belongs
            // in row 2 - 1 = 1.
            const int row = w->flexMSEntry->Row() - 1;
            w->flexMSEntry->setCurrentCell(row, frmReturn::colRemarks);
            Enter(w, remark);
        }
    }
    void AnswerPost(const QString& reason = QStringLiteral("NOT GIVEN, PATIENT NPO")) {
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), reason);
    }
    // The slip in the modal viewer.
    Printed* ExpectSlip() { return ExpectForm(); }
    // Two furosemide ampules sent back, stopped by the doctor: credit memo CM-000052, its slip printed.
    std::unique_ptr<frmReturn> ReturnStoppedFurosemide() {
        auto w = Open();
        ReturnLine(w.get(), QStringLiteral("PH-100318"), QStringLiteral("10014"), QStringLiteral("2"));
        // The signature and the slip viewer are queued before the click. The window handed back
        // has already gone on to its next memo, so tests look the posted one up by its number,
        // CM-000052.
        AnswerPost(QStringLiteral("STOPPED BY DOCTOR"));
        ExpectSlip();
        w->cmdPrintSave->click();
        prompter().VerifyDone();
        return w;
    }
    // The ledger's row of a credit memo, -1 when it lists none.
    static int LedgerRowOf(const pharmacy::frmListPosted& l, const QString& memo) {
        // Row 0 holds the headings, so the search starts at 1, and column 1 holds the memo number.
        // Callers assert a result above 0 before they select the row, since -1 is no row of the
        // grid.
        for (int r = 1; r < l.flexMSHList->Rows(); ++r)
            if (l.flexMSHList->TextMatrix(r, 1) == memo) return r;
        return -1;
    }
    QString Text(const QString& sql, const db::Params& params = {}) { return Scalar(sql, params).toString(); }
    QString Cell(frmReturn* w, int row, int col) { return w->flexMSEntry->TextMatrix(row, col); }
    // A layout of the returning patient's (posted items with their amounts, the statement), as printed.
    static QStringList PatientsReport(const char* layout) {
        // The patient goes into the first parameter. A layout that declares exactly two gets true
        // for the second, so that one helper serves both the posted-items lists and the statement
        // of account.
        auto r = report::Report::Open(QString::fromLatin1(layout));
        r->SetConnection(&modGlobals::Db());
        r->ParameterFields()[0].AddCurrentValue(kIssuedPatient);
        if (r->ParameterFields().size() == 2) r->ParameterFields()[1].AddCurrentValue(true);
        return r->PrintedLines();
    }
};

// The table walks columns 0 to 7 of an empty row. The box opens in 1 (code), 4 (quantity returned)
// and 7 (reason); the picker button belongs to column 1 alone and the spinner to column 4 alone.
TEST_F(ReturnTest, TheBoxOpensOnlyInTheCodeQuantityAndReasonCellsWithItsPickerOrSpinner) {
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Post Returned Medicines"));
    EXPECT_EQ(w->lblPatInfo[5]->text(), QStringLiteral(" CM-000052"));
    EXPECT_EQ(w->lblPatInfo[9]->text(), u' ' + kIssuedPatient);
    EXPECT_TRUE(w->txtEntry->isVisible() || !w->txtEntry->isHidden());
    struct Case {
        int col;
        bool box, picker, spinner;
    } cases[] = {{0, false, false, false}, {1, true, true, false},   {2, false, false, false}, {3, false, false, false},
                 {4, true, false, true},   {5, false, false, false}, {6, false, false, false}, {7, true, false, false}};
    for (const Case& c : cases) {
        w->flexMSEntry->setCurrentCell(2, c.col);
        // isHidden tells whether a control was itself hidden. isVisible would be false for each of
        // them here, because the window they sit in is never shown.
        EXPECT_EQ(!w->txtEntry->isHidden(), c.box) << c.col;
        EXPECT_EQ(!w->cmdEntry->isHidden(), c.picker) << c.col;
        EXPECT_EQ(!w->UpDown->isHidden(), c.spinner) << c.col;
    }
}

// The code cell takes no typing, neither a letter nor a digit, because a code comes from the
// picker. The quantity takes digits, the decimal point and Backspace (8), and the reason turns
// small letters into capitals.
TEST_F(ReturnTest, KeysTypeOnlyWhatTheColumnTakesAndTheSpinnerRoundsAsTheNurseExpects) {
    auto w = Open();
    struct Case {
        int col, typed, passed;
    } cases[] = {{1, 'A', 0}, {1, '5', 0}, {4, '5', '5'}, {4, '.', '.'}, {4, 'x', 0}, {4, 8, 8}, {7, 'a', 'A'}};
    for (const Case& c : cases) {
        w->flexMSEntry->setCurrentCell(1, c.col);
        int key = c.typed;
        // The handler takes the key by reference and answers through it: 0 means the key is
        // swallowed, and another value is the character that goes into the box, as 'a' becomes 'A'
        // in column 7.
        w->txtEntry_KeyPress(key);
        EXPECT_EQ(key, c.passed) << c.col << " " << c.typed;
    }
    w->flexMSEntry->setCurrentCell(1, 4);
    struct Spin {
        const char* box;
        bool up;
        const char* after;
    } spins[] = {{"2.5", true, "3"}, {"2.5", false, "1.5"}, {"0.4", false, "0.4"}, {"", true, "1"}};
    // Up from 2.5 gives 3, not 3.5, while down takes one off and gives 1.5. Down from 0.4 would
    // pass below zero, so the box stays as it is, and an empty box counts as zero, so up gives 1.
    for (const Spin& s : spins) {
        w->txtEntry->setText(QLatin1String(s.box));
        s.up ? w->UpDownUp->click() : w->UpDownDown->click();
        EXPECT_EQ(w->txtEntry->text(), QLatin1String(s.after)) << s.box << s.up;
        // The spinner changes the box only. The grid cell stays empty until the quantity is
        // entered, which is when it is checked against what was issued.
        EXPECT_TRUE(Cell(w.get(), 1, 4).isEmpty());
    }
    // End in the quantity moves to the next row's code; Home in the code cell stays.
    int end = Qt::Key_End;
    w->txtEntry_KeyDown(end);
    EXPECT_EQ(w->flexMSEntry->Row(), 2);
    EXPECT_EQ(w->flexMSEntry->Col(), 1);
    int home = Qt::Key_Home;
    w->txtEntry_KeyDown(home);
    EXPECT_EQ(w->flexMSEntry->Col(), 1);
}

// Follows one line through its checks. The columns read here are 0 slip, 1 code, 2 description, 3
// quantity issued, 4 quantity returned, 6 amount and 10 unit price.
TEST_F(ReturnTest, APickFillsTheRowFromItsSlipAndTheQuantityIsCheckedAgainstWhatWasIssued) {
    auto w = Open();
    ExpectPick(QStringLiteral("PH-100301"), QStringLiteral("10014"), QStringLiteral("List of Issued Medicines"));
    w->cmdEntry->click();
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w.get(), 1, 0), QStringLiteral("PH-100301"));
    EXPECT_EQ(Cell(w.get(), 1, 1), QStringLiteral("10014"));
    EXPECT_EQ(Cell(w.get(), 1, 2), QStringLiteral("Furosemide 20 mg/2 mL ampule AMP"));
    EXPECT_EQ(Cell(w.get(), 1, 3), QStringLiteral("6"));
    EXPECT_EQ(Cell(w.get(), 1, 10), QStringLiteral("38.5"));
    // The amount holds a bare point until a quantity is accepted; code that reads this column has
    // to expect it on a row that is only begun.
    EXPECT_EQ(Cell(w.get(), 1, 6), QStringLiteral("."));
    EXPECT_EQ(w->flexMSEntry->Col(), frmReturn::colReturned);
    // A picked line alone is not enough to post. The button comes on once a quantity has been
    // accepted.
    EXPECT_FALSE(w->cmdPrintSave->isEnabled());

    // Seven of the six issued is refused and the cell stays empty, but the grid does not move, so
    // the next Enter offers 2 for the same line: 2 x 38.50 = 77.00.
    prompter().ExpectMessage(QStringLiteral("Quantity returned is greater than quantity issued."));
    Enter(w.get(), QStringLiteral("7"));
    prompter().VerifyDone();
    EXPECT_TRUE(Cell(w.get(), 1, 4).isEmpty());
    Enter(w.get(), QStringLiteral("2"));
    EXPECT_EQ(Cell(w.get(), 1, 6), QStringLiteral("77.00"));
    EXPECT_EQ(w->lblPatInfo[6]->text(), QStringLiteral(" 77.00"));
    EXPECT_EQ(w->flexMSEntry->Row(), 2);
    EXPECT_TRUE(w->cmdPrintSave->isEnabled());

    // The same line again in row 2 names row 1.
    ExpectPick(QStringLiteral("PH-100301"), QStringLiteral("10014"));
    // A duplicate is judged by slip and item together. The same item from another slip is a
    // different line, as the row deletion test shows with 10014 from PH-100301 and from PH-100318.
    prompter().ExpectMessage(QStringLiteral("Drug code is already in line 1."));
    w->cmdEntry->click();
    prompter().VerifyDone();
    EXPECT_TRUE(Cell(w.get(), 2, 2).isEmpty());
    // Leaving the picker with Exit fills nothing.
    w->txtEntry->clear();
    w->flexMSEntry->setCurrentCell(3, 1);
    ExpectPick(QString(), QString());
    w->cmdEntry->click();
    prompter().VerifyDone();
    EXPECT_TRUE(w->IsRowEmpty(3));
}

// Scrolling takes the box off the cell, so the typed quantity has to be settled at that moment.
// Four were issued on this slip: 9 is dropped without a message, while 3 is kept and priced at 3 x
// 285.00 = 855.00.
TEST_F(ReturnTest, ScrollingCommitsACheckedQuantityAndDropsOneAboveWhatWasIssued) {
    auto w = Open();
    ExpectPick(QStringLiteral("PH-100301"), QStringLiteral("10011"));
    w->cmdEntry->click();
    w->txtEntry->setText(QStringLiteral("9"));
    w->flexMSEntry_Scroll();
    EXPECT_TRUE(Cell(w.get(), 1, 4).isEmpty());
    // After the scroll the box is no longer on the cell, so the click handler puts it back before
    // the next quantity is set.
    w->flexMSEntry_Click(); // the nurse clicks the cell again
    w->txtEntry->setText(QStringLiteral("3"));
    w->flexMSEntry_Scroll();
    EXPECT_EQ(Cell(w.get(), 1, 4), QStringLiteral("3"));
    EXPECT_EQ(Cell(w.get(), 1, 6), QStringLiteral("855.00"));
}

// The rows below a deleted one do not move up, so a post has to step over blank rows between
// filled ones. The total goes from 285.00 + 38.50 + 38.50 = 362.00 to 323.50.
TEST_F(ReturnTest, DeletingARowLeavesItBlankBetweenTheOthers) {
    auto w = Open();
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10014"), QStringLiteral("1"));
    ReturnLine(w.get(), QStringLiteral("PH-100318"), QStringLiteral("10014"), QStringLiteral("1"));
    w->flexMSEntry->setCurrentCell(2, 1);
    prompter().ExpectMessage(QStringLiteral("Are you sure to delete the item?"), ui::Answer::Yes);
    w->cmdClearRow->click();
    prompter().VerifyDone();
    EXPECT_TRUE(w->IsRowEmpty(2));
    EXPECT_EQ(Cell(w.get(), 3, 0), QStringLiteral("PH-100318"));
    EXPECT_EQ(w->lblPatInfo[6]->text(), QStringLiteral(" 323.50"));
    EXPECT_EQ(w->mshflexReturnDrugs->Rows(), 3);
}

// Checks one post in each table it writes: the stock card, the pharmacy's messages, the bill
// adjustments and the slip's print lines. The first line has no remark of its own and the second
// has one, which shows how the post's reason is shared out.
TEST_F(ReturnTest, ACreditMemoPostsEveryTableUnderOneNumberAndPrintsItsSlip) {
    auto w = Open();
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
    ReturnLine(w.get(), QStringLiteral("PH-100318"), QStringLiteral("10014"), QStringLiteral("2"),
               QStringLiteral("AMPULE UNOPENED"));
    AnswerPost();
    Printed* slip = ExpectSlip();
    w->cmdPrintSave->click();
    prompter().VerifyDone();

    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM-000052' "
                                   "AND IdNum = '2612013' AND LocationID = '20' AND RevenueID = 'PC'")),
              2);
    // A return is a negative row on the original charge slip, so the sum over that slip is what
    // the patient still has: 4 issued - 2 returned = 2.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'PH-100318' "
                                    "AND ItemID = '10014'"))
                  .toDouble(),
              2);
    EXPECT_EQ(Text(QStringLiteral("SELECT Remarks FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM-000052' AND "
                                  "ItemID = '10014'")),
              QStringLiteral("AMPULE UNOPENED"));
    // This line was given no remark, so it takes the reason signed for the whole post; the ampules
    // above keep the remark typed on their own row.
    EXPECT_EQ(Text(QStringLiteral("SELECT Remarks FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM-000052' AND "
                                  "ItemID = '10011'")),
              QStringLiteral("NOT GIVEN, PATIENT NPO"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE CreditMemo = "
                                   "'CM-000052' AND IDNum = '2612013' AND RevenueID = 'PC' AND StationCode = 'ICU'")),
              2);
    // With supervisor approval switched off the SupervisorID is stored as an empty string, not as
    // NULL, and each line still carries a reason.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE RequestNum = 'CM-000052' AND "
                                   "SupervisorID = '' AND Remarks <> ''")),
              2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Amount FROM STATION..tbBillAdjustInfo WHERE RequestNum = 'CM-000052' AND "
                                    "ItemID = '10014'"))
                  .toDouble(),
              77);
    // The slip's print lines, under the nurse who validated the post.
    EXPECT_EQ(Text(QStringLiteral("SELECT ChargeSlip + '|' + Description + '|' + CAST(Quantity AS varchar(10)) + '|' + "
                                  "CAST(QtyIssued AS varchar(10)) FROM INVENTORY..tbInvCreditMemo WHERE RefNum = "
                                  "'CM-000052' AND UserID = 'N1001' AND IdNum = '2612013' AND Amount = 77")),
              QStringLiteral("PH-100318|FUROSEMIDE AMP (Furosemide 20 mg/2 mL ampule)|2|4"));
    // LastCreditMemo names the memo just posted, while the label already shows the next number.
    // Code that needs the posted number must not read it from the label.
    EXPECT_EQ(w->LastCreditMemo(), QStringLiteral("CM-000052"));
    EXPECT_EQ(w->lblPatInfo[5]->text(), QStringLiteral(" CM-000053"));
    EXPECT_TRUE(w->IsRowEmpty(1));
    EXPECT_EQ(w->lblPatInfo[6]->text(), QString()) << "no total left beside the emptied grid";
    EXPECT_EQ(slip->caption, QStringLiteral("Credit Memo Slip"));
    // The slip's parameters are read by position: 7 is the memo number and 10 the reason. A change
    // in their order would put values under the wrong headings without any error.
    ASSERT_EQ(slip->parameters.size(), 11);
    EXPECT_EQ(slip->parameters[7].toString(), QStringLiteral("CM-000052"));
    EXPECT_EQ(slip->parameters[10].toString(), QStringLiteral("NOT GIVEN, PATIENT NPO"));
    ExpectGolden(QStringLiteral("pharmacy/golden/CMSlip.txt"), slip->firstPage);
}

// Two people sign here. The nurse's validation gives the reason and the name printed on the slip,
// and the supervisor's adds only an ID to the bill adjustment, so neither may overwrite the other.
TEST_F(ReturnTest, ASupervisorApprovesWithoutTakingThePlaceOfTheReason) {
    Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 1);
    auto w = Open();
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
    AnswerPost(QStringLiteral("DISCONTINUED BY DOCTOR"));
    AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    Printed* slip = ExpectSlip();
    w->cmdPrintSave->click();
    prompter().VerifyDone();
    ASSERT_EQ(slip->parameters.size(), 11);
    EXPECT_EQ(slip->parameters[5].toString(), QStringLiteral("Dela Cruz, Maria Santos"))
        << "the nurse, not the supervisor";
    EXPECT_EQ(Text(QStringLiteral("SELECT SupervisorID + '|' + Remarks FROM STATION..tbBillAdjustInfo WHERE RequestNum "
                                  "= 'CM-000052'")),
              QStringLiteral("HN2001|DISCONTINUED BY DOCTOR"));
}

// Row 2 has a picked item but no quantity. Answering No to the question posts the rest without it,
// so the memo gets one stock card row and not two.
TEST_F(ReturnTest, ARowBegunWithoutAQuantityIsAskedAboutAndLeftOut) {
    auto w = Open();
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
    ExpectPick(QStringLiteral("PH-100318"), QStringLiteral("10014"));
    w->cmdEntry->click();
    AnswerPost();
    prompter().ExpectMessage(QStringLiteral("Row  2 can't be saved. Please enter the quantity to be returned. Do you "
                                            "want to enter the quantity now?"),
                             ui::Answer::No);
    ExpectSlip();
    w->cmdPrintSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM-000052'")),
              1);
}

// A renamed column breaks the row's last insert, so the earlier writes for that row have already
// run when it fails. The checks show that they are undone together with it.
TEST_F(ReturnTest, AFailureCreditsNothingKeepsTheGridAndTheRetryCreditsOnce) {
    auto w = Open();
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
    // The bill adjustment, the last statement of the row, fails.
    Db().Execute(QStringLiteral("ALTER TABLE STATION..tbBillAdjustInfo RENAME COLUMN Remarks TO Gone"));
    AnswerPost();
    // The refusal is recognised by the name of the column that the database could not find.
    prompter().ExpectRefusal(QStringLiteral("Remarks"));
    w->cmdPrintSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum IS NOT NULL AND "
                                   "IdNum = '2612013' AND ItemID = '10011'")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE IDNum = '2612013' AND "
                                   "ItemID = '10011'")),
              0);
    // The memo number is taken inside the same transaction, so a failed post does not use it up:
    // the counter stays at 52 and the retry below is posted as CM-000052.
    EXPECT_EQ(Text(QStringLiteral("SELECT LastNumber FROM STATION..tbNurseCreditMemoNumber")), QStringLiteral("52"));
    EXPECT_EQ(Cell(w.get(), 1, 4), QStringLiteral("1"));

    Db().Execute(QStringLiteral("ALTER TABLE STATION..tbBillAdjustInfo RENAME COLUMN Gone TO Remarks"));
    // The failure's message may tell her to save again: the post is offered again at once, without a click in a cell.
    EXPECT_TRUE(w->cmdPrintSave->isEnabled());
    AnswerPost();
    ExpectSlip();
    w->cmdPrintSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM-000052'")),
              1);
}

// Her signature takes a reason, as a revocation's does, but she posts returns: a post the database refuses says what
// was not posted (or sent), never that nothing was revoked.
class ReturnPostFailureWords : public ReturnTest {};

// Runs the same failure through both kinds of post, because each has its own words for what did
// not happen.
TEST_F(ReturnPostFailureWords, AFailedPostSaysWhatWasNotPosted) {
    struct Case {
        const char* name;
        bool requests, supplies;
        const char* slip;
        const char* code;
        const char* table;
        const char* notPosted;
    };
    // The table to break differs by case. A credit memo ends with the bill adjustment, while a
    // request writes no bill adjustment and fails at the pharmacy's message instead.
    const Case cases[] = {
        {"a credit memo", false, false, "PH-100301", "10011", "STATION..tbBillAdjustInfo",
         "The returns were not posted."},
        {"return requests", true, true, "CS-200151", "20012", "INVENTORY..tbPharmaCommunication",
         "The return requests were not sent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on each turn, since the case before left its own value, and before Open, because the
        // window takes its mode from it.
        Switch(QStringLiteral("NoDirectReturnSupplies"), c.requests);
        auto w = Open(c.supplies);
        ReturnLine(w.get(), QLatin1String(c.slip), QLatin1String(c.code), QStringLiteral("1"));
        // The row's last statement fails.
        Db().Execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN Remarks TO Gone").arg(QLatin1String(c.table)));
        AnswerPost();
        prompter().ExpectRefusal(QStringLiteral("Remarks"), QLatin1String(c.notPosted));
        w->cmdPrintSave->click();
        prompter().VerifyDone();
        // The column gets its name back before the next case, which would otherwise fail on this
        // leftover and not on the table it means to break.
        Db().Execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN Gone TO Remarks").arg(QLatin1String(c.table)));
        for (const QString& told : prompter().MessageTexts())
            EXPECT_FALSE(told.contains(QStringLiteral("revoked"))) << told.toStdString();
        EXPECT_EQ(Cell(w.get(), 1, 4), QStringLiteral("1"));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE ItemID = ?"),
                        {QLatin1String(c.code)}),
                  0);
    }
}

// Both quantities pass the check in the grid, because each window saw four left when it picked: 3
// and 2 are each within 4, yet together they make 5. The post therefore has to count again, and
// finds 4 - 3 = 1.
TEST_F(ReturnTest, TwoStationsReturningTheSameLineNeverReturnMoreThanWasIssued) {
    // Both windows picked PH-100301's four omeprazole vials; the other station posts three first.
    auto first = Open();
    auto second = Open();
    ReturnLine(first.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("3"));
    ReturnLine(second.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("2"));
    AnswerPost();
    ExpectSlip();
    first->cmdPrintSave->click();
    prompter().VerifyDone();
    AnswerPost();
    // An ordinary outcome, said as it is: nothing for the IT department.
    prompter().ExpectMessage(QStringLiteral("Only 1 of item 10011 on charge slip PH-100301 is left to return; another "
                                            "station returned or revoked some of it first. Nothing was saved."));
    second->cmdPrintSave->click();
    prompter().VerifyDone();
    // 4 issued - 3 returned = 1. The refused post left no row, and the single bill adjustment
    // below is the first station's.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'PH-100301' "
                                    "AND ItemID = '10011'"))
                  .toDouble(),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE ItemID = '10011'")), 1);
}

// With direct returns switched off the same window sends requests: its button reads Send, Revoke
// appears, and only the pharmacy's message is written, with an empty RecordStatus. Stock and
// billing stay untouched.
TEST_F(ReturnTest, ReturnRequestsAreSentWithoutCreditAndAnOpenOneRefusesTheSameLine) {
    Switch(QStringLiteral("NoDirectReturnSupplies"), true);
    auto w = Open(true);
    EXPECT_EQ(w->cmdPrintSave->text(), QStringLiteral("&Send"));
    EXPECT_FALSE(w->cmdRevoke->isHidden());
    ReturnLine(w.get(), QStringLiteral("CS-200151"), QStringLiteral("20012"), QStringLiteral("2"));
    AnswerPost();
    // No slip is queued, because a request prints none.
    w->cmdPrintSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE CreditMemo = "
                                   "'CM-000052' AND RevenueID = 'CC' AND ChargeSlip = 'CS-200151' AND Quantity = 2 AND "
                                   "RecordStatus = ''")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM-000052'")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE RequestNum = 'CM-000052'")),
              0);
    // Requests draw from the same number series as credit memos, so the window moves on to the
    // next number here too.
    EXPECT_EQ(w->lblPatInfo[5]->text(), QStringLiteral(" CM-000053"));

    // The sent request holds this item on this slip until it is settled, so a second pick is
    // refused at the picker, before a quantity is asked for, and the row stays empty.
    ExpectPick(QStringLiteral("CS-200151"), QStringLiteral("20012"));
    prompter().ExpectMessage(
        QStringLiteral("Pending return request was detected for this item with the same chargeslip."));
    w->cmdEntry->click();
    prompter().VerifyDone();
    EXPECT_TRUE(w->txtEntry->text().isEmpty());
    EXPECT_TRUE(w->IsRowEmpty(1));
}

// The first half shows that the button needs an emergency room account tied to the admission. The
// second half opens that window by hand, with the fields its opener would otherwise set.
TEST_F(ReturnTest, TheEmergencyRoomWindowReturnsWhatTheVisitWasIssued) {
    Switch(QStringLiteral("NurseReturnERPostedItems"), true);
    auto w = Open();
    EXPECT_FALSE(w->cmdReturnER->isHidden());
    prompter().ExpectMessage(QStringLiteral("Sorry, no ER account found. Please make sure ER account of patient is "
                                            "consolidated."));
    w->cmdReturnER->click();
    prompter().VerifyDone();

    auto er = std::make_unique<pharmacy::frmReturnER>();
    er->isCSRMode = false;
    // The return is made on the visit's own number; the admission's number goes in separately as
    // AdmissionID.
    er->PatientID = QStringLiteral("2611201B");
    er->ERLocationID = QStringLiteral("20");
    er->AdmissionID = QStringLiteral("2612011");
    er->Form_Load();
    er->flexMSEntry->setFocus();
    er->flexMSEntry_GotFocus();
    EXPECT_EQ(er->windowTitle(), QStringLiteral("Post Returned Medicines to Pharmacy Dispensing (from ER)"));
    EXPECT_EQ(er->Label1[0]->text(), QStringLiteral("&OPD No."));
    EXPECT_EQ(er->cmdClearRow->text(), QStringLiteral("&Clear Row"));
    EXPECT_TRUE(er->cmdRevoke->isHidden());
    // This window uses a different picker, with one grid of drugs and one of slips. The first line
    // of each is already current, so OK without a choice takes 10011 from PH-099870.
    prompter().ExpectModal<pharmacy::frmIssuedMedsByDrugs>([](pharmacy::frmIssuedMedsByDrugs& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Issued Medicines by Drug Name"));
        ASSERT_EQ(p.flexMSHIssuedMeds->TextMatrix(1, 1), QStringLiteral("10011"));
        ASSERT_EQ(p.flexMSHCSlip->TextMatrix(1, 0), QStringLiteral("PH-099870"));
        p.cmdOK->click();
    });
    er->cmdEntry->click();
    prompter().VerifyDone();
    Enter(er.get(), QStringLiteral("1"));
    AnswerPost();
    ExpectSlip();
    er->cmdPrintSave->click();
    prompter().VerifyDone();
    // The credit is booked to the visit's number, not the admission's, with quantity and amount
    // both negative: -1 x 285 = -285.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM-000052' "
                                   "AND IdNum = '2611201B' AND Quantity = -1 AND Amount = -285")),
              1);
}

// Both requests share CM-000052 but are settled one by one: the ampules, already taken back, are
// refused, while the vial under the same memo can still be revoked.
TEST_F(ReturnTest, APendingReturnRequestIsRevokedOnlyWhileThePharmacyHasNotTakenItBack) {
    Switch(QStringLiteral("NoDirectReturnSupplies"), true);
    auto w = Open();
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10014"), QStringLiteral("2"));
    AnswerPost();
    w->cmdPrintSave->click();
    prompter().VerifyDone();

    pharmacy::frmPendingReturnedItems list;
    // Blanks inside and around the number are ignored, so this finds patient 2612013.
    list.SetIdNum(QStringLiteral(" 2612 013 "));
    list.Form_Load();
    ASSERT_EQ(list.grdPending->Rows(), 3);
    // Looks the row up by item code at each use, since the list may have been filled again after a
    // revocation and a remembered row number could then name another request. It returns -1 when
    // the code is not listed.
    const auto rowOf = [&](const QString& code) {
        for (int r = 1; r < list.grdPending->Rows(); ++r)
            if (list.grdPending->TextMatrix(r, 3) == code) return r;
        return -1;
    };
    EXPECT_EQ(list.grdPending->TextMatrix(rowOf(QStringLiteral("10011")), 7), QStringLiteral("PENDING"));
    EXPECT_EQ(list.grdPending->TextMatrix(rowOf(QStringLiteral("10011")), 8), QStringLiteral("CM-000052"));

    // The pharmacy takes the ampules back while the list is open: the revocation finds it no longer pending.
    Db().Execute(QStringLiteral("UPDATE INVENTORY..tbPharmaCommunication SET RecordStatus = 'X' WHERE ItemID = '10014' "
                                "AND CreditMemo = 'CM-000052'"));
    list.grdPending->setCurrentCell(rowOf(QStringLiteral("10014")), 1);
    // The list still shows the request as pending, so she is asked to sign. The status is read
    // again from the database after that, and the refusal comes from there.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("WRONG ITEM"));
    prompter().ExpectMessage(QStringLiteral("Sorry, you can't revoke this item. It's no longer pending."));
    list.cmdRevoke->click();
    prompter().VerifyDone();
    EXPECT_EQ(
        Text(QStringLiteral("SELECT RecordStatus FROM INVENTORY..tbPharmaCommunication WHERE ItemID = '10014' AND "
                            "CreditMemo = 'CM-000052'")),
        QStringLiteral("X"));
    // Now shown as received, in red, and refused before any validation.
    list.grdPending->setCurrentCell(rowOf(QStringLiteral("10014")), 1);
    // No signature is queued this time: the refused attempt refreshed the row, so the window now
    // answers from the list itself.
    prompter().ExpectMessage(QStringLiteral("Sorry, you can't revoke this item. It's no longer pending."));
    list.cmdRevoke->click();
    prompter().VerifyDone();

    list.grdPending->setCurrentCell(rowOf(QStringLiteral("10011")), 1);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("WRONG ITEM"));
    prompter().ExpectMessage(QStringLiteral("You have successfully revoked Omeprazole 40 mg vial."));
    list.cmdRevoke->click();
    prompter().VerifyDone();
    EXPECT_EQ(Text(QStringLiteral("SELECT RecordStatus FROM INVENTORY..tbPharmaCommunication WHERE ItemID = '10011' "
                                  "AND CreditMemo = 'CM-000052'")),
              QStringLiteral("R"));
    // Who revoked it is the station log's: the inventory's table keeps the status alone.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = '2612013' AND UserID = "
                                   "'N1001' AND Remarks = "
                                   "'REVOKED POST RETURN REQUEST:PH-100301:10011:CM-000052:WRONG ITEM'")),
              1);
    // A revoked request gives the line back: it can be returned again.
    auto again = Open();
    ExpectPick(QStringLiteral("PH-100301"), QStringLiteral("10011"));
    again->cmdEntry->click();
    prompter().VerifyDone();
    EXPECT_EQ(Cell(again.get(), 1, 1), QStringLiteral("10011"));
}

// The pharmacy changes the return request while she signs its revocation: the request she picked is no longer what
// the list showed, so nothing is revoked, she is told so plainly, and the list shows it as it is now.
TEST_F(ReturnTest, AReturnRequestChangedWhileSheSignsIsNotRevoked) {
    Switch(QStringLiteral("NoDirectReturnSupplies"), true);
    auto w = Open();
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
    AnswerPost();
    w->cmdPrintSave->click();
    prompter().VerifyDone();

    pharmacy::frmPendingReturnedItems list;
    list.SetIdNum(QStringLiteral("2612013"));
    list.Form_Load();
    ASSERT_EQ(list.grdPending->Rows(), 2);
    ASSERT_EQ(list.grdPending->TextMatrix(1, 5), QStringLiteral("1"));
    // A second connection to the same folder plays the pharmacy, so its change reaches the window
    // through the database alone.
    std::unique_ptr<db::Connection> pharmacy = db::Connection::OpenEmbedded(DataFolder());
    list.grdPending->setCurrentCell(1, 1);
    // The last argument runs while the signature dialog is open. That places the change after the
    // list was read and before the revocation is written, the gap this test is about.
    AnswerUserValidation(
        prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("WRONG ITEM"), [&] {
            pharmacy->Execute(QStringLiteral("UPDATE INVENTORY..tbPharmaCommunication SET Quantity = 2 "
                                             "WHERE ItemID = '10011' AND ChargeSlip = 'PH-100301'"));
        });
    prompter().ExpectMessage(ui::ChangedBeforeItWentText(QStringLiteral("this return request"), ui::Gone::Revoked));
    list.cmdRevoke->click();
    prompter().VerifyDone();
    // The request is still pending by its status, so a check of the status alone would have let
    // the revocation through. It is the changed quantity, 2 in place of 1, that stops it.
    EXPECT_EQ(Text(QStringLiteral("SELECT ISNULL(RecordStatus, '') FROM INVENTORY..tbPharmaCommunication WHERE ItemID "
                                  "= '10011' AND ChargeSlip = 'PH-100301'")),
              QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'REVOKED POST "
                                   "RETURN REQUEST:%'")),
              0);
    // The list was read again after the refusal and shows the pharmacy's quantity, so a second
    // attempt would start from what is really there.
    EXPECT_EQ(list.grdPending->TextMatrix(1, 5), QStringLiteral("2"));
    EXPECT_EQ(list.grdPending->TextMatrix(1, 7), QStringLiteral("PENDING"));
}

TEST_F(ReturnTest, ANewAdmissionWithoutRequestsAnswersThatAnItemMustBeSelected) {
    // A credit memo the station posted itself is no request, though the pharmacy still receives its items.
    auto w = Open();
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
    AnswerPost();
    ExpectSlip();
    w->cmdPrintSave->click();
    prompter().VerifyDone();
    pharmacy::frmPendingReturnedItems credited;
    credited.SetIdNum(kIssuedPatient);
    credited.Form_Load();
    // An empty list still has two rows, the headings and one blank row. A row count of 2 therefore
    // does not mean one request, and the cell below is checked as well.
    EXPECT_EQ(credited.grdPending->Rows(), 2);
    EXPECT_TRUE(credited.grdPending->TextMatrix(1, 2).isEmpty());

    pharmacy::frmPendingReturnedItems list;
    list.SetIdNum(QStringLiteral("2612005"));
    list.Form_Load();
    EXPECT_EQ(list.grdPending->Rows(), 2);
    // Revoke on the blank row is answered before any signature is asked for.
    prompter().ExpectMessage(QStringLiteral("Please select item to revoke."));
    list.cmdRevoke->click();
    prompter().VerifyDone();
}

// Everything about the ledger is checked inside its modal handler, since the window exists only
// while cmdPosted's click is running.
TEST_F(ReturnTest, TheLedgerTotalsIssuesAndReturnsAndReprintsAReturnsSlip) {
    auto w = ReturnStoppedFurosemide();

    pharmacy::frmListPosted ledger;
    prompter().ExpectModal<pharmacy::frmListPosted>([](pharmacy::frmListPosted& l) {
        EXPECT_EQ(l.windowTitle(), QStringLiteral("List of Posted Medicines"));
        // Issued: 1,140 + 231 + 154; returned 77.
        EXPECT_EQ(l.lblTotalPosted->text(), QStringLiteral("1,525.00"));
        EXPECT_EQ(l.lblTotalReturn->text(), QStringLiteral("77.00"));
        // The issued sum is 4 x 285.00 + 6 x 38.50 + 4 x 38.50 = 1,525.00. Returns are totalled
        // apart as a positive 77.00 and taken off: 1,525.00 - 77.00 = 1,448.00.
        EXPECT_EQ(l.lblTotal->text(), QStringLiteral("1,448.00"));
        EXPECT_EQ(l.flexMSHList->TextMatrix(0, 7), QStringLiteral("Amount")) << "the amounts' own heading";
        EXPECT_EQ(l.lblPatInfo[3]->text(), QStringLiteral(" ICU - Intensive Care Unit"));
        const int memo = LedgerRowOf(l, QStringLiteral("CM-000052"));
        ASSERT_GT(memo, 0);
        // Reprint follows the selected row: it is off on an issue and on again on a row that has a
        // memo.
        l.flexMSHList->setCurrentCell(1, 0);
        EXPECT_FALSE(l.cmdPrint->isEnabled()) << "an issue has no credit memo";
        l.flexMSHList->setCurrentCell(memo, 0);
        ASSERT_TRUE(l.cmdPrint->isEnabled());
        l.cmdPrint->click();
        EXPECT_TRUE(l.cmdPrint->isEnabled());
        l.reject();
    });
    // Queued before the click, because the reprint's viewer opens from inside the ledger's
    // handler.
    Printed* reprint = ExpectSlip();
    w->cmdPosted->click();
    prompter().VerifyDone();
    ASSERT_EQ(reprint->parameters.size(), 11);
    // Place 5 names who dispensed the returned items; the slip reads as a reprint and names them.
    EXPECT_EQ(reprint->parameters[4].toString(), QStringLiteral("Reyes, Jose")) << "who dispensed them";
    EXPECT_TRUE(reprint->firstPage.contains(QStringLiteral("REPRINTED COPY")));
    EXPECT_TRUE(reprint->firstPage.contains(QStringLiteral("Dispensed by: Reyes, Jose")));
    EXPECT_EQ(reprint->parameters[7].toString(), QStringLiteral("CM-000052"));
    EXPECT_EQ(reprint->parameters[10].toString(), QStringLiteral("STOPPED BY DOCTOR"));
    EXPECT_EQ(reprint->parameters[5].toString(), QStringLiteral("Dela Cruz, Maria Santos")) << "who returned them";
    EXPECT_EQ(reprint->parameters[6].toString(), QStringLiteral("N1001")) << "whose print lines the slip lists";
    EXPECT_TRUE(reprint->firstPage.join(u'\n').contains(
        QStringLiteral("PH-100318 | FUROSEMIDE AMP (Furosemide 20 mg/2 mL ampule) | 2 | 77.00")));
    // The reprint wrote the memo's print lines again in place of the post's: one line, not two.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCreditMemo WHERE RefNum = 'CM-000052' AND "
                                   "UserID = 'N1001' AND IdNum = '2612013'")),
              1);
}

// Two lines were posted, but the reprint looks its items up in the stock catalogue again. With
// 10011 gone from there, the page lists and totals the ampules alone: 77.00, not 285.00 + 77.00 =
// 362.00.
TEST_F(ReturnTest, AReprintLeavesOutItemsTheCatalogueNoLongerStocks) {
    auto w = Open();
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
    ReturnLine(w.get(), QStringLiteral("PH-100318"), QStringLiteral("10014"), QStringLiteral("2"));
    AnswerPost(QStringLiteral("STOPPED BY DOCTOR"));
    ExpectSlip();
    w->cmdPrintSave->click();
    prompter().VerifyDone();
    Db().Execute(QStringLiteral("DELETE FROM INVENTORY..tbInvStock WHERE ItemID = '10011' AND LocationID = '20'"));
    // Billing's record of the memo gives the reason printed.
    Db().Execute(QStringLiteral("UPDATE BILLING..tbBillAdjustInfo SET Remarks = 'PER BILLING' WHERE RefNum = 'CM-000052'"));

    pharmacy::frmListPosted ledger;
    ledger.IdNum = kIssuedPatient;
    ledger.Form_Load();
    Printed* reprint = ExpectSlip();
    // Calls the reprint directly with the patient and the memo, so no ledger row has to be
    // selected first.
    ledger.GetChargeRecords(kIssuedPatient, QStringLiteral("CM-000052"));
    prompter().VerifyDone();
    const QString page = reprint->firstPage.join(u'\n');
    EXPECT_TRUE(page.contains(QStringLiteral("FUROSEMIDE AMP")));
    EXPECT_FALSE(page.contains(QStringLiteral("OMEPRAZOLE")));
    EXPECT_TRUE(page.contains(QStringLiteral("1 item(s) returned     Total credit: 77.00")));
    EXPECT_EQ(reprint->parameters[10].toString(), QStringLiteral("PER BILLING"));
}

// The memo's lines gone by the time the nurse asks for the reprint (the pharmacy took the return back while the
// ledger was open): nothing is printed and nothing is said; the button stays usable.
TEST_F(ReturnTest, AMemoWithoutLinesReprintsNothingAndSaysNothing) {
    auto w = ReturnStoppedFurosemide();
    prompter().ExpectModal<pharmacy::frmListPosted>([this](pharmacy::frmListPosted& l) {
        const int memo = LedgerRowOf(l, QStringLiteral("CM-000052"));
        ASSERT_GT(memo, 0);
        // Deleted after the ledger has filled its grid, so the memo's row is still there to select
        // and the button is on, although the database has nothing left to print.
        Db().Execute(QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM-000052'"));
        l.flexMSHList->setCurrentCell(memo, 0);
        ASSERT_TRUE(l.cmdPrint->isEnabled());
        l.cmdPrint->click();
        EXPECT_TRUE(l.cmdPrint->isEnabled());
        l.reject();
    });
    w->cmdPosted->click();
    prompter().VerifyDone();
    EXPECT_TRUE(prompter().Messages().empty());
}

// ---- two workstations on one data folder ----

const char* const kReturnFolderVariable = "QUELLMAR_RETURN_WORKER_FOLDER";
// Only the presence of this variable counts, not its value. The lead sets it for the station that
// is to die in its save.
const char* const kReturnDieVariable = "QUELLMAR_RETURN_WORKER_DIE_IN_SAVE";

// Answers the workstation's messages without knowing beforehand which of them the race brings; the dialogs go to the
// scripted prompter, and the slip viewer of a post that went through is closed.
class OutcomePrompter : public ui::Prompter {
public:
    // Keeps a reference, not ownership. The scripted prompter must outlive this object, which the
    // worker ensures by holding what SetPrompter gave back until it is restored.
    explicit OutcomePrompter(ScriptedPrompter& script) : script_(script) {}
    QStringList messages;
    // Each message is recorded and answered OK, so the run never stops at a message that only the
    // loser of the race receives.
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        messages << text;
        return ui::Answer::OK;
    }
    // While scripted dialogs remain, they are played by the script. Once they are used up, a
    // further dialog is accepted without being opened, which is how the slip viewer of a
    // successful post closes.
    int ShowModal(QDialog& dialog) override {
        return script_.Pending() > 0 ? script_.ShowModal(dialog) : int(QDialog::Accepted);
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return QString(); }

private:
    ScriptedPrompter& script_;
};

class ConcurrentReturnWorker : public ReturnTest {};

// One workstation: returns 3 of the 4 ampules of 10011 on PH-100301 and posts at the lead's signal.
TEST_F(ConcurrentReturnWorker, ReturnsTheSameLine) {
    // The lead passes the shared folder in this variable. In an ordinary run it is not set and the
    // test skips itself.
    const QString folder = qEnvironmentVariable(kReturnFolderVariable);
    if (folder.isEmpty()) GTEST_SKIP() << "run by the concurrent return tests only";
    // The fixture started on data of its own. The connection is changed to the shared folder
    // before signing in and opening the window, so that both read the lead's data.
    modGlobals::CurrentUser->UseConnection(db::Connection::OpenEmbedded(folder));
    // The account guard's patient search still holds the fixture's own connection.
    modGlobals::lookup::ResetLookupState();
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    auto w = Open();
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("3"));
    // _exit ends the process without destructors or a rollback in code, as a killed station would.
    // The value 3 tells the lead that the worker died at this wait and not from a failed check.
    prompter().VerifyDone();
    // Dies as soon as the post has to wait for the lead: every statement of the save ran, the commit did not.
    if (qEnvironmentVariableIsSet(kReturnDieVariable)) db::SetWaitHooks({[](qint64) { _exit(3); }, {}});
    // The worker waits here with its line already picked and typed, so that each station in the
    // race saw all four vials before either posts.
    start_line::Wait(folder);
    AnswerPost();
    // SetPrompter takes ownership, and the raw pointer stays usable only until the scripted
    // prompter is put back. That is why the messages are copied out before the next SetPrompter
    // call.
    auto* outcome = new OutcomePrompter(prompter());
    auto scripted = ui::SetPrompter(std::unique_ptr<ui::Prompter>(outcome));
    w->cmdPrintSave->click();
    const QStringList messages = outcome->messages;
    ui::SetPrompter(std::move(scripted));
    // One line for the lead to find among the test framework's own output. The first word tells
    // the outcome, judged by whether a memo number was given, and the messages follow, joined by a
    // bar.
    printf("%s %s\n", w->LastCreditMemo().isEmpty() ? "REFUSED" : "POSTED", qPrintable(messages.join(u'|')));
    fflush(stdout);
}

class ConcurrentReturns : public ReturnTest {
protected:
    // Starts this same program again with a filter that runs the worker test alone. Both output
    // channels are merged, so a worker's failed check appears in the text the lead prints.
    std::unique_ptr<QProcess> Worker(bool dieInSave) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = WorkstationEnvironment();
        env.insert(QString::fromLatin1(kReturnFolderVariable), DataFolder());
        if (dieInSave) env.insert(QString::fromLatin1(kReturnDieVariable), QStringLiteral("1"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ConcurrentReturnWorker.ReturnsTheSameLine")});
        return p;
    }
    // Returns are negative rows, so the sum is turned round: a row of -3 gives 3. The memo number
    // leaves out the issue itself, and ISNULL gives 0 when nothing was returned.
    double Returned() {
        return Scalar(QStringLiteral("SELECT ISNULL(-SUM(Quantity), 0) FROM INVENTORY..tbInvStockCard WHERE RefNum = "
                                     "'PH-100301' AND ItemID = '10011' AND CreditMemoNum IS NOT NULL"))
            .toDouble();
    }
    // Asks SQLite to check each database file of the folder, since a station that died or raced
    // could leave a file damaged even when the counted rows look right.
    void ExpectFilesSound() {
        for (const auto& f : db::embedded::Files())
            EXPECT_EQ(Scalar(QStringLiteral("PRAGMA %1.integrity_check").arg(f.schema)).toString(),
                      QStringLiteral("ok"))
                << f.file.toStdString();
    }
};

TEST_F(ConcurrentReturns, TwoStationsReturningOneLineNeverReturnMoreThanWasIssued) {
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < 2; ++i) workers.push_back(Worker(false));
    ASSERT_TRUE(start_line::Release(workers, DataFolder()));
    QStringList outcomes;
    for (auto& w : workers) {
        // The limit is 300,000 ms, or five minutes, so a worker stuck on a lock fails the test and
        // does not hang it.
        ASSERT_TRUE(w->waitForFinished(300000)) << "a workstation never finished";
        const QString out = QString::fromLocal8Bit(w->readAll());
        EXPECT_EQ(w->exitCode(), 0) << out.toStdString();
        for (const QString& line : out.split(u'\n'))
            if (line.startsWith(QStringLiteral("POSTED")) || line.startsWith(QStringLiteral("REFUSED")))
                outcomes << line;
    }
    ASSERT_EQ(outcomes.size(), 2) << outcomes.join(u'\n').toStdString();
    // Either station may win. POSTED sorts before REFUSED, so after sorting the winner is at 0 and
    // the loser at 1, whichever process it was.
    outcomes.sort();
    EXPECT_TRUE(outcomes[0].startsWith(QStringLiteral("POSTED"))) << outcomes[0].toStdString();
    EXPECT_TRUE(outcomes[1].startsWith(QStringLiteral("REFUSED")) &&
                outcomes[1].contains(QStringLiteral("Only 1 of item 10011 on charge slip PH-100301")))
        << outcomes[1].toStdString();
    EXPECT_DOUBLE_EQ(Returned(), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT CreditMemoNum) FROM INVENTORY..tbInvStockCard WHERE RefNum = "
                                   "'PH-100301' AND CreditMemoNum IS NOT NULL")),
              1);
    ExpectFilesSound();
}

// The highest memo number and the count of adjustments are noted first, so that anything the dead
// station left behind shows up as a difference.
TEST_F(ConcurrentReturns, AStationKilledInTheMiddleOfThePostLeavesNothingOfIt) {
    const QString memo = Text(QStringLiteral("SELECT TOP 1 CreditMemoNum FROM INVENTORY..tbInvStockCard WHERE "
                                             "CreditMemoNum IS NOT NULL ORDER BY CreditMemoNum DESC"));
    const qint64 adjustments = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo"));
    std::vector<std::unique_ptr<QProcess>> workers;
    workers.push_back(Worker(true));
    // The lead reads the stock card and holds on: the worker's post writes everything, then waits to commit.
    auto reader = db::Connection::OpenEmbedded(DataFolder());
    {
        // An open read keeps the worker from committing. The block must not end before the worker
        // has finished, or its post could go through and the hook would never fire.
        db::ReadTransaction hold(*reader);
        // The count makes the transaction really read the stock card's file, which is what holds
        // the worker's commit back.
        ASSERT_GE(reader->Open(QStringLiteral("SELECT COUNT(*) AS N FROM INVENTORY..tbInvStockCard")).RecordCount(), 1);
        ASSERT_TRUE(start_line::Release(workers, DataFolder()));
        ASSERT_TRUE(workers[0]->waitForFinished(300000)) << "the workstation never finished";
    }
    const QString out = QString::fromLocal8Bit(workers[0]->readAll());
    // A process ended by _exit counts as a normal exit. A crash would be reported differently, and
    // the code 3 below belongs to the wait hook.
    ASSERT_EQ(workers[0]->exitStatus(), QProcess::NormalExit) << out.toStdString();
    ASSERT_EQ(workers[0]->exitCode(), 3) << "the post did not wait for the commit: " << out.toStdString();
    // It died with the stock card half written: the credit lines sit in the file's journal, not yet committed.
    ASSERT_GT(QFileInfo(QDir(DataFolder()).filePath(QStringLiteral("INVENTORY.db-journal"))).size(), 0);
    reader.reset();
    // The journal left by the dead station lets SQLite undo the half-written pages at the next
    // access, so this read already sees the file as it was before the post.
    EXPECT_DOUBLE_EQ(Returned(), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT TOP 1 CreditMemoNum FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum IS "
                                  "NOT NULL ORDER BY CreditMemoNum DESC")),
              memo);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo")), adjustments);
    ExpectFilesSound();
    // The line is whole again: the next post credits it.
    auto w = Open();
    // All four vials are returned. That is possible only if none of the dead station's three were
    // counted.
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("4"));
    AnswerPost();
    ExpectSlip();
    w->cmdPrintSave->click();
    prompter().VerifyDone();
    EXPECT_DOUBLE_EQ(Returned(), 4);
}

// Two workstations, one nurse validating both: each returns one omeprazole vial of PH-100301 a round, both windows
// opened on the same credit memo number before either posts.
const QString kOneNurseShape = QStringLiteral("returns one nurse");

// A suite of its own, so that the lead can name its one test in a filter when it starts the
// stations.
class ReturnStation : public ReturnTest {};

TEST_F(ReturnStation, ReturnsOneVialARound) {
    if (!two_stations::IsStation(kOneNurseShape)) GTEST_SKIP() << "run by the two-station tests only";
    modGlobals::CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
    modGlobals::lookup::ResetLookupState();
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    start_line::Wait(two_stations::Folder());
    // A failed ASSERT inside a helper leaves only the helper, so the loop looks for a fatal
    // failure itself before it starts another round.
    for (int round = 1; round <= 2 && !HasFatalFailure(); ++round) {
        auto w = Open();
        const QString shown = w->lblPatInfo[5]->text().trimmed();
        ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
        prompter().VerifyDone();
        auto recording = std::make_unique<two_stations::RecordingPrompter>();
        // The reference is taken before the prompter is moved into SetPrompter, since the pointer
        // is empty afterwards. It may be used until the scripted prompter is put back.
        two_stations::RecordingPrompter& nurse = *recording;
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"),
                             QStringLiteral("NOT GIVEN, PATIENT NPO"));
        auto scripted = ui::SetPrompter(std::move(recording));
        // Both stations meet here with their windows open and their lines typed, so each shows the
        // same memo number when the posting starts.
        two_stations::Meet(QStringLiteral("opened%1").arg(round));
        w->cmdPrintSave->click();
        two_stations::Report(round, nurse.told, shown, w->LastCreditMemo());
        ui::SetPrompter(std::move(scripted));
        // Neither station opens its next window until both have saved. Without this wait one could
        // open early and show a different number from the other.
        two_stations::Meet(QStringLiteral("saved%1").arg(round));
    }
}

class ReturnsOneNurseAtTwoStations : public ReturnTest {};

// Both are told nothing but shown their slips, and every memo keeps its line: a post never clears another station's
// memo that took the number its window showed.
TEST_F(ReturnsOneNurseAtTwoStations, EveryMemoKeepsItsLine) {
    const two_stations::Rounds rounds = two_stations::Run(
        kOneNurseShape, QStringLiteral("ReturnStation.ReturnsOneVialARound"), WorkstationEnvironment(), DataFolder());
    QStringList memos;
    for (int round = 1; round <= 2; ++round) {
        // The results are kept by round number, starting at 1, and then by station, 0 or 1. An
        // empty text means the station was told nothing.
        const auto& r = rounds.told[static_cast<size_t>(round)];
        EXPECT_EQ(r[0], QString()) << rounds.output.toStdString();
        EXPECT_EQ(r[1], QString()) << rounds.output.toStdString();
        const auto& saw = rounds.saw[static_cast<size_t>(round)];
        EXPECT_EQ(saw[0], saw[1]) << "both windows opened on the same number";
        for (const QString& memo : rounds.mine[static_cast<size_t>(round)])
            memos << memo;
    }
    memos.removeDuplicates();
    // Two stations times two rounds give four memos of one vial each, exactly the four issued, so
    // no post may be refused for quantity. A number used twice would vanish with the duplicates
    // and leave fewer than four.
    ASSERT_EQ(memos.size(), 4) << rounds.output.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT CreditMemoNum) FROM INVENTORY..tbInvStockCard WHERE RefNum = "
                                   "'PH-100301' AND ItemID = '10011' AND CreditMemoNum IS NOT NULL")),
              4);
    for (const QString& memo : memos) {
        if (memo.isEmpty()) continue;
        // The memo's slip, as its layout prints the memo's lines.
        auto slip = report::Report::Open(QStringLiteral("CMSlip.rpt"));
        slip->SetConnection(&modGlobals::Db());
        // Eleven values in the order the layout declares them. The patient, the user ID and the
        // memo must be those of the post, because they select the print lines; the last three stay
        // blank.
        const QStringList values{QStringLiteral("O'Brien, Sean Mercado"),
                                 kIssuedPatient,
                                 QStringLiteral("ICU-13"),
                                 QStringLiteral("00100014"),
                                 QStringLiteral("INITIAL"),
                                 QStringLiteral("Dela Cruz, Maria Santos"),
                                 QStringLiteral("N1001"),
                                 memo,
                                 QString(),
                                 QString(),
                                 QString()};
        for (int i = 0; i < values.size(); ++i)
            slip->ParameterFields()[size_t(i)].AddCurrentValue(values[i]);
        const QStringList lines = slip->PrintedLines();
        // The memo's line must still be there after both stations have posted. A post that cleared
        // print lines by the number its window showed would have emptied the other station's slip.
        EXPECT_TRUE(
            lines.contains(QStringLiteral("1 | PH-100301 | OMEPRAZOLE VIAL (Omeprazole 40 mg vial) | 1 | 285.00")))
            << memo.toStdString() << "\n"
            << lines.join(u'\n').toStdString();
    }
}

// After a return the chart's list of posted medicines shows what the patient kept of each issue, and the
// statement of account names the department the return was booked under.
TEST_F(ReturnTest, ThePostedMedicinesNetAReturnAndTheStatementNamesItsDepartment) {
    // Returns part of one issue and the whole of another, as the list treats them differently: the
    // first shows what is left and the second disappears.
    auto w = Open();
    ReturnLine(w.get(), QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
    ReturnLine(w.get(), QStringLiteral("PH-100318"), QStringLiteral("10014"), QStringLiteral("4"));
    AnswerPost();
    ExpectSlip();
    w->cmdPrintSave->click();
    prompter().VerifyDone();
    const QStringList posted = PatientsReport("Posted Medicines.RPT");
    // 4 of 10011 issued at 285.00, 1 back: 3 for 855.00. All 4 of 10014 on PH-100318 back: the line is gone.
    EXPECT_TRUE(posted.contains(QStringLiteral(
        "05:30 PM | PH-100301 | 10011 | Omeprazole 40 mg vial | VIAL | 3 | 285.00 | 855.00 | N1001")))
        << posted.join(u'\n').toStdString();
    EXPECT_TRUE(posted.filter(QStringLiteral("PH-100318")).isEmpty()) << posted.join(u'\n').toStdString();
    // What is left is 3 vials and the 6 ampules of PH-100301, 9 in all: 855.00 + 6 x 38.50 =
    // 855.00 + 231.00 = 1,086.00.
    EXPECT_TRUE(posted.contains(QStringLiteral("Total posted, items: 2 | 9 | 1,086.00"))) << posted.join(u'\n').toStdString();
    const QStringList statement = PatientsReport("StatementOfAccountPatientsLedgerByDepartment.RPT");
    // One vial and four ampules came back: 285.00 + 4 x 38.50 = 439.00, shown as a negative total.
    EXPECT_TRUE(statement.contains(QStringLiteral("Total Pharmacy Returns: | -439.00"))) << statement.join(u'\n').toStdString();
    // Returns are stored under the code PC. No printed line may begin with that bare code, since
    // the statement is to show the department's name.
    EXPECT_TRUE(statement.filter(QRegularExpression(QStringLiteral("^PC\\b"))).isEmpty())
        << statement.join(u'\n').toStdString();
}

// A supply returned from the station comes off the list of posted supplies the same way.
TEST_F(ReturnTest, ThePostedSuppliesNetAReturnAndTheStatementNamesItsDepartment) {
    // The argument opens the window for supplies, so the picks come from the central supply's
    // slips.
    auto w = Open(true);
    ReturnLine(w.get(), QStringLiteral("CS-200151"), QStringLiteral("20012"), QStringLiteral("1"));
    AnswerPost();
    ExpectSlip();
    w->cmdPrintSave->click();
    prompter().VerifyDone();
    // 3 IV cannulas issued at 95.00, 1 back: 2 for 190.00.
    const QStringList posted = PatientsReport("Posted Supplies.RPT");
    // The pattern fixes the slip, the item, the quantity left, the price and the amount, and lets
    // the description and unit between them be anything.
    EXPECT_FALSE(posted.filter(QRegularExpression(QStringLiteral("\\| CS-200151 \\| 20012 \\| .* \\| 2 \\| 95\\.00 \\| 190\\.00 \\| "))).isEmpty())
        << posted.join(u'\n').toStdString();
    const QStringList statement = PatientsReport("StatementOfAccountPatientsLedgerByDepartment.RPT");
    // One cannula at 95.00 came back, booked under the central supply and not the pharmacy.
    EXPECT_TRUE(statement.contains(QStringLiteral("Total Central Supply Returns: | -95.00"))) << statement.join(u'\n').toStdString();
}

} // namespace

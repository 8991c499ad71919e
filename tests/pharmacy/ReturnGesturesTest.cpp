// The return window as the nurse meets it: the chart's Pharmacy command, the menu's Post Returned Medicines, the
// picker button beside the Code cell, the quantity typed and Enter, Post, the slip, Close.
#include "CommandKeys.h"
#include "ServerRoad.h"
#include "Gestures.h"
#include "PharmacyFixture.h"
#include "pharmacy/IssuedItemsPicker.h"
#include "pharmacy/ReturnWindows.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "pharmacy/frmReturn.h"
#include "pharmacy/frmListPosted.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/UnsavedEntries.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <optional>

using pharmacy::frmReturn;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ReturnGestures : public server_road::OnEachRoad<PharmacyTest> {
protected:
    void SetUp() override {
        PharmacyTest::SetUp();
        pharmacy::RegisterReturnWindows();
        Switch(QStringLiteral("NoDirectReturnSupplies"), false);
        Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
        chart = OpenChart(OpenList(), kIssuedPatient);
        ASSERT_NE(chart, nullptr);
        gesture::Show(chart);
    }
    void TearDown() override {
        for (const char* name :
             {"frmReturn", "frmReturnER", "frmListPosted", "frmListPostedER", "frmPendingReturnedItems"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        PharmacyTest::TearDown();
    }

    // The chart's Pharmacy command opens the menu; its Post Returned Medicines opens the return window, where `act`
    // works and closes it; the menu's Close ends.
    void InReturnWindow(std::function<void(frmReturn&)> act) {
        prompter().ExpectModal<pharmacy::frmPharmacyRequest>([this, act](pharmacy::frmPharmacyRequest& menu) {
            prompter().ExpectModal<frmReturn>([act](frmReturn& w) { act(w); });
            gesture::Click(menu.cmdRequest[1]);
            gesture::Click(menu.cmdRequest[3]);
        });
        gesture::Click(chart->cmdNextPatient[1]);
        prompter().VerifyDone();
    }

    // The picker opens; the nurse clicks the line of this slip and item and OK, or leaves with Exit (empty slip).
    void ExpectPick(const QString& slip, const QString& code) {
        prompter().ExpectModal<pharmacy::IssuedItemsPicker>([slip, code](pharmacy::IssuedItemsPicker& p) {
            if (slip.isEmpty()) {
                gesture::Click(p.cmdExit);
                return;
            }
            for (int r = 0; r < p.lstItems->rowCount(); ++r)
                if (p.lstItems->item(r, 0)->text() == slip && p.lstItems->item(r, 1)->text() == code) {
                    gesture::ClickCell(p.lstItems, r, 2);
                    gesture::Click(p.cmdOK);
                    return;
                }
            ADD_FAILURE() << "no issued line " << slip.toStdString() << " " << code.toStdString();
            gesture::Click(p.cmdExit);
        });
    }

    // The picker button beside the box in the current Code cell, then the quantity typed and Enter.
    void ReturnLine(frmReturn& w, const QString& slip, const QString& code, const QString& qty) {
        ASSERT_FALSE(w.cmdEntry->isHidden()) << "the picker button stands beside the Code cell";
        ExpectPick(slip, code);
        gesture::Click(w.cmdEntry);
        gesture::Show(&w); // the window is active again once the picker has closed
        ASSERT_EQ(w.flexMSEntry->Col(), frmReturn::colReturned);
        ASSERT_EQ(gesture::Focused(), w.txtEntry);
        gesture::Type(qty);
        gesture::Enter();
    }

    void AnswerPost(const QString& reason = QStringLiteral("NOT GIVEN, PATIENT NPO")) {
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), reason);
    }
    static QString Cell(frmReturn& w, int row, int col) { return w.flexMSEntry->TextMatrix(row, col); }

    // The nurse presses Tab until the control has the focus (no more often than the window has controls).
    static void TabTo(QWidget* target) {
        for (int i = 0; i < 20 && gesture::Focused() != target; ++i)
            gesture::Tab();
        ASSERT_EQ(gesture::Focused(), target) << target->objectName().toStdString();
    }

    frmFinal* chart = nullptr;
};

TEST_P(ReturnGestures, TheNursePicksAnIssuedLineTypesTheQuantityPostsTheCreditMemoAndCloses) {
    Printed* slip = nullptr;
    InReturnWindow([&](frmReturn& w) {
        EXPECT_EQ(w.lblPatInfo[5]->text(), QStringLiteral(" CM-000052"));
        ReturnLine(w, QStringLiteral("PH-100318"), QStringLiteral("10014"), QStringLiteral("2"));
        EXPECT_EQ(Cell(w, 1, frmReturn::colReturned), QStringLiteral("2"));
        EXPECT_EQ(Cell(w, 1, frmReturn::colAmount), QStringLiteral("77.00"));
        EXPECT_EQ(w.lblPatInfo[6]->text(), QStringLiteral(" 77.00"));
        EXPECT_EQ(w.flexMSEntry->Row(), 2);
        EXPECT_EQ(w.flexMSEntry->Col(), frmReturn::colCode);
        EXPECT_EQ(gesture::Focused(), w.txtEntry) << "the box waits in the next row's Code cell";
        // The reason of the line, typed in its own cell.
        gesture::ClickCell(w.flexMSEntry, 1, frmReturn::colRemarks);
        ASSERT_EQ(gesture::Focused(), w.txtEntry);
        gesture::Type(QStringLiteral("ampule unopened"));
        gesture::Enter();
        EXPECT_EQ(Cell(w, 1, frmReturn::colRemarks), QStringLiteral("AMPULE UNOPENED"));
        ASSERT_TRUE(w.cmdPrintSave->isEnabled());

        AnswerPost();
        slip = ExpectForm();
        gesture::Click(w.cmdPrintSave);
        EXPECT_EQ(w.lblPatInfo[5]->text(), QStringLiteral(" CM-000053")) << "the window starts the next memo";
        EXPECT_TRUE(w.IsRowEmpty(1));

        prompter().ExpectMessagePressing(QStringLiteral("Are you sure to leave this window?"),
                                         ScriptedPrompter::Press::Enter);
        gesture::Click(w.cmdClose);
        EXPECT_FALSE(w.isVisible());
    });
    // Two of the slip's four ampules come back on the credit memo.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = "
                                    "'CM-000052' AND IdNum = '2612013' AND RefNum = 'PH-100318' AND ItemID = '10014' "
                                    "AND LocationID = '20' AND RevenueID = 'PC'"))
                  .toDouble(),
              -2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'PH-100318' "
                                    "AND ItemID = '10014'"))
                  .toDouble(),
              2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Remarks FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM-000052' "
                                    "AND ItemID = '10014'"))
                  .toString(),
              QStringLiteral("AMPULE UNOPENED"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Amount FROM STATION..tbBillAdjustInfo WHERE RequestNum = 'CM-000052' AND "
                                    "ItemID = '10014'"))
                  .toDouble(),
              77);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE CreditMemo = "
                                   "'CM-000052' AND IDNum = '2612013'")),
              1);
    ASSERT_NE(slip, nullptr);
    ASSERT_EQ(slip->parameters.size(), 11);
    EXPECT_EQ(slip->parameters[7].toString(), QStringLiteral("CM-000052"));
}

// By keyboard: the menu's buttons reached by Tab and pressed by Enter; Tab leaves the grid's box (no quantity spinner on the empty
// row) for Post; the ledger's grid is left by Ctrl+Tab for Reprint CM, which Enter presses.
// The lines she picked and typed and has not posted are her unsaved entries, whatever the box over the grid holds
// now: the station's end asks about them, and an end nobody answers keeps them aside, word for word.
TEST_P(ReturnGestures, TheLinesSheTypedAndDidNotPostAreHerUnsavedEntries) {
    InReturnWindow([&](frmReturn& w) {
        EXPECT_FALSE(ui::HasUnsavedEntries(&w));
        ReturnLine(w, QStringLiteral("PH-100318"), QStringLiteral("10014"), QStringLiteral("2"));
        gesture::ClickCell(w.flexMSEntry, 1, frmReturn::colRemarks);
        gesture::Type(QStringLiteral("ampule unopened"));
        gesture::Enter();
        EXPECT_TRUE(ui::HasUnsavedEntries(&w));
        const QString kept = ui::UnsavedEntriesText();
        for (const char* typed : {"PH-100318", "10014", "AMPULE UNOPENED"})
            EXPECT_TRUE(kept.contains(QLatin1String(typed))) << typed << " is not among:\n" << kept.toStdString();

        prompter().ExpectMessage(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), ui::Answer::No);
        EXPECT_FALSE(ui::CloseAsItsCloseBox(&w));
        prompter().VerifyDone();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(ui::UnsavedEntriesText(), kept);

        prompter().ExpectMessage(QStringLiteral("Are you sure to leave this window?"), ui::Answer::Yes);
        prompter().ExpectMessage(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), ui::Answer::Yes);
        gesture::Click(w.cmdClose);
        EXPECT_FALSE(w.isVisible());
    });
}

// What an end nobody answers keeps of her lines names them by the list they are typed in, as the window captions it,
// never by the box whose Alt key reaches the list.
TEST_P(ReturnGestures, HerLinesAreKeptUnderTheListsOwnCaption) {
    InReturnWindow([&](frmReturn& w) {
        ReturnLine(w, QStringLiteral("PH-100318"), QStringLiteral("10014"), QStringLiteral("2"));
        const QString kept = ui::UnsavedEntriesText();
        EXPECT_TRUE(kept.contains(QStringLiteral("\n  List of Requests, line: "))) << kept.toStdString();
        EXPECT_FALSE(kept.contains(QStringLiteral("Admission No."))) << kept.toStdString();
        prompter().ExpectMessage(QStringLiteral("Are you sure to leave this window?"), ui::Answer::Yes);
        prompter().ExpectMessage(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), ui::Answer::Yes);
        gesture::Click(w.cmdClose);
        EXPECT_FALSE(w.isVisible());
    });
}

TEST_P(ReturnGestures, AReturnIsPostedAndItsMemoReprintedByKeyboard) {
    std::optional<Printed> first, reprint;
    prompter().ExpectModal<pharmacy::frmPharmacyRequest>([&](pharmacy::frmPharmacyRequest& menu) {
        prompter().ExpectModal<frmReturn>([&](frmReturn& w) {
            ReturnLine(w, QStringLiteral("PH-100318"), QStringLiteral("10014"), QStringLiteral("2"));
            ASSERT_EQ(gesture::Focused(), w.txtEntry);
            ASSERT_TRUE(w.IsRowEmpty(w.flexMSEntry->Row()));
            gesture::Tab();
            EXPECT_EQ(gesture::Focused(), w.cmdPrintSave);
            EXPECT_TRUE(w.UpDown->isHidden());
            EXPECT_TRUE(w.txtEntry->isHidden());
            AnswerPost();
            Printed* slip = ExpectForm();
            gesture::Enter();
            prompter().VerifyDone();
            first = *slip;
            EXPECT_EQ(w.lblPatInfo[5]->text(), QStringLiteral(" CM-000053"));

            prompter().ExpectModal<pharmacy::frmListPosted>([&](pharmacy::frmListPosted& ledger) {
                TabTo(ledger.flexMSHList);
                for (int i = 0; i < ledger.flexMSHList->Rows() && !ledger.cmdPrint->isEnabled(); ++i)
                    gesture::Press(Qt::Key_Down);
                ASSERT_TRUE(ledger.cmdPrint->isEnabled());
                gesture::Press(Qt::Key_Tab, Qt::ControlModifier);
                EXPECT_FALSE(ledger.flexMSHList->isAncestorOf(gesture::Focused()));
                TabTo(ledger.cmdPrint);
                Printed* again = ExpectForm();
                gesture::Enter();
                prompter().VerifyDone();
                reprint = *again;
                TabTo(ledger.cmdClose);
                gesture::Enter();
            });
            TabTo(w.cmdPosted);
            gesture::Enter();
            prompter().VerifyDone();
            prompter().ExpectMessagePressing(QStringLiteral("Are you sure to leave this window?"),
                                             ScriptedPrompter::Press::Enter);
            TabTo(w.cmdClose);
            gesture::Enter();
        });
        TabTo(menu.cmdRequest[1]); // Post Returned Medicines
        gesture::Enter();
        prompter().VerifyDone();
        TabTo(menu.cmdRequest[3]); // Close
        gesture::Enter();
    });
    gesture::Click(chart->cmdNextPatient[1]);
    prompter().VerifyDone();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->caption, QStringLiteral("Credit Memo Slip"));
    EXPECT_EQ(first->parameters.value(7).toString(), QStringLiteral("CM-000052"));
    ASSERT_TRUE(reprint);
    EXPECT_EQ(reprint->caption, QStringLiteral("Reprint Credit Memo Slip"));
    EXPECT_EQ(reprint->parameters.value(7).toString(), QStringLiteral("CM-000052"));
}

TEST_P(ReturnGestures, EachCommandOfTheMenuTheReturnWindowAndItsLedgerHasItsOwnKey) {
    prompter().ExpectModal<pharmacy::frmPharmacyRequest>([&](pharmacy::frmPharmacyRequest& menu) {
        ExpectEachCommandHasItsOwnKey(menu, QStringLiteral("pharmacy menu"));
        prompter().ExpectModal<frmReturn>([&](frmReturn& w) {
            ExpectEachCommandHasItsOwnKey(w, QStringLiteral("return window"));
            prompter().ExpectModal<pharmacy::frmListPosted>([&](pharmacy::frmListPosted& ledger) {
                ExpectEachCommandHasItsOwnKey(ledger, QStringLiteral("ledger"));
                gesture::Click(ledger.cmdClose);
            });
            gesture::Click(w.cmdPosted);
            prompter().ExpectMessage(QStringLiteral("Are you sure to leave this window?"), ui::Answer::Yes);
            gesture::Click(w.cmdClose);
        });
        gesture::Click(menu.cmdRequest[1]); // Post Returned Medicines
        gesture::Click(menu.cmdRequest[3]); // Close
    });
    gesture::Click(chart->cmdNextPatient[1]);
    prompter().VerifyDone();
}

TEST_P(ReturnGestures, LeavingThePickerWithExitOnAnEmptyRowDoesNothing) {
    InReturnWindow([&](frmReturn& w) {
        // The nurse starts in row 3, rows above it still empty.
        gesture::ClickCell(w.flexMSEntry, 3, frmReturn::colCode);
        ASSERT_FALSE(w.cmdEntry->isHidden());
        ExpectPick(QString(), QString());
        gesture::Click(w.cmdEntry);
        gesture::Show(&w);
        prompter().VerifyDone();
        EXPECT_TRUE(w.IsRowEmpty(3));
        EXPECT_EQ(w.flexMSEntry->Row(), 3);
        EXPECT_EQ(w.flexMSEntry->Col(), frmReturn::colCode);

        // With a line in row 1, an empty pick in row 2 names no line either.
        gesture::ClickCell(w.flexMSEntry, 1, frmReturn::colCode);
        ReturnLine(w, QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
        gesture::ClickCell(w.flexMSEntry, 3, frmReturn::colCode);
        ExpectPick(QString(), QString());
        gesture::Click(w.cmdEntry);
        gesture::Show(&w);
        prompter().VerifyDone();
        EXPECT_TRUE(w.IsRowEmpty(3));
        EXPECT_EQ(Cell(w, 1, frmReturn::colCode), QStringLiteral("10011"));

        prompter().ExpectMessage(QStringLiteral("Are you sure to leave this window?"), ui::Answer::Yes);
        prompter().ExpectMessage(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), ui::Answer::Yes);
        gesture::Click(w.cmdClose);
    });
    EXPECT_TRUE(prompter().MessageTexts().filter(QStringLiteral("already in line")).isEmpty());
}

// The box stands over row 1's Code cell with the focus as the window opens; Home, End and the arrows move it between
// the Code and Qty. Returned cells and the rows.
TEST_P(ReturnGestures, TheBoxTakesTheKeysFromTheOpeningAndTheyMoveIt) {
    InReturnWindow([&](frmReturn& w) {
        const auto at = [&w](int row, int col) {
            EXPECT_EQ(w.flexMSEntry->Row(), row);
            EXPECT_EQ(w.flexMSEntry->Col(), col);
            EXPECT_EQ(gesture::Focused(), w.txtEntry);
            EXPECT_FALSE(w.txtEntry->isHidden());
        };
        at(1, frmReturn::colCode);
        gesture::Press(Qt::Key_End);
        at(1, frmReturn::colReturned);
        EXPECT_FALSE(w.UpDown->isHidden());
        gesture::Press(Qt::Key_Home);
        at(1, frmReturn::colCode);
        gesture::Press(Qt::Key_Down);
        at(2, frmReturn::colCode);
        gesture::Press(Qt::Key_Up);
        at(1, frmReturn::colCode);
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure to leave this window?"),
                                         ScriptedPrompter::Press::Enter);
        gesture::Click(w.cmdClose);
    });
}

// Escape is the Close button's question; the close box asks about the typed return; No keeps it.
TEST_P(ReturnGestures, EscapeAndTheCloseBoxAskBeforeATypedReturnIsDropped) {
    InReturnWindow([&](frmReturn& w) {
        ReturnLine(w, QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
        ASSERT_TRUE(w.cmdPrintSave->isEnabled());
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure to leave this window?"),
                                         ScriptedPrompter::Press::Escape);
        gesture::Escape();
        EXPECT_TRUE(w.isVisible());
        prompter().ExpectMessagePressing(QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                                         ScriptedPrompter::Press::Escape);
        EXPECT_FALSE(gesture::CloseBox(&w));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Cell(w, 1, frmReturn::colReturned), QStringLiteral("1"));
        prompter().ExpectMessage(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), ui::Answer::Yes);
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM-000052'")),
              0);
}

// With a typed return, Enter on either question of Close, Escape or the close box keeps the window and the line:
// the typed return is dropped only by Yes to both.
TEST_P(ReturnGestures, EnterOnTheLeaveQuestionsKeepsATypedReturn) {
    const QString leave = QStringLiteral("Are you sure to leave this window?");
    const QString unsaved = QStringLiteral("You have unsaved entry.  Do you wish to exit?");
    InReturnWindow([&](frmReturn& w) {
        ReturnLine(w, QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
        ASSERT_TRUE(w.cmdPrintSave->isEnabled());
        const auto kept = [&] {
            prompter().VerifyDone();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(Cell(w, 1, frmReturn::colReturned), QStringLiteral("1"));
        };
        prompter().ExpectMessagePressing(leave, ScriptedPrompter::Press::Enter);
        gesture::Click(w.cmdClose);
        kept();
        prompter().ExpectMessage(leave, ui::Answer::Yes);
        prompter().ExpectMessagePressing(unsaved, ScriptedPrompter::Press::Enter);
        gesture::Escape();
        kept();
        prompter().ExpectMessagePressing(unsaved, ScriptedPrompter::Press::Enter);
        EXPECT_FALSE(gesture::CloseBox(&w));
        kept();
        prompter().ExpectMessage(leave, ui::Answer::Yes);
        prompter().ExpectMessage(unsaved, ui::Answer::Yes);
        gesture::Click(w.cmdClose);
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM-000052'")),
              0);
}

// Delete Row on a clicked line, answered by Enter, blanks that line only and takes its amount off the total.
TEST_P(ReturnGestures, DeleteRowBlanksTheClickedLine) {
    InReturnWindow([&](frmReturn& w) {
        ReturnLine(w, QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
        ReturnLine(w, QStringLiteral("PH-100318"), QStringLiteral("10014"), QStringLiteral("2"));
        gesture::ClickCell(w.flexMSEntry, 1, frmReturn::colCode);
        ASSERT_TRUE(w.cmdClearRow->isEnabled());
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure to delete the item?"),
                                         ScriptedPrompter::Press::Enter);
        gesture::Click(w.cmdClearRow);
        EXPECT_TRUE(w.IsRowEmpty(1));
        EXPECT_EQ(Cell(w, 2, frmReturn::colCode), QStringLiteral("10014"));
        EXPECT_EQ(w.lblPatInfo[6]->text(), QStringLiteral(" 77.00"));
        EXPECT_TRUE(w.cmdPrintSave->isEnabled());
        prompter().ExpectMessage(QStringLiteral("Are you sure to leave this window?"), ui::Answer::Yes);
        prompter().ExpectMessage(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), ui::Answer::Yes);
        gesture::Click(w.cmdClose);
    });
}

// A post that fails keeps the typed line and leaves Print/Save ready: whatever the message tells her, the nurse clicks
// it again at once, and the credit memo is posted once.
TEST_P(ReturnGestures, AFailedPostIsOfferedAgainAtOnce) {
    InReturnWindow([&](frmReturn& w) {
        ReturnLine(w, QStringLiteral("PH-100301"), QStringLiteral("10011"), QStringLiteral("1"));
        // The bill adjustment, the last statement of the row, fails.
        Db().Execute(QStringLiteral("ALTER TABLE STATION..tbBillAdjustInfo RENAME COLUMN Remarks TO Gone"));
        AnswerPost();
        prompter().ExpectRefusal(QStringLiteral("Remarks"));
        gesture::Click(w.cmdPrintSave);
        prompter().VerifyDone();
        EXPECT_EQ(Cell(w, 1, frmReturn::colReturned), QStringLiteral("1"));
        Db().Execute(QStringLiteral("ALTER TABLE STATION..tbBillAdjustInfo RENAME COLUMN Gone TO Remarks"));
        ASSERT_TRUE(w.cmdPrintSave->isEnabled()) << "the post is not offered again after its failure";
        AnswerPost();
        ExpectForm();
        gesture::Click(w.cmdPrintSave);
        EXPECT_TRUE(w.IsRowEmpty(1));
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure to leave this window?"),
                                         ScriptedPrompter::Press::Enter);
        gesture::Click(w.cmdClose);
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM-000052'")),
              1);
}

INSTANTIATE_TEST_SUITE_P(Roads, ReturnGestures, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

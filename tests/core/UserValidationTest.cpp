/*
 * Drives the sign-in dialog and its remarks picker as a nurse would, by keystrokes and clicks, and
 * checks what comes back to the caller. A test first queues scripts for the dialogs and messages
 * to come, then calls validation::AskUser, which runs the dialog modally and returns the accepted
 * ID or an empty string. The result is also left in the modGlobals variables for the validated ID,
 * name and remarks, which outlive a call, so many tests fill them with stale values beforehand.
 * Posting needs the sign-in alone, while cancellation adds a reason that the picker can fill.
 */
#include "Gestures.h"
#include "QuellmarTest.h"
#include "ValidationScript.h"
#include "components/modEncryption.h"
#include "core/Validation.h"
#include "core/frmCMRemarks.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Units.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace {

using validation::ValidationMode;

class UserValidation : public QuellmarTest {
protected:
    // The access code is stored scrambled, so the tests can type the plain "er5" and still match.
    // Having a department row for ER alone makes E5001 a valid, active user who must be refused in
    // the ICU.
    void SetUp() override {
        QuellmarTest::SetUp();
        // A user of the emergency room only, and the station's name as the message shows it.
        Db().Execute(
            QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                           "AccessCode, Status) VALUES ('E5001', 'Lim', 'Grace', NULL, ?, 'A')"),
            {modEncryption::ScrambleAccessCode(QStringLiteral("er5"))});
        Db().Execute(
            QStringLiteral("INSERT INTO PASSWORD..tbPasswordDepartment (EmployeeID, DeptCode) VALUES ('E5001', 'ER')"));
    }
    static const QString& unauthorized() {
        static const QString text = QStringLiteral("Unauthorized User for this department(ICU-Intensive Care Unit)");
        return text;
    }
};

TEST_F(UserValidation, AcceptedUserIsHandedBackWithName) {
    const struct {
        const char* typedId;
        const char* code;
        const char* id;
        const char* name;
    } cases[] = {
        {"N1001", "nurse1", "N1001", "Dela Cruz, Maria Santos"},
        {"  HN2001  ", "  head1 ", "HN2001", "Villanueva, Carmen Bautista"}, // blanks around both boxes
        {"n1002", "nurse2", "n1002", "Reyes, Jose Lim"},                     // the ID as typed
    };
    for (const auto& c : cases) {
        // A leftover reason is planted before each pass so that the last check of the loop can
        // tell "left alone" from "cleared".
        modGlobals::ValidationRemarks = QStringLiteral("from an earlier cancellation");
        // The script must be queued before AskUser, which does not return until the dialog has
        // closed.
        AnswerUserValidation(prompter(), QString::fromLatin1(c.typedId), QString::fromLatin1(c.code));
        // The third case types "n1002": the user is found despite the small letter, and the ID is
        // handed back as typed, not as stored. Blanks around the ID and the code are trimmed, as
        // the second case shows.
        EXPECT_EQ(validation::AskUser(), QString::fromLatin1(c.id));
        EXPECT_EQ(modGlobals::ValidatedUserID, QString::fromLatin1(c.id));
        EXPECT_EQ(modGlobals::ValidatedUserName, QString::fromLatin1(c.name));
        // A posting leaves the reason alone.
        EXPECT_EQ(modGlobals::ValidationRemarks, QStringLiteral("from an earlier cancellation"));
    }
    EXPECT_TRUE(prompter().Messages().empty());
}

// Each reason for refusal leads to the same message, so the nurse cannot tell a wrong code from an
// unknown, inactive or foreign user. Unlike the user ID, the access code is compared with regard
// to case: "NURSE1" fails where "nurse1" passes.
TEST_F(UserValidation, RefusedUsersGetOneMessageAndNoSecondTry) {
    const struct {
        const char* what;
        const char* id;
        const char* code;
    } cases[] = {
        {"wrong code", "N1001", "nurse2"},
        {"code of another case", "N1001", "NURSE1"},
        {"unknown user", "X9999", "nurse1"},
        {"inactive user", "N1009", "nurse9"},
        {"other station only", "E5001", "er5"},
        {"empty boxes", "", ""},
        {"empty code", "N1001", ""},
    };
    for (const auto& c : cases) {
        // An earlier accepted user is planted so that the checks below prove a refusal clears both
        // the ID and the name. Otherwise the caller could post under the previous nurse.
        modGlobals::ValidatedUserID = QStringLiteral("N1002");
        modGlobals::ValidatedUserName = QStringLiteral("Reyes, Jose Lim");
        bool closedAfterMessage = false;
        prompter().ExpectModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation& d) {
            QApplication::setActiveWindow(&d);
            // The carriage return in the ID box merely moves on to the access code. The one after
            // the code submits.
            TypeKeys(d.txtUserID, QString::fromLatin1(c.id) + QStringLiteral("\r"));
            TypeKeys(d.txtAccessCode, QString::fromLatin1(c.code) + QStringLiteral("\r"));
            // Visibility has to be read inside the script. Once AskUser has returned the dialog is
            // closed in any case, and the check would say nothing about a second try.
            closedAfterMessage = !d.isVisible();
        });
        prompter().ExpectMessage(unauthorized());
        EXPECT_EQ(validation::AskUser(), QString()) << c.what;
        EXPECT_TRUE(closedAfterMessage) << c.what;
        EXPECT_EQ(modGlobals::ValidatedUserID, QString()) << c.what;
        EXPECT_EQ(modGlobals::ValidatedUserName, QString()) << c.what;
    }
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
    EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Information);
}

TEST_F(UserValidation, RightUserOfAnotherStationIsRefusedHere) {
    // Blanks around the station code and name must affect neither the department check nor the
    // text: " ER " and "Emergency Room " appear in the message as "ER-Emergency Room".
    modGlobals::StationCode = QStringLiteral(" ER ");
    modGlobals::StationName = QStringLiteral("Emergency Room ");
    AnswerUserValidation(prompter(), QStringLiteral("E5001"), QStringLiteral("er5"));
    EXPECT_EQ(validation::AskUser(), QStringLiteral("E5001"));
    // The roles are now reversed: N1001, accepted in the ICU by other tests, has no access to ER.
    // The check therefore follows the current StationCode and not a fixed department.
    prompter().ExpectModal<frmTransaction_UserValidation>([](frmTransaction_UserValidation& d) {
        d.txtUserID->setText(QStringLiteral("N1001"));
        d.txtAccessCode->setText(QStringLiteral("nurse1"));
        PressKey(d.txtAccessCode, Qt::Key_Return);
    });
    prompter().ExpectMessage(QStringLiteral("Unauthorized User for this department(ER-Emergency Room)"));
    EXPECT_EQ(validation::AskUser(), QString());
}

// No title bar and no close box. Posting shows the sign-in part alone, without a button: Enter in the access code
// box is the only way to submit. A cancellation shows the reason and OK below it, and nothing else.
TEST_F(UserValidation, PostingIsTheSignInAloneSubmittedByEnterInTheAccessCode) {
    for (const auto mode : {ValidationMode::Posting, ValidationMode::Cancellation}) {
        const bool cancelling = mode == ValidationMode::Cancellation;
        SCOPED_TRACE(cancelling ? "cancellation" : "posting");
        prompter().ExpectModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation& d) {
            EXPECT_TRUE(d.windowFlags().testFlag(Qt::FramelessWindowHint)) << "a title bar";
            EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "a close box";
            EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint)) << "minimise and maximise";
            QStringList shown;
            // The search also finds hidden buttons, so they are filtered by visibility. Posting
            // must leave the list empty, while cancellation leaves a button without text and OK,
            // in that order.
            for (const QAbstractButton* b : d.findChildren<QAbstractButton*>())
                if (b->isVisible()) shown << b->text();
            EXPECT_EQ(shown, (cancelling ? QStringList{QString(), QStringLiteral("OK")} : QStringList()));
            EXPECT_EQ(d.fraRemarks->isVisible(), cancelling);
            QApplication::setActiveWindow(&d);
            gesture::Type(QStringLiteral("N1001"));
            gesture::Enter();
            // Gestures go to whichever box has the focus, so the test stops here if Enter did not
            // move it. Otherwise the access code would be typed into the user ID.
            ASSERT_EQ(gesture::Focused(), d.txtAccessCode);
            gesture::Type(QStringLiteral("nurse1"));
            if (cancelling) {
                gesture::Tab();
                gesture::Type(QStringLiteral("WRONG PATIENT"));
                // Enter in the reason box would add a line instead of submitting, so the focus
                // goes back to the access code first. This shows that Enter submits from there in
                // cancellation mode too.
                d.txtAccessCode->setFocus();
            }
            gesture::Enter();
        });
        EXPECT_EQ(validation::AskUser(mode), QStringLiteral("N1001"));
        // Checking inside the loop ties an unused script to its own mode and keeps it from being
        // consumed by the next pass.
        prompter().VerifyDone();
    }
}

// Escape, wherever the keyboard is, leaves nobody validated and closes the dialog, in either mode.
TEST_F(UserValidation, EscapeFromAnyBoxLeavesNobodyValidated) {
    const struct {
        const char* box;
        ValidationMode mode;
        // The box is given as a function because the dialog does not exist yet when the table is
        // built. It is resolved once the script receives the open dialog.
        std::function<QWidget*(frmTransaction_UserValidation&)> of;
    } cases[] = {
        {"user ID", ValidationMode::Posting, [](frmTransaction_UserValidation& d) { return d.txtUserID; }},
        {"access code", ValidationMode::Posting, [](frmTransaction_UserValidation& d) { return d.txtAccessCode; }},
        {"reason", ValidationMode::Cancellation, [](frmTransaction_UserValidation& d) { return d.txtRemarks; }},
        {"OK", ValidationMode::Cancellation, [](frmTransaction_UserValidation& d) { return d.cmdOK; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        modGlobals::ValidatedUserID = QStringLiteral("N1002");
        bool closed = false;
        prompter().ExpectModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation& d) {
            QApplication::setActiveWindow(&d);
            // A valid ID and code are filled in without being submitted, so an empty result can be
            // due only to Escape and not to a failed check.
            gesture::Type(QStringLiteral("N1001"));
            gesture::Enter();
            gesture::Type(QStringLiteral("nurse1"));
            c.of(d)->setFocus();
            gesture::Escape();
            closed = !d.isVisible();
        });
        EXPECT_EQ(validation::AskUser(c.mode), QString());
        EXPECT_TRUE(closed);
        EXPECT_EQ(modGlobals::ValidatedUserID, QString());
        prompter().VerifyDone();
    }
}

// By keyboard alone in cancellation mode: Enter starts a new line of the reason, Tab moves on from it, and OK is
// reached by Tab and Enter, or clicked.
TEST_F(UserValidation, TheReasonIsTypedAndOKReachedByKeyboardAlone) {
    const struct {
        const char* how;
        std::function<void(frmTransaction_UserValidation&)> ok;
    } ways[] = {
        {"Tab to OK, Enter",
         [](frmTransaction_UserValidation& d) {
             // The limit of three Tabs keeps the loop from running forever if OK cannot be
             // reached. The assertion after it then reports the failure.
             for (int i = 0; i < 3 && gesture::Focused() != d.cmdOK; ++i)
                 gesture::Tab();
             ASSERT_EQ(gesture::Focused(), d.cmdOK);
             gesture::Enter();
         }},
        {"OK clicked",
         [](frmTransaction_UserValidation& d) {
             EXPECT_EQ(d.cmdOK->text(), QStringLiteral("OK"));
             gesture::Click(d.cmdOK);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        prompter().ExpectModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation& d) {
            EXPECT_EQ(d.lblHeading->text(), QStringLiteral("Access Code Entry"));
            gesture::Type(QStringLiteral("N1001"));
            gesture::Enter();
            gesture::Type(QStringLiteral("nurse1"));
            // No Enter follows the access code here, since that would submit before a reason is
            // typed. Tab moves to the reason box instead.
            gesture::Tab();
            ASSERT_EQ(gesture::Focused(), d.txtRemarks);
            gesture::Type(QStringLiteral("TORN PACK"));
            gesture::Enter();
            gesture::Type(QStringLiteral("RESEALED"));
            gesture::Tab();
            EXPECT_NE(gesture::Focused(), d.txtRemarks);
            // This also shows that the Tab which left the box put no tab character into the
            // reason.
            EXPECT_EQ(d.txtRemarks->toPlainText(), QStringLiteral("TORN PACK\nRESEALED"));
            way.ok(d);
        });
        EXPECT_EQ(validation::AskUser(ValidationMode::Cancellation), QStringLiteral("N1001"));
        // The single line break in the box comes back as two blanks, so the remark fits on one
        // line.
        EXPECT_EQ(modGlobals::ValidationRemarks, QStringLiteral("TORN PACK  RESEALED"));
        prompter().VerifyDone();
    }
}

TEST_F(UserValidation, PostingShowsOnlyTheSignInAndEachShowingStartsInPosting) {
    // Loading the form beforehand gives the test a pointer through which it can set the mode
    // itself, without going through AskUser.
    auto* dialog = ui::Forms::Load<frmTransaction_UserValidation>();
    struct Seen {
        bool remarks, ok;
        int height;
    };
    std::vector<Seen> seen;
    // Each showing is recorded while the dialog is open, then ended with Escape. One queued script
    // is needed for each of the three showings below.
    const auto look = [&](frmTransaction_UserValidation& d) {
        seen.push_back({d.fraRemarks->isVisible(), d.cmdOK->isVisible(), d.height()});
        PressKey(d.txtUserID, Qt::Key_Escape);
    };
    prompter().ExpectModal<frmTransaction_UserValidation>(look);
    prompter().ExpectModal<frmTransaction_UserValidation>(look);
    prompter().ExpectModal<frmTransaction_UserValidation>(look);
    validation::AskUser(ValidationMode::Posting);
    // The value 1 asks for the cancellation layout and 0 for posting. The dialog goes back to 0 by
    // itself after a showing, so a caller has to set the mode each time it wants a cancellation.
    dialog->PostOrCancel = 1;
    ui::ShowModal(*dialog);
    EXPECT_EQ(dialog->PostOrCancel, 0);
    ui::ShowModal(*dialog); // the caller did not set it again
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[0].remarks);
    EXPECT_FALSE(seen[0].ok);
    // The form's heights are kept in twips, so they are converted to pixels before being compared
    // with the widget's height.
    EXPECT_EQ(seen[0].height, ui::TwipsToPixels(frmTransaction_UserValidation::PostingHeight));
    EXPECT_TRUE(seen[1].remarks);
    EXPECT_TRUE(seen[1].ok);
    EXPECT_EQ(seen[1].height, ui::TwipsToPixels(frmTransaction_UserValidation::CancellationHeight));
    EXPECT_FALSE(seen[2].remarks);
}

TEST_F(UserValidation, EscapeLeavesNobodyValidated) {
    // A successful sign-in comes first so that there is a name for the following Escape to clear.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    validation::AskUser();
    EscapeUserValidation(prompter());
    EXPECT_EQ(validation::AskUser(), QString());
    EXPECT_EQ(modGlobals::ValidatedUserName, QString());

    // Accepted, then stopped for the missing reason, then Escape: the name of that check stays.
    RequireReasonOfCancellation();
    prompter().ExpectModal<frmTransaction_UserValidation>([](frmTransaction_UserValidation& d) {
        QApplication::setActiveWindow(&d);
        TypeKeys(d.txtUserID, QStringLiteral("HN2001\r"));
        TypeKeys(d.txtAccessCode, QStringLiteral("head1"));
        // The ID and code pass the check, but the missing reason keeps the dialog open. Escape
        // then returns no ID, although the name found by that check remains. A caller must
        // therefore judge by the returned ID and not by the name.
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        PressKey(d.txtRemarks, Qt::Key_Escape);
    });
    prompter().ExpectMessage(QStringLiteral("Please enter reason of cancellation."));
    EXPECT_EQ(validation::AskUser(ValidationMode::Cancellation), QString());
    EXPECT_EQ(modGlobals::ValidatedUserName, QStringLiteral("Villanueva, Carmen Bautista"));
}

// The keystroke is dropped and the characters around it stay: "N1'001" arrives as "N1001" and
// "nur'se1" as "nurse1". That the sign-in succeeds proves it for the first two boxes, whose
// content is not read directly.
TEST_F(UserValidation, ApostropheKeyHasNoEffectInAnyBox) {
    QString remarks;
    prompter().ExpectModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation& d) {
        QApplication::setActiveWindow(&d);
        TypeKeys(d.txtUserID, QStringLiteral("N1'001\r"));
        TypeKeys(d.txtAccessCode, QStringLiteral("nur'se1"));
        TypeKeys(d.txtRemarks, QStringLiteral("patient's own"));
        remarks = d.txtRemarks->toPlainText();
        d.cmdOK->click();
    });
    EXPECT_EQ(validation::AskUser(ValidationMode::Cancellation), QStringLiteral("N1001"));
    EXPECT_EQ(remarks, QStringLiteral("patients own"));
    EXPECT_EQ(modGlobals::ValidationRemarks, QStringLiteral("patients own"));
}

TEST_F(UserValidation, RequiredReasonKeepsTheDialogOpenUntilGiven) {
    RequireReasonOfCancellation();
    int checksBeforeReason = 0;
    prompter().ExpectModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation& d) {
        QApplication::setActiveWindow(&d);
        TypeKeys(d.txtUserID, QStringLiteral("N1001\r"));
        TypeKeys(d.txtAccessCode, QStringLiteral("nurse1"));
        d.txtRemarks->setFocus();
        // Blanks and line breaks alone do not count as a reason, so the first OK is stopped with
        // the message and the focus stays in the reason box.
        TypeKeys(d.txtRemarks, QStringLiteral("  \r \r"));
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.txtRemarks);
        // The messages are counted between the two submits, so the single warning is known to come
        // from the first one.
        checksBeforeReason = static_cast<int>(prompter().Messages().size());
        // The user changes meanwhile: the new submit checks again.
        d.txtUserID->setText(QStringLiteral("N1002"));
        d.txtAccessCode->setText(QStringLiteral("nurse2"));
        TypeKeys(d.txtRemarks, QStringLiteral("WRONG PATIENT"));
        d.cmdOK->click();
    });
    prompter().ExpectMessage(QStringLiteral("Please enter reason of cancellation."));
    // N1002 is returned although N1001 had already passed the check in the same showing. Each
    // submit reads the boxes afresh, so the reason cannot be recorded under the earlier user.
    EXPECT_EQ(validation::AskUser(ValidationMode::Cancellation), QStringLiteral("N1002"));
    EXPECT_EQ(checksBeforeReason, 1);
    EXPECT_EQ(prompter().Messages().front().icon, ui::Icon::Critical);
    EXPECT_EQ(modGlobals::ValidatedUserName, QStringLiteral("Reyes, Jose Lim"));
    EXPECT_EQ(modGlobals::ValidationRemarks, QStringLiteral("WRONG PATIENT"));
}

// The reason is trimmed at both ends, and each break inside it becomes two blanks whether it was
// typed or pasted as "\n" or "\r\n". So "  ITEM\r\nNOT\nUSED\r\n" gives "ITEM  NOT  USED". Double
// blanks typed within a line are kept, as in "TORN  PACK".
TEST_F(UserValidation, ReasonComesBackOnOneLine) {
    const struct {
        const char* setting;
        bool required;
        QString typed;  // through the keyboard
        QString pasted; // put into the box as a whole
        QString remarks;
    } cases[] = {
        {"optional, none given", false, QString(), QString(), QString()},
        // Each line break is a carriage return and line feed pair: two blanks.
        {"three typed lines", true, QStringLiteral("ITEM\rNOT\rUSED "), QString(), QStringLiteral("ITEM  NOT  USED")},
        {"pasted line breaks", false, QString(), QStringLiteral("  ITEM\r\nNOT\nUSED\r\n"),
         QStringLiteral("ITEM  NOT  USED")},
        {"one line", true, QStringLiteral("  TORN  PACK "), QString(), QStringLiteral("TORN  PACK")},
    };
    for (const auto& c : cases) {
        RequireReasonOfCancellation(c.required);
        // In a cancellation even an empty reason overwrites the earlier one, as the first case
        // shows, whereas posting leaves it untouched.
        modGlobals::ValidationRemarks = QStringLiteral("stale");
        prompter().ExpectModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation& d) {
            d.txtUserID->setText(QStringLiteral("N1001"));
            d.txtAccessCode->setText(QStringLiteral("nurse1"));
            if (!c.typed.isEmpty()) TypeKeys(d.txtRemarks, c.typed);
            // Setting the text as a whole bypasses the key handling, as a paste would, so line
            // breaks reach the box in forms that typing does not produce.
            if (!c.pasted.isEmpty()) d.txtRemarks->setPlainText(c.pasted);
            d.cmdOK->click();
        });
        EXPECT_EQ(validation::AskUser(ValidationMode::Cancellation), QStringLiteral("N1001")) << c.setting;
        EXPECT_EQ(modGlobals::ValidationRemarks, c.remarks) << c.setting;
    }
}

TEST_F(UserValidation, FailedCheckShowsTheCommonErrorAndAcceptsNobody) {
    // Without the department table the check cannot finish. That must count as a refusal: the
    // common error is shown, the dialog closes, and the ID planted on the next line is cleared.
    Db().Execute(QStringLiteral("DROP TABLE PASSWORD..tbPasswordDepartment"));
    modGlobals::ValidatedUserID = QStringLiteral("N1001");
    prompter().ExpectModal<frmTransaction_UserValidation>([](frmTransaction_UserValidation& d) {
        d.txtUserID->setText(QStringLiteral("N1001"));
        d.txtAccessCode->setText(QStringLiteral("nurse1"));
        PressKey(d.txtAccessCode, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    prompter().ExpectMessageContaining(QStringLiteral("\n\nPlease notify your IT department."));
    EXPECT_EQ(validation::AskUser(), QString());
    EXPECT_EQ(modGlobals::ValidatedUserName, QString());
}

// ---- The callers' rule: nothing saved, ask whether to go on ----

TEST_F(UserValidation, CallersAskAfterARefusalAndShowTheDialogAgainOnYes) {
    const QString question = QStringLiteral("Charges were not saved. \nAre you sure you want to save these charges?");
    // The script follows the order of events: a refusal, Yes, an Escape, Yes, and finally an
    // accepted user. A refusal and an Escape lead to the same question, and Yes opens the dialog
    // again.
    RefuseUserValidation(prompter());
    prompter().ExpectMessage(question, ui::Answer::Yes);
    EscapeUserValidation(prompter());
    prompter().ExpectMessage(question, ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    EXPECT_TRUE(validation::AskUserUntilAccepted(question));
    EXPECT_EQ(modGlobals::ValidatedUserID, QStringLiteral("N1002"));
    // Index 1 is the first question, because index 0 holds the refusal message shown by the
    // dialog.
    EXPECT_EQ(prompter().Messages()[1].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(prompter().Messages()[1].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(prompter().Messages()[1].icon, ui::Icon::Question);

    EscapeUserValidation(prompter());
    // Answering No ends the loop with false and leaves the ID empty, although N1002 had been
    // accepted just before.
    prompter().ExpectMessage(question, ui::Answer::No);
    EXPECT_FALSE(validation::AskUserUntilAccepted(question));
    EXPECT_EQ(modGlobals::ValidatedUserID, QString());
}

TEST_F(UserValidation, CancellationIsAskedAgainInCancellationMode) {
    RequireReasonOfCancellation();
    const QString question = QStringLiteral("Selected Assessment(s) were not revoked. \n"
                                            "Are you sure you want to revoke this Assessment(s)?");
    RefuseUserValidation(prompter());
    prompter().ExpectMessage(question, ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("DUPLICATE"));
    // The mode has to be passed on to the second showing as well, because the dialog falls back to
    // posting after each one. The returned "DUPLICATE" proves it, since posting offers no reason
    // box.
    EXPECT_TRUE(validation::AskUserUntilAccepted(question, ValidationMode::Cancellation));
    EXPECT_EQ(modGlobals::ValidationRemarks, QStringLiteral("DUPLICATE"));
}

// ---- The credit-memo remarks picker ----

class CMRemarks : public QuellmarTest {};

// Picks the remark of the given grid row (0: closes with the exit image) into the reason box.
void pickRemark(frmTransaction_UserValidation& d, ScriptedPrompter& prompter, int row, bool byEnter = false) {
    // The picker's script is queued before the button click at the end, since that click opens the
    // picker modally and runs the script before it returns.
    prompter.ExpectModal<frmCMRemarks>([row, byEnter](frmCMRemarks& picker) {
        if (row == 0) return picker.imgLegend->click();
        // The row is made current first because Enter picks the current row. The double click
        // carries its own row, together with column 2, which holds the remark text.
        picker.mshFlexCMRemarks->SetRow(row);
        if (byEnter)
            PressKey(picker.mshFlexCMRemarks, Qt::Key_Return);
        else
            Q_EMIT picker.mshFlexCMRemarks->cellDoubleClicked(row, 2);
    });
    d.Command1->click();
}

TEST_F(CMRemarks, ListsTheActiveCreditMemoRemarksInOrder) {
    QStringList shown;
    bool enabled = false;
    prompter().ExpectModal<frmCMRemarks>([&](frmCMRemarks& picker) {
        enabled = picker.mshFlexCMRemarks->isEnabled();
        // Row 0 is skipped because the remarks begin at row 1. The same numbering is used by
        // pickRemark, so row 1 stands for "ITEM NOT USED" and row 5 for "EXCESS QUANTITY".
        for (int r = 1; r < picker.mshFlexCMRemarks->Rows(); ++r)
            shown << picker.mshFlexCMRemarks->TextMatrix(r, 2);
        // Column 0 has no width and so stays hidden from the nurse.
        EXPECT_EQ(picker.mshFlexCMRemarks->ColWidth(0), 0);
        EXPECT_EQ(picker.lblDoctor->text(), QStringLiteral("List of CM Remarks"));
        // Frameless, it is still named where the desktop lists its windows, never by the program's bare name.
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("List of CM Remarks"));
        picker.imgLegend->click();
    });
    ui::ShowModal(*ui::Forms::Load<frmCMRemarks>());
    EXPECT_TRUE(enabled);
    EXPECT_EQ(shown, (QStringList{"ITEM NOT USED", "WRONG PATIENT CHARGED", "DUPLICATE REQUEST",
                                  "ORDER CANCELLED BY DOCTOR", "EXCESS QUANTITY", "PATIENT DISCHARGED"}));
}

TEST_F(CMRemarks, NoRemarksLeavesTheListDisabled) {
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCMRemarks"));
    prompter().ExpectModal<frmCMRemarks>([](frmCMRemarks& picker) {
        EXPECT_FALSE(picker.mshFlexCMRemarks->isEnabled());
        // An empty list still has two rows, so the row count alone does not show that there is
        // something to pick. The disabled grid does.
        EXPECT_EQ(picker.mshFlexCMRemarks->Rows(), 2);
        picker.imgLegend->click();
    });
    ui::ShowModal(*ui::Forms::Load<frmCMRemarks>());
    // The form can still be found after it has closed, which is how its selection can be read
    // then. With nothing picked the selection is empty.
    EXPECT_EQ(ui::Forms::Find<frmCMRemarks>()->SelectedRemarks(), QString());
}

// A pick is joined with a comma and a blank when the box already holds text: "TORN PACK" and row 2
// give "TORN PACK, WRONG PATIENT CHARGED". A box with blanks alone gets no comma, but its blanks
// stay. Picking row 3 twice adds "DUPLICATE REQUEST" once.
TEST_F(CMRemarks, PickedRemarksAreAppendedOnce) {
    const struct {
        const char* what;
        QString before;
        std::vector<int> picks; // grid rows; 0 closes the picker without a pick
        QString after;
    } cases[] = {
        {"into an empty box", QString(), {1}, QStringLiteral("ITEM NOT USED")},
        {"after typed text", QStringLiteral("TORN PACK"), {2}, QStringLiteral("TORN PACK, WRONG PATIENT CHARGED")},
        {"after blanks only", QStringLiteral("  "), {1}, QStringLiteral("  ITEM NOT USED")},
        {"the same twice", QString(), {3, 3}, QStringLiteral("DUPLICATE REQUEST")},
        {"two remarks", QString(), {1, 5}, QStringLiteral("ITEM NOT USED, EXCESS QUANTITY")},
        // Closing the picker unpicked never brings back an earlier pick.
        {"closed after a pick", QStringLiteral("X"), {1, 0}, QStringLiteral("X, ITEM NOT USED")},
        // Closing the picker unpicked never brings back an earlier pick (-1: the nurse empties the box).
        {"closed after the box was emptied", QString(), {4, -1, 0}, QString()},
    };
    for (const auto& c : cases) {
        QString after;
        prompter().ExpectModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation& d) {
            d.txtRemarks->setPlainText(c.before);
            // The picks run within one showing of the dialog, so a remark remembered from an
            // earlier pick would show up in the later steps.
            for (int row : c.picks) {
                if (row < 0)
                    d.txtRemarks->clear();
                else
                    pickRemark(d, prompter(), row);
            }
            after = d.txtRemarks->toPlainText();
            // Escape ends the showing without a sign-in, since the text of the box is all that is
            // compared here.
            PressKey(d.txtUserID, Qt::Key_Escape);
        });
        validation::AskUser(ValidationMode::Cancellation);
        EXPECT_EQ(after, c.after) << c.what;
    }
}

TEST_F(CMRemarks, EnterInTheListPicksTheCurrentRemark) {
    QString after;
    prompter().ExpectModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation& d) {
        // Enter on row 4 must have the same effect as a double click. The rest of the test follows
        // the picked text from the reason box into ValidationRemarks after an accepted sign-in.
        pickRemark(d, prompter(), 4, true);
        after = d.txtRemarks->toPlainText();
        d.txtUserID->setText(QStringLiteral("N1001"));
        d.txtAccessCode->setText(QStringLiteral("nurse1"));
        d.cmdOK->click();
    });
    validation::AskUser(ValidationMode::Cancellation);
    EXPECT_EQ(after, QStringLiteral("ORDER CANCELLED BY DOCTOR"));
    EXPECT_EQ(modGlobals::ValidationRemarks, QStringLiteral("ORDER CANCELLED BY DOCTOR"));
}

TEST_F(CMRemarks, FailedLoadShowsTheCommonErrorAndStaysOpen) {
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbNurseCMRemarks"));
    bool openAfterError = false;
    prompter().ExpectModal<frmCMRemarks>([&](frmCMRemarks& picker) {
        // The script runs while the picker is open, so this records that the failed load did not
        // close it. The nurse still has to close it with the exit image.
        openAfterError = picker.isVisible();
        picker.imgLegend->click();
    });
    // The message comes while the picker loads, before the nurse acts in it.
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    ui::ShowModal(*ui::Forms::Load<frmCMRemarks>());
    EXPECT_TRUE(openAfterError);
}

} // namespace

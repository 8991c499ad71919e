/*
 * Checks the dialog in which a supervisor consents to an action by typing an ID and access code.
 * AskSupervisor returns the typed ID on consent and an empty string otherwise, and it also sets
 * the remarks and the validated name in globals. Consent takes two steps: the ID and code must
 * pass, and then that supervisor must hold right 29. Each test queues the dialog's script and
 * messages first, since the dialog runs inside the call.
 */
#include "QuellmarTest.h"
#include "ValidationScript.h"
#include "core/Validation.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/modGlobals.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

using validation::ValidationMode;

class SupervisorValidation : public QuellmarTest {};

TEST_F(SupervisorValidation, SupervisorWithTheRightGivesConsent) {
    GrantRight(QStringLiteral("HN2001"), QStringLiteral("29"));
    // The blanks around the ID are dropped before it is returned and stored.
    AnswerSupervisor(prompter(), QStringLiteral("  HN2001 "), QStringLiteral("head1"));
    EXPECT_EQ(validation::AskSupervisor(), QStringLiteral("HN2001"));
    EXPECT_EQ(modGlobals::SupervisorID, QStringLiteral("HN2001"));
    // The blank at the end is part of the remark, so callers comparing it must include it.
    EXPECT_EQ(modGlobals::ValidationRemarks, QStringLiteral("Allowed "));
    EXPECT_EQ(modGlobals::ValidatedUserName, QStringLiteral("Villanueva, Carmen Bautista"));
    EXPECT_TRUE(prompter().Messages().empty());
}

// The consent is the supervisor's own: the right is read for the ID typed into the dialog, never for the nurse
// signed in at the workstation.
TEST_F(SupervisorValidation, TheRightIsTestedForTheTypedSupervisor) {
    const struct {
        const char* what;
        const char* rightsOf; // who holds right 29
        const char* typed;
        const char* code;
        bool consent;
    } cases[] = {
        {"nurse signed in holds it, supervisor does not", "N1001", "N1002", "nurse2", false},
        {"supervisor holds it, nurse signed in does not", "HN2001", "HN2001", "head1", true},
        {"only another right", nullptr, "HN2001", "head1", false},
    };
    for (const auto& c : cases) {
        // Rights are cleared on every turn so that none carries over. Otherwise the right 29 given
        // to HN2001 in the second case would make the third, which must be refused, succeed.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights"));
        GrantRight(QStringLiteral("HN2001"), QStringLiteral("22"));
        // The third case names no holder, so HN2001 keeps only right 22, and another right is not
        // enough.
        if (c.rightsOf) GrantRight(QString::fromLatin1(c.rightsOf), QStringLiteral("29"));
        if (c.consent)
            AnswerSupervisor(prompter(), QString::fromLatin1(c.typed), QString::fromLatin1(c.code));
        else
            AnswerSupervisorWithoutRight(prompter(), QString::fromLatin1(c.typed), QString::fromLatin1(c.code));
        EXPECT_EQ(validation::AskSupervisor(), c.consent ? QString::fromLatin1(c.typed) : QString()) << c.what;
        EXPECT_EQ(modGlobals::ValidationRemarks, c.consent ? QStringLiteral("Allowed ") : QString()) << c.what;
        // The check itself passed, so the name stays even without the right.
        EXPECT_FALSE(modGlobals::ValidatedUserName.isEmpty()) << c.what;
    }
}

TEST_F(SupervisorValidation, RefusedCheckLeavesEverythingEmpty) {
    GrantRight(QStringLiteral("HN2001"), QStringLiteral("29"));
    // A name from an earlier check. A refused code must wipe it, while closing the dialog, tested
    // below, leaves it in place.
    modGlobals::ValidatedUserName = QStringLiteral("Dela Cruz, Maria Santos");
    prompter().ExpectModal<frmSupervisorAccessCode>([](frmSupervisorAccessCode& d) {
        QApplication::setActiveWindow(&d);
        TypeKeys(d.txtUserID, QStringLiteral("HN2001\r"));
        TypeKeys(d.txtAccessCode, QStringLiteral("head2"));
        d.cmdOption[0]->click();
    });
    prompter().ExpectMessage(QStringLiteral("Unauthorized User for this department(ICU-Intensive Care Unit)"));
    EXPECT_EQ(validation::AskSupervisor(), QString());
    EXPECT_EQ(modGlobals::ValidatedUserName, QString());
    EXPECT_EQ(modGlobals::ValidationRemarks, QString());
}

TEST_F(SupervisorValidation, CloseAndEscapeGiveNoConsentAndKeepTheName) {
    // The second way types an ID before Escape, to show that a half-filled dialog gives no consent
    // either.
    const std::function<void(frmSupervisorAccessCode&)> ways[] = {
        [](frmSupervisorAccessCode& d) { d.cmdOption[1]->click(); },
        [](frmSupervisorAccessCode& d) {
            QApplication::setActiveWindow(&d);
            TypeKeys(d.txtUserID, QStringLiteral("HN2001"));
            PressKey(d.txtUserID, Qt::Key_Escape);
        },
    };
    for (const auto& way : ways) {
        // Set up as after an earlier consent, so a stale "Allowed " would show if opening the
        // dialog did not clear it.
        modGlobals::SupervisorID = QStringLiteral("HN2001");
        modGlobals::ValidationRemarks = QStringLiteral("Allowed ");
        modGlobals::ValidatedUserName = QStringLiteral("Reyes, Jose Lim");
        prompter().ExpectModal<frmSupervisorAccessCode>(way);
        EXPECT_EQ(validation::AskSupervisor(), QString());
        EXPECT_EQ(modGlobals::ValidationRemarks, QString());
        EXPECT_EQ(modGlobals::ValidatedUserName, QStringLiteral("Reyes, Jose Lim"));
    }
}

TEST_F(SupervisorValidation, AReasonOfCancellationTakenBeforeIsGoneOnceShown) {
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("EXPIRED"));
    validation::AskUser(ValidationMode::Cancellation);
    // Makes sure the reason was really stored; without it the empty remark at the end would prove
    // nothing.
    ASSERT_EQ(modGlobals::ValidationRemarks, QStringLiteral("EXPIRED"));
    CloseSupervisor(prompter());
    validation::AskSupervisor();
    EXPECT_EQ(modGlobals::ValidationRemarks, QString());
}

TEST_F(SupervisorValidation, ApostropheKeyIsDroppedAndTextNotUpperCased) {
    GrantRight(QStringLiteral("HN2001"), QStringLiteral("29"));
    QString typedId;
    prompter().ExpectModal<frmSupervisorAccessCode>([&](frmSupervisorAccessCode& d) {
        QApplication::setActiveWindow(&d);
        // The apostrophe is dropped as it is typed, so "hn'2001" becomes "hn2001". The access code
        // loses its own in the same way and still matches, and Enter in that box confirms the
        // dialog.
        TypeKeys(d.txtUserID, QStringLiteral("hn'2001"));
        typedId = d.txtUserID->text();
        TypeKeys(d.txtUserID, QStringLiteral("\r"));
        TypeKeys(d.txtAccessCode, QStringLiteral("he'ad1\r"));
    });
    // The right was granted to "HN2001", so the match ignores case, but the ID is returned as it
    // was typed.
    EXPECT_EQ(validation::AskSupervisor(), QStringLiteral("hn2001"));
    EXPECT_EQ(typedId, QStringLiteral("hn2001"));
}

TEST_F(SupervisorValidation, FailedCheckShowsTheCommonErrorAndGivesNoConsent) {
    // Without this table the check itself fails. The error is shown, and the result is the same as
    // a refusal: an empty ID and no remark.
    Db().Execute(QStringLiteral("DROP TABLE PASSWORD..tbPasswordDepartment"));
    prompter().ExpectModal<frmSupervisorAccessCode>([](frmSupervisorAccessCode& d) {
        d.txtUserID->setText(QStringLiteral("HN2001"));
        d.txtAccessCode->setText(QStringLiteral("head1"));
        d.cmdOption[0]->click();
    });
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    EXPECT_EQ(validation::AskSupervisor(), QString());
    EXPECT_EQ(modGlobals::ValidationRemarks, QString());
}

TEST_F(SupervisorValidation, CallersMayAskAgainUntilConsentIsGiven) {
    GrantRight(QStringLiteral("HN2001"), QStringLiteral("29"));
    const QString question = QStringLiteral("STAT request was not allowed. \nDo you want to try again?");
    AnswerSupervisorWithoutRight(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    // Yes opens the dialog again, so a second script must be waiting. No ends the loop with false.
    prompter().ExpectMessage(question, ui::Answer::Yes);
    AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    EXPECT_TRUE(validation::AskSupervisorUntilAccepted(question));
    // Closing the dialog counts as not allowed, so the same question follows it.
    CloseSupervisor(prompter());
    prompter().ExpectMessage(question, ui::Answer::No);
    EXPECT_FALSE(validation::AskSupervisorUntilAccepted(question));
}

} // namespace

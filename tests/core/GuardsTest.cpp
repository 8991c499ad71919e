/*
 * Checks the yes/no guards that decide whether a station action may go ahead, asked with an
 * admission number or a user code. The answers come from the fixture's demo rows, so a change to
 * those rows can flip an expected result. A message the guard should show is queued on the
 * prompter before the call, and the text, title and icon are read back afterwards. Failures are
 * provoked by dropping the table a guard reads inside a transaction that is then rolled back. The
 * claim form tests also depend on the shared parameters, which have to be reloaded after a setting
 * row changes.
 */
#include "core/Guards.h"
#include "QuellmarTest.h"
#include "components/clsPatientSearch.h"
#include "core/clsParameters.h"

#include <functional>

namespace {

using namespace modGlobals;

const QString kClosedWarning = QStringLiteral(
    "The patient's account has already been closed. \n\nIf you have transactions to make, please notify the Billing "
    "staff immediately for further instructions.");
const QString kOneDayStay =
    QStringLiteral("PhilHealth requires a 24 hour hospital stay: you may not proceed until the time has expired.");

class GuardsTest : public QuellmarTest {
protected:
    // Deletes the row before inserting it, so a test can call this twice and still leave a single
    // start date for the field.
    void SetCF4Start(const QString& start) {
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'CF4RequireStart'"));
        Db().Execute(QStringLiteral(
                         "INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('CF4RequireStart', ?, '1')"),
                     {start});
        // The shared parameters hold the setting in memory, so the new row has no effect on the
        // guards until they are loaded again.
        clsParameters::Shared().LoadParameters();
    }
};

// ---- the closed account ----

TEST_F(GuardsTest, ClosedAccountWarnsOnceAndAnswersTrueOpenAccountSaysNothing) {
    // The open account comes first, while nothing is queued, so the empty message list proves that
    // the guard stays silent when it answers false.
    EXPECT_FALSE(IsAccountClosed(QStringLiteral("2612001")));
    EXPECT_TRUE(prompter().Messages().empty());

    prompter().ExpectMessage(kClosedWarning);
    EXPECT_TRUE(IsAccountClosed(QStringLiteral("2612003")));
    // This is an ASSERT because the next lines index the first message; with an empty list they
    // would read out of range.
    ASSERT_EQ(prompter().Messages().size(), 1u);
    EXPECT_EQ(prompter().Messages()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(prompter().Messages()[0].icon, ui::Icon::Exclamation);
}

TEST_F(GuardsTest, ClosedAccountLooksAtTheAdmissionAskedAboutNotTheSharedRecord) {
    // The shared record is loaded with the opposite kind of account in each half. A guard that
    // answered from that record instead of its argument would say true here and false in the
    // second half.
    ASSERT_TRUE(PatientRecord().ValidateAdmission(QStringLiteral("2612003"))); // closed, held by the patient list
    EXPECT_FALSE(IsAccountClosed(QStringLiteral("2612001")));

    ASSERT_TRUE(PatientRecord().ValidateAdmission(QStringLiteral("2612001")));
    prompter().ExpectMessage(kClosedWarning);
    EXPECT_TRUE(IsAccountClosed(QStringLiteral("2612003")));
    EXPECT_EQ(PatientRecord().Admission().IdNum, QStringLiteral("2612001")); // the current admission stays
}

TEST_F(GuardsTest, ClosedAccountIsSeenAtTheNextCallAfterBillingClosesIt) {
    ASSERT_TRUE(PatientRecord().ValidateAdmission(QStringLiteral("2612001")));
    EXPECT_FALSE(IsAccountClosed(QStringLiteral("2612001")));
    // Only the table changes here, while the shared record still holds the admission as it was
    // loaded before. The guard has to read the row again to answer true.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '2612001'"));
    prompter().ExpectMessage(kClosedWarning);
    EXPECT_TRUE(IsAccountClosed(QStringLiteral("2612001")));
    EXPECT_TRUE(PatientRecord().Admission().IsBilled()); // the shared record was refreshed too
}

// ---- the one-query guards ----

struct GuardCase {
    const char* what;
    // Holds the call instead of its result, so the guard runs inside the loop, and wraps the
    // three-way CheckAnswer guards into a plain bool.
    std::function<bool()> ask;
    bool expected;
};

TEST_F(GuardsTest, GuardsAnswerFromTheStationRecords) {
    // Cases mostly come in pairs, one record that meets the condition and one that just misses it,
    // such as a clearance row without a clear date. The numbers and codes with blanks around them,
    // " 2612008 " and " LB ", require the guards to trim their arguments before comparing.
    const GuardCase cases[] = {
        {"final discharge order sent", [] { return HasDischargeNotice(QStringLiteral("2612003")); }, true},
        {"pending discharge notice, number with blanks", [] { return HasDischargeNotice(QStringLiteral(" 2612008 ")); },
         true},
        {"cancelled discharge notice", [] { return HasDischargeNotice(QStringLiteral("2612010")); }, false},
        {"no discharge notice", [] { return HasDischargeNotice(QStringLiteral("2612001")); }, false},
        {"laboratory cleared", [] { return IsDepartmentCleared(QStringLiteral("2612010"), QStringLiteral(" LB ")) == CheckAnswer::Yes; },
         true},
        {"pharmacy row without clear date",
         [] { return IsDepartmentCleared(QStringLiteral("2612010"), QStringLiteral("PH")) == CheckAnswer::Yes; }, false},
        {"no clearance row",
         [] { return IsDepartmentCleared(QStringLiteral("2612001"), QStringLiteral("LB")) == CheckAnswer::Yes; },
         false},
        {"keeps a maintained room", [] { return HasMaintainedRoom(QStringLiteral("2612009")); }, true},
        {"maintained room given up", [] { return HasMaintainedRoom(QStringLiteral("2612007")); }, false},
        {"pending room transfer", [] { return HasPendingRoomTransfer(QStringLiteral("2612009")) == CheckAnswer::Yes; },
         true},
        {"room transfer already done",
         [] { return HasPendingRoomTransfer(QStringLiteral("2612007")) == CheckAnswer::Yes; }, false},
        {"unpaid ICU assessment", [] { return HasUnpaidAssessments(QStringLiteral("2612010"), QStringLiteral("IC")); },
         true},
        {"ICU assessment paid, other kind unpaid",
         [] { return HasUnpaidAssessments(QStringLiteral("2612004"), QStringLiteral("IC")); }, false},
        {"no assessment", [] { return HasUnpaidAssessments(QStringLiteral("2612001"), QStringLiteral("IC")); }, false},
        {"doctor user", [] { return IsUserDoctor(QStringLiteral("D0101")); }, true},
        {"nurse user", [] { return IsUserDoctor(QStringLiteral("N1001")); }, false},
        {"final order sent two days ago", [] { return HasHBPSPassedTimeLimit(QStringLiteral("2612003")); }, true},
        {"only a pending notice", [] { return HasHBPSPassedTimeLimit(QStringLiteral("2612008")); }, false},
        {"verified insurer member", [] { return IsValidPHICPatient(QStringLiteral("2612001")); }, true},
        {"membership not verified", [] { return IsValidPHICPatient(QStringLiteral("2612007")); }, false},
        {"no membership", [] { return IsValidPHICPatient(QStringLiteral("2612002")); }, false},
        {"stayed three days", [] { return CheckPHICOneDayStay(QStringLiteral("2612001")); }, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.ask(), c.expected) << c.what;
    // Comparing with CheckAnswer::Yes turns both a no and a failed query into false. A failed
    // guard shows an error, so the empty message list confirms that the false answers above are
    // real ones.
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(GuardsTest, ShortStayShowsTheInsurersRuleAndAnswersFalse) {
    prompter().ExpectMessage(kOneDayStay);
    EXPECT_FALSE(CheckPHICOneDayStay(QStringLiteral("2612006"))); // admitted six hours ago
    EXPECT_EQ(prompter().Messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(prompter().Messages()[0].title, QStringLiteral("Notification"));
}

TEST_F(GuardsTest, OneDayIsTwentyFourHoursNotACalendarDay) {
    // 24 hours are 1440 minutes. At 1439 minutes the stay is one minute short and the rule is
    // shown; at 1440 the guard answers true, so the limit itself counts as a full day. A
    // comparison of calendar dates could not tell the two apart.
    Db().Execute(QStringLiteral(
        "UPDATE PATIENT_DATA..tbPatient SET AdmDate = DATEADD(minute, -1439, GETDATE()) WHERE IDNum = '2612006'"));
    prompter().ExpectMessage(kOneDayStay);
    EXPECT_FALSE(CheckPHICOneDayStay(QStringLiteral("2612006")));
    Db().Execute(QStringLiteral(
        "UPDATE PATIENT_DATA..tbPatient SET AdmDate = DATEADD(minute, -1440, GETDATE()) WHERE IDNum = '2612006'"));
    EXPECT_TRUE(CheckPHICOneDayStay(QStringLiteral("2612006")));
}

// ---- guards fail closed ----

TEST_F(GuardsTest, AFailedGuardShowsTheErrorAndHoldsTheActionBack) {
    // holdsBack is the answer that stops the action, which is true for some guards and false for
    // others. The records are chosen so that a working bool guard gives the opposite: 2612009 does
    // keep a maintained room and D0101 is a doctor, yet both must answer false once their table is
    // gone. The CheckAnswer guards have to report Failed instead of No.
    const struct {
        const char* what;
        const char* unreadable;
        std::function<bool()> ask;
        bool holdsBack;
    } cases[] = {
        {"closed account", "PATIENT_DATA..tbPatient", [] { return IsAccountClosed(QStringLiteral("2612001")); }, true},
        {"discharge notice", "STATION..tbNurseDischargeNotice",
         [] { return HasDischargeNotice(QStringLiteral("2612001")); }, true},
        {"clearance", "STATION..tbNurseDischargeClearance",
         [] { return IsDepartmentCleared(QStringLiteral("2612001"), QStringLiteral("LB")) == CheckAnswer::Failed; },
         true},
        {"maintained room", "STATION..tbNurseMaintainedRoom",
         [] { return HasMaintainedRoom(QStringLiteral("2612009")); }, false},
        {"room transfer", "STATION..tbRoomTransferRequest",
         [] { return HasPendingRoomTransfer(QStringLiteral("2612001")) == CheckAnswer::Failed; }, true},
        {"unpaid assessments", "STATION..tbCashAssessment",
         [] { return HasUnpaidAssessments(QStringLiteral("2612001"), QStringLiteral("IC")); }, true},
        {"doctor", "PASSWORD..tbPasswordMain", [] { return IsUserDoctor(QStringLiteral("D0101")); }, false},
        {"time limit", "STATION..tbNurseDischargeNotice",
         [] { return HasHBPSPassedTimeLimit(QStringLiteral("2612008")); }, true},
        {"one-day stay", "PATIENT_DATA..tbPatient", [] { return CheckPHICOneDayStay(QStringLiteral("2612001")); },
         false},
        {"insurer patient", "PATIENT_DATA..tbPatientPHIC", [] { return IsValidPHICPatient(QStringLiteral("2612002")); },
         true},
        {"claim form", "PATIENT_DATA..tbPatientPHIC", [] { return IsCF4Required(QStringLiteral("2612002")); }, true},
    };
    for (const auto& c : cases) {
        // The transaction makes the dropped table come back at the rollback. Without it, later
        // cases that read the same table, such as the time limit after the discharge notice, would
        // fail for the wrong reason or could not drop it again.
        Db().Execute(QStringLiteral("BEGIN"));
        Db().Execute(QStringLiteral("DROP TABLE ") + QLatin1String(c.unreadable));
        prompter().ExpectMessageContaining(kCommonError);
        EXPECT_EQ(c.ask(), c.holdsBack) << c.what;
        Db().Execute(QStringLiteral("ROLLBACK"));
        // Nothing may remain queued: a guard that gave the right answer but swallowed the error
        // would leave its expected message pending.
        EXPECT_EQ(prompter().Pending(), 0) << c.what;
    }
    // Only the error was shown each time: no closed-account or 24-hour message on a failure.
    for (const auto& m : prompter().Messages())
        EXPECT_TRUE(m.text.contains(kCommonError)) << m.text.toStdString();
}

// ---- the claim form ----

TEST_F(GuardsTest, ClaimFormWithoutStartDateFollowsTheInsurerMembership) {
    // With no start date set by the test, membership alone decides: 2612001 is a verified member
    // and 2612002 has no membership.
    EXPECT_TRUE(IsCF4Required(QStringLiteral("2612001")));
    EXPECT_FALSE(IsCF4Required(QStringLiteral("2612002")));
}

TEST_F(GuardsTest, ClaimFormAppliesFromItsStartDateByAdmissionDate) {
    // Both conditions must hold: membership, and an admission on or after the start. With the
    // start at 2026-12-10, the member admitted on 2026-12-09 is exempt, and yesterday's admission
    // is exempt for lack of membership.
    SetCF4Start(QStringLiteral("2026-12-10"));
    const struct {
        const char* idNum;
        bool required;
    } cases[] = {
        {"2612001", false}, // member admitted 2026-12-09, before the start
        {"2612006", true},  // member admitted today
        {"2612004", false}, // admitted yesterday, not a member
        {"2612050B", true}, // an out-patient visit today: read from the visits
        {"2612011", false}, // member admitted sixty days ago
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCF4Required(QLatin1String(c.idNum)), c.required) << c.idNum;

    // Moving the start back by one day to 2026-12-09 flips the answer for 2612001, which shows
    // that the start date is inclusive.
    SetCF4Start(QStringLiteral("2026-12-09"));
    EXPECT_TRUE(IsCF4Required(QStringLiteral("2612001"))); // on the start date itself
}

} // namespace

/*
 * Runs the rights lookup against rows of a test database and compares the granted or refused
 * answer with the messages the scripted prompter recorded. HasUserRight reads an employee's
 * bar-separated list and answers without a refusal text, while CheckUserRight adds the
 * notification a guard may carry. The outcome depends on shared state: the rights table, the
 * signed-in nurse and the validated user. A message that a call is expected to raise is scripted
 * before that call.
 */
#include "core/UserRights.h"
#include "QuellmarTest.h"
#include "core/modGlobals.h"

namespace {

using modGlobals::CheckUserRight;
using modGlobals::HasUserRight;

class UserRights : public QuellmarTest {
protected:
    // The old row is deleted before the insert, so an employee has one row afterwards and a test
    // may call this repeatedly for the same code. The rights are a QVariant so that a database
    // null can be stored as well as an empty text.
    void SetRights(const QString& employee, const QVariant& rights) {
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {employee});
        Db().Execute(
            QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
            {employee, rights});
    }
};

// The list is split at the bars and what stands before the first bar is ignored: "1|3" grants 3
// but not 1. Elements are compared whole, so "|1|3|16" grants 16 but neither 6 nor 13, and "01" is
// not 1. Blanks around the code or the element are dropped, while case counts. The trailing bar of
// "|1|" leaves an empty element that a blank code matches, yet "|" alone grants nothing.
TEST_F(UserRights, CodesAreWholeElementsAfterTheFirstBar) {
    const struct {
        QVariant rights;
        const char* code;
        bool granted;
    } cases[] = {
        {QStringLiteral("|1|3|16"), "1", true},   {QStringLiteral("|1|3|16"), "3", true},
        {QStringLiteral("|1|3|16"), "16", true},  {QStringLiteral("|1|3|16"), " 3 ", true},
        {QStringLiteral("|1|3|16"), "13", false}, {QStringLiteral("|1|3|16"), "6", false},
        {QStringLiteral("|1|3|16"), "01", false}, {QStringLiteral("|1|3|16"), "1|3", false},
        {QStringLiteral("1|3"), "1", false},      {QStringLiteral("1|3"), "3", true},
        {QStringLiteral("| 3 |4"), "3", true},    {QStringLiteral("|a"), "A", false},
        {QStringLiteral("|"), "", false},         {QStringLiteral("|"), "1", false},
        {QStringLiteral(""), "1", false},         {db::Null<QString>(), "1", false},
        {QStringLiteral("|1|"), "", true},        {QStringLiteral("|1|"), "  ", true},
        {QStringLiteral("|1|"), "2", false},      {QStringLiteral("|29"), "29", true},
    };
    for (const auto& c : cases) {
        SetRights(QStringLiteral("T100"), c.rights);
        EXPECT_EQ(HasUserRight(QString::fromUtf8(c.code), QStringLiteral("T100")), c.granted)
            << c.rights.toString().toStdString() << " / '" << c.code << "'";
    }
    // An employee without a row is refused just like one with a null list, and neither case counts
    // as an error, hence the empty message list.
    EXPECT_FALSE(HasUserRight(QStringLiteral("1"), QStringLiteral("NOBODY")));
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(UserRights, DemoUsersHoldTheirStationRights) {
    const struct {
        const char* employee;
        const char* code;
        bool granted;
    } cases[] = {
        {"N1001", "1", true},    {"N1001", "3", false},  {"N1001", "18", false}, {"N1001", "29", false},
        {"N1002", "3", true},    {"N1002", "22", false}, {"HN2001", "29", true}, {"HN2001", "22", true},
        {"HN2001", "20", false}, {"IT3001", "20", true}, {"IT3001", "29", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasUserRight(QString::fromUtf8(c.code), QString::fromUtf8(c.employee)), c.granted)
            << c.employee << " " << c.code;
}

// An empty employee is the nurse signed in, except for right "20", which belongs to the validated user alone.
TEST_F(UserRights, EmptyEmployeeMeansTheSignedInNurseExceptForTwenty) {
    EXPECT_TRUE(HasUserRight(QStringLiteral("1")));
    EXPECT_FALSE(HasUserRight(QStringLiteral("3")));
    // Blanks alone count as no employee, so this asks about the signed-in nurse, who lacks right
    // 3. The next line shows that blanks around a real code are trimmed.
    EXPECT_FALSE(HasUserRight(QStringLiteral("3"), QStringLiteral("   ")));
    EXPECT_TRUE(HasUserRight(QStringLiteral("3"), QStringLiteral(" N1002 ")));

    SignInAs(QStringLiteral("IT3001"), QStringLiteral("admin1"));
    EXPECT_TRUE(HasUserRight(QStringLiteral("22")));
    EXPECT_TRUE(HasUserRight(QStringLiteral("20"), QStringLiteral("IT3001")));
    // A refused validation leaves the validated user empty: no fall-back to the signed-in IT administrator.
    EXPECT_FALSE(HasUserRight(QStringLiteral("20")));
    EXPECT_FALSE(HasUserRight(QStringLiteral("20"), QStringLiteral("  ")));
    // The validated user is still empty here, so the lookup for right 20 uses the empty employee
    // code. Giving that code a row turns the refusal above into a grant.
    SetRights(QString(), QStringLiteral("|20"));
    EXPECT_TRUE(HasUserRight(QStringLiteral("20"))) << "the row of the empty employee code is read";
    // With this row gone, the grant below can come only from the list of IT3001, who is signed in.
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = ''"));
    EXPECT_TRUE(HasUserRight(QStringLiteral(" 20"))) << "only the exact code 20 skips the signed-in user";
}

TEST_F(UserRights, ChangesApplyAtTheNextTestWithoutCaching) {
    // This first lookup has to come before the change: had an answer been remembered, the later
    // test of the same right would still be refused.
    EXPECT_FALSE(HasUserRight(QStringLiteral("3")));
    SetRights(QStringLiteral("N1001"), QStringLiteral("|3"));
    EXPECT_TRUE(HasUserRight(QStringLiteral("3")));
}

TEST_F(UserRights, EmployeeCodesAreBoundNotPasted) {
    SetRights(QStringLiteral("X' OR '1'='1"), QStringLiteral("|1"));
    // Pasted into the statement, this apostrophe would end the literal early and raise an error
    // message. The empty message list below shows that it did not.
    EXPECT_FALSE(HasUserRight(QStringLiteral("1"), QStringLiteral("O'Brien")));
    EXPECT_TRUE(HasUserRight(QStringLiteral("1"), QStringLiteral("X' OR '1'='1")));
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(UserRights, AFailureShowsTheCommonErrorAndRefuses) {
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbNurseUserRights"));
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    EXPECT_FALSE(HasUserRight(QStringLiteral("1")));

    // CurrentUser is emptied because the call names no employee and so has to look for the
    // signed-in nurse.
    modGlobals::CurrentUser.reset();
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    EXPECT_FALSE(HasUserRight(QStringLiteral("1"))) << "no signed-in user: refused, not a crash";
}

TEST_F(UserRights, GuardsShowTheirRefusalOnlyWithoutTheRight) {
    prompter().ExpectMessage(QStringLiteral("Sorry, you don't have access right to Post Charges."));
    EXPECT_FALSE(CheckUserRight(rights::PostCharges));
    // This must stop the test on failure, because the following lines index the first message.
    ASSERT_EQ(prompter().Messages().size(), 1u);
    EXPECT_EQ(prompter().Messages()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(prompter().Messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(prompter().Messages()[0].buttons, ui::Buttons::OKOnly);

    EXPECT_TRUE(CheckUserRight(rights::RequestOtherExams));
    EXPECT_FALSE(CheckUserRight(rights::PrintResults, QStringLiteral("N1009")))
        << "a guard without a refusal is silent";
    // The count is still one: neither the granted guard nor the refused one without a text added a
    // message.
    EXPECT_EQ(prompter().Messages().size(), 1u);

    // The new list replaces the old one, so N1001 loses the right that let the same guard pass
    // above.
    SetRights(QStringLiteral("N1001"), QStringLiteral("|3"));
    prompter().ExpectMessage(QStringLiteral("Sorry, you don't have access right to Request Exams."));
    EXPECT_FALSE(CheckUserRight(rights::RequestOtherExams));
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification ")) << "this one keeps its blank";
}

} // namespace

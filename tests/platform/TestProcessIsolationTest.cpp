// A test program runs its tests one after another in one process, in any order: what one test leaves behind must not
// meet the next, so each passes as it does in a process of its own.
#include "ProcessStateGuard.h"
#include "QuellmarTest.h"
#include "platform/ui/Forms.h"

#include <QWidget>

#include <sqlite3.h>

namespace {

// One whole test of the common fixture, run inside another test: its set-up, its body and its tear-down.
class FixtureRound : public QuellmarTest {
public:
    explicit FixtureRound(std::function<void()> body) : body_(std::move(body)) {}
    void TestBody() override { body_(); }
    void RunWhole() {
        SetUp();
        TestBody();
        TearDown();
    }

private:
    std::function<void()> body_;
};

TEST(TestProcessIsolation, AWindowOneTestRegistersIsGoneWhenItEnds) {
    ui::RegisterWindow(QStringLiteral("frmKeptAcrossTestsProbe"), [](const QVariantMap&) { return QVariantMap(); });
    FixtureRound([] {
        ui::RegisterWindow(QStringLiteral("frmLeftBehindProbe"), [](const QVariantMap&) { return QVariantMap(); });
        ui::RegisterWindow(QStringLiteral("frmKeptAcrossTestsProbe"),
                           [](const QVariantMap&) { return QVariantMap{{QStringLiteral("Replaced"), true}}; });
    }).RunWhole();
    EXPECT_FALSE(ui::IsWindowAvailable(QStringLiteral("frmLeftBehindProbe")));
    // What was registered before the test is there again as it was.
    ASSERT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmKeptAcrossTestsProbe")));
    EXPECT_FALSE(ui::OpenWindow(QStringLiteral("frmKeptAcrossTestsProbe")).contains(QStringLiteral("Replaced")));
    ui::UnregisterWindow(QStringLiteral("frmKeptAcrossTestsProbe"));
}

// What a test leaves behind beyond its fixture's reach (a window registered before the fixture's own record, a variable
// of the environment, a window left on the screen) is named to the test that left it, and then put back.
TEST(TestProcessIsolation, TheGuardNamesWhatATestLeavesBehind) {
    const process_state::Record before;
    ui::RegisterWindow(QStringLiteral("frmLeftBehindProbe"), [](const QVariantMap&) { return QVariantMap(); });
    qputenv("QUELLMAR_LEFT_BEHIND_PROBE", "1");
    QWidget shown;
    shown.setObjectName(QStringLiteral("LeftShownProbe"));
    shown.show();
    const QString changes = before.Changes().join(u'\n');
    shown.hide();
    ui::UnregisterWindow(QStringLiteral("frmLeftBehindProbe"));
    before.PutBackEnvironment();
    EXPECT_TRUE(changes.contains(QStringLiteral("left registered: frmLeftBehindProbe"))) << changes.toStdString();
    EXPECT_TRUE(changes.contains(QStringLiteral("QUELLMAR_LEFT_BEHIND_PROBE"))) << changes.toStdString();
    EXPECT_TRUE(changes.contains(QStringLiteral("LeftShownProbe"))) << changes.toStdString();
    EXPECT_FALSE(qEnvironmentVariableIsSet("QUELLMAR_LEFT_BEHIND_PROBE"));
    EXPECT_EQ(before.Changes(), QStringList());
}

// A test that opens a database of its own, before any connection of the program's, finds the engine set up as the
// program sets it: keeping no count of its memory.
TEST(TestProcessIsolation, ADatabaseATestOpensItselfFindsTheEngineAsTheProgramSetsIt) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, "CREATE TABLE t (x); INSERT INTO t VALUES (1), (2);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_int64 used = -1;
    sqlite3_int64 highest = -1;
    EXPECT_EQ(sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &highest, 0), SQLITE_OK);
    sqlite3_close(h);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(highest, 0);
}

} // namespace

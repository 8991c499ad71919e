#include "QuellmarTest.h"
#include "components/ComponentRegistry.h"
#include "components/clsCurrentuser.h"
#include "components/frmLogin.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/ui/Forms.h"
#include "shell/mdiICUMenu.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>

using components::frmLogin;

namespace {

// Start-up as the program runs it: the main window is the first window loaded
// and the sign-in component opens this test's database.
class Startup : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        mdiICUMenu::SetInstanceLockPath(QDir(lockDir_.path()).filePath(QStringLiteral("quellmar.lock")));
        const QString folder = DataFolder();
        components::Register(QStringLiteral("Tavrel_User.clsCurrentuser"),
                             [folder]() -> std::shared_ptr<components::Component> {
                                 auto u = std::make_shared<components::clsCurrentuser>();
                                 u->DataFolder = folder;
                                 return u;
                             });
        modGlobals::ResetSharedState(); // nobody is signed in before the program starts
    }
    void TearDown() override {
        mdiICUMenu::SetInstanceLockPath(QString());
        QuellmarTest::TearDown();
    }
    static std::function<void(frmLogin&)> SignInAs(const QString& id, const QString& code) {
        return [id, code](frmLogin& d) {
            d.txtUserID->setText(id);
            d.txtPassword->setText(code);
            d.cmdOK->click();
        };
    }
    qint64 LogRows() {
        auto c = db::Connection::OpenEmbedded(DataFolder());
        return c->Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")).Fields(0).Int();
    }
    QString LockPath() const { return QDir(lockDir_.path()).filePath(QStringLiteral("quellmar.lock")); }

    QTemporaryDir lockDir_;
};

TEST_F(Startup, NurseSignsInAndTheMainWindowShowsWhoAndWhere) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectModal<frmLogin>(SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1")));
    ASSERT_TRUE(menu->MDIForm_Load());

    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Tavrel - Intensive Care Unit 8.0.106"));
    EXPECT_EQ(menu->Panel(1)->text(), QStringLiteral("USER'S INITIAL "));
    EXPECT_EQ(menu->Panel(2)->text(), QStringLiteral("MSD"));
    EXPECT_EQ(menu->Panel(3)->text(), QStringLiteral("Dela Cruz, Maria Santos"));
    EXPECT_EQ(menu->Panel(6)->text(), QStringLiteral("09:30 AM"));
    EXPECT_EQ(menu->Panel(7)->text(), QStringLiteral("12/12/2026"));
    // The demo station names its own database as the live server.
    EXPECT_EQ(menu->Panel(8)->text(), QStringLiteral("Server Name : LIVE SERVER"));
    EXPECT_EQ(modGlobals::StationCode, QStringLiteral("ICU"));
    EXPECT_EQ(modGlobals::StationName, QStringLiteral("Intensive Care Unit"));
    EXPECT_EQ(modGlobals::ServerNow, FixedNow());
    EXPECT_TRUE(modGlobals::ExternalObjectsReady);
    EXPECT_EQ(modGlobals::Db().CommandTimeout(), 120);

    const db::Recordset log = modGlobals::Db().Open(QStringLiteral("SELECT * FROM STATION..tbStationLogs"));
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log.Fields(QStringLiteral("Idnum")).Text(), QStringLiteral("N1001"));
    EXPECT_EQ(log.Fields(QStringLiteral("Remarks")).Text(), QStringLiteral("Log In: Version: 8.0.106"));
    EXPECT_EQ(log.Fields(QStringLiteral("UserID")).Text(), QStringLiteral("N1001"));
    EXPECT_EQ(log.Fields(QStringLiteral("StationID")).Text(), QStringLiteral("ICU"));
    EXPECT_EQ(log.Fields(QStringLiteral("Transdate")).DateTime(), FixedNow());
}

TEST_F(Startup, NoSignInEndsTheRunWithConnectionFailed) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectModal<frmLogin>([](frmLogin& d) { d.cmdCancel->click(); });
    prompter().ExpectMessage(QStringLiteral("Connection Failed"));
    EXPECT_FALSE(menu->MDIForm_Load());
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
    EXPECT_FALSE(modGlobals::ExternalObjectsReady);
    EXPECT_TRUE(modGlobals::StationCode.isEmpty());
    EXPECT_EQ(LogRows(), 0);
}

TEST_F(Startup, SecondCopyIsRefusedBeforeAnySignIn) {
    QLockFile running(LockPath());
    ASSERT_TRUE(running.tryLock(0));
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectMessage(QStringLiteral("Program is already loaded."));
    EXPECT_FALSE(menu->MDIForm_Load());
    EXPECT_EQ(modGlobals::CurrentUser, nullptr);
    running.unlock();

    // Once the first copy has ended, the program starts again.
    prompter().ExpectModal<frmLogin>(SignInAs(QStringLiteral("HN2001"), QStringLiteral("head1")));
    auto* again = ui::Forms::Load<mdiICUMenu>();
    EXPECT_TRUE(again->MDIForm_Load());
}

TEST_F(Startup, ComponentThatIsNotRegisteredEndsTheProgram) {
    components::Unregister(QStringLiteral("Tavrel_User.clsCurrentuser"));
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectMessage(QStringLiteral("Cannot create object Tavrel_User.clsCurrentuser. Register this DLL."));
    EXPECT_FALSE(menu->MDIForm_Load());
    EXPECT_EQ(LogRows(), 0);
}

TEST_F(Startup, ClosingTheMainWindowUnloadsEveryWindowAndReleasesTheConnection) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectModal<frmLogin>(SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1")));
    ASSERT_TRUE(menu->MDIForm_Load());
    ui::Forms::Add(new QWidget);
    ui::Forms::Add(new QWidget);
    menu->close();
    EXPECT_EQ(ui::Forms::Count(), 1);
    EXPECT_EQ(modGlobals::CurrentUser, nullptr);
    // The lock is released with the run.
    QLockFile next(LockPath());
    EXPECT_TRUE(next.tryLock(0));
}

using ServerLabel = QuellmarTest;

TEST_F(ServerLabel, NamesTheServerOrHidesItBehindLiveOrTest) {
    struct Case {
        const char* hide;
        const char* live;
        const char* test;
        const char* label;
    } cases[] = {
        {"0", "EMBEDDED", "", "EMBEDDED"},
        {"1", "EMBEDDED", "OTHER", "LIVE SERVER"},
        {"1", "OTHER", "EMBEDDED", "TEST SERVER"},
        {"1", "EMBEDDED", "EMBEDDED", "LIVE SERVER"}, // both the same: live wins
        {"1", "embedded", "", "UNKNOWN SERVER"},      // exact, case-sensitive comparison
        {"1", "", "", "UNKNOWN SERVER"},
    };
    for (const auto& c : cases) {
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field IN ('HideServerIP', 'LiveServerIP', 'TestServerIP')"));
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('HideServerIP', ?, '1'), "
                                    "('LiveServerIP', ?, '1'), ('TestServerIP', ?, '1')"),
                     {QString::fromUtf8(c.hide), QString::fromUtf8(c.live), QString::fromUtf8(c.test)});
        clsParameters::Shared().LoadParameters();
        EXPECT_EQ(mdiICUMenu::ServerLabel(), QString::fromUtf8(c.label)) << c.hide << " " << c.live << " " << c.test;
    }
}

} // namespace

// A start that cannot reach the hospital database says why and ends the program with a failure code, so a
// workstation's start script or its administrator sees it; a nurse who leaves the sign-in ends it without one.
#include "MainWindowFixture.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "components/frmLogin.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/ui/Forms.h"
#include "shell/mdiICUMenu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Drives the main window's MDIForm_Load through starts that must fail, and checks what the user is
// told and which exit code is left. The fixture points the configuration and data homes at
// temporary folders, so that a test can plant a connection profile or a damaged database there. A
// test arranges its failure first, then queues the expected dialogs and messages with prompter(),
// and only then runs the load. Registering a component under its name lets a test put its own
// sign-in or patient search in the station's way.
class FailedStart : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        saved_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
        // Asked for only after XDG_CONFIG_HOME is set, since the path follows that variable; asked
        // earlier it would point at the real account's profile.
        profile_ = components::clsCurrentuser::ConnectionProfilePath();
        // QFile does not create missing folders, so without this WriteProfile could not open its
        // file.
        QDir().mkpath(QFileInfo(profile_).path());
    }
    void TearDown() override {
        // A null value means the variable was not set before the test, so it is unset again rather
        // than left as an empty string.
        if (saved_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", saved_);
        if (savedDataHome_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome_);
        MainWindowTest::TearDown();
    }
    // The sign-in component opens this folder; empty: the workstation's connection profile.
    static void OpenFolder(const QString& folder) {
        components::Register(QStringLiteral("Tavrel_User.clsCurrentuser"),
                             [folder]() -> std::shared_ptr<components::Component> {
                                 auto u = std::make_shared<components::clsCurrentuser>();
                                 u->DataFolder = folder;
                                 return u;
                             });
    }
    // Kept to the station's account, as IT leaves a profile that holds the server's password.
    void WriteProfile(const QString& text) {
        QFile f(profile_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        f.close();
        // With a password in it and wider rights, the profile would bring up the chmod 600 message
        // as well, which these tests do not queue.
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    // A copy of the test's database whose station file is damaged.
    QString DamagedCopy() {
        // The folder name is fixed, so a second call reuses it: QFile::copy leaves files that
        // already exist alone, and the station file is damaged afresh. The demo case then renames
        // the folder away.
        const QString folder = spare_.filePath(QStringLiteral("damaged"));
        QDir().mkpath(folder);
        for (const QString& f : QDir(DataFolder()).entryList(QDir::Files))
            QFile::copy(QDir(DataFolder()).filePath(f), QDir(folder).filePath(f));
        QFile station(QDir(folder).filePath(QStringLiteral("STATION.db")));
        // Truncating first leaves none of the old content, so the file holds just 8192 filler
        // bytes while its neighbours stay intact. That is why the message can be held to naming
        // STATION.db.
        station.open(QIODevice::WriteOnly | QIODevice::Truncate);
        station.write(QByteArray(8192, 'y'));
        return folder;
    }

    QTemporaryDir config_;
    QTemporaryDir dataHome_;
    QTemporaryDir spare_;
    QByteArray saved_;
    QByteArray savedDataHome_;
    QString profile_;
};

TEST_F(FailedStart, ADatabaseThatCannotBeOpenedEndsTheStartWithAFailureCodeAndTheStepToTake) {
    // The demo database of this test's own data home, damaged.
    const QString demo = db::embedded::DefaultFolder();
    // Only a path: the test writes no hospital tables there, so the last case gets as far as
    // looking for one and finds it absent.
    const QString emptyServer = spare_.filePath(QStringLiteral("not-the-hospital.db"));
    const struct {
        const char* name;
        // Run inside the loop, just before its own case, so a later arrangement cannot disturb an
        // earlier one. The lambdas capture locals by reference, which is sound because they are
        // called within this test.
        std::function<void()> arrange;
        QStringList said; // each in the message before "Connection Failed"
        QString step;     // its last paragraph begins so
    } cases[] = {
        {"no data folder",
         [&] { OpenFolder(DataFolder() + QStringLiteral("-gone")); },
         {QStringLiteral("-gone does not exist"), QStringLiteral("data folder has been moved or removed")},
         QStringLiteral("Check that the disk or the network share that holds")},
        {"unreadable database",
         [&] { OpenFolder(DamagedCopy()); },
         {QStringLiteral("STATION.db cannot be read")},
         QStringLiteral("Restore the named file from the hospital's copy of the data folder")},
        {"unreadable demo database",
         [&] {
             OpenFolder(QString());
             // A rename needs the target gone and its parent present, hence the removal and the
             // mkpath before the damaged copy is moved in. No profile has been written by this
             // point, so the empty folder leads to the demo database.
             QDir(demo).removeRecursively();
             QDir().mkpath(QFileInfo(demo).path());
             QDir().rename(DamagedCopy(), demo);
         },
         {QStringLiteral("STATION.db cannot be read")},
         QStringLiteral("This is the demo database: remove the folder ") + demo},
        {"misspelt profile",
         [&] {
             OpenFolder(QString());
             WriteProfile(QStringLiteral("[Sever]\nOdbc=DRIVER={FreeTDS};SERVER=db\n"));
         },
         {QStringLiteral("Sever/Odbc")},
         QStringLiteral("Ask the IT department to correct the connection profile ") + profile_},
        {"server out of reach",
         [&] {
             OpenFolder(QString());
             // Port 1 on the loopback address normally has no listener, so the connection is
             // refused locally, without needing a real server or network.
             WriteProfile(QStringLiteral("[Server]\nOdbc=DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=1;DATABASE=STATION;"
                                         "UID=nurse;PWD=x;TDS_Version=7.4\n"));
         },
         {QStringLiteral("The database server 127.0.0.1 cannot be reached (named in the connection profile ") +
          profile_ + QStringLiteral("): the network or the server is down.")},
         QStringLiteral("Check this workstation's network connection")},
        {"misspelt driver",
         [&] {
             OpenFolder(QString());
             WriteProfile(QStringLiteral("[Server]\nOdbc=DRIVER={FreeTDSx};SERVER=127.0.0.1;PORT=1;DATABASE=STATION;"
                                         "UID=nurse;PWD=x\n"));
         },
         {QStringLiteral("The ODBC driver FreeTDSx named in the connection profile ") + profile_ +
          QStringLiteral(" is not installed on this workstation.")},
         QStringLiteral("Correct DRIVER= in the profile")},
        {"data source not defined",
         [&] {
             OpenFolder(QString());
             WriteProfile(QStringLiteral("[Server]\nOdbc=DSN=QuellmarNoSuchSource;UID=nurse;PWD=x\n"));
         },
         {QStringLiteral("The data source QuellmarNoSuchSource named in the connection profile ") + profile_ +
              QStringLiteral(" (DSN=) is not defined on this workstation."),
          QStringLiteral("odbcinst -q -s lists them"), QStringLiteral("correct DSN= in the profile")},
         QStringLiteral("Ask the IT department to define the data source QuellmarNoSuchSource")},
        {"a server database that is not the hospital's",
         [&] {
             OpenFolder(QString());
             WriteProfile(QStringLiteral("[Server]\nOdbc=DRIVER={SQLite3};SERVER=dbserver01;DATABASE=") + emptyServer +
                          QStringLiteral("\n"));
         },
         {QStringLiteral("The server database has no table PASSWORD..tbPasswordMain: the connection profile ") +
              profile_ + QStringLiteral(" points at the server dbserver01, database ") + emptyServer +
              QStringLiteral(", which is not the hospital's database")},
         QStringLiteral("Ask the IT department to correct SERVER= and DATABASE= in the profile")},
    };
    for (const auto& c : cases) {
        c.arrange();
        auto* menu = ui::Forms::Load<mdiICUMenu>();
        prompter().ExpectMessageContaining(QStringLiteral("The hospital database cannot be opened."));
        prompter().ExpectMessage(QStringLiteral("Connection Failed"));
        EXPECT_FALSE(menu->MDIForm_Load()) << c.name;
        prompter().VerifyDone();
        // The cause comes just before "Connection Failed", so it is the last but one. Counting
        // from the end works even if messages of earlier cases are still in the list.
        const QString said = prompter().Messages().at(prompter().Messages().size() - 2).text;
        for (const QString& part : c.said)
            EXPECT_TRUE(said.contains(part)) << c.name << ": " << said.toStdString();
        // A cause in plain words stands alone: the driver's own words go to the program's log, never beside it as
        // a second cause.
        for (const char* engine : {"The database said", "QODBC", "[SQLite]", "[FreeTDS]", "[unixODBC]", "(none named)"})
            EXPECT_FALSE(said.contains(QLatin1String(engine))) << c.name << ": " << said.toStdString();
        // Section -1 is the text after the last blank line: of "cause, blank line, detail, blank
        // line, step" it yields the step, so the advice must close the message.
        EXPECT_TRUE(said.section(QStringLiteral("\n\n"), -1).startsWith(c.step)) << c.name << ": " << said.toStdString();
        EXPECT_NE(menu->ExitCode(), 0) << c.name;
        EXPECT_FALSE(modGlobals::ExternalObjectsReady) << c.name;
        // The next case loads a new main window and must not find this one, with its exit code,
        // still there.
        ui::Forms::DestroyAll();
        // Cases that write no profile have nothing to remove; the others must not leave theirs to
        // a later case.
        QFile::remove(profile_);
    }
    EXPECT_EQ(LogRows(), 0);
}

TEST_F(FailedStart, ANurseWhoLeavesTheSignInEndsTheRunWithoutAFailureCode) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectModal<components::frmLogin>([](components::frmLogin& d) { d.cmdCancel->click(); });
    prompter().ExpectMessage(QStringLiteral("Connection Failed"));
    EXPECT_FALSE(menu->MDIForm_Load());
    // The load returns false here as in a real failure, so the exit code alone tells a nurse's own
    // choice from a fault.
    EXPECT_EQ(menu->ExitCode(), 0);
}

TEST_F(FailedStart, ThreeRefusedSignInsSayWhyAndEndTheRunWithAFailureCode) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    // One handler makes all the attempts, because the same dialog stays open after a refusal. The
    // user exists and only the access code is wrong: the other tests sign in as N1001 with nurse1.
    prompter().ExpectModal<components::frmLogin>([](components::frmLogin& d) {
        for (int i = 0; i < components::frmLogin::MaxAttempts; ++i) SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse2"))(d);
    });
    for (int i = 0; i < components::frmLogin::MaxAttempts; ++i)
        prompter().ExpectMessage(QStringLiteral("Invalid user ID or access code."));
    // The wording says three while the loops follow MaxAttempts, so changing that constant means
    // changing this text too.
    prompter().ExpectMessageContaining(QStringLiteral("The sign-in was refused after three tries"));
    prompter().ExpectMessage(QStringLiteral("Connection Failed"));
    EXPECT_FALSE(menu->MDIForm_Load());
    prompter().VerifyDone();
    const QString said = prompter().Messages().at(prompter().Messages().size() - 2).text;
    EXPECT_TRUE(said.contains(QStringLiteral("start the station again"))) << said.toStdString();
    // The exact code matters, not just a non-zero one: the program's help lists a separate exit
    // status for a refused sign-in.
    EXPECT_EQ(menu->ExitCode(), mdiICUMenu::kSignInRefused);
    EXPECT_EQ(LogRows(), 0);
}

// The patient record refusing the station's connection, or failing while it takes it.
class PatientRecordThat : public components::clsPatientSearch {
public:
    explicit PatientRecordThat(bool fails) : fails_(fails) {}
    // Returns false without filling in the string, or throws, so the load is tried against both
    // ways a component can fail.
    bool InitConnection(db::Connection*, QString&) override {
        if (fails_) throw db::Error(QStringLiteral("The patient record cannot read its tables."));
        return false;
    }

private:
    bool fails_;
};

TEST_F(FailedStart, ALoadThatCannotFinishEndsTheStartWithAFailureCode) {
    for (const bool fails : {false, true}) {
        components::Register(QStringLiteral("Quorvel.clsPatientSearch"),
                             [fails] { return std::make_shared<PatientRecordThat>(fails); });
        auto* menu = ui::Forms::Load<mdiICUMenu>();
        prompter().ExpectModal<components::frmLogin>(SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1")));
        // A thrown error must reach the user in its own words. A bare refusal carries no text, so
        // there the message has to name the component instead.
        prompter().ExpectMessageContaining(fails ? QStringLiteral("cannot read its tables")
                                                 : QStringLiteral("Quorvel.clsPatientSearch"));
        EXPECT_FALSE(menu->MDIForm_Load()) << fails;
        EXPECT_NE(menu->ExitCode(), 0) << fails;
        ui::Forms::DestroyAll();
    }
}

} // namespace

/*
 * Takes the station from opening its database to a signed-in nurse, and checks what is said when
 * either step fails. A clsCurrentuser gets an open connection, a data folder or a connection
 * profile; ShowMain then opens what is needed and runs the sign-in dialog. Dialogs and messages
 * are scripted on the prompter before ShowMain, because they appear while that call is still
 * running. The outcome is read afterwards from Connected, SignInRefused, OpenFailed and the
 * connection. The ServerRefusal tests need no database and call the functions that sort and word
 * the errors directly.
 */
#include "DataFolderFault.h"
#include "QuellmarTest.h"
#include "components/StartFailure.h"
#include "components/ComponentRegistry.h"
#include "components/clsCurrentuser.h"
#include "components/frmLogin.h"
#include "components/modEncryption.h"
#include "core/modGlobals.h"
#include "platform/db/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>

#include <QLineEdit>
#include <QPushButton>

using components::clsCurrentuser;
using components::frmLogin;

namespace {

class SignIn : public QuellmarTest {
protected:
    // Hands over a connection that is already open, so ShowMain has no profile or folder to look
    // for and goes to the dialog. The department code ICU is the station against which the user's
    // access is judged.
    std::shared_ptr<clsCurrentuser> NewUser() {
        auto u = std::make_shared<clsCurrentuser>();
        u->PasswordDeptCode = QStringLiteral("ICU");
        u->UseConnection(db::Connection::OpenEmbedded(DataFolder()));
        return u;
    }
    // Returns the typing as a function, so it can be queued as a dialog script or called at once
    // on an open dialog. The texts are captured by value because the script runs after this call
    // has ended. The click is handled before click() returns, so the refusal or acceptance has
    // happened by the next line.
    static std::function<void(frmLogin&)> Type(const QString& id, const QString& code) {
        return [id, code](frmLogin& d) {
            d.txtUserID->setText(id);
            d.txtPassword->setText(code);
            d.cmdOK->click();
        };
    }
};

TEST_F(SignIn, DemoNurseSignsInWithHerNameAndInitials) {
    auto user = NewUser();
    // The ID is typed in lower case with blanks around it, yet EmployeeCode must come out as
    // N1001. The initials follow first, middle and last name: Maria, Santos, Dela Cruz gives MSD,
    // although the full name starts with the last name.
    prompter().ExpectModal<frmLogin>(Type(QStringLiteral(" n1001 "), QStringLiteral("nurse1")));
    user->ShowMain();
    EXPECT_TRUE(user->Connected());
    EXPECT_EQ(user->EmployeeCode, QStringLiteral("N1001"));
    EXPECT_EQ(user->EmployeeName, QStringLiteral("Dela Cruz, Maria Santos"));
    EXPECT_EQ(user->Initial, QStringLiteral("MSD"));
    EXPECT_EQ(user->Database, QStringLiteral("STATION"));
    EXPECT_NE(user->sqlconnection(), nullptr);
}

TEST_F(SignIn, WrongCredentialsAreRefusedWithAClearMessageAndWriteNothing) {
    // A wrong code, an unknown ID and an inactive user get the same words, so the message does not
    // tell which part was wrong. ER4001 reads differently because the refusal concerns the
    // station, ICU in NewUser.
    struct Case {
        const char* id;
        const char* code;
        const char* message;
    } cases[] = {
        {"N1001", "nurse2", "Invalid user ID or access code."},
        {"N9999", "nurse1", "Invalid user ID or access code."},
        {"N1009", "nurse9", "Invalid user ID or access code."}, // no longer active
        {"N1001' OR '1'='1", "x' OR '1'='1", "Invalid user ID or access code."},
        {"N1001", " NURSE1", "Invalid user ID or access code."}, // access codes are case-sensitive
        {"ER4001", "ernurse1", "You have no access to this station."},
    };
    for (const auto& c : cases) {
        auto user = NewUser();
        prompter().ExpectModal<frmLogin>([&c](frmLogin& d) {
            Type(QString::fromUtf8(c.id), QString::fromUtf8(c.code))(d);
            EXPECT_TRUE(d.isVisible()) << "a refused sign-in keeps the dialog open";
            EXPECT_TRUE(d.txtPassword->text().isEmpty());
            // A refused sign-in leaves the dialog open, so the script has to cancel it or ShowMain
            // would not return.
            d.cmdCancel->click();
        });
        prompter().ExpectMessage(QString::fromUtf8(c.message));
        user->ShowMain();
        EXPECT_FALSE(user->Connected()) << c.id;
        EXPECT_TRUE(user->EmployeeCode.isEmpty()) << c.id;
    }
    // Counted after all the refusals, so a log row written by any one of them would show.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")), 0);
}

TEST_F(SignIn, ThreeRefusalsCloseTheDialog) {
    auto user = NewUser();
    // The script never clicks Cancel: the last refused try must close the dialog by itself.
    prompter().ExpectModal<frmLogin>([](frmLogin& d) {
        for (int i = 0; i < frmLogin::MaxAttempts; ++i) Type(QStringLiteral("N1001"), QStringLiteral("guess"))(d);
        EXPECT_FALSE(d.isVisible());
    });
    // Each try brings the usual refusal, and the closing message comes on top of them: three
    // tries, four messages.
    for (int i = 0; i < frmLogin::MaxAttempts; ++i) prompter().ExpectMessage(QStringLiteral("Invalid user ID or access code."));
    prompter().ExpectMessageContaining(QStringLiteral("The sign-in was refused after three tries"));
    user->ShowMain();
    EXPECT_FALSE(user->Connected());
    // The two flags tell the caller why there is no user: the sign-in was refused, while the
    // database itself had opened.
    EXPECT_TRUE(user->SignInRefused());
    EXPECT_FALSE(user->OpenFailed());
}

TEST_F(SignIn, EmptyUserIdIsAskedFor) {
    auto user = NewUser();
    // Both tries happen in one dialog, so the question for the user ID must leave it open and
    // usable.
    prompter().ExpectModal<frmLogin>([](frmLogin& d) {
        Type(QString(), QStringLiteral("nurse1"))(d);
        Type(QStringLiteral("N1001"), QStringLiteral("nurse1"))(d);
    });
    prompter().ExpectMessage(QStringLiteral("Please type your user ID."));
    user->ShowMain();
    EXPECT_TRUE(user->Connected());
}

TEST_F(SignIn, StoredAccessCodesAreTheScramblersForm) {
    // The demo codes come from the station's own scrambler, so the dialogs' checks match them.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT AccessCode FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'HN2001'")).toString(),
              modEncryption::ScrambleAccessCode(QStringLiteral("head1")));
}

TEST_F(SignIn, SettingsCheckReasksTheSignedInUsersCode) {
    auto& user = *modGlobals::CurrentUser;
    // The ID is filled in and locked, so the check can confirm nobody but the user who is signed
    // in.
    prompter().ExpectModal<frmLogin>([](frmLogin& d) {
        EXPECT_EQ(d.txtUserID->text(), QStringLiteral("N1001"));
        EXPECT_FALSE(d.txtUserID->isEnabled());
        d.txtPassword->setText(QStringLiteral("nurse1"));
        d.cmdOK->click();
    });
    EXPECT_EQ(user.checkusersettings(), clsCurrentuser::Check::Accepted);

    // A wrong code followed by Cancel reports Cancelled, not a sign-out: the user object keeps its
    // employee code.
    prompter().ExpectModal<frmLogin>([](frmLogin& d) {
        d.txtPassword->setText(QStringLiteral("wrong"));
        d.cmdOK->click();
        d.cmdCancel->click();
    });
    prompter().ExpectMessage(QStringLiteral("Invalid user ID or access code."));
    EXPECT_EQ(user.checkusersettings(), clsCurrentuser::Check::Cancelled);
    EXPECT_EQ(user.EmployeeCode, QStringLiteral("N1001")); // still signed in as before
}

TEST_F(SignIn, UnreadableDatabaseIsNamedAndNoSignInFollows) {
    clsCurrentuser user;
    user.PasswordDeptCode = QStringLiteral("ICU");
    // No connection is handed over here, so ShowMain has to open the folder itself. It fails
    // before any dialog, and the message must name the path.
    user.DataFolder = DataFolder() + QStringLiteral("-missing");
    prompter().ExpectMessageContaining(QStringLiteral("-missing does not exist"));
    user.ShowMain();
    EXPECT_FALSE(user.Connected());
}

TEST_F(SignIn, ReadOnlyDatabaseIsNamedBeforeSignIn) {
    // Root writes through permissions: the write probe answers as a read-only disk would.
    const QString station = QDir(DataFolder()).filePath(QStringLiteral("STATION.db"));
    // Answers no for STATION.db and yes for the other files, so the message has to pick out the
    // right one. Comparing QFileInfo objects matches the file even if the path is written another
    // way.
    db::embedded::SetWriteProbe([station](const QString& p) { return QFileInfo(p) != QFileInfo(station); });
    clsCurrentuser user;
    user.PasswordDeptCode = QStringLiteral("ICU");
    user.DataFolder = DataFolder();
    prompter().ExpectMessageContaining(QStringLiteral("STATION.db cannot be read and written by this user"));
    user.ShowMain(); // no sign-in dialog is scripted: one would fail the test
    // The probe is set for the whole process, not for this user object; left in place, it would
    // make later tests find the file read-only too.
    db::embedded::SetWriteProbe(nullptr);
    EXPECT_FALSE(user.Connected());
}

// The workstation's connection profile, in a configuration folder of the test's own.
class ConnectionProfile : public SignIn {
protected:
    // The variable must be redirected before the profile path is asked for, because the path is
    // derived from it. The assertion stops the test before anything is written if the path still
    // lies outside the temporary folder; the added slash keeps a neighbour such as /tmp/ab2 from
    // passing as /tmp/ab. The folder is created but the profile is not, so each test decides
    // whether there is one.
    void SetUp() override {
        SignIn::SetUp();
        saved_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        path_ = clsCurrentuser::ConnectionProfilePath();
        ASSERT_TRUE(path_.startsWith(config_.path() + QLatin1Char('/'))) << path_.toStdString();
        QDir().mkpath(QFileInfo(path_).path());
    }
    void TearDown() override {
        // A null value means that the variable was not set at all, so it is removed again instead
        // of being left behind empty.
        if (saved_.isNull()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", saved_);
        SignIn::TearDown();
    }
    // Replaces the whole profile, so a loop can write one case after another without remains of
    // the last.
    void Write(const QString& text) {
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    QTemporaryDir config_;
    QByteArray saved_;
    QString path_;
};

TEST_F(ConnectionProfile, LivesInTheProgramsOwnConfigurationFolder) {
    const QString app = QCoreApplication::applicationName();
    const QString org = QCoreApplication::organizationName();
    // With an organization name the profile lies in organization/application/connection.ini;
    // without one that level is dropped, leaving application/connection.ini.
    EXPECT_EQ(path_, QDir(config_.path()).filePath((org.isEmpty() ? app : org + QLatin1Char('/') + app) +
                                                   QStringLiteral("/connection.ini")));
}

TEST_F(ConnectionProfile, AProfileNamingTheDataFolderOpensIt) {
    Write(QStringLiteral("[Embedded]\nFolder=") + DataFolder() + QStringLiteral("\n"));
    clsCurrentuser user;
    user.PasswordDeptCode = QStringLiteral("ICU");
    prompter().ExpectModal<frmLogin>(Type(QStringLiteral("N1001"), QStringLiteral("nurse1")));
    user.ShowMain();
    EXPECT_TRUE(user.Connected());
    ASSERT_NE(user.sqlconnection(), nullptr);
    // The connection string carries the folder as an absolute path, however the profile wrote it.
    EXPECT_EQ(user.sqlconnection()->ConnectionString(),
              QStringLiteral("Embedded;Data Folder=") + QDir(DataFolder()).absolutePath());
}

// The memory of the embedded databases' pages and their memory map are the hospital's to size; a value that is not
// one is refused.
TEST_F(ConnectionProfile, PageCacheAndMapSizesAreTakenAndNonsenseRefused) {
    // A setting that is left out keeps its default, so each row checks both values: 64 MB of cache
    // and a 2047 MB map. SQLite reports a cache sized in kilobytes as a negative number, so 128 MB
    // reads as -131072. MapMB=0 is a valid choice that turns the map off, not a missing value.
    const struct {
        const char* entries;
        qint64 cachePages; // as the database reports its cache: negative kilobytes
        qint64 mapBytes;
    } taken[] = {
        {"", -64 * 1024, 2047ll << 20},
        {"PageCacheMB=128\n", -128 * 1024, 2047ll << 20},
        {"MapMB=0\n", -64 * 1024, 0},
        {"PageCacheMB=16\nMapMB=256\n", -16 * 1024, 256ll << 20},
    };
    for (const auto& c : taken) {
        Write(QStringLiteral("[Embedded]\nFolder=") + DataFolder() + QStringLiteral("\n") +
              QString::fromLatin1(c.entries));
        clsCurrentuser user;
        user.PasswordDeptCode = QStringLiteral("ICU");
        prompter().ExpectModal<frmLogin>(Type(QStringLiteral("N1001"), QStringLiteral("nurse1")));
        user.ShowMain();
        ASSERT_TRUE(user.Connected()) << c.entries;
        db::Connection& connection = *user.sqlconnection();
        // The prefix asks about the PATIENT_DATA database alone, since SQLite keeps these sizes
        // separately for each attached database.
        EXPECT_EQ(connection.Inspect(QStringLiteral("PRAGMA PATIENT_DATA.cache_size")).Fields(0).Value().toLongLong(),
                  c.cachePages)
            << c.entries;
        EXPECT_EQ(connection.Inspect(QStringLiteral("PRAGMA PATIENT_DATA.mmap_size")).Fields(0).Value().toLongLong(),
                  c.mapBytes)
            << c.entries;
    }
    // Covers text, a negative number and sizes above the limit: a map of 4096 is refused where
    // 2047 was taken. The message must name the key, which is the part before the equals sign,
    // "PageCacheMB" for "PageCacheMB=lots". No dialog is scripted, so the refusal has to come
    // before the sign-in.
    for (const char* entry : {"PageCacheMB=lots", "PageCacheMB=-1", "PageCacheMB=100000", "MapMB=4096", "MapMB=x"}) {
        Write(QStringLiteral("[Embedded]\nFolder=") + DataFolder() + QStringLiteral("\n") + QString::fromLatin1(entry) +
              QStringLiteral("\n"));
        clsCurrentuser user;
        user.PasswordDeptCode = QStringLiteral("ICU");
        prompter().ExpectMessageContaining(QString::fromLatin1(entry).section(u'=', 0, 0));
        user.ShowMain();
        EXPECT_FALSE(user.Connected()) << entry;
    }
}

// A profile the station cannot use is named to the nurse; the demo database never stands in for the hospital's.
TEST_F(ConnectionProfile, AnUnreadableOrMisspeltProfileIsReportedNeverReplacedByTheDemo) {
    // An entry that is not known is reported as section/key, just as it was written, so "[Sever]"
    // with Odbc gives Sever/Odbc. Case counts as well: ODBC is not taken for Odbc. An empty folder
    // value and an empty file both count as naming nothing.
    const struct {
        const char* name;
        const char* text; // null: a folder stands where the profile should be
        const char* message;
    } cases[] = {
        {"unreadable", nullptr, "cannot be read"},
        {"section misspelt", "[Sever]\nOdbc=DRIVER={FreeTDS};SERVER=db\n", "Sever/Odbc"},
        {"key misspelt", "[Server]\nODBC=DRIVER={FreeTDS};SERVER=db\n", "Server/ODBC"},
        {"folder key misspelt", "[Embedded]\nFolders=/srv/quellmar\n", "Embedded/Folders"},
        {"nothing named", "[Embedded]\nFolder=\n", "names no server"},
        {"empty file", "", "names no server"},
    };
    for (const auto& c : cases) {
        // The case before may have left a file or a folder at this path. The first call removes
        // the one and the second the other; whichever does not apply simply fails. Without them
        // the folder of the first case would keep the next profile from being written.
        QFile::remove(path_);
        QDir().rmdir(path_);
        if (c.text) Write(QString::fromUtf8(c.text));
        else QDir().mkdir(path_);
        clsCurrentuser user;
        user.PasswordDeptCode = QStringLiteral("ICU");
        prompter().ExpectMessageContaining(QString::fromUtf8(c.message));
        user.ShowMain(); // no sign-in dialog is scripted: one would fail the test
        EXPECT_FALSE(user.Connected()) << c.name;
        EXPECT_EQ(user.sqlconnection(), nullptr) << c.name;
    }
}

// The first start builds the demo database; a disk that fills meanwhile is named with what to free, and the
// half-built folder is taken away rather than left filling the disk.
TEST_F(ConnectionProfile, AFullDiskAtTheFirstStartIsNamedAndLeavesNoHalfBuiltFolder) {
    // No profile is written in this test, so ShowMain falls back to the default demo folder.
    // Moving XDG_DATA_HOME first puts that folder inside the temporary one, and the assertion
    // confirms it before anything is built.
    QTemporaryDir dataHome;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    const QString demo = db::embedded::DefaultFolder();
    ASSERT_TRUE(demo.startsWith(dataHome.path())) << demo.toStdString();
    clsCurrentuser user;
    user.PasswordDeptCode = QStringLiteral("ICU");
    {
        // The disk counts as full for this block alone, so the variable is restored and the
        // results are checked under normal conditions.
        data_folder::FullDisk full(dataHome.path(), 256 * 1024);
        prompter().ExpectMessageContaining(QStringLiteral("The disk that holds the folder ") + demo +
                                           QStringLiteral(" is full."));
        user.ShowMain(); // no sign-in dialog is scripted: one would fail the test
    }
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
    EXPECT_FALSE(user.Connected());
    EXPECT_TRUE(user.OpenFailed());
    // Paragraphs are parted by an empty line, and section with -1 takes the last one, which must
    // hold what the nurse can do.
    const QString said = prompter().Messages().back().text;
    EXPECT_TRUE(said.section(QStringLiteral("\n\n"), -1).startsWith(QStringLiteral("Free space on that disk")))
        << said.toStdString();
    // Neither the folder under construction nor a finished one may remain; a leftover under the
    // final name could be taken for a complete database at the next start.
    EXPECT_FALSE(QFileInfo::exists(demo + QStringLiteral(".building")));
    EXPECT_FALSE(QFileInfo::exists(demo));
}

// A server's refusal to open, told apart by the driver's SQL state and its words.
TEST(ServerRefusal, TheDriversWordsTellTheCauseApart) {
    using components::ServerRefusal;
    // Several texts hold the words of more than one cause, so the order of the checks matters.
    // "Cannot open database" also says that the login failed, yet it must count as a missing
    // database, and "Login timeout expired" is a time-out, not a refused login. "Unable to
    // connect" ends all the QODBC texts here, so by itself it does not prove the server
    // unreachable.
    const struct {
        const char* said;
        ServerRefusal cause;
    } cases[] = {
        {"[unixODBC][Driver Manager]Can't open lib 'FreeTDSx' : file not found QODBC: Unable to connect",
         ServerRefusal::DriverMissing},
        {"[unixODBC][Driver Manager]Data source name not found and no default driver specified QODBC: Unable to connect",
         ServerRefusal::DriverMissing},
        {"[FreeTDS][SQL Server]Login failed for user 'nurse'. QODBC: Unable to connect", ServerRefusal::LoginRefused},
        {"[28000] [Microsoft][ODBC Driver 18 for SQL Server][SQL Server]Login failed QODBC: Unable to connect",
         ServerRefusal::LoginRefused},
        {"[FreeTDS][SQL Server]Cannot open database \"STATIONX\" requested by the login. The login failed. QODBC: "
         "Unable to connect",
         ServerRefusal::DatabaseMissing},
        {"[FreeTDS][SQL Server]Login timeout expired QODBC: Unable to connect", ServerRefusal::TimedOut},
        {"[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist QODBC: Unable to "
         "connect",
         ServerRefusal::Unreachable},
        {"[FreeTDS][SQL Server]Unknown host machine name. QODBC: Unable to connect", ServerRefusal::Unreachable},
        {"[SQLite]near \".\": syntax error (1)", ServerRefusal::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(components::ServerRefusalOf(QString::fromUtf8(c.said)), c.cause) << c.said;
}

// Each refusal of the server, and a data folder that takes no writes, says its own cause and ends with its own step;
// none but the unreachable server is blamed on the network.
TEST(ServerRefusal, EachCauseIsSaidWithItsOwnStep) {
    const QString profile = QStringLiteral("/etc/quellmar/connection.ini");
    // The server and database names in the expected messages, dbserver01 and STATIONX, come out of
    // this connection string, while the profile path is passed along to be quoted.
    const components::OpenRoad server = components::ServerRoad(
        QStringLiteral("DRIVER={FreeTDS};SERVER=dbserver01;PORT=1433;DATABASE=STATIONX;UID=nurse;PWD=x"), profile);
    // A data folder has no connection string to take apart, so its kind and path are set directly.
    components::OpenRoad folder;
    folder.kind = components::OpenRoad::Kind::Folder;
    folder.folder = QStringLiteral("/srv/hospital");
    const struct {
        const char* name;
        db::Error error;
        const components::OpenRoad& road;
        QString cause;
        QString step; // the last paragraph begins so
    } cases[] = {
        {"login refused",
         db::Error(QStringLiteral("[28000] [FreeTDS][SQL Server]Login failed for user 'nurse'. QODBC: Unable to connect")),
         server, QStringLiteral("The database server dbserver01 refused the login named in the connection profile ") + profile,
         QStringLiteral("Ask the IT department")},
        {"database not found",
         db::Error(QStringLiteral("[FreeTDS][SQL Server]Cannot open database \"STATIONX\" requested by the login. The "
                                  "login failed. QODBC: Unable to connect")),
         server, QStringLiteral("The database server dbserver01 has no database STATIONX that the login may open"),
         QStringLiteral("Ask the IT department to correct DATABASE= in the profile")},
        {"time-out",
         db::Error(QStringLiteral("[HYT00] [FreeTDS][SQL Server]Login timeout expired QODBC: Unable to connect")), server,
         QStringLiteral("The database server dbserver01 (named in the connection profile ") + profile +
             QStringLiteral(") did not answer in time."),
         QStringLiteral("Start the station again in a few minutes")},
        {"read-only folder",
         db::Error(QStringLiteral("attempt to write a readonly database"), db::Error::Cause::ReadOnly), folder,
         QStringLiteral("have been made read-only."),
         QStringLiteral("Ask the IT department to give ")},
    };
    // The cause may stand anywhere in the message, but the step has to open the last paragraph.
    // The last check keeps the network out of these messages, since in each case the server or
    // folder was reached or the fault lies elsewhere.
    for (const auto& c : cases) {
        const QString said = components::StartFailureMessage(c.error, c.road);
        EXPECT_TRUE(said.startsWith(QStringLiteral("The hospital database cannot be opened."))) << c.name;
        EXPECT_TRUE(said.contains(c.cause)) << c.name << ": " << said.toStdString();
        EXPECT_TRUE(said.section(QStringLiteral("\n\n"), -1).startsWith(c.step)) << c.name << ": " << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("the network or the server is down"))) << c.name;
    }
}

// Names are matched without regard to case: the lower-case form creates the same component that is
// then unregistered in mixed case. A name taken out and a name never registered fail with the same
// error.
TEST(ComponentRegistry, UnregisteredNameCannotBeCreated) {
    components::RegisterAll();
    EXPECT_NO_THROW(components::Create(QStringLiteral("tavrel_user.clscurrentuser")));
    components::Unregister(QStringLiteral("Tavrel_User.clsCurrentuser"));
    EXPECT_THROW(components::Create(QStringLiteral("Tavrel_User.clsCurrentuser")), components::CreateError);
    EXPECT_THROW(components::Create(QStringLiteral("Nobody.clsNothing")), components::CreateError);
    // The registry is shared by the whole process, so the removed name is put back for later
    // tests. The checks above do not stop the test when they fail, so this line is still reached.
    components::RegisterAll();
}

} // namespace

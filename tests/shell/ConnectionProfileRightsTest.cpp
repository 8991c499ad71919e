// A connection profile holding the server's password is the station account's alone: one that other accounts of
// the workstation may read is named at start, with the command that fixes it, and kept in the station log; the
// station goes on.
#include "MainWindowFixture.h"
#include "OwnerOnly.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "shell/mdiICUMenu.h"

#include <QFileInfo>
#include <gmock/gmock.h>
#include <QTemporaryDir>

namespace {

class ConnectionProfileRights : public MainWindowTest {
protected:
    // The profile IT wrote, with the rights it was left with. The test's own database still serves the station.
    QString WriteProfile(const QByteArray& text, QFileDevice::Permissions rights) {
        const QString path = components::clsCurrentuser::ConnectionProfilePath();
        EXPECT_TRUE(path.startsWith(config_.path()));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        QFile::setPermissions(path, rights);
        return path;
    }
    // The nurse is told of the profile as the station starts, before she signs in.
    bool StartToldOf(const QString& text) {
        auto* menu = ui::Forms::Load<mdiICUMenu>();
        prompter().ExpectMessageContaining(text);
        prompter().ExpectModal<components::frmLogin>(SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1")));
        return menu->MDIForm_Load();
    }
    qint64 LogRowsNaming(const QString& text) {
        auto c = db::Connection::OpenEmbedded(DataFolder());
        return c->Inspect(QStringLiteral("SELECT COUNT(*) FROM tbStationLogs WHERE instr(Remarks, ?) > 0"), {text})
            .Fields(0)
            .Int();
    }
    QTemporaryDir config_;
    owner_only::ScopedEnv env_{"XDG_CONFIG_HOME", config_.path()};
};

constexpr char kWithPassword[] = "[Server]\nOdbc=DRIVER={FreeTDS};SERVER=db1.hospital.local;PORT=1433;DATABASE=STATION;"
                                 "UID=station;PWD=s3cret\nUser=station\n";
constexpr auto kOwner = QFile::ReadOwner | QFile::WriteOwner;

TEST_F(ConnectionProfileRights, APasswordItsGroupMayReadIsNamedWithTheCommandAndLoggedAndTheStationGoesOn) {
    const QString path = WriteProfile(kWithPassword, kOwner | QFile::ReadGroup);
    const QString command = QStringLiteral("chmod 600 ") + path;
    ASSERT_TRUE(StartToldOf(command));
    EXPECT_THAT(prompter().Messages().back().text.toStdString(), ::testing::HasSubstr("holds the server's password"));
    EXPECT_EQ(LogRowsNaming(command), 1);
    EXPECT_TRUE(modGlobals::ExternalObjectsReady);
}

TEST_F(ConnectionProfileRights, APasswordEveryoneMayReadIsNamedToo) {
    const QString path = WriteProfile(kWithPassword, kOwner | QFile::ReadOther);
    ASSERT_TRUE(StartToldOf(QStringLiteral("chmod 600 ") + path));
    EXPECT_EQ(LogRowsNaming(path), 1);
}

// A start that then fails names the profile all the same: IT reads of it whenever the station starts.
TEST_F(ConnectionProfileRights, APasswordOthersMayReadIsNamedAlsoWhenTheStartThenFails) {
    const QString path = WriteProfile("[Server]\nOdbc=DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=1;DATABASE=STATION;"
                                      "UID=station;PWD=s3cret;TDS_Version=7.4\nUser=station\n",
                                      kOwner | QFile::ReadGroup | QFile::ReadOther);
    // The sign-in component opens what the profile names.
    components::Register(QStringLiteral("Tavrel_User.clsCurrentuser"), []() -> std::shared_ptr<components::Component> {
        return std::make_shared<components::clsCurrentuser>();
    });
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectMessageContaining(QStringLiteral("chmod 600 ") + path);
    prompter().ExpectMessageContaining(QStringLiteral("The hospital database cannot be opened."));
    prompter().ExpectMessage(QStringLiteral("Connection Failed"));
    EXPECT_FALSE(menu->MDIForm_Load());
    prompter().VerifyDone();
    EXPECT_NE(menu->ExitCode(), 0);
}

TEST_F(ConnectionProfileRights, AProfileKeptToTheStationsAccountIsNotMentioned) {
    const QString path = WriteProfile(kWithPassword, kOwner);
    ASSERT_TRUE(StartSignedIn());
    EXPECT_EQ(LogRowsNaming(path), 0);
}

TEST_F(ConnectionProfileRights, AReadableProfileWithoutAPasswordIsNotMentioned) {
    const QString path = WriteProfile("[Server]\nOdbc=DSN=Hospital;Trusted_Connection=yes\nUser=station\n",
                                      kOwner | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_TRUE(StartSignedIn());
    EXPECT_EQ(LogRowsNaming(path), 0);
}

} // namespace

// The program itself on a screen of its own beside a sound server playing into a null sink, as on a station with
// speakers: signed in by keys, its panic-value alert heard, then left by keys (Alt+X, Enter). It ends by itself with
// 0, leaving no process behind, whatever it played.
#include "SoundServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <optional>
#include <gtest/gtest.h>

namespace {

const QString kSignIn = QStringLiteral("^Log In$");

QString Program() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../quellmar")); }

// A virtual screen of the test's own, on a display number the server picks; stopped with the object. It never
// resets: a screen that resets when its last client leaves drops every connection still being set up, so a look by
// xdotool that ended just as the station connected would cut the station off ("could not connect to display").
class OwnScreen {
public:
    OwnScreen() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            problem_ = QStringLiteral("no virtual screen is installed (Xvfb; scripts/setup installs it)");
            return;
        }
        server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                             QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24"),
                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted(30000)) {
            problem_ = QStringLiteral("the virtual screen could not start: ") + server_.errorString();
            return;
        }
        // It says its display number once it takes clients.
        QByteArray said;
        QTest::qWaitFor(
            [&] {
                said += server_.readAllStandardOutput();
                return said.contains('\n') || server_.state() != QProcess::Running;
            },
            60000);
        if (!said.contains('\n')) {
            problem_ = QStringLiteral("the virtual screen did not come up: ") +
                       QString::fromUtf8(server_.readAllStandardError());
            return;
        }
        display_ = u':' + QString::fromLatin1(said.trimmed());
    }
    ~OwnScreen() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(30000)) {
            server_.kill();
            server_.waitForFinished(-1);
        }
    }
    const QString& Problem() const { return problem_; }
    const QString& Display() const { return display_; }

private:
    QProcess server_;
    QString problem_;
    QString display_;
};

class LeavingTheStation : public ::testing::Test {
protected:
    // xdotool's answer on the test's screen, empty when it failed.
    QString Xdotool(const QStringList& arguments) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), screen->Display());
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return QString();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }
    // The program's shown window whose title holds `title`, given the keyboard; false when none shows, at once when
    // the program has ended (its process number is then gone, and a search by none would find the screen's root).
    bool KeyboardTo(const QString& title) {
        QString window;
        // A bound far above any start: the demo hospital is built at the first start.
        QTest::qWaitFor(
            [&] {
                if (program.state() != QProcess::Running) return true;
                window = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                  QString::number(pid), QStringLiteral("--name"), title})
                             .section(u'\n', 0, 0);
                return !window.isEmpty();
            },
            240000);
        if (window.isEmpty()) return false;
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        return true;
    }
    void Keys(const QStringList& keys) {
        for (const QString& k : keys) Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), k});
    }
    void Type(const QString& text) {
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), text});
    }

    // The program started on the test's screen beside its sound server, signed in by keys as the demo's head nurse.
    // Gives why it could not run (the test skips), or nothing; a failure on the way is the test's.
    std::string StartAndSignIn() {
        if (std::string skip = StartAtTheSignIn(); !skip.empty() || ::testing::Test::HasFailure()) return skip;
        Type(QStringLiteral("HN2001"));
        Keys({QStringLiteral("Tab")});
        Type(QStringLiteral("head1"));
        Keys({QStringLiteral("Return")});
        if (!KeyboardTo(QStringLiteral("Intensive Care Unit")))
            ADD_FAILURE() << "never signed in:\n" << program.readAll().toStdString();
        return std::string();
    }
    // The program started as above, its sign-in shown with the keyboard in it.
    std::string StartAtTheSignIn() {
        if (!QFile::exists(Program()))
            return std::string("the program is not built beside the tests");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            return std::string("no way to press keys on a screen (xdotool; scripts/setup installs it)");
        sound.emplace();
        if (!sound->Problem().isEmpty())
            return std::string(sound->Problem().toStdString());
        screen.emplace();
        if (!screen->Problem().isEmpty())
            return std::string(screen->Problem().toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), screen->Display());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        sound->PointAtIt(env);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(Program(), {});
        if (!program.waitForStarted()) {
            ADD_FAILURE() << "the program did not start";
            return std::string();
        }
        pid = program.processId();
        if (!KeyboardTo(kSignIn)) ADD_FAILURE() << "no sign-in shown:\n" << program.readAll().toStdString();
        return std::string();
    }

    void EndedBySigtermWithItsOwnStatus() {
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        // A bound far above any exit.
        const bool ended = program.waitForFinished(240000);
        const std::string said = program.readAll().toStdString();
        ASSERT_TRUE(ended) << "the station did not end after SIGTERM:\n" << said;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(program.exitCode(), 4) << said;
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(-1);
        }
    }

    std::optional<sound_server::OwnSoundServer> sound;
    std::optional<OwnScreen> screen;
    QTemporaryDir home;
    QProcess program;
    qint64 pid = 0;
};

TEST_F(LeavingTheStation, AfterTheAlertSoundPlayedTheStationLeftByKeysEndsWithZero) {
    if (const std::string skip = StartAndSignIn(); !skip.empty()) GTEST_SKIP() << skip;
    if (HasFailure()) return;
    // The demo's panic value plays its alert: heard once the server has its stream, while the station runs.
    bool heard = false;
    QTest::qWaitFor(
        [&] {
            heard = !sound->Playing().isEmpty();
            return heard || program.state() != QProcess::Running;
        },
        240000);
    ASSERT_TRUE(heard) << "the alert was never heard:\n" << program.readAll().toStdString();

    KeyboardTo(QStringLiteral("Intensive Care Unit"));
    Keys({QStringLiteral("alt+x"), QStringLiteral("Return")});
    // A bound far above any exit: a station that hangs on its way out fails here, and is ended.
    const bool ended = program.waitForFinished(240000);
    const std::string said = program.readAll().toStdString();
    ASSERT_TRUE(ended) << "the station did not end after its exit:\n" << said;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(program.exitCode(), 0) << said;
}

} // namespace

namespace {

// The desktop's session ending sends SIGTERM: the station, nothing typed, leaves as its Exit does and says so with
// its own status, never killed by the signal.
TEST_F(LeavingTheStation, SigtermEndsTheSignedInStationWithItsOwnStatus) {
    if (const std::string skip = StartAndSignIn(); !skip.empty()) GTEST_SKIP() << skip;
    if (HasFailure()) return;
    EndedBySigtermWithItsOwnStatus();
}

// At the sign-in the signal closes it as its close box does, and the message that follows; the start ends there.
TEST_F(LeavingTheStation, SigtermAtTheSignInEndsTheStartWithItsOwnStatus) {
    if (const std::string skip = StartAtTheSignIn(); !skip.empty()) GTEST_SKIP() << skip;
    if (HasFailure()) return;
    EndedBySigtermWithItsOwnStatus();
}

} // namespace

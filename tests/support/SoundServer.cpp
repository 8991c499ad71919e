/*
 * Runs a private PulseAudio process and talks to it through pactl over a Unix socket in a runtime
 * folder of its own. The constructor creates the folder, starts the server and polls until its
 * null sink is listed; a failure on the way is kept as text in problem_, not thrown. Callers
 * therefore look at Problem() before they rely on the other methods. The destructor ends the
 * process and then deletes the folder.
 */
#include "SoundServer.h"
#include "PrintService.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

namespace sound_server {

namespace {
// The place under XDG_RUNTIME_DIR where PulseAudio clients look by themselves, so the server's
// socket and the clients' default agree.
QString Socket(const QString& runtime) { return QDir(runtime).filePath(QStringLiteral("pulse/native")); }

// Gives empty text when pactl cannot start, takes over 30 seconds or exits with an error, which a
// caller cannot tell from an empty list.
QString Pactl(const QString& runtime, const QStringList& arguments) {
    QProcess pactl;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + Socket(runtime));
    pactl.setProcessEnvironment(env);
    pactl.start(QStringLiteral("pactl"), arguments);
    if (!pactl.waitForFinished(30000) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pactl.readAllStandardOutput());
}
} // namespace

OwnSoundServer::OwnSoundServer() {
    // Returning here leaves runtime_ empty, and the destructor then has no folder to remove.
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (pulseaudio.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        problem_ = QStringLiteral("no sound server is installed (pulseaudio and pactl; scripts/setup installs them)");
        return;
    }
    // Short: the server's socket path must fit a socket address.
    const QString own = print_service::OwnFolder();
    runtime_ = QDir(own.isEmpty() ? QDir::tempPath() : own)
                   .filePath(QStringLiteral("snd-") + QUuid::createUuid().toString(QUuid::Id128).left(8));
    QDir().mkpath(QDir(runtime_).filePath(QStringLiteral("pulse")));
    // The socket accepts clients without authentication, so the folder's owner-only rights decide
    // who can reach it.
    QFile::setPermissions(runtime_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    // Home and configuration point into the new folder, so the user's own PulseAudio settings play
    // no part.
    env.insert(QStringLiteral("HOME"), runtime_);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(runtime_).filePath(QStringLiteral("config")));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    server_.setProcessEnvironment(env);
    server_.setWorkingDirectory(runtime_);
    // Merged, so that the log written to stderr is there for the failure message below.
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // With -n the default script is not run and the modules named here are loaded instead. Staying
    // in the foreground keeps the server a child that QProcess can watch and stop, and the idle
    // time of -1 keeps it running with no client connected.
    server_.start(pulseaudio, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--use-pid-file=no"),
                               QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                               QStringLiteral("--log-target=stderr"), QStringLiteral("--load=module-null-sink"),
                               QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                                   Socket(runtime_)});
    if (!server_.waitForStarted(30000)) {
        problem_ = QStringLiteral("the sound server could not start: ") + server_.errorString();
        return;
    }
    // Up once it answers on its socket; a bound far above any start.
    const bool up = QTest::qWaitFor(
        [this] {
            // A server that has died also ends the wait, rather than using up the full minute; the
            // state is therefore tested again afterwards.
            return server_.state() != QProcess::Running ||
                   Pactl(runtime_, {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")})
                       .contains(QStringLiteral("null"));
        },
        60000);
    if (!up || server_.state() != QProcess::Running)
        problem_ = QStringLiteral("the sound server did not come up: ") + QString::fromUtf8(server_.readAll());
}

OwnSoundServer::~OwnSoundServer() {
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        // The process must be gone before its folder is deleted, so a server that ignores the
        // polite request for 30 seconds is killed.
        if (!server_.waitForFinished(30000)) {
            server_.kill();
            server_.waitForFinished(-1);
        }
    }
    // An empty path would make QDir mean the current directory, and this call would delete that.
    if (!runtime_.isEmpty()) QDir(runtime_).removeRecursively();
}

void OwnSoundServer::PointAtIt(QProcessEnvironment& env) const {
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + Socket(runtime_));
}

// Trimmed, so that no streams gives an empty string.
QString OwnSoundServer::Playing() const {
    return Pactl(runtime_, {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")}).trimmed();
}

} // namespace sound_server

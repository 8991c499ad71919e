// The program itself, launched as a nurse launches it, up to its sign-in dialog: the libraries for sound, speech,
// charts, the workbook export, printing and the server's driver are not loaded yet: the dialog needs none of them.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include "OwnerOnly.h"
#include <sys/types.h>

namespace {

QString ProcessState(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    // The state follows the program's name in brackets.
    return QString::fromLatin1(line.mid(line.lastIndexOf(')') + 2, 1));
}

QString Program() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../quellmar")); }

// The program started on the workstation account whose home is `home`, to be held once its sign-in dialog is
// painted; its standard error goes to the test's unless the caller reads it.
bool Start(QProcess& run, const QTemporaryDir& home, bool forwardErrors = true) {
    if (!QFile::exists(Program())) return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("QUELLMAR_MEASURE_START"), QStringLiteral("sign-in"));
    run.setProcessEnvironment(env);
    if (forwardErrors) run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(Program(), {});
    return run.waitForStarted();
}

// Whether the started program held itself at its sign-in dialog. A program that ends first (a message it could
// not go past) has said why on the standard error.
bool WaitHeld(QProcess& run) {
    const qint64 pid = run.processId();
    // A bound far above any start, below the test's own time limit: a start that hangs fails here.
    for (int i = 0; i < 2400 && run.state() == QProcess::Running; ++i) {
        if (ProcessState(pid) == QLatin1String("T")) return true;
        QThread::msleep(50);
    }
    return false;
}

// The program let go, held or not, and ended.
void End(QProcess& run) {
    if (run.state() == QProcess::Running) ::kill(static_cast<pid_t>(run.processId()), SIGCONT);
    run.kill();
    run.waitForFinished(-1);
}

// The program started on the account at `home` and held once its sign-in dialog is painted: the maps of the
// libraries it had loaded then, or nothing when it never got there. It is ended before this returns.
std::optional<QByteArray> HeldAtSignIn(const QTemporaryDir& home) {
    QProcess run;
    if (!Start(run, home)) return std::nullopt;
    std::optional<QByteArray> maps;
    if (WaitHeld(run)) {
        QFile file(QStringLiteral("/proc/%1/maps").arg(run.processId()));
        maps = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    End(run);
    return maps;
}

TEST(StartLibraries, TheSignInDialogIsShownWithoutTheLibrariesItDoesNotNeed) {
    QTemporaryDir home;
    const std::optional<QByteArray> held = HeldAtSignIn(home);
    ASSERT_TRUE(held) << "the program never reached its sign-in dialog";
    const QByteArray& maps = *held;
    ASSERT_TRUE(maps.contains("libQt6Widgets"));
    for (const char* library : {"libQt6Multimedia", "libpulse", "libQt6TextToSpeech", "libQt6Charts", "libQt6OpenGL",
                                "libQt6Network", "libxlsxwriter", "libQt6PrintSupport", "libodbc", "libquellmar_",
                                "sqldrivers"})
        EXPECT_FALSE(maps.contains(library)) << library << " is loaded before the sign-in";
}

// A workstation is shared by several accounts: the demo hospital's records are readable by the station's account
// alone, whatever the umask it starts under, and a folder an earlier version made readable is tightened.
TEST(StartLibraries, TheHospitalsDataIsTheStationAccountsAloneWhateverItsUmask) {
    for (const mode_t mask : {mode_t(0022), mode_t(0002)}) {
        SCOPED_TRACE(mask);
        QTemporaryDir home;
        const QString own = home.filePath(QStringLiteral("data/Quellmar/Quellmar"));
        const QString hospital = QDir(own).filePath(QStringLiteral("hospital"));
        auto expectPrivate = [&](const QString& folder) {
            EXPECT_EQ(owner_only::Mode(folder), 0700) << folder.toStdString();
            int files = 0;
            for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); ++files)
                EXPECT_EQ(owner_only::Mode(it.next()), 0600) << it.filePath().toStdString();
            return files;
        };
        {
            owner_only::ScopedUmask umask(mask);
            ASSERT_TRUE(HeldAtSignIn(home)) << "the program never reached its sign-in dialog";
        }
        EXPECT_EQ(owner_only::Mode(own), 0700);
        EXPECT_GE(expectPrivate(hospital), 11); // every database file

        // As an earlier version left them: everyone may read the hospital and the copy kept aside.
        const QString kept = hospital + QStringLiteral(".old-20250101-080000");
        ASSERT_TRUE(QDir().mkpath(kept));
        QFile copy(QDir(kept).filePath(QStringLiteral("PATIENT_DATA.db")));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write("patients");
        copy.close();
        const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        for (const QString& folder : {own, hospital, kept}) {
            QFile::setPermissions(folder, everyone | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
            for (QDirIterator it(folder, QDir::Files | QDir::Hidden); it.hasNext();) QFile::setPermissions(it.next(), everyone);
        }
        ASSERT_TRUE(HeldAtSignIn(home)) << "the program never reached its sign-in dialog the second time";
        EXPECT_EQ(owner_only::Mode(own), 0700);
        expectPrivate(hospital);
        EXPECT_EQ(expectPrivate(kept), 1);
    }
}

// A start that cannot reach its sign-in dialog says at once what stopped it, rather than leaving the measuring
// process to wait: here a second copy on the same account, refused while the first is running.
TEST(StartLibraries, AStartStoppedByAMessageSaysWhichAndEnds) {
    QTemporaryDir home;
    QProcess first;
    ASSERT_TRUE(Start(first, home));
    ASSERT_TRUE(WaitHeld(first)) << "the first copy never reached its sign-in dialog";

    QProcess second;
    ASSERT_TRUE(Start(second, home, false));
    // A bound for a start that waits on its message instead of ending.
    const bool ended = second.waitForFinished(120000);
    if (!ended) second.kill();
    EXPECT_TRUE(ended) << "the second copy waited on its message";
    EXPECT_EQ(second.exitCode(), 3);
    const QString said = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("\"Notification\" before its sign-in dialog: Program is already loaded.")))
        << said.toStdString();

    End(first);
}

} // namespace

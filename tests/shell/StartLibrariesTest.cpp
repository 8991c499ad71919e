// The program itself, launched as a nurse launches it, up to its sign-in dialog: the libraries for sound, speech,
// charts, the workbook export, printing and the server's driver are not loaded yet: the dialog needs none of them.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/types.h>

namespace {

QString ProcessState(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    // The state follows the program's name in brackets.
    return QString::fromLatin1(line.mid(line.lastIndexOf(')') + 2, 1));
}

TEST(StartLibraries, TheSignInDialogIsShownWithoutTheLibrariesItDoesNotNeed) {
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../quellmar"));
    ASSERT_TRUE(QFile::exists(program));
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // Held once the sign-in dialog is painted.
    env.insert(QStringLiteral("QUELLMAR_MEASURE_START"), QStringLiteral("sign-in"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(program, {});
    ASSERT_TRUE(run.waitForStarted());
    const qint64 pid = run.processId();
    bool held = false;
    for (int i = 0; i < 1200 && !held && run.state() == QProcess::Running; ++i) {
        held = ProcessState(pid) == QLatin1String("T");
        if (!held) QThread::msleep(50);
    }
    QByteArray maps;
    if (held) {
        QFile file(QStringLiteral("/proc/%1/maps").arg(pid));
        if (file.open(QIODevice::ReadOnly)) maps = file.readAll();
        ::kill(static_cast<pid_t>(pid), SIGCONT);
    } else {
        run.kill();
    }
    run.waitForFinished();
    ASSERT_TRUE(held) << "the program never reached its sign-in dialog";
    ASSERT_TRUE(maps.contains("libQt6Widgets"));
    for (const char* library : {"libQt6Multimedia", "libpulse", "libQt6TextToSpeech", "libQt6Charts", "libQt6OpenGL",
                                "libQt6Network", "libxlsxwriter", "libQt6PrintSupport", "libodbc", "libquellmar_",
                                "sqldrivers"})
        EXPECT_FALSE(maps.contains(library)) << library << " is loaded before the sign-in";
}

} // namespace

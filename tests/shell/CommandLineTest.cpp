// The program asked for its version or its options on a terminal answers there and ends, as every program does: no
// window, no sign-in, no database. Run with no window system at all, a window would fail to open.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Answer {
    int exitCode = -1;
    QString out;
};

Answer RunProgram(const QStringList& arguments) {
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../quellmar"));
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-window-system"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(program, arguments);
    // However long the machine takes: the answer is the program's end.
    run.waitForFinished(-1);
    Answer a{run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1,
             QString::fromLocal8Bit(run.readAllStandardOutput())};
    // Nothing was built or opened.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("data/Quellmar/Quellmar/hospital"))));
    return a;
}

TEST(CommandLine, VersionIsPrintedAndTheProgramEnds) {
    for (const char* option : {"--version", "-v"}) {
        const Answer a = RunProgram({QString::fromLatin1(option)});
        EXPECT_EQ(a.exitCode, 0) << option;
        EXPECT_EQ(a.out, QStringLiteral("quellmar %1\n").arg(QStringLiteral(QUELLMAR_VERSION))) << option;
    }
}

TEST(CommandLine, HelpNamesTheOptionsTheProfileAndTheExitStatusesAndTheProgramEnds) {
    for (const char* option : {"--help", "-h"}) {
        const Answer a = RunProgram({QString::fromLatin1(option)});
        EXPECT_EQ(a.exitCode, 0) << option;
        for (const char* part : {"Usage: quellmar", "--version", "--help", "connection.ini", "Exit status",
                                 "3 when the sign-in was refused after three tries",
                                 "4 when the desktop's session or the system ended it"})
            EXPECT_TRUE(a.out.contains(QString::fromLatin1(part))) << option << ": " << a.out.toStdString();
    }
}

} // namespace

// The alert sounds belong to the application: an effect still playing when the station leaves its event loop goes
// then, while the application can still take what its going posts, and never outlives the application.
#include "SoundServer.h"
#include "platform/sound/Sound.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const char* const kChild = "QUELLMAR_SOUND_LIFETIME_CHILD";

QList<QObject*> SoundObjects() {
    QList<QObject*> found;
    for (QObject* o : QCoreApplication::instance()->findChildren<QObject*>())
        if (o->inherits("QSoundEffect")) found << o;
    return found;
}

// Run by the test below in a process of its own, pointed at its sound server: the process's application is
// left as the program leaves it.
TEST(SoundLifetime, PlayedThenLeftInItsOwnProcess) {
    if (qEnvironmentVariable(kChild) != QLatin1String("1"))
        GTEST_SKIP() << "run in its own process by SoundLifetime.NoSoundObjectOutlivesTheApplication";
    sound::PlayAsync(TestsPath("/../resources/PanicValue.wav"));
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const QList<QObject*> sounds = SoundObjects();
            return !sounds.isEmpty() && sounds.first()->property("playing").toBool();
        },
        60000))
        << "no sound of the application's played";
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_TRUE(SoundObjects().isEmpty()) << "a sound outlived the application's event loop";
}

// Runs one of the tests above in a process of its own beside the sound server; it must end by itself, with 0.
void RunAlone(const sound_server::OwnSoundServer& server, const char* test) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    server.PointAtIt(env);
    env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SoundLifetime.") +
                                                          QString::fromLatin1(test)});
    ASSERT_TRUE(child.waitForStarted());
    // A bound far above any machine's pace, for a process that hangs on its way out.
    const bool ended = child.waitForFinished(240000);
    if (!ended) {
        child.kill();
        child.waitForFinished(-1);
    }
    const std::string said = child.readAll().toStdString();
    ASSERT_TRUE(ended) << "the process hung on its way out:\n" << said;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(child.exitCode(), 0) << said;
    EXPECT_NE(said.find("[  PASSED  ] 1 test"), std::string::npos) << said;
}

// The process's sound files are read on a thread of their own, which the process's end waits for while holding what
// that thread needs to finish a file: an application that left while a file was still being read hung on its way
// out for good (once in some dozens of runs on a busy machine). Leaving right after the alert began, again and again,
// meets that moment.
TEST(SoundLifetime, LeavingWhileTheSoundIsReadNeverHangs) {
    sound_server::OwnSoundServer server;
    if (!server.Problem().isEmpty()) GTEST_SKIP() << server.Problem().toStdString();
    for (int run = 1; run <= 40 && !::testing::Test::HasFailure(); ++run) {
        SCOPED_TRACE(run);
        RunAlone(server, "PlayedThenLeftInItsOwnProcess");
    }
}

// The program's alert played beside a sound server, then the application left: the process ends by itself, with 0.
TEST(SoundLifetime, NoSoundObjectOutlivesTheApplication) {
    sound_server::OwnSoundServer server;
    if (!server.Problem().isEmpty()) GTEST_SKIP() << server.Problem().toStdString();
    RunAlone(server, "PlayedThenLeftInItsOwnProcess");
}

} // namespace

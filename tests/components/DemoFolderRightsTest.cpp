// The demo hospital's folder as its owner left it: a folder or file she made read-only stays read-only, and the
// start says plainly that it cannot be written, and where; a folder of another account, which this account cannot
// list, is named as such and never taken for an empty folder to build over, move or remove.
#include "OwnerOnly.h"
#include "QuellmarTest.h"
#include "components/clsCurrentuser.h"
#include "platform/db/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

using components::clsCurrentuser;

namespace {

// The demo's files, as the first start builds them, laid in `folder`.
void LayDemoFiles(const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto& f : db::embedded::Files())
        ASSERT_TRUE(QFile::copy(QDir(QuellmarTest::TemplateFolder()).filePath(f.file), QDir(folder).filePath(f.file)));
}

// Whatever a start built, moved or kept beside the demo folder.
QStringList BesideTheDemo(const QString& folder) {
    return QDir(QFileInfo(folder).path())
        .entryList({QFileInfo(folder).fileName() + QStringLiteral(".*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
}

// The demo on a data folder of the test's own; the station's account writes where its owner's write right lets it.
class DemoFolderRights : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
        // Root writes through permissions: the write probe answers by the owner's write right, as a workstation's
        // account meets it.
        db::embedded::SetWriteProbe([](const QString& p) { return (owner_only::Mode(p) & 0200) != 0; });
    }
    void TearDown() override {
        db::embedded::SetWriteProbe(nullptr);
        if (savedDataHome_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome_);
        QuellmarTest::TearDown();
    }
    QTemporaryDir dataHome_;
    QByteArray savedDataHome_;
};

TEST_F(DemoFolderRights, AReadOnlyDemoFolderStaysReadOnlyAndTheStartSaysWhereItCannotWrite) {
    const QString demo = db::embedded::DefaultFolder();
    ASSERT_TRUE(demo.startsWith(dataHome_.path())) << demo.toStdString();
    const struct {
        const char* name;
        const char* file; // none: the folder itself
        int mode;
        QString said;
    } cases[] = {
        {"read-only folder", nullptr, 0500,
         QStringLiteral("The hospital data folder %1 cannot be written by this user.").arg(demo)},
        {"read-only file", "STATION.db", 0400,
         QStringLiteral("The database file %1/STATION.db cannot be read and written by this user.").arg(demo)},
    };
    for (const auto& c : cases) {
        QDir(demo).removeRecursively();
        LayDemoFiles(demo);
        const QString made = c.file ? QDir(demo).filePath(QLatin1String(c.file)) : demo;
        ASSERT_EQ(::chmod(QFile::encodeName(made).constData(), static_cast<mode_t>(c.mode)), 0);
        clsCurrentuser user;
        user.PasswordDeptCode = QStringLiteral("ICU");
        prompter().ExpectMessageContaining(c.said);
        user.ShowMain(); // no sign-in dialog is scripted: one would fail the test
        EXPECT_FALSE(user.Connected()) << c.name;
        EXPECT_EQ(owner_only::Mode(made), c.mode) << c.name;
        ASSERT_FALSE(prompter().Messages().empty());
        const QString said = prompter().Messages().back().text;
        EXPECT_TRUE(said.contains(QStringLiteral("the right to read and write the folder ") + demo))
            << c.name << ": " << said.toStdString();
        EXPECT_EQ(BesideTheDemo(demo), QStringList()) << c.name;
        EXPECT_EQ(QDir(demo).entryList(QDir::Files).size(), static_cast<int>(db::embedded::Files().size())) << c.name;
        ::chmod(QFile::encodeName(made).constData(), c.file ? 0600 : 0700);
    }
}

// Another account's folder where the demo's should be: the program, started on an account that cannot list it,
// names it as what it is and leaves it whole. Run as the account "nobody", since root lists every folder.
TEST(DemoFolderOfAnotherAccount, IsNamedAndNeverBuiltOverMovedOrRemoved) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving the folder to another account than the station's takes root";
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../quellmar"));
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (!QFileInfo::exists(program) || setpriv.isEmpty())
        GTEST_SKIP() << "the program or setpriv, which starts it on another account, is not there";
    constexpr uid_t kNobody = 65534;
    QTemporaryDir base;
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0711), 0);
    const QString home = base.filePath(QStringLiteral("home"));
    const QString own = QDir(home).filePath(QStringLiteral("data/Quellmar/Quellmar"));
    ASSERT_TRUE(QDir().mkpath(own));
    for (QString p = own; p.startsWith(home); p = QFileInfo(p).path())
        ASSERT_EQ(::chown(QFile::encodeName(p).constData(), kNobody, kNobody), 0) << p.toStdString();
    // The folder and its files belong to root, shut to everyone else.
    const QString hospital = QDir(own).filePath(QStringLiteral("hospital"));
    LayDemoFiles(hospital);
    ASSERT_EQ(::chmod(QFile::encodeName(hospital).constData(), 0700), 0);
    const QStringList files = QDir(hospital).entryList(QDir::Files, QDir::Name);
    const qint64 stationSize = QFileInfo(QDir(hospital).filePath(QStringLiteral("STATION.db"))).size();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(home).filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    env.insert(QStringLiteral("TMPDIR"), home);
    env.insert(QStringLiteral("USER"), QStringLiteral("nobody"));
    env.insert(QStringLiteral("LOGNAME"), QStringLiteral("nobody"));
    // A message before the sign-in dialog is written to the standard error and the program ends.
    env.insert(QStringLiteral("QUELLMAR_MEASURE_START"), QStringLiteral("sign-in"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(setpriv, {QStringLiteral("--reuid=%1").arg(kNobody), QStringLiteral("--regid=%1").arg(kNobody),
                        QStringLiteral("--clear-groups"), program});
    ASSERT_TRUE(run.waitForStarted());
    // A bound for a start that waits instead of ending.
    const bool ended = run.waitForFinished(120000);
    if (!ended) {
        run.kill();
        run.waitForFinished(-1);
    }
    ASSERT_TRUE(ended) << "the start never ended";
    const QString said = QString::fromUtf8(run.readAllStandardError());
    EXPECT_EQ(run.exitCode(), 3) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("The hospital data folder %1 belongs to another account or cannot be "
                                             "read by this user.")
                                  .arg(hospital)))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("the right to read and write the folder %1 ").arg(hospital)))
        << said.toStdString();
    EXPECT_EQ(QDir(hospital).entryList(QDir::Files, QDir::Name), files);
    EXPECT_EQ(QFileInfo(QDir(hospital).filePath(QStringLiteral("STATION.db"))).size(), stationSize);
    EXPECT_EQ(BesideTheDemo(hospital), QStringList());
}

} // namespace

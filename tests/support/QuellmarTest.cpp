#include "QuellmarTest.h"
#include "ProgramLog.h"
#include "components/ComponentRegistry.h"
#include "components/clsCurrentuser.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/db/FailureMessage.h"
#include "platform/report/Report.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HelpWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
// The test programs sit in the build's tests folder; a child the program starts again runs from the same file.
QString ProgramFolder() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}
}

QString TestsPath(const char* tail) {
    static const QString folder = [] {
        QFile f(QDir(ProgramFolder()).filePath(QStringLiteral("source-folder.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }();
    return folder + QString::fromUtf8(tail);
}

QDateTime QuellmarTest::FixedNow() { return QDateTime(QDate(2026, 12, 12), QTime(9, 30, 0)); }

QString QuellmarTest::TemplateFolder() {
    static QString folder;
    if (!folder.isEmpty()) return folder;
    QString root = qEnvironmentVariable("QUELLMAR_TEST_TEMPLATE_ROOT");
    // A test program run by hand builds it in the build's folder too, never in the machine's shared /tmp.
    if (root.isEmpty()) root = QDir::cleanPath(ProgramFolder() + QStringLiteral("/../test-template"));
    QDir().mkpath(root);
    const QString fingerprint = db::embedded::Fingerprint();
    const QString path = QDir(root).filePath(fingerprint + FixedNow().toString(QStringLiteral("-yyyyMMdd")));
    if (db::embedded::BuiltFingerprint(path) != fingerprint) {
        // Several test processes may get here at once: each builds its own copy
        // and the first to put it in place wins.
        const QString mine = path + QStringLiteral(".pid%1").arg(QCoreApplication::applicationPid());
        db::embedded::Build(mine);
        if (!QDir().rename(mine, path)) QDir(mine).removeRecursively();
    }
    folder = path;
    return folder;
}

QProcessEnvironment QuellmarTest::WorkstationEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUELLMAR_TEST_TEMPLATE_ROOT"), QFileInfo(TemplateFolder()).absolutePath());
    env.insert(QStringLiteral("TMPDIR"), dir_.path());
    return env;
}

void QuellmarTest::SetUp() {
    ProgramLogLines().clear();
    windows_.emplace();
    helpFile_ = ui::HelpFile();
    components::RegisterAll();
    modGlobals::ResetSharedState();
    // A withdrawal she confirmed (a revoke) is let go as the station's event loop has control again: the gesture
    // ends with its test, not in the next one's failures.
    if (!db::WithdrawalOfTheGesture().isEmpty())
        EXPECT_TRUE(QTest::qWaitFor([] { return db::WithdrawalOfTheGesture().isEmpty(); }));
    clsParameters::Shared().Reset();
    db::clock::Fix(FixedNow());
    // Pages carry the test's print date, and direct prints find no printer unless a test sets one up.
    report::SetPrintClock([] { return FixedNow(); });
    report::SetPrinterChoice([] { return QString(); });

    ASSERT_TRUE(dir_.isValid());
    dataFolder_ = dir_.filePath(QStringLiteral("hospital"));
    QDir().mkpath(dataFolder_);
    const QString source = TemplateFolder();
    for (const auto& f : db::embedded::Files())
        ASSERT_TRUE(QFile::copy(QDir(source).filePath(f.file), QDir(dataFolder_).filePath(f.file)))
            << f.file.toStdString();

    auto prompter = std::make_unique<ScriptedPrompter>();
    prompter_ = prompter.get();
    prompter_->SetWriteOpen([] {
        const db::Connection* c = modGlobals::CurrentUser ? modGlobals::CurrentUser->sqlconnection() : nullptr;
        return c && c->InTransaction() && !c->TransactionAbandoned();
    });
    ui::SetPrompter(std::move(prompter));

    auto user = std::make_shared<components::clsCurrentuser>();
    user->PasswordDeptCode = QStringLiteral("ICU");
    user->UseConnection(db::Connection::OpenEmbedded(dataFolder_));
    modGlobals::CurrentUser = user;
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    modGlobals::StationCode = QStringLiteral("ICU");
    modGlobals::StationName = QStringLiteral("Intensive Care Unit");
    modGlobals::ServerNow = FixedNow();
}

void QuellmarTest::TearDown() {
    ui::Forms::DestroyAll();
    if (prompter_) prompter_->VerifyDone();
    ui::SetPrompter(nullptr);
    prompter_ = nullptr;
    modGlobals::ResetSharedState();
    clsParameters::Shared().Reset();
    db::clock::Fix(std::nullopt);
    report::SetPrintClock(nullptr);
    report::SetPrinterChoice(nullptr);
    windows_.reset();
    // The main window's start names the help file; a later test's F1 would open help over its windows.
    ui::SetHelpFile(helpFile_);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpWindow")) w->hide();
}

void QuellmarTest::SignInAs(const QString& userId, const QString& accessCode) {
    ASSERT_EQ(modGlobals::CurrentUser->SignIn(userId, accessCode), components::clsCurrentuser::Check::Accepted)
        << userId.toStdString();
}

db::Connection& QuellmarTest::Db() { return *modGlobals::CurrentUser->sqlconnection(); }

// The tests' own look at the rows may use SQLite's dialect; the program's statements may not.
// On the server road the station's connection leads to the stand-in server, which keeps the data folder's tables: they
// are looked at there.
QVariant QuellmarTest::Scalar(const QString& sql, const db::Params& params) {
    const db::Recordset rs = Db().IsEmbedded() ? Db().Inspect(sql, params)
                                               : db::Connection::OpenEmbedded(lookFolder_.isEmpty() ? DataFolder()
                                                                                                    : lookFolder_)
                                                     ->Inspect(sql, params);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

qint64 QuellmarTest::Count(const QString& sql, const db::Params& params) { return Scalar(sql, params).toLongLong(); }

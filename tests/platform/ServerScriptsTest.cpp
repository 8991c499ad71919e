// The scripts the hospital's IT staff run on their server: each is listed in the folder's README, and each can run
// a second time without failing on what the first run made.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

const QString kFolder = QStringLiteral(QUELLMAR_TESTS_DIR "/../database/server");

} // namespace

TEST(ServerScripts, EveryScriptIsListedInTheReadme) {
    const QString readme = Read(kFolder + QStringLiteral("/README.md"));
    ASSERT_FALSE(readme.isEmpty());
    QDirIterator it(kFolder, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    int scripts = 0;
    while (it.hasNext()) {
        const QString path = QDir(kFolder).relativeFilePath(it.next());
        ++scripts;
        EXPECT_TRUE(readme.contains(QLatin1Char('`') + path + QLatin1Char('`'))) << path.toStdString();
    }
    EXPECT_GT(scripts, 0);
}

TEST(ServerScripts, EveryCreationIsGuardedSoASecondRunPasses) {
    const QRegularExpression creates(QStringLiteral("^\\s*(CREATE\\s+(UNIQUE\\s+)?(TABLE|INDEX|VIEW)|ALTER\\s+TABLE)\\b"),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression guard(QStringLiteral("^\\s*IF\\b"), QRegularExpression::CaseInsensitiveOption);
    QDirIterator it(kFolder, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QStringList lines = Read(path).split(QLatin1Char('\n'));
        QString previous;
        for (const QString& line : lines) {
            if (creates.match(line).hasMatch())
                EXPECT_TRUE(guard.match(previous).hasMatch())
                    << QDir(kFolder).relativeFilePath(path).toStdString() << ": " << line.toStdString();
            // A guard's condition may run over several lines: the line that starts it counts.
            const bool continued = line.startsWith(u' ') && !previous.isEmpty() && guard.match(previous).hasMatch();
            if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QStringLiteral("--")) && !continued)
                previous = line;
        }
    }
}

// The scripts the hospital's IT staff run on their server: each is listed in the folder's README, and each can run
// a second time without failing on what the first run made.
#include "DemoServer.h"
#include "QuellmarTest.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

const QString kFolder = TestsPath("/../database/server");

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
    const QRegularExpression creates(
        QStringLiteral("^\\s*(CREATE\\s+(UNIQUE\\s+)?(TABLE|INDEX|VIEW)|ALTER\\s+TABLE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression guard(QStringLiteral("^\\s*IF\\b"), QRegularExpression::CaseInsensitiveOption);
    QDirIterator it(kFolder, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QStringList lines = Read(path).split(QLatin1Char('\n'));
        QString previous, beforeBatch;
        for (const QString& line : lines) {
            // A statement that must open its batch is guarded by the batch before it, which skips it where the
            // object is there (SET NOEXEC ON).
            const bool batchSkipped = previous.trimmed() == u"GO" && guard.match(beforeBatch).hasMatch() &&
                                      beforeBatch.trimmed().endsWith(QStringLiteral("SET NOEXEC ON"));
            if (creates.match(line).hasMatch())
                EXPECT_TRUE(guard.match(previous).hasMatch() || batchSkipped)
                    << QDir(kFolder).relativeFilePath(path).toStdString() << ": " << line.toStdString();
            // A guard's condition may run over several lines: the line that starts it counts.
            const bool continued = line.startsWith(u' ') && !previous.isEmpty() && guard.match(previous).hasMatch();
            if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QStringLiteral("--")) && !continued) {
                if (line.trimmed() == u"GO") beforeBatch = previous;
                previous = line;
            }
        }
    }
}

// A hospital may keep an object of the name a script makes (an age function of its own, a view): a script makes its
// object only where nothing of that name is there, and never changes, replaces or drops one it finds.
TEST(ServerScripts, NoScriptReplacesAnObjectItFinds) {
    static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
    const QRegularExpression replaces(
        QStringLiteral(R"(\b(ALTER\s+(FUNCTION|VIEW|TRIGGER|PROC|PROCEDURE)|DROP\s+\w+|CREATE\s+OR\s+ALTER)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression makes(
        QStringLiteral(R"(^\s*CREATE\s+(?:FUNCTION|VIEW|TRIGGER|PROC|PROCEDURE)\s+(?:dbo\.)?(\w+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QDirIterator it(kFolder, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    int made = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const std::string name = QDir(kFolder).relativeFilePath(path).toStdString();
        const QString script = Read(path).remove(comment);
        for (auto m = replaces.globalMatch(script); m.hasNext();)
            ADD_FAILURE() << name << " replaces what it finds: " << m.next().captured(0).toStdString();
        for (auto m = makes.globalMatch(script); m.hasNext();) {
            const QRegularExpressionMatch create = m.next();
            ++made;
            const QString skipped =
                QStringLiteral("IF OBJECT_ID('dbo.%1') IS NOT NULL SET NOEXEC ON\nGO\n").arg(create.captured(1));
            EXPECT_TRUE(script.left(create.capturedStart()).endsWith(skipped))
                << name << ": " << create.captured(1).toStdString() << " is made whether or not it is there";
            EXPECT_TRUE(script.indexOf(QStringLiteral("SET NOEXEC OFF"), create.capturedEnd()) > 0)
                << name << ": the batches after " << create.captured(1).toStdString() << " are skipped too";
        }
    }
    EXPECT_GT(made, 0);
}

namespace {

const QString kRoot = TestsPath("/..");
const QStringList kDatabases = {
    QStringLiteral("BILLING"),      QStringLiteral("BUILD_FILE"),   QStringLiteral("CAPD"),
    QStringLiteral("CARDIO"),       QStringLiteral("HEMODIALYSIS"), QStringLiteral("INVENTORY"),
    QStringLiteral("LABORATORY"),   QStringLiteral("MEDICARE"),     QStringLiteral("PASSWORD"),
    QStringLiteral("PATIENT_DATA"), QStringLiteral("RADIOLOGY"),    QStringLiteral("SCHEDULE"),
    QStringLiteral("STATION")};

// The words of the shapes file's lines that say what the components and the layouts need.
const QStringList kNeedWords = {QStringLiteral("given"), QStringLiteral("component"), QStringLiteral("layout"),
                                QStringLiteral("needs"), QStringLiteral("own")};

using Columns = QMap<QString, QSet<QString>>; // "STATION..TBNURSECF4" -> upper-cased column names

QString Key(const QString& database, const QString& table) {
    return database.toUpper() + QStringLiteral("..") + table.toUpper();
}

// The parts of `text` at its own level (outside brackets, quotes and parentheses), cut at `separator`.
QStringList SplitAtTopLevel(const QString& text, QChar separator);

// The columns a folder's table scripts give each table: a CREATE TABLE's column lines and each ALTER TABLE … ADD.
// `qualified` reads the server's names (dbo.tbX), otherwise the embedded database's bare ones.
void ReadColumns(const QString& database, const QString& text, Columns* columns) {
    static const QRegularExpression create(
        QStringLiteral(R"(CREATE\s+TABLE\s+(?:dbo\.)?(\w+)\s*\((.*?)\n\s*\)\s*;?\s*(?:\n|$))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(QStringLiteral(R"(^\s*\[?(\w+)\]?\s+\w)"));
    static const QRegularExpression constraint(
        QStringLiteral(R"(^\s*(PRIMARY|UNIQUE|CONSTRAINT|FOREIGN|CHECK|INDEX)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression add(
        QStringLiteral(R"(ALTER\s+TABLE\s+(?:dbo\.)?(\w+)\s+ADD\s+(?:COLUMN\s+)?\[?(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = create.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QSet<QString>& of = (*columns)[Key(database, m.captured(1))];
        // A line may define several columns ("PH1 TEXT, PH2 TEXT"); a comment defines none.
        static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
        for (const QString& line : QString(m.captured(2)).remove(comment).split(u'\n'))
            for (const QString& definition : SplitAtTopLevel(line, u',')) {
                if (constraint.match(definition).hasMatch()) continue;
                const auto c = column.match(definition);
                if (c.hasMatch()) of.insert(c.captured(1).toUpper());
            }
    }
    for (auto it = add.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        (*columns)[Key(database, m.captured(1))].insert(m.captured(2).toUpper());
    }
    // A view standing in for another system's table under its name ("CREATE VIEW tbX AS SELECT A, B FROM tbY"): the
    // columns it shows are that table's.
    static const QRegularExpression view(
        QStringLiteral(R"(CREATE\s+VIEW\s+(?:dbo\.)?(\w+)\s+AS\s+SELECT\s+(\w+(?:\s*,\s*\w+)*)\s+FROM\s+\w+\s*;)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = view.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        for (const QString& c : m.captured(2).split(u','))
            (*columns)[Key(database, m.captured(1))].insert(c.trimmed().toUpper());
    }
}

Columns FolderColumns(const QString& base) {
    Columns columns;
    for (const QString& database : kDatabases) {
        QDirIterator it(base + u'/' + database, {QStringLiteral("*.sql")}, QDir::Files);
        while (it.hasNext())
            ReadColumns(database, Read(it.next()), &columns);
    }
    return columns;
}

// The tables and functions a folder's scripts create ("DB..TABLE", "DB..FN_X"), besides the columns they give.
QSet<QString> FolderCreations(const QString& base) {
    static const QRegularExpression create(
        QStringLiteral(R"(CREATE\s+(?:TABLE|FUNCTION)\s+(?:dbo\.)?\[?(\w+))"), QRegularExpression::CaseInsensitiveOption);
    QSet<QString> made;
    for (const QString& database : kDatabases) {
        QDirIterator it(base + u'/' + database, {QStringLiteral("*.sql")}, QDir::Files);
        while (it.hasNext())
            for (auto m = create.globalMatch(Read(it.next())); m.hasNext();)
                made.insert(Key(database, m.next().captured(1)));
    }
    return made;
}

// What the guide's "Columns and tables the station adds" lists, bullet by bullet: `DB..table` with the column names
// after it (or before it, "`A` and `B` in `DB..table`"), `DB..table.Column`, "`X2` to `X5`", "the table(s) `DB..x`"
// and "the function `DB..fn`". A bullet that only states a rule (no "Label:" of its own) and a procedure's
// argument note are no additions.
struct Additions {
    QSet<QString> tables;                  // "DB..TABLE" the scripts must create
    QMap<QString, QSet<QString>> columns;  // "DB..TABLE" -> upper-cased columns the scripts must give it
    QSet<QString> functions;               // "DB..FN" the scripts must create
};

// docs/server.md's section "Columns and tables the station adds".
const QString& AddsSection() {
    static const QString section = [] {
        const QString guide = Read(kRoot + QStringLiteral("/docs/server.md"));
        const qsizetype start = guide.indexOf(QStringLiteral("\n## Columns and tables the station adds"));
        if (start < 0) return QString();
        const qsizetype end = guide.indexOf(QStringLiteral("\n## "), start + 1);
        return guide.mid(start, end < 0 ? -1 : end - start);
    }();
    return section;
}

Additions ListedAdditions() {
    QStringList bullets;
    for (const QString& line : AddsSection().split(u'\n')) {
        if (line.startsWith(QStringLiteral("- "))) bullets << line;
        else if (line.startsWith(u' ') && !bullets.isEmpty()) bullets.last() += u' ' + line.trimmed();
        else if (!bullets.isEmpty() && !bullets.last().isEmpty()) bullets << QString(); // the list has ended
    }
    static const QRegularExpression labelled(QStringLiteral(R"(^- [A-Z][\w ]*: )"));
    static const QRegularExpression name(QStringLiteral(R"(`([^`]+)`)"));
    static const QRegularExpression numbered(QStringLiteral(R"(^(\w*?)(\d+)$)"));
    Additions additions;
    for (const QString& bullet : bullets) {
        if (!labelled.match(bullet).hasMatch()) continue;
        QString table; // the table the names that follow belong to
        QStringList pending;
        qsizetype previousEnd = 0;
        QString previous;
        for (auto it = name.globalMatch(bullet); it.hasNext();) {
            const auto m = it.next();
            const QString text = m.captured(1);
            const QString between = bullet.mid(previousEnd, m.capturedStart() - previousEnd);
            previousEnd = m.capturedEnd();
            const QStringList parts = text.split(QStringLiteral(".."));
            if (parts.size() == 2 && kDatabases.contains(parts[0].toUpper())) {
                const QString database = parts[0];
                const QString object = parts[1].section(u'.', 0, 0);
                const QString column = parts[1].section(u'.', 1);
                table.clear();
                previous.clear();
                if (QFileInfo::exists(kRoot + QStringLiteral("/database/") + database.toUpper() +
                                      QStringLiteral("/procedures/") + object + QStringLiteral(".sql")))
                    continue; // a procedure's argument note: its names are arguments, not columns
                const QString key = Key(database, object);
                const QString before = bullet.left(m.capturedStart());
                if (before.endsWith(QStringLiteral("the function "))) {
                    additions.functions.insert(key);
                    continue;
                }
                static const QRegularExpression tables(QStringLiteral(R"(the tables? (`[^`]+`(,| and) )*$)"));
                if (tables.match(before).hasMatch()) additions.tables.insert(key);
                if (!column.isEmpty()) {
                    additions.columns[key].insert(column.toUpper());
                    continue;
                }
                additions.columns[key];
                for (const QString& c : pending)
                    additions.columns[key].insert(c);
                pending.clear();
                table = key;
                continue;
            }
            if (text.contains(u'/') || text.contains(u'.') || text.startsWith(u'@')) continue;
            QStringList names{text.toUpper()};
            // "`ReferringDr2` to `ReferringDr5`" stands for every number between.
            const auto from = numbered.match(previous), to = numbered.match(text);
            if (between == QStringLiteral(" to ") && from.hasMatch() && to.hasMatch() &&
                from.captured(1).compare(to.captured(1), Qt::CaseInsensitive) == 0)
                for (int n = from.captured(2).toInt() + 1; n < to.captured(2).toInt(); ++n)
                    names << (to.captured(1) + QString::number(n)).toUpper();
            previous = text;
            if (table.isEmpty()) pending << names;
            else additions.columns[table] += QSet<QString>(names.begin(), names.end());
        }
    }
    // A table listed without columns is itself the addition.
    for (auto it = additions.columns.begin(); it != additions.columns.end(); ++it)
        if (it->isEmpty()) additions.tables.insert(it.key());
    return additions;
}

// The statements the station sends: each run of string literals of one C++ statement in src/, and each layout's
// queries in Reports/.
struct Statement {
    QString where;
    QString sql;
};

QStringList LayoutQueries(const QJsonValue& v) {
    QStringList out;
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key() == QLatin1String("sql")) {
                if (it.value().isString()) out << it.value().toString();
                if (it.value().isArray()) {
                    QStringList lines;
                    for (const QJsonValue& line : it.value().toArray())
                        lines << line.toString();
                    out << lines.join(u'\n');
                }
            } else {
                out << LayoutQueries(it.value());
            }
        }
    } else if (v.isArray()) {
        for (const QJsonValue& e : v.toArray())
            out << LayoutQueries(e);
    }
    return out;
}

std::vector<Statement> StationStatements() {
    std::vector<Statement> statements;
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QDirIterator sources(kRoot + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString path = sources.next();
        // Comments name tables in passing; only code sends statements.
        QString text = Read(path);
        static const QRegularExpression comment(QStringLiteral(R"(^\s*//[^\n]*)"), QRegularExpression::MultilineOption);
        text.remove(comment);
        // A statement built on a constant of its own source ("kStored + QStringLiteral(" AND …")") is read whole.
        static const QRegularExpression constant(QStringLiteral(R"(\bQString\s+(k\w+)\s*=\s*([^;]*);)"));
        for (auto it = constant.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            QStringList pieces;
            for (auto l = literal.globalMatch(m.captured(2)); l.hasNext();)
                pieces << u'"' + l.next().captured(1) + u'"';
            if (pieces.isEmpty()) continue;
            text.replace(QRegularExpression(QStringLiteral(R"(\b%1\s*\+)").arg(m.captured(1))),
                         pieces.join(u' ') + QStringLiteral(" +"));
        }
        QString sql;
        qsizetype end = -1;
        for (auto it = literal.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            // Literals of one C++ statement make one SQL statement; a ';' between them ends it.
            if (end >= 0 && text.mid(end, m.capturedStart() - end).contains(u';')) {
                statements.push_back({QDir(kRoot).relativeFilePath(path), sql});
                sql.clear();
            }
            sql += m.captured(1) + u' ';
            end = m.capturedEnd();
        }
        if (!sql.isEmpty()) statements.push_back({QDir(kRoot).relativeFilePath(path), sql});
    }
    QDirIterator layouts(kRoot + QStringLiteral("/Reports"),
                         {QStringLiteral("*.rpt"), QStringLiteral("*.RPT"), QStringLiteral("*.Rpt")}, QDir::Files);
    while (layouts.hasNext()) {
        const QString path = layouts.next();
        const QJsonDocument doc = QJsonDocument::fromJson(Read(path).toUtf8());
        for (const QString& sql : LayoutQueries(doc.object()))
            statements.push_back({QDir(kRoot).relativeFilePath(path), sql});
    }
    return statements;
}

// A table a statement reads or writes, with the name its columns are qualified by.
struct TableUse {
    QString key;
    QString qualifier;
};

std::vector<TableUse> TablesNamed(const QString& sql) {
    static const QRegularExpression named(
        QStringLiteral(
            R"(\b(FROM|JOIN|INTO|UPDATE|DELETE)\s+(\w+)\s*\.\s*(?:dbo)?\s*\.\s*(\w+)(?:\s+(?:AS\s+)?(\w+))?)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList notAliases = {
        QStringLiteral("WHERE"),  QStringLiteral("ON"),     QStringLiteral("JOIN"),    QStringLiteral("LEFT"),
        QStringLiteral("INNER"),  QStringLiteral("RIGHT"),  QStringLiteral("OUTER"),   QStringLiteral("CROSS"),
        QStringLiteral("FULL"),   QStringLiteral("SET"),    QStringLiteral("WITH"),    QStringLiteral("ORDER"),
        QStringLiteral("GROUP"),  QStringLiteral("VALUES"), QStringLiteral("SELECT"),  QStringLiteral("UNION"),
        QStringLiteral("HAVING"), QStringLiteral("OUTPUT"), QStringLiteral("DEFAULT"), QStringLiteral("EXEC")};
    std::vector<TableUse> uses;
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        // A name made in code ("PATIENT_DATA.." + table) leaves the next word of the statement in its place.
        if (!kDatabases.contains(m.captured(2).toUpper()) || notAliases.contains(m.captured(3).toUpper())) continue;
        QString alias = m.captured(4);
        if (alias.isEmpty() || notAliases.contains(alias.toUpper())) alias = m.captured(3);
        uses.push_back({Key(m.captured(2), m.captured(3)), alias});
    }
    return uses;
}

// The columns of `use` a statement names: those qualified by its alias, an INSERT's column list, and, in a statement
// of that one table alone, every word that is one of the table's columns on the embedded database.
QSet<QString> ColumnsNamed(const QString& sql, const TableUse& use, int tablesInStatement,
                           const QSet<QString>& embedded) {
    QSet<QString> named;
    const QRegularExpression qualified(
        QStringLiteral(R"(\b%1\s*\.\s*\[?(\w+))").arg(QRegularExpression::escape(use.qualifier)),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = qualified.globalMatch(sql); it.hasNext();)
        named.insert(it.next().captured(1).toUpper());
    const QString table = use.key.section(QStringLiteral(".."), 1);
    const QRegularExpression insert(
        QStringLiteral(R"(INTO\s+\w+\s*\.\s*(?:dbo)?\s*\.\s*%1\s*\(([^)]*)\))").arg(QRegularExpression::escape(table)),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = insert.match(sql); m.hasMatch())
        for (const QString& c : m.captured(1).split(u','))
            named.insert(c.trimmed().remove(u'[').remove(u']').toUpper());
    if (tablesInStatement == 1) {
        static const QRegularExpression word(QStringLiteral(R"(\b(\w+)\b)"));
        for (auto it = word.globalMatch(sql); it.hasNext();) {
            const QString w = it.next().captured(1).toUpper();
            if (embedded.contains(w)) named.insert(w);
        }
    }
    return named;
}

// The names docs/server.md gives as the hospital's own: every `DB..table` and `DB..table.Column` it names.
QSet<QString> NamedInTheGuide() {
    static const QRegularExpression name(QStringLiteral(R"(`(\w+)\.(?:dbo)?\.(\w+)(?:\.(\w+))?)"));
    QSet<QString> names;
    for (auto it = name.globalMatch(Read(kRoot + QStringLiteral("/docs/server.md"))); it.hasNext();) {
        const auto m = it.next();
        if (!kDatabases.contains(m.captured(1).toUpper())) continue;
        const QString key = Key(m.captured(1), m.captured(2));
        names.insert(key);
        if (!m.captured(3).isEmpty()) names.insert(key + u'.' + m.captured(3).toUpper());
    }
    return names;
}

// Whether database/hospital-table-shapes.txt lists the column for the component or layout at `where`: as its need,
// or on a `given` line as one the hospital's own systems keep.
bool ListedForIt(const QString& where, const QString& table, const QString& column);

} // namespace

// A hospital builds its server from its own schema and these scripts: every table a statement or a layout names is
// one of the two, and every column of a table the scripts make or extend is in them (or named in the guide as the
// hospital's own, or listed in the shapes file as the need of the component or layout that names it), so that no
// window or report meets "Invalid column name" on a server built as the guide says.
TEST(ServerScripts, EveryTableAndColumnTheStationNamesIsInTheScriptsOrTheHospitalsOwn) {
    const Columns scripted = FolderColumns(kFolder);
    const Columns embedded = FolderColumns(kRoot + QStringLiteral("/database"));
    const QSet<QString> guide = NamedInTheGuide();
    const QSet<QString> made = FolderCreations(kFolder);
    const auto listedColumns = ListedAdditions().columns;
    const QSet<QString> extended(listedColumns.keyBegin(), listedColumns.keyEnd());
    ASSERT_FALSE(scripted.isEmpty());
    ASSERT_FALSE(embedded.isEmpty());
    QMap<QString, QString> missingTables;  // "DB..TABLE" -> where it is named
    QMap<QString, QString> missingColumns; // "DB..TABLE.COLUMN" -> where it is named
    for (const Statement& s : StationStatements()) {
        const std::vector<TableUse> uses = TablesNamed(s.sql);
        for (const TableUse& use : uses) {
            // A hospital table the scripts only extend by listed columns is the hospital's own but for them.
            if (!scripted.contains(use.key) || (!made.contains(use.key) && extended.contains(use.key))) {
                if (!guide.contains(use.key)) missingTables.insert(use.key, s.where);
                continue;
            }
            const QSet<QString> columns =
                ColumnsNamed(s.sql, use, static_cast<int>(uses.size()), embedded.value(use.key));
            for (const QString& c : columns)
                if (!c.isEmpty() && !scripted.value(use.key).contains(c) && !guide.contains(use.key + u'.' + c) &&
                    !ListedForIt(s.where, use.key, c))
                    missingColumns.insert(use.key + u'.' + c, s.where);
        }
    }
    QStringList tables;
    for (auto it = missingTables.begin(); it != missingTables.end(); ++it)
        tables << it.key() + QStringLiteral(" (") + it.value() + u')';
    EXPECT_TRUE(tables.isEmpty()) << "tables neither in database/server nor named in docs/server.md:\n"
                                  << tables.join(u'\n').toStdString();
    QStringList columns;
    for (auto it = missingColumns.begin(); it != missingColumns.end(); ++it)
        columns << it.key() + QStringLiteral(" (") + it.value() + u')';
    EXPECT_TRUE(columns.isEmpty()) << "columns of scripted tables the scripts do not define:\n"
                                   << columns.join(u'\n').toStdString();
}

// A column whose name the code completes (", %1.Rate%2" for RateA to RateH) is none of the names above: each such
// start stands for every column of it that a table the same source names has on the embedded database, and each of
// them is in the scripts or named in the guide as the hospital's own.
TEST(ServerScripts, EveryColumnWhoseNameTheCodeCompletesIsInTheScriptsOrTheHospitalsOwn) {
    const Columns scripted = FolderColumns(kFolder);
    const Columns embedded = FolderColumns(kRoot + QStringLiteral("/database"));
    const QSet<QString> guide = NamedInTheGuide();
    const QSet<QString> made = FolderCreations(kFolder);
    const auto listedColumns = ListedAdditions().columns;
    const QSet<QString> extended(listedColumns.keyBegin(), listedColumns.keyEnd());
    static const QRegularExpression completed(QStringLiteral(R"(\.\s*\[?(\w+)%\d)"));
    QMap<QString, QSet<QString>> startsBySource; // source -> upper-cased starts of names
    QMap<QString, QSet<QString>> tablesBySource;
    for (const Statement& s : StationStatements()) {
        for (auto it = completed.globalMatch(s.sql); it.hasNext();)
            startsBySource[s.where].insert(it.next().captured(1).toUpper());
        for (const TableUse& use : TablesNamed(s.sql))
            tablesBySource[s.where].insert(use.key);
    }
    ASSERT_TRUE(startsBySource.contains(QStringLiteral("src/components/clsCodeSearch.cpp")));
    QStringList missing;
    for (auto source = startsBySource.begin(); source != startsBySource.end(); ++source)
        for (const QString& table : tablesBySource.value(source.key())) {
            // the hospital's own table, named whole in the guide
            if (!scripted.contains(table) || (!made.contains(table) && extended.contains(table))) continue;
            for (const QString& column : embedded.value(table))
                for (const QString& start : source.value())
                    if (column.startsWith(start) && column != start && !scripted.value(table).contains(column) &&
                        !guide.contains(table + u'.' + column))
                        missing << table + u'.' + column + QStringLiteral(" (") + source.key() + u')';
        }
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "columns whose names the code completes, neither in database/server nor named "
                                      "in docs/server.md:\n"
                                   << missing.join(u'\n').toStdString();
}

namespace {

// The hospital's table shapes (database/hospital-table-shapes.txt): what its other systems keep in the tables the
// station shares with them, and what its procedures answer.
struct Shape {
    bool named = false;    // the station may name the table at all
    QSet<QString> columns; // what the station may name
    QSet<QString> kept;    // what the hospital's procedures keep there for themselves
};
// What a procedure takes and answers: its arguments in order, and its answer by the names the station reads it by,
// or by position (a count of columns, some of them perhaps also named), or only whether a row comes back.
struct ProcedureShape {
    enum class Answer { Undeclared, Nothing, Names, Positions, Rows };
    bool takesDeclared = false;
    QStringList takes;  // upper-cased argument names, in order; "[@X]" for one a call may leave out
    Answer answer = Answer::Undeclared;
    QStringList names;  // upper-cased
    int count = 0;      // with Positions
};
struct Shapes {
    QMap<QString, Shape> tables;                 // "DB..TABLE"
    QMap<QString, ProcedureShape> procedures;    // "DB..PROCEDURE"
    QMap<QString, QString> procedureNames;       // "DB..PROCEDURE" -> its name as spelt
    QSet<QString> functions;                     // "DB..FUNCTION": the hospital's own scalar functions
    QStringList errors;
};

Shapes ReadShapes() {
    Shapes shapes;
    QString table, procedure;
    int number = 0;
    for (const QString& raw : Read(kRoot + QStringLiteral("/database/hospital-table-shapes.txt")).split(u'\n')) {
        ++number;
        // A comment is a line of its own: a column's name may hold a '#'.
        const QString line = raw.trimmed().startsWith(u'#') ? QString() : raw;
        // A name with blanks in it is written in double quotes.
        static const QRegularExpression token(QStringLiteral(R"re("([^"]+)"|(\S+))re"));
        QStringList words;
        for (auto t = token.globalMatch(line); t.hasNext();) {
            const auto m = t.next();
            words << (m.hasCaptured(1) ? m.captured(1) : m.captured(2));
        }
        if (words.isEmpty()) continue;
        const QString word = words.takeFirst();
        const auto name = [&]() {
            const QStringList parts = words.value(0).split(QStringLiteral(".."));
            return parts.size() == 2 && kDatabases.contains(parts[0].toUpper()) ? Key(parts[0], parts[1]) : QString();
        };
        // The components' and the layouts' needs (ReadNeeds).
        if (kNeedWords.contains(word)) continue;
        if (word == QLatin1String("table") && !name().isEmpty()) {
            table = name(), procedure.clear();
            shapes.tables[table];
        } else if (word == QLatin1String("function") && !name().isEmpty() && words.size() == 1) {
            table.clear(), procedure.clear();
            shapes.functions.insert(name());
        } else if (word == QLatin1String("procedure") && !name().isEmpty()) {
            procedure = name(), table.clear();
            shapes.procedureNames[procedure] = words[0].section(QStringLiteral(".."), 1);
        } else if ((word == QLatin1String("columns") || word == QLatin1String("kept")) && !table.isEmpty()) {
            Shape& shape = shapes.tables[table];
            if (word == QLatin1String("columns")) shape.named = true;
            for (const QString& c : words)
                (word == QLatin1String("columns") ? shape.columns : shape.kept).insert(c.toUpper());
        } else if (word == QLatin1String("takes") && !procedure.isEmpty() && !words.isEmpty() &&
                   !shapes.procedures[procedure].takesDeclared) {
            ProcedureShape& p = shapes.procedures[procedure];
            p.takesDeclared = true;
            if (words != QStringList{QStringLiteral("nothing")})
                for (const QString& a : words)
                    p.takes << a.toUpper();
            static const QRegularExpression argument(QStringLiteral(R"(^(@\w+|\[@\w+\])$)"));
            if (!std::all_of(p.takes.begin(), p.takes.end(),
                             [](const QString& a) { return argument.match(a).hasMatch(); }))
                shapes.errors << QStringLiteral("line %1: %2").arg(number).arg(raw);
        } else if (word == QLatin1String("answers") && !procedure.isEmpty() && !words.isEmpty() &&
                   shapes.procedures[procedure].answer == ProcedureShape::Answer::Undeclared) {
            ProcedureShape& p = shapes.procedures[procedure];
            bool counted = false;
            const int count = words.size() >= 2 && words[1] == QLatin1String("columns") ? words[0].toInt(&counted) : 0;
            if (words == QStringList{QStringLiteral("nothing")}) {
                p.answer = ProcedureShape::Answer::Nothing;
            } else if (words == QStringList{QStringLiteral("rows")}) {
                p.answer = ProcedureShape::Answer::Rows;
            } else if (counted && count > 0) {
                p.answer = ProcedureShape::Answer::Positions;
                p.count = count;
                for (const QString& c : words.mid(2))
                    p.names << c.toUpper();
            } else {
                p.answer = ProcedureShape::Answer::Names;
                for (const QString& c : words)
                    p.names << c.toUpper();
            }
        } else {
            shapes.errors << QStringLiteral("line %1: %2").arg(number).arg(raw);
        }
    }
    return shapes;
}

// What the components and the layouts need beyond the hospital's tables, from the shapes file's last sections.
struct Needs {
    // "component src/…" or "layout Reports/…" -> "DB..TABLE" -> upper-cased columns it needs besides the hospital's
    QMap<QString, QMap<QString, QSet<QString>>> needs;
    QMap<QString, QSet<QString>> owns;  // the same -> the tables it needs as its own: "DB..TABLE"
    QMap<QString, QSet<QString>> given; // "DB..TABLE" -> upper-cased columns of it they may name as the hospital's
    QStringList errors;
};

Needs ReadNeeds() {
    Needs needs;
    QString needer; // the component or layout whose needs follow
    int number = 0;
    for (const QString& raw : Read(kRoot + QStringLiteral("/database/hospital-table-shapes.txt")).split(u'\n')) {
        ++number;
        QStringList words = raw.section(u'#', 0, 0).simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        const QString word = words.takeFirst();
        if (!kNeedWords.contains(word)) {
            needer.clear();
            continue;
        }
        const QStringList parts = words.value(0).split(QStringLiteral(".."));
        const QString name =
            parts.size() == 2 && kDatabases.contains(parts[0].toUpper()) ? Key(parts[0], parts[1]) : QString();
        QSet<QString>* columns = nullptr;
        if (word == QLatin1String("component") || word == QLatin1String("layout")) {
            if (!words.isEmpty()) {
                needer = word + u' ' + words.join(u' '); // a file's name may hold blanks
                needs.needs[needer];
                continue;
            }
        } else if (word == QLatin1String("given") && !name.isEmpty()) {
            needer.clear();
            columns = &needs.given[name];
        } else if (!needer.isEmpty() && !name.isEmpty()) {
            if (word == QLatin1String("own")) needs.owns[needer].insert(name);
            columns = &needs.needs[needer][name];
        }
        if (!columns) {
            needs.errors << QStringLiteral("line %1: %2").arg(number).arg(raw);
            continue;
        }
        for (const QString& c : words.mid(1))
            columns->insert(c.toUpper());
    }
    return needs;
}

// The columns docs/server.md lists under "Columns and tables the station adds" that a script of database/server
// makes: each named there in backquotes beside its table's name.
bool ListedAddition(const Columns& scripted, const QString& table, const QString& column) {
    const QString& section = AddsSection();
    if (!scripted.value(table).contains(column)) return false;
    const QString name = table.section(QStringLiteral(".."), 1);
    const QRegularExpression listed(QStringLiteral(R"([`.]%1`)").arg(QRegularExpression::escape(column)),
                                    QRegularExpression::CaseInsensitiveOption);
    return section.contains(name, Qt::CaseInsensitive) && listed.match(section).hasMatch();
}

// Every word of a statement that is a column of some table of the embedded database, leaving out its texts, the
// names it gives (AS x) and the functions it calls: in a statement of one table these are that table's.
QSet<QString> ColumnWords(QString sql, const QSet<QString>& anyColumn) {
    sql.replace(QRegularExpression(QStringLiteral("'(?:[^']|'')*'")), QStringLiteral("''"));
    sql.remove(QRegularExpression(QStringLiteral(R"(\bAS\s+\[?\w+\]?)"), QRegularExpression::CaseInsensitiveOption));
    sql.remove(QRegularExpression(QStringLiteral(R"(\b\w+\s*\()")));
    sql.remove(QRegularExpression(QStringLiteral(R"(\b\w+\s*\.\s*(?:dbo)?\s*\.\s*\w+)")));
    sql.remove(QRegularExpression(QStringLiteral(R"(\b(?:ORDER|GROUP)\s+BY\b)"), QRegularExpression::CaseInsensitiveOption));
    QSet<QString> words;
    static const QRegularExpression word(QStringLiteral(R"(\b(\w+)\b)"));
    for (auto it = word.globalMatch(sql); it.hasNext();) {
        const QString w = it.next().captured(1).toUpper();
        if (anyColumn.contains(w)) words.insert(w);
    }
    return words;
}

// The columns an UPDATE of the table sets ("UPDATE STATION..tbX SET A = ?, B = GETDATE() WHERE …"), in a statement of
// any number of tables.
QSet<QString> ColumnsSet(const QString& sql, const QString& table) {
    const QRegularExpression update(
        QStringLiteral(R"(UPDATE\s+%1\s*\.\s*(?:dbo)?\s*\.\s*%2\s+SET\s+(.*?)(?:\bWHERE\b|\bFROM\b|$))")
            .arg(QRegularExpression::escape(table.section(QStringLiteral(".."), 0, 0)),
                 QRegularExpression::escape(table.section(QStringLiteral(".."), 1))),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression assigned(QStringLiteral(R"((?:^|,)\s*(?:\w+\s*\.\s*)?\[?(\w+)\]?\s*=)"));
    QSet<QString> columns;
    for (auto it = update.globalMatch(sql); it.hasNext();) {
        QString list = it.next().captured(1);
        list.replace(QRegularExpression(QStringLiteral("'(?:[^']|'')*'")), QStringLiteral("''"));
        for (auto a = assigned.globalMatch(list); a.hasNext();)
            columns.insert(a.next().captured(1).toUpper());
    }
    return columns;
}

// In a statement of several tables, the words left unqualified that are columns of this table alone among them on
// the embedded database (SQL Server takes an unqualified name from the one table that has it).
QSet<QString> UnqualifiedColumns(QString sql, const QString& table, const std::vector<TableUse>& uses,
                                 const Columns& embedded) {
    sql.remove(QRegularExpression(QStringLiteral(R"(\b\w+\s*\.\s*\[?\w+)")));
    QSet<QString> others;
    for (const TableUse& use : uses)
        if (use.key != table) others += embedded.value(use.key);
    QSet<QString> words;
    for (const QString& w : ColumnWords(sql, embedded.value(table)))
        if (!others.contains(w)) words.insert(w);
    return words;
}

// The component or layout a statement belongs to, as the shapes file names it; empty for the windows and the core.
QString NeederOf(const QString& where) {
    if (where.startsWith(QStringLiteral("src/components/"))) return QStringLiteral("component ") + where;
    if (where.startsWith(QStringLiteral("Reports/"))) return QStringLiteral("layout ") + where;
    return {};
}

} // namespace

// The station works on the hospital's own tables as its other systems keep them: every column a statement or a
// layout names in one of them is the hospital's own or a listed addition with its script, so that no window meets
// "Invalid column name" on a hospital's server. A component or a layout may name besides what the shapes file lists
// for it (its needs, or what it is given), and what the scripts make for it.
TEST(ServerScripts, EveryColumnTheStationNamesInAHospitalTableIsItsOwnOrAListedAddition) {
    const Shapes shapes = ReadShapes();
    ASSERT_TRUE(shapes.errors.isEmpty()) << "unread lines of the hospital's table shapes:\n"
                                         << shapes.errors.join(u'\n').toStdString();
    ASSERT_TRUE(shapes.tables.contains(QStringLiteral("INVENTORY..TBPHARMACOMMUNICATION")));
    const Needs needs = ReadNeeds();
    ASSERT_TRUE(needs.errors.isEmpty());
    const Columns scripted = FolderColumns(kFolder);
    const Columns embedded = FolderColumns(kRoot + QStringLiteral("/database"));
    QSet<QString> anyColumn;
    for (const QSet<QString>& columns : embedded)
        anyColumn += columns;
    QMultiMap<QString, QString> foreign; // "DB..TABLE.COLUMN" or "DB..TABLE" -> where it is named
    for (const Statement& s : StationStatements()) {
        const std::vector<TableUse> uses = TablesNamed(s.sql);
        for (const TableUse& use : uses) {
            const auto shape = shapes.tables.find(use.key);
            if (shape == shapes.tables.end()) continue;
            if (!shape->named) {
                foreign.insert(use.key, s.where);
                continue;
            }
            QSet<QString> columns = ColumnsNamed(s.sql, use, static_cast<int>(uses.size()), {});
            if (uses.size() == 1)
                columns += ColumnWords(s.sql, anyColumn);
            else
                columns += UnqualifiedColumns(s.sql, use.key, uses, embedded);
            columns += ColumnsSet(s.sql, use.key);
            const QString needer = NeederOf(s.where);
            const QSet<QString> needed = needer.isEmpty() ? QSet<QString>()
                                                          : needs.needs.value(needer).value(use.key) +
                                                                scripted.value(use.key);
            for (const QString& c : columns)
                if (!c.isEmpty() && !shape->columns.contains(c) && !ListedAddition(scripted, use.key, c) &&
                    !ListedForIt(s.where, use.key, c) && !needed.contains(c))
                    foreign.insert(use.key + u'.' + c, s.where);
        }
    }
    QStringList list;
    for (auto it = foreign.begin(); it != foreign.end(); ++it)
        list << it.key() + QStringLiteral(" (") + it.value() + u')';
    list.removeDuplicates();
    EXPECT_TRUE(list.isEmpty()) << "named in the hospital's own tables, neither theirs nor a listed addition made by "
                                   "database/server:\n"
                                << list.join(u'\n').toStdString();
}

namespace {

// The stand-ins of the hospital's procedures whose shape another change is mending; drop a name once it answers as
// the hospital's does.
const QStringList kStandInsBeingMended = {
};

// A stand-in procedure as the embedded database runs it: the arguments of its header, and the columns of each
// statement of its body that answers rows (a column's name, or empty where the column is an unnamed expression).
struct StandIn {
    QStringList arguments;          // upper-cased, in order; "[@X]" for one with a default
    QList<QStringList> answers;     // one list of upper-cased column names per answering statement
};

// The parts of `text` at its own level (outside brackets, quotes and parentheses), cut at `separator`.
QStringList SplitAtTopLevel(const QString& text, QChar separator) {
    QStringList parts;
    QString part;
    int depth = 0;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'[') {
            quote = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == separator && depth == 0) {
            parts << part;
            part.clear();
            continue;
        }
        part += c;
    }
    parts << part;
    return parts;
}

// The upper-cased words of `text` at its own level, with where each starts.
QList<QPair<qsizetype, QString>> TopLevelWords(const QString& text) {
    QList<QPair<qsizetype, QString>> words;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'[') {
            quote = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && (c.isLetter() || c == u'_') &&
                   (i == 0 || !(text[i - 1].isLetterOrNumber() || text[i - 1] == u'_' || text[i - 1] == u'@' ||
                                text[i - 1] == u'.'))) {
            qsizetype end = i;
            while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_'))
                ++end;
            words.append({i, text.mid(i, end - i).toUpper()});
            i = end - 1;
        }
    }
    return words;
}

// The name a column of a select list is read by: its alias, "name = expression", or the column it is.
QString ColumnName(const QString& item) {
    const QString column = item.simplified();
    static const QRegularExpression alias(QStringLiteral(R"(\bAS\s+(\[[^\]]+\]|"[^"]+"|\w+)$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression assigned(QStringLiteral(R"(^\[?(\w+)\]?\s*=[^=])"));
    static const QRegularExpression plain(QStringLiteral(R"(^(?:\w+\.)*\[?(\w+)\]?$)"));
    QString name;
    if (const auto m = alias.match(column); m.hasMatch()) name = m.captured(1);
    else if (const auto m = assigned.match(column); m.hasMatch()) name = m.captured(1);
    else if (const auto m = plain.match(column); m.hasMatch()) name = m.captured(1);
    if (name.size() > 1 && (name.startsWith(u'[') || name.startsWith(u'"'))) name = name.mid(1, name.size() - 2);
    return name.toUpper();
}

StandIn ReadStandIn(const QString& path) {
    StandIn standIn;
    QString text = Read(path);
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    static const QRegularExpression header(QStringLiteral(R"(CREATE\s+PROCEDURE\s+\w+(.*?)\bAS\s*\n)"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    const auto m = header.match(text);
    if (!m.hasMatch()) return standIn;
    static const QRegularExpression argument(QStringLiteral(R"(^\s*(@\w+)\s*(=)?)"));
    for (const QString& declared : m.captured(1).split(u','))
        if (const auto a = argument.match(declared); a.hasMatch())
            standIn.arguments << (a.hasCaptured(2) ? u'[' + a.captured(1).toUpper() + u']' : a.captured(1).toUpper());
    static const QRegularExpression answering(QStringLiteral(R"(^(SELECT|WITH)\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression assignment(QStringLiteral(R"(^SELECT\s+@\w+\s*=)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lead(QStringLiteral(R"(^\s*(DISTINCT\s+)?(TOP\s+\(?\w+\)?\s+)?)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QStringList writes = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                       QStringLiteral("MERGE")};
    static const QStringList ends = {QStringLiteral("FROM"),  QStringLiteral("UNION"), QStringLiteral("WHERE"),
                                     QStringLiteral("ORDER"), QStringLiteral("GROUP"), QStringLiteral("INTO")};
    for (QString statement : SplitAtTopLevel(text.mid(m.capturedEnd()), u';')) {
        statement = statement.trimmed();
        if (!answering.match(statement).hasMatch() || assignment.match(statement).hasMatch()) continue;
        const auto words = TopLevelWords(statement);
        if (std::any_of(words.begin(), words.end(), [](const auto& w) { return writes.contains(w.second); }))
            continue;
        qsizetype start = -1, end = statement.size();
        for (const auto& [at, word] : words) {
            if (start < 0 && word == QLatin1String("SELECT")) start = at + 6;
            else if (start >= 0 && ends.contains(word)) {
                end = at;
                break;
            }
        }
        if (start < 0) continue;
        QStringList columns;
        for (const QString& item : SplitAtTopLevel(statement.mid(start, end - start).remove(lead), u','))
            columns << ColumnName(item);
        standIn.answers << columns;
    }
    return standIn;
}

} // namespace

// The embedded database has the hospital's shape: its copies of the hospital's tables hold only their own columns,
// the listed additions and what the components and the layouts are listed as needing there (with what the scripts
// make for them), and the hospital's procedures answer only what the hospital's answer.
TEST(ServerScripts, TheDemosHospitalTablesAndProceduresHaveTheHospitalsShape) {
    const Shapes shapes = ReadShapes();
    ASSERT_TRUE(shapes.errors.isEmpty());
    const Needs needs = ReadNeeds();
    ASSERT_TRUE(needs.errors.isEmpty());
    QMap<QString, QSet<QString>> needed; // "DB..TABLE" -> what some component or layout needs there
    for (const auto& tables : needs.needs)
        for (auto it = tables.begin(); it != tables.end(); ++it)
            needed[it.key()] += *it;
    const Columns scripted = FolderColumns(kFolder);
    const Columns embedded = FolderColumns(kRoot + QStringLiteral("/database"));
    for (auto it = shapes.tables.begin(); it != shapes.tables.end(); ++it) {
        ASSERT_TRUE(embedded.contains(it.key())) << it.key().toStdString() << " is not in the embedded database";
        for (const QString& c : embedded.value(it.key()))
            EXPECT_TRUE(it->columns.contains(c) || it->kept.contains(c) || ListedAddition(scripted, it.key(), c) ||
                        needed.value(it.key()).contains(c) || scripted.value(it.key()).contains(c))
                << it.key().toStdString() << '.' << c.toStdString()
                << " is neither the hospital's own, a listed addition made by database/server nor a listed need";
    }
    for (auto it = shapes.procedureNames.begin(); it != shapes.procedureNames.end(); ++it) {
        const QString path = kRoot + QStringLiteral("/database/") + it.key().section(QStringLiteral(".."), 0, 0) +
                             QStringLiteral("/procedures/") + it.value() + QStringLiteral(".sql");
        ASSERT_FALSE(Read(path).isEmpty()) << path.toStdString();
        if (kStandInsBeingMended.contains(it.key())) continue;
        QStringList answering;
        for (const QStringList& columns : ReadStandIn(path).answers)
            answering << columns.join(u' ');
        if (shapes.procedures.value(it.key()).answer == ProcedureShape::Answer::Nothing)
            EXPECT_TRUE(answering.isEmpty()) << it.key().toStdString() << " answers rows the hospital's does not: "
                                             << answering.join(u'\n').toStdString();
    }
}

// The guide tells a hospital how many of its own tables the scripts change, and names each: every table a script
// adds a column to without making it.
TEST(ServerScripts, TheGuideCountsAndNamesEveryHospitalTableTheScriptsExtend) {
    static const QRegularExpression alter(QStringLiteral(R"(ALTER\s+TABLE\s+(?:dbo\.)?(\w+)\s+ADD\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QSet<QString> made = FolderCreations(kFolder);
    QSet<QString> extended;
    for (const QString& database : kDatabases) {
        QDirIterator it(kFolder + u'/' + database, {QStringLiteral("*.sql")}, QDir::Files);
        while (it.hasNext())
            for (auto m = alter.globalMatch(Read(it.next())); m.hasNext();) {
                const QString key = Key(database, m.next().captured(1));
                if (!made.contains(key)) extended.insert(key);
            }
    }
    ASSERT_TRUE(extended.contains(QStringLiteral("PATIENT_DATA..TBPATIENT")));
    const QString guide = Read(kRoot + QStringLiteral("/docs/server.md"));
    const QString opening = QStringLiteral("The scripts add columns to ");
    const qsizetype start = guide.indexOf(opening);
    ASSERT_GE(start, 0) << "the guide does not say which of the hospital's tables the scripts extend";
    const qsizetype end = guide.indexOf(QStringLiteral("\n\n"), start);
    const QString paragraph = guide.mid(start, end < 0 ? -1 : end - start).simplified();
    static const QStringList numbers = {
        QStringLiteral("zero"),      QStringLiteral("one"),       QStringLiteral("two"),      QStringLiteral("three"),
        QStringLiteral("four"),      QStringLiteral("five"),      QStringLiteral("six"),      QStringLiteral("seven"),
        QStringLiteral("eight"),     QStringLiteral("nine"),      QStringLiteral("ten"),      QStringLiteral("eleven"),
        QStringLiteral("twelve"),    QStringLiteral("thirteen"),  QStringLiteral("fourteen"), QStringLiteral("fifteen"),
        QStringLiteral("sixteen"),   QStringLiteral("seventeen"), QStringLiteral("eighteen"), QStringLiteral("nineteen"),
        QStringLiteral("twenty")};
    const QString count = paragraph.mid(opening.size()).section(u' ', 0, 0);
    EXPECT_EQ(numbers.indexOf(count), extended.size())
        << "the guide says " << count.toStdString() << "; the scripts extend " << extended.size();
    static const QRegularExpression named(QStringLiteral(R"(`(\w+)\.\.(\w+)`)"));
    QSet<QString> listed;
    for (auto it = named.globalMatch(paragraph); it.hasNext();) {
        const auto m = it.next();
        listed.insert(Key(m.captured(1), m.captured(2)));
    }
    QStringList unnamed;
    for (const QString& table : extended)
        if (!listed.contains(table)) unnamed << table;
    unnamed.sort();
    EXPECT_TRUE(unnamed.isEmpty()) << "extended by the scripts, not named where the guide counts them:\n"
                                   << unnamed.join(u'\n').toStdString();
}

// Every stand-in procedure of the embedded database is one of the hospital's, declared in the shapes file with the
// arguments it takes and what it answers, and takes and answers exactly that: a call the station makes or a column it
// reads that the hospital's procedure does not have fails on the embedded database as it would on a hospital's server.
TEST(ServerScripts, EveryStandInProcedureTakesAndAnswersExactlyAsTheHospitalsDoes) {
    const Shapes shapes = ReadShapes();
    ASSERT_TRUE(shapes.errors.isEmpty()) << "unread lines of the hospital's table shapes:\n"
                                         << shapes.errors.join(u'\n').toStdString();
    QStringList faults;
    int checked = 0;
    for (const QString& database : kDatabases) {
        QDirIterator it(kRoot + QStringLiteral("/database/") + database + QStringLiteral("/procedures"),
                        {QStringLiteral("*.sql")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString key = Key(database, QFileInfo(path).completeBaseName());
            const auto declared = shapes.procedures.constFind(key);
            if (declared == shapes.procedures.constEnd() || !declared->takesDeclared ||
                declared->answer == ProcedureShape::Answer::Undeclared) {
                faults << key + QStringLiteral(": not declared with what it takes and answers");
                continue;
            }
            ++checked;
            if (kStandInsBeingMended.contains(key)) continue;
            const StandIn standIn = ReadStandIn(path);
            if (standIn.arguments != declared->takes)
                faults << key + QStringLiteral(": takes ") + standIn.arguments.join(u' ') +
                              QStringLiteral(", the hospital's takes ") + declared->takes.join(u' ');
            using Answer = ProcedureShape::Answer;
            if (declared->answer == Answer::Nothing && !standIn.answers.isEmpty())
                faults << key + QStringLiteral(": answers rows, the hospital's answers nothing");
            if (declared->answer != Answer::Nothing && standIn.answers.isEmpty())
                faults << key + QStringLiteral(": answers nothing, the hospital's answers rows");
            for (const QStringList& columns : standIn.answers) {
                const QString shown = key + QStringLiteral(": answers ") + columns.join(u' ');
                if (declared->answer == Answer::Names) {
                    QStringList sorted = columns, expected = declared->names;
                    sorted.sort();
                    expected.sort();
                    if (sorted != expected)
                        faults << shown + QStringLiteral(", the hospital's answers ") + declared->names.join(u' ');
                } else if (declared->answer == Answer::Positions) {
                    const bool named = std::all_of(declared->names.begin(), declared->names.end(),
                                                   [&](const QString& n) { return columns.contains(n); });
                    if (columns.size() != declared->count || !named)
                        faults << shown + QStringLiteral(", the hospital's answers %1 columns ").arg(declared->count) +
                                      declared->names.join(u' ');
                }
            }
        }
    }
    // Each declared procedure has its stand-in.
    for (auto it = shapes.procedureNames.begin(); it != shapes.procedureNames.end(); ++it)
        if (!QFileInfo::exists(kRoot + QStringLiteral("/database/") + it.key().section(QStringLiteral(".."), 0, 0) +
                               QStringLiteral("/procedures/") + it.value() + QStringLiteral(".sql")))
            faults << it.key() + QStringLiteral(": declared, but the embedded database has no such procedure");
    EXPECT_GT(checked, 0);
    faults.sort();
    EXPECT_TRUE(faults.isEmpty()) << "stand-in procedures not in the hospital's shape:\n"
                                  << faults.join(u'\n').toStdString();
}

// A hospital procedure whose arguments the shapes give is called with those, and no more: a server refuses a call
// with "too many arguments specified". The embedded stand-in takes the same, so the suite calls it as a server would.
TEST(ServerScripts, TheHospitalsProceduresAreGivenTheirOwnArgumentsAndNoMore) {
    const Shapes shapes = ReadShapes();
    ASSERT_TRUE(shapes.errors.isEmpty());
    ASSERT_TRUE(shapes.procedures.value(QStringLiteral("STATION..SP_ICU_SAVECHARGEPRINT")).takesDeclared);
    for (const Statement& s : StationStatements()) {
        const auto call = db::dialect::ParseProcedureCall(s.sql);
        if (!call || call->database.isEmpty()) continue;
        const QString key = Key(call->database, call->name);
        const ProcedureShape shape = shapes.procedures.value(key);
        if (!shape.takesDeclared) continue;
        // A statement the source builds in pieces may show fewer of its values here: only too many is a fault.
        EXPECT_LE(call->args.size(), size_t(shape.takes.size())) << s.where.toStdString() << ": " << s.sql.toStdString();
    }
}

// Behind the wire as on the embedded database: each declared procedure, called through the installed driver on the
// demo behind the stand-in server with its declared arguments, answers the declared columns, and a call with one
// argument more is refused in the server's words.
class ServerScriptsBehindTheWire : public QuellmarTest {};

TEST_F(ServerScriptsBehindTheWire, EveryProcedureTakesAndAnswersItsShapeThroughTheInstalledDriver) {
    const Shapes shapes = ReadShapes();
    ASSERT_TRUE(shapes.errors.isEmpty());
    DemoServer server(DataFolder());
    ASSERT_TRUE(server.Listener().Listening()) << "no port on the loopback";
    const std::unique_ptr<db::Connection> link = db::Connection::OpenServer(server.ConnectionString());
    db::Backend& wire = link->backend();
    QStringList faults;
    int called = 0;
    for (auto it = shapes.procedures.begin(); it != shapes.procedures.end(); ++it) {
        if (kStandInsBeingMended.contains(it.key())) continue;
        const QString name =
            it.key().section(QStringLiteral(".."), 0, 0) + QStringLiteral("..") + shapes.procedureNames.value(it.key());
        // Nulls of text, as a hospital's procedure takes them; where a stand-in's table keeps a column not null,
        // empty texts, and the server's day for the dates and times (an empty text is no date).
        QStringList marks;
        db::Params nulls, texts;
        for (const QString& argument : it->takes) {
            marks << QStringLiteral("?");
            nulls << db::Null<QString>();
            const bool when = argument.contains(QStringLiteral("DATE")) || argument.contains(QStringLiteral("TIME"));
            texts << (when ? QVariant(FixedNow()) : QVariant(QStringLiteral("")));
        }
        const auto call = [&](const QStringList& m) {
            return m.isEmpty() ? name : name + u' ' + m.join(QStringLiteral(", "));
        };
        std::vector<db::Recordset> answers;
        QString refusal;
        for (const db::Params& values : {nulls, texts}) {
            try {
                answers = wire.OpenResults(call(marks), values);
                refusal.clear();
                break;
            } catch (const db::Error& e) {
                refusal = e.Description();
            }
        }
        if (!refusal.isEmpty()) {
            faults << it.key() + QStringLiteral(": refused its own arguments: ") + refusal;
            continue;
        }
        ++called;
        QStringList columns;
        for (const db::Recordset& rs : answers)
            for (const QString& c : rs.FieldNames())
                columns << c.toUpper();
        using Answer = ProcedureShape::Answer;
        const QString shown = it.key() + QStringLiteral(": answers ") + columns.join(u' ');
        switch (it->answer) {
        case Answer::Nothing:
            if (!columns.isEmpty()) faults << shown + QStringLiteral(", the hospital's answers nothing");
            break;
        case Answer::Names: {
            QStringList sorted = columns, expected = it->names;
            sorted.sort();
            expected.sort();
            if (sorted != expected) faults << shown + QStringLiteral(", the hospital's answers ") + it->names.join(u' ');
            break;
        }
        case Answer::Positions: {
            const bool named = std::all_of(it->names.begin(), it->names.end(),
                                           [&](const QString& n) { return columns.contains(n); });
            if (columns.size() != it->count || !named)
                faults << shown + QStringLiteral(", the hospital's answers %1 columns ").arg(it->count) +
                              it->names.join(u' ');
            break;
        }
        case Answer::Rows:
            if (columns.isEmpty()) faults << shown + QStringLiteral(", the hospital's answers rows");
            break;
        case Answer::Undeclared: break;
        }
        marks << QStringLiteral("?");
        try {
            wire.OpenResults(call(marks), db::Params(marks.size(), db::Null<QString>()));
            faults << it.key() + QStringLiteral(": took one argument more than the hospital's takes");
        } catch (const db::Error& e) {
            if (!e.Description().contains(QStringLiteral("has too many arguments specified")))
                faults << it.key() + QStringLiteral(": one argument more was refused as ") + e.Description();
        }
    }
    EXPECT_GT(called, 0);
    faults.sort();
    EXPECT_TRUE(faults.isEmpty()) << "procedures not in the hospital's shape behind the wire:\n"
                                  << faults.join(u'\n').toStdString();
}

// Run from whichever database the IT staff happen to be in, a script makes its objects in its own database.
TEST(ServerScripts, EveryScriptSetsItsDatabaseFirst) {
    static const QRegularExpression use(QStringLiteral(R"(^\s*USE\s+(\w+)\s*$)"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression object(QStringLiteral(R"(\b(CREATE|ALTER|EXEC)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QDirIterator it(kFolder, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString text = Read(path);
        const QString database = QFileInfo(path).dir().dirName();
        const auto m = use.match(text);
        if (!m.hasMatch()) {
            ADD_FAILURE() << QDir(kFolder).relativeFilePath(path).toStdString() << " sets no database";
            continue;
        }
        EXPECT_EQ(m.captured(1).toUpper(), database) << QDir(kFolder).relativeFilePath(path).toStdString();
        // Only comments come before it.
        QString before = text.left(m.capturedStart());
        before.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
        EXPECT_FALSE(object.match(before).hasMatch())
            << QDir(kFolder).relativeFilePath(path).toStdString() << " makes an object before its USE";
    }
}

namespace {

} // namespace

// Every column and table the guide lists as the station's additions to the hospital's tables, and the function, is
// made by a script of database/server (a CREATE TABLE holding the column, or an ALTER TABLE … ADD of it), so that a
// hospital that runs the scripts has each of them.
TEST(ServerScripts, EveryListedAdditionIsMadeByAScript) {
    const Additions listed = ListedAdditions();
    ASSERT_TRUE(listed.columns.value(QStringLiteral("PATIENT_DATA..TBPATIENT")).contains(QStringLiteral("REFERRINGDR4")));
    ASSERT_TRUE(listed.columns.value(QStringLiteral("STATION..TBNURSEMAINTAINEDROOM")).contains(QStringLiteral("ROOMRATE")));
    ASSERT_TRUE(listed.tables.contains(QStringLiteral("BILLING..TBBILLREVOKEDHBPS")));
    const Columns scripted = FolderColumns(kFolder);
    const QSet<QString> made = FolderCreations(kFolder);
    QStringList missing;
    for (const QString& table : listed.tables)
        if (!made.contains(table)) missing << QStringLiteral("the table ") + table;
    for (auto it = listed.columns.begin(); it != listed.columns.end(); ++it)
        for (const QString& column : *it)
            if (!scripted.value(it.key()).contains(column)) missing << it.key() + u'.' + column;
    for (const QString& function : listed.functions)
        if (!made.contains(function)) missing << QStringLiteral("the function ") + function;
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "listed in docs/server.md as the station's additions, made by no script of "
                                      "database/server:\n"
                                   << missing.join(u'\n').toStdString();
}

// A table of the hospital's own is its own to make: the station's scripts make none that the shapes file gives as the
// hospital's, and the guide lists none of those as a table the station adds.
TEST(ServerScripts, NoScriptMakesATableTheHospitalKeeps) {
    const Shapes shapes = ReadShapes();
    ASSERT_TRUE(shapes.errors.isEmpty());
    const QSet<QString> made = FolderCreations(kFolder);
    const Additions listed = ListedAdditions();
    QStringList taken;
    for (auto it = shapes.tables.begin(); it != shapes.tables.end(); ++it) {
        if (made.contains(it.key())) taken << it.key() + QStringLiteral(" (made by a script)");
        if (listed.tables.contains(it.key())) taken << it.key() + QStringLiteral(" (listed as the station's)");
    }
    taken.sort();
    EXPECT_TRUE(taken.isEmpty()) << "the hospital's own tables, taken for the station's:\n"
                                 << taken.join(u'\n').toStdString();
}

// The hospital's own objects are its own to make and change: no script of the station creates, alters or drops a
// table, function or procedure the shapes file gives as the hospital's (it may add its listed columns to a table).
// Every function the station's statements and layouts call, and every function of the embedded database, is the
// hospital's or one the scripts make, so that a hospital knows before the first start what it must have.
TEST(ServerScripts, NoScriptTouchesAnObjectTheHospitalKeepsAndEveryFunctionCalledIsKnown) {
    const Shapes shapes = ReadShapes();
    ASSERT_TRUE(shapes.errors.isEmpty());
    ASSERT_TRUE(shapes.functions.contains(QStringLiteral("PATIENT_DATA..FN_GETOLDHOSPNUM")));
    QSet<QString> theirs = shapes.functions;
    for (auto it = shapes.tables.begin(); it != shapes.tables.end(); ++it)
        theirs.insert(it.key());
    for (auto it = shapes.procedures.begin(); it != shapes.procedures.end(); ++it)
        theirs.insert(it.key());
    static const QRegularExpression touched(
        QStringLiteral(R"(\b(CREATE|ALTER|DROP)\s+(TABLE|FUNCTION|PROCEDURE|PROC|VIEW|TRIGGER)\s+(?:dbo\.)?\[?(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList faults;
    for (const QString& database : kDatabases)
        for (QDirIterator it(kFolder + u'/' + database, {QStringLiteral("*.sql")}, QDir::Files); it.hasNext();) {
            const QString path = it.next();
            for (auto m = touched.globalMatch(Read(path)); m.hasNext();) {
                const auto found = m.next();
                const QString key = Key(database, found.captured(3));
                // An added column is a listed addition, checked on its own.
                if (found.captured(1).compare(QLatin1String("ALTER"), Qt::CaseInsensitive) == 0 &&
                    found.captured(2).compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0)
                    continue;
                if (theirs.contains(key))
                    faults << key + QStringLiteral(" (") + QDir(kFolder).relativeFilePath(path) + QStringLiteral(": ") +
                                  found.captured(0).simplified() + u')';
            }
        }
    const QSet<QString> made = FolderCreations(kFolder);
    static const QRegularExpression called(QStringLiteral(R"(\b(\w+)\s*\.\s*dbo\s*\.\s*(\w+)\s*\()"));
    for (const Statement& s : StationStatements())
        for (auto m = called.globalMatch(s.sql); m.hasNext();) {
            const auto found = m.next();
            if (!kDatabases.contains(found.captured(1).toUpper())) continue;
            const QString key = Key(found.captured(1), found.captured(2));
            if (!shapes.functions.contains(key) && !made.contains(key))
                faults << key + QStringLiteral(" (called by ") + s.where +
                              QStringLiteral(": neither the hospital's nor made by a script)");
        }
    for (const QString& database : kDatabases)
        for (QDirIterator it(kRoot + QStringLiteral("/database/") + database + QStringLiteral("/functions"),
                             {QStringLiteral("*.sql")}, QDir::Files);
             it.hasNext();) {
            const QString key = Key(database, QFileInfo(it.next()).completeBaseName());
            if (!shapes.functions.contains(key) && !made.contains(key))
                faults << key + QStringLiteral(" (the embedded database's: neither the hospital's nor made by a script)");
            if (shapes.functions.contains(key) && made.contains(key))
                faults << key + QStringLiteral(" (the hospital's, made by a script too)");
        }
    faults.removeDuplicates();
    faults.sort();
    EXPECT_TRUE(faults.isEmpty()) << "the hospital's own objects, touched or assumed by the station:\n"
                                  << faults.join(u'\n').toStdString();
}

namespace {

QStringList UnionParts(const QString& sql);

// The levels of a statement each reading its own tables: every subquery in parentheses is a level of its own, left
// out of the level around it, and every part of a UNION is one. An unqualified name belongs to a table of its own
// level, as SQL Server reads it.
QStringList Levels(const QString& sql) {
    QStringList levels;
    QString own;
    static const QRegularExpression select(QStringLiteral(R"(^\(\s*SELECT\b)"), QRegularExpression::CaseInsensitiveOption);
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            const qsizetype end = sql.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? sql.size() - 1 : end;
            own += sql.mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        if (c == u'(' && select.match(QStringView(sql).mid(i)).hasMatch()) {
            int depth = 0;
            qsizetype j = i;
            for (; j < sql.size(); ++j) {
                if (sql[j] == u'\'') {
                    const qsizetype end = sql.indexOf(u'\'', j + 1);
                    j = end < 0 ? sql.size() - 1 : end;
                } else if (sql[j] == u'(') {
                    ++depth;
                } else if (sql[j] == u')' && --depth == 0) {
                    break;
                }
            }
            levels << Levels(sql.mid(i + 1, j - i - 1));
            own += QStringLiteral("()");
            i = j;
            continue;
        }
        own += c;
    }
    for (const QString& part : UnionParts(own))
        levels << part;
    return levels;
}

// The components' and the layouts' statements. A component that picks its table at run time ("FROM %1 r", one of
// the table names its source spells whole) sends the statement once for each of them. A table of rows, each naming
// its table with its alias and then what it reads there ("BUILD_FILE..tbCoLabExam e", "e.LabExamName", …), is read
// row by row as a statement of that table.
std::vector<Statement> NeedersStatements() {
    static const QRegularExpression placeholder(QStringLiteral(R"(\b(?:FROM|JOIN|INTO|UPDATE)\s+(%\d))"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression whole(QStringLiteral(R"re("(\w+)\.\.(\w+)")re"));
    std::vector<Statement> statements;
    static const QRegularExpression row(QStringLiteral(R"((?:^|\s)(\w+)\.\.(\w+) (\w+) )"));
    static const QRegularExpression reading(QStringLiteral(R"(\b(?:SELECT|FROM|JOIN|INTO|UPDATE)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const Statement& s : StationStatements()) {
        if (!s.where.startsWith(QStringLiteral("src/components/")) && !s.where.startsWith(QStringLiteral("Reports/")))
            continue;
        if (!reading.match(s.sql).hasMatch()) {
            QList<QRegularExpressionMatch> rows;
            for (auto it = row.globalMatch(s.sql); it.hasNext();) {
                const auto m = it.next();
                if (kDatabases.contains(m.captured(1).toUpper())) rows << m;
            }
            for (qsizetype r = 0; r < rows.size(); ++r) {
                const qsizetype end = r + 1 < rows.size() ? rows[r + 1].capturedStart() : s.sql.size();
                const QString reads = s.sql.mid(rows[r].capturedEnd(), end - rows[r].capturedEnd());
                statements.push_back({s.where, QStringLiteral("SELECT ") + reads + QStringLiteral(" FROM ") +
                                                   rows[r].captured(1) + QStringLiteral("..") + rows[r].captured(2) +
                                                   u' ' + rows[r].captured(3)});
            }
            if (!rows.isEmpty()) continue;
        }
        const auto m = placeholder.match(s.sql);
        if (!m.hasMatch()) {
            statements.push_back(s);
            continue;
        }
        for (auto it = whole.globalMatch(Read(kRoot + u'/' + s.where)); it.hasNext();) {
            const auto name = it.next();
            if (!kDatabases.contains(name.captured(1).toUpper())) continue;
            QString sql = s.sql;
            statements.push_back(
                {s.where, sql.replace(m.captured(1), name.captured(1) + QStringLiteral("..") + name.captured(2))});
        }
    }
    // The tables the layouts share (shared/*.sql) are read as a part of each layout that names them.
    QDirIterator shared(kRoot + QStringLiteral("/Reports/shared"), {QStringLiteral("*.sql")}, QDir::Files);
    while (shared.hasNext()) {
        const QString path = shared.next();
        statements.push_back(
            {QDir(kRoot).relativeFilePath(path), Read(path).remove(QRegularExpression(QStringLiteral("--[^\\n]*")))});
    }
    return statements;
}

} // namespace

// What a component or a report layout reads beyond the hospital's tables as the shapes file gives them is listed
// there under it, so that a hospital checks it before the first start: every hospital table one of its statements
// names is given there or listed as its own, and every column of it is the hospital's own, made by the station's
// scripts, or listed under it. A listed need none of its statements names any more is no need.
TEST(ServerScripts, EveryTableAndColumnAComponentOrALayoutNeedsBeyondTheHospitalsOwnIsListed) {
    const Shapes shapes = ReadShapes();
    ASSERT_TRUE(shapes.errors.isEmpty()) << "unread lines of the hospital's table shapes:\n"
                                         << shapes.errors.join(u'\n').toStdString();
    const Needs needs = ReadNeeds();
    ASSERT_TRUE(needs.errors.isEmpty()) << "unread lines of the components' and layouts' needs:\n"
                                        << needs.errors.join(u'\n').toStdString();
    ASSERT_TRUE(needs.needs.contains(QStringLiteral("component src/components/clsResults.cpp")));
    const Columns scripted = FolderColumns(kFolder);
    const Columns embedded = FolderColumns(kRoot + QStringLiteral("/database"));
    QSet<QString> made = FolderCreations(kFolder); // with the views the scripts make
    static const QRegularExpression view(QStringLiteral(R"(CREATE\s+VIEW\s+(?:dbo\.)?\[?(\w+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString& database : kDatabases)
        for (QDirIterator it(kFolder + u'/' + database, {QStringLiteral("*.sql")}, QDir::Files); it.hasNext();)
            for (auto m = view.globalMatch(Read(it.next())); m.hasNext();)
                made.insert(Key(database, m.next().captured(1)));
    QSet<QString> anyColumn;
    for (const QSet<QString>& columns : embedded)
        anyColumn += columns;
    QSet<QString> unlisted; // "component …: DB..TABLE[.COLUMN]"
    QSet<QString> claimed;  // "component …: DB..TABLE" listed as its own, though the file gives the table
    QMap<QString, QMap<QString, QSet<QString>>> seen; // the tables each names, with the words of those statements
    for (const Statement& s : NeedersStatements()) {
        const QString needer = NeederOf(s.where);
        if (needer.isEmpty()) continue;
        const QMap<QString, QSet<QString>> listed = needs.needs.value(needer);
        const std::vector<TableUse> uses = TablesNamed(s.sql);
        for (const TableUse& use : uses) {
            if (made.contains(use.key)) continue; // the station's own table, made by its scripts
            const auto shape = shapes.tables.constFind(use.key);
            const bool hospitals = (shape != shapes.tables.cend() && shape->named) || needs.given.contains(use.key);
            const QSet<QString> theirs =
                (shape != shapes.tables.cend() ? shape->columns : QSet<QString>()) + needs.given.value(use.key);
            const bool its = needs.owns.value(needer).contains(use.key);
            // A listed column stays a need while a statement naming the table names it, however qualified.
            static const QRegularExpression word(QStringLiteral(R"(\b(\w+)\b)"));
            for (auto it = word.globalMatch(s.sql); it.hasNext();)
                seen[needer][use.key].insert(it.next().captured(1).toUpper());
            if (hospitals && its) claimed.insert(needer + QStringLiteral(": ") + use.key);
            if (!hospitals && !listed.contains(use.key)) unlisted.insert(needer + QStringLiteral(": ") + use.key);
            QSet<QString> columns = ColumnsNamed(s.sql, use, static_cast<int>(uses.size()), {});
            if (uses.size() == 1)
                columns += ColumnWords(s.sql, anyColumn);
            else
                columns += UnqualifiedColumns(s.sql, use.key, uses, embedded);
            // A name left unqualified is of the tables of its own level: a subquery's, a UNION part's (a statement
            // of named levels of its own, WITH, is left to the reading above).
            static const QRegularExpression with(QStringLiteral(R"(^\s*WITH\b)"), QRegularExpression::CaseInsensitiveOption);
            for (QString level : with.match(s.sql).hasMatch() ? QStringList() : Levels(s.sql)) {
                level.remove(QRegularExpression(QStringLiteral(R"(@\w+)"))); // a layout's parameters
                const std::vector<TableUse> own = TablesNamed(level);
                if (std::none_of(own.begin(), own.end(), [&](const TableUse& u) { return u.key == use.key; })) continue;
                columns += UnqualifiedColumns(level, use.key, own, embedded);
            }
            columns += ColumnsSet(s.sql, use.key);
            for (const QString& c : columns) {
                // Of a hospital table whose columns the file does not give, only the listed needs are known.
                if (!hospitals && !its) continue;
                if (c.isEmpty() || theirs.contains(c) || scripted.value(use.key).contains(c)) // its scripts add it
                    continue;
                if (!listed.value(use.key).contains(c))
                    unlisted.insert(needer + QStringLiteral(": ") + use.key + u'.' + c);
            }
        }
    }
    QStringList list(unlisted.begin(), unlisted.end());
    list.sort();
    EXPECT_TRUE(list.isEmpty()) << "named by a component or a layout, neither the hospital's own in "
                                   "database/hospital-table-shapes.txt nor listed there as its need:\n"
                                << list.join(u'\n').toStdString();
    QStringList owned(claimed.begin(), claimed.end());
    owned.sort();
    EXPECT_TRUE(owned.isEmpty()) << "listed as a component's or a layout's own table, given as the hospital's:\n"
                                 << owned.join(u'\n').toStdString();
    QStringList stale;
    for (auto needer = needs.needs.begin(); needer != needs.needs.end(); ++needer)
        for (auto table = needer->begin(); table != needer->end(); ++table) {
            if (!seen.value(needer.key()).contains(table.key())) {
                stale << needer.key() + QStringLiteral(": ") + table.key();
                continue;
            }
            for (const QString& c : *table)
                if (!seen.value(needer.key()).value(table.key()).contains(c))
                    stale << needer.key() + QStringLiteral(": ") + table.key() + u'.' + c;
        }
    stale.sort();
    EXPECT_TRUE(stale.isEmpty()) << "listed as a component's or a layout's need, named by none of its statements:\n"
                                 << stale.join(u'\n').toStdString();
}

namespace {

// The statements of a UNION each name their own tables: read apart, a column of one is not hidden by the other's.
QStringList UnionParts(const QString& sql) {
    static const QRegularExpression unionWord(QStringLiteral(R"(\bUNION(?:\s+ALL)?\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    return sql.split(unionWord);
}

// Sources that still read a component's need themselves; drop a name once it asks the component or is listed as one.
const QStringList kComponentNeedReadersBeingMended = {};

bool ListedForIt(const QString& where, const QString& table, const QString& column) {
    static const Needs needs = ReadNeeds();
    const bool component = where.startsWith(QStringLiteral("src/components/"));
    if (component || where.startsWith(QStringLiteral("Reports/")))
        return needs.given.value(table).contains(column) ||
               needs.needs.value((component ? QStringLiteral("component ") : QStringLiteral("layout ")) + where)
                   .value(table)
                   .contains(column);
    if (!kComponentNeedReadersBeingMended.contains(where)) return false;
    for (auto needer = needs.needs.begin(); needer != needs.needs.end(); ++needer)
        if (needer.key().startsWith(QStringLiteral("component ")) && needer->value(table).contains(column)) return true;
    return false;
}

} // namespace

// A column the shapes file lists only as a component's need (the hospital's own tables do not give it and no script
// of the station makes it) is that component's to read: a window that shows or guards it asks the component, so that
// a hospital whose own component keeps it elsewhere has nothing else to mend.
TEST(ServerScripts, WhatOnlyAComponentNeedsIsNamedByThatComponentAlone) {
    const Shapes shapes = ReadShapes();
    const Needs needs = ReadNeeds();
    ASSERT_TRUE(shapes.errors.isEmpty());
    ASSERT_TRUE(needs.errors.isEmpty());
    const Columns scripted = FolderColumns(kFolder);
    const Columns embedded = FolderColumns(kRoot + QStringLiteral("/database"));
    QMap<QString, QSet<QString>> componentsOnly; // "DB..TABLE" -> upper-cased columns
    for (auto needer = needs.needs.begin(); needer != needs.needs.end(); ++needer) {
        if (!needer.key().startsWith(QStringLiteral("component "))) continue;
        for (auto table = needer->begin(); table != needer->end(); ++table) {
            if (needs.owns.value(needer.key()).contains(table.key())) continue;
            for (const QString& c : *table)
                if (!shapes.tables.value(table.key()).columns.contains(c) &&
                    !needs.given.value(table.key()).contains(c) && !scripted.value(table.key()).contains(c))
                    componentsOnly[table.key()].insert(c);
        }
    }
    ASSERT_FALSE(componentsOnly.isEmpty());
    QSet<QString> named; // "DB..TABLE.COLUMN (where)"
    for (const Statement& s : StationStatements()) {
        if (s.where.startsWith(QStringLiteral("src/components/")) || s.where.startsWith(QStringLiteral("Reports/")) ||
            kComponentNeedReadersBeingMended.contains(s.where))
            continue;
        for (const QString& part : UnionParts(s.sql)) {
            const std::vector<TableUse> uses = TablesNamed(part);
            for (const TableUse& use : uses) {
                const QSet<QString> only = componentsOnly.value(use.key);
                if (only.isEmpty()) continue;
                QSet<QString> columns = ColumnsNamed(part, use, static_cast<int>(uses.size()), {});
                columns += uses.size() == 1 ? ColumnWords(part, embedded.value(use.key))
                                            : UnqualifiedColumns(part, use.key, uses, embedded);
                columns += ColumnsSet(part, use.key);
                for (const QString& c : columns)
                    if (only.contains(c)) named.insert(use.key + u'.' + c + QStringLiteral(" (") + s.where + u')');
            }
        }
    }
    QStringList list(named.begin(), named.end());
    list.sort();
    EXPECT_TRUE(list.isEmpty()) << "named outside the components, though only a component's need:\n"
                                << list.join(u'\n').toStdString();
    // A table the hospital is not known to keep, which a component or a layout needs as its own, is theirs alone:
    // a window reads what it holds through them.
    QSet<QString> theirsAlone;
    for (auto needer = needs.owns.begin(); needer != needs.owns.end(); ++needer)
        for (const QString& table : *needer)
            if (!shapes.tables.contains(table) && !needs.given.contains(table) && !scripted.contains(table))
                theirsAlone.insert(table);
    ASSERT_TRUE(theirsAlone.contains(QStringLiteral("PATIENT_DATA..TBMASTER")));
    QSet<QString> read; // "DB..TABLE (where)"
    for (const Statement& s : StationStatements()) {
        if (s.where.startsWith(QStringLiteral("src/components/")) || s.where.startsWith(QStringLiteral("Reports/")))
            continue;
        for (const TableUse& use : TablesNamed(s.sql))
            if (theirsAlone.contains(use.key)) read.insert(use.key + QStringLiteral(" (") + s.where + u')');
    }
    QStringList reads(read.begin(), read.end());
    reads.sort();
    EXPECT_TRUE(reads.isEmpty()) << "named outside the components and the layouts, though their own table:\n"
                                 << reads.join(u'\n').toStdString();
}

// Where the guide names the columns of the tables the scripts extend as the hospital's own, it names none that the
// shapes file counts as a component's or a layout's need: a hospital checks those before the first start, and the
// guide must not tell it they are already its own.
TEST(ServerScripts, TheGuideCallsNoComponentsOrLayoutsNeedTheHospitalsOwn) {
    const Shapes shapes = ReadShapes();
    const Needs needs = ReadNeeds();
    ASSERT_TRUE(needs.errors.isEmpty());
    const QString guide = Read(kRoot + QStringLiteral("/docs/server.md"));
    const QString opening = QStringLiteral("The scripts add columns to ");
    const qsizetype start = guide.indexOf(opening);
    ASSERT_GE(start, 0);
    const qsizetype end = guide.indexOf(QStringLiteral("\n\n"), start);
    const QString paragraph = guide.mid(start, end < 0 ? -1 : end - start);
    static const QRegularExpression named(QStringLiteral(R"(`(\w+)\.\.(\w+)\.(\w+)`)"));
    QStringList called;
    int columns = 0;
    for (auto it = named.globalMatch(paragraph); it.hasNext();) {
        const auto m = it.next();
        ++columns;
        const QString table = Key(m.captured(1), m.captured(2));
        const QString column = m.captured(3).toUpper();
        if (shapes.tables.value(table).columns.contains(column) || needs.given.value(table).contains(column)) continue;
        for (auto needer = needs.needs.begin(); needer != needs.needs.end(); ++needer)
            if (needer->value(table).contains(column)) {
                called << table + u'.' + column + QStringLiteral(" (") + needer.key() + u')';
                break;
            }
    }
    ASSERT_GT(columns, 0) << "the guide names no column of the tables the scripts extend";
    called.sort();
    EXPECT_TRUE(called.isEmpty()) << "named in docs/server.md as the hospital's own, listed as a need in "
                                     "database/hospital-table-shapes.txt:\n"
                                  << called.join(u'\n').toStdString();
}

#include "platform/db/EmbeddedDatabase.h"
#include "platform/db/PrivateFiles.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "ScriptsFingerprint.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <dirent.h>
#include <mutex>
#include <sqlite3.h>
#include <string_view>
#include <unistd.h>

namespace db::embedded {

namespace {

// Raised when the way the scripts are loaded changes, so built folders are renewed.
constexpr const char* kLoaderVersion = "5";

class RawDb {
    static Error::Cause CauseOf(int rc) {
        switch (rc & 0xff) {
        case SQLITE_FULL: return Error::Cause::DiskFull;
        case SQLITE_READONLY: return Error::Cause::ReadOnly;
        default: return Error::Cause::Other;
        }
    }

public:
    RawDb(const QString& path, const QString& database) : database_(database) {
        PrepareEngine();
        if (sqlite3_open_v2(path.toUtf8().constData(), &h_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            throw Error(QStringLiteral("The database file %1 cannot be created: %2")
                            .arg(path, QString::fromUtf8(sqlite3_errmsg(h_))));
        RegisterFunctions(h_, [this] { return database_; });
        Exec(QStringLiteral("PRAGMA journal_mode = DELETE"), path);
    }
    ~RawDb() { sqlite3_close(h_); }
    void SetDatabase(const QString& d) { database_ = d; }
    void Exec(const QString& sql, const QString& where) {
        char* err = nullptr;
        if (const int rc = sqlite3_exec(h_, sql.toUtf8().constData(), nullptr, nullptr, &err); rc != SQLITE_OK) {
            const QString why = QString::fromUtf8(err ? err : sqlite3_errmsg(h_));
            sqlite3_free(err);
            throw Error(QStringLiteral("%1: %2").arg(where, why), CauseOf(rc));
        }
    }
    // One row of the catalogue, its values bound.
    void Insert(const char* sql, const QVariantList& values, const QString& where) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(h_, sql, -1, &st, nullptr);
        for (int i = 0; rc == SQLITE_OK && i < values.size(); ++i) {
            if (values[i].typeId() == QMetaType::Int) {
                rc = sqlite3_bind_int(st, i + 1, values[i].toInt());
            } else if (values[i].typeId() == QMetaType::QString && values[i].toString().isNull()) {
                rc = sqlite3_bind_null(st, i + 1);
            } else {
                const QByteArray b = values[i].toString().toUtf8();
                rc = sqlite3_bind_text(st, i + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(h_);
        const QString why = QString::fromUtf8(sqlite3_errmsg(h_));
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) throw Error(QStringLiteral("%1: %2").arg(where, why), CauseOf(rc));
    }

private:
    sqlite3* h_ = nullptr;
    QString database_;
};

QString ReadScript(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("The script %1 cannot be read.").arg(path));
    return QString::fromUtf8(f.readAll());
}

// The .sql files of a database's sub-folder (procedures, functions), in name order.
QStringList ScriptFiles(const QString& databaseDir, const QString& sub) {
    const QDir dir(QDir(databaseDir).filePath(sub));
    QStringList paths;
    for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        paths << dir.filePath(file);
    return paths;
}

// The script folder of a database, matched without regard to case.
QString ScriptDir(const QString& root, const QString& database) {
    const QDir dir(root);
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.compare(database, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

const char* kCatalogue = R"(
CREATE TABLE catalogue_info (key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE catalogue_procedures (
    database_name TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE, body TEXT NOT NULL,
    PRIMARY KEY (database_name, name));
-- Scalar functions: the body is one SELECT whose first column of the first row is the value.
CREATE TABLE catalogue_functions (
    database_name TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE, parameters TEXT NOT NULL,
    body TEXT NOT NULL, PRIMARY KEY (database_name, name));
CREATE TABLE catalogue_parameters (
    database_name TEXT NOT NULL COLLATE NOCASE, procedure_name TEXT NOT NULL COLLATE NOCASE,
    ordinal_position INTEGER NOT NULL, parameter_name TEXT NOT NULL,
    default_value TEXT, -- the header's default as written ("NULL", "'ICU'", "0"); NULL when the argument is required
    PRIMARY KEY (database_name, procedure_name, ordinal_position));
-- What the server's catalogue views show of the current database.
CREATE VIEW sys_procedures AS
    SELECT name, database_name FROM catalogue_procedures WHERE database_name = DB_NAME();
CREATE VIEW information_schema_parameters AS
    SELECT database_name AS specific_catalog, 'dbo' AS specific_schema, procedure_name AS specific_name,
           ordinal_position, parameter_name
    FROM catalogue_parameters WHERE database_name = DB_NAME();
)";

struct ParsedProcedure {
    QString name;
    QStringList parameters;
    QStringList defaults; // per parameter: the default as written, or a null string when there is none
    QString body;
};

// The header's parameters, split at the commas outside brackets and quotes: "@A, @B varchar(10) = 'x, y'".
void ParseParameters(const QString& header, ParsedProcedure& p, const QString& path) {
    QStringList pieces;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (const QChar c : header) {
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u'(') ++depth;
        if (!quoted && c == u')') --depth;
        if (!quoted && depth == 0 && c == u',') {
            pieces << current;
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty()) pieces << current;
    static const QRegularExpression param(QStringLiteral(R"(^\s*(@\w+)[^=]*(?:=\s*(.*?))?\s*(?:\bOUT(?:PUT)?\b)?\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    for (const QString& piece : pieces) {
        const auto m = param.match(piece);
        if (!m.hasMatch())
            throw Error(QStringLiteral("%1: the parameter \"%2\" is not \"@Name\" or \"@Name = default\".")
                            .arg(path, piece.trimmed()));
        p.parameters << m.captured(1);
        p.defaults << (m.capturedLength(2) > 0 ? m.captured(2).trimmed() : QString());
    }
}

// "CREATE PROCEDURE name @A, @B AS body" (or FUNCTION for a scalar function).
ParsedProcedure ParseProcedure(const QString& text, const QString& path, const char* kind = "PROC(?:EDURE)?") {
    const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:--[^\n]*\n\s*)*CREATE\s+%1\s+([\w.\[\]]+)(.*?)\bAS\b(.*)$)").arg(QLatin1String(kind)),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        throw Error(QStringLiteral("%1: a procedure or function file begins with CREATE PROCEDURE (or FUNCTION) "
                                   "name @Param, ... AS")
                        .arg(path));
    ParsedProcedure p;
    p.name = m.captured(1).split(u'.', Qt::SkipEmptyParts).last().remove(u'[').remove(u']');
    ParseParameters(m.captured(2), p, path);
    p.body = m.captured(3).trimmed();
    return p;
}

// The script's pieces the column rewriting looks at: words, one-character marks, literals and quoted names, and the
// rest (blanks and comments).
struct Token {
    enum Kind { Word, Mark, Literal, Other } kind;
    qsizetype from;
    qsizetype to;
};

std::vector<Token> Tokens(const QString& s) {
    std::vector<Token> out;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        qsizetype j = i + 1;
        Token::Kind kind = Token::Other;
        if (c == u'-' && j < n && s[j] == u'-') {
            while (j < n && s[j] != u'\n') ++j;
        } else if (c == u'/' && j < n && s[j] == u'*') {
            j = s.indexOf(QStringLiteral("*/"), j + 1);
            j = j < 0 ? n : j + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            kind = Token::Literal;
            for (; j < n; ++j)
                if (s[j] == close) {
                    if (close != u']' && j + 1 < n && s[j + 1] == close) { // a doubled quote stays inside
                        ++j;
                        continue;
                    }
                    ++j;
                    break;
                }
        } else if (c.isLetterOrNumber() || c == u'_') {
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_')) ++j;
            kind = Token::Word;
        } else if (c.isSpace()) {
            while (j < n && s[j].isSpace()) ++j;
        } else {
            kind = Token::Mark;
        }
        out.push_back({kind, i, j});
        i = j;
    }
    return out;
}

bool IsColumnConstraint(const QString& word) {
    static const QStringList words{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("NOT"),
                                   QStringLiteral("NULL"),       QStringLiteral("UNIQUE"),  QStringLiteral("CHECK"),
                                   QStringLiteral("DEFAULT"),    QStringLiteral("COLLATE"), QStringLiteral("REFERENCES"),
                                   QStringLiteral("GENERATED"),  QStringLiteral("AS")};
    return words.contains(word, Qt::CaseInsensitive);
}

// What the server's type of a column becomes in the embedded table: text keeps its type and takes the server's
// collation, money and decimals become REAL, anything else stays.
enum class ColumnKind { Text, Fraction, Other };

ColumnKind KindOf(const QString& type) {
    static const QRegularExpression fraction(
        QStringLiteral(R"(^(SMALLMONEY|MONEY|FLOAT|REAL|DOUBLE( PRECISION)?|(DECIMAL|NUMERIC)\s*\(\s*\d+\s*,\s*0*[1-9]\d*\s*\))$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString upper = type.toUpper();
    // SQLite's own rule: a type naming INT is a whole number before anything else.
    if (upper.contains(QLatin1String("INT"))) return ColumnKind::Other;
    if (upper.contains(QLatin1String("CHAR")) || upper.contains(QLatin1String("TEXT")) ||
        upper.contains(QLatin1String("CLOB")))
        return ColumnKind::Text;
    return fraction.match(type.simplified()).hasMatch() ? ColumnKind::Fraction : ColumnKind::Other;
}

// One column definition, tokens [from, to) of the script: its type and collation given the server's behaviour.
void RewriteColumn(const QString& s, const std::vector<Token>& t, size_t from, size_t to, QString& out,
                   qsizetype& copied) {
    auto word = [&](size_t i) { return t[i].kind == Token::Word ? s.mid(t[i].from, t[i].to - t[i].from) : QString(); };
    size_t i = from;
    while (i < to && t[i].kind == Token::Other) ++i;
    if (i >= to) return;
    const QString first = word(i);
    static const QStringList tableConstraints{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                              QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                              QStringLiteral("FOREIGN")};
    if (tableConstraints.contains(first, Qt::CaseInsensitive)) return;
    ++i; // the column's name
    // The type: its words and a "(n)" or "(p, s)" after them, up to the first constraint.
    size_t typeFrom = to, typeTo = to;
    for (size_t k = i; k < to; ++k) {
        if (t[k].kind == Token::Other) continue;
        if (t[k].kind == Token::Word && IsColumnConstraint(word(k))) break;
        if (t[k].kind == Token::Literal || (t[k].kind == Token::Mark && s[t[k].from] != u'(')) break;
        if (typeFrom == to) typeFrom = k;
        if (t[k].kind == Token::Mark) { // the type's size: to its closing bracket
            while (k < to && !(t[k].kind == Token::Mark && s[t[k].from] == u')')) ++k;
            if (k == to) break;
        }
        typeTo = k + 1;
    }
    if (typeFrom == to) return; // no type: the column takes any value, as written
    const QString type = s.mid(t[typeFrom].from, t[typeTo - 1].to - t[typeFrom].from);
    const ColumnKind kind = KindOf(type);
    if (kind == ColumnKind::Fraction) {
        out += s.mid(copied, t[typeFrom].from - copied) + QStringLiteral("REAL");
        copied = t[typeTo - 1].to;
        return;
    }
    if (kind != ColumnKind::Text) return;
    for (size_t k = typeTo; k < to; ++k) {
        if (t[k].kind != Token::Word || word(k).compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) != 0) continue;
        size_t name = k + 1;
        while (name < to && t[name].kind == Token::Other) ++name;
        if (name == to) return;
        out += s.mid(copied, t[name].from - copied) + QLatin1String(kServerCollation);
        copied = t[name].to;
        return;
    }
    // No COLLATE of its own: after the definition's last word or bracket, before any blank or comment that follows.
    size_t last = to - 1;
    while (last > typeFrom && t[last].kind == Token::Other) --last;
    out += s.mid(copied, t[last].to - copied) + QStringLiteral(" COLLATE ") + QLatin1String(kServerCollation);
    copied = t[last].to;
}

} // namespace

QString WithServerColumns(const QString& s) {
    const std::vector<Token> t = Tokens(s);
    auto is = [&](size_t i, const char* w) {
        return i < t.size() && t[i].kind == Token::Word &&
               QStringView(s).mid(t[i].from, t[i].to - t[i].from).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    auto next = [&](size_t i) { // the next word or mark after i
        for (++i; i < t.size() && t[i].kind == Token::Other;) ++i;
        return i;
    };
    auto isMark = [&](size_t i, char16_t m) { return i < t.size() && t[i].kind == Token::Mark && s[t[i].from] == m; };
    QString out;
    qsizetype copied = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (is(i, "ALTER") && is(next(i), "TABLE")) { // "ALTER TABLE name ADD [COLUMN] definition;"
            size_t k = next(next(i));
            while (k < t.size() && !is(k, "ADD") && !isMark(k, u';')) k = next(k);
            if (!is(k, "ADD")) continue;
            k = next(k);
            if (is(k, "COLUMN")) k = next(k);
            size_t end = k;
            while (end < t.size() && !isMark(end, u';')) ++end;
            RewriteColumn(s, t, k, end, out, copied);
            i = end;
            continue;
        }
        if (!is(i, "CREATE")) continue;
        size_t k = next(i);
        if (is(k, "TEMP") || is(k, "TEMPORARY")) k = next(k);
        if (!is(k, "TABLE")) continue;
        k = next(k);
        if (is(k, "IF")) k = next(next(next(k)));
        // The table's name, perhaps with its schema, then its columns in brackets (not "AS SELECT").
        while (k < t.size() && !isMark(k, u'(') && !is(k, "AS") && !isMark(k, u';')) k = next(k);
        if (!isMark(k, u'(')) continue;
        int depth = 0;
        size_t columnFrom = k + 1;
        for (size_t j = k; j < t.size(); ++j) {
            if (t[j].kind != Token::Mark) continue;
            const QChar m = s[t[j].from];
            if (m == u'(') ++depth;
            else if (m == u')') --depth;
            if ((m == u',' && depth == 1) || depth == 0) {
                RewriteColumn(s, t, columnFrom, j, out, copied);
                columnFrom = j + 1;
            }
            if (depth == 0) {
                i = j;
                break;
            }
        }
    }
    return out + s.mid(copied);
}

const std::vector<DatabaseFile>& Files() {
    static const std::vector<DatabaseFile> files{
        {QStringLiteral("main"), QStringLiteral("STATION.db"), {QStringLiteral("STATION")}},
        {QStringLiteral("PATIENT_DATA"), QStringLiteral("PATIENT_DATA.db"), {QStringLiteral("PATIENT_DATA")}},
        {QStringLiteral("BUILD_FILE"), QStringLiteral("BUILD_FILE.db"), {QStringLiteral("BUILD_FILE")}},
        {QStringLiteral("INVENTORY"), QStringLiteral("INVENTORY.db"), {QStringLiteral("INVENTORY")}},
        {QStringLiteral("BILLING"), QStringLiteral("BILLING.db"), {QStringLiteral("BILLING")}},
        {QStringLiteral("LABORATORY"), QStringLiteral("LABORATORY.db"), {QStringLiteral("LABORATORY")}},
        {QStringLiteral("RADIOLOGY"), QStringLiteral("RADIOLOGY.db"), {QStringLiteral("RADIOLOGY")}},
        {QStringLiteral("MEDICARE"), QStringLiteral("MEDICARE.db"), {QStringLiteral("MEDICARE")}},
        {QStringLiteral("SCHEDULE"), QStringLiteral("SCHEDULE.db"), {QStringLiteral("SCHEDULE")}},
        {QStringLiteral("HEMODIALYSIS"), QStringLiteral("HEMODIALYSIS.db"), {QStringLiteral("HEMODIALYSIS")}},
        {QStringLiteral("OTHERS"), QStringLiteral("OTHERS.db"),
         {QStringLiteral("PASSWORD"), QStringLiteral("CARDIO"), QStringLiteral("CAPD")}},
    };
    return files;
}

void PrepareEngine() {
    static const bool prepared = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); // refused, and harmless, once the engine has started
        return true;
    }();
    Q_UNUSED(prepared);
}

QString SchemaOf(const QString& database) {
    for (const auto& f : Files())
        for (const auto& d : f.databases)
            if (d.compare(database, Qt::CaseInsensitive) == 0) return f.schema;
    return {};
}

QString Fingerprint(const QString& scriptRoot) {
    // The scripts the program carries were fingerprinted by its build.
    if (scriptRoot == QLatin1String(":/database"))
        return QLatin1String(kLoaderVersion) + u'-' + QLatin1String(QUELLMAR_SCRIPTS_FINGERPRINT);
    QStringList paths;
    for (QDirIterator it(scriptRoot, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        paths << it.next();
    paths.sort();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray(kLoaderVersion));
    for (const QString& p : paths) {
        hash.addData(QDir(scriptRoot).relativeFilePath(p).toUtf8());
        QFile f(p);
        if (f.open(QIODevice::ReadOnly)) hash.addData(f.readAll());
    }
    return QString::fromLatin1(hash.result().toHex());
}

void Build(const QString& folder, const QString& scriptRoot) {
    const QString target = QDir(folder).absolutePath();
    const QString work = target + QStringLiteral(".building");
    QDir(work).removeRecursively();
    if (!MakePrivateFolder(work)) throw Error(QStringLiteral("The data folder %1 cannot be created.").arg(work));
    // A build that fails (a full disk) leaves no half-built folder behind to fill the disk further.
    struct RemoveUnfinished {
        QString work;
        ~RemoveUnfinished() { QDir(work).removeRecursively(); }
    } unfinished{work};

    // Tables and demo rows: each file on a connection of its own, so a script's
    // bare table names land in its own database.
    for (const auto& f : Files()) {
        RawDb raw(QDir(work).filePath(f.file), f.databases.first());
        // Every file gets its header, even one whose databases have no tables yet: an empty file is damage.
        raw.Exec(QStringLiteral("PRAGMA user_version = 1"), f.file);
        for (const QString& database : f.databases) {
            raw.SetDatabase(database);
            const QString dir = ScriptDir(scriptRoot, database);
            if (dir.isEmpty()) continue;
            // schema.sql, then schema-<topic>.sql in name order, then the demo rows likewise.
            for (const char* kind : {"schema", "demo"}) {
                QStringList scripts = QDir(dir).entryList({QLatin1String(kind) + QStringLiteral("*.sql")}, QDir::Files);
                const QString first = QLatin1String(kind) + QStringLiteral(".sql");
                std::sort(scripts.begin(), scripts.end(), [&first](const QString& a, const QString& b) {
                    if ((a == first) != (b == first)) return a == first;
                    return a < b;
                });
                for (const QString& script : scripts) {
                    const QString path = QDir(dir).filePath(script);
                    const QString text = ReadScript(path);
                    raw.Exec(QStringLiteral("BEGIN;") + (kind == std::string_view("schema") ? WithServerColumns(text) : text) +
                                 QStringLiteral("\n;COMMIT;"),
                             path);
                }
            }
        }
    }

    // The procedure catalogue lives in the station's file.
    {
        RawDb station(QDir(work).filePath(Files().front().file), QStringLiteral("STATION"));
        station.Exec(QString::fromUtf8(kCatalogue), QStringLiteral("catalogue"));
        station.Exec(QStringLiteral("BEGIN"), QStringLiteral("catalogue"));
        for (const auto& f : Files()) {
            for (const QString& database : f.databases) {
                const QString dir = ScriptDir(scriptRoot, database);
                if (dir.isEmpty()) continue;
                for (const QString& path : ScriptFiles(dir, QStringLiteral("procedures"))) {
                    const ParsedProcedure p = ParseProcedure(ReadScript(path), path);
                    station.Insert("INSERT INTO catalogue_procedures (database_name, name, body) VALUES (?, ?, ?)",
                                   {database, p.name, p.body}, path);
                    for (int i = 0; i < p.parameters.size(); ++i)
                        station.Insert("INSERT INTO catalogue_parameters (database_name, procedure_name, "
                                       "ordinal_position, parameter_name, default_value) VALUES (?, ?, ?, ?, ?)",
                                       {database, p.name, i + 1, p.parameters[i], p.defaults[i]}, path);
                }
                for (const QString& path : ScriptFiles(dir, QStringLiteral("functions"))) {
                    const ParsedProcedure fn = ParseProcedure(ReadScript(path), path, "FUNCTION");
                    station.Insert("INSERT INTO catalogue_functions (database_name, name, parameters, body) "
                                   "VALUES (?, ?, ?, ?)",
                                   {database, fn.name, fn.parameters.join(u','), fn.body}, path);
                }
            }
        }
        station.Exec(QStringLiteral("INSERT INTO catalogue_info VALUES ('fingerprint', '%1'); COMMIT;")
                         .arg(Fingerprint(scriptRoot)),
                     QStringLiteral("catalogue"));
    }

    // The files were made by the account's umask; patients' records are for this account alone.
    KeepTreePrivate(work);
    QDir(target).removeRecursively();
    if (!QDir().rename(work, target))
        throw Error(QStringLiteral("The data folder %1 cannot be put in place.").arg(target));
}

QString BuiltFingerprint(const QString& folder) {
    const QString path = QDir(folder).filePath(Files().front().file);
    if (!QFileInfo::exists(path)) return {};
    sqlite3* h = nullptr;
    QString fp;
    PrepareEngine();
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT value FROM catalogue_info WHERE key = 'fingerprint'", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            fp = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return fp;
}

namespace {
// A folder this account may list and enter. One it may not (another account's, or shut to everyone) lists as empty
// through QDir, and must never be taken for an empty folder to build over.
bool CanList(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    DIR* dir = ::opendir(name.constData());
    if (!dir) return false;
    ::closedir(dir);
    return ::access(name.constData(), X_OK) == 0;
}

QString UnreadableFolder(const QString& folder) {
    return QStringLiteral("The hospital data folder %1 belongs to another account or cannot be read by this user.")
        .arg(QDir::toNativeSeparators(folder));
}
} // namespace

void EnsureDemo(const QString& folder) {
    // Nothing is built, moved or removed over a folder that is there but cannot be read: it is named instead.
    if (QFileInfo(folder).isDir() && !CanList(folder)) throw Error(UnreadableFolder(folder));
    // The program's own data folder, the demo hospital and the copies kept beside it are this account's alone; a
    // folder made by an earlier version, with the umask's rights, is tightened here.
    const QString home = QFileInfo(QDir(folder).absolutePath()).path();
    MakePrivateFolder(home);
    const QString name = QFileInfo(QDir(folder).absolutePath()).fileName();
    for (const QString& kept : QDir(home).entryList({name + QStringLiteral(".old-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        KeepTreePrivate(QDir(home).filePath(kept));
    KeepTreePrivate(folder);
    const QDir dir(folder);
    const bool empty = !dir.exists() || dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (!empty) {
        const QString built = BuiltFingerprint(folder);
        // A folder we cannot read is left alone: opening it names the damaged file. So is one its owner made
        // read-only: opening it says it cannot be written, and where.
        Error::Cause cause = Error::Cause::Other;
        ProblemWith(folder, &cause);
        if (built.isEmpty() || built == Fingerprint() || cause == Error::Cause::ReadOnly) return;
        const QString kept = QDir(folder).absolutePath() + QStringLiteral(".old-") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (!QDir().rename(folder, kept))
            throw Error(QStringLiteral("The old demo database %1 cannot be moved aside.").arg(folder));
    }
    Build(folder);
}

namespace {
WriteProbe& Probe() {
    static WriteProbe probe;
    return probe;
}

bool TakesWrites(const QString& path) {
    if (Probe()) return Probe()(path);
    const QFileInfo fi(path);
    if (!fi.isWritable()) return false;
    if (fi.isDir()) {
        QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".write-probe-XXXXXX")));
        return probe.open();
    }
    // Opening for writing changes nothing in the file, yet fails on a read-only disk.
    QFile file(path);
    return file.open(QIODevice::ReadWrite);
}
} // namespace

void SetWriteProbe(WriteProbe probe) { Probe() = std::move(probe); }

QStringList RemoveStaleSuperJournals(const QString& folder) {
    const QDir dir(folder);
    const QFileInfoList supers = dir.entryInfoList({QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden);
    if (supers.isEmpty()) return {};
    // The journals' contents, searched for the super-journal's name (a journal ends with the one it belongs to).
    QList<QByteArray> journals;
    for (const QFileInfo& j : dir.entryInfoList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden)) {
        QFile f(j.filePath());
        if (!f.open(QIODevice::ReadOnly)) return {}; // a journal we cannot read may name any of them
        journals << f.readAll();
    }
    const QDateTime settled = QDateTime::currentDateTime().addSecs(-60);
    QStringList removed;
    for (const QFileInfo& super : supers) {
        if (super.lastModified() > settled) continue;
        const QByteArray name = super.fileName().toUtf8();
        const bool named = std::any_of(journals.cbegin(), journals.cend(),
                                       [&](const QByteArray& journal) { return journal.contains(name); });
        if (!named && QFile::remove(super.filePath())) removed << super.fileName();
    }
    if (!removed.isEmpty())
        qInfo("Removed super-journals left by an interrupted commit in %s: %s", qUtf8Printable(folder),
              qUtf8Printable(removed.join(QStringLiteral(", "))));
    return removed;
}

bool FolderTakesWrites(const QString& folder) { return TakesWrites(folder); }

QString ProblemWith(const QString& folder, Error::Cause* cause) {
    Error::Cause ignored;
    Error::Cause& kind = cause ? *cause : ignored;
    kind = Error::Cause::Other;
    const QFileInfo dir(folder);
    if (!dir.exists() || !dir.isDir()) {
        kind = Error::Cause::FolderGone;
        return QStringLiteral("The hospital data folder %1 does not exist.").arg(folder);
    }
    // Its files would read as missing.
    if (!CanList(folder)) return UnreadableFolder(folder);
    for (const auto& f : Files()) {
        const QFileInfo fi(QDir(folder).filePath(f.file));
        if (!fi.exists()) return QStringLiteral("The database file %1 is missing.").arg(fi.filePath());
        // SQLite would take an empty file for an empty database and fail later on a missing table.
        if (fi.size() == 0) return QStringLiteral("The database file %1 is empty.").arg(fi.filePath());
        if (!fi.isReadable() || !TakesWrites(fi.filePath())) {
            kind = Error::Cause::ReadOnly;
            return QStringLiteral("The database file %1 cannot be read and written by this user.").arg(fi.filePath());
        }
    }
    if (!TakesWrites(folder)) {
        kind = Error::Cause::ReadOnly;
        return QStringLiteral("The hospital data folder %1 cannot be written by this user.").arg(folder);
    }
    return {};
}

QString DefaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("hospital"));
}

namespace {
std::mutex answerNamesLock;
std::shared_ptr<const AnswerNames> answerNames;
} // namespace

void SetAnswerNames(AnswerNames names) {
    auto made = names.isEmpty() ? nullptr : std::make_shared<const AnswerNames>(std::move(names));
    const std::lock_guard lock(answerNamesLock);
    answerNames = std::move(made);
}

std::shared_ptr<const QSet<QString>> AnswerNamesOf(const QString& key) {
    std::shared_ptr<const AnswerNames> all;
    {
        const std::lock_guard lock(answerNamesLock);
        all = answerNames;
    }
    if (!all) return nullptr;
    const auto it = all->constFind(key);
    if (it == all->constEnd()) return nullptr;
    // Shares the whole list's lifetime: a test that sets another meanwhile does not pull it away.
    return std::shared_ptr<const QSet<QString>>(all, &*it);
}

ScopedAnswerNames::ScopedAnswerNames(AnswerNames names) {
    {
        const std::lock_guard lock(answerNamesLock);
        if (answerNames) previous_ = *answerNames;
    }
    SetAnswerNames(std::move(names));
}

ScopedAnswerNames::~ScopedAnswerNames() {
    SetAnswerNames(std::move(previous_));
}

void NameUnlistedColumnsByPlace(Recordset& answer, const QSet<QString>& kept) {
    QStringList names = answer.FieldNames();
    bool renamed = false;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (!kept.contains(names[i].toUpper())) {
            names[i] = QStringLiteral("Col%1").arg(i + 1);
            renamed = true;
        }
    if (renamed) answer.RenameFields(std::move(names));
}

} // namespace db::embedded

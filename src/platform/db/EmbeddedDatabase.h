#pragma once
#include "platform/db/Error.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;

namespace db {
class Recordset;
}

// The embedded hospital database: one SQLite file per database of the hospital's
// server, built from the scripts under database/ that travel in the program.
//
// SQLite attaches at most ten files to one connection, and the hospital has
// thirteen databases: STATION is the main file (it also holds the procedure
// catalogue), nine databases are files of their own, and the three small ones
// (PASSWORD, CARDIO, capd) share the file OTHERS.db.
namespace db::embedded {

struct DatabaseFile {
    QString schema;         // the name it is attached under ("main" for STATION)
    QString file;           // file name inside the data folder
    QStringList databases;  // the hospital databases it holds
};

const std::vector<DatabaseFile>& Files();

// Sets the engine up for the process, before its first database: it keeps no count of its memory, so each of the
// many small allocations a statement makes takes no lock. Nothing reads those counts. Does nothing once the engine
// has started.
void PrepareEngine();

// The schema that holds a hospital database, or empty when the name is not one.
QString SchemaOf(const QString& database);

// The scripts' own fingerprint; a data folder built from other scripts is rebuilt.
QString Fingerprint(const QString& scriptRoot = QStringLiteral(":/database"));

// Builds a complete database in an empty or missing folder. Throws db::Error.
void Build(const QString& folder, const QString& scriptRoot = QStringLiteral(":/database"));

// The fingerprint a built folder carries, or empty when the folder holds none.
QString BuiltFingerprint(const QString& folder);

// The demo database in the user's data folder: built on first start, and built
// afresh (the old folder kept beside it) when the program's scripts have changed.
void EnsureDemo(const QString& folder);

// Why a data folder cannot serve the station, naming the folder or file: a missing folder or file, an empty file,
// a file that cannot be read and written, a folder that takes no new files (SQLite keeps its journals there).
// Empty when it can. Found before the nurse signs in, never later by a write that fails.
// `cause`, when given, says which kind of problem it is (Error::Cause).
QString ProblemWith(const QString& folder, Error::Cause* cause = nullptr);

// Whether the data folder takes new files (the journals of a save), by the write probe below.
bool FolderTakesWrites(const QString& folder);

// A commit across files writes a super-journal (STATION.db-mj…) that each file's journal names while the commit
// is in flight. A crash after the journals are gone leaves it behind, and nothing else ever removes it: the opening
// removes those no journal in the folder names. One younger than a minute is left alone, since another
// workstation's commit may be writing it this moment. Answers the files removed.
QStringList RemoveStaleSuperJournals(const QString& folder);

// Whether a file or folder takes writes. The default tries: opens the file for writing, or creates a file in the
// folder. Tests replace it, since root writes through file permissions; null restores the default.
using WriteProbe = std::function<bool(const QString& path)>;
void SetWriteProbe(WriteProbe probe);

// The user's data folder of the demo database.
QString DefaultFolder();

// The collation of every text column of the embedded tables, registered on every connection: texts compare as on
// the hospital's server, without regard to case (over all of Unicode) and to trailing blanks.
inline constexpr char kServerCollation[] = "TSQL";

// A table script given the server's column behaviour: every text column collates by kServerCollation (a COLLATE it
// names is replaced), and money and decimal columns (MONEY, SMALLMONEY, DECIMAL(p, s), NUMERIC(p, s) with s > 0,
// FLOAT) hold fractions, so an amount divided by a quantity keeps its cents.
QString WithServerColumns(const QString& script);

// Server-side functions beyond the T-SQL ones, registered on every embedded
// connection (for example the access-code scrambler that produces the demo
// users' codes). Register before building or opening.
using ScalarFunction = std::function<QVariant(const QVariantList& args)>;
void RegisterFunction(const QString& name, int argCount, ScalarFunction fn);

// The server's first day of the week (SET DATEFIRST: 7 is Sunday, as under a US-English login; 1 is Monday, as
// under most others), which DATEPART(weekday, ...) counts from and @@DATEFIRST answers. Tests set another to show
// that a statement's weekday does not depend on it.
int DateFirst();
void SetDateFirst(int day);
class ScopedDateFirst {
public:
    explicit ScopedDateFirst(int day) : previous_(DateFirst()) { SetDateFirst(day); }
    ~ScopedDateFirst() { SetDateFirst(previous_); }
    ScopedDateFirst(const ScopedDateFirst&) = delete;
    ScopedDateFirst& operator=(const ScopedDateFirst&) = delete;

private:
    int previous_;
};

// What a hospital's procedure is known to answer by name: "DB..NAME" upper-cased -> the upper-cased names of the
// columns the station may read it by. A procedure listed here answers every other column of its stand-in under the
// name of its place ("Col7"), as a hospital's own procedure may name it, so a read by a name the hospital's is not
// known to give fails on the embedded database as it would on that server. The tests list every procedure of the
// hospital's that answers by position; the program lists none, and the stand-ins answer under their own names.
using AnswerNames = QHash<QString, QSet<QString>>;
void SetAnswerNames(AnswerNames names);
// The names kept for the procedure of that key, or null when its answer keeps its own.
std::shared_ptr<const QSet<QString>> AnswerNamesOf(const QString& key);
class ScopedAnswerNames {
public:
    explicit ScopedAnswerNames(AnswerNames names);
    ~ScopedAnswerNames();
    ScopedAnswerNames(const ScopedAnswerNames&) = delete;
    ScopedAnswerNames& operator=(const ScopedAnswerNames&) = delete;

private:
    AnswerNames previous_;
};
// The answer's columns that `kept` does not name, named by their place ("Col1" for the first).
void NameUnlistedColumnsByPlace(Recordset& answer, const QSet<QString>& kept);

// Registers the T-SQL functions and the extra ones on a raw SQLite handle;
// `currentDatabase` answers DB_NAME().
void RegisterFunctions(sqlite3* handle, std::function<QString()> currentDatabase);

} // namespace db::embedded

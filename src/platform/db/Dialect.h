#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// The hospital's statements are written as SQL Server speaks them. These
// routines read that text: the procedure-call form both backends need, and the
// few T-SQL forms the embedded database must have turned into SQLite SQL.
namespace db::dialect {

struct ProcArg {
    QString name;        // "@Name" when passed by name, else empty
    bool bound = false;  // a "?" placeholder: takes the next bound value
    QVariant value;      // the literal otherwise (null for NULL)
};

struct ProcCall {
    QString database;    // empty when the call names no database
    QString name;
    std::vector<ProcArg> args;
};

// "STATION..sp_X 'a', ?, 3", "EXEC sp_X", "exec STATION.dbo.sp_X @A = ?": a
// stored-procedure call; any other statement gives nothing.
std::optional<ProcCall> ParseProcedureCall(const QString& sql);

// A statement named for a log: "procedure STATION..sp_X", "INSERT INTO STATION..tbX", "SELECT FROM STATION..tbX".
QString StatementName(const QString& sql);

// The text sent to a SQL Server: a procedure call written by name alone gets its EXEC; any other statement is sent
// as written.
QString ServerStatement(const QString& sql);

// What the server connection sets when it opens: dates sent as text are read month first ("MM/dd/yyyy hh:mm:ss
// AM", as the hospital's procedures take them) whatever the login's language.
inline constexpr const char* kServerSessionSettings = "SET DATEFORMAT mdy";

// "USE STATION" gives "STATION".
std::optional<QString> ParseUse(const QString& sql);

// A batch split at the semicolons that end its statements; empty statements dropped.
QStringList SplitStatements(const QString& sql);

// Maps a database name of the hospital's server to the schema that holds it in the
// embedded database; empty for a name that is not a database.
using SchemaOf = std::function<QString(const QString& database)>;

// One statement turned into SQLite SQL: "DB..name", "TOP n", "ISNULL(", "N'..'",
// string "+", "DATEDIFF(day, ..)", "CONVERT(type, ..)", "LEFT(" / "RIGHT(" and the catalogue views.
// With `collation` (the program's statements): a comparison of two values neither of which is a column
// ("ISNULL(a, '') = ?", "UPPER(?) = 'X'", "a + b <> ?", "? = ?", an IN list), and an ORDER BY on such a value,
// compares by that collation, as the server compares every text by its own; a comparison with a column takes the
// column's, so its index serves as before.
QString Translate(const QString& statement, const SchemaOf& schemaOf, const char* collation = nullptr);

// The SQLite-only form a program statement uses ("IFNULL", "||", "LIMIT", "rowid", "INSERT OR", ...), or empty when
// it has none: a hospital's SQL Server would refuse the statement, so the embedded database refuses it too.
QString SqliteOnlySyntax(const QString& statement);

// A word a hospital's SQL Server keeps for itself and refuses as a bare table or column name ("LineNo", "Key",
// "File"), as written in the statement, or empty when it names none so; "[LineNo]" is a name.
QString ReservedWordAsName(const QString& statement);

// True for a recursive common table expression without "OPTION (MAXRECURSION n)": the server stops one after 100
// steps, so a month of days or more fails there.
bool RecursionWithoutLimit(const QString& statement);

// True when a LIKE takes its pattern from a bound value without an ESCAPE clause: the server reads "[" in a typed
// text as a range, the embedded database as a letter, so every such pattern is escaped and says how.
bool LikeWithoutEscape(const QString& statement);

// True for a text that is a date only in a login's date order: day, month and year between slashes ("03/04/2026",
// "2026/03/04"), a time after them or not. The server reads "03/04/2026" as the 4th of March or the 3rd of April by
// its login's language; a date goes as a date value or as "yyyy-mm-ddThh:mm:ss" / "yyyymmdd".
bool SlashedDate(QStringView text);

// True for a slashed date text the server reads alike under the connection's month-first date order
// (kServerSessionSettings): month, day and a four-digit year ("03/04/2026", "3/4/2026 08:15:00 AM"), the month no
// more than 12 and the day one the month has. A day-first text ("25/03/2026") or a year-first one is not.
bool MonthFirstDate(QStringView text);

// The placeholders a statement compares in order (<, <=, >, >=, BETWEEN): the "?" counted from 0 in `places`, the
// "@Name" of a procedure's body in `names`. An equality is left out: a date kept as text is matched as text.
void PlaceholdersComparedInOrder(const QString& statement, std::vector<int>* places, QStringList* names);

// A read that guards a write, as the server must get it: every table the SELECT reads (in its FROM and JOIN
// clauses, subqueries included) gets "WITH (UPDLOCK, HOLDLOCK)", so the rows it reads, and the gaps where rows it
// looked for would stand, stay locked against the other stations' saves until the commit. A derived table, a
// common table expression's name and a table already given hints are left as they are.
QString LockedRead(const QString& statement);

// True for a statement that only reads: a SELECT, or a WITH that ends in one.
bool IsRead(const QString& statement);

// True for a SELECT that reads a table without the update lock LockedRead gives: inside a save's transaction on
// the server it would lock nothing.
bool ReadsTablesUnlocked(const QString& statement);

// A table by database and table, upper-cased ("PATIENT_DATA..TBPATIENT"): two of the hospital's databases may name
// a table alike. A name the statement gives without its database ("TBPATIENT") belongs to the database in use
// (after a USE, or a procedure's own), which `database` names; an empty one leaves it as it is.
QString QualifiedTable(const QString& table, const QString& database);

// The tables a SELECT reads (in its FROM and JOIN clauses, subqueries included), each as QualifiedTable names it,
// without its owner, and without a database where the statement gives none; nothing for any other statement.
QStringList ReadTables(const QString& statement);

// The table an UPDATE or DELETE changes, named as ReadTables names it (an alias resolved through the statement's
// FROM); empty for any other statement.
QString ChangedTable(const QString& statement);

// True for an UPDATE each of whose assignments moves a column on from its own value ("SET n = n + 1"): a running
// number that two stations' statements advance in turn, neither undoing the other's step.
bool StepsItsOwnValues(const QString& statement);

// The rows a SELECT reads, as a read of their row numbers: the same FROM, WHERE and TOP with, for each table of its
// outermost FROM and JOINs, that table's "rowid" (SQLite's, for the embedded database's own look) in `tables`' order,
// the tables named as ReadTables names them.
// `dropped` is the number of leading placeholders the select list had, which the read of the rows does not take.
// Nothing for a statement of another shape (a UNION, a common table expression, an INTO).
struct RowsRead {
    QString sql;
    QStringList tables;
    int dropped = 0;
};
std::optional<RowsRead> RowsReadBy(const QString& statement);

// The same SELECT answering its own rows with those row numbers after its own columns, in `tables`' order, so one
// read gives both; `dropped` is 0. Nothing where the added columns could change the rows answered (DISTINCT,
// GROUP BY, HAVING, an aggregate in the select list) or RowsReadBy gives nothing.
std::optional<RowsRead> RowsReadWithAnswer(const QString& statement);

// The number of "?" placeholders of a statement (outside its literals and comments).
int CountPlaceholders(const QString& statement);

} // namespace db::dialect

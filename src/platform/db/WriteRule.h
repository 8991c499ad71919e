#pragma once
// The rule every save keeps: it changes (UPDATE, DELETE) only tables whose rows it has first read inside its
// transaction through the locking read, and compared with what the nurse started from, so that another station's
// change is never silently undone. Connection refuses any other change; the tables below are the exceptions.
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

enum class UnreadChange {
    // A running number its own statement steps on (`SET n = n + 1`): two stations' steps take turns, neither undoes
    // the other's. Only such a step is exempt; a statement that sets the number to a value of its own is not.
    Counter,
    // A record the stations only add to: a change sets a mark never cleared again (printed), nothing a nurse typed,
    // so the second of two stations replaces nothing the first one wrote.
    AppendOnly,
    // The dates rows beside it last changed: overwritten (not added to) by the save that changes a row beside it,
    // which that save has compared first under the lock. Of two stations' saves the later one's date is the date of
    // the last change, so the date written over is one no row keeps any more.
    ChangeDates,
    // A user's own working rows (the lines of a request being saved), written and cleared only by that user's save:
    // no other station's entries are among them.
    OwnWorkRows,
    // The lines of a user's own print, laid down for it and read back by it: a write of them alone is the print's,
    // never a save of what the nurse entered; no other station's entries are among them.
    PrintLines,
    // A table a hospital's own procedure keeps for itself, which the station never names: the procedure's own
    // statements read and change it under the server's locks, and what the nurse entered is kept elsewhere.
    ProcedureOwn,
};

struct UnreadTable {
    const char* table; // its database and own name, upper-cased, as dialect::QualifiedTable names it
    UnreadChange kind;
    const char* reason;
};

// Every table a save may change without reading it first, each with why that loses nothing.
const std::vector<UnreadTable>& TablesChangedWithoutReading();
// `stepsOnly`: every change the statement makes to the table steps a value on from its own.
bool ChangedWithoutReading(const QString& table, bool stepsOnly);

// A hospital procedure that fills rows for the signed-in user's own print or read (a result's form, a report's
// lines, what a summary reads): its call writes for itself, nothing the nurse typed nor a row she was shown.
struct ForItselfProcedure {
    const char* procedure; // its database and own name, upper-cased ("RADIOLOGY..SPRADIO_RESULTPRINT")
    const char* reason;
};
const std::vector<ForItselfProcedure>& ProceduresWritingForThemselves();
// True when the procedure (as "DB..NAME", any case) writes for itself.
bool WritesForItself(const QString& procedure);
// True when the table (as dialect::QualifiedTable names it) holds the lines of the signed-in user's own print: a
// change of it alone writes for itself.
bool HoldsPrintLines(const QString& table);

// A hospital procedure that answers a status a save is guarded by: called through the locking read it holds the
// rows it reads until the commit (on a server under the serializable level), so the tables it reads are read as a
// locking SELECT of them would be. A server's procedure bodies are its own and the guard cannot see into them: the
// tables are declared here, and the guard knows them alike on every database.
struct HoldingProcedure {
    const char* procedure; // its database and own name, upper-cased ("PATIENT_DATA..SP_X")
    std::vector<const char*> tables;
    const char* reason;
};
const std::vector<HoldingProcedure>& ProceduresHoldingTables();
// The tables a procedure called through the locking read holds (`procedure` as "DB..NAME", any case); none for a
// procedure not declared.
QStringList TablesHeldBy(const QString& procedure);

} // namespace db

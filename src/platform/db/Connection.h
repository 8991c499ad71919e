#pragma once
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace db {

using Params = QVariantList;

// A null of the given type (db::Null<QString>()): the server binds a null as its type, and one without a type as
// a binary null, which a comparison with a text or an ISNULL then fails on.
template <class T> QVariant Null() {
    return QVariant(QMetaType::fromType<T>());
}
// The value, or a null of its type where there is none (`present` false).
template <class T> QVariant ValueOrNull(bool present, const T& value) {
    return present ? QVariant::fromValue(value) : Null<T>();
}

// One row of an answer read once, front to back (see Connection::ReadRows): each column's text as the database
// gives it, in UTF-8, without a value made for it. A null column is a null view; the views last until the next row.
class RowTexts {
public:
    virtual ~RowTexts() = default;
    // The column of that name, whatever its letter case; -1 when the answer has none.
    virtual int IndexOf(const QString& name) const = 0;
    // The same, with the driver's error for a name the answer does not have.
    int Column(const QString& name) const;
    virtual QByteArrayView Text(int column) const = 0;
};
using RowReader = std::function<void(const RowTexts&)>;
// A row of one of a batch's answers: the answer's place among those with columns (0 for the first), and the row.
using AnswerRowReader = std::function<void(int answer, const RowTexts&)>;

// The tables a statement reads and those it changes (UPDATE, DELETE), by database and table upper-cased
// ("STATION..TBSTATIONLOGS", dialect::QualifiedTable): two of the hospital's databases may name a table alike.
struct StatementTables {
    QStringList reads;
    QStringList changes;
    // Of the tables changed, those some statement sets to a value of its own, not only steps on ("n = n + 1").
    QStringList overwrites;
    // Some table is named without its database, or a procedure is called without it: the names belong to the
    // database in use when the statement runs.
    bool inDatabaseInUse = false;
    void Add(const QStringList& read, const QString& changed, bool stepsOnly) {
        for (const QString& r : read)
            if (!reads.contains(r)) reads << r;
        if (changed.isEmpty()) return;
        if (!changes.contains(changed)) changes << changed;
        if (!stepsOnly && !overwrites.contains(changed)) overwrites << changed;
    }
    // A name without its database is taken as `database`'s (when one is given).
    void Add(const QString& statement, const QString& database);
    StatementTables In(const QString& database) const;
};

// What each backend provides; Connection adds the bookkeeping around it.
class Backend {
public:
    virtual ~Backend() = default;
    virtual Recordset Open(const QString& sql, const Params& params) = 0;
    // A read that guards a write, inside the save's transaction (see Connection::OpenLocked).
    virtual Recordset OpenLocked(const QString& sql, const Params& params) = 0;
    // The answer's rows handed to `read` one by one. Unless a backend reads them in place, the answer is opened and
    // each of its values written out as Recordset's Text gives it.
    virtual void ReadRows(const QString& sql, const Params& params, const RowReader& read);
    virtual qint64 Execute(const QString& sql, const Params& params) = 0;
    // Every answer of a batch that has columns, in the batch's order (see Connection::OpenResults).
    virtual std::vector<Recordset> OpenResults(const QString& sql, const Params& params) = 0;
    // The same answers' rows handed to `read` one by one; gives how many answers had columns. Unless a backend
    // reads them in place, the answers are opened and each value written out as Recordset's Text gives it.
    virtual int ReadResults(const QString& sql, const Params& params, const AnswerRowReader& read);
    virtual void Begin() = 0;
    // The transaction of a write sent outside a save as a save of its own (Connection::ExecuteAsSave): no save's rule
    // of rows read under the lock holds in it, as none holds for the same write where saves are not marked.
    virtual void BeginOneStatement() { Begin(); }
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // A transaction for reads alone (see ReadTransaction); EndRead may be called when it has already ended.
    virtual void BeginRead() {}
    virtual void EndRead() {}
    virtual QString CurrentDatabase() const = 0;
    virtual void SetCommandTimeout(int seconds) = 0;
    virtual QString ConnectionString() const = 0;
    virtual QString ServerName() const = 0;
    virtual bool IsEmbedded() const = 0;
    // The time-out, in seconds, the last statement ran under (on a server: as its driver took it).
    virtual int StatementTimeout() const = 0;
    virtual Recordset Inspect(const QString& sql, const Params& params) {
        Q_UNUSED(sql);
        Q_UNUSED(params);
        throw Error(QStringLiteral("Only the embedded database can be inspected."));
    }
    // The server types the last statement's values went as ("nvarchar(300)", "datetime"), for the IT department's
    // traces; none on the embedded database.
    virtual QStringList LastValueTypes() const { return {}; }
    // What a statement (or each of a batch's) reads and changes. A procedure call's are its body's where the backend
    // holds the body (the embedded database); a server's procedures are its own, and none are known.
    virtual StatementTables TablesOf(const QString& sql);
    // The embedded database's SQLite handle (sqlite3*), for the benchmarks' statement traces; none on a server.
    virtual void* NativeHandle() const { return nullptr; }
    // The link to the server was lost (a failure said so, or the driver finds its connection dead).
    virtual bool LinkLost() const { return false; }
    // A new connection to the same database with the same login, its session settings set again; none where the
    // backend cannot be opened again. Throws the server's refusal when it cannot be reached.
    virtual std::unique_ptr<Backend> Reopen() const { return nullptr; }
    // The answer to a COMMIT can be lost with the link (a server): each save then writes a mark of its own in its
    // transaction (STATION..tbStationSaveMark), looked for on a new link when the answer does not come.
    virtual bool MarksSaves() const { return false; }
};

// The run's one database connection, owned by the sign-in component. Every call
// is synchronous; a failure throws db::Error with the driver's message.
class Connection {
public:
    explicit Connection(std::unique_ptr<Backend> backend);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The embedded hospital database held in a data folder (see EmbeddedDatabase). Each database keeps up to
    // `pageCacheMegabytes` of its pages in memory between statements (taken only as pages are read), so the
    // census, the charts and the searches of a large hospital read from memory, not again from the files.
    static constexpr int kDefaultPageCacheMegabytes = 64;
    // Up to `mapMegabytes` of each file is read through the system's memory map, straight from its file cache
    // instead of copied page by page: a search over a large hospital's scattered rows costs what its rows cost.
    // 0 reads every page by copy, for a data folder on a network share. The library takes at most kMaxMapMegabytes.
    static constexpr int kMaxMapMegabytes = 2047;
    static constexpr int kDefaultMapMegabytes = kMaxMapMegabytes;
    static std::unique_ptr<Connection> OpenEmbedded(const QString& folder,
                                                    int pageCacheMegabytes = kDefaultPageCacheMegabytes,
                                                    int mapMegabytes = kDefaultMapMegabytes);
    // A SQL Server reached through ODBC, for example
    // "DRIVER={FreeTDS};SERVER=host;PORT=1433;DATABASE=STATION;UID=u;PWD=p".
    static std::unique_ptr<Connection> OpenServer(const QString& odbcConnectionString);

    Recordset Open(const QString& sql, const Params& params = {});
    // The read that guards a write: a status or an edited row read again inside the save's transaction, whose
    // rows stay locked against other stations until the commit. Every read inside a write transaction goes through
    // here, and only there: outside one it is refused. On the embedded database the save's writer lock already
    // holds every row; on a server each table the SELECT reads takes an update lock kept until the commit
    // (dialect::LockedRead), so a second station's same re-check waits and then sees the first one's write. A
    // procedure that answers a status is called under the serializable level, whose locks last as long.
    Recordset OpenLocked(const QString& sql, const Params& params = {});
    // A read shared by saves and screens: the locked read inside a write transaction, a plain one outside it.
    Recordset OpenGuarding(const QString& sql, const Params& params = {}) {
        return inTransaction_ ? OpenLocked(sql, params) : Open(sql, params);
    }
    // A read whose rows are taken once each, front to back, as texts (a table of settings read at every opening of
    // a chart): no value is made for a column the reader passes by.
    void ReadRows(const QString& sql, const Params& params, const RowReader& read);
    qint64 Execute(const QString& sql, const Params& params = {});
    // One batch of several reads ("EXEC STATION..A; EXEC STATION..B"), sent as one statement: each of its answers
    // that has columns, in the batch's order. A failure anywhere fails the whole batch.
    std::vector<Recordset> OpenResults(const QString& sql, const Params& params = {});
    // The batch's answers read once, front to back, as texts (catalogues read at every opening of a chart): no
    // value is made for a column the reader passes by. Gives how many answers had columns.
    int ReadResults(const QString& sql, const Params& params, const AnswerRowReader& read);
    // The tests' and benchmarks' own look into the embedded database, which may use SQLite's dialect (rowid,
    // IFNULL): never a statement of the program, which stays T-SQL.
    Recordset Inspect(const QString& sql, const Params& params = {}) { return backend_->Inspect(sql, params); }
    void* NativeHandle() const { return backend_->NativeHandle(); }

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return inTransaction_; }
    // The last commit, on whichever connection, wrote only for itself (a print's lines, a read's scratch rows): no
    // save of what the nurse typed.
    static bool LastCommitWroteForItself();
    // Undoes the open transaction at once, for a save that was about to make the nurse wait while it held every
    // other station's saves: what it wrote is rolled back, and its further statements and its commit are refused
    // until its owner ends it.
    void AbandonTransaction();
    bool TransactionAbandoned() const { return abandoned_; }
    // True when a read transaction began here (none was open of either kind).
    bool BeginRead();
    void EndRead();
    bool InReadTransaction() const { return reading_; }

    int CommandTimeout() const { return commandTimeout_; }
    int StatementTimeout() const { return backend_->StatementTimeout(); }
    void SetCommandTimeout(int seconds);
    // Client-side cursors (3) are the only kind this layer has; kept for callers that set it.
    int CursorLocation() const { return 3; }
    void SetCursorLocation(int) {}

    QString ConnectionString() const { return backend_->ConnectionString(); }
    QString ServerName() const { return backend_->ServerName(); }
    // The workstation's connection profile this connection was opened from, named when its server is lost.
    const QString& Profile() const { return profile_; }
    void SetProfile(const QString& path) { profile_ = path; }
    QString CurrentDatabase() const { return backend_->CurrentDatabase(); }
    bool IsEmbedded() const { return backend_->IsEmbedded(); }
    Backend& backend() { return *backend_; }

    // What the server holds of a save whose COMMIT's answer was lost (its mark, Error::Mark): looked for as soon as
    // the server answers again. Asking tries once more to reach it (within the gesture's tries, see Away); Unknown
    // while it cannot be reached.
    enum class Outcome { Unknown, Kept, NotKept };
    Outcome OutcomeOf(const QString& mark);
    // Looks for every save whose outcome is not known yet, where the server answers.
    void SettleUnknownOutcomes();
    bool HasUnsettledSaves() const { return !unsettled_.isEmpty(); }

    // A server that refused new links through all of one gesture's tries is away for the rest of that gesture:
    // every later call fails at once with the same refusal, so a click that reads many times waits for the tries
    // once (about three seconds), not once per read. The next gesture (once the event loop that ran this one has
    // control again) tries anew.
    bool Away() const { return away_.has_value(); }
    // The waits between tries of a new link, in milliseconds: together with the tries, about three seconds.
    static constexpr int kLinkWaitsMs[] = {200, 450, 750, 1100};

private:
    void RefuseIfAbandoned() const;
    // Inside a save's transaction: the statement's tables as the backend names them (kept by statement text), the
    // refusal of a change to a table the save has not read through the lock, and the tables the lock vouches for.
    const StatementTables& TablesOf(const QString& sql);
    void RefuseUnvouchedChange(const QString& sql);
    void Vouch(const QString& sql);
    // Notes what the statement writes: for itself alone (WriteRule's procedures and print-line tables) or more. A read
    // that calls a procedure not known to write for itself may write.
    void NoteWrite(const QString& sql, bool read = false);
    // Marks a failure with what the nurse was saving, whether it came while writing and where the connection leads.
    void Annotate(Error& e, bool writing, const QString& sql) const;
    // After a lost link, the next action outside a save's transaction opens a new connection to the same server
    // with the same login and session settings: the nurse saves again without a restart.
    void ReopenIfLost();
    // A new connection, tried a few times over a few seconds while the server is coming back; at once the refusal
    // while the server is away for this gesture.
    std::unique_ptr<Backend> LinkAnew();
    void MarkAway(const Error& refusal);
    void EndAwayWithGesture();
    // A write outside a save's transaction, sent as a save of its own with its mark.
    qint64 ExecuteAsSave(const QString& sql, const Params& params);
    // Looks on the live link for the marks of the saves whose outcome is not known yet.
    void LookForUnsettledMarks();
    void Settled(const QString& mark, bool kept);
    void TakeNewLink(std::unique_ptr<Backend> fresh);
    // A call that finds its link dead is made once more on a new link where making it again changes nothing: a plain
    // read, or the start of a transaction, outside a save.
    bool MayRepeatOnNewLink(const Error& e, bool repeatable) const;
    template <class F>
    auto Guarded(bool writing, F&& call, const QString& sql = QString(), bool repeatable = false) -> decltype(call()) {
        try {
            ReopenIfLost();
            try {
                return call();
            } catch (const Error& e) {
                if (!MayRepeatOnNewLink(e, repeatable)) throw;
            }
            ReopenIfLost();
            return call();
        } catch (Error& e) {
            Annotate(e, writing, sql);
            throw;
        }
    }
    // The save's mark, written just before its COMMIT where the answer can be lost; empty where none is written.
    QString MarkSave();
    // After the COMMIT's answer was lost with the link: whether the save's mark is on the server, looked for on a new
    // link. Returns when it is; throws the lost link (nothing kept) when it is not, and OutcomeUnknown when the
    // station cannot tell.
    void SettleLostCommit(const QString& mark, const Error& lost);
    void TrimOldMarks();
    std::unique_ptr<Backend> backend_;
    QString profile_;
    bool inTransaction_ = false;
    bool abandoned_ = false;
    bool reading_ = false;
    // The save's transaction ended with its link (its COMMIT's answer lost): a rollback has nothing to undo.
    bool endedWithLink_ = false;
    int savesSinceTrim_ = 0;
    // A write outside a save's transaction, made a save of one statement: the write rule is the caller's, as before.
    bool oneStatementSave_ = false;
    // What the open transaction wrote: something for itself, something more.
    bool wroteForItself_ = false;
    bool wroteMore_ = false;
    std::optional<Error> away_;
    int awayLoopLevel_ = 0;
    std::unique_ptr<QObject> gesture_; // the timers that end a gesture's away
    QStringList unsettled_;             // marks of saves whose outcome is not known yet
    QHash<QString, bool> settled_;      // what was found for them since (kept or not)
    int commandTimeout_ = 30;
    QStringList vouched_; // the tables the open save has read through the lock
    // What the open save's procedures read through the lock, where their bodies are known: a procedure's own changes
    // are guarded by them; a statement of the save's own is guarded by what the procedures declare they hold.
    QStringList readByProcedures_;
    std::unordered_map<QString, StatementTables> tables_;
};

// The statements of one click read in one transaction: they see the database as of one moment, and the embedded
// database sets up its read locks once instead of per statement. Only for reads: a write, or a transaction begun
// inside, first ends it, and the write then runs as it would have without it. Inside another transaction it does
// nothing.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection& connection) : ReadTransaction(&connection) {}
    // No connection (before sign-in): nothing to hold.
    explicit ReadTransaction(Connection* connection) : connection_(connection), began_(Begin(connection)) {}
    ~ReadTransaction() {
        if (!began_) return;
        try {
            connection_->EndRead();
        } catch (...) {
        }
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    // One moment's view is a help, not a need: where it cannot begin (the server away beyond the new link's tries),
    // the reads go on without it and the first one's failure is said where the window handles it.
    static bool Begin(Connection* connection) {
        if (!connection) return false;
        try {
            return connection->BeginRead();
        } catch (const Error&) {
            return false;
        }
    }
    Connection* connection_;
    bool began_;
};

// Begins on construction; leaving the scope without Commit() rolls back, an
// exception on the way out included.
class Transaction {
public:
    explicit Transaction(Connection& connection) : connection_(connection) { connection_.BeginTrans(); }
    ~Transaction() {
        if (!done_) {
            try {
                connection_.RollbackTrans();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        connection_.CommitTrans();
        done_ = true;
    }
    void Rollback() {
        done_ = true;
        connection_.RollbackTrans();
    }

private:
    Connection& connection_;
    bool done_ = false;
};

// Names, for the statements run while it lives, what they save in the nurse's words ("The vital signs were not
// saved."): a failure among them carries it to the error message. The innermost one speaks.
class SaveNotice {
public:
    explicit SaveNotice(const QString& notSaved);
    ~SaveNotice();
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;
    // What the innermost live notice says; empty when none lives.
    static QString Current();

private:
    QString previous_;
};

// The clock GETDATE() reads on the embedded database; tests fix it.
namespace clock {
QDateTime Now();
void Fix(const std::optional<QDateTime>& at);
// Moves a fixed clock forward (a watch's next tick); a running clock is first fixed at the present moment.
void Advance(int minutes);
void AdvanceSeconds(qint64 seconds);
} // namespace clock

// What the program shows while a statement waits on the database (a lock another workstation holds, a long query):
// `waiting` is called as the wait goes on, with the time waited so far, and `ended` once when it is over, whether
// the statement then ran or failed. The main window fills them; empty hooks show nothing.
struct WaitHooks {
    std::function<void(qint64 waitedMs)> waiting;
    std::function<void()> ended;
};
void SetWaitHooks(WaitHooks hooks);
const WaitHooks& CurrentWaitHooks();

// The run's one connection, for the layers below the one that owns it (the report engine, the components):
// the signed-in station hands its source over once.
void SetRunConnectionSource(std::function<Connection&()> source);
// Throws Error when no source was handed over.
Connection& RunConnection();

// Called after every committed transaction: the windows learn that what the nurse entered is now saved.
void SetAfterCommit(std::function<void()> hook);

// A save whose outcome is not known (its COMMIT's answer lost, the server away): `unknown` is called with its mark as
// the failure is thrown, before any window speaks of it; `settled` once the server answered whether it holds it.
struct OutcomeHooks {
    std::function<void(const QString& mark)> unknown;
    std::function<void(const QString& mark, bool kept)> settled;
};
void SetOutcomeHooks(OutcomeHooks hooks);

// Called as every save begins (Connection::BeginTrans), once the saves whose outcome was not known have been looked
// for where the server answers: it throws Error (Cause::SavedAlready) where the save would send again what the server
// was found to keep.
void SetSaveGate(std::function<void()> gate);

// The marks of saves something on this workstation still waits on for the database `connectionString` names (a
// station-log row kept with its mark): old marks are removed around them. Gives nullopt when it cannot tell, and no
// mark is removed then.
void SetMarksStillNeeded(std::function<std::optional<QStringList>(const QString& connectionString)> marks);

// Hears every statement with its values before it runs (tests learn what a gesture sent); empty hears nothing.
void SetStatementWatch(std::function<void(const QString& sql, const Params& params)> watch);

// How the layer waits between tries of a new link; tests count the waits instead of spending them.
void SetLinkWait(std::function<void(int milliseconds)> wait);

} // namespace db

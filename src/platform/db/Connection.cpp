#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/FailureMessage.h"
#include "platform/db/ServerWaits.h"
#include "platform/db/WriteRule.h"
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <iterator>

#include <algorithm>
#include <malloc.h>

namespace db {

namespace clock {
namespace {
std::optional<QDateTime> fixed;
}
// The server's clock as its datetime gives it: the wall clock's date and time, without the zone.
QDateTime Now() { return fixed ? *fixed : text::ZoneFree(QDateTime::currentDateTime()); }
void Fix(const std::optional<QDateTime>& at) { fixed = at ? std::optional<QDateTime>(text::ZoneFree(*at)) : std::nullopt; }
void AdvanceSeconds(qint64 seconds) { fixed = Now().addSecs(seconds); }
void Advance(int minutes) { AdvanceSeconds(qint64(minutes) * 60); }
} // namespace clock

namespace {
// Without TZ the C library looks at the zone file again at every local-time conversion, and the server clock and
// every date read make several. Naming the same zone file once keeps the same local time and reads it once.
void ReadLocalZoneOnce() {
    static const bool done = [] {
        if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
            qputenv("TZ", ":/etc/localtime");
        return true;
    }();
    (void)done;
}

// A long stay's lists are read into blocks of hundreds of kilobytes, shown, given back and taken again at the next
// reading. Left to itself the C library hands the top of a heap that has as much free back to the system at once,
// or maps such a block afresh, and every page of the next reading is then faulted in and zeroed by the kernel again:
// on a long stay's activity tab that cost as much as reading the requests. The heap keeps what a reading gave back,
// up to 16 MB; only larger blocks are mapped for themselves and go back to the system at once.
void KeepListMemoryOnce() {
    static const bool done = [] {
        constexpr int kKept = 16 << 20;
        mallopt(M_MMAP_THRESHOLD, kKept);
        mallopt(M_TRIM_THRESHOLD, kKept);
        return true;
    }();
    (void)done;
}
} // namespace

Connection::Connection(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    ReadLocalZoneOnce();
    KeepListMemoryOnce();
}

Connection::~Connection() {
    if (inTransaction_) {
        try {
            backend_->Rollback();
        } catch (...) {
        }
    }
}

namespace {

// The texts of an opened answer's row, as a reader in place would give them.
class AnswerTexts final : public RowTexts {
public:
    explicit AnswerTexts(const Recordset& rs) : rs_(rs) {}
    int IndexOf(const QString& name) const override { return rs_.IndexOf(name); }
    QByteArrayView Text(int column) const override {
        if (column < 0 || static_cast<size_t>(column) >= texts_.size()) return {};
        return texts_[static_cast<size_t>(column)];
    }
    void Take(Row row) {
        texts_.assign(row.size(), QByteArray());
        for (size_t c = 0; c < row.size(); ++c) {
            if (row[c].isNull() || !row[c].isValid()) continue;
            // A value, however empty its text, is never read as a null.
            const QByteArray text = TextOf(row[c]).toUtf8();
            texts_[c] = text.isNull() ? QByteArray("", 0) : text;
        }
    }

private:
    const Recordset& rs_;
    std::vector<QByteArray> texts_; // a null text for a null value
};

} // namespace

int Backend::ReadResults(const QString& sql, const Params& params, const AnswerRowReader& read) {
    const std::vector<Recordset> answers = OpenResults(sql, params);
    for (size_t a = 0; a < answers.size(); ++a) {
        AnswerTexts texts(answers[a]);
        for (qsizetype r = 0; r < answers[a].RecordCount(); ++r) {
            texts.Take(answers[a].RowAt(r));
            read(static_cast<int>(a), texts);
        }
    }
    return static_cast<int>(answers.size());
}

void Backend::ReadRows(const QString& sql, const Params& params, const RowReader& read) {
    const Recordset rs = Open(sql, params);
    AnswerTexts texts(rs);
    for (qsizetype r = 0; r < rs.RecordCount(); ++r) {
        texts.Take(rs.RowAt(r));
        read(texts);
    }
}

namespace {
// Every value goes with its type, on either database: a hospital's SQL Server takes a null without one as a binary
// null, which a comparison with a text or an ISNULL then fails on. Refused here, where both roads pass, so a
// statement the embedded database takes is one the server takes too.
void RefuseUntypedNull(const QString& sql, const Params& params);

std::function<void(const QString&, const Params&)>& Watch() {
    static std::function<void(const QString&, const Params&)> watch;
    return watch;
}

// Every statement passes here before it runs: its values are checked, and a watcher hears of it.
void BeforeStatement(const QString& sql, const Params& params) {
    RefuseUntypedNull(sql, params);
    if (Watch()) Watch()(sql, params);
}

void RefuseUntypedNull(const QString& sql, const Params& params) {
    for (qsizetype i = 0; i < params.size(); ++i)
        if (!params[i].isValid())
            throw Error(QStringLiteral("Value %1 is a null without a type, which a hospital's SQL Server takes as a "
                                       "binary null: bind a null with its type (db::Null). Statement: %2")
                            .arg(i + 1)
                            .arg(sql.simplified().left(200)));
}
} // namespace

namespace {
// A read that changes nothing on the server: found dead, it is made again on a new link and gives what the first
// would have given. A server's answer is read whole before its rows reach the window. The embedded database loses
// no link, and is spared the look.
bool RepeatableRead(const Backend& backend, const QString& sql) {
    if (backend.IsEmbedded()) return false;
    const QStringList statements = dialect::SplitStatements(sql);
    if (statements.isEmpty()) return false;
    for (const QString& statement : statements)
        if (dialect::ParseProcedureCall(statement) || !statement.trimmed().startsWith(u"SELECT", Qt::CaseInsensitive) ||
            statement.contains(QLatin1String(" INTO "), Qt::CaseInsensitive))
            return false;
    return true;
}
} // namespace

void Connection::ReadRows(const QString& sql, const Params& params, const RowReader& read) {
    RefuseIfAbandoned();
    Guarded(false, [&] {
        BeforeStatement(sql, params);
        backend_->ReadRows(sql, params, read);
    }, sql, RepeatableRead(*backend_, sql));
}

void Connection::RefuseIfAbandoned() const {
    if (abandoned_)
        throw Error(QStringLiteral("This save was undone before it was complete; nothing of it was written."));
}

namespace {
std::function<void()>& AfterCommit() {
    static std::function<void()> hook;
    return hook;
}
// What the commit the hook hears of wrote: only for itself, or more.
bool& CommittedForItself() {
    static bool forItself = false;
    return forItself;
}
} // namespace

bool Connection::LastCommitWroteForItself() {
    return CommittedForItself();
}

void SetAfterCommit(std::function<void()> hook) {
    AfterCommit() = std::move(hook);
}

void StatementTables::Add(const QString& statement, const QString& database) {
    QStringList read = dialect::ReadTables(statement);
    QString changed = dialect::ChangedTable(statement);
    for (QString& r : read)
        r = dialect::QualifiedTable(r, database);
    changed = dialect::QualifiedTable(changed, database);
    const auto bare = [](const QString& t) { return !t.isEmpty() && !t.contains(QLatin1String("..")); };
    if (bare(changed) || std::any_of(read.begin(), read.end(), bare)) inDatabaseInUse = true;
    Add(read, changed, dialect::StepsItsOwnValues(statement));
}

StatementTables StatementTables::In(const QString& database) const {
    StatementTables in;
    for (const QString& r : reads)
        in.reads << dialect::QualifiedTable(r, database);
    for (const QString& c : changes)
        in.changes << dialect::QualifiedTable(c, database);
    for (const QString& o : overwrites)
        in.overwrites << dialect::QualifiedTable(o, database);
    in.inDatabaseInUse = database.isEmpty() && inDatabaseInUse;
    return in;
}

StatementTables Backend::TablesOf(const QString& sql) {
    StatementTables tables;
    QString database; // set by a USE of the batch itself
    for (const QString& statement : dialect::SplitStatements(sql)) {
        if (const auto use = dialect::ParseUse(statement))
            database = use->toUpper();
        else if (!dialect::ParseProcedureCall(statement))
            tables.Add(statement, database);
    }
    return tables;
}

const StatementTables& Connection::TablesOf(const QString& sql) {
    auto it = tables_.find(sql);
    if (it == tables_.end()) {
        if (tables_.size() > 1024) tables_.clear();
        it = tables_.emplace(sql, backend_->TablesOf(sql)).first;
    }
    if (!it->second.inDatabaseInUse) return it->second;
    // Its bare names are the database's in use, which a USE may have changed since; the program names its tables'
    // databases, so the server is asked only for a statement that does not.
    const QString database = backend_->CurrentDatabase().toUpper();
    const QString key = QChar(0) + database + QChar(0) + sql;
    auto in = tables_.find(key);
    if (in == tables_.end()) in = tables_.emplace(key, backend_->TablesOf(sql).In(database)).first;
    return in->second;
}

void Connection::RefuseUnvouchedChange(const QString& sql) {
    if (!inTransaction_ || oneStatementSave_) return;
    const StatementTables& tables = TablesOf(sql);
    // A procedure's own changes are seen only where its body is known (the embedded database): they are its own
    // statements, guarded by what the save's procedures read as well.
    const bool call = !tables.changes.isEmpty() && dialect::ParseProcedureCall(sql).has_value();
    for (const QString& table : tables.changes) {
        if (vouched_.contains(table) || (call && readByProcedures_.contains(table)) ||
            ChangedWithoutReading(table, !tables.overwrites.contains(table)))
            continue;
        throw Error(QStringLiteral("The save changes %1 without having read its rows inside its transaction through "
                                   "the locking read: another station's change to them since the window loaded them "
                                   "would be silently undone. Read the rows with Connection::OpenLocked and compare "
                                   "them with what the window showed, or register the table with its reason. "
                                   "Statement: %2")
                        .arg(table, sql.simplified().left(200)));
    }
}

void Connection::Vouch(const QString& sql) {
    // A procedure vouches for what it declares it holds, on every database: what the embedded stand-in's body reads
    // is not what a hospital's server tells, and a save must keep the same rule on both.
    if (const auto call = dialect::ParseProcedureCall(sql)) {
        const QString database = call->database.isEmpty() ? backend_->CurrentDatabase() : call->database;
        for (const QString& table : TablesHeldBy(database + QLatin1String("..") + call->name))
            if (!vouched_.contains(table)) vouched_ << table;
        for (const QString& table : TablesOf(sql).reads)
            if (!readByProcedures_.contains(table)) readByProcedures_ << table;
        return;
    }
    for (const QString& table : TablesOf(sql).reads)
        if (!vouched_.contains(table)) vouched_ << table;
}

Recordset Connection::Open(const QString& sql, const Params& params) {
    RefuseIfAbandoned();
    if (inTransaction_) NoteWrite(sql, true);
    return Guarded(false, [&] {
        BeforeStatement(sql, params);
        RefuseUnvouchedChange(sql);
        return backend_->Open(sql, params);
    }, sql, RepeatableRead(*backend_, sql));
}

std::vector<Recordset> Connection::OpenResults(const QString& sql, const Params& params) {
    RefuseIfAbandoned();
    return Guarded(false, [&] {
        BeforeStatement(sql, params);
        return backend_->OpenResults(sql, params);
    }, QString(), RepeatableRead(*backend_, sql));
}

int Connection::ReadResults(const QString& sql, const Params& params, const AnswerRowReader& read) {
    RefuseIfAbandoned();
    return Guarded(false, [&] {
        BeforeStatement(sql, params);
        return backend_->ReadResults(sql, params, read);
    }, QString(), RepeatableRead(*backend_, sql));
}

Recordset Connection::OpenLocked(const QString& sql, const Params& params) {
    RefuseIfAbandoned();
    if (!inTransaction_)
        throw Error(QStringLiteral("A read that guards a write locks its rows until the save's commit: it must run "
                                   "inside the save's transaction. Statement: %1")
                        .arg(sql.simplified().left(200)));
    NoteWrite(sql, true);
    return Guarded(true, [&] {
        BeforeStatement(sql, params);
        // A statement's own reads do not vouch for its own changes: the save compares before it writes.
        RefuseUnvouchedChange(sql);
        Recordset rows = backend_->OpenLocked(sql, params);
        Vouch(sql);
        return rows;
    }, sql);
}

namespace {
// USE and SET change the session, not the hospital's rows: nothing to save.
bool SetsTheSession(const QString& sql) {
    const QString statement = sql.trimmed();
    return statement.startsWith(QLatin1String("USE "), Qt::CaseInsensitive) ||
           statement.startsWith(QLatin1String("SET "), Qt::CaseInsensitive);
}
} // namespace

qint64 Connection::Execute(const QString& sql, const Params& params) {
    RefuseIfAbandoned();
    if (!inTransaction_ && backend_->MarksSaves() && !SetsTheSession(sql)) return ExecuteAsSave(sql, params);
    if (!inTransaction_) wroteForItself_ = wroteMore_ = false;
    NoteWrite(sql);
    const qint64 rows = Guarded(true, [&] {
        BeforeStatement(sql, params);
        RefuseUnvouchedChange(sql);
        EndRead();
        return backend_->Execute(sql, params);
    }, sql);
    // A statement outside a transaction is committed as it runs; one that only sets the session (a database to read
    // from) writes nothing.
    if (!inTransaction_ && !SetsTheSession(sql)) {
        CommittedForItself() = wroteForItself_ && !wroteMore_;
        if (AfterCommit()) AfterCommit()();
    }
    return rows;
}

void Connection::NoteWrite(const QString& sql, bool read) {
    if (SetsTheSession(sql)) return;
    if (const auto call = dialect::ParseProcedureCall(sql)) {
        const QString database = call->database.isEmpty() ? backend_->CurrentDatabase() : call->database;
        if (WritesForItself(database + QLatin1String("..") + call->name))
            wroteForItself_ = true;
        else
            wroteMore_ = true;
        return;
    }
    if (read) return;
    const QStringList changes = TablesOf(sql).changes;
    if (!changes.isEmpty() && std::all_of(changes.begin(), changes.end(), HoldsPrintLines))
        wroteForItself_ = true;
    else
        wroteMore_ = true;
}

qint64 Connection::ExecuteAsSave(const QString& sql, const Params& params) {
    // A write outside a save (a revocation of one statement, a station-log row) is a save of its own on a server:
    // its own transaction and mark, so an answer lost with the link is looked up like any save's, and the nurse is
    // told what the server holds, never "nothing was kept" for a write that was.
    const bool outer = std::exchange(oneStatementSave_, true);
    const auto restore = qScopeGuard([&] { oneStatementSave_ = outer; });
    Transaction save(*this);
    const qint64 rows = Execute(sql, params);
    save.Commit();
    return rows;
}

void Connection::ReopenIfLost() {
    // A save's transaction lost with its link fails whole: none of its later statements may run on a new link.
    if (inTransaction_ || !backend_->LinkLost()) return;
    if (std::unique_ptr<Backend> fresh = LinkAnew()) {
        TakeNewLink(std::move(fresh));
        // The server answers again: what it holds of a save whose outcome was not known is looked for first.
        LookForUnsettledMarks();
    }
}

namespace {
std::function<void(int)>& LinkWait() {
    static std::function<void(int)> wait;
    return wait;
}
OutcomeHooks& Outcomes() {
    static OutcomeHooks hooks;
    return hooks;
}
} // namespace

namespace {
std::function<void()>& SaveGate() {
    static std::function<void()> gate;
    return gate;
}
} // namespace

void SetSaveGate(std::function<void()> gate) { SaveGate() = std::move(gate); }

void SetStatementWatch(std::function<void(const QString& sql, const Params& params)> watch) {
    Watch() = std::move(watch);
}
void SetLinkWait(std::function<void(int milliseconds)> wait) { LinkWait() = std::move(wait); }
void SetOutcomeHooks(OutcomeHooks hooks) { Outcomes() = std::move(hooks); }

namespace {
int& CurrentLoginTimeout() {
    static int seconds = kLinkRoundMs / 1000;
    return seconds;
}
std::function<int(int)>& LoginTimeoutHook() {
    static std::function<int(int)> hook;
    return hook;
}
// A new link the server took and never answered: its login's time-out ran out (the driver says "Timeout expired",
// state HYT00).
bool LoginTimedOut(const Error& e) {
    return e.SqlState().contains(QLatin1String("HYT0")) ||
           e.Description().contains(QLatin1String("timeout expired"), Qt::CaseInsensitive);
}
} // namespace

int LoginTimeout() { return CurrentLoginTimeout(); }
LoginTimeoutScope::LoginTimeoutScope(int seconds) : previous_(CurrentLoginTimeout()) { CurrentLoginTimeout() = seconds; }
LoginTimeoutScope::~LoginTimeoutScope() { CurrentLoginTimeout() = previous_; }
int LoginTimeoutGiven() {
    const int asked = LoginTimeout();
    return LoginTimeoutHook() ? LoginTimeoutHook()(asked) : asked;
}
void SetLoginTimeoutHook(std::function<int(int seconds)> give) { LoginTimeoutHook() = std::move(give); }

std::unique_ptr<Backend> Connection::LinkAnew() {
    // Refused through this gesture's tries already: said at once, as it was.
    if (away_) throw *away_;
    // A server coming back (restarted, its network mended) refuses new links for a moment: a few tries over about
    // three seconds, then its refusal. A server that takes a link and never answers its login is given what is left
    // of those seconds as the login's time-out, and then counts as refusing.
    int spentMs = 0;
    for (size_t attempt = 0;; ++attempt) {
        try {
            const LoginTimeoutScope login(std::max(1, (kLinkRoundMs - spentMs) / 1000));
            try {
                return backend_->Reopen();
            } catch (const Error& e) {
                if (LoginTimedOut(e)) spentMs += LoginTimeout() * 1000;
                throw;
            }
        } catch (const Error& e) {
            const bool refused = e.Kind() == Error::Cause::Unreachable || e.Kind() == Error::Cause::LinkLost;
            if (!refused) throw;
            if (attempt == std::size(kLinkWaitsMs) || spentMs + kLinkWaitsMs[attempt] > kLinkRoundMs) {
                MarkAway(e);
                throw *away_;
            }
            qInfo().noquote() << "The hospital database refused a new link; trying again:" << e.Description();
            if (LinkWait())
                LinkWait()(kLinkWaitsMs[attempt]);
            else
                QThread::msleep(static_cast<unsigned long>(kLinkWaitsMs[attempt]));
            spentMs += kLinkWaitsMs[attempt];
        }
    }
}

namespace {
int& LastRefusal() {
    static int refusal = 0;
    return refusal;
}
int& RefusalToldOf() {
    static int told = 0;
    return told;
}
} // namespace

bool RefusalAlreadySaid(const std::exception& error) {
    const auto* e = dynamic_cast<const Error*>(&error);
    return e && e->Refusal() != 0 && e->Refusal() == RefusalToldOf();
}

void RefusalSaid(const std::exception& error) {
    if (const auto* e = dynamic_cast<const Error*>(&error); e && e->Refusal() != 0) RefusalToldOf() = e->Refusal();
}

namespace {
// A server's statement unanswered at the command time-out: the server backend gives up the link with it.
bool StatementHung(const Error& e, const Backend& backend) {
    return e.Kind() == Error::Cause::Busy && !backend.IsEmbedded() && backend.LinkLost();
}
} // namespace

void Connection::MarkAway(const Error& refusal) {
    away_ = refusal;
    // Said again to every later call of the gesture: in the words of the server it came from.
    if (away_->Server().isEmpty())
        away_->SetWhere(backend_->IsEmbedded() ? QString() : backend_->ServerName(), profile_);
    away_->SetRefusal(++LastRefusal());
    awayLoopLevel_ = QThread::currentThread()->loopLevel();
    EndAwayWithGesture();
}

void Connection::EndAwayWithGesture() {
    // The gesture ends when the event loop that ran it has control again; a message box's own loop, run by the
    // gesture to say it, is not that one.
    if (!QCoreApplication::instance()) return;
    if (!gesture_) gesture_ = std::make_unique<QObject>();
    const bool nested = QThread::currentThread()->loopLevel() > awayLoopLevel_;
    QTimer::singleShot(nested ? 100 : 0, gesture_.get(), [this] {
        if (QThread::currentThread()->loopLevel() > awayLoopLevel_) {
            EndAwayWithGesture();
            return;
        }
        away_.reset();
    });
}

void Connection::TakeNewLink(std::unique_ptr<Backend> fresh) {
    backend_ = std::move(fresh);
    backend_->SetCommandTimeout(commandTimeout_);
    reading_ = false; // the read transaction ended with its link
    tables_.clear();
    savesSinceTrim_ = 0;
}

bool Connection::MayRepeatOnNewLink(const Error& e, bool repeatable) const {
    return repeatable && !inTransaction_ && e.Kind() == Error::Cause::LinkLost && backend_->LinkLost();
}

void Connection::Annotate(Error& e, bool writing, const QString& sql) const {
    // A statement the server left unanswered past the command time-out gave up its link (the backend sends nothing
    // more on it): the server is away for the rest of the gesture, as one refusing new links is, so its later calls
    // fail at once with this failure instead of waiting as long again each. The next gesture links anew.
    if (StatementHung(e, *backend_) && !away_) {
        auto* self = const_cast<Connection*>(this);
        self->MarkAway(e);
        e.SetRefusal(away_->Refusal());
    }
    // A read that failed for want of room or of write access was a write (a procedure that saves answers rows).
    const bool wrote = writing || inTransaction_ || e.Kind() == Error::Cause::ReadOnly ||
                       e.Kind() == Error::Cause::DiskFull;
    if (wrote) e.SetWriting(true);
    if (e.NotSaved().isEmpty()) e.SetNotSaved(SaveNotice::Current());
    if (e.Server().isEmpty()) e.SetWhere(backend_->IsEmbedded() ? QString() : backend_->ServerName(), profile_);
    if (e.Statement().isEmpty() && !sql.isEmpty()) e.SetStatement(dialect::StatementName(sql));
}

namespace {
QString& CurrentNotice() {
    static QString notice;
    return notice;
}
} // namespace

SaveNotice::SaveNotice(const QString& notSaved) : previous_(CurrentNotice()) { CurrentNotice() = notSaved; }
SaveNotice::~SaveNotice() { CurrentNotice() = previous_; }
QString SaveNotice::Current() { return CurrentNotice(); }

QString Error::PlainCause() const {
    switch (cause_) {
    case Cause::Other: return {};
    case Cause::ReadOnly:
        return QStringLiteral("The hospital database takes no changes at the moment: its data folder or its files "
                              "have been made read-only.");
    case Cause::FolderGone:
        return QStringLiteral("The hospital database cannot be reached on its disk: its data folder has been moved "
                              "or removed, or the disk or network share that holds it has failed.");
    case Cause::DiskFull: return QStringLiteral("The disk that holds the hospital database is full.");
    case Cause::Busy:
        // On a server the station cannot tell a server kept busy from one that stopped answering.
        if (!server_.isEmpty())
            return QStringLiteral("The hospital database did not answer in time: it was kept busy too long, or the "
                                  "server or its network stopped answering. The station stopped waiting; try again in "
                                  "a moment.");
        return QStringLiteral("The hospital database did not answer in time: another workstation kept it busy for "
                              "too long.");
    case Cause::DeadlockVictim:
        return writing_ ? QStringLiteral("Another station was saving the same record at the same moment, and the "
                                         "hospital database stopped this save so that the other one could finish: "
                                         "nothing of it was saved. Save again.")
                        : QStringLiteral("Another station was saving the same record at the same moment, and the "
                                         "hospital database stopped this reading so that the save could finish. "
                                         "Try again.");
    case Cause::LinkLost:
        return writing_ ? QStringLiteral("The link to the hospital database was lost; nothing of this save was kept; "
                                         "your entries are kept on the screen. Save again: the station links to the "
                                         "hospital database anew. If the link is lost again, notify your IT "
                                         "department.")
                        : QStringLiteral("The link to the hospital database was lost while the station was reading "
                                         "from it. Try again: the station links to the hospital database anew. If "
                                         "the link is lost again, notify your IT department.");
    case Cause::SavedAlready:
        return QStringLiteral("What you entered was saved already: the hospital database kept your earlier save, whose "
                              "answer was lost with the link. Nothing was sent again.");
    case Cause::OutcomeUnknown:
        return QStringLiteral("The link to the hospital database was lost just as this save was being completed, and "
                              "the station could not link to it again to find out whether the save was kept. Your "
                              "entries are kept on the screen. Before you save again, look at the patient's record "
                              "(open the list or the chart again) to see whether what you entered is there, and save "
                              "again only what is missing. If the station still cannot reach the hospital database, "
                              "notify your IT department.");
    case Cause::Unreachable: {
        QString text = server_.isEmpty() ? QStringLiteral("The database server cannot be reached")
                                         : QStringLiteral("The database server %1 cannot be reached").arg(server_);
        if (!profile_.isEmpty()) text += QStringLiteral(" (named in the connection profile %1)").arg(profile_);
        return text + QStringLiteral(": the network or the server is down.");
    }
    }
    return {};
}

namespace {
// A hospital's server refused a reading (a procedure's RAISERROR, a permission): said in the station's words, its own
// in the logs. The embedded database's refusals of a statement are the program's own faults, named as they are.
bool ServerRefusedReading(const Error& e) {
    return !e.Writing() && e.Kind() == Error::Cause::Other && !e.Server().isEmpty();
}
} // namespace

namespace {
struct GestureWithdrawal {
    QString done;
    int loopLevel = 0;
    // The application's own: it goes with the application.
    QPointer<QObject> gesture;
};
GestureWithdrawal& Withdrawal() {
    static GestureWithdrawal withdrawal;
    return withdrawal;
}
void EndWithdrawalWithGesture() {
    // As a server's absence: the gesture ends when the event loop that ran it has control again, not in the loop of
    // a message or dialog it shows.
    GestureWithdrawal& w = Withdrawal();
    if (!QCoreApplication::instance()) return;
    if (!w.gesture) w.gesture = new QObject(QCoreApplication::instance());
    const bool nested = QThread::currentThread()->loopLevel() > w.loopLevel;
    QTimer::singleShot(nested ? 100 : 0, w.gesture.data(), [] {
        if (QThread::currentThread()->loopLevel() > Withdrawal().loopLevel) {
            EndWithdrawalWithGesture();
            return;
        }
        Withdrawal().done.clear();
    });
}
} // namespace

void NoteWithdrawal(const QString& done) {
    GestureWithdrawal& w = Withdrawal();
    // The first word of the gesture holds: a signature after "delete?" deletes.
    if (!w.done.isEmpty() || done.isEmpty()) return;
    w.done = done;
    w.loopLevel = QThread::currentThread()->loopLevel();
    EndWithdrawalWithGesture();
}

void NoteWithdrawalAsked(const QString& question) {
    static const QRegularExpression words(QStringLiteral("\\b(?:sure|want)\\b[^.?!]*?\\b(delete|revoke|cancel|remove|void|withdraw)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = words.match(question);
    if (!m.hasMatch()) return;
    static const QHash<QString, QString> done{
        {QStringLiteral("delete"), QStringLiteral("deleted")},   {QStringLiteral("revoke"), QStringLiteral("revoked")},
        {QStringLiteral("cancel"), QStringLiteral("cancelled")}, {QStringLiteral("remove"), QStringLiteral("removed")},
        {QStringLiteral("void"), QStringLiteral("voided")},      {QStringLiteral("withdraw"), QStringLiteral("withdrawn")}};
    NoteWithdrawal(done.value(m.captured(1).toLower()));
}

QString WithdrawalOfTheGesture() { return Withdrawal().done; }

namespace {
const QString& NotifyIT() {
    static const QString notify = QStringLiteral("Please notify your IT department.");
    return notify;
}

// What a failure's message says, in its parts.
struct FailureWords {
    QString description; // the cause in plain words, else the error's own description
    QString lost;        // what was not saved, and that her entries are kept; empty when there is nothing to say
    bool notify = true;  // she is asked to notify the IT department
    bool causeAlone = false;
};

FailureWords WordsOf(const std::exception& error) {
    FailureWords words;
    const auto* e = dynamic_cast<const Error*>(&error);
    if (!e) {
        words.description = QString::fromStdString(error.what());
        return words;
    }
    QString cause = e->PlainCause();
    // Whether anything was saved is not known: the cause says what to do, and no window's "not saved" is said.
    if (e->Kind() == Error::Cause::OutcomeUnknown || e->Kind() == Error::Cause::SavedAlready) {
        words.description = cause;
        words.notify = false;
        words.causeAlone = true;
        return words;
    }
    // A save refused for a cause the station has no words for (a procedure's check, a key, a permission, a text too
    // long): the nurse is told plainly; the server's own words go to the logs (FailureDetails).
    if (cause.isEmpty() && e->Writing())
        cause = QStringLiteral("The hospital database refused it for a reason the station cannot put in plain words; "
                               "what the database said is written to the station log for your IT department.");
    if (cause.isEmpty() && ServerRefusedReading(*e))
        cause = QStringLiteral("The hospital database refused to give what the station asked for, for a reason the "
                               "station cannot put in plain words; what the database said is written to the "
                               "station log for your IT department.");
    QString lost = e->NotSaved();
    // A write the database refused for a cause of its own saved nothing, even where the window did not say what;
    // where she was taking something away, nothing went, and she entered nothing to keep.
    bool withdrawing = false;
    if (lost.isEmpty() && e->Writing() && !cause.isEmpty()) {
        const QString done = WithdrawalOfTheGesture();
        withdrawing = !done.isEmpty();
        lost = withdrawing ? QStringLiteral("Nothing was ") + done + u'.'
                           : QStringLiteral("What you entered was not saved.");
    }
    // A lost link's cause says itself that the entries are kept.
    if (!lost.isEmpty() && e->Kind() != Error::Cause::LinkLost && !withdrawing)
        lost += QStringLiteral(" Your entries are kept on the screen.");
    words.lost = lost;
    // A cause in plain words is the one the nurse reads; the engine's own words, which may name another (an
    // unopenable file for a removed folder), go to the station log (FailureDetails).
    words.description = cause.isEmpty() ? e->Description() : cause;
    // Two stations saving at once is no fault of the workstation's, nor a moment's loss of the link (whose cause
    // says when to call): trying again is all it takes.
    words.notify = (lost.isEmpty() && cause.isEmpty()) ||
                   (e->Kind() != Error::Cause::DeadlockVictim && e->Kind() != Error::Cause::LinkLost);
    return words;
}
} // namespace

QString FailureMessage(const std::exception& error) {
    const FailureWords words = WordsOf(error);
    if (words.causeAlone) return words.description;
    // The common message's own words first; what the station adds (what was not saved) follows them.
    QStringList parts{words.description};
    if (words.notify) parts << NotifyIT();
    if (!words.lost.isEmpty()) parts << words.lost;
    return parts.join(QStringLiteral("\n\n"));
}

QString FailureDescription(const std::exception& error) {
    return WordsOf(error).description;
}

QString FailureMessage(const QString& opening, const std::exception& error) {
    const FailureWords words = WordsOf(error);
    // A save the server keeps already is no failure: its words stand alone.
    if (const auto* e = dynamic_cast<const Error*>(&error); e && e->Kind() == Error::Cause::SavedAlready)
        return words.description;
    QStringList parts{opening + words.description};
    if (!words.lost.isEmpty()) parts << words.lost;
    if (words.notify) parts << NotifyIT();
    return parts.join(QStringLiteral("\n\n"));
}

QString FailureDetails(const std::exception& error) {
    const auto* e = dynamic_cast<const Error*>(&error);
    if (!e || (e->PlainCause().isEmpty() && !e->Writing() && !ServerRefusedReading(*e))) return {};
    // Which statement and state first: a station-log row is cut at its column's length.
    QStringList where;
    if (!e->Statement().isEmpty()) where << e->Statement();
    if (!e->SqlState().isEmpty()) where << QStringLiteral("state ") + e->SqlState();
    return where.isEmpty() ? e->Description()
                           : QStringLiteral("[%1] %2").arg(where.join(QStringLiteral("; ")), e->Description());
}

namespace {
std::function<void(const QString&)>& FailureLogger() {
    static std::function<void(const QString&)> logger;
    return logger;
}
} // namespace

void SetFailureLogger(std::function<void(const QString& details)> logger) {
    FailureLogger() = std::move(logger);
}

namespace {
void LogDetails(const std::exception& error) {
    if (const QString details = FailureDetails(error); !details.isEmpty()) {
        if (FailureLogger())
            FailureLogger()(details);
        else
            qWarning().noquote() << "Database failure:" << details;
    }
}
} // namespace

QString ReportFailure(const std::exception& error) {
    LogDetails(error);
    return FailureMessage(error);
}

QString ReportFailure(const QString& opening, const std::exception& error) {
    LogDetails(error);
    return FailureMessage(opening, error);
}

QString ReportFailureDescription(const std::exception& error) {
    LogDetails(error);
    return FailureDescription(error);
}

bool Connection::BeginRead() {
    if (inTransaction_ || reading_) return false;
    // The first click after the link was lost opens a new one, as every read does.
    Guarded(false, [&] { backend_->BeginRead(); }, QString(), true);
    reading_ = true;
    return true;
}

void Connection::EndRead() {
    if (!reading_) return;
    reading_ = false;
    // A link given up (a statement unanswered at the time-out, or lost) ends its reads with it: the server lets go of
    // what the link held, and the failure that gave it up has been said where it happened.
    if (backend_->LinkLost()) return;
    try {
        backend_->EndRead();
    } catch (Error& e) {
        Annotate(e, false, QString());
        throw;
    }
}

void Connection::BeginTrans() {
    if (inTransaction_) throw Error(QStringLiteral("A transaction is already open on this connection."));
    // A save whose outcome was not known is settled before the next one begins, so that entries the server kept are
    // never sent again, nor compared as another station's, however the save was set off.
    SettleUnknownOutcomes();
    if (SaveGate()) SaveGate()();
    // Nothing is written yet: a start that finds the link dead is made again on a new one.
    Guarded(true, [&] {
        EndRead();
        if (oneStatementSave_) backend_->BeginOneStatement();
        else backend_->Begin();
    }, QString(), true);
    inTransaction_ = true;
    endedWithLink_ = false;
    wroteForItself_ = wroteMore_ = false;
    vouched_.clear();
    readByProcedures_.clear();
}

namespace {
const char* const kMarkSave = "INSERT INTO STATION..tbStationSaveMark (SaveToken, Workstation, SavedAt) "
                              "VALUES (?, HOST_NAME(), GETDATE())";
// Read through the lock of committed rows, whatever the database reads committed rows by (READ_COMMITTED_SNAPSHOT
// on or off): a COMMIT still under way on the server is waited for, never read as the mark not being there.
const char* const kFindMark = "SELECT COUNT(*) AS Kept FROM STATION..tbStationSaveMark WITH (READCOMMITTEDLOCK) "
                              "WHERE SaveToken = ?";
// A mark is looked for moments after its save, by the workstation that wrote it; a day later it will not be, unless
// a row kept on that workstation still waits on it (a station off over a weekend after a lost answer). Only the
// workstation that wrote a mark knows that, so each removes only its own.
const char* const kTrimMarks = "DELETE FROM STATION..tbStationSaveMark WHERE SavedAt < DATEADD(day, -1, GETDATE()) "
                               "AND Workstation = HOST_NAME()";
constexpr int kSavesBetweenTrims = 500;
// More marks still needed than one statement binds: the trim waits for a later save.
constexpr qsizetype kMostMarksSpared = 1000;

std::function<std::optional<QStringList>(const QString&)>& MarksStillNeeded() {
    static std::function<std::optional<QStringList>(const QString&)> marks;
    return marks;
}
} // namespace

void SetMarksStillNeeded(std::function<std::optional<QStringList>(const QString& connectionString)> marks) {
    MarksStillNeeded() = std::move(marks);
}

QString Connection::MarkSave() {
    if (!backend_->MarksSaves()) return {};
    const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Guarded(true, [&] { backend_->Execute(QString::fromLatin1(kMarkSave), {mark}); }, QString::fromLatin1(kMarkSave));
    return mark;
}

void Connection::CommitTrans() {
    if (!inTransaction_) throw Error(QStringLiteral("No transaction is open on this connection."));
    RefuseIfAbandoned();
    const QString mark = MarkSave();
    try {
        Guarded(true, [&] { backend_->Commit(); });
    } catch (const Error& e) {
        // The COMMIT went out and its answer was lost with the link, or never came before the command time-out: the
        // server may hold the save or not.
        if (mark.isEmpty() || (e.Kind() != Error::Cause::LinkLost && !StatementHung(e, *backend_))) throw;
        SettleLostCommit(mark, e);
    }
    inTransaction_ = false;
    CommittedForItself() = wroteForItself_ && !wroteMore_;
    if (AfterCommit()) AfterCommit()();
    if (!mark.isEmpty() && savesSinceTrim_++ % kSavesBetweenTrims == 0) TrimOldMarks();
}

void Connection::SettleLostCommit(const QString& mark, const Error& lost) {
    int kept = -1;
    QString why;
    try {
        std::unique_ptr<Backend> fresh = LinkAnew();
        if (fresh) {
            fresh->SetCommandTimeout(commandTimeout_);
            // Waits while the server still settles the lost link's transaction (its locks on the mark), then reads
            // what it decided.
            kept = fresh->Open(QString::fromLatin1(kFindMark), {mark}).Fields(0).Int() > 0 ? 1 : 0;
            TakeNewLink(std::move(fresh));
        }
    } catch (const Error& e) {
        why = e.Description();
    }
    qWarning().noquote() << "Database failure: the answer to a save's COMMIT was lost with the link ("
                         << lost.Description() << "); the save's mark"
                         << (kept == 1   ? QStringLiteral("is on the server: the save was kept.")
                             : kept == 0 ? QStringLiteral("is not on the server: nothing of the save was kept.")
                                         : QStringLiteral("could not be looked for: ") + why);
    if (kept == 1) return;
    // The transaction ended with the old link; a rollback has nothing left to undo.
    endedWithLink_ = true;
    Error e(lost.Description(), kept == 0 ? Error::Cause::LinkLost : Error::Cause::OutcomeUnknown);
    e.SetSqlState(lost.SqlState());
    e.SetStatement(QStringLiteral("COMMIT"));
    Annotate(e, true, QString());
    // Not looked for because the server is away for this gesture: once this is said, the gesture's later calls,
    // refused for the same absence, say nothing more.
    if (kept < 0 && away_) e.SetRefusal(away_->Refusal());
    if (kept < 0) {
        // Settled when the server next answers; until then no window calls the save's entries unsaved.
        e.SetMark(mark);
        unsettled_ << mark;
        if (Outcomes().unknown) Outcomes().unknown(mark);
    }
    throw e;
}

void Connection::LookForUnsettledMarks() {
    for (const QString& mark : QStringList(unsettled_)) {
        bool kept = false;
        try {
            kept = backend_->Open(QString::fromLatin1(kFindMark), {mark}).Fields(0).Int() > 0;
        } catch (const Error& e) {
            qWarning().noquote() << "The mark of a save whose outcome is not known could not be looked for:"
                                 << e.Description();
            return;
        }
        Settled(mark, kept);
    }
}

void Connection::Settled(const QString& mark, bool kept) {
    unsettled_.removeAll(mark);
    // Kept a while for the windows that ask; a station has few such saves.
    if (settled_.size() > 1000) settled_.clear();
    settled_.insert(mark, kept);
    qWarning().noquote() << "A save whose outcome was not known is settled: its mark"
                         << (kept ? "is on the server; the save was kept." : "is not on the server; nothing was kept.");
    if (Outcomes().settled) Outcomes().settled(mark, kept);
}

void Connection::SettleUnknownOutcomes() {
    if (unsettled_.isEmpty() || inTransaction_) return;
    try {
        // A new link looks for the marks itself; a live one is asked here.
        ReopenIfLost();
        LookForUnsettledMarks();
    } catch (const Error& e) {
        qInfo().noquote() << "Saves whose outcome is not known stay unsettled:" << e.Description();
    }
}

Connection::Outcome Connection::OutcomeOf(const QString& mark) {
    if (mark.isEmpty()) return Outcome::NotKept;
    if (!settled_.contains(mark) && !inTransaction_) {
        if (unsettled_.contains(mark)) {
            SettleUnknownOutcomes();
        } else {
            // A mark this connection did not lose (a row kept on the workstation since an earlier run): asked as any
            // reading is.
            try {
                const bool kept = Guarded(false, [&] {
                    return backend_->Open(QString::fromLatin1(kFindMark), {mark}).Fields(0).Int() > 0;
                }, QString(), true);
                Settled(mark, kept);
            } catch (const Error& e) {
                qInfo().noquote() << "A save's mark could not be looked for:" << e.Description();
            }
        }
    }
    const auto found = settled_.constFind(mark);
    if (found == settled_.cend()) return Outcome::Unknown;
    return found.value() ? Outcome::Kept : Outcome::NotKept;
}

void Connection::TrimOldMarks() {
    // Outside any save, and never in the nurse's way: marks left a while longer do no harm, and one removed while
    // something still waits on it would have that sent again.
    QStringList spared = unsettled_;
    if (MarksStillNeeded()) {
        const std::optional<QStringList> waiting = MarksStillNeeded()(backend_->ConnectionString());
        if (!waiting) return;
        spared += *waiting;
    }
    spared.removeDuplicates();
    if (spared.size() > kMostMarksSpared) return;
    QString sql = QString::fromLatin1(kTrimMarks);
    Params params;
    if (!spared.isEmpty()) {
        QStringList marks(spared.size(), QStringLiteral("?"));
        sql += QStringLiteral(" AND SaveToken NOT IN (") + marks.join(QStringLiteral(", ")) + u')';
        for (const QString& mark : spared) params.push_back(mark);
    }
    try {
        Guarded(true, [&] { backend_->Execute(sql, params); }, sql);
    } catch (const Error& e) {
        qWarning().noquote() << "Old save marks were not removed:" << e.Description();
    }
}

void Connection::RollbackTrans() {
    if (!inTransaction_) throw Error(QStringLiteral("No transaction is open on this connection."));
    inTransaction_ = false;
    if (std::exchange(endedWithLink_, false)) return;
    if (abandoned_) {
        abandoned_ = false;
        return;
    }
    // The server undoes a transaction whose link is gone; a link given up on is sent nothing more.
    if (backend_->LinkLost()) return;
    backend_->Rollback();
}

void Connection::AbandonTransaction() {
    if (!inTransaction_ || abandoned_) return;
    if (!backend_->LinkLost()) backend_->Rollback();
    abandoned_ = true;
}

void Connection::SetCommandTimeout(int seconds) {
    commandTimeout_ = seconds;
    backend_->SetCommandTimeout(seconds);
}

namespace {
WaitHooks& Hooks() {
    static WaitHooks hooks;
    return hooks;
}
} // namespace

void SetWaitHooks(WaitHooks hooks) { Hooks() = std::move(hooks); }
const WaitHooks& CurrentWaitHooks() { return Hooks(); }

namespace {
std::function<Connection&()>& RunConnectionSource() {
    static std::function<Connection&()> source;
    return source;
}
} // namespace

void SetRunConnectionSource(std::function<Connection&()> source) {
    RunConnectionSource() = std::move(source);
}

Connection& RunConnection() {
    if (!RunConnectionSource()) throw Error(QStringLiteral("The connection is not open."));
    return RunConnectionSource()();
}

} // namespace db

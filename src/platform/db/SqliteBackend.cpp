// The embedded backend: the hospital's databases as SQLite files attached to one
// connection, so that one transaction spans them all.
#include "platform/db/Connection.h"
#include "platform/db/DateBinding.h"
#include "platform/db/Dialect.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/db/RowWatch.h"
#include "platform/db/StoredUtf8.h"
#include "platform/db/WriteRule.h"
#include "platform/text/ZoneFree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <sqlite3.h>
// The rows a save changes are seen as it changes them (see SqliteBackend::PreUpdate): the system's library has the
// hook, which its header declares only where the library is built with it.
#ifndef SQLITE_ENABLE_PREUPDATE_HOOK
extern "C" void* sqlite3_preupdate_hook(sqlite3* db,
                                        void (*xPreUpdate)(void*, sqlite3*, int, char const*, char const*,
                                                           sqlite3_int64, sqlite3_int64),
                                        void*);
#endif
#include <QScopedValueRollback>
#include <QSet>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace db {

namespace {

// A writer waits its turn behind the other workstations' saves for as long as one statement may run (the
// connection's command time-out), rather than failing while a queue of saves is being written.
constexpr int kDefaultBusyTimeoutMs = 30000;
// A statement running longer than this is shown as a wait, like a lock held by another workstation.
constexpr qint64 kLongStatementMs = 1000;

// Statements are kept by their text, which can run to thousands of characters and is looked up several times a
// statement: its length, head, middle and tail tell the program's statements apart, and texts that hash alike are
// still compared whole.
struct StatementTextHash {
    size_t operator()(const QString& text) const noexcept {
        constexpr qsizetype kPart = 32;
        const QStringView v(text);
        if (v.size() <= 3 * kPart) return qHash(v);
        return qHashMulti(0, v.size(), v.first(kPart), v.sliced(v.size() / 2 - kPart / 2, kPart), v.last(kPart));
    }
};

QString Message(sqlite3* h, int rc) {
    const QString driver = QString::fromUtf8(sqlite3_errmsg(h));
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        return QStringLiteral("The hospital database is in use by another program (%1). Try again in a moment.")
            .arg(driver);
    return driver;
}

// The engine's result code in the nurse's terms. A journal that cannot be made and an input/output error look
// alike to the engine; the data folder itself tells a folder that is gone from one that takes no new files.
Error::Cause CauseOf(int rc, const QString& folder) {
    const auto byFolder = [&folder](Error::Cause otherwise) {
        if (folder.isEmpty()) return otherwise;
        if (!QFileInfo(folder).isDir()) return Error::Cause::FolderGone;
        if (!embedded::FolderTakesWrites(folder)) return Error::Cause::ReadOnly;
        return otherwise;
    };
    switch (rc & 0xff) {
    // A database file removed or moved under the connection is refused as read-only by the engine.
    case SQLITE_READONLY:
        return rc == SQLITE_READONLY_DBMOVED ? Error::Cause::FolderGone : byFolder(Error::Cause::ReadOnly);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: return byFolder(Error::Cause::FolderGone);
    case SQLITE_FULL: return Error::Cause::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_INTERRUPT: return Error::Cause::Busy;
    default: return Error::Cause::Other;
    }
}

Error Failure(sqlite3* h, int rc, const QString& folder = QString()) {
    const QString why = (rc & 0xff) == SQLITE_INTERRUPT ? QStringLiteral("Query timeout expired") : Message(h, rc);
    Error e(why, CauseOf(rc, folder));
    e.SetSqlState(QStringLiteral("SQLite result code %1").arg(rc));
    return e;
}

// A statement's "?" against the values the caller gave for them.
void CheckValueCount(qsizetype needed, qsizetype given) {
    if (needed != given)
        throw Error(QStringLiteral("The statement takes %1 parameter value(s) but was given %2.").arg(needed).arg(given));
}

// A text compared in order with a date must be one every login of the server reads alike.
void RefuseSlashedDate(const QVariant& v, const QString& sql) {
    if (v.typeId() != QMetaType::QString || !dialect::SlashedDate(*static_cast<const QString*>(v.constData()))) return;
    throw Error(QStringLiteral("The date text '%1' is compared in order, and a hospital's SQL Server reads it in its "
                               "login's date order (month or day first): bind the date as a date value, or send it as "
                               "yyyy-mm-ddThh:mm:ss or yyyymmdd. Statement: %2")
                    .arg(v.toString(), sql.simplified().left(200)));
}

// Binds a value. A text is bound from `kept` when given: the caller keeps it (made here once, or already made for
// another statement of the same call) until the statement has run and been reset, so SQLite reads it in place.
void Bind(sqlite3* h, sqlite3_stmt* st, int index, const QVariant& v, std::optional<QByteArray>* kept = nullptr) {
    int rc = SQLITE_OK;
    RefuseUnstorableDate(v);
    if (v.isNull() || !v.isValid()) {
        rc = sqlite3_bind_null(st, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(st, index, v.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: rc = sqlite3_bind_int64(st, index, v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(st, index, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(st, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const auto utf8 = [&v] {
                if (v.typeId() == QMetaType::QString) return static_cast<const QString*>(v.constData())->toUtf8();
                // A date and time goes as its own day and time of day, whatever the station's zone says of it.
                if (v.typeId() == QMetaType::QDateTime) return text::StoredText(v.toDateTime()).toUtf8();
                if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
                return v.toString().toUtf8();
            };
            if (kept) {
                if (!*kept) kept->emplace(utf8());
                const QByteArray& b = **kept;
                rc = sqlite3_bind_text(st, index, b.constData(), static_cast<int>(b.size()), SQLITE_STATIC);
            } else {
                const QByteArray b = utf8();
                rc = sqlite3_bind_text(st, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            }
        }
        }
    }
    if (rc != SQLITE_OK) throw Failure(h, rc);
}

// A text cell's value. Most texts of an answer are short plain ASCII (codes, flags, stored times), widened in place
// into a text of their exact size; a longer or any other text is decoded as UTF-8. An empty text is the one empty
// text all share.
constexpr int kShortText = 24; // bytes

QString CellText(const char* bytes, int size) {
    if (size == 0) {
        static const QString empty = QString::fromUtf8("", 0);
        return bytes ? empty : QString();
    }
    if (size <= kShortText) {
        QString text(size, Qt::Uninitialized);
        char16_t* to = reinterpret_cast<char16_t*>(text.data());
        unsigned char high = 0;
        for (int i = 0; i < size; ++i) {
            const unsigned char b = static_cast<unsigned char>(bytes[i]);
            high |= b;
            to[i] = b;
        }
        if (high < 0x80) return text;
    }
    return db::embedded::StoredUtf8(bytes, size);
}

// Short plain texts already made, found again by their bytes: the station's settings, codes, flags and statuses come
// back in answer after answer, and a text made once is shared instead of made again (the same bytes always make the
// same text). Each slot holds the last text whose bytes fell to it.
class ShortTexts {
public:
    static constexpr int kLongest = kShortText;
    QString Make(const char* bytes, int size) {
        if (size <= 0 || size > kLongest) return CellText(bytes, size);
        quint32 hash = 2166136261u;
        for (int i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
        Slot& slot = slots_[(hash ^ (hash >> 15)) & (kSlots - 1)];
        if (slot.size == size && std::memcmp(slot.bytes, bytes, static_cast<size_t>(size)) == 0) return slot.text;
        std::memcpy(slot.bytes, bytes, static_cast<size_t>(size));
        slot.size = static_cast<quint8>(size);
        slot.text = CellText(bytes, size);
        return slot.text;
    }

private:
    static constexpr quint32 kSlots = 2048;
    struct Slot {
        char bytes[kLongest];
        quint8 size = 0;
        QString text;
    };
    std::unique_ptr<Slot[]> slots_ = std::make_unique<Slot[]>(kSlots);
};

// The longer text a column gave in the row before: a list repeats its descriptions and names row after row, and a
// repeated plain text is shared rather than made again.
struct LastText {
    QString text;
    // One character per byte of its UTF-8: each is plain ASCII or stands for a byte that was not UTF-8, so it equals
    // the same bytes read one for one, and no others.
    bool plain = false;
};

// A column of the current row as a value of its own type, made in its place at the end of `values`.
void AppendColumn(sqlite3_stmt* st, int c, std::vector<QVariant>& values, LastText& last, ShortTexts& texts) {
    // The cell is read through its value, once looked up: the connection is used by this thread alone.
    sqlite3_value* cell = sqlite3_column_value(st, c);
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER: values.emplace_back(static_cast<qlonglong>(sqlite3_value_int64(cell))); return;
    case SQLITE_FLOAT: values.emplace_back(sqlite3_value_double(cell)); return;
    case SQLITE_NULL: values.emplace_back(); return;
    case SQLITE_BLOB: {
        const char* bytes = static_cast<const char*>(sqlite3_value_blob(cell));
        values.emplace_back(QByteArray(bytes, sqlite3_value_bytes(cell)));
        return;
    }
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
        const int size = sqlite3_value_bytes(cell);
        if (size <= ShortTexts::kLongest) {
            values.emplace_back(texts.Make(text, size));
            return;
        }
        if (!(last.plain && last.text.size() == size && last.text == QLatin1StringView(text, size))) {
            last.text = CellText(text, size);
            last.plain = !last.text.isNull() && last.text.size() == size;
        }
        values.emplace_back(last.text);
    }
    }
}

struct Procedure;

// A prepared statement kept by its text; in use while a run has it checked out.
struct KeptStatement {
    sqlite3_stmt* st = nullptr;
    bool busy = false;
    // The column names of its answers, made at its first answer and again only when the library prepared it
    // anew (the schema changed under it).
    std::shared_ptr<const QStringList> names;
    int prepared = 0;
};

// One statement of a batch, read once and kept.
struct Piece {
    enum class Kind { Plain, Use, Call } kind = Kind::Plain;
    QString sql;             // translated, for plain statements
    int placeholders = 0;    // "?" it takes from the caller's values
    // The "?" (counted from 0) and a body's "@Name"s compared in order, where a slashed date text is refused.
    std::vector<int> comparedInOrder;
    QStringList namesComparedInOrder;
    // A program's SELECT that reads a table without the server's update lock: refused inside a save's transaction.
    bool readsUnlocked = false;
    QString use;             // for USE
    dialect::ProcCall call;  // for procedure calls
    // The procedure a call naming its database leads to, found at its first run: the catalogue of procedures is
    // kept for the run, so the same call text always leads there.
    mutable Procedure* procedure = nullptr;
    // Its prepared statement, found at its first run and used in place while the cache of statements has not been
    // emptied since (`generation`).
    mutable KeptStatement* kept = nullptr;
    mutable quint64 generation = 0;
};
using Batch = std::shared_ptr<const std::vector<Piece>>;

struct Procedure {
    QStringList parameters;  // "@Name", in order
    std::vector<std::optional<QVariant>> defaults; // per parameter: its default value, none when it is required
    std::vector<Piece> body;
    // Its body only reads (a status, a list): called inside a save's transaction, it guards the save.
    bool readsOnly = false;
    // What its body's statements read and change, for the rule that a save reads what it changes first.
    StatementTables tables;
    // Per body statement, the parameter each of its placeholders takes (-1: a name the procedure does not declare),
    // worked out at its first run.
    std::vector<std::vector<int>> binds;

    int IndexOf(QStringView parameter) const {
        for (qsizetype i = 0; i < parameters.size(); ++i)
            if (parameters[i].compare(parameter, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        return -1;
    }
};

class SqliteBackend : public Backend {
public:
    SqliteBackend(const QString& folder, int pageCacheMegabytes, int mapMegabytes);
    ~SqliteBackend() override;

    Recordset Open(const QString& sql, const Params& params) override { return Run(sql, params, nullptr); }
    std::vector<Recordset> OpenResults(const QString& sql, const Params& params) override {
        std::vector<Recordset> answers;
        Run(sql, params, nullptr, &answers);
        return answers;
    }
    // The statement runs as the server gets it, with its tables' locks, which the dialect step drops: the save's
    // writer lock already holds every row.
    Recordset OpenLocked(const QString& sql, const Params& params) override {
        auto it = lockedTexts_.find(sql);
        if (it == lockedTexts_.end()) {
            if (lockedTexts_.size() > 512) lockedTexts_.clear();
            it = lockedTexts_.emplace(sql, dialect::LockedRead(sql)).first;
        }
        lockedCall_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{lockedCall_};
        if (rowRule_)
            if (const LockedWithRows* both = WithRowNumbers(sql, it->second)) return ReadWithRowNumbers(*both, params);
        Recordset rows = Run(it->second, params, nullptr);
        VouchRowsRead(sql, params);
        return rows;
    }
    void ReadRows(const QString& sql, const Params& params, const RowReader& read) override;
    int ReadResults(const QString& sql, const Params& params, const AnswerRowReader& read) override;
    // The prepared read's rows, stepped in place under the statement's time-out.
    void StepRows(sqlite3_stmt* st, const RowReader& read);
    qint64 Execute(const QString& sql, const Params& params) override {
        qint64 changes = 0;
        Run(sql, params, &changes);
        return changes;
    }
    void* NativeHandle() const override { return h_; }
    // A procedure's are its body's, which the catalogue holds.
    StatementTables TablesOf(const QString& sql) override {
        const auto call = dialect::ParseProcedureCall(sql);
        if (!call) return Backend::TablesOf(sql);
        StatementTables tables = Find(call->database, call->name).tables;
        // A call without its database is the procedure of the database in use.
        tables.inDatabaseInUse = call->database.isEmpty();
        return tables;
    }
    Recordset Inspect(const QString& sql, const Params& params) override {
        inspecting_ = true;
        try {
            Recordset r = Run(sql, params, nullptr);
            inspecting_ = false;
            return r;
        } catch (...) {
            inspecting_ = false;
            throw;
        }
    }
    void Begin() override {
        Control(kBeginWrite);
        StartRowRule();
    }
    void BeginOneStatement() override { Control(kBeginWrite); }
    void Commit() override {
        if (!unreadChange_.isEmpty()) throw UnreadChangeRefused();
        Control(kCommit);
        EndRowRule();
    }
    void Rollback() override {
        EndRowRule();
        if (!sqlite3_get_autocommit(h_)) Control(kRollback);
    }
    void BeginRead() override {
        Control(kBeginRead);
        reading_ = true;
    }
    void EndRead() override {
        if (!reading_) return;
        reading_ = false;
        if (!sqlite3_get_autocommit(h_)) Control(kCommit);
    }
    QString CurrentDatabase() const override { return current_; }
    int StatementTimeout() const override { return static_cast<int>(timeoutMs_ / 1000); }
    void SetCommandTimeout(int seconds) override {
        timeoutMs_ = seconds > 0 ? seconds * 1000LL : 0;
        // No time-out means waiting as long as it takes; a day stands for that.
        busyLimitMs_ = seconds > 0 ? seconds * 1000LL : 24LL * 3600 * 1000;
    }
    QString ConnectionString() const override { return connectionString_; }
    QString ServerName() const override { return QStringLiteral("EMBEDDED"); }
    bool IsEmbedded() const override { return true; }

private:
    // Runs the statement or batch; the last answer with columns is returned, and every one goes to `answers`.
    Recordset Run(const QString& sql, const Params& params, qint64* changes, std::vector<Recordset>* answers = nullptr);
    Batch Pieces(const QString& sql);
    // `program` marks a statement the program sends, which must be T-SQL; a procedure body is SQLite.
    Piece Read(const QString& statement, bool program);
    static Piece ReadAfresh(const QString& statement, bool program);
    using Kept = KeptStatement;
    // The statement of that text, marked in use; `kept` is its place in the cache, or null for one prepared for a
    // nested run of the same text, which is finalized when it is given back.
    sqlite3_stmt* Prepare(const QString& sql, Kept*& kept);
    // The same for a statement of a batch or a procedure's body, which remembers its place in the cache.
    sqlite3_stmt* Prepare(const Piece& piece, Kept*& kept);
    void Release(sqlite3_stmt* st, Kept* kept);
    // A prepared statement checked out of the cache for one run, returned on every way out.
    struct Checkout {
        Checkout(SqliteBackend& b, const QString& text) : backend(b), st(b.Prepare(text, kept)) {}
        Checkout(SqliteBackend& b, const Piece& piece) : backend(b), st(b.Prepare(piece, kept)) {}
        ~Checkout() { backend.Release(st, kept); }
        Checkout(const Checkout&) = delete;
        Checkout& operator=(const Checkout&) = delete;
        SqliteBackend& backend;
        Kept* kept = nullptr;
        sqlite3_stmt* st;
    };
    // Runs one prepared statement; fills rows when it returns any. `kept` is its place in the cache, if it has one.
    bool Step(sqlite3_stmt* st, Recordset* rows, qint64* changes, Kept* kept = nullptr);
    Recordset CallProcedure(const Piece& piece, const Params& params, qsizetype* next, qint64* changes);
    Procedure& Find(const QString& database, const QString& name);
    void ExecRaw(const char* sql);
    // A transaction's beginning and end, prepared once: a click's read transaction begins and ends each time.
    enum ControlStatement { kBeginRead, kBeginWrite, kCommit, kRollback, kControlStatements };
    void Control(ControlStatement which);
    sqlite3_stmt* control_[kControlStatements] = {};
    static int Progress(void* self);
    // Waits its turn behind another workstation's lock in short naps, telling the program how long it has waited.
    static int Busy(void* self, int count);
    void ReportWait(qint64 waitedMs);
    void EndWait();
    // A statement's run that ended in an error: the statement is reset and the error thrown, a time-out by name.
    [[noreturn]] void StepFailed(sqlite3_stmt* st, int rc);
    // The database's scalar functions (PATIENT_DATA.dbo.fn_X(...)) as SQLite functions.
    void RegisterCatalogueFunctions();
    struct ScalarFunction {
        SqliteBackend* backend;
        QStringList parameters;
        QString sql;
    };
    static void CallScalar(sqlite3_context* ctx, int argc, sqlite3_value** argv);
    std::vector<std::unique_ptr<ScalarFunction>> functions_;

    QString folder_;
    QString connectionString_; // asked for at every request list's read
    sqlite3* h_ = nullptr;
    QString current_ = QStringLiteral("STATION");
    qint64 timeoutMs_ = 30000;
    qint64 busyLimitMs_ = kDefaultBusyTimeoutMs;
    QElapsedTimer busyClock_;
    bool waiting_ = false; // a wait was told and its end is still to be told
    bool inspecting_ = false; // a test's look, not a program statement
    bool reading_ = false;    // a read transaction of the program's is open
    QElapsedTimer started_;
    // Node-based: a kept statement stays at its place while others are added.
    std::unordered_map<QString, Kept, StatementTextHash> statements_;
    std::vector<QVariant> gathered_; // the values of the answer being read (see Step)
    ShortTexts texts_;
    quint64 generation_ = 1; // counts the times statements_ was emptied
    std::unordered_map<QString, Batch, StatementTextHash> batches_;
    std::unordered_map<QString, Batch, StatementTextHash> lookBatches_; // the backend's own and a test's looks
    std::unordered_map<QString, Procedure> procedures_;
    std::unordered_map<QString, QString, StatementTextHash> lockedTexts_; // statement → with its tables' locks
    // A save's transaction is open (not a click's read transaction).
    bool Writing() const { return !reading_ && !sqlite3_get_autocommit(h_); }
    void RefuseUnlockedRead(const Piece& p) const;
    bool lockedCall_ = false; // a procedure is called through OpenLocked

    // The rule that a save changes only rows it has read through the locking read in its transaction (or added in
    // it), kept row by row: each row an UPDATE or DELETE reaches, a procedure's and a trigger's included, is looked
    // up among the rows the save's locked reads returned. A table whose rows are read in a shape the row numbers
    // cannot be taken from (a UNION, a procedure that answers a status) is vouched for whole.
    void StartRowRule();
    void EndRowRule();
    // A table as the rule keys it: by the file that keeps it and its own name ("STATION..TBX", "OTHERS..TBX"), as
    // the engine names a changed row's table. A bare name is the table the engine reads by it: the first file, in
    // the engine's order, that has a table of that name.
    QString RowKey(const QString& table);
    std::unordered_map<QString, QString> bareFiles_; // own name -> the schema the engine finds it in
    // A locked read that answers its rows' numbers after its own columns (dialect::RowsReadWithAnswer), so the rule
    // takes them from the same read; kept by the statement's text, null for one of another shape.
    struct LockedWithRows {
        Piece piece;
        QStringList tables; // as the rule keys them (RowKey)
    };
    const LockedWithRows* WithRowNumbers(const QString& sql, const QString& locked);
    Recordset ReadWithRowNumbers(const LockedWithRows& read, const Params& params);
    std::unordered_map<QString, std::unique_ptr<LockedWithRows>, StatementTextHash> withRowNumbers_;
    void VouchRowsRead(const QString& sql, const Params& params);
    Error UnreadChangeRefused();
    static void PreUpdate(void* self, sqlite3* db, int op, const char* database, const char* table, sqlite3_int64 key,
                          sqlite3_int64 newKey);
    bool rowRule_ = false;
    std::unordered_map<QString, std::unordered_set<qint64>> rowsRead_; // by RowKey
    std::unordered_map<QString, std::unordered_set<qint64>> rowsAdded_;
    QSet<QString> tablesRead_; // read whole
    QString unreadChange_;     // the first table a change reached an unread row of
};

void SqliteBackend::StartRowRule() {
    rowsRead_.clear();
    rowsAdded_.clear();
    tablesRead_.clear();
    unreadChange_.clear();
    rowRule_ = true;
}

void SqliteBackend::EndRowRule() {
    rowRule_ = false;
    rowsRead_.clear();
    rowsAdded_.clear();
    tablesRead_.clear();
    unreadChange_.clear();
}

QString SqliteBackend::RowKey(const QString& table) {
    const qsizetype dots = table.indexOf(QLatin1String(".."));
    const QString own = (dots < 0 ? table : table.mid(dots + 2)).toUpper();
    QString file;
    if (dots < 0) {
        auto it = bareFiles_.find(own);
        if (it == bareFiles_.end()) {
            QString found = QStringLiteral("main");
            for (const auto& f : embedded::Files()) {
                sqlite3_stmt* st = nullptr;
                const QByteArray sql = "SELECT 1 FROM \"" + f.schema.toUtf8() +
                                       "\".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE";
                bool has = false;
                if (sqlite3_prepare_v2(h_, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
                    const QByteArray name = own.toUtf8();
                    sqlite3_bind_text(st, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
                    has = sqlite3_step(st) == SQLITE_ROW;
                }
                sqlite3_finalize(st);
                if (has) {
                    found = f.schema;
                    break;
                }
            }
            it = bareFiles_.emplace(own, found).first;
        }
        file = it->second;
    } else {
        const QString database = table.left(dots);
        file =
            database.compare(u"main", Qt::CaseInsensitive) == 0 ? QStringLiteral("main") : embedded::SchemaOf(database);
        if (file.isEmpty()) file = database;
    }
    file = file == u"main" ? QStringLiteral("STATION") : file.toUpper();
    return file + QLatin1String("..") + own;
}

void SqliteBackend::VouchRowsRead(const QString& sql, const Params& params) {
    if (!rowRule_) return;
    const auto call = dialect::ParseProcedureCall(sql);
    std::optional<dialect::RowsRead> rows;
    if (!call && dialect::SplitStatements(sql).size() == 1) rows = dialect::RowsReadBy(sql);
    if (!rows) {
        for (const QString& table : TablesOf(sql).reads)
            tablesRead_.insert(RowKey(table));
        return;
    }
    const int count = dialect::CountPlaceholders(rows->sql);
    const Params own = params.mid(rows->dropped, count);
    const QScopedValueRollback<bool> ownLook(inspecting_, true);
    Recordset read;
    try {
        read = Run(rows->sql, own, nullptr);
    } catch (const Error&) {
        // A view (the catalogue's) has no row numbers; its rows are no table's for a save to change.
        for (const QString& table : rows->tables)
            tablesRead_.insert(RowKey(table));
        return;
    }
    QStringList keys;
    for (const QString& table : rows->tables)
        keys << RowKey(table);
    for (qsizetype r = 0; r < read.RecordCount(); ++r) {
        const Row row = read.RowAt(r);
        for (qsizetype c = 0; c < keys.size() && c < static_cast<qsizetype>(row.size()); ++c)
            if (!row[static_cast<size_t>(c)].isNull())
                rowsRead_[keys[c]].insert(row[static_cast<size_t>(c)].toLongLong());
    }
}

const SqliteBackend::LockedWithRows* SqliteBackend::WithRowNumbers(const QString& sql, const QString& locked) {
    auto it = withRowNumbers_.find(sql);
    if (it != withRowNumbers_.end()) return it->second.get();
    if (withRowNumbers_.size() > 512) withRowNumbers_.clear();
    // The program's text is checked as any statement it sends, once.
    Pieces(locked);
    std::unique_ptr<LockedWithRows> made;
    if (const auto rows = dialect::RowsReadWithAnswer(sql);
        rows && !dialect::ParseProcedureCall(sql) && dialect::SplitStatements(sql).size() == 1) {
        made = std::make_unique<LockedWithRows>();
        // Translated as the program's statement is (its comparisons in the server's collation); the row numbers it
        // adds are SQLite's own, which the program's check would refuse.
        Piece& p = made->piece;
        p.kind = Piece::Kind::Plain;
        p.sql = dialect::Translate(rows->sql, embedded::SchemaOf, embedded::kServerCollation);
        p.placeholders = dialect::CountPlaceholders(p.sql);
        dialect::PlaceholdersComparedInOrder(rows->sql, &p.comparedInOrder, &p.namesComparedInOrder);
        for (const QString& table : rows->tables)
            made->tables << RowKey(table);
        // A view has no row numbers: its reads keep to the two reads.
        sqlite3_stmt* trial = nullptr;
        const QByteArray text = made->piece.sql.toUtf8();
        if (sqlite3_prepare_v2(h_, text.constData(), static_cast<int>(text.size()), &trial, nullptr) != SQLITE_OK ||
            sqlite3_column_count(trial) <= made->tables.size())
            made.reset();
        sqlite3_finalize(trial);
    }
    return withRowNumbers_.emplace(sql, std::move(made)).first->second.get();
}

Recordset SqliteBackend::ReadWithRowNumbers(const LockedWithRows& read, const Params& params) {
    const Piece& p = read.piece;
    CheckValueCount(p.placeholders, params.size());
    for (const int i : p.comparedInOrder)
        RefuseSlashedDate(params[i], p.sql);
    std::vector<std::optional<QByteArray>> texts(static_cast<size_t>(p.placeholders));
    Recordset all;
    {
        Checkout c(*this, p);
        for (int i = 1; i <= p.placeholders; ++i)
            Bind(h_, c.st, i, params[i - 1], &texts[static_cast<size_t>(i - 1)]);
        Step(c.st, &all, nullptr, c.kept);
    }
    const int shown = all.FieldCount() - static_cast<int>(read.tables.size());
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(static_cast<size_t>(all.RecordCount()));
    for (qsizetype r = 0; r < all.RecordCount(); ++r) {
        const Row row = all.RowAt(r);
        rows.emplace_back(row.begin(), row.begin() + shown);
        for (qsizetype c = 0; c < read.tables.size(); ++c)
            if (const QVariant& number = row[static_cast<size_t>(shown + c)]; !number.isNull())
                rowsRead_[read.tables[c]].insert(number.toLongLong());
    }
    return Recordset(all.FieldNames().mid(0, shown), std::move(rows));
}

Error SqliteBackend::UnreadChangeRefused() {
    return Error(QStringLiteral("The save changes a row of %1 it has not read inside its transaction through the "
                                "locking read: another station's change to that row since the window loaded it would "
                                "be silently undone. Read the rows it changes with Connection::OpenLocked and compare "
                                "them with what the window showed, or register the table with its reason.")
                     .arg(unreadChange_));
}

std::function<void(const QString&, qint64, RowChange)>& RowWatch() {
    static std::function<void(const QString&, qint64, RowChange)> watch;
    return watch;
}

void SqliteBackend::PreUpdate(void* self, sqlite3*, int op, const char* database, const char* table, sqlite3_int64 key,
                              sqlite3_int64 newKey) {
    auto* b = static_cast<SqliteBackend*>(self);
    const bool watched = static_cast<bool>(RowWatch());
    if ((!b->rowRule_ && !watched) || b->inspecting_ || std::strcmp(database, "temp") == 0) return;
    const QString name =
        (std::strcmp(database, "main") == 0 ? QStringLiteral("STATION") : QString::fromUtf8(database).toUpper()) +
        QLatin1String("..") + QString::fromUtf8(table).toUpper();
    if (watched)
        RowWatch()(name, op == SQLITE_INSERT ? newKey : key,
                   op == SQLITE_INSERT   ? RowChange::Added
                   : op == SQLITE_DELETE ? RowChange::Removed
                                         : RowChange::Changed);
    if (!b->rowRule_) return;
    if (op == SQLITE_INSERT) {
        b->rowsAdded_[name].insert(newKey);
        return;
    }
    if (ChangedWithoutReading(name, true) || b->tablesRead_.contains(name)) return;
    const auto has = [&](const std::unordered_map<QString, std::unordered_set<qint64>>& rows) {
        const auto it = rows.find(name);
        return it != rows.end() && it->second.contains(key);
    };
    if (has(b->rowsAdded_) || has(b->rowsRead_)) {
        if (op == SQLITE_UPDATE && newKey != key) b->rowsAdded_[name].insert(newKey);
        return;
    }
    if (b->unreadChange_.isEmpty()) b->unreadChange_ = name;
}

void SqliteBackend::RefuseUnlockedRead(const Piece& p) const {
    if (!p.readsUnlocked || !Writing()) return;
    throw Error(QStringLiteral("A table is read inside a save's transaction without a lock: on a hospital's SQL Server "
                               "another station could change the row before the commit. Read what guards the save "
                               "with Connection::OpenLocked, or read it before the transaction. Statement: %1")
                    .arg(p.sql.simplified().left(200)));
}

SqliteBackend::SqliteBackend(const QString& folder, int pageCacheMegabytes, int mapMegabytes)
    : folder_(QDir(folder).absolutePath()), connectionString_(QStringLiteral("Embedded;Data Folder=%1").arg(folder_)) {
    embedded::PrepareEngine();
    Error::Cause cause = Error::Cause::Other;
    if (const QString problem = embedded::ProblemWith(folder_, &cause); !problem.isEmpty()) throw Error(problem, cause);
    embedded::RemoveStaleSuperJournals(folder_);

    // Opened through SQLite itself, as Qt's driver opened it, without loading a driver plugin at every start.
    {
        const QString file = QDir(folder_).filePath(embedded::Files().front().file);
        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &h_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_PRIVATECACHE |
                                           SQLITE_OPEN_NOMUTEX,
                                       nullptr);
        if (rc != SQLITE_OK) {
            const QString why = h_ ? QString::fromUtf8(sqlite3_errmsg(h_)) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close(h_);
            h_ = nullptr;
            throw Error(QStringLiteral("The database file %1 cannot be opened: %2").arg(file, why));
        }
    }
    sqlite3_busy_handler(h_, &SqliteBackend::Busy, this);
    sqlite3_preupdate_hook(h_, &SqliteBackend::PreUpdate, this);
    sqlite3_extended_result_codes(h_, 1);
    embedded::RegisterFunctions(h_, [this] { return current_; });
    sqlite3_progress_handler(h_, 20000, &SqliteBackend::Progress, this);

    for (const auto& f : embedded::Files()) {
        const QString path = QDir(folder_).filePath(f.file);
        if (f.schema != QLatin1String("main")) {
            try {
                Checkout c(*this, QStringLiteral("ATTACH DATABASE ? AS ") + f.schema);
                Bind(h_, c.st, 1, path);
                Step(c.st, nullptr, nullptr);
            } catch (const Error& e) {
                throw Error(QStringLiteral("The database file %1 cannot be read: %2").arg(path, e.Description()));
            }
        }
        // Reading the schema is where a damaged or foreign file shows itself.
        char* err = nullptr;
        const QByteArray check = "SELECT count(*) FROM " + f.schema.toUtf8() + ".sqlite_master";
        const int rc = sqlite3_exec(h_, check.constData(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            const QString why = err ? QString::fromUtf8(err) : Message(h_, rc);
            sqlite3_free(err);
            throw Error(QStringLiteral("The database file %1 cannot be read: %2").arg(path, why));
        }
        // Durability stays on: every commit is synced, and a commit across files
        // goes through a super-journal so it lands whole or not at all.
        ExecRaw(("PRAGMA " + f.schema.toUtf8() + ".synchronous = FULL").constData());
        ExecRaw(("PRAGMA " + f.schema.toUtf8() + ".journal_mode = DELETE").constData());
        if (pageCacheMegabytes > 0)
            ExecRaw(("PRAGMA " + f.schema.toUtf8() + ".cache_size = -" + QByteArray::number(pageCacheMegabytes * 1024))
                        .constData());
        ExecRaw(("PRAGMA " + f.schema.toUtf8() + ".mmap_size = " + QByteArray::number(qint64(mapMegabytes) << 20))
                    .constData());
    }
    RegisterCatalogueFunctions();
}

void SqliteBackend::RegisterCatalogueFunctions() {
    for (Recordset r = Run(QStringLiteral("SELECT name, parameters, body FROM main.catalogue_functions"), {}, nullptr);
         !r.Eof(); r.MoveNext()) {
        auto fn = std::make_unique<ScalarFunction>();
        fn->backend = this;
        fn->parameters = r.Fields(1).Text().toUpper().split(u',', Qt::SkipEmptyParts);
        fn->sql = dialect::Translate(r.Fields(2).Text(), embedded::SchemaOf);
        sqlite3_create_function_v2(h_, r.Fields(0).Text().toUtf8().constData(), static_cast<int>(fn->parameters.size()),
                                   SQLITE_UTF8, fn.get(), &SqliteBackend::CallScalar, nullptr, nullptr, nullptr);
        functions_.push_back(std::move(fn));
    }
}

void SqliteBackend::CallScalar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* fn = static_cast<ScalarFunction*>(sqlite3_user_data(ctx));
    try {
        Checkout c(*fn->backend, fn->sql);
        const int count = sqlite3_bind_parameter_count(c.st);
        for (int i = 1; i <= count; ++i) {
            const char* raw = sqlite3_bind_parameter_name(c.st, i);
            const qsizetype arg = raw ? fn->parameters.indexOf(QString::fromUtf8(raw).toUpper()) : -1;
            if (arg < 0) throw Error(QStringLiteral("Must declare the scalar variable \"%1\".").arg(QString::fromUtf8(raw)));
            sqlite3_bind_value(c.st, i, argv[arg]);
        }
        const int rc = sqlite3_step(c.st);
        if (rc == SQLITE_ROW) sqlite3_result_value(ctx, sqlite3_column_value(c.st, 0));
        else if (rc == SQLITE_DONE) sqlite3_result_null(ctx);
        else sqlite3_result_error(ctx, sqlite3_errmsg(fn->backend->h_), -1);
    } catch (const Error& e) {
        sqlite3_result_error(ctx, e.Description().toUtf8().constData(), -1);
    }
}

SqliteBackend::~SqliteBackend() {
    for (sqlite3_stmt* st : control_) sqlite3_finalize(st);
    for (auto& [sql, kept] : statements_) sqlite3_finalize(kept.st);
    statements_.clear();
    // A statement still held elsewhere keeps the connection until it is finalized.
    sqlite3_close_v2(h_);
}

int SqliteBackend::Progress(void* self) {
    auto* b = static_cast<SqliteBackend*>(self);
    if (!b->started_.isValid()) return 0;
    const qint64 elapsed = b->started_.elapsed();
    if (elapsed > kLongStatementMs) b->ReportWait(elapsed);
    return b->timeoutMs_ > 0 && elapsed > b->timeoutMs_ ? 1 : 0;
}

int SqliteBackend::Busy(void* self, int count) {
    auto* b = static_cast<SqliteBackend*>(self);
    if (count == 0) b->busyClock_.start();
    const qint64 waited = b->busyClock_.elapsed();
    if (waited >= b->busyLimitMs_) return 0;
    b->ReportWait(waited);
    // Short naps first, as most saves take milliseconds; then a steady pace that keeps the screen's line current.
    const qint64 nap = count < 10 ? 2 : count < 40 ? 10 : 50;
    sqlite3_sleep(static_cast<int>(std::min(nap, b->busyLimitMs_ - waited)));
    return 1;
}

void SqliteBackend::ReportWait(qint64 waitedMs) {
    waiting_ = true;
    if (const auto& hooks = CurrentWaitHooks(); hooks.waiting) {
        try {
            hooks.waiting(waitedMs);
        } catch (...) {
            // What the screen shows never stops the statement.
        }
    }
}

void SqliteBackend::EndWait() {
    if (!waiting_) return;
    waiting_ = false;
    if (const auto& hooks = CurrentWaitHooks(); hooks.ended) {
        try {
            hooks.ended();
        } catch (...) {
        }
    }
}

void SqliteBackend::ExecRaw(const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(h_, sql, nullptr, nullptr, &err);
    EndWait();
    if (rc != SQLITE_OK) {
        QString why = (rc & 0xff) == SQLITE_BUSY ? Message(h_, rc) : QString::fromUtf8(err ? err : sqlite3_errmsg(h_));
        sqlite3_free(err);
        throw Error(why, CauseOf(rc, folder_));
    }
}

void SqliteBackend::Control(ControlStatement which) {
    static const char* const texts[kControlStatements] = {"BEGIN", "BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"};
    sqlite3_stmt*& st = control_[which];
    if (!st) {
        const int rc = sqlite3_prepare_v3(h_, texts[which], -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            st = nullptr;
            throw Failure(h_, rc, folder_);
        }
    }
    const int rc = sqlite3_step(st);
    EndWait();
    if (rc != SQLITE_DONE) {
        const Error failed = Failure(h_, rc, folder_);
        sqlite3_reset(st);
        throw failed;
    }
    sqlite3_reset(st);
}

sqlite3_stmt* SqliteBackend::Prepare(const QString& sql, Kept*& kept) {
    kept = nullptr;
    auto it = statements_.find(sql);
    if (it != statements_.end() && !it->second.busy) {
        it->second.busy = true;
        kept = &it->second;
        return it->second.st;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(h_, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &st, nullptr);
    if (rc != SQLITE_OK) {
        const Error failed = Failure(h_, rc, folder_);
        sqlite3_finalize(st);
        throw failed;
    }
    if (!st) throw Error(QStringLiteral("The statement is empty."));
    // The same text already running (a nested call) gets a statement of its own, not kept.
    if (it != statements_.end()) return st;
    if (statements_.size() > 512) {
        ++generation_;
        for (auto i = statements_.begin(); i != statements_.end();) {
            if (i->second.busy) {
                ++i;
                continue;
            }
            sqlite3_finalize(i->second.st);
            i = statements_.erase(i);
        }
    }
    kept = &statements_.emplace(sql, Kept{st, true, nullptr, 0}).first->second;
    return st;
}

sqlite3_stmt* SqliteBackend::Prepare(const Piece& piece, Kept*& kept) {
    if (piece.kept && piece.generation == generation_ && !piece.kept->busy) {
        kept = piece.kept;
        kept->busy = true;
        return kept->st;
    }
    sqlite3_stmt* st = Prepare(piece.sql, kept);
    if (kept) {
        piece.kept = kept;
        piece.generation = generation_;
    }
    return st;
}

void SqliteBackend::Release(sqlite3_stmt* st, Kept* kept) {
    if (!kept) {
        sqlite3_finalize(st);
        return;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    kept->busy = false;
}

bool SqliteBackend::Step(sqlite3_stmt* st, Recordset* rows, qint64* changes, Kept* kept) {
    // A procedure that writes, called among a click's reads, writes as it would alone: the read transaction ends.
    if (reading_ && sqlite3_stmt_readonly(st) == 0) EndRead();
    // The answer's values, row after row. Its columns are counted once it has run: a statement whose table another
    // workstation has changed is prepared again by its first step, with the table's columns as they are now.
    // They are gathered in a block kept from answer to answer, and the answer takes a block of its exact size: a
    // long answer grows without taking and giving back ever larger blocks (fresh memory the system must hand over).
    std::vector<QVariant> values = std::move(gathered_);
    values.clear();
    std::vector<LastText> last;
    qsizetype count = 0;
    int columns = -1;
    started_.start();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!rows) continue;
        if (columns < 0) {
            columns = sqlite3_column_count(st);
            last.resize(static_cast<size_t>(columns));
        }
        for (int c = 0; c < columns; ++c) AppendColumn(st, c, values, last[static_cast<size_t>(c)], texts_);
        ++count;
    }
    columns = sqlite3_column_count(st);
    started_.invalidate();
    EndWait();
    if (rc != SQLITE_DONE) StepFailed(st, rc);
    if (changes && sqlite3_stmt_readonly(st) == 0) *changes += sqlite3_changes(h_);
    if (columns == 0) return false;
    if (rows) {
        const auto names = [st, columns] {
            auto made = std::make_shared<QStringList>();
            made->reserve(columns);
            for (int c = 0; c < columns; ++c) made->append(QString::fromUtf8(sqlite3_column_name(st, c)));
            return made;
        };
        std::shared_ptr<const QStringList> fields;
        if (kept) {
            const int prepared = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
            if (!kept->names || kept->prepared != prepared) {
                kept->names = names();
                kept->prepared = prepared;
            }
            fields = kept->names;
        } else {
            fields = names();
        }
        std::vector<QVariant> answer(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
        *rows = Recordset(std::move(fields), std::move(answer), count);
    }
    // A block grown by a very long answer (a month's report) is not kept. The patient list of every stay under a
    // common last name (thousands of rows in a large hospital) is kept: regrown at each search, its fresh memory and
    // its values moved at each doubling cost more than reading the rows.
    constexpr size_t kKeptValues = 1 << 17;
    values.clear();
    if (values.capacity() <= kKeptValues) gathered_ = std::move(values);
    return true;
}

void SqliteBackend::StepFailed(sqlite3_stmt* st, int rc) {
    const Error failed = Failure(h_, rc, folder_);
    sqlite3_reset(st);
    throw failed;
}

namespace {

// The current row of a statement, its texts read where the library holds them. A number with a fraction is written
// out as Recordset's Text writes it.
class StatementTexts final : public RowTexts {
public:
    explicit StatementTexts(sqlite3_stmt* st) : st_(st), columns_(sqlite3_column_count(st)) {}
    int IndexOf(const QString& name) const override {
        for (int c = 0; c < columns_; ++c)
            if (QString::fromUtf8(sqlite3_column_name(st_, c)).compare(name, Qt::CaseInsensitive) == 0) return c;
        return -1;
    }
    QByteArrayView Text(int column) const override {
        if (column < 0 || column >= columns_) return {};
        // Read through the cell's value, looked up once, as the rows of an answer are.
        sqlite3_value* cell = sqlite3_column_value(st_, column);
        switch (sqlite3_value_type(cell)) {
        case SQLITE_NULL: return {};
        case SQLITE_FLOAT: {
            if (made_.empty()) made_.resize(static_cast<size_t>(columns_));
            QByteArray& made = made_[static_cast<size_t>(column)];
            made = TextOf(sqlite3_value_double(cell)).toUtf8();
            return made;
        }
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
            return text ? QByteArrayView(text, sqlite3_value_bytes(cell)) : QByteArrayView("", 0);
        }
        }
    }

private:
    sqlite3_stmt* st_;
    int columns_;
    mutable std::vector<QByteArray> made_;
};

} // namespace

void SqliteBackend::ReadRows(const QString& sql, const Params& params, const RowReader& read) {
    const Batch batch = Pieces(sql);
    // A procedure, a batch of statements or a statement that writes is run as any other and its answer handed on.
    if (batch->size() != 1 || batch->front().kind != Piece::Kind::Plain) return Backend::ReadRows(sql, params, read);
    const Piece& p = batch->front();
    CheckValueCount(p.placeholders, params.size());
    RefuseUnlockedRead(p);
    {
        std::vector<std::optional<QByteArray>> texts(static_cast<size_t>(p.placeholders));
        Checkout c(*this, p);
        if (sqlite3_stmt_readonly(c.st) != 0) {
            for (int i = 1; i <= p.placeholders; ++i)
                Bind(h_, c.st, i, params[i - 1], &texts[static_cast<size_t>(i - 1)]);
            StepRows(c.st, read);
            return;
        }
    }
    Backend::ReadRows(sql, params, read);
}

void SqliteBackend::StepRows(sqlite3_stmt* st, const RowReader& read) {
    const StatementTexts row(st);
    struct Waited {
        SqliteBackend& backend;
        ~Waited() {
            backend.started_.invalidate();
            backend.EndWait();
        }
    } waited{*this};
    started_.start();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) read(row);
    if (rc != SQLITE_DONE) StepFailed(st, rc);
}

int SqliteBackend::ReadResults(const QString& sql, const Params& params, const AnswerRowReader& read) {
    const Batch batch = Pieces(sql);
    // Read in place: a batch of calls, without arguments, of procedures that answer with one plain read. Any other
    // batch, or one inside a save's transaction (where such a call is refused), runs as any other.
    std::vector<const Piece*> bodies;
    if (params.isEmpty() && !Writing()) {
        for (const Piece& p : *batch) {
            if (p.kind != Piece::Kind::Call || !p.call.args.empty()) return Backend::ReadResults(sql, params, read);
            Procedure* proc = p.procedure;
            if (!proc) {
                proc = &Find(p.call.database, p.call.name);
                if (!p.call.database.isEmpty()) p.procedure = proc;
            }
            const QString database = (p.call.database.isEmpty() ? current_ : p.call.database).toUpper();
            if (!proc->parameters.isEmpty() || proc->body.size() != 1 || !proc->readsOnly ||
                proc->body.front().kind != Piece::Kind::Plain ||
                embedded::AnswerNamesOf(database + QLatin1String("..") + p.call.name.toUpper()))
                return Backend::ReadResults(sql, params, read);
            bodies.push_back(&proc->body.front());
        }
    }
    if (bodies.empty()) return Backend::ReadResults(sql, params, read);
    int answer = 0;
    for (size_t b = 0; b < bodies.size(); ++b) {
        const Piece& body = *bodies[b];
        const QString saved = current_;
        const QString& database = (*batch)[b].call.database;
        if (!database.isEmpty()) current_ = database.toUpper();
        struct Back {
            QString& current;
            QString saved;
            ~Back() { current = saved; }
        } back{current_, saved};
        Checkout c(*this, body);
        if (sqlite3_bind_parameter_count(c.st) != 0)
            throw Error(QStringLiteral("Must declare the scalar variable \"%1\".")
                            .arg(QString::fromUtf8(sqlite3_bind_parameter_name(c.st, 1)).toUpper()));
        if (sqlite3_column_count(c.st) == 0) continue;
        StepRows(c.st, [&read, answer](const RowTexts& row) { read(answer, row); });
        ++answer;
    }
    return answer;
}

Piece SqliteBackend::Read(const QString& statement, bool program) {
    // A statement reads the same on every connection: its translation is kept for the process, so a connection
    // opened afresh (a new sign-in, a second station's worker) does not work the same texts out again. What a piece
    // keeps of its own connection (its procedure, its prepared statement) is left out.
    static std::mutex keptLock;
    static std::unordered_map<QString, Piece, StatementTextHash> kept[2];
    {
        const std::lock_guard lock(keptLock);
        const auto it = kept[program].find(statement);
        if (it != kept[program].end()) return it->second;
    }
    Piece read = ReadAfresh(statement, program);
    const std::lock_guard lock(keptLock);
    if (kept[program].size() > 4096) kept[program].clear();
    kept[program].emplace(statement, read);
    return read;
}

Piece SqliteBackend::ReadAfresh(const QString& statement, bool program) {
    Piece p;
    if (program) {
        if (const QString form = dialect::SqliteOnlySyntax(statement); !form.isEmpty())
            throw Error(QStringLiteral("The statement uses %1, which is SQLite's own syntax: a hospital's SQL Server "
                                       "does not take it. Write it in T-SQL (ISNULL, SUBSTRING, + on texts, TOP n, "
                                       "CONVERT) or move it into a procedure. Statement: %2")
                            .arg(form, statement.simplified().left(200)));
        if (const QString word = dialect::ReservedWordAsName(statement); !word.isEmpty())
            throw Error(QStringLiteral("The statement uses %1 as a name, but it is a reserved word of T-SQL: a "
                                       "hospital's SQL Server refuses it. Bracket it ([%1]). Statement: %2")
                            .arg(word, statement.simplified().left(200)));
        if (dialect::LikeWithoutEscape(statement))
            throw Error(QStringLiteral("The statement takes a LIKE pattern from a bound value without ESCAPE: a "
                                       "hospital's SQL Server reads \"[\" in it as a range. Escape the typed text "
                                       "(text::EscapeLike) and say ESCAPE '\\'. Statement: %1")
                            .arg(statement.simplified().left(200)));
        if (dialect::RecursionWithoutLimit(statement))
            throw Error(QStringLiteral("The statement repeats a recursive WITH without OPTION (MAXRECURSION n): a "
                                       "hospital's SQL Server stops it after 100 steps. Statement: %1")
                            .arg(statement.simplified().left(200)));
    }
    if (auto use = dialect::ParseUse(statement)) {
        p.kind = Piece::Kind::Use;
        p.use = *use;
    } else if (auto call = dialect::ParseProcedureCall(statement)) {
        p.kind = Piece::Kind::Call;
        p.call = *call;
        for (const auto& a : call->args) p.placeholders += a.bound ? 1 : 0;
    } else {
        p.sql = dialect::Translate(statement, embedded::SchemaOf, program ? embedded::kServerCollation : nullptr);
        p.placeholders = dialect::CountPlaceholders(p.sql);
        if (program) p.readsUnlocked = dialect::ReadsTablesUnlocked(statement);
        dialect::PlaceholdersComparedInOrder(statement, &p.comparedInOrder, &p.namesComparedInOrder);
    }
    return p;
}

Batch SqliteBackend::Pieces(const QString& sql) {
    if (inspecting_) {
        // Kept apart from the program's: the same text sent by the program must still be checked. The catalogue's
        // look-ups and the rule's reads of row numbers come back to the same few texts.
        auto it = lookBatches_.find(sql);
        if (it != lookBatches_.end()) return it->second;
        auto looked = std::make_shared<std::vector<Piece>>();
        for (const QString& s : dialect::SplitStatements(sql)) looked->push_back(Read(s, false));
        if (lookBatches_.size() > 1024) lookBatches_.clear();
        return lookBatches_.emplace(sql, std::move(looked)).first->second;
    }
    auto it = batches_.find(sql);
    if (it != batches_.end()) return it->second;
    auto pieces = std::make_shared<std::vector<Piece>>();
    for (const QString& s : dialect::SplitStatements(sql)) pieces->push_back(Read(s, true));
    if (batches_.size() > 1024) batches_.clear();
    return batches_.emplace(sql, std::move(pieces)).first->second;
}

Recordset SqliteBackend::Run(const QString& sql, const Params& params, qint64* changes,
                             std::vector<Recordset>* answers) {
    // Held for the run: a nested call may empty the cache.
    const Batch batch = Pieces(sql);
    const std::vector<Piece>& pieces = *batch;
    Recordset answer;
    qsizetype next = 0;
    qsizetype needed = 0;
    for (const auto& p : pieces) needed += p.placeholders;
    CheckValueCount(needed, params.size());
    for (const Piece& p : pieces) {
        switch (p.kind) {
        case Piece::Kind::Use: {
            const QString schema = embedded::SchemaOf(p.use);
            if (schema.isEmpty())
                throw Error(QStringLiteral("Database '%1' does not exist. Make sure that the name is entered correctly.")
                                .arg(p.use));
            current_ = p.use.toUpper();
            break;
        }
        case Piece::Kind::Call: {
            Recordset r = CallProcedure(p, params, &next, changes);
            if (r.FieldCount() > 0) {
                if (answers) answers->push_back(r);
                answer = std::move(r);
            }
            break;
        }
        case Piece::Kind::Plain: {
            // The texts bound outlive the statement's run: they are freed after it is reset.
            for (const int i : p.comparedInOrder) RefuseSlashedDate(params[next + i], p.sql);
            RefuseUnlockedRead(p);
            std::vector<std::optional<QByteArray>> texts(static_cast<size_t>(p.placeholders));
            Checkout c(*this, p);
            for (int i = 1; i <= p.placeholders; ++i) Bind(h_, c.st, i, params[next++], &texts[static_cast<size_t>(i - 1)]);
            Recordset r;
            if (Step(c.st, &r, changes, c.kept)) {
                if (answers) answers->push_back(r);
                answer = std::move(r);
            }
            break;
        }
        }
    }
    if (!unreadChange_.isEmpty() && !inspecting_) throw UnreadChangeRefused();
    return answer;
}

Procedure& SqliteBackend::Find(const QString& database, const QString& name) {
    const QString db = (database.isEmpty() ? current_ : database).toUpper();
    const QString key = db + QLatin1Char('.') + name.toUpper();
    auto it = procedures_.find(key);
    if (it != procedures_.end()) return it->second;

    // The catalogue is read once per procedure; the parsed body is kept. These reads are the database's own, not
    // the program's statements.
    const QScopedValueRollback<bool> ownLook(inspecting_, true);
    const Params where{db, name};
    Recordset body = Run(QStringLiteral("SELECT body FROM main.catalogue_procedures WHERE database_name = ? COLLATE "
                                        "NOCASE AND name = ? COLLATE NOCASE"),
                         where, nullptr);
    if (body.Eof()) throw Error(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    Procedure proc;
    for (Recordset r = Run(QStringLiteral("SELECT parameter_name, default_value FROM main.catalogue_parameters WHERE "
                                          "database_name = ? COLLATE NOCASE AND procedure_name = ? COLLATE NOCASE "
                                          "ORDER BY ordinal_position"),
                           where, nullptr);
         !r.Eof(); r.MoveNext()) {
        proc.parameters << r.Fields(0).Text();
        std::optional<QVariant> fallback;
        if (!r.Fields(1).IsNull()) {
            // The default is read as a call's literal argument is: NULL, 'text', N'text' or a number.
            const auto literal = dialect::ParseProcedureCall(QStringLiteral("x ") + r.Fields(1).Text());
            if (!literal || literal->args.size() != 1 || literal->args[0].bound)
                throw Error(QStringLiteral("Procedure %1: the default of %2 is not a constant.")
                                .arg(name, r.Fields(0).Text()));
            fallback = literal->args[0].value;
        }
        proc.defaults.push_back(std::move(fallback));
    }
    const QString saved = current_;
    current_ = db; // a body's bare names belong to its own database
    proc.readsOnly = true;
    for (const QString& s : dialect::SplitStatements(body.Fields(0).Text())) {
        proc.body.push_back(Read(s, false));
        proc.readsOnly = proc.readsOnly && dialect::IsRead(s);
        proc.tables.Add(s, db);
    }
    current_ = saved;
    return procedures_.emplace(key, std::move(proc)).first->second;
}

Recordset SqliteBackend::CallProcedure(const Piece& called, const Params& params, qsizetype* next,
                                       qint64* changes) {
    const dialect::ProcCall& call = called.call;
    // Kept for the run (the catalogue of procedures is never emptied), so it is used in place. A call without its
    // database is looked up each time: it belongs to the database in use.
    Procedure* found = called.procedure;
    if (!found) {
        found = &Find(call.database, call.name);
        if (!call.database.isEmpty()) called.procedure = found;
    }
    Procedure& proc = *found;
    if (proc.readsOnly && !lockedCall_ && !inspecting_ && Writing())
        throw Error(QStringLiteral("The procedure %1 only reads, and is called inside a save's transaction without a "
                                   "lock: on a hospital's SQL Server another station could change what it read before "
                                   "the commit. Call it with Connection::OpenLocked, or before the transaction.")
                        .arg(call.name));
    // Argument values by the parameter's place.
    std::vector<std::optional<QVariant>> values(static_cast<size_t>(proc.parameters.size()));
    qsizetype position = 0;
    for (const auto& a : call.args) {
        qsizetype index;
        if (!a.name.isEmpty()) {
            index = proc.IndexOf(a.name);
            if (index < 0) throw Error(QStringLiteral("%1 is not a parameter for procedure %2.").arg(a.name, call.name));
        } else {
            if (position >= proc.parameters.size())
                throw Error(QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(call.name));
            index = position++;
        }
        values[static_cast<size_t>(index)] = a.bound ? params[(*next)++] : a.value;
    }
    for (qsizetype i = 0; i < proc.parameters.size(); ++i) {
        if (values[static_cast<size_t>(i)]) continue;
        if (!proc.defaults[i])
            throw Error(QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not supplied.")
                            .arg(call.name, proc.parameters[i]));
        values[static_cast<size_t>(i)] = *proc.defaults[i];
    }
    // A date sent as text to a procedure must read the same on the server, which the connection sets to read
    // month first.
    for (qsizetype i = 0; i < proc.parameters.size(); ++i) {
        const QVariant& v = *values[static_cast<size_t>(i)];
        if (v.typeId() != QMetaType::QString) continue;
        const QString& text = *static_cast<const QString*>(v.constData());
        if (dialect::SlashedDate(text) && !dialect::MonthFirstDate(text))
            throw Error(QStringLiteral("The date text '%1' given to %2 for %3 is not month first (mm/dd/yyyy): a "
                                       "hospital's SQL Server reads dates sent as text month first, and would read "
                                       "this one wrong or refuse it. Send it as text::FormatDate gives it, or as a "
                                       "date value.")
                            .arg(text, call.name, proc.parameters[i]));
    }
    if (proc.binds.size() != proc.body.size()) proc.binds.assign(proc.body.size(), {});

    const QString saved = current_;
    if (!call.database.isEmpty()) current_ = call.database.toUpper();
    Recordset answer;
    // Each argument's text is made once for the whole body and outlives every statement's run.
    std::vector<std::optional<QByteArray>> texts(values.size());
    try {
        for (size_t b = 0; b < proc.body.size(); ++b) {
            const Piece& piece = proc.body[b];
            if (piece.kind != Piece::Kind::Plain)
                throw Error(QStringLiteral("Procedure %1: only plain statements may stand in a procedure body.").arg(call.name));
            for (const QString& name : piece.namesComparedInOrder)
                if (const int index = proc.IndexOf(name); index >= 0)
                    RefuseSlashedDate(*values[static_cast<size_t>(index)], call.name + QLatin1Char(' ') + piece.sql);
            Checkout c(*this, piece);
            const int count = sqlite3_bind_parameter_count(c.st);
            std::vector<int>& binds = proc.binds[b];
            if (binds.size() != static_cast<size_t>(count)) {
                binds.clear();
                for (int i = 1; i <= count; ++i) {
                    const char* raw = sqlite3_bind_parameter_name(c.st, i);
                    binds.push_back(raw ? proc.IndexOf(QString::fromUtf8(raw)) : -1);
                }
            }
            for (int i = 1; i <= count; ++i) {
                const int index = binds[static_cast<size_t>(i - 1)];
                if (index < 0) {
                    const char* raw = sqlite3_bind_parameter_name(c.st, i);
                    throw Error(QStringLiteral("Must declare the scalar variable \"%1\".")
                                    .arg(raw ? QString::fromUtf8(raw).toUpper() : QString()));
                }
                Bind(h_, c.st, i, *values[static_cast<size_t>(index)], &texts[static_cast<size_t>(index)]);
            }
            Recordset r;
            if (Step(c.st, &r, changes, c.kept)) answer = std::move(r);
        }
    } catch (...) {
        current_ = saved;
        throw;
    }
    // Answered as the hospital's procedure is known to answer: what it may name otherwise goes by its place.
    if (answer.FieldCount() > 0 && !inspecting_)
        if (const auto kept = embedded::AnswerNamesOf(current_ + QLatin1String("..") + call.name.toUpper()))
            embedded::NameUnlistedColumnsByPlace(answer, *kept);
    current_ = saved;
    return answer;
}

} // namespace

std::unique_ptr<Connection> Connection::OpenEmbedded(const QString& folder, int pageCacheMegabytes,
                                                 int mapMegabytes) {
    return std::make_unique<Connection>(std::make_unique<SqliteBackend>(folder, pageCacheMegabytes, mapMegabytes));
}

void SetRowWatch(std::function<void(const QString& table, qint64 row, RowChange change)> watch) {
    RowWatch() = std::move(watch);
}

} // namespace db

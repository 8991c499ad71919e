// The server backend: a hospital's own SQL Server through unixODBC and FreeTDS.
// Statements pass through unchanged; procedure calls are sent with EXEC, their values bound; every statement runs
// under the connection's command time-out, set on its own statement handle.
#include "platform/db/Connection.h"
#include "platform/db/DateBinding.h"
#include "platform/db/Dialect.h"
#include "platform/db/ServerWaits.h"
#include "platform/db/ServerDriver.h"
#include "platform/module/Module.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <dirent.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>

namespace db {

namespace {

// The server's refusal in the nurse's terms, from its SQL states and messages (SQL Server through FreeTDS).
Error::Cause CauseOf(const QSqlError& e) {
    const QString all = e.text() + u' ' + e.nativeErrorCode();
    const auto has = [&all](const char* what) { return all.contains(QLatin1String(what), Qt::CaseInsensitive); };
    if (has("08S01") || has("08001") || has("08004") || has("Unable to connect") || has("Communication link failure") ||
        has("server is unavailable") || has("does not exist or access denied") || has("Login timeout expired") ||
        has("Write to the server failed") || has("Read from the server failed") ||
        has("Unexpected EOF from the server") || has("Connection reset by peer") || has("Broken pipe"))
        return Error::Cause::Unreachable;
    // A deadlock's victim: SQL Server's error 1205, SQLSTATE 40001 ("serialization failure").
    if (e.nativeErrorCode().split(u';').contains(QLatin1String("1205")) || has("40001") || has("deadlock victim") ||
        has("was deadlocked"))
        return Error::Cause::DeadlockVictim;
    if (has("HYT00") || has("Query timeout expired")) return Error::Cause::Busy;
    if (has("database is read-only") || has("read-only database")) return Error::Cause::ReadOnly;
    if (has("Could not allocate space") || has("log for database") || has("disk is full"))
        return Error::Cause::DiskFull;
    return Error::Cause::Other;
}

QString ServerOf(const QString& connectionString) {
    static const QRegularExpression server(QStringLiteral(R"((?:^|;)\s*(?:SERVER|SERVERNAME)\s*=\s*([^;]*))"),
                                           QRegularExpression::CaseInsensitiveOption);
    return server.match(connectionString).captured(1).trimmed();
}

CommandTimeoutWait& TimeoutWait() {
    static CommandTimeoutWait wait;
    return wait;
}
std::mutex& TimeoutWaitMutex() {
    static std::mutex mutex;
    return mutex;
}

// A TCP socket of the process: its descriptor, its own port and the port it leads to (0 when it leads nowhere).
struct TcpSocket {
    int fd = -1;
    quint16 local = 0;
    quint16 peer = 0;
    bool listening = false;
    bool operator==(const TcpSocket&) const = default;
};

quint16 PortOf(const sockaddr_storage& a) {
    if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
    if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
    return 0;
}

std::optional<TcpSocket> TcpSocketOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return std::nullopt;
    int type = 0;
    socklen_t size = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM) return std::nullopt;
    sockaddr_storage local{};
    socklen_t localSize = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) return std::nullopt;
    if (local.ss_family != AF_INET && local.ss_family != AF_INET6) return std::nullopt;
    TcpSocket socket;
    socket.fd = fd;
    socket.local = PortOf(local);
    int listening = 0;
    size = sizeof listening;
    socket.listening = ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening != 0;
    sockaddr_storage peer{};
    socklen_t peerSize = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0) socket.peer = PortOf(peer);
    return socket;
}

std::vector<TcpSocket> TcpSockets() {
    std::vector<TcpSocket> sockets;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return sockets;
    const int own = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == own) continue;
        if (const auto socket = TcpSocketOf(static_cast<int>(fd))) sockets.push_back(*socket);
    }
    ::closedir(dir);
    return sockets;
}

// The socket a new link opened: the one connected TCP socket among the process's sockets after the link opened that
// was not there before, leaving out those a server of the process itself accepted (the tests' stand-in takes its end
// of each link on the loopback). None when it cannot be told.
std::optional<TcpSocket> NewLinkSocket(const std::vector<TcpSocket>& before) {
    const std::vector<TcpSocket> after = TcpSockets();
    std::optional<TcpSocket> found;
    for (const TcpSocket& s : after) {
        if (s.listening || s.peer == 0 || std::find(before.begin(), before.end(), s) != before.end()) continue;
        const bool accepted = std::any_of(after.begin(), after.end(), [&s](const TcpSocket& l) {
            return l.listening && l.local == s.local;
        });
        if (accepted) continue;
        if (found) return std::nullopt;
        found = s;
    }
    return found;
}

// The layer's own watch over a link's statements. The driver's query time-out is not enough against a server that
// stops answering: FreeTDS then sends a cancel and waits as long again for its answer, and it waits for a COMMIT's
// answer without any time-out. When a statement is still unanswered at the command time-out, the watch shuts the
// link's socket, so that the driver's wait ends then, once; the backend gives the link up.
class StatementWatch {
public:
    explicit StatementWatch(const TcpSocket& socket) : socket_(socket), thread_([this] { Run(); }) {}
    ~StatementWatch() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    StatementWatch(const StatementWatch&) = delete;
    StatementWatch& operator=(const StatementWatch&) = delete;

    void Arm(int seconds) {
        if (seconds <= 0) return;
        CommandTimeoutWait wait;
        {
            std::lock_guard<std::mutex> hook(TimeoutWaitMutex());
            wait = TimeoutWait();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++round_;
            armed_ = true;
            seconds_ = seconds;
            wait_ = std::move(wait);
        }
        changed_.notify_all();
    }
    void Disarm() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            armed_ = false;
        }
        changed_.notify_all();
    }
    bool Fired() const { return fired_; }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        quint64 watched = 0;
        for (;;) {
            changed_.wait(lock, [&] { return stopping_ || (armed_ && round_ != watched); });
            if (stopping_) return;
            watched = round_;
            const int seconds = seconds_;
            const CommandTimeoutWait wait = wait_;
            const auto answered = [this, watched] { return stopping_ || !armed_ || round_ != watched; };
            bool ranOut = false;
            if (wait) {
                lock.unlock();
                ranOut = wait(seconds, [this, &answered] {
                    std::lock_guard<std::mutex> again(mutex_);
                    return answered();
                });
                lock.lock();
            } else {
                ranOut = !changed_.wait_for(lock, std::chrono::seconds(seconds), answered);
            }
            if (ranOut && !answered()) {
                armed_ = false;
                fired_ = true;
                Shut();
            }
        }
    }
    // Only the link's own socket, still leading where it led: a descriptor the driver closed may be another's now.
    void Shut() {
        const auto now = TcpSocketOf(socket_.fd);
        if (now && now->local == socket_.local && now->peer == socket_.peer) ::shutdown(socket_.fd, SHUT_RDWR);
    }

    const TcpSocket socket_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool armed_ = false;
    quint64 round_ = 0;
    int seconds_ = 0;
    CommandTimeoutWait wait_;
    std::atomic<bool> fired_{false};
    std::thread thread_; // last: starts once the rest is made
};

class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(const QString& connectionString)
        : connectionString_(connectionString), server_(ServerOf(connectionString)) {
        name_ = QStringLiteral("quellmar-odbc-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
        qdb.setDatabaseName(connectionString);
        // A server that takes the link and never answers the login is given up on as one that refuses it.
        qdb.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(LoginTimeoutGiven()));
        const std::vector<TcpSocket> before = TcpSockets();
        if (!qdb.open()) {
            const QSqlError why = qdb.lastError();
            qdb = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            Error e(why.text(), CauseOf(why));
            e.SetSqlState(why.nativeErrorCode());
            e.SetWhere(server_, QString());
            throw e;
        }
        if (const auto socket = NewLinkSocket(before)) watch_ = std::make_unique<StatementWatch>(*socket);
        FixSessionSettings();
    }
    ~OdbcBackend() override {
        watch_.reset();
        {
            QSqlDatabase qdb = QSqlDatabase::database(name_, false);
            qdb.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }

    // Every result of the statement is read, to its end: an error the server raises after a first result (a
    // procedure's check after its first insert) comes with a later result or row, and fails the statement.
    Recordset Open(const QString& sql, const Params& params) override {
        Recordset answer;
        RunToTheEnd(sql, params, &answer);
        return answer;
    }
    Recordset OpenLocked(const QString& sql, const Params& params) override {
        if (!dialect::ParseProcedureCall(sql)) return Open(dialect::LockedRead(sql), params);
        // A procedure's own reads cannot be given locks: it runs under the serializable level, whose shared locks
        // last until the commit (a station that then writes the same rows waits, or is refused as a deadlock).
        Open(QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE"), {});
        struct Back {
            OdbcBackend& backend;
            ~Back() {
                try {
                    backend.Open(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"), {});
                } catch (...) {
                }
            }
        } back{*this};
        return Open(sql, params);
    }
    qint64 Execute(const QString& sql, const Params& params) override { return RunToTheEnd(sql, params, nullptr); }
    std::vector<Recordset> OpenResults(const QString& sql, const Params& params) override {
        std::vector<Recordset> answers;
        RunToTheEnd(sql, params, nullptr, &answers);
        return answers;
    }
    QStringList LastValueTypes() const override { return bound_.types; }
    void Begin() override {
        RefuseIfHung();
        const Watched watched(*this);
        if (!Db().transaction()) throw Checked(Error(Db().lastError().text(), CauseOf(Db().lastError())));
    }
    void Commit() override {
        RefuseIfHung();
        const Watched watched(*this);
        if (!Db().commit()) throw Checked(Error(Db().lastError().text(), CauseOf(Db().lastError())));
    }
    void Rollback() override {
        RefuseIfHung();
        const Watched watched(*this);
        if (!Db().rollback()) throw Checked(Error(Db().lastError().text(), CauseOf(Db().lastError())));
    }
    // The server's own transaction, committed at the end: the reads hold their shared locks no longer than the
    // isolation level says, and a procedure that writes among them has its work kept, as it would alone.
    void BeginRead() override {
        RefuseIfHung();
        const Watched watched(*this);
        if (!Db().transaction()) throw Checked(Error(Db().lastError().text(), CauseOf(Db().lastError())));
        reading_ = true;
    }
    void EndRead() override {
        if (!reading_) return;
        reading_ = false;
        RefuseIfHung();
        const Watched watched(*this);
        if (!Db().commit()) throw Checked(Error(Db().lastError().text(), CauseOf(Db().lastError())));
    }
    QString CurrentDatabase() const override {
        // Asked like any other statement, under the time-out; a server that cannot say answers nothing.
        try {
            const Recordset rs = const_cast<OdbcBackend*>(this)->Open(QStringLiteral("SELECT DB_NAME()"), {});
            return rs.Eof() ? QString() : rs.Fields(0).Text();
        } catch (const Error&) {
            return {};
        }
    }
    void SetCommandTimeout(int seconds) override { timeout_ = seconds > 0 ? seconds : 0; }
    int StatementTimeout() const override { return statementTimeout_; }
    QString ConnectionString() const override { return connectionString_; }
    QString ServerName() const override { return server_; }
    bool IsEmbedded() const override { return false; }
    bool LinkLost() const override { return lost_; }
    // A hospital's server holds the station's table of save marks; another ODBC source (the tests' SQLite) does not.
    bool MarksSaves() const override { return hospitalServer_; }
    std::unique_ptr<Backend> Reopen() const override {
        auto fresh = std::make_unique<OdbcBackend>(connectionString_);
        fresh->SetCommandTimeout(timeout_);
        return fresh;
    }

private:
    QSqlDatabase Db() const { return QSqlDatabase::database(name_, false); }

    // What a login could set otherwise is fixed for the station's statements: a date sent as text
    // ("03/04/2026 08:15:00 AM", which the hospital's procedures take) is read month first, whatever the login's
    // language. Only a SQL Server (or its Sybase kin) has the setting.
    void FixSessionSettings() {
        const QVariant handle = Db().driver() ? Db().driver()->handle() : QVariant();
        void* connection = handle.isValid() && handle.data() ? *static_cast<void* const*>(handle.data()) : nullptr;
        if (!connection) return;
        auto* product = module::FunctionOr<ProductNameFunction, Error>("odbc", "quellmar_product_name",
                                                                       QStringLiteral("the connection to a server"));
        const QString name = product(connection);
        if (name.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive) ||
            name.contains(QLatin1String("Sybase"), Qt::CaseInsensitive) ||
            name.contains(QLatin1String("Adaptive Server"), Qt::CaseInsensitive)) {
            Execute(QString::fromLatin1(dialect::kServerSessionSettings), {});
            hospitalServer_ = true;
        }
    }

    static QString Why(const QSqlError& e) { return e.databaseText().isEmpty() ? e.text() : e.databaseText(); }
    // A failure of the open connection is a lost link when its words or its state say the server cannot be
    // reached, or when the driver finds the connection dead, whatever words it used (FreeTDS gives "Unexpected EOF
    // from the server" with state 01000 at the moment the link drops, a communication link failure after it).
    Error Checked(Error e) {
        // The command time-out ran out with no answer (the driver says "Timeout expired", state HYT00): the link is
        // given up at once, whether the driver still waits for its cancel's answer or already closed it. Nothing more
        // is sent on it (a rollback would wait as long again), and the server undoes what it holds of the link's
        // transaction. The failure stays a time-out, never a lost link, so no call is made again on a new link.
        if (TimedOut(e) || (watch_ && watch_->Fired())) {
            lost_ = true;
            Error hung(watch_ && watch_->Fired()
                           ? QStringLiteral("No answer within the command time-out of %1 s: the link was given up "
                                            "(the driver: %2)")
                                 .arg(timeout_)
                                 .arg(e.Description())
                           : e.Description(),
                       Error::Cause::Busy);
            hung.SetSqlState(e.SqlState());
            hung_ = hung;
            return hung;
        }
        if (e.Kind() != Error::Cause::Unreachable && !ConnectionDead()) return e;
        lost_ = true;
        Error lost(e.Description(), Error::Cause::LinkLost);
        lost.SetSqlState(e.SqlState());
        return lost;
    }
    bool ConnectionDead() const {
        const QVariant handle = Db().driver() ? Db().driver()->handle() : QVariant();
        void* connection = handle.isValid() && handle.data() ? *static_cast<void* const*>(handle.data()) : nullptr;
        if (!connection) return false;
        try {
            auto* dead = module::FunctionOr<ConnectionDeadFunction, Error>(
                "odbc", "quellmar_connection_dead", QStringLiteral("the connection to a server"));
            return dead(connection);
        } catch (const Error&) {
            return false;
        }
    }

    static bool TimedOut(const Error& e) {
        return e.Kind() == Error::Cause::Busy || e.SqlState().contains(QLatin1String("HYT00")) ||
               e.Description().contains(QLatin1String("Timeout expired"), Qt::CaseInsensitive);
    }
    // The link's watch over one call that waits for the server, under the command time-out.
    struct Watched {
        explicit Watched(OdbcBackend& backend) : watch(backend.lost_ ? nullptr : backend.watch_.get()) {
            if (watch) watch->Arm(backend.timeout_);
        }
        ~Watched() {
            if (watch) watch->Disarm();
        }
        Watched(const Watched&) = delete;
        Watched& operator=(const Watched&) = delete;
        StatementWatch* watch;
    };
    // A link given up after a time-out answers every later call at once with that time-out.
    void RefuseIfHung() const {
        if (hung_) throw *hung_;
    }

    static Error Failure(const QSqlError& e) {
        Error failure(Why(e), CauseOf(e));
        if (failure.Kind() == Error::Cause::Busy) failure.SetSqlState(e.nativeErrorCode());
        return failure;
    }
    // A statement's failure with the SQL state the driver kept on its handle, for the IT department's log.
    Error Failure(const QSqlQuery& q) { return Checked(StatementFailure(q)); }
    static Error StatementFailure(const QSqlQuery& q) {
        Error e = Failure(q.lastError());
        const QVariant handle = q.result() ? q.result()->handle() : QVariant();
        void* statement = handle.isValid() && handle.data() ? *static_cast<void* const*>(handle.data()) : nullptr;
        if (!statement) return e;
        try {
            auto* state = module::FunctionOr<StatementStateFunction, Error>(
                "odbc", "quellmar_statement_state", QStringLiteral("the connection to a server"));
            e.SetSqlState(state(statement));
        } catch (const Error&) {
        }
        return e;
    }

    // Runs a statement and reads all its results; the rows of the last one that has columns go to `answer`, and
    // every one that has columns to `answers`.
    // Gives the rows the first result changed.
    qint64 RunToTheEnd(const QString& sql, const Params& params, Recordset* answer,
                       std::vector<Recordset>* answers = nullptr) {
        RefuseIfHung();
        QSqlQuery q(Db());
        q.setForwardOnly(true);
        if (!q.prepare(dialect::ServerStatement(sql))) throw Failure(q);
        ApplyTimeout(q);
        // The values are bound by the module, each with its type (the SQL driver would bind a long text as a
        // long-text type and a null without a type as binary); it keeps them until the statement has run.
        auto* bind = module::FunctionOr<BindValuesFunction, Error>("odbc", "quellmar_bind_values",
                                                                   QStringLiteral("the connection to a server"));
        for (const QVariant& v : params) RefuseUnstorableDate(v);
        QString refusal;
        if (!bind(StatementHandle(q), params, &bound_, &refusal))
            throw Error(refusal + QStringLiteral(" Statement: ") + sql.simplified().left(200));
        {
            const Watched watched(*this);
            if (!q.exec()) throw Failure(q);
        }
        const qint64 changed = q.numRowsAffected();
        for (;;) {
            if (q.isSelect()) {
                const QSqlRecord rec = q.record();
                QStringList names;
                for (int c = 0; c < rec.count(); ++c)
                    names << rec.fieldName(c);
                // A text of no stated length (nvarchar(max)) is read in pieces by the module: the SQL driver reads
                // one past a few hundred characters from FreeTDS as NULL. The columns are read in their order, each
                // long one before the SQL driver reaches it.
                const QList<int> longTexts = LongTextColumns(q);
                std::vector<std::vector<QVariant>> rows;
                while (q.next()) {
                    std::vector<QVariant> row;
                    for (int c = 0; c < rec.count(); ++c)
                        row.push_back(longTexts.contains(c) ? ReadLongText(q, c, sql) : ZoneFreeValue(q.value(c)));
                    rows.push_back(std::move(row));
                }
                if (q.lastError().isValid()) throw Failure(q);
                if (answers) answers->emplace_back(names, rows);
                if (answer) *answer = Recordset(std::move(names), std::move(rows));
            }
            if (!q.nextResult()) break;
        }
        if (q.lastError().isValid()) throw Failure(q);
        return changed;
    }

    static QList<int> LongTextColumns(const QSqlQuery& q) {
        auto* columns = module::FunctionOr<LongTextColumnsFunction, Error>(
            "odbc", "quellmar_long_text_columns", QStringLiteral("the connection to a server"));
        return columns(StatementHandle(q));
    }
    QVariant ReadLongText(const QSqlQuery& q, int column, const QString& sql) {
        auto* read = module::FunctionOr<ReadLongTextFunction, Error>("odbc", "quellmar_read_long_text",
                                                                     QStringLiteral("the connection to a server"));
        QVariant value;
        QString refusal;
        if (!read(StatementHandle(q), column, &value, &refusal))
            throw Checked(Error(QStringLiteral("A long text could not be read: ") + refusal +
                                QStringLiteral(" Statement: ") + sql.simplified().left(200)));
        return value;
    }

    static void* StatementHandle(const QSqlQuery& q) {
        const QVariant handle = q.result() ? q.result()->handle() : QVariant();
        void* statement = handle.isValid() && handle.data() ? *static_cast<void* const*>(handle.data()) : nullptr;
        if (!statement) throw Error(QStringLiteral("The ODBC driver gave no statement handle."));
        return statement;
    }

    // The query time-out lives on each statement handle, not on the connection: set it on this one, and keep what
    // the driver took (a driver may round it or refuse it). The ODBC library is called through the server driver
    // module, opened with the first server connection rather than at every start.
    void ApplyTimeout(const QSqlQuery& q) {
        void* statement = StatementHandle(q);
        auto* setTimeout = module::FunctionOr<SetQueryTimeoutFunction, Error>(
            "odbc", "quellmar_set_query_timeout", QStringLiteral("the connection to a server"));
        int taken = timeout_;
        QString refusal;
        if (!setTimeout(statement, timeout_, &taken, &refusal))
            throw Error(
                QStringLiteral("The ODBC driver refused the query time-out of %1 s: %2").arg(timeout_).arg(refusal));
        statementTimeout_ = taken;
    }

    QString connectionString_;
    QString name_;
    bool lost_ = false;
    std::optional<Error> hung_; // the time-out the link was given up with
    std::unique_ptr<StatementWatch> watch_; // none where the link's socket cannot be told (not a network link)
    bool hospitalServer_ = false;
    QString server_;
    int timeout_ = 30;
    bool reading_ = false;
    int statementTimeout_ = -1;
    BoundValues bound_; // the last statement's values, where the driver reads them
};

} // namespace

void SetCommandTimeoutWait(CommandTimeoutWait wait) {
    std::lock_guard<std::mutex> lock(TimeoutWaitMutex());
    TimeoutWait() = std::move(wait);
}

std::unique_ptr<Connection> Connection::OpenServer(const QString& odbcConnectionString) {
    return std::make_unique<Connection>(std::make_unique<OdbcBackend>(odbcConnectionString));
}

} // namespace db

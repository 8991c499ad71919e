// The server backend: a hospital's own SQL Server through unixODBC and FreeTDS.
// Statements pass through unchanged; procedure calls are sent with EXEC, their values bound; every statement runs
// under the connection's command time-out, set on its own statement handle.
#include "platform/db/Connection.h"
#include "platform/db/DateBinding.h"
#include "platform/db/Dialect.h"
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

class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(const QString& connectionString)
        : connectionString_(connectionString), server_(ServerOf(connectionString)) {
        name_ = QStringLiteral("quellmar-odbc-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
        qdb.setDatabaseName(connectionString);
        if (!qdb.open()) {
            const QSqlError why = qdb.lastError();
            qdb = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            Error e(why.text(), CauseOf(why));
            e.SetWhere(server_, QString());
            throw e;
        }
        FixSessionSettings();
    }
    ~OdbcBackend() override {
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
        if (!Db().transaction()) throw Checked(Error(Db().lastError().text(), CauseOf(Db().lastError())));
    }
    void Commit() override {
        if (!Db().commit()) throw Checked(Error(Db().lastError().text(), CauseOf(Db().lastError())));
    }
    void Rollback() override {
        if (!Db().rollback()) throw Checked(Error(Db().lastError().text(), CauseOf(Db().lastError())));
    }
    // The server's own transaction, committed at the end: the reads hold their shared locks no longer than the
    // isolation level says, and a procedure that writes among them has its work kept, as it would alone.
    void BeginRead() override {
        if (!Db().transaction()) throw Checked(Error(Db().lastError().text(), CauseOf(Db().lastError())));
        reading_ = true;
    }
    void EndRead() override {
        if (!reading_) return;
        reading_ = false;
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

    static Error Failure(const QSqlError& e) { return Error(Why(e), CauseOf(e)); }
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
        if (!q.exec()) throw Failure(q);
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
    bool hospitalServer_ = false;
    QString server_;
    int timeout_ = 30;
    bool reading_ = false;
    int statementTimeout_ = -1;
    BoundValues bound_; // the last statement's values, where the driver reads them
};

} // namespace

std::unique_ptr<Connection> Connection::OpenServer(const QString& odbcConnectionString) {
    return std::make_unique<Connection>(std::make_unique<OdbcBackend>(odbcConnectionString));
}

} // namespace db

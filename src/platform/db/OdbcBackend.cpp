// The server backend: a hospital's own SQL Server through unixODBC and FreeTDS.
// Statements pass through unchanged; procedure calls are sent with EXEC.
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QUuid>

namespace db {

namespace {

class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(const QString& connectionString) : connectionString_(connectionString) {
        name_ = QStringLiteral("quellmar-odbc-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
        qdb.setDatabaseName(connectionString);
        if (!qdb.open()) {
            const QString why = qdb.lastError().text();
            qdb = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw Error(why);
        }
        static const QRegularExpression server(QStringLiteral(R"((?:^|;)\s*(?:SERVER|SERVERNAME)\s*=\s*([^;]*))"),
                                               QRegularExpression::CaseInsensitiveOption);
        server_ = server.match(connectionString).captured(1).trimmed();
    }
    ~OdbcBackend() override {
        {
            QSqlDatabase qdb = QSqlDatabase::database(name_, false);
            qdb.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }

    Recordset Open(const QString& sql, const Params& params) override {
        QSqlQuery q = Run(sql, params);
        Recordset answer;
        do {
            if (!q.isSelect()) continue;
            const QSqlRecord rec = q.record();
            QStringList names;
            for (int c = 0; c < rec.count(); ++c) names << rec.fieldName(c);
            std::vector<std::vector<QVariant>> rows;
            while (q.next()) {
                std::vector<QVariant> row;
                for (int c = 0; c < rec.count(); ++c) row.push_back(q.value(c));
                rows.push_back(std::move(row));
            }
            answer = Recordset(std::move(names), std::move(rows));
        } while (q.nextResult());
        return answer;
    }
    qint64 Execute(const QString& sql, const Params& params) override {
        QSqlQuery q = Run(sql, params);
        return q.numRowsAffected();
    }
    void Begin() override {
        if (!Db().transaction()) throw Error(Db().lastError().text());
    }
    void Commit() override {
        if (!Db().commit()) throw Error(Db().lastError().text());
    }
    void Rollback() override {
        if (!Db().rollback()) throw Error(Db().lastError().text());
    }
    QString CurrentDatabase() const override {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        return q.exec(QStringLiteral("SELECT DB_NAME()")) && q.next() ? q.value(0).toString() : QString();
    }
    void SetCommandTimeout(int seconds) override { timeout_ = seconds; }
    QString ConnectionString() const override { return connectionString_; }
    QString ServerName() const override { return server_; }
    bool IsEmbedded() const override { return false; }

private:
    QSqlDatabase Db() const { return QSqlDatabase::database(name_, false); }

    QSqlQuery Run(const QString& sql, const Params& params) {
        QString text = sql;
        if (dialect::ParseProcedureCall(sql) && !sql.trimmed().startsWith(QLatin1String("EXEC"), Qt::CaseInsensitive))
            text = QStringLiteral("EXEC ") + sql;
        QSqlQuery q(Db());
        q.setForwardOnly(true);
        if (!q.prepare(text)) throw Error(q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                                                 : q.lastError().databaseText());
        for (const QVariant& v : params) q.addBindValue(v);
        if (!q.exec()) throw Error(q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                                          : q.lastError().databaseText());
        return q;
    }

    QString connectionString_;
    QString name_;
    QString server_;
    int timeout_ = 30;
};

} // namespace

std::unique_ptr<Connection> Connection::OpenServer(const QString& odbcConnectionString) {
    return std::make_unique<Connection>(std::make_unique<OdbcBackend>(odbcConnectionString));
}

} // namespace db

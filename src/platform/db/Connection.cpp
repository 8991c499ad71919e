#include "platform/db/Connection.h"

#include <QFileInfo>

namespace db {

namespace clock {
namespace {
std::optional<QDateTime> fixed;
}
QDateTime Now() { return fixed ? *fixed : QDateTime::currentDateTime(); }
void Fix(const std::optional<QDateTime>& at) { fixed = at; }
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
} // namespace

Connection::Connection(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) { ReadLocalZoneOnce(); }

Connection::~Connection() {
    if (inTransaction_) {
        try {
            backend_->Rollback();
        } catch (...) {
        }
    }
}

void Backend::ReadRows(const QString& sql, const Params& params, const RowReader& read) {
    class Texts final : public RowTexts {
    public:
        explicit Texts(const Recordset& rs) : rs_(rs) {}
        int IndexOf(const QString& name) const override { return rs_.IndexOf(name); }
        QByteArrayView Text(int column) const override { return texts_[static_cast<size_t>(column)]; }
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
    const Recordset rs = Open(sql, params);
    Texts texts(rs);
    for (qsizetype r = 0; r < rs.RecordCount(); ++r) {
        texts.Take(rs.RowAt(r));
        read(texts);
    }
}

void Connection::RefuseIfAbandoned() const {
    if (abandoned_)
        throw Error(QStringLiteral("This save was undone before it was complete; nothing of it was written."));
}

Recordset Connection::Open(const QString& sql, const Params& params) {
    RefuseIfAbandoned();
    return backend_->Open(sql, params);
}

qint64 Connection::Execute(const QString& sql, const Params& params) {
    RefuseIfAbandoned();
    EndRead();
    return backend_->Execute(sql, params);
}

bool Connection::BeginRead() {
    if (inTransaction_ || reading_) return false;
    backend_->BeginRead();
    reading_ = true;
    return true;
}

void Connection::EndRead() {
    if (!reading_) return;
    reading_ = false;
    backend_->EndRead();
}

void Connection::BeginTrans() {
    if (inTransaction_) throw Error(QStringLiteral("A transaction is already open on this connection."));
    EndRead();
    backend_->Begin();
    inTransaction_ = true;
}

void Connection::CommitTrans() {
    if (!inTransaction_) throw Error(QStringLiteral("No transaction is open on this connection."));
    RefuseIfAbandoned();
    backend_->Commit();
    inTransaction_ = false;
}

void Connection::RollbackTrans() {
    if (!inTransaction_) throw Error(QStringLiteral("No transaction is open on this connection."));
    inTransaction_ = false;
    if (abandoned_) {
        abandoned_ = false;
        return;
    }
    backend_->Rollback();
}

void Connection::AbandonTransaction() {
    if (!inTransaction_ || abandoned_) return;
    backend_->Rollback();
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

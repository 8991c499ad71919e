#include "ServerRoad.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

namespace server_road {

namespace {

// The station's link through the installed driver, as the program opens it; the tests' own look into the rows
// (Connection::Inspect, which may use SQLite's dialect) goes to the data folder the stand-in serves.
class WireBackend : public db::Backend {
public:
    WireBackend(std::unique_ptr<db::Backend> wire, QString folder) : wire_(std::move(wire)), folder_(std::move(folder)) {}
    db::Recordset Open(const QString& sql, const db::Params& params) override { return wire_->Open(sql, params); }
    db::Recordset OpenLocked(const QString& sql, const db::Params& params) override {
        return wire_->OpenLocked(sql, params);
    }
    void ReadRows(const QString& sql, const db::Params& params, const db::RowReader& read) override {
        wire_->ReadRows(sql, params, read);
    }
    qint64 Execute(const QString& sql, const db::Params& params) override { return wire_->Execute(sql, params); }
    std::vector<db::Recordset> OpenResults(const QString& sql, const db::Params& params) override {
        return wire_->OpenResults(sql, params);
    }
    int ReadResults(const QString& sql, const db::Params& params, const db::AnswerRowReader& read) override {
        return wire_->ReadResults(sql, params, read);
    }
    void Begin() override { wire_->Begin(); }
    void BeginOneStatement() override { wire_->BeginOneStatement(); }
    void Commit() override { wire_->Commit(); }
    void Rollback() override { wire_->Rollback(); }
    void BeginRead() override { wire_->BeginRead(); }
    void EndRead() override { wire_->EndRead(); }
    QString CurrentDatabase() const override { return wire_->CurrentDatabase(); }
    void SetCommandTimeout(int seconds) override { wire_->SetCommandTimeout(seconds); }
    QString ConnectionString() const override { return wire_->ConnectionString(); }
    QString ServerName() const override { return wire_->ServerName(); }
    // Answered here and not by the wire, so callers see a server link even though the rows come
    // from a local data folder.
    bool IsEmbedded() const override { return false; }
    int StatementTimeout() const override { return wire_->StatementTimeout(); }
    db::Recordset Inspect(const QString& sql, const db::Params& params) override {
        // Opened on the first look and kept for later ones, so a test that never inspects opens no
        // second connection.
        if (!look_) look_ = db::Connection::OpenEmbedded(folder_);
        return look_->Inspect(sql, params);
    }
    QStringList LastValueTypes() const override { return wire_->LastValueTypes(); }
    db::StatementTables TablesOf(const QString& sql) override { return wire_->TablesOf(sql); }
    bool LinkLost() const override { return wire_->LinkLost(); }
    std::unique_ptr<db::Backend> Reopen() const override {
        // The new link is wrapped again with the same folder, so Inspect still reads the data
        // folder after a reconnect. The look is not handed on; the new backend opens its own when
        // first asked.
        return std::make_unique<WireBackend>(wire_->Reopen(), folder_);
    }
    bool MarksSaves() const override { return wire_->MarksSaves(); }

private:
    std::unique_ptr<db::Backend> wire_;
    QString folder_;
    std::unique_ptr<db::Connection> look_;
};

} // namespace

std::unique_ptr<db::Connection> Connect(const DemoServer& server, const QString& folder) {
    // The program's own server backend, taken from a link it opened.
    const std::unique_ptr<db::Connection> opened = db::Connection::OpenServer(server.ConnectionString());
    // Reopen gives a backend of its own to wrap, since the one inside the opened connection goes
    // away with that connection on return.
    return std::make_unique<db::Connection>(std::make_unique<WireBackend>(opened->backend().Reopen(), folder));
}

std::unique_ptr<DemoServer> OnStation(const QString& folder) {
    auto server = std::make_unique<DemoServer>(folder);
    // A failed expectation does not stop the function, which has to return a server; the
    // connection attempt below is still made.
    EXPECT_TRUE(server->Listener().Listening()) << "no port on the loopback";
    OnStation(*server, folder);
    return server;
}

void OnStation(const DemoServer& server, const QString& folder) {
    // Waits that go through this hook return at once. It stays in place, even when the connection
    // fails, until PutBack.
    db::SetLinkWait([](int) {});
    std::unique_ptr<db::Connection> link;
    try {
        link = Connect(server, folder);
    } catch (const db::Error& e) {
        ADD_FAILURE() << "the FreeTDS driver did not reach the stand-in server: " << e.Description().toStdString();
        // The current user keeps the connection it had.
        return;
    }
    // Switched before the patient search is set up, so that the modGlobals::Db() passed below is
    // asked for after the change.
    modGlobals::CurrentUser->UseConnection(std::move(link));
    if (modGlobals::PatientSearch) {
        QString name;
        modGlobals::PatientSearch->InitConnection(&modGlobals::Db(), name);
    }
}

void PutBack() {
    // Only the hooks are reset: the current user and the patient search keep the link they were
    // given. OnStation sets just the first hook; the second is cleared as well, so one set during
    // a test does not last into the next.
    db::SetLinkWait(nullptr);
    db::SetCommandTimeoutWait(nullptr);
}

} // namespace server_road

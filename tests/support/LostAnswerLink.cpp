/*
 * Puts a breakable link in front of the embedded engine: statements run on real tables until a set
 * fault fires, and then the caller gets the error a lost server link gives. The Link is shared by
 * the test and each backend made from it, including those from Reopen, and holds the faults and
 * the tallies. Whether a link is lost belongs to the single backend, so a reopened one works again
 * over the same data. A fault set for a statement, call or COMMIT is used up when it fires.
 */
#include "LostAnswerLink.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "platform/db/Error.h"

#include <utility>

namespace lost_answer {

namespace {

// A statement that calls a procedure: it names one instead of beginning with a statement's keyword.
bool CallsProcedure(const QString& sql) {
    static const QStringList keywords = {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "SET", "DECLARE", "IF",
                                         "MERGE", "BEGIN", "CREATE", "DROP", "ALTER", "TRUNCATE", "COMMIT", "ROLLBACK"};
    // Only the first word counts, up to a space: `dbo.Name ?` and `EXEC dbo.Name` are calls, while
    // `select 1` and blank text are not.
    const QString first = sql.trimmed().section(u' ', 0, 0).toUpper();
    return !first.isEmpty() && !keywords.contains(first);
}

class LinkBackend : public db::Backend {
public:
    explicit LinkBackend(std::shared_ptr<Link> link) : link_(std::move(link)) {}
    db::Recordset Open(const QString& sql, const db::Params& params) override {
        Alive();
        return Inner().Open(sql, params);
    }
    db::Recordset OpenLocked(const QString& sql, const db::Params& params) override {
        Alive();
        return Inner().OpenLocked(sql, params);
    }
    void ReadRows(const QString& sql, const db::Params& params, const db::RowReader& read) override {
        Alive();
        Inner().ReadRows(sql, params, read);
    }
    qint64 Execute(const QString& sql, const db::Params& params) override {
        Alive();
        // lostAtCall also acts on OpenResults and ReadResults, whereas lostAtStatement is looked
        // for in this method only.
        LoseAtCall(sql);
        Sending(sql);
        if (!link_->lostAtStatement.isEmpty() && sql.contains(link_->lostAtStatement, Qt::CaseInsensitive)) {
            // The statement never reached the server: its transaction goes with the link.
            link_->lostAtStatement.clear();
            try {
                Inner().Rollback();
            } catch (const db::Error&) {
                // Sent on its own, outside a transaction: nothing to undo.
            }
            lost_ = true;
            throw db::Error(QStringLiteral("[FreeTDS][SQL Server]Communication link failure"),
                            db::Error::Cause::LinkLost);
        }
        return Inner().Execute(sql, params);
    }
    std::vector<db::Recordset> OpenResults(const QString& sql, const db::Params& params) override {
        Alive();
        LoseAtCall(sql);
        Sending(sql);
        return Inner().OpenResults(sql, params);
    }
    int ReadResults(const QString& sql, const db::Params& params, const db::AnswerRowReader& read) override {
        Alive();
        LoseAtCall(sql);
        Sending(sql);
        return Inner().ReadResults(sql, params, read);
    }
    void Begin() override {
        Alive();
        Inner().Begin();
        saving_ = true;
        sending_.clear();
    }
    void BeginOneStatement() override {
        Alive();
        Inner().BeginOneStatement();
        saving_ = true;
        sending_.clear();
    }
    void Commit() override {
        Alive();
        saving_ = false;
        // Listed before the outcome is known, so a save undone at its COMMIT is listed too; one
        // whose link was lost earlier never gets here.
        link_->sentInSaves << std::exchange(sending_, {});
        const Loss loss = std::exchange(link_->nextCommit, Loss::None);
        if (loss == Loss::LostUnkept) {
            // Runs while the save's rows are written but not yet undone, and is cleared first so
            // that it runs once.
            if (const auto look = std::exchange(link_->atCommitLostUnkept, nullptr)) look();
            Inner().Rollback();
        } else {
            // Any other loss keeps the save and loses just the answer: it is committed and
            // counted, then the error below is thrown.
            Inner().Commit();
            ++link_->commits;
        }
        if (loss == Loss::None) return;
        lost_ = true;
        throw db::Error(QStringLiteral("[FreeTDS][SQL Server]Communication link failure"), db::Error::Cause::LinkLost);
    }
    void Rollback() override {
        saving_ = false;
        // A lost link's save is already settled, and the engine connection is shared with reopened
        // links, so passing this on could undo a later link's transaction. It stays silent,
        // letting cleanup after a loss run through.
        if (!lost_) Inner().Rollback();
    }
    void BeginRead() override {
        Alive();
        Inner().BeginRead();
    }
    void EndRead() override {
        if (!lost_) Inner().EndRead();
    }
    QString CurrentDatabase() const override { return link_->hospital->CurrentDatabase(); }
    void SetCommandTimeout(int seconds) override { Inner().SetCommandTimeout(seconds); }
    QString ConnectionString() const override { return link_->hospital->ConnectionString(); }
    QString ServerName() const override { return link_->hospital->ServerName(); }
    bool IsEmbedded() const override { return true; }
    int StatementTimeout() const override { return link_->hospital->StatementTimeout(); }
    db::Recordset Inspect(const QString& sql, const db::Params& params) override { return Inner().Inspect(sql, params); }
    db::StatementTables TablesOf(const QString& sql) override { return Inner().TablesOf(sql); }
    void* NativeHandle() const override { return link_->hospital->NativeHandle(); }
    bool LinkLost() const override { return lost_; }
    std::unique_ptr<db::Backend> Reopen() const override {
        if (link_->away)
            throw db::Error(QStringLiteral("[FreeTDS][SQL Server]Unable to connect to data source"),
                            db::Error::Cause::Unreachable);
        // The new backend starts with lost_ false on the same Link; this one stays lost.
        return std::make_unique<LinkBackend>(link_);
    }
    bool MarksSaves() const override { return link_->marksSaves; }

private:
    db::Backend& Inner() const { return link_->hospital->backend(); }
    // The call never reached the server: the save goes with the link.
    void LoseAtCall(const QString& sql) {
        // A call outside a transaction leaves the fault set for the next one inside a save.
        if (!link_->lostAtCall || !saving_ || !CallsProcedure(sql)) return;
        link_->lostAtCall = false;
        ++link_->callsLost;
        saving_ = false;
        // Undone before the throw, as the caller's own Rollback is not passed on once lost_ is
        // set.
        Inner().Rollback();
        lost_ = true;
        throw db::Error(QStringLiteral("[FreeTDS][SQL Server]Communication link failure"), db::Error::Cause::LinkLost);
    }
    void Sending(const QString& sql) {
        if (saving_) sending_ << sql;
    }
    void Alive() const {
        // Inspect and TablesOf do not check this, so they still answer on a lost link.
        if (lost_)
            throw db::Error(QStringLiteral("[FreeTDS][SQL Server]Communication link failure"),
                            db::Error::Cause::LinkLost);
    }
    std::shared_ptr<Link> link_;
    bool lost_ = false;
    bool saving_ = false;
    QStringList sending_; // what the open save sent so far
};

} // namespace

std::shared_ptr<Link> Open(const QString& folder) {
    auto link = std::make_shared<Link>();
    link->hospital = db::Connection::OpenEmbedded(folder);
    // Run on the engine directly, before a LinkBackend exists; IF NOT EXISTS lets a folder that
    // already has the table be opened again.
    link->hospital->Inspect(QStringLiteral("CREATE TABLE IF NOT EXISTS STATION.tbStationSaveMark (SaveToken "
                                           "varchar(36) NOT NULL PRIMARY KEY, Workstation nvarchar(128) NULL, SavedAt "
                                           "datetime NOT NULL)"));
    return link;
}

std::unique_ptr<db::Connection> Connect(const std::shared_ptr<Link>& link) {
    return std::make_unique<db::Connection>(std::make_unique<LinkBackend>(link));
}

std::shared_ptr<Link> OnStation(const QString& folder) {
    // The wait becomes a no-op and stays so after this returns.
    db::SetLinkWait([](int) {});
    auto link = Open(folder);
    modGlobals::CurrentUser->UseConnection(Connect(link));
    // Comes after UseConnection so that Db() is asked with the new connection in place; without a
    // patient search there is nothing to set.
    if (modGlobals::PatientSearch) {
        QString server;
        modGlobals::PatientSearch->InitConnection(&modGlobals::Db(), server);
    }
    return link;
}

} // namespace lost_answer

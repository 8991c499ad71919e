#pragma once
// The hospital's database behind a link as a hospital's server gives it to the station: the answer to a COMMIT can be
// lost after the server kept the save, and the server can refuse new links for a while. The embedded hospital keeps
// the rows; the station's save marks are kept beside it, as the server keeps them in its own table. The station's
// own connection is put on it with OnCommitAnswerLostLink; every window then saves through it as on a server.
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

#include <QSet>
#include <memory>
#include <utility>

struct CommitAnswerLostLink {
    std::unique_ptr<db::Connection> hospital;
    bool loseNextCommitAnswer = false;
    bool away = false;
    // The station marks its saves as on a server; until the first lost answer the fixture's own writes (settings,
    // rights) go as they do on the embedded database.
    bool marking = false;
    // Saves the server committed (whatever became of their answers).
    int commits = 0;
    QSet<QString> marks;
    QSet<QString> pendingMarks;
    // The next save's COMMIT is kept and its answer lost, and the server stays away (refuses new links) until Back.
    void LoseNextCommitAnswerAndGoAway() {
        marking = true;
        loseNextCommitAnswer = true;
        away = true;
    }
    void Back() { away = false; }
};

class CommitAnswerLostBackend : public db::Backend {
public:
    explicit CommitAnswerLostBackend(std::shared_ptr<CommitAnswerLostLink> link) : link_(std::move(link)) {}
    db::Recordset Open(const QString& sql, const db::Params& params) override {
        Alive();
        if (sql.startsWith(QLatin1String("SELECT COUNT(*) AS Kept FROM STATION..tbStationSaveMark")))
            return db::Recordset(QStringList{QStringLiteral("Kept")},
                                 {{int(link_->marks.contains(params.value(0).toString()))}});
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
        if (sql.startsWith(QLatin1String("INSERT INTO STATION..tbStationSaveMark"))) {
            link_->pendingMarks << params.value(0).toString();
            return 1;
        }
        if (sql.startsWith(QLatin1String("DELETE FROM STATION..tbStationSaveMark"))) return 0;
        return Inner().Execute(sql, params);
    }
    std::vector<db::Recordset> OpenResults(const QString& sql, const db::Params& params) override {
        Alive();
        return Inner().OpenResults(sql, params);
    }
    int ReadResults(const QString& sql, const db::Params& params, const db::AnswerRowReader& read) override {
        Alive();
        return Inner().ReadResults(sql, params, read);
    }
    void Begin() override {
        Alive();
        Inner().Begin();
    }
    void Commit() override {
        Alive();
        Inner().Commit();
        ++link_->commits;
        link_->marks += link_->pendingMarks;
        link_->pendingMarks.clear();
        if (std::exchange(link_->loseNextCommitAnswer, false)) {
            lost_ = true;
            throw db::Error(QStringLiteral("[FreeTDS][SQL Server]Communication link failure"),
                            db::Error::Cause::LinkLost);
        }
    }
    void Rollback() override {
        link_->pendingMarks.clear();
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
        return std::make_unique<CommitAnswerLostBackend>(link_);
    }
    bool MarksSaves() const override { return link_->marking; }

private:
    db::Backend& Inner() const { return link_->hospital->backend(); }
    void Alive() const {
        if (lost_)
            throw db::Error(QStringLiteral("[FreeTDS][SQL Server]Communication link failure"),
                            db::Error::Cause::LinkLost);
    }
    std::shared_ptr<CommitAnswerLostLink> link_;
    bool lost_ = false;
};

// The signed-in station's connection put on such a link to the hospital in `dataFolder`. The waits between new
// links' tries are not spent; the caller's TearDown puts them back (db::SetLinkWait(nullptr)).
inline std::shared_ptr<CommitAnswerLostLink> OnCommitAnswerLostLink(const QString& dataFolder) {
    db::SetLinkWait([](int) {});
    auto link = std::make_shared<CommitAnswerLostLink>();
    link->hospital = db::Connection::OpenEmbedded(dataFolder);
    modGlobals::CurrentUser->UseConnection(
        std::make_unique<db::Connection>(std::make_unique<CommitAnswerLostBackend>(link)));
    // The shared patient record reads through the station's connection, whichever it is now.
    if (modGlobals::PatientSearch) {
        QString server;
        modGlobals::PatientSearch->InitConnection(&modGlobals::Db(), server);
    }
    return link;
}

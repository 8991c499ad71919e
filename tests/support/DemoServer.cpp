#include "DemoServer.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <chrono>
#include <thread>
#include <utility>
#include <sqlite3.h>

struct DemoServer::Faults {
    std::mutex mutex;
    QString hangOn;
    int hangs = 0;
    QString dropOn;
    int drops = 0;
    QStringList run;
    QStringList runInTransactions;
    DemoServer::CommitLoss commitLoss = DemoServer::CommitLoss::None;
    int commitsKept = 0;
    bool dropInSave = false;
    int savesDropped = 0;
    std::function<void()> whileWaiting;
    bool hangInSave = false;
    int savesHung = 0;
    bool dropAtMark = false;
    bool readCommittedSnapshot = false;
    // A save whose COMMIT the server is still completing, its link gone: completes it.
    std::function<void()> commitUnderWay;
};

QString WithMarkers(const QString& sent) {
    QString out;
    out.reserve(sent.size());
    const qsizetype n = sent.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sent[i];
        // Quoted texts and names, and comments, are passed by whole.
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            for (; j < n; ++j)
                if (sent[j] == close) {
                    if (j + 1 < n && sent[j + 1] == close && close != u']') {
                        ++j;
                        continue;
                    }
                    break;
                }
            out += sent.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        if (c == u'-' && i + 1 < n && sent[i + 1] == u'-') {
            const qsizetype end = sent.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out += sent.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == u'@' && i + 2 < n && sent[i + 1] == u'P' && sent[i + 2].isDigit() &&
            (i == 0 || !(sent[i - 1].isLetterOrNumber() || sent[i - 1] == u'_' || sent[i - 1] == u'@'))) {
            qsizetype j = i + 2;
            while (j < n && sent[j].isDigit())
                ++j;
            if (j >= n || !(sent[j].isLetterOrNumber() || sent[j] == u'_')) {
                out += u'?';
                i = j;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

namespace {

bool StartsWithWord(const QString& sql, const char* word) {
    const QString t = sql.trimmed();
    const QLatin1String w(word);
    return t.startsWith(w, Qt::CaseInsensitive) && (t.size() == w.size() || !t[w.size()].isLetterOrNumber());
}

// What a SQL Server says of the same failure, where the engine's words are its own.
QString ServersWords(const db::Error& e) {
    switch (e.Kind()) {
    case db::Error::Cause::ReadOnly:
        return QStringLiteral("Failed to update database \"STATION\" because the database is read-only. (%1)")
            .arg(e.Description());
    case db::Error::Cause::DiskFull:
        return QStringLiteral("Could not allocate space for object in database \"STATION\" because the "
                              "'PRIMARY' filegroup is full. (%1)")
            .arg(e.Description());
    default: return e.Description();
    }
}

// One link's session on the demo hospital.
class Session {
public:
    Session(const QString& folder, std::shared_ptr<DemoServer::Faults> faults) : faults_(std::move(faults)) {
        db_ = db::Connection::OpenEmbedded(folder);
        db_->SetCommandTimeout(DemoServer::kLockWaitSeconds);
        h_ = static_cast<sqlite3*>(db_->NativeHandle());
        // A session waits for another's lock as a server does, in silence: the station's own waits are shown by the
        // station, and this runs off the screen's thread.
        sqlite3_busy_handler(h_, &Session::Wait, this);
        sqlite3_progress_handler(h_, 0, nullptr, nullptr);
    }
    ~Session() {
        // The link ended: what its open transaction did is undone, as the server does.
        if (h_ && !sqlite3_get_autocommit(h_)) sqlite3_exec(h_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    TdsAnswer Answer(const TdsRequest& request) {
        TdsAnswer answer;
        if (Faulted(request, answer)) return answer;
        try {
            Run(request, answer);
        } catch (const db::Error& e) {
            answer = TdsAnswer{};
            answer.error = ServersWords(e);
        } catch (const std::exception& e) {
            answer = TdsAnswer{};
            answer.error = QString::fromUtf8(e.what());
        }
        return answer;
    }

private:
    // One more try at another session's lock, until the server's wait for it runs out.
    static int Wait(void* self, int tries) {
        auto* session = static_cast<Session*>(self);
        const auto now = std::chrono::steady_clock::now();
        if (tries == 0) {
            session->waitingSince_ = now;
            std::function<void()> meanwhile;
            {
                std::lock_guard<std::mutex> lock(session->faults_->mutex);
                meanwhile = std::exchange(session->faults_->whileWaiting, nullptr);
            }
            if (meanwhile) meanwhile();
        }
        if (now - session->waitingSince_ >= std::chrono::seconds(DemoServer::kLockWaitSeconds)) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 1;
    }

    bool Faulted(const TdsRequest& request, TdsAnswer& answer) {
        std::lock_guard<std::mutex> lock(faults_->mutex);
        if (faults_->hangs > 0 && request.sql.contains(faults_->hangOn, Qt::CaseInsensitive)) {
            if (--faults_->hangs == 0) faults_->hangOn.clear();
            answer.hang = true;
            return true;
        }
        if (faults_->drops > 0 && request.sql.contains(faults_->dropOn, Qt::CaseInsensitive)) {
            if (--faults_->drops == 0) faults_->dropOn.clear();
            answer.dropLink = true;
            return true;
        }
        return false;
    }

    void Control(const char* sql) {
        char* why = nullptr;
        if (sqlite3_exec(h_, sql, nullptr, nullptr, &why) != SQLITE_OK) {
            const QString text = QString::fromUtf8(why ? why : sqlite3_errmsg(h_));
            sqlite3_free(why);
            throw db::Error(text);
        }
    }
    bool EngineInTransaction() const { return !sqlite3_get_autocommit(h_); }
    void End(bool commit, bool beginsAnew, TdsAnswer& answer) {
        open_ = beginsAnew;
        const bool wrote = EngineInTransaction() && sqlite3_total_changes64(h_) > changesAtBegin_;
        if (wrote) {
            std::lock_guard<std::mutex> lock(faults_->mutex);
            faults_->runInTransactions << sentInTransaction_;
        }
        sentInTransaction_.clear();
        DemoServer::CommitLoss loss = DemoServer::CommitLoss::None;
        if (commit && wrote) {
            std::lock_guard<std::mutex> lock(faults_->mutex);
            loss = std::exchange(faults_->commitLoss, DemoServer::CommitLoss::None);
        }
        if (loss == DemoServer::CommitLoss::LostUnkept) commit = false;
        if (loss == DemoServer::CommitLoss::KeptSlowly && EngineInTransaction()) {
            CompleteLater();
            answer.dropLink = true;
            return;
        }
        if (EngineInTransaction()) Control(commit ? "COMMIT" : "ROLLBACK");
        if (commit && wrote) {
            std::lock_guard<std::mutex> lock(faults_->mutex);
            ++faults_->commitsKept;
        }
        answer.dropLink = loss != DemoServer::CommitLoss::None;
    }

    // The COMMIT goes on after the link that sent it has gone: the engine's transaction, and its connection, outlive
    // the session until the next look at the marks.
    void CompleteLater() {
        std::shared_ptr<db::Connection> engine(std::move(db_));
        sqlite3* h = std::exchange(h_, nullptr);
        // Its waits are no longer this session's.
        sqlite3_busy_timeout(h, DemoServer::kLockWaitSeconds * 1000);
        std::lock_guard<std::mutex> lock(faults_->mutex);
        faults_->commitUnderWay = [engine, h, faults = faults_.get()] {
            if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
                std::lock_guard<std::mutex> held(faults->mutex);
                ++faults->commitsKept;
            }
        };
    }

    // A look at the save marks while a COMMIT is still under way: a locking read of committed rows waits for it and
    // reads what it kept; a read of row versions reads them as they were, and the COMMIT then completes.
    std::function<void()> CommitUnderWay(const QString& sql, bool read) {
        if (!read || !sql.contains(QLatin1String("tbStationSaveMark"), Qt::CaseInsensitive)) return nullptr;
        std::function<void()> commit;
        bool versions = false;
        {
            std::lock_guard<std::mutex> lock(faults_->mutex);
            commit = std::exchange(faults_->commitUnderWay, nullptr);
            versions = faults_->readCommittedSnapshot;
        }
        // A look inside a transaction of its own holds what it read until that ends: the COMMIT went first.
        if (commit && (!versions || EngineInTransaction() ||
                       sql.contains(QLatin1String("READCOMMITTEDLOCK"), Qt::CaseInsensitive))) {
            commit();
            return nullptr;
        }
        return commit;
    }

    void Run(const TdsRequest& request, TdsAnswer& answer) {
        const QString& sent = request.sql;
        if (sent == QLatin1String("BEGIN TRANSACTION")) {
            open_ = true;
            return;
        }
        if (sent == QLatin1String("COMMIT TRANSACTION")) return End(true, request.beginsAnew, answer);
        if (sent == QLatin1String("ROLLBACK TRANSACTION")) return End(false, request.beginsAnew, answer);
        const QString sql = WithMarkers(sent);
        {
            std::lock_guard<std::mutex> lock(faults_->mutex);
            faults_->run << sql;
        }
        if (open_) sentInTransaction_ << sql;
        // The session's settings are the server's own concern; its isolation level says how a procedure's reads lock.
        if (StartsWithWord(sql, "SET")) {
            if (sql.contains(QLatin1String("ISOLATION LEVEL"), Qt::CaseInsensitive))
                serializable_ = sql.contains(QLatin1String("SERIALIZABLE"), Qt::CaseInsensitive);
            return;
        }
        if (sql.simplified().compare(QLatin1String("SELECT DB_NAME()"), Qt::CaseInsensitive) == 0) {
            answer.columns = QStringList{QString()};
            answer.rows.push_back({db_->CurrentDatabase()});
            return;
        }
        const bool call = db::dialect::ParseProcedureCall(sql).has_value();
        const bool several = db::dialect::SplitStatements(sql).size() > 1;
        const bool read = !call && !several && db::dialect::IsRead(sql);
        // The transaction takes the writer's lock with its first statement that locks or writes, and holds it to its
        // end; one that only reads holds what it read.
        // A read under update locks, or a procedure called under the serializable level, holds what it read until the
        // commit: here the writer's lock is taken with it, so another session's same read waits for that commit.
        const bool locking = (read && sql.contains(QLatin1String("UPDLOCK"), Qt::CaseInsensitive)) ||
                             (call && serializable_);
        const bool writes = !call && !several && !read;
        const std::function<void()> thenCommitted = CommitUnderWay(sql, read);
        const auto completed = qScopeGuard([&thenCommitted] {
            if (thenCommitted) thenCommitted();
        });
        db::Backend& engine = db_->backend();
        // One that begins with a plain read takes the lock when it first writes.
        if (open_ && !EngineInTransaction()) {
            changesAtBegin_ = sqlite3_total_changes64(h_);
            writer_ = locking || writes;
            Control(writer_ ? "BEGIN IMMEDIATE" : "BEGIN");
        }
        if ((writes || (call && writer_)) && EngineInTransaction()) {
            std::lock_guard<std::mutex> lock(faults_->mutex);
            if (std::exchange(faults_->dropInSave, false)) {
                ++faults_->savesDropped;
                answer.dropLink = true;
                return;
            }
            if (std::exchange(faults_->hangInSave, false)) {
                ++faults_->savesHung;
                answer.hang = true;
                return;
            }
        }
        if (writes && EngineInTransaction() && sql.contains(QLatin1String("tbStationSaveMark"), Qt::CaseInsensitive)) {
            std::lock_guard<std::mutex> lock(faults_->mutex);
            if (std::exchange(faults_->dropAtMark, false)) {
                ++faults_->savesDropped;
                answer.dropLink = true;
                return;
            }
        }
        if (writes) {
            answer.rowsAffected = engine.Execute(sql, request.values);
            return;
        }
        const qint64 before = sqlite3_total_changes64(h_);
        std::vector<db::Recordset> answers;
        // Inside a transaction every read and call is taken as it comes, as a server takes it (the embedded road's
        // checks of a save's reads are not the server's): each runs as the locking read, a batch statement by statement.
        if (EngineInTransaction()) {
            const QStringList pieces = several ? db::dialect::SplitStatements(sql) : QStringList{sql};
            qsizetype used = 0;
            for (const QString& piece : pieces) {
                const qsizetype markers = piece.count(u'?');
                const db::Params values = request.values.mid(used, markers);
                used += markers;
                if (several && !db::dialect::ParseProcedureCall(piece) && !db::dialect::IsRead(piece))
                    engine.Execute(piece, values);
                else
                    answers.push_back(engine.OpenLocked(piece, values));
            }
        } else {
            answers = engine.OpenResults(sql, request.values);
        }
        answer.rowsAffected = sqlite3_total_changes64(h_) - before;
        bool first = true;
        for (db::Recordset& rs : answers) {
            TdsRows rows;
            rows.columns = rs.FieldNames();
            for (qsizetype r = 0; r < rs.RecordCount(); ++r) {
                const db::Row row = rs.RowAt(r);
                rows.rows.emplace_back(row.begin(), row.end());
            }
            if (first) {
                answer.columns = rows.columns;
                answer.rows = std::move(rows.rows);
                first = false;
            } else {
                answer.moreResults.push_back(std::move(rows));
            }
        }
    }

    std::shared_ptr<DemoServer::Faults> faults_;
    std::unique_ptr<db::Connection> db_;
    sqlite3* h_ = nullptr;
    QStringList sentInTransaction_; // what the open transaction was sent so far
    bool open_ = false;    // the station's transaction is open (the engine's begins with its first statement)
    qint64 changesAtBegin_ = 0;
    bool serializable_ = false;
    bool writer_ = false; // the engine's transaction took the writer's lock as it began
    std::chrono::steady_clock::time_point waitingSince_;
};

} // namespace

DemoServer::DemoServer(const QString& folder) : faults_(std::make_shared<Faults>()), folder_(folder) {
    // The station marks its saves on a server, in a table of its own there.
    db::Connection::OpenEmbedded(folder)->Inspect(
        QStringLiteral("CREATE TABLE IF NOT EXISTS STATION.tbStationSaveMark (SaveToken varchar(36) NOT NULL PRIMARY "
                       "KEY, Workstation nvarchar(128) NULL, SavedAt datetime NOT NULL)"));
    listener_.SetSessions([folder, faults = faults_]() -> TdsListener::Handler {
        auto session = std::make_shared<Session>(folder, faults);
        return [session](const TdsRequest& r) { return session->Answer(r); };
    });
}

DemoServer::~DemoServer() = default;

void DemoServer::HangOn(const QString& part, int times) {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    faults_->hangOn = part;
    faults_->hangs = times;
}

void DemoServer::DropLinkOn(const QString& part, int times) {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    faults_->dropOn = part;
    faults_->drops = times;
}

QStringList DemoServer::Run() const {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    return faults_->run;
}

QStringList DemoServer::RunInTransactions() const {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    return faults_->runInTransactions;
}

void DemoServer::LoseNextCommitAnswer(CommitLoss loss) {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    faults_->commitLoss = loss;
}

void DemoServer::SetReadCommittedSnapshot(bool on) {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    faults_->readCommittedSnapshot = on;
}

int DemoServer::CommitsKept() const {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    return faults_->commitsKept;
}

void DemoServer::DropLinkInNextSave(bool drop) {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    faults_->dropInSave = drop;
}

void DemoServer::WhileASessionWaits(std::function<void()> meanwhile) {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    faults_->whileWaiting = std::move(meanwhile);
}

int DemoServer::SavesDropped() const {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    return faults_->savesDropped;
}

void DemoServer::HangInNextSave(bool hang) {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    faults_->hangInSave = hang;
}

int DemoServer::SavesHung() const {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    return faults_->savesHung;
}

void DemoServer::DropLinkAtNextSavesMark(bool drop) {
    std::lock_guard<std::mutex> lock(faults_->mutex);
    faults_->dropAtMark = drop;
}

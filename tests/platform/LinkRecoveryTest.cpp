// A hospital's server that goes away for a moment, or loses a link at the worst moment, through the installed FreeTDS
// driver against the stand-in server: what the nurse is told is what the server holds, the next action works once
// the server is back, and every failure is said in the station's words with the driver's own in the program's log.
#include "Gestures.h"
#include "ProgramLog.h"
#include "QuellmarTest.h"
#include "ServerRoad.h"
#include "TdsListener.h"
#include "components/clsCurrentuser.h"
#include "components/frmLogin.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/FailureMessage.h"
#include "platform/db/ServerWaits.h"
#include "platform/ui/KeptEntries.h"
#include "platform/ui/UnsavedEntries.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <atomic>
#include <chrono>
#include <numeric>
#include <optional>
#include <thread>

namespace {

// The table a write of a nurse's gesture outside a save changes, as the tests below send them; empty for others.
QString WrittenTable(const QString& sql) {
    for (const char* table : {"STATION..TBNURSEMSSREFERRAL", "STATION..tbNursePTRequestLink", "STATION..tbStationLogs"})
        if (sql.contains(QLatin1String(table), Qt::CaseInsensitive) &&
            (sql.startsWith(u"UPDATE", Qt::CaseInsensitive) || sql.startsWith(u"INSERT", Qt::CaseInsensitive)))
            return QString::fromLatin1(table);
    return {};
}

// The stand-in's notes, kept by the statements the station sends, and the station's marks of its saves; a save's
// rows wait for its commit, which can be lost on its way back.
class WardServer {
public:
    enum class CommitLoss { None, KeptThenLost, LostUnkept };
    explicit WardServer(TdsListener& listener) {
        listener.SetHandler([this](const TdsRequest& r) { return Answer(r); });
    }
    void LoseNextCommit(CommitLoss loss) {
        std::lock_guard<std::mutex> lock(mutex_);
        loss_ = loss;
    }
    // Every statement starting so is answered by dropping the link, as long as this holds.
    void DropLinkOnEvery(const QString& statementStart) {
        std::lock_guard<std::mutex> lock(mutex_);
        dropOn_ = statementStart;
    }
    // Every statement starting so is never answered, as long as this holds (empty: every one is answered again).
    void HangOnEvery(const QString& statementStart) {
        std::lock_guard<std::mutex> lock(mutex_);
        hangOn_ = statementStart;
    }
    // Every statement starting so is refused with the server's error (a procedure's RAISERROR).
    void RefuseWith(const QString& statementStart, const QString& error) {
        std::lock_guard<std::mutex> lock(mutex_);
        refuseOn_ = statementStart;
        error_ = error;
    }
    int NotesOf(const QString& id) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(notes_.count(id));
    }
    int MarksTrimmed() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return trims_;
    }
    // The next write to a table named so is kept, and the answer that ends it lost with the link: its own answer
    // where it commits as it runs, its save's COMMIT's where it is in one.
    void KeepThenLoseAnswerOf(const QString& table) {
        std::lock_guard<std::mutex> lock(mutex_);
        loseAnswerOf_ = table;
    }
    // How many times the server holds a write of `table` with `value` among its values.
    int WritesOf(const QString& table, const QString& value) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(std::count_if(writes_.begin(), writes_.end(), [&](const QString& w) {
            return w.startsWith(table + u'|') && w.contains(u'|' + value + u'|');
        }));
    }

private:
    TdsAnswer Answer(const TdsRequest& r) {
        std::lock_guard<std::mutex> lock(mutex_);
        TdsAnswer a;
        if (!dropOn_.isEmpty() && r.sql.startsWith(dropOn_)) {
            Forget();
            a.dropLink = true;
            return a;
        }
        if (!hangOn_.isEmpty() && r.sql.startsWith(hangOn_)) {
            // Its link is never answered again: what its transaction held is undone when the link goes.
            Forget();
            a.hang = true;
            return a;
        }
        if (!refuseOn_.isEmpty() && r.sql.startsWith(refuseOn_)) {
            a.error = error_;
            return a;
        }
        const QString written = WrittenTable(r.sql);
        if (!written.isEmpty()) {
            QStringList values;
            for (const QVariant& v : r.values) values << v.toString();
            const QString row = written + u'|' + values.join(u'|') + u'|';
            if (!inSave_) {
                writes_ << row;
                a.dropLink = !loseAnswerOf_.isEmpty() && written == std::exchange(loseAnswerOf_, QString());
            } else {
                pendingWrites_ << row;
            }
            a.rowsAffected = 1;
            return a;
        }
        if (r.sql == QLatin1String("BEGIN TRANSACTION")) {
            inSave_ = true;
        } else if (r.sql == QLatin1String("COMMIT TRANSACTION")) {
            CommitLoss loss = std::exchange(loss_, CommitLoss::None);
            if (!loseAnswerOf_.isEmpty() &&
                std::any_of(pendingWrites_.begin(), pendingWrites_.end(),
                            [this](const QString& w) { return w.startsWith(loseAnswerOf_ + u'|'); })) {
                loseAnswerOf_.clear();
                loss = CommitLoss::KeptThenLost;
            }
            if (loss != CommitLoss::LostUnkept) {
                notes_ << pendingNotes_;
                marks_ += pendingMarks_;
                writes_ << pendingWrites_;
            }
            Forget();
            a.dropLink = loss != CommitLoss::None;
        } else if (r.sql == QLatin1String("ROLLBACK TRANSACTION")) {
            Forget();
        } else if (r.sql.startsWith(QLatin1String("INSERT INTO STATION..tbNurseNotes"))) {
            (inSave_ ? pendingNotes_ : notes_) << r.values.value(0).toString();
            a.rowsAffected = 1;
        } else if (r.sql.startsWith(QLatin1String("INSERT INTO STATION..tbStationSaveMark"))) {
            (inSave_ ? pendingMarks_ : marks_) << r.values.value(0).toString();
            a.rowsAffected = 1;
        } else if (r.sql.startsWith(QLatin1String("SELECT COUNT(*) AS Kept FROM STATION..tbStationSaveMark"))) {
            a.columns = QStringList{QStringLiteral("Kept")};
            a.rows.push_back({int(marks_.contains(r.values.value(0).toString()))});
        } else if (r.sql.startsWith(QLatin1String("DELETE FROM STATION..tbStationSaveMark"))) {
            ++trims_;
        } else if (r.sql.startsWith(QLatin1String("SELECT COUNT(*) AS Notes FROM STATION..tbNurseNotes"))) {
            a.columns = QStringList{QStringLiteral("Notes")};
            a.rows.push_back({int(notes_.count(r.values.value(0).toString()))});
        }
        return a;
    }
    // A transaction ends with its link: the server undoes what it had not committed.
    void Forget() {
        pendingWrites_.clear();
        pendingNotes_.clear();
        pendingMarks_.clear();
        inSave_ = false;
    }

    mutable std::mutex mutex_;
    QStringList notes_;
    QStringList pendingNotes_;
    QStringList writes_;
    QStringList pendingWrites_;
    QString loseAnswerOf_;
    QSet<QString> marks_;
    QSet<QString> pendingMarks_;
    bool inSave_ = false;
    CommitLoss loss_ = CommitLoss::None;
    QString dropOn_;
    QString hangOn_;
    QString refuseOn_;
    QString error_;
    int trims_ = 0;
};

const QString kCountNotes = QStringLiteral("SELECT COUNT(*) AS Notes FROM STATION..tbNurseNotes WHERE IdNum = ?");

// A nurse's note saved as a window saves it: one transaction, named for the message.
void SaveNurseNote(db::Connection& c, const QString& id) {
    const db::SaveNotice notice(QStringLiteral("The nurses' note was not saved."));
    db::Transaction t(c);
    c.Execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IdNum, Notes) VALUES (?, ?)"),
              {id, QStringLiteral("Resting, no distress.")});
    t.Commit();
}

// A click's read transaction and its five reads, then a save, on a server that is away: what the nurse is told of each
// (of the save, its cause).
QStringList ReadFiveTimesThenSave(db::Connection& c, const QString& id) {
    QStringList said;
    {
        const db::ReadTransaction reads(c);
        for (int read = 0; read < 5; ++read) {
            try {
                c.Open(kCountNotes, {id});
                ADD_FAILURE() << "a read of a server away gave an answer";
            } catch (const db::Error& e) {
                said << db::FailureMessage(e);
            }
        }
    }
    try {
        SaveNurseNote(c, id);
        ADD_FAILURE() << "a save on a server away was taken";
    } catch (const db::Error& e) {
        // The cause, which opens the save's message.
        said << db::FailureMessage(e).split(QStringLiteral("\n\n")).value(0);
    }
    return said;
}

using server_road::TimeOutWhenHung;

class LinkRecovery : public ::testing::Test {
protected:
    void TearDown() override {
        db::SetLinkWait(nullptr);
        db::SetLoginTimeoutHook(nullptr);
        db::SetCommandTimeoutWait(nullptr);
    }
    // The waits between a new link's tries are counted, not spent.
    void CountLinkWaits() {
        db::SetLinkWait([this](int ms) { waitedMs_ += ms; });
    }
    int waitedMs_ = 0;
    // The login time-outs the new links are opened with are counted, and the driver given the shortest it takes.
    void CountLoginTimeouts() {
        db::SetLoginTimeoutHook([this](int seconds) {
            loginTimeouts_ << seconds;
            return 1;
        });
    }
    QList<int> loginTimeouts_;
    void EndCommandTimeoutsWhenHung() { db::SetCommandTimeoutWait(TimeOutWhenHung(listener_, commandTimeouts_)); }
    std::atomic<int> commandTimeouts_{0};
    int LoginTimeoutMs() const { return 1000 * std::accumulate(loginTimeouts_.begin(), loginTimeouts_.end(), 0); }
    void SetUp() override {
        ProgramLogLines().clear();
        ASSERT_TRUE(listener_.Listening()) << "no port on the loopback";
        try {
            connection_ = db::Connection::OpenServer(listener_.ConnectionString());
        } catch (const db::Error& e) {
            FAIL() << "the FreeTDS driver did not connect to the stand-in server: " << e.Description().toStdString();
        }
    }
    int Notes(const QString& id) { return connection_->Open(kCountNotes, {id}).Fields(0).Int(); }

    TdsListener listener_;
    WardServer server_{listener_};
    std::unique_ptr<db::Connection> connection_;
};

// The link lost while the COMMIT's answer is on its way: the station looks on a new link for the mark its save wrote
// and tells the nurse what the server holds; where it cannot link anew it says it cannot tell, and how to check.
TEST_F(LinkRecovery, ASaveWhoseCommitAnswerIsLostIsToldWhatTheServerHolds) {
    db::Connection& c = *connection_;
    const QString notKept = QStringLiteral(
        "The link to the hospital database was lost; nothing of this save was kept; your entries are kept on the "
        "screen. Save again: the station links to the hospital database anew. If the link is lost again, notify your "
        "IT department.\n\nThe nurses' note was not saved.");
    const QString cannotTell = QStringLiteral(
        "The link to the hospital database was lost just as this save was being completed, and the station could not "
        "link to it again to find out whether the save was kept. Your entries are kept on the screen. Before you save "
        "again, look at the patient's record (open the list or the chart again) to see whether what you entered is "
        "there, and save again only what is missing. If the station still cannot reach the hospital database, notify "
        "your IT department.");
    struct Case {
        const char* name;
        WardServer::CommitLoss loss;
        bool serverBack;
        QString said; // empty: told saved
        int kept;
    } cases[] = {
        {"the commit kept", WardServer::CommitLoss::KeptThenLost, true, QString(), 1},
        {"the commit not kept", WardServer::CommitLoss::LostUnkept, true, notKept, 0},
        {"the commit kept, the server away", WardServer::CommitLoss::KeptThenLost, false, cannotTell, 1},
        {"the commit not kept, the server away", WardServer::CommitLoss::LostUnkept, false, cannotTell, 0},
    };
    int n = 0;
    for (const Case& k : cases) {
        const QString id = QStringLiteral("26120%1").arg(++n);
        server_.LoseNextCommit(k.loss);
        if (!k.serverBack) listener_.RefuseNextLinks(1000);
        QString said;
        try {
            SaveNurseNote(c, id);
        } catch (const db::Error& e) {
            said = db::ReportFailure(e);
            EXPECT_FALSE(said.contains(QStringLiteral("FreeTDS"))) << k.name << ": " << said.toStdString();
            EXPECT_TRUE(LoggedDatabaseFailure(QStringLiteral("COMMIT"))) << k.name;
        }
        listener_.RefuseNextLinks(0);
        // The nurse's next gesture: the server refused through this one's tries is tried again.
        ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.Away(); })) << k.name;
        EXPECT_EQ(said.toStdString(), k.said.toStdString()) << k.name;
        EXPECT_FALSE(c.InTransaction()) << k.name;
        EXPECT_EQ(server_.NotesOf(id), k.kept) << k.name;
        // The nurse told it was not saved saves again, once; the next action links anew where needed.
        if (k.kept == 0) SaveNurseNote(c, id);
        EXPECT_EQ(server_.NotesOf(id), 1) << k.name;
        EXPECT_EQ(Notes(id), 1) << k.name;
    }
    // Old marks are cleared outside any save, with the first save on each new link.
    EXPECT_GE(server_.MarksTrimmed(), 1);
}

// A link dropped in the middle of a save keeps its words: nothing kept, and saving again posts once.
TEST_F(LinkRecovery, ASaveLostBeforeItsCommitIsSavedOnceWhenSavedAgain) {
    db::Connection& c = *connection_;
    server_.DropLinkOnEvery(QStringLiteral("INSERT INTO STATION..tbNurseNotes"));
    EXPECT_THROW(SaveNurseNote(c, QStringLiteral("2612011")), db::Error);
    server_.DropLinkOnEvery(QString());
    SaveNurseNote(c, QStringLiteral("2612011"));
    EXPECT_EQ(Notes(QStringLiteral("2612011")), 1);
}

// The server away for a few seconds (every link closed, the first new ones refused while it comes back): the next
// reading of any kind links anew and reads, without an error.
TEST_F(LinkRecovery, TheFirstReadingAfterTheServerWasAwayWorks) {
    db::Connection& c = *connection_;
    const QString id = QStringLiteral("2612021");
    c.Execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IdNum, Notes) VALUES (?, ?)"),
              {id, QStringLiteral("Resting.")});
    const auto countOf = [](const db::RowTexts& row) { return QString::fromUtf8(row.Text(0).toByteArray()).toInt(); };
    struct Reading {
        const char* name;
        std::function<int()> notes;
    } readings[] = {
        {"a list click's read transaction and its read",
         [&] {
             const db::ReadTransaction reads(c);
             return c.Open(kCountNotes, {id}).Fields(0).Int();
         }},
        {"a plain read", [&] { return c.Open(kCountNotes, {id}).Fields(0).Int(); }},
        {"rows read once",
         [&] {
             int notes = -1;
             c.ReadRows(kCountNotes, {id}, [&](const db::RowTexts& row) { notes = countOf(row); });
             return notes;
         }},
        {"a batch", [&] { return c.OpenResults(kCountNotes, {id}).at(0).Fields(0).Int(); }},
        {"a batch's rows",
         [&] {
             int notes = -1;
             c.ReadResults(kCountNotes, {id}, [&](int, const db::RowTexts& row) { notes = countOf(row); });
             return notes;
         }},
    };
    for (const Reading& r : readings) {
        const int refusedBefore = listener_.LinksRefused();
        const int loginsBefore = listener_.Logins();
        listener_.DropAllLinks();
        listener_.RefuseNextLinks(2);
        try {
            EXPECT_EQ(r.notes(), 1) << r.name;
        } catch (const db::Error& e) {
            ADD_FAILURE() << r.name << ": " << db::FailureMessage(e).toStdString();
        }
        listener_.RefuseNextLinks(0);
        EXPECT_EQ(listener_.LinksRefused() - refusedBefore, 2) << r.name;
        EXPECT_EQ(listener_.Logins() - loginsBefore, 1) << r.name;
    }
}

// A write a nurse's gesture makes outside a save (the social-service referral's revoke, the rehabilitation request,
// a station-log row), whose answer is lost after the server kept it: she is told what the server holds (saved, or
// that the station cannot tell while the server is away), never that nothing was kept; once the server answers the
// station finds it kept, and nothing is stored twice.
TEST_F(LinkRecovery, AWriteOutsideASaveWhoseAnswerIsLostIsToldWhatTheServerHolds) {
    db::Connection& c = *connection_;
    CountLinkWaits();
    const struct {
        const char* name;
        QString table;
        QString sql;
        QString notSaved;
    } writes[] = {
        {"the referral's revoke", QStringLiteral("STATION..TBNURSEMSSREFERRAL"),
         QStringLiteral("UPDATE STATION..TBNURSEMSSREFERRAL SET STATUS = 'R' WHERE ReferralNo = ? AND "
                        "ISNULL(STATUS, '') = ''"),
         QStringLiteral("The referral was not revoked.")},
        {"the rehabilitation request", QStringLiteral("STATION..tbNursePTRequestLink"),
         QStringLiteral("INSERT INTO STATION..tbNursePTRequestLink (IDNum, NurseID, Remarks, RequestDocID, "
                        "RequestDate, Status) VALUES (?, 'N1001', 'Gait training', 'D01', GETDATE(), 'P')"),
         QStringLiteral("The request was not saved.")},
        {"a station-log row", QStringLiteral("STATION..tbStationLogs"),
         QStringLiteral("Insert Into STATION..tbStationLogs(Idnum,Transdate,Remarks,UserID,Hostname,StationID) "
                        "Values(?, GetDate(), 'Revoke MSS Referral','N1001',Host_Name(),'ICU')"),
         QString()},
    };
    int n = 0;
    for (const auto& w : writes)
        for (const bool serverBack : {true, false}) {
            SCOPED_TRACE(std::string(w.name) + (serverBack ? ", the server back" : ", the server away"));
            const QString key = QStringLiteral("26124%1").arg(++n);
            server_.KeepThenLoseAnswerOf(w.table);
            if (!serverBack) listener_.RefuseNextLinks(1000);
            std::optional<db::Error> failed;
            try {
                const db::SaveNotice notice(w.notSaved);
                c.Execute(w.sql, {key});
            } catch (const db::Error& e) {
                failed = e;
            }
            listener_.RefuseNextLinks(0);
            EXPECT_EQ(server_.WritesOf(w.table, key), 1);
            if (serverBack) {
                EXPECT_FALSE(failed) << "told: " << db::FailureMessage(*failed).toStdString();
                continue;
            }
            ASSERT_TRUE(failed);
            EXPECT_EQ(failed->Kind(), db::Error::Cause::OutcomeUnknown) << db::FailureMessage(*failed).toStdString();
            EXPECT_TRUE(db::FailureMessage(*failed).startsWith(QStringLiteral("The link to the hospital database was "
                                                                              "lost just as this save was being "
                                                                              "completed")))
                << db::FailureMessage(*failed).toStdString();
            // The next gesture, the server answering: the station finds the write kept.
            ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.Away(); }));
            EXPECT_EQ(c.OutcomeOf(failed->Mark()), db::Connection::Outcome::Kept);
            EXPECT_FALSE(c.HasUnsettledSaves());
            EXPECT_EQ(server_.WritesOf(w.table, key), 1);
        }
}

// A click against a server that refuses every new link (a patient-list click reads several times, a save writes):
// the station tries one round of new links, about three seconds, then every later call of the same gesture fails at
// once with the same refusal; the next gesture tries again, and works once the server is back.
TEST_F(LinkRecovery, AGestureAgainstARefusingServerTriesOneRoundOfLinks) {
    db::Connection& c = *connection_;
    CountLinkWaits();
    const QString id = QStringLiteral("2612041");
    c.Execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IdNum, Notes) VALUES (?, ?)"),
              {id, QStringLiteral("Resting.")});
    listener_.DropAllLinks();
    listener_.RefuseNextLinks(1000);
    const int refusedBefore = listener_.LinksRefused();
    const QStringList said = ReadFiveTimesThenSave(c, id);
    EXPECT_EQ(listener_.LinksRefused() - refusedBefore, int(std::size(db::Connection::kLinkWaitsMs)) + 1)
        << "tries of new links in one gesture";
    EXPECT_LE(waitedMs_, 3000) << "waited between tries";
    EXPECT_TRUE(c.Away());
    ASSERT_EQ(said.size(), 6);
    EXPECT_TRUE(said[0].contains(QStringLiteral("cannot be reached"))) << said[0].toStdString();
    for (const QString& s : said)
        EXPECT_TRUE(s.contains(QStringLiteral("cannot be reached"))) << s.toStdString();
    // The gesture over, the next one tries anew: refused once more, then the server back.
    ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.Away(); }));
    listener_.RefuseNextLinks(1);
    EXPECT_EQ(Notes(id), 1);
    EXPECT_EQ(listener_.LinksRefused() - refusedBefore, int(std::size(db::Connection::kLinkWaitsMs)) + 2);
}

// A server that takes every new link and never answers its login: a gesture's reads and its save give up within one
// round of about three seconds (the login time-out of each link tried, and the waits between the tries), then fail at
// once with the same words; the next gesture tries again, and works once the server answers. The first link of a run
// (the start's) is given the round's time-out too.
TEST_F(LinkRecovery, AServerThatNeverAnswersALoginIsGivenUpOnWithinOneRound) {
    db::Connection& c = *connection_;
    CountLinkWaits();
    CountLoginTimeouts();
    const QString id = QStringLiteral("2612091");
    c.Execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IdNum, Notes) VALUES (?, ?)"),
              {id, QStringLiteral("Resting.")});
    listener_.DropAllLinks();
    listener_.HangNextLinks(1000);
    const QStringList said = ReadFiveTimesThenSave(c, id);
    const int hung = listener_.LinksHung();
    listener_.HangNextLinks(0);
    EXPECT_EQ(hung, 1) << "new links the gesture tried";
    EXPECT_EQ(loginTimeouts_.size(), hung) << "new links opened with a login time-out";
    EXPECT_LE(waitedMs_ + LoginTimeoutMs(), db::kLinkRoundMs) << "waited between tries and for the logins";
    EXPECT_TRUE(c.Away());
    ASSERT_EQ(said.size(), 6);
    for (const QString& s : said)
        EXPECT_TRUE(s.contains(QStringLiteral("cannot be reached"))) << s.toStdString();
    // The gesture over, the next one links anew; the server answers again.
    ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.Away(); }));
    const int loginsBefore = listener_.Logins();
    EXPECT_EQ(Notes(id), 1);
    EXPECT_EQ(listener_.Logins() - loginsBefore, 1);
    // A run's first link, hanging: given up on at the round's login time-out, said as a server not reached.
    loginTimeouts_.clear();
    listener_.HangNextLinks(1);
    try {
        db::Connection::OpenServer(listener_.ConnectionString());
        ADD_FAILURE() << "a hanging server's first link was taken";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Kind(), db::Error::Cause::Unreachable) << e.Description().toStdString();
    }
    listener_.HangNextLinks(0);
    EXPECT_EQ(loginTimeouts_, QList<int>{db::kLinkRoundMs / 1000});
}

// A server that answers the login but never a statement, nor the cancel after it: the statement ends at the command
// time-out, once, without waiting as long again for the answer to a cancel; the rest of the gesture (its other reads, a save) fails at once with the same words, said once,
// without sending the statement again nor linking anew; the next gesture links anew and works once the server
// answers again.
TEST_F(LinkRecovery, AStatementTheServerNeverAnswersEndsOnceAtTheCommandTimeOut) {
    db::Connection& c = *connection_;
    CountLinkWaits();
    CountLoginTimeouts();
    EndCommandTimeoutsWhenHung();
    const QString id = QStringLiteral("2612101");
    c.Execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IdNum, Notes) VALUES (?, ?)"),
              {id, QStringLiteral("Resting.")});
    const int loginsBefore = listener_.Logins();
    server_.HangOnEvery(QStringLiteral("SELECT COUNT(*) AS Notes"));
    QStringList said;
    QSet<int> refusals;
    const auto fails = [&](const char* what, const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << what << " of a hanging server was taken";
        } catch (const db::Error& e) {
            said << db::FailureMessage(e);
            refusals << e.Refusal();
        }
    };
    {
        const db::ReadTransaction reads(c);
        for (int read = 0; read < 3; ++read)
            fails("a read", [&] { Notes(id); });
    }
    fails("a save", [&] { SaveNurseNote(c, id); });
    server_.HangOnEvery(QString());
    EXPECT_EQ(listener_.StatementsHung(), 1) << "the statement was sent once, and never again on a new link";
    EXPECT_EQ(commandTimeouts_, 1) << "command time-outs waited out";
    EXPECT_EQ(listener_.CancelsUnanswered(), 0) << "the station waited for the answer to a cancel";
    EXPECT_EQ(listener_.Logins() - loginsBefore, 0) << "new links in the gesture";
    EXPECT_EQ(waitedMs_, 0);
    EXPECT_TRUE(loginTimeouts_.isEmpty());
    EXPECT_TRUE(c.Away());
    ASSERT_EQ(said.size(), 4);
    EXPECT_TRUE(said[0].contains(QStringLiteral("did not answer in time"))) << said[0].toStdString();
    for (const QString& s : said.mid(1, 2))
        EXPECT_EQ(s.toStdString(), said[0].toStdString()) << "a later read of the same gesture";
    // The save says the same cause first; what was not saved follows it.
    EXPECT_TRUE(said[3].startsWith(said[0] + QStringLiteral("\n\nThe nurses' note was not saved.")))
        << said[3].toStdString();
    EXPECT_EQ(refusals.size(), 1) << "one failure for the whole gesture, said once";
    EXPECT_FALSE(refusals.contains(0));
    EXPECT_EQ(server_.NotesOf(id), 1);
    // The next gesture links anew; the hung link is let go by the station.
    ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.Away(); }));
    EXPECT_EQ(Notes(id), 1);
    EXPECT_EQ(listener_.Logins() - loginsBefore, 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return listener_.OpenLinks() == 1; })) << listener_.OpenLinks();
}

// A save whose COMMIT the server never answers: the save may be kept or not, so the nurse is told the station cannot
// tell, never that nothing was kept; when the server answers again the station looks for the save's mark, and saving
// again saves once.
TEST_F(LinkRecovery, ASaveWhoseCommitIsNeverAnsweredIsSettledWhenTheServerAnswers) {
    db::Connection& c = *connection_;
    CountLinkWaits();
    CountLoginTimeouts();
    EndCommandTimeoutsWhenHung();
    const QString id = QStringLiteral("2612111");
    server_.HangOnEvery(QStringLiteral("COMMIT TRANSACTION"));
    std::optional<db::Error> failed;
    try {
        SaveNurseNote(c, id);
    } catch (const db::Error& e) {
        failed = e;
    }
    server_.HangOnEvery(QString());
    ASSERT_TRUE(failed) << "a save whose COMMIT was never answered was told saved";
    EXPECT_EQ(failed->Kind(), db::Error::Cause::OutcomeUnknown) << db::FailureMessage(*failed).toStdString();
    EXPECT_EQ(listener_.StatementsHung(), 1);
    EXPECT_EQ(commandTimeouts_, 1) << "command time-outs waited out";
    EXPECT_TRUE(loginTimeouts_.isEmpty()) << "a new link tried in the gesture that hung";
    ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.Away(); }));
    EXPECT_EQ(c.OutcomeOf(failed->Mark()), db::Connection::Outcome::NotKept);
    SaveNurseNote(c, id);
    EXPECT_EQ(server_.NotesOf(id), 1);
}

// A reading the server refuses (a procedure's RAISERROR, as under a report): the nurse reads the station's words,
// and the server's own go to the program's log as a database failure, with the statement's name.
TEST_F(LinkRecovery, AReadingTheServerRefusesIsSaidPlainlyAndLogged) {
    const QString raised = QStringLiteral("Census period not closed for station ICU");
    server_.RefuseWith(QStringLiteral("SELECT COUNT(*) AS Notes"), raised);
    try {
        Notes(QStringLiteral("2612031"));
        ADD_FAILURE() << "the refused reading gave an answer";
    } catch (const db::Error& e) {
        const QString said = db::ReportFailure(e);
        EXPECT_EQ(said.toStdString(),
                  QStringLiteral("The hospital database refused to give what the station asked for, for a reason the "
                                 "station cannot put in plain words; what the database said is written to the station "
                                 "log for your IT department.\n\nPlease notify your IT department.")
                      .toStdString());
        EXPECT_TRUE(LoggedDatabaseFailure(raised)) << ProgramLogLines().join(u'\n').toStdString();
        EXPECT_TRUE(LoggedDatabaseFailure(QStringLiteral("SELECT STATION..tbNurseNotes")) ||
                    LoggedDatabaseFailure(QStringLiteral("tbNurseNotes")))
            << ProgramLogLines().join(u'\n').toStdString();
    }
}

// A window whose note is saved on the hospital's server: a box and Save, which saves the note in one transaction and
// says what the server holds, as every window does.
class NoteWindow : public QWidget {
public:
    NoteWindow() {
        auto* layout = new QVBoxLayout(this);
        txtNote = new QLineEdit(this);
        cmdSave = new QPushButton(QStringLiteral("&Save"), this);
        layout->addWidget(txtNote);
        layout->addWidget(cmdSave);
        connect(cmdSave, &QPushButton::clicked, this, [this] {
            try {
                SaveNurseNote(modGlobals::Db(), txtNote->text());
            } catch (const std::exception& e) {
                modGlobals::ShowErrorMessage(e);
            }
        });
    }
    QLineEdit* txtNote;
    QPushButton* cmdSave;
};

// A click that reads three times on the station's connection, each failure said as the windows say it, on a server
// that is away.
void ClickReadingThreeTimes(const QString& id) {
    for (int read = 0; read < 3; ++read) {
        try {
            modGlobals::Db().Open(kCountNotes, {id});
            ADD_FAILURE() << "a read of a server away gave an answer";
        } catch (const std::exception& e) {
            modGlobals::ShowErrorMessage(e);
        }
    }
}

// The station's own connection on the stand-in server, its new links' waits counted rather than spent.
class UnsettledSaveOnTheServer : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        ASSERT_TRUE(listener_.Listening()) << "no port on the loopback";
        modGlobals::CurrentUser->UseConnection(db::Connection::OpenServer(listener_.ConnectionString()));
        db::SetLinkWait([](int) {});
    }
    void TearDown() override {
        db::SetLinkWait(nullptr);
        db::SetCommandTimeoutWait(nullptr);
        QuellmarTest::TearDown();
    }
    TdsListener listener_;
    WardServer server_{listener_};
    std::atomic<int> timedOut_{0}; // command time-outs run out
};

// The note's save kept by the server, its COMMIT's answer lost and the server away: the nurse is told the station
// cannot tell; the close box then asks nothing of the note, whether the server is still away or back (the save found
// kept). The save found not kept, the note is unsaved again and the close box asks.
TEST_F(UnsettledSaveOnTheServer, TheCloseBoxNeverOffersAKeptSaveAgain) {
    const QString cannotTell = QStringLiteral("The link to the hospital database was lost just as this save was being "
                                              "completed");
    const QString loseTyped = QString::fromLatin1(ui::kLoseEntriesQuestion);
    const struct {
        const char* name;
        WardServer::CommitLoss loss;
        bool serverBack;
        bool asked;
    } cases[] = {
        {"kept, the server still away", WardServer::CommitLoss::KeptThenLost, false, false},
        {"kept, the server back", WardServer::CommitLoss::KeptThenLost, true, false},
        {"not kept, the server back", WardServer::CommitLoss::LostUnkept, true, true},
    };
    // As the station watches every window it shows from its start.
    ui::WatchEveryWindow();
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString id = QStringLiteral("26125%1").arg(++n);
        NoteWindow window;
        gesture::Show(&window);
        gesture::Click(window.txtNote);
        gesture::Type(id);
        server_.LoseNextCommit(k.loss);
        listener_.RefuseNextLinks(1000);
        prompter().ExpectMessageContaining(cannotTell);
        gesture::Click(window.cmdSave);
        prompter().VerifyDone();
        // Found kept, whenever that is, she is told.
        const bool kept = k.loss == WardServer::CommitLoss::KeptThenLost;
        if (kept) prompter().ExpectMessageContaining(QStringLiteral("Your save was kept"));
        if (k.serverBack) {
            listener_.RefuseNextLinks(0);
            ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
        }
        if (k.asked) {
            prompter().ExpectMessage(loseTyped, ui::Answer::No);
            EXPECT_FALSE(gesture::CloseBox(&window)) << "the note not kept is offered as unsaved";
            prompter().VerifyDone();
            EXPECT_EQ(server_.NotesOf(id), 0);
            gesture::Click(window.cmdSave);
            EXPECT_EQ(server_.NotesOf(id), 1) << "saved again, once";
        }
        EXPECT_TRUE(gesture::CloseBox(&window)) << "closed without a question";
        EXPECT_EQ(server_.NotesOf(id), kept || k.asked ? 1 : 0);
        listener_.RefuseNextLinks(0);
        ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
        // The next case's save starts on a live link.
        EXPECT_EQ(modGlobals::Db().Open(kCountNotes, {id}).Fields(0).Int(), server_.NotesOf(id));
        EXPECT_TRUE(QTest::qWaitFor([this] { return prompter().Pending() == 0; }));
        prompter().VerifyDone();
    }
}

// The note's save kept by the server, its COMMIT's answer lost and the server away: the nurse is told the station
// cannot tell. With the server back, Save again first learns that the server holds the note: nothing is sent again,
// she is told it was kept, and the window, which says nothing of what saving leaves in it, goes as a saved window goes.
TEST_F(UnsettledSaveOnTheServer, SaveAgainNeverSendsAKeptSave) {
    ui::WatchEveryWindow();
    const QString id = QStringLiteral("2612081");
    NoteWindow window;
    gesture::Show(&window);
    gesture::Click(window.txtNote);
    gesture::Type(id);
    server_.LoseNextCommit(WardServer::CommitLoss::KeptThenLost);
    listener_.RefuseNextLinks(1000);
    prompter().ExpectMessageContaining(QStringLiteral("The link to the hospital database was lost just as this save "
                                                      "was being completed"));
    gesture::Click(window.cmdSave);
    prompter().VerifyDone();
    listener_.RefuseNextLinks(0);
    ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
    ASSERT_TRUE(window.isVisible());
    prompter().ExpectMessageContaining(QStringLiteral("Your save was kept"));
    gesture::Click(window.cmdSave);
    EXPECT_TRUE(QTest::qWaitFor([this] { return prompter().Pending() == 0; })) << "never told it was kept";
    prompter().VerifyDone();
    EXPECT_EQ(server_.NotesOf(id), 1) << "the note stored once";
    EXPECT_FALSE(window.isVisible()) << "the window goes as a saved window goes";
}

// The note's save, its COMMIT's answer lost with the server away, made in a window typed for a patient: the nurse
// is told the station cannot tell.
class SavedWhileAway : public UnsettledSaveOnTheServer {
protected:
    void SaveUnknown(NoteWindow& window, const QString& id, WardServer::CommitLoss loss) {
        ui::WatchEveryWindow();
        window.setWindowTitle(QStringLiteral("Nurses' note"));
        gesture::Show(&window);
        ui::EntriesTypedFor(&window, patient);
        gesture::Click(window.txtNote);
        gesture::Type(id);
        server_.LoseNextCommit(loss);
        listener_.RefuseNextLinks(1000);
        prompter().ExpectMessageContaining(QStringLiteral("could not link to it again"));
        gesture::Click(window.cmdSave);
        prompter().VerifyDone();
    }
    void ServerBack() {
        listener_.RefuseNextLinks(0);
        ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
    }
    // What she was told last names the patient and what she saved.
    void ExpectToldOf(const QString& id) {
        EXPECT_TRUE(QTest::qWaitFor([this] { return prompter().Pending() == 0; })) << "she was never told";
        prompter().VerifyDone();
        ASSERT_FALSE(prompter().Messages().empty());
        const QString said = prompter().Messages().back().text;
        EXPECT_TRUE(said.contains(patient) && said.contains(id) && said.contains(QStringLiteral("Nurses' note")))
            << said.toStdString();
    }
    const QString patient = ui::KeptEntriesPatient(QStringLiteral("SANTOS, RAMON CRUZ"), QStringLiteral("00100011"),
                                                   QStringLiteral("2612001"));
};

// With the server back, the station's own reading (a watch's tick) settles the save: she is told what the server
// holds, naming the patient and what she saved, whether the window is still open or she closed it meanwhile. Kept, the
// window goes as saved; not kept, her entries still on the screen stay hers to save again, and nothing is said.
TEST_F(SavedWhileAway, ASaveTheStationSettlesIsToldNamingThePatientAndWhatWasSaved) {
    const struct {
        const char* name;
        WardServer::CommitLoss loss;
        bool closedMeanwhile;
        const char* told; // nothing told where empty
    } cases[] = {
        {"kept, the window open", WardServer::CommitLoss::KeptThenLost, false, "Your save was kept"},
        {"kept, the window closed", WardServer::CommitLoss::KeptThenLost, true, "Your save was kept"},
        {"not kept, the window closed", WardServer::CommitLoss::LostUnkept, true, "Your save was not kept"},
        {"not kept, the window open", WardServer::CommitLoss::LostUnkept, false, ""},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString id = QStringLiteral("26126%1").arg(++n);
        auto window = std::make_unique<NoteWindow>();
        SaveUnknown(*window, id, k.loss);
        if (k.closedMeanwhile) EXPECT_TRUE(gesture::CloseBox(window.get())) << "asked of a save not settled";
        ServerBack();
        if (*k.told) prompter().ExpectMessageContaining(QString::fromLatin1(k.told));
        // A tick of the station's watches reads: the first reading on the new link settles the save.
        EXPECT_EQ(modGlobals::Db().Open(kCountNotes, {id}).Fields(0).Int(),
                  k.loss == WardServer::CommitLoss::KeptThenLost ? 1 : 0);
        if (*k.told) {
            ExpectToldOf(id);
        } else {
            QCoreApplication::processEvents();
            prompter().VerifyDone();
        }
        if (k.loss == WardServer::CommitLoss::KeptThenLost) {
            EXPECT_FALSE(window->isVisible()) << "the kept save is not shown as saved";
        } else if (!k.closedMeanwhile) {
            EXPECT_TRUE(ui::HasUnsavedEntries(window.get())) << "her entries not kept are no longer hers to save";
        }
        EXPECT_EQ(server_.NotesOf(id), k.loss == WardServer::CommitLoss::KeptThenLost ? 1 : 0);
        EXPECT_TRUE(ui::UnsettledSavesText().isEmpty());
    }
}

// The station ends while the save's outcome is not known: what it names as unknown is her save, and the next start
// looks it up and tells her, so that she does not enter it twice.
TEST_F(SavedWhileAway, ASaveUnknownAtTheEndIsSettledAndToldAtTheNextStart) {
    for (const WardServer::CommitLoss loss :
         {WardServer::CommitLoss::KeptThenLost, WardServer::CommitLoss::LostUnkept}) {
        const bool kept = loss == WardServer::CommitLoss::KeptThenLost;
        SCOPED_TRACE(kept ? "kept" : "not kept");
        const QString id = kept ? QStringLiteral("2612701") : QStringLiteral("2612702");
        {
            NoteWindow window;
            SaveUnknown(window, id, loss);
            const QString unknown = ui::UnsettledSavesText();
            EXPECT_TRUE(unknown.contains(patient) && unknown.contains(id)) << unknown.toStdString();
        }
        // The station ends with the server away, and starts again once it is back: a new connection, which never
        // lost that save's answer.
        listener_.RefuseNextLinks(0);
        modGlobals::CurrentUser->UseConnection(db::Connection::OpenServer(listener_.ConnectionString()));
        prompter().ExpectMessageContaining(kept ? QStringLiteral("Your save was kept")
                                                : QStringLiteral("Your save was not kept"));
        ui::SettleSavesOfEarlierRuns();
        ExpectToldOf(id);
        EXPECT_TRUE(ui::UnsettledSavesText().isEmpty());
        EXPECT_EQ(server_.NotesOf(id), kept ? 1 : 0);
    }
}

// A click whose reads all fail on a server that refuses every new link says so once; the next click says it again.
TEST_F(UnsettledSaveOnTheServer, ARefusingServerIsSaidOnceAGesture) {
    listener_.DropAllLinks();
    listener_.RefuseNextLinks(1000);
    const auto click = [] { ClickReadingThreeTimes(QStringLiteral("2612071")); };
    prompter().ExpectMessageContaining(QStringLiteral("cannot be reached"));
    click();
    prompter().VerifyDone();
    ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
    prompter().ExpectMessageContaining(QStringLiteral("cannot be reached"));
    click();
    prompter().VerifyDone();
    listener_.RefuseNextLinks(0);
}

// A click whose reads the server never answers (it took the login, then stopped): the first read ends at the command
// time-out, the others at once, and the nurse is told once, in the station's words; the next click, the server
// answering again, reads on a new link.
TEST_F(UnsettledSaveOnTheServer, AHangingServerIsSaidOnceAGesture) {
    db::SetCommandTimeoutWait(TimeOutWhenHung(listener_, timedOut_));
    const QString id = QStringLiteral("2612121");
    server_.HangOnEvery(QStringLiteral("SELECT COUNT(*) AS Notes"));
    const int loginsBefore = listener_.Logins();
    const auto click = [&id] { ClickReadingThreeTimes(id); };
    prompter().ExpectMessageContaining(QStringLiteral("The hospital database did not answer in time"));
    click();
    prompter().VerifyDone();
    server_.HangOnEvery(QString());
    EXPECT_EQ(listener_.StatementsHung(), 1);
    EXPECT_EQ(timedOut_, 1);
    EXPECT_EQ(listener_.Logins(), loginsBefore) << "no new link in the gesture";
    ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
    EXPECT_EQ(modGlobals::Db().Open(kCountNotes, {id}).Fields(0).Int(), 0);
    EXPECT_EQ(listener_.Logins(), loginsBefore + 1);
}

// A click whose first read is answered and whose next one the server never answers: whichever of its failures the
// window says, it is said in the words of a server that stopped answering, never as another workstation's doing.
TEST_F(UnsettledSaveOnTheServer, AStatementThatHangsPartwayThroughAClicksReadsIsSaidAsTheServers) {
    db::SetCommandTimeoutWait(TimeOutWhenHung(listener_, timedOut_));
    const QString id = QStringLiteral("2612131");
    server_.HangOnEvery(QStringLiteral("SELECT COUNT(*) AS Notes"));
    QStringList said;
    {
        const db::ReadTransaction reads(modGlobals::Db());
        EXPECT_NO_THROW(modGlobals::Db().Open(QStringLiteral("SELECT 1 AS One")));
        for (int read = 0; read < 3; ++read) {
            try {
                modGlobals::Db().Open(kCountNotes, {id});
                ADD_FAILURE() << "a read of a hanging server gave an answer";
            } catch (const std::exception& e) {
                said << db::FailureMessage(e);
            }
        }
    }
    server_.HangOnEvery(QString());
    ASSERT_EQ(said.size(), 3);
    for (const QString& s : said) {
        EXPECT_TRUE(s.contains(QStringLiteral("the server or its network stopped answering"))) << s.toStdString();
        EXPECT_FALSE(s.contains(QStringLiteral("another workstation"))) << s.toStdString();
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
}

// A station-log row whose answer was lost after the server kept it, the server then away, waits on the workstation
// with its mark; the next row's writing, the server back, finds it kept and does not send it again.
TEST_F(UnsettledSaveOnTheServer, AStationLogRowWhoseAnswerWasLostIsStoredOnce) {
    const QString logs = QStringLiteral("STATION..tbStationLogs");
    server_.KeepThenLoseAnswerOf(logs);
    listener_.RefuseNextLinks(1000);
    modGlobals::WriteStationLog(QStringLiteral("2612061"), QStringLiteral("Revoke MSS Referral"),
                                QStringLiteral("N1001"), QStringLiteral("ICU"));
    listener_.RefuseNextLinks(0);
    ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
    modGlobals::WriteStationLog(QStringLiteral("2612062"), QStringLiteral("Revoke MSS Referral"),
                                QStringLiteral("N1001"), QStringLiteral("ICU"));
    EXPECT_EQ(server_.WritesOf(logs, QStringLiteral("2612061")), 1);
    EXPECT_EQ(server_.WritesOf(logs, QStringLiteral("2612062")), 1);
}

// The sign-in over a server whose link is lost at its check: the nurse reads that the link was lost, never the
// driver's words, which go to the program's log.
class SignInOverALostLink : public QuellmarTest {
protected:
    void TearDown() override {
        db::SetCommandTimeoutWait(nullptr);
        QuellmarTest::TearDown();
    }
    TdsListener listener_;
    WardServer server_{listener_};
    std::atomic<int> timedOut_{0}; // command time-outs run out
};

// The sign-in's check left unanswered by a server that took the login: it ends at the command time-out, once, and the
// nurse reads that the database did not answer in time; the sign-in stays open to try again.
TEST_F(SignInOverALostLink, OverAHangingServerEndsAtTheCommandTimeOut) {
    ASSERT_TRUE(listener_.Listening()) << "no port on the loopback";
    db::SetCommandTimeoutWait(TimeOutWhenHung(listener_, timedOut_));
    components::clsCurrentuser user;
    user.PasswordDeptCode = QStringLiteral("ICU");
    user.UseConnection(db::Connection::OpenServer(listener_.ConnectionString()));
    server_.HangOnEvery(QStringLiteral("SELECT m.EmployeeID"));
    const int loginsBefore = listener_.Logins();
    prompter().ExpectModal<components::frmLogin>([](components::frmLogin& d) {
        d.txtUserID->setText(QStringLiteral("N1001"));
        d.txtPassword->setText(QStringLiteral("nurse1"));
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible()) << "the sign-in stays open to try again";
        d.cmdCancel->click();
    });
    prompter().ExpectMessageContaining(QStringLiteral("The hospital database did not answer in time"));
    user.ShowMain();
    EXPECT_FALSE(user.Connected());
    EXPECT_EQ(listener_.StatementsHung(), 1);
    EXPECT_EQ(timedOut_, 1);
    EXPECT_EQ(listener_.CancelsUnanswered(), 0);
    EXPECT_EQ(listener_.Logins(), loginsBefore) << "no new link in the gesture";
}

TEST_F(SignInOverALostLink, IsSaidInTheStationsWords) {
    ASSERT_TRUE(listener_.Listening()) << "no port on the loopback";
    components::clsCurrentuser user;
    user.PasswordDeptCode = QStringLiteral("ICU");
    user.UseConnection(db::Connection::OpenServer(listener_.ConnectionString()));
    server_.DropLinkOnEvery(QStringLiteral("SELECT m.EmployeeID"));
    prompter().ExpectModal<components::frmLogin>([](components::frmLogin& d) {
        d.txtUserID->setText(QStringLiteral("N1001"));
        d.txtPassword->setText(QStringLiteral("nurse1"));
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible()) << "the sign-in stays open to try again";
        d.cmdCancel->click();
    });
    prompter().ExpectMessage(QStringLiteral("The link to the hospital database was lost while the station was reading "
                                            "from it. Try again: the station links to the hospital database anew. If "
                                            "the link is lost again, notify your IT department."));
    user.ShowMain();
    EXPECT_FALSE(user.Connected());
    EXPECT_TRUE(LoggedDatabaseFailure(QStringLiteral("FreeTDS"))) << ProgramLogLines().join(u'\n').toStdString();
}

} // namespace

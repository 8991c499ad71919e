// A hospital's server that goes away for a moment, or loses a link at the worst moment, through the installed FreeTDS
// driver against the stand-in server: what the nurse is told is what the server holds, the next action works once
// the server is back, and every failure is said in the station's words with the driver's own in the program's log.
#include "ProgramLog.h"
#include "QuellmarTest.h"
#include "TdsListener.h"
#include "components/clsCurrentuser.h"
#include "components/frmLogin.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/FailureMessage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {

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

private:
    TdsAnswer Answer(const TdsRequest& r) {
        std::lock_guard<std::mutex> lock(mutex_);
        TdsAnswer a;
        if (!dropOn_.isEmpty() && r.sql.startsWith(dropOn_)) {
            Forget();
            a.dropLink = true;
            return a;
        }
        if (!refuseOn_.isEmpty() && r.sql.startsWith(refuseOn_)) {
            a.error = error_;
            return a;
        }
        if (r.sql == QLatin1String("BEGIN TRANSACTION")) {
            inSave_ = true;
        } else if (r.sql == QLatin1String("COMMIT TRANSACTION")) {
            const CommitLoss loss = std::exchange(loss_, CommitLoss::None);
            if (loss != CommitLoss::LostUnkept) {
                notes_ << pendingNotes_;
                marks_ += pendingMarks_;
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
        pendingNotes_.clear();
        pendingMarks_.clear();
        inSave_ = false;
    }

    mutable std::mutex mutex_;
    QStringList notes_;
    QStringList pendingNotes_;
    QSet<QString> marks_;
    QSet<QString> pendingMarks_;
    bool inSave_ = false;
    CommitLoss loss_ = CommitLoss::None;
    QString dropOn_;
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

class LinkRecovery : public ::testing::Test {
protected:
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
        "The nurses' note was not saved.\n\nThe link to the hospital database was lost; nothing of this save was kept; "
        "your entries are kept on the screen. Save again: the station links to the hospital database anew. If the "
        "link is lost again, notify your IT department.");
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

// The sign-in over a server whose link is lost at its check: the nurse reads that the link was lost, never the
// driver's words, which go to the program's log.
class SignInOverALostLink : public QuellmarTest {
protected:
    TdsListener listener_;
    WardServer server_{listener_};
};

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

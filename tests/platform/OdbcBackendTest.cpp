// The server backend, tried through unixODBC against the SQLite ODBC driver: the
// same calls a hospital's SQL Server gets, minus its dialect.
#include "platform/db/Connection.h"
#include "platform/db/FailureMessage.h"
#include "platform/text/Text.h"
#include "OdbcDriverTrace.h"
#include "StationZone.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class OdbcBackend : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString path = QDir(dir_.path()).filePath(QStringLiteral("server.db"));
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        sqlite3_exec(h, "CREATE TABLE tbNotes (IdNum TEXT, Remarks TEXT, Qty INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        try {
            connection_ = db::Connection::OpenServer(
                QStringLiteral("DRIVER={SQLite3};SERVER=dbserver01;Database=%1").arg(path));
        } catch (const db::Error& e) {
            // scripts/setup installs unixODBC and the SQLite ODBC driver and registers it as "SQLite3".
            FAIL() << "the SQLite ODBC driver is not registered with unixODBC (run scripts/setup): "
                   << e.Description().toStdString();
        }
    }

    QTemporaryDir dir_;
    std::unique_ptr<db::Connection> connection_;
};

// The station's zone moves its clocks an hour forward on 8 March 2026 at 02:00.
class OdbcBackendOnAStationWhoseClocksChange : public OdbcBackend {
protected:
    void SetUp() override {
        zone_.emplace(kClocksGoForward);
        OdbcBackend::SetUp();
    }
    void TearDown() override {
        OdbcBackend::TearDown();
        zone_.reset();
    }

private:
    std::optional<StationZone> zone_;
};

// A date and time goes to the server as the day and time of day typed, and comes back so: the hour the station's
// clocks skip, and a day whose midnight another zone skips, included.
TEST_F(OdbcBackendOnAStationWhoseClocksChange, DatesGoAndComeBackAsTyped) {
    db::Connection& c = *connection_;
    c.Execute(QStringLiteral("CREATE TABLE tbTimes (IdNum TEXT, Taken DATETIME)"));
    struct Case {
        const char* what;
        const char* zone;
        QVariant bound;
        const char* shown;
    } cases[] = {
        {"a time of the skipped hour", kClocksGoForward, QDateTime(QDate(2026, 3, 8), QTime(2, 30)),
         "03/08/2026 02:30:00 AM"},
        {"the hour before it", kClocksGoForward, QDateTime(QDate(2026, 3, 8), QTime(1, 59, 59)),
         "03/08/2026 01:59:59 AM"},
        // Sao Paulo's clocks went from 00:00 to 01:00 on 4 November 2018.
        {"a day whose midnight is skipped", "America/Sao_Paulo", QDate(2018, 11, 4), "11/04/2018 12:00:00 AM"},
    };
    for (const auto& k : cases) {
        const StationZone zone(k.zone);
        c.Execute(QStringLiteral("DELETE FROM tbTimes"));
        c.Execute(QStringLiteral("INSERT INTO tbTimes (IdNum, Taken) VALUES ('T', ?)"), {k.bound});
        const db::Recordset rs = c.Open(QStringLiteral("SELECT Taken FROM tbTimes WHERE IdNum = 'T'"));
        ASSERT_EQ(rs.RecordCount(), 1) << k.what;
        EXPECT_EQ(text::FormatDateTime(rs.Fields(0).DateTime()), QString::fromUtf8(k.shown)) << k.what;
    }
}

TEST_F(OdbcBackend, BoundTextReachesTheServerAsTypedAndComesBack) {
    db::Connection& c = *connection_;
    EXPECT_FALSE(c.IsEmbedded());
    EXPECT_EQ(c.ServerName(), QStringLiteral("dbserver01"));
    EXPECT_EQ(c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum, Remarks, Qty) VALUES (?, ?, ?)"),
                        {QStringLiteral("2612001"), QStringLiteral("O'Brien; \"pain\" -- 3/10"), 2}),
              1);
    const db::Recordset rs =
        c.Open(QStringLiteral("SELECT Remarks, Qty FROM tbNotes WHERE IdNum = ?"), {QStringLiteral("2612001")});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("remarks")).Text(), QStringLiteral("O'Brien; \"pain\" -- 3/10"));
    EXPECT_EQ(rs.Fields(QStringLiteral("Qty")).Int(), 2);
}

TEST_F(OdbcBackend, TransactionLeftWithoutCommitRollsBack) {
    db::Connection& c = *connection_;
    {
        db::Transaction t(c);
        c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum) VALUES ('X')"));
    }
    {
        db::Transaction t(c);
        c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum) VALUES ('Y')"));
        t.Commit();
    }
    EXPECT_EQ(c.Open(QStringLiteral("SELECT COUNT(*) FROM tbNotes WHERE IdNum = 'X'")).Fields(0).Int(), 0);
    EXPECT_EQ(c.Open(QStringLiteral("SELECT COUNT(*) FROM tbNotes WHERE IdNum = 'Y'")).Fields(0).Int(), 1);
}

TEST_F(OdbcBackend, FailuresCarryTheDriversMessageAndCallsGoWithExec) {
    db::Connection& c = *connection_;
    try {
        c.Open(QStringLiteral("SELECT * FROM tbNoSuchTable"));
        ADD_FAILURE() << "a missing table was accepted";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("no such table"))) << e.Description().toStdString();
    }
    // A procedure call is sent with EXEC, as SQL Server wants it; SQLite names the word it stumbles on.
    try {
        c.Execute(QStringLiteral("STATION..sp_Save_Station_Logs ?, 'x', 'N1001', 'ICU'"), {QStringLiteral("1")});
        ADD_FAILURE() << "SQLite ran a procedure call";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("EXEC"))) << e.Description().toStdString();
    }
}

TEST_F(OdbcBackend, EveryStatementRunsUnderTheCommandTimeOut) {
    db::Connection& c = *connection_;
    for (int seconds : {120, 7}) {
        c.SetCommandTimeout(seconds);
        c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum) VALUES (?)"), {QStringLiteral("T")});
        EXPECT_EQ(c.StatementTimeout(), seconds);
        c.Open(QStringLiteral("SELECT COUNT(*) FROM tbNotes"));
        EXPECT_EQ(c.StatementTimeout(), seconds);
    }
}

// This driver takes one statement at a time, so a batch's several result sets cannot be tried here; its refusal
// reaches the caller in the driver's own words, as a server's message does.
TEST_F(OdbcBackend, ABatchTheDriverRefusesIsReportedInItsWords) {
    db::Connection& c = *connection_;
    try {
        c.Open(QStringLiteral("SELECT Remarks FROM tbNotes WHERE IdNum = ?; SELECT Qty FROM tbNotes"), {QStringLiteral("A")});
        ADD_FAILURE() << "the driver took a batch";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("only one SQL statement allowed"))) << e.Description().toStdString();
    }
}

// An error the server raises after the first rows of an answer (a procedure's check after its first result) fails
// the statement: the save that ran it is not told it worked.
TEST_F(OdbcBackend, AnErrorAfterTheFirstRowsOfAnAnswerFailsTheStatement) {
    // The stand-in driver fetching each row as it is asked for, as a server's answer comes.
    const auto stepping = db::Connection::OpenServer(
        QStringLiteral("DRIVER={SQLite3};SERVER=dbserver01;StepAPI=1;Database=%1")
            .arg(QDir(dir_.path()).filePath(QStringLiteral("server.db"))));
    db::Connection& c = *stepping;
    for (int qty : {1, 2, 3})
        c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum, Qty) VALUES (?, ?)"), {QStringLiteral("E"), qty});
    // The second row's value overflows: the first row was already answered when the error comes (the rows come in
    // the order written, each computed as it is fetched: neither an ORDER BY nor a constant, which the engine
    // would compute before the first).
    const QString failsAtTheSecondRow = QStringLiteral(
        "SELECT Qty, CASE WHEN Qty = 2 THEN abs(Qty - 9223372036854775807 - 3) ELSE Qty END AS Checked FROM tbNotes "
        "WHERE IdNum = 'E'");
    try {
        const db::Recordset rs = c.Open(failsAtTheSecondRow);
        ADD_FAILURE() << "the answer was taken with " << rs.RecordCount() << " row(s)";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("overflow"), Qt::CaseInsensitive))
            << e.Description().toStdString();
    }
    EXPECT_EQ(
        c.Open(QStringLiteral("SELECT COUNT(*) FROM tbNotes WHERE IdNum = ?"), {QStringLiteral("E")}).Fields(0).Int(),
        3);
}

// Each value goes with its type: a text as nvarchar of its length, one past 4000 characters as nvarchar(max); a null
// with its own type.
TEST_F(OdbcBackend, ValuesGoWithTheirTypesAndLongTextsAsNvarchar) {
    db::Connection& c = *connection_;
    const QString note300 = QString(290, u'x') + QStringLiteral("Peña; end.");
    const QString note5000 = QString(5000, u'y');
    struct Case {
        QVariant value;
        QString type;
    } cases[] = {
        {QStringLiteral("short"), QStringLiteral("nvarchar(5)")},
        {QString(126, u'a'), QStringLiteral("nvarchar(126)")},
        {QString(127, u'a'), QStringLiteral("nvarchar(127)")},
        {note300, QStringLiteral("nvarchar(300)")},
        {note5000, QStringLiteral("nvarchar(max)")},
        {db::Null<QString>(), QStringLiteral("nvarchar(1)")},
        {42, QStringLiteral("int")},
        {QDateTime(QDate(2026, 3, 4), QTime(8, 15)), QStringLiteral("datetime")},
    };
    for (const auto& k : cases) {
        c.Execute(QStringLiteral("DELETE FROM tbNotes"));
        c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum, Remarks) VALUES ('L', ?)"), {k.value});
        EXPECT_EQ(c.backend().LastValueTypes(), QStringList{k.type}) << k.type.toStdString();
        const db::Recordset rs = c.Open(QStringLiteral("SELECT Remarks FROM tbNotes WHERE IdNum = 'L'"));
        ASSERT_EQ(rs.RecordCount(), 1);
        if (k.value.isNull())
            EXPECT_TRUE(rs.Fields(0).IsNull());
        else if (k.value.typeId() == QMetaType::QString)
            EXPECT_EQ(rs.Fields(0).Text(), k.value.toString());
    }
    // A long text compares as a text.
    c.Execute(QStringLiteral("DELETE FROM tbNotes"));
    c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum, Remarks) VALUES ('L', ?)"), {note300});
    EXPECT_EQ(c.Open(QStringLiteral("SELECT COUNT(*) FROM tbNotes WHERE Remarks = ?"), {note300}).Fields(0).Int(), 1);
}

TEST_F(OdbcBackend, ANullWithoutATypeIsRefused) {
    db::Connection& c = *connection_;
    try {
        c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum, Remarks) VALUES ('N', ?)"), {QVariant()});
        ADD_FAILURE() << "an untyped null was bound";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("without a type"))) << e.Description().toStdString();
    }
    EXPECT_EQ(c.Open(QStringLiteral("SELECT COUNT(*) FROM tbNotes WHERE IdNum = 'N'")).Fields(0).Int(), 0);
}

// Two stations saving the same record at once on a server: the server lets one finish and stops the other as the
// deadlock's victim (error 1205, SQLSTATE 40001). The stopped one is told plainly that another station was saving,
// that nothing was saved and her entries are kept, and to save again; never that it worked, never the server's words.
TEST_F(OdbcBackend, ASaveStoppedForAnotherStationsSaveTellsTheNurseToSaveAgain) {
    db::Connection& c = *connection_;
    // The stand-in driver raises what the server says to its deadlock's victim.
    const struct {
        const char* name;
        const char* said;
    } refusals[] = {
        {"the server's words", "Transaction (Process ID 57) was deadlocked on lock resources with another process and "
                               "has been chosen as the deadlock victim. Rerun the transaction."},
        {"the SQL state alone", "[FreeTDS][SQL Server] serialization failure 40001"},
    };
    for (const auto& r : refusals) {
        c.Execute(QStringLiteral("DROP TRIGGER IF EXISTS tgVictim"));
        c.Execute(QStringLiteral("CREATE TRIGGER tgVictim BEFORE INSERT ON tbNotes WHEN NEW.IdNum = 'V' BEGIN SELECT "
                                 "RAISE(ABORT, '%1'); END")
                      .arg(QString::fromUtf8(r.said)));
        const db::SaveNotice notice(QStringLiteral("The vital signs were not saved."));
        try {
            db::Transaction t(c);
            c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum, Remarks) VALUES ('W', 'first')"));
            c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum, Remarks) VALUES (?, ?)"),
                      {QStringLiteral("V"), QStringLiteral("BP 120/80")});
            t.Commit();
            ADD_FAILURE() << r.name << ": the save was taken";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.Kind(), db::Error::Cause::DeadlockVictim) << r.name << ": " << e.Description().toStdString();
            EXPECT_EQ(db::FailureMessage(e).toStdString(),
                      QStringLiteral("Another station was saving the same record at the same moment, and the "
                                     "hospital database stopped this save so that the other one could finish: "
                                     "nothing of it was saved. Save again.\n\nThe vital signs were not saved. Your "
                                     "entries are kept on the screen.")
                          .toStdString())
                << r.name;
            EXPECT_TRUE(db::FailureDetails(e).endsWith(e.Description())) << r.name;
        }
        EXPECT_EQ(c.Open(QStringLiteral("SELECT COUNT(*) FROM tbNotes")).Fields(0).Int(), 0) << r.name;
    }
}

// A note past 4000 characters reaches the driver as the long-text type, which the server takes whole as
// nvarchar(max): declared as nvarchar of its length it would be cut at 4000 without a word. What the driver was
// handed is read from the driver manager's own trace of the bind.
TEST_F(OdbcBackend, ALongNoteIsHandedToTheDriverAsALongTextAndKeptWhole) {
    db::Connection& c = *connection_;
    const QString note9000 = QString(8990, u'n') + QStringLiteral("Peña; end.");
    const QString note300 = QString(300, u's');
    const QString traceFile = QDir(dir_.path()).filePath(QStringLiteral("odbc-trace.log"));
    {
        OdbcDriverTrace trace(traceFile);
        ASSERT_TRUE(trace.On()) << "no connection to a server is open";
        c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum, Remarks) VALUES ('LONG', ?)"), {note9000});
        c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum, Remarks) VALUES ('SHORT', ?)"), {note300});
    }
    QFile file(traceFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the driver manager wrote no trace";
    const QString trace = QString::fromLocal8Bit(file.readAll());
    // Each bind's SQL type (-10 is SQL_WLONGVARCHAR, -9 SQL_WVARCHAR) and column size, as the driver got them.
    static const QRegularExpression bind(
        QStringLiteral(R"(SQLBindParameter\.c.*?SQL Type = (-?\d+).*?Col Def = (\d+))"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList binds;
    for (auto it = bind.globalMatch(trace); it.hasNext();) {
        const auto m = it.next();
        binds << m.captured(1) + u'/' + m.captured(2);
    }
    EXPECT_EQ(binds, (QStringList{QStringLiteral("-10/9000"), QStringLiteral("-9/300")}));
    const db::Recordset rs = c.Open(QStringLiteral("SELECT Remarks FROM tbNotes WHERE IdNum = 'LONG'"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(0).Text(), note9000);
}

// A save the server refuses for a cause the station has no words for (a procedure's check, a key, a text too long)
// tells the nurse plainly what was not saved; the server's words, the statement and the SQL state are kept for the
// IT department, never shown to her.
TEST_F(OdbcBackend, ASaveRefusedForACauseOfItsOwnIsSaidPlainlyAndItsWordsKeptForIT) {
    db::Connection& c = *connection_;
    c.Execute(QStringLiteral("CREATE UNIQUE INDEX ixNotesKey ON tbNotes (IdNum)"));
    c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum, Remarks) VALUES ('K', 'first')"));
    c.Execute(QStringLiteral("CREATE TRIGGER tgStock BEFORE INSERT ON tbNotes WHEN NEW.IdNum = 'R' BEGIN SELECT "
                             "RAISE(ABORT, 'Item 000123 has no stock left at the pharmacy.'); END"));
    c.Execute(QStringLiteral("CREATE TRIGGER tgLength BEFORE INSERT ON tbNotes WHEN NEW.IdNum = 'T' BEGIN SELECT "
                             "RAISE(ABORT, 'String or binary data would be truncated.'); END"));
    const struct {
        const char* name;
        const char* idnum;
        const char* said;
    } refusals[] = {
        {"a key", "K", "UNIQUE constraint failed"},
        {"a procedure's check", "R", "has no stock left"},
        {"a truncation", "T", "would be truncated"},
    };
    for (const auto& r : refusals) {
        const db::SaveNotice notice(QStringLiteral("The nurses' note was not saved."));
        try {
            db::Transaction t(c);
            c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum, Remarks) VALUES (?, ?)"),
                      {QString::fromLatin1(r.idnum), QStringLiteral("second")});
            t.Commit();
            ADD_FAILURE() << r.name << ": the save was taken";
        } catch (const db::Error& e) {
            EXPECT_EQ(db::FailureMessage(e).toStdString(),
                      QStringLiteral("The hospital database refused it for a reason the station cannot put in plain "
                                     "words; what the database said is written to the station log for your IT "
                                     "department.\n\nPlease notify your IT department.\n\nThe nurses' note was not "
                                     "saved. Your entries are kept on the screen.")
                          .toStdString())
                << r.name;
            const QString details = db::FailureDetails(e);
            EXPECT_TRUE(details.contains(QLatin1String(r.said))) << r.name << ": " << details.toStdString();
            EXPECT_TRUE(details.startsWith(QStringLiteral("[INSERT INTO tbNotes; state ")))
                << r.name << ": " << details.toStdString();
        }
    }
    EXPECT_EQ(c.Open(QStringLiteral("SELECT COUNT(*) FROM tbNotes")).Fields(0).Int(), 1);
}

} // namespace

namespace {

// On the server road too, a save that changes rows it has not read through the lock is refused, before anything
// reaches the server; outside a save the same statement runs.
TEST_F(OdbcBackend, AChangeOfRowsTheSaveHasNotReadThroughTheLockIsRefused) {
    db::Connection& c = *connection_;
    c.Execute(QStringLiteral("INSERT INTO tbNotes (IdNum, Remarks, Qty) VALUES ('2612001', 'first', 1)"));
    for (const char* change : {"UPDATE tbNotes SET Remarks = 'second' WHERE IdNum = ?",
                               "DELETE tbNotes WHERE IdNum = ?", "DELETE FROM tbNotes WHERE IdNum = ?"}) {
        db::Transaction t(c);
        try {
            c.Execute(QString::fromLatin1(change), {QStringLiteral("2612001")});
            ADD_FAILURE() << "an unvouched change was taken: " << change;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QStringLiteral("changes TBNOTES"))) << e.Description().toStdString();
        }
    }
    EXPECT_EQ(c.Open(QStringLiteral("SELECT Remarks FROM tbNotes WHERE IdNum = '2612001'")).Fields(0).Text(),
              QStringLiteral("first"));
    EXPECT_EQ(
        c.Execute(QStringLiteral("UPDATE tbNotes SET Remarks = 'second' WHERE IdNum = ?"), {QStringLiteral("2612001")}),
        1);
}

} // namespace

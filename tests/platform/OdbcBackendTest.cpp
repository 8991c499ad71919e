// The server backend, tried through unixODBC against the SQLite ODBC driver: the
// same calls a hospital's SQL Server gets, minus its dialect.
#include "platform/db/Connection.h"

#include <QDir>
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

} // namespace

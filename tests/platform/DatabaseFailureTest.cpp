// What the database layer makes of the failures a station meets in the wards: the data folder removed or made
// read-only under it, a full disk, a database held too long by another workstation, a server out of reach. Each
// comes back with the engine's own words for IT and a cause the nurse can be told.
#include "DataFolderFault.h"
#include "QuellmarTest.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <sqlite3.h>

namespace {

class DatabaseFailure : public QuellmarTest {
protected:
    void TearDown() override {
        data_folder::MakeWritable(DataFolder());
        QuellmarTest::TearDown();
    }
    // A station-log row written in a save's transaction; the failure it met.
    db::Error FailedWrite(db::Connection& c) {
        try {
            db::Transaction t(c);
            c.Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) "
                                     "VALUES ('2612001', GETDATE(), ?)"),
                      {QString(20000, u'x')});
            t.Commit();
        } catch (const db::Error& e) {
            return e;
        }
        ADD_FAILURE() << "the write went through";
        return db::Error(QString());
    }
};

TEST_F(DatabaseFailure, ADataFolderRemovedUnderTheStationIsNamedAsGone) {
    data_folder::Remove(DataFolder());
    const db::Error e = FailedWrite(Db());
    EXPECT_EQ(e.Kind(), db::Error::Cause::FolderGone);
    EXPECT_EQ(e.Description(), QStringLiteral("attempt to write a readonly database"));
    EXPECT_TRUE(e.Writing());
    EXPECT_TRUE(e.PlainCause().contains(QStringLiteral("data folder has been moved or removed")))
        << e.PlainCause().toStdString();
}

TEST_F(DatabaseFailure, ADataFolderMadeReadOnlyUnderTheStationIsNamedReadOnly) {
    if (!data_folder::MakeReadOnly(DataFolder())) GTEST_SKIP() << "no way to make a folder read-only here";
    const db::Error e = FailedWrite(Db());
    EXPECT_EQ(e.Kind(), db::Error::Cause::ReadOnly) << e.Description().toStdString();
    EXPECT_TRUE(e.PlainCause().contains(QStringLiteral("read-only"))) << e.PlainCause().toStdString();
    // Reading goes on: the nurse still sees her patients.
    EXPECT_GT(Db().Open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient")).Fields(0).Int(), 0);
}

TEST_F(DatabaseFailure, AFullDiskIsNamed) {
    // The engine's own limit on the file's size stands in for the disk: it fails as a full disk does.
    const qint64 pages = Db().Inspect(QStringLiteral("PRAGMA main.page_count")).Fields(0).Int();
    Db().Inspect(QStringLiteral("PRAGMA main.max_page_count = %1").arg(pages));
    const db::Error e = FailedWrite(Db());
    EXPECT_EQ(e.Kind(), db::Error::Cause::DiskFull) << e.Description().toStdString();
    EXPECT_EQ(e.PlainCause(), QStringLiteral("The disk that holds the hospital database is full."));
}

TEST_F(DatabaseFailure, ADatabaseHeldTooLongByAnotherWorkstationIsNamedBusy) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(DataFolder()).filePath(QStringLiteral("STATION.db")).toUtf8().constData(), &other),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Db().SetCommandTimeout(1);
    const db::Error e = FailedWrite(Db());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(e.Kind(), db::Error::Cause::Busy) << e.Description().toStdString();
    EXPECT_TRUE(e.PlainCause().contains(QStringLiteral("another workstation"))) << e.PlainCause().toStdString();
}

TEST_F(DatabaseFailure, AStatementTheDatabaseRefusesKeepsItsOwnWordsOnly) {
    try {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNoSuchTable (x) VALUES (1)"));
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Kind(), db::Error::Cause::Other);
        EXPECT_TRUE(e.PlainCause().isEmpty());
        EXPECT_TRUE(e.Description().contains(QStringLiteral("tbNoSuchTable")));
    }
}

TEST_F(DatabaseFailure, AFolderThatIsGoneAtTheStartIsNamedAsGone) {
    try {
        db::Connection::OpenEmbedded(DataFolder() + QStringLiteral("-elsewhere"));
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Kind(), db::Error::Cause::FolderGone);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("-elsewhere does not exist")));
    }
}

TEST(ServerOutOfReach, IsNamedWithItsServer) {
    // Nothing listens on port 1: the driver is refused at once, as by a server that is down.
    try {
        db::Connection::OpenServer(QStringLiteral("DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=1;DATABASE=STATION;"
                                                  "UID=nurse;PWD=x;TDS_Version=7.4"));
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Kind(), db::Error::Cause::Unreachable) << e.Description().toStdString();
        EXPECT_EQ(e.Server(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(
            e.PlainCause(),
            QStringLiteral("The database server 127.0.0.1 cannot be reached: the network or the server is down."));
    }
}

} // namespace

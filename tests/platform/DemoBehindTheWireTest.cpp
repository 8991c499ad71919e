// The demo hospital behind the stand-in server, reached through the installed FreeTDS driver: what the station reads
// is the demo's, what it saves is kept in the demo's own tables, a link that ends undoes its open transaction, and a
// second station's locking read waits for the first one's commit, as on a hospital's server.
#include "QuellmarTest.h"
#include "ServerRoad.h"
#include "platform/db/Connection.h"
#include "platform/db/FailureMessage.h"

#include <QDateTime>
#include <future>

namespace {

class DemoBehindTheWire : public server_road::Over<QuellmarTest> {
protected:
    // The demo's own tables, read beside the wire.
    std::unique_ptr<db::Connection> Demo() const { return db::Connection::OpenEmbedded(DataFolder()); }
    qint64 DemoCount(const QString& sql, const db::Params& params = {}) const {
        return Demo()->Open(sql, params).Fields(0).Value().toLongLong();
    }
};

TEST_F(DemoBehindTheWire, MarkersGoBackInTheirPlaces) {
    EXPECT_EQ(WithMarkers(QStringLiteral("EXEC STATION..X @P1, @P2")), QStringLiteral("EXEC STATION..X ?, ?"));
    EXPECT_EQ(WithMarkers(QStringLiteral("SELECT '@P1', [@P2] FROM T WHERE A=@P1 AND B=@P10 -- @P3\n")),
              QStringLiteral("SELECT '@P1', [@P2] FROM T WHERE A=? AND B=? -- @P3\n"));
    EXPECT_EQ(WithMarkers(QStringLiteral("SELECT @Param1, @P1x")), QStringLiteral("SELECT @Param1, @P1x"));
}

// The census's procedure and a plain read answer the demo's rows, typed as the server types them; a procedure call's
// values reach it in their places.
TEST_F(DemoBehindTheWire, ReadsAnswerTheDemosRows) {
    db::Connection& c = modGlobals::Db();
    EXPECT_FALSE(c.IsEmbedded());
    const db::Recordset patient =
        c.Open(QStringLiteral("SELECT IdNum, HospNum FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"),
               {QStringLiteral("2612001")});
    ASSERT_EQ(patient.RecordCount(), 1);
    EXPECT_EQ(patient.Fields(QStringLiteral("IdNum")).Text(), QStringLiteral("2612001"));
    EXPECT_EQ(patient.Fields(QStringLiteral("HospNum")).Text(),
              Demo()->Open(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IdNum = '2612001'"))
                  .Fields(0)
                  .Text());
    const db::Recordset count = c.Open(QStringLiteral("SELECT COUNT(*) AS N FROM PATIENT_DATA..tbPatient"));
    EXPECT_EQ(count.Fields(0).Int(), DemoCount(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient")));
    EXPECT_EQ(c.Open(QStringLiteral("SELECT DB_NAME()")).Fields(0).Text(), QStringLiteral("STATION"));
}

// A save's statements are kept together at its commit, its row counts are the server's, and its refusal comes back
// as the server's message.
TEST_F(DemoBehindTheWire, ASaveIsKeptInTheDemosTablesAtItsCommit) {
    db::Connection& c = modGlobals::Db();
    const QString remarks = QStringLiteral("Saved over the wire");
    {
        db::Transaction save(c);
        const db::Recordset locked =
            c.OpenLocked(QStringLiteral("SELECT IdNum FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"),
                         {QStringLiteral("2612001")});
        ASSERT_EQ(locked.RecordCount(), 1);
        EXPECT_EQ(c.Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, "
                                           "Hostname, StationID) VALUES (?, ?, ?, 'N1001', HOST_NAME(), 'ICU')"),
                            {QStringLiteral("2612001"), QDateTime(QDate(2026, 12, 15), QTime(8, 30)), remarks}),
                  1);
        EXPECT_EQ(DemoCount(QStringLiteral("SELECT COUNT(*) FROM STATION.tbStationLogs WHERE Remarks = ?"), {remarks}),
                  0)
            << "seen before its commit";
        save.Commit();
    }
    EXPECT_EQ(DemoCount(QStringLiteral("SELECT COUNT(*) FROM STATION.tbStationLogs WHERE Remarks = ? AND "
                                       "Transdate LIKE '2026-12-15 08:30%'"),
                        {remarks}),
              1);
    try {
        c.Execute(QStringLiteral("INSERT INTO STATION..tbNoSuchTable (A) VALUES (?)"), {1});
        ADD_FAILURE() << "a statement the server refuses was taken";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("tbNoSuchTable"), Qt::CaseInsensitive))
            << e.Description().toStdString();
    }
}

// A link lost in the middle of a save leaves nothing of it: the server undoes what the link's transaction did. The
// next save links anew and is kept.
TEST_F(DemoBehindTheWire, ALinkThatEndsUndoesItsOpenTransaction) {
    db::Connection& c = modGlobals::Db();
    const auto save = [&c](const QString& remarks) {
        const db::SaveNotice notice(QStringLiteral("The log was not saved."));
        db::Transaction t(c);
        c.Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                                 "StationID) VALUES (?, GETDATE(), ?, 'N1001', HOST_NAME(), 'ICU')"),
                  {QStringLiteral("2612001"), remarks});
        c.OpenLocked(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Remarks = ?"), {remarks});
        c.Execute(QStringLiteral("UPDATE STATION..tbStationLogs SET Remarks = ? WHERE Remarks = ?"),
                  {remarks + QStringLiteral(" (2)"), remarks});
        t.Commit();
    };
    server->DropLinkOn(QStringLiteral("UPDATE STATION..tbStationLogs"));
    EXPECT_THROW(save(QStringLiteral("Lost with its link")), db::Error);
    // The stand-in's session ends with the link; its undoing is looked for until it has happened.
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return DemoCount(QStringLiteral("SELECT COUNT(*) FROM STATION.tbStationLogs WHERE Remarks LIKE 'Lost with%'")) ==
               0;
    }));
    ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
    save(QStringLiteral("Kept"));
    EXPECT_EQ(DemoCount(QStringLiteral("SELECT COUNT(*) FROM STATION.tbStationLogs WHERE Remarks = 'Kept (2)'")), 1);
}

// Two stations re-check the same row under the save's lock: the second one's locking read waits for the first one's
// commit and then reads what it wrote.
TEST_F(DemoBehindTheWire, ASecondStationsLockingReadWaitsForTheFirstsCommit) {
    std::unique_ptr<db::Connection> first = db::Connection::OpenServer(server->ConnectionString());
    const QString read = QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = ?");
    first->Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                                  "StationID) VALUES ('2612999', GETDATE(), 'before', 'N1001', HOST_NAME(), 'ICU')"));
    db::Transaction firstSave(*first);
    ASSERT_EQ(first->OpenLocked(read, {QStringLiteral("2612999")}).Fields(0).Text(), QStringLiteral("before"));
    first->Execute(QStringLiteral("UPDATE STATION..tbStationLogs SET Remarks = 'first' WHERE Idnum = ?"),
                   {QStringLiteral("2612999")});
    const QString connection = server->ConnectionString();
    std::atomic<bool> readDone{false};
    auto second = std::async(std::launch::async, [&] {
        std::unique_ptr<db::Connection> station = db::Connection::OpenServer(connection);
        db::Transaction save(*station);
        const QString seen = station->OpenLocked(read, {QStringLiteral("2612999")}).Fields(0).Text();
        readDone = true;
        save.Commit();
        return seen;
    });
    // The second station's locking read has reached the server; it does not come back while the first save holds the
    // rows.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return server->Run().filter(QStringLiteral("FROM STATION..tbStationLogs WITH (UPDLOCK")).size() >= 2;
    }));
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_FALSE(readDone);
    firstSave.Commit();
    EXPECT_EQ(second.get(), QStringLiteral("first"));
}

} // namespace

// A save whose COMMIT the server is still completing as its answer is lost with the link: the station's look at the
// save's mark on a new link waits for that COMMIT and tells what it kept, whether the hospital's database reads
// committed rows by their versions (READ_COMMITTED_SNAPSHOT on) or through their locks.
TEST_F(DemoBehindTheWire, ASaveWhoseCommitIsStillUnderWayIsFoundKeptUnderEitherReading) {
    db::Connection& c = modGlobals::Db();
    for (const bool versions : {false, true}) {
        SCOPED_TRACE(versions ? "read committed by row versions" : "read committed through locks");
        server->SetReadCommittedSnapshot(versions);
        const QString remarks = versions ? QStringLiteral("Kept slowly, by versions") : QStringLiteral("Kept slowly");
        server->LoseNextCommitAnswer(DemoServer::CommitLoss::KeptSlowly);
        const int kept = server->CommitsKept();
        try {
            db::Transaction save(c);
            c.Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                                     "StationID) VALUES (?, GETDATE(), ?, 'N1001', HOST_NAME(), 'ICU')"),
                      {QStringLiteral("2612001"), remarks});
            save.Commit();
        } catch (const db::Error& e) {
            ADD_FAILURE() << "a save the server kept was told as: " << db::FailureMessage(e).toStdString();
        }
        EXPECT_EQ(server->CommitsKept(), kept + 1);
        EXPECT_EQ(DemoCount(QStringLiteral("SELECT COUNT(*) FROM STATION.tbStationLogs WHERE Remarks = ?"), {remarks}),
                  1);
    }
}

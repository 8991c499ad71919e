// The reads that guard a save: inside a save's transaction every read of the hospital's tables takes the server's
// update lock through Connection::OpenLocked, so what a save re-checks stays as read until its commit on a
// hospital's SQL Server too. The embedded database refuses any other read there, so every save the suite runs
// proves its re-checks go through the lock.
#include "QuellmarTest.h"
#include "platform/db/Dialect.h"
#include "platform/db/WriteRule.h"

namespace {

using GuardedRead = QuellmarTest;

const QString kGuardedCount = QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbStationLogs WHERE Idnum = ?");

TEST_F(GuardedRead, APlainReadInsideASaveIsRefusedAndTheLockedReadIsTaken) {
    Db().Execute(
        QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES ('G1', GETDATE(), 'x')"));
    db::Transaction t(Db());
    try {
        Db().Open(kGuardedCount, {QStringLiteral("G1")});
        ADD_FAILURE() << "a read without a lock inside a save was taken";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("OpenLocked"))) << e.Description().toStdString();
    }
    EXPECT_EQ(Db().OpenLocked(kGuardedCount, {QStringLiteral("G1")}).Fields(QStringLiteral("N")).Int(), 1);
    // Rows read as texts are reads too.
    EXPECT_THROW(Db().ReadRows(kGuardedCount, {QStringLiteral("G1")}, [](const db::RowTexts&) {}), db::Error);
    t.Commit();
}

TEST_F(GuardedRead, ReadsOutsideASaveAndStatementsThatReadNoTableAreLeftAlone) {
    EXPECT_EQ(Db().Open(kGuardedCount, {QStringLiteral("G1")}).Fields(QStringLiteral("N")).Int(), 0);
    {
        // A click's read transaction is no save.
        const db::ReadTransaction reading(Db());
        EXPECT_NO_THROW(Db().Open(kGuardedCount, {QStringLiteral("G1")}));
    }
    db::Transaction t(Db());
    EXPECT_NO_THROW(Db().Open(QStringLiteral("SELECT GETDATE() AS Now")));
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) "
                                "SELECT Idnum, Transdate, Remarks FROM STATION..tbStationLogs WHERE Idnum = ?"),
                 {QStringLiteral("G1")});
    t.Commit();
}

TEST_F(GuardedRead, TheLockedReadBelongsInsideASave) {
    try {
        Db().OpenLocked(kGuardedCount, {QStringLiteral("G1")});
        ADD_FAILURE() << "a locked read outside a save was taken";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("inside the save's transaction")))
            << e.Description().toStdString();
    }
}

// A procedure that only reads (a status, a list) guards the save as a SELECT does: it is called through the lock.
TEST_F(GuardedRead, AProcedureThatOnlyReadsIsCalledThroughTheLockInsideASave) {
    const QString status = QStringLiteral("STATION..Nurse_CheckDcrNotice ?");
    EXPECT_NO_THROW(Db().Open(status, {QStringLiteral("2612001")}));
    db::Transaction t(Db());
    try {
        Db().Open(status, {QStringLiteral("2612001")});
        ADD_FAILURE() << "a reading procedure inside a save was called without the lock";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("Nurse_CheckDcrNotice"))) << e.Description().toStdString();
    }
    EXPECT_NO_THROW(Db().OpenLocked(status, {QStringLiteral("2612001")}));
    // A procedure that writes runs as it always did.
    EXPECT_NO_THROW(
        Db().Execute(QStringLiteral("STATION..sp_Save_Station_Logs ?, ?, ?, ?"),
                     {QStringLiteral("2612001"), QStringLiteral("x"), QStringLiteral("N1001"), QStringLiteral("ICU")}));
    t.Commit();
}

// A procedure read through the lock vouches for the tables it declares it holds, and only those, on the embedded
// database as on a server, whose procedure bodies the station cannot see: a save's own statement on a table only an
// undeclared procedure read is refused on both. Each declaration holds true of the demo's procedure.
TEST_F(GuardedRead, AGuardingProcedureVouchesForTheTablesItDeclaresAlone) {
    {
        db::Transaction t(Db());
        Db().OpenLocked(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate ?"),
                        {QStringLiteral("2608141")});
        EXPECT_NO_THROW(
            Db().Execute(QStringLiteral("Update Patient_Data..tbPatient Set LateCharges = 0 Where IDNum = ?"),
                         {QStringLiteral("2608141")}));
        t.Commit();
    }
    {
        db::Transaction t(Db());
        Db().OpenLocked(QStringLiteral("STATION..Nurse_CheckDcrNotice ?"), {QStringLiteral("2612001")});
        EXPECT_THROW(Db().Execute(QStringLiteral("Update STATION..tbNurseDischargeNotice Set Remarks = '' Where IDNum "
                                                 "= ?"),
                                  {QStringLiteral("2612001")}),
                     db::Error);
    }
    ASSERT_FALSE(db::ProceduresHoldingTables().empty());
    for (const db::HoldingProcedure& p : db::ProceduresHoldingTables()) {
        EXPECT_GT(QString::fromLatin1(p.reason).size(), 20) << p.procedure;
        const db::StatementTables body =
            Db().backend().TablesOf(QString::fromLatin1(p.procedure) + QStringLiteral(" ?"));
        for (const char* table : p.tables)
            EXPECT_TRUE(body.reads.contains(QLatin1String(table))) << p.procedure << " does not read " << table;
    }
}

// The server gets each table the read names with its update lock; the embedded database runs the same text.
TEST(LockedRead, EveryTableTheReadNamesTakesTheUpdateLock) {
    using db::dialect::LockedRead;
    using db::dialect::ReadsTablesUnlocked;
    struct Case {
        const char* read;
        const char* locked;
    } cases[] = {
        {"SELECT N FROM STATION..tbA WHERE X = ?", "SELECT N FROM STATION..tbA WITH (UPDLOCK, HOLDLOCK) WHERE X = ?"},
        {"SELECT a.N FROM STATION..tbA a INNER JOIN PATIENT_DATA.dbo.tbB AS b ON a.X = b.X",
         "SELECT a.N FROM STATION..tbA a WITH (UPDLOCK, HOLDLOCK) INNER JOIN PATIENT_DATA.dbo.tbB AS b WITH (UPDLOCK, "
         "HOLDLOCK) ON a.X = b.X"},
        {"SELECT TOP 1 N FROM tbA, tbB b WHERE tbA.X = b.X ORDER BY N",
         "SELECT TOP 1 N FROM tbA WITH (UPDLOCK, HOLDLOCK), tbB b WITH (UPDLOCK, HOLDLOCK) WHERE tbA.X = b.X ORDER BY "
         "N"},
        {"SELECT N FROM tbA WHERE X IN (SELECT X FROM tbB WHERE Y = 1)",
         "SELECT N FROM tbA WITH (UPDLOCK, HOLDLOCK) WHERE X IN (SELECT X FROM tbB WITH (UPDLOCK, HOLDLOCK) WHERE Y = "
         "1)"},
        // A derived table, a common table expression's name and a table already locked are left as they are.
        {"SELECT d.N FROM (SELECT N FROM tbA) d", "SELECT d.N FROM (SELECT N FROM tbA WITH (UPDLOCK, HOLDLOCK)) d"},
        {"WITH w AS (SELECT N FROM tbA) SELECT N FROM w",
         "WITH w AS (SELECT N FROM tbA WITH (UPDLOCK, HOLDLOCK)) SELECT N FROM w"},
        {"SELECT N FROM tbA WITH (UPDLOCK, HOLDLOCK)", "SELECT N FROM tbA WITH (UPDLOCK, HOLDLOCK)"},
        // No table, a procedure call, a write: nothing to lock.
        {"SELECT GETDATE() AS Now", "SELECT GETDATE() AS Now"},
        {"STATION..Nurse_CheckDcrNotice ?", "STATION..Nurse_CheckDcrNotice ?"},
        {"UPDATE tbA SET N = 1 WHERE X IN (SELECT X FROM tbB)", "UPDATE tbA SET N = 1 WHERE X IN (SELECT X FROM tbB)"},
    };
    for (const auto& c : cases) {
        const QString locked = LockedRead(QString::fromUtf8(c.read));
        EXPECT_EQ(locked, QString::fromUtf8(c.locked)) << c.read;
        EXPECT_FALSE(ReadsTablesUnlocked(locked)) << c.read;
    }
    EXPECT_TRUE(ReadsTablesUnlocked(QStringLiteral("SELECT N FROM tbA WITH (UPDLOCK, HOLDLOCK), tbB")));
    EXPECT_EQ(db::dialect::Translate(
                  QStringLiteral("SELECT N FROM STATION..tbA a WITH (UPDLOCK, HOLDLOCK) WHERE a.X = 1"),
                  [](const QString& d) { return d.toUpper() == u"STATION" ? QStringLiteral("main") : QString(); })
                  .simplified(),
              QStringLiteral("SELECT N FROM main.tbA a WHERE a.X = 1"));
}

} // namespace

namespace {

const QString kLogRemarks = QStringLiteral("UPDATE STATION..tbStationLogs SET Remarks = 'y' WHERE Idnum = ?");

// A save changes only rows it has first read through the lock, and compared with what the nurse started from:
// an UPDATE or DELETE of a table the save has not read so is refused, and nothing of it is written.
TEST_F(GuardedRead, AChangeOfATableTheSaveHasNotReadThroughTheLockIsRefused) {
    Db().Execute(
        QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES ('G1', GETDATE(), 'x')"));
    {
        db::Transaction t(Db());
        try {
            Db().Execute(kLogRemarks, {QStringLiteral("G1")});
            ADD_FAILURE() << "an unvouched change was taken";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QStringLiteral("changes STATION..TBSTATIONLOGS")))
                << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(QStringLiteral("OpenLocked"))) << e.Description().toStdString();
        }
        // A procedure that writes the table is held to the same rule: its body's changes count.
        EXPECT_THROW(Db().Execute(QStringLiteral("STATION..sp_Nurse_Save_Patient_HTWT ?, ?, ?"),
                                  {QStringLiteral("2612001"), QStringLiteral("170"), QStringLiteral("70")}),
                     db::Error);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = 'G1'")).toString(),
              QStringLiteral("x"));
    // Read through the lock first, the change is the save's to make; the read of one table vouches for it alone.
    db::Transaction t(Db());
    Db().OpenLocked(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = ?"),
                    {QStringLiteral("G1")});
    EXPECT_EQ(Db().Execute(kLogRemarks, {QStringLiteral("G1")}), 1);
    EXPECT_THROW(
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbPatientProblem WHERE IDNum = ?"), {QStringLiteral("G1")}),
        db::Error);
    t.Commit();
}

// The lock vouches for the rows it read, not for their table: another row of the same table, an upsert over a stored
// row and a row reached through a procedure are refused until the save has read them; a row the save added itself,
// and a row joined to the one read, are its own to change.
TEST_F(GuardedRead, OnlyTheRowsReadThroughTheLockAreTheSavesToChange) {
    for (const char* id : {"G1", "G2"})
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES (?, "
                                    "GETDATE(), 'x')"),
                     {QString::fromLatin1(id)});
    const auto remarks = [this](const char* id) {
        return Scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = ?"),
                      {QString::fromLatin1(id)})
            .toString();
    };
    {
        db::Transaction t(Db());
        Db().OpenLocked(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = ?"),
                        {QStringLiteral("G1")});
        EXPECT_EQ(Db().Execute(kLogRemarks, {QStringLiteral("G1")}), 1);
        try {
            Db().Execute(kLogRemarks, {QStringLiteral("G2")});
            ADD_FAILURE() << "a row not read under the lock was changed";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QStringLiteral("a row of STATION..TBSTATIONLOGS")))
                << e.Description().toStdString();
        }
        // Nor is the save committed once a change has been refused.
        EXPECT_THROW(t.Commit(), db::Error);
    }
    EXPECT_EQ(remarks("G1"), QStringLiteral("x"));
    EXPECT_EQ(remarks("G2"), QStringLiteral("x"));

    // An upsert over a stored row is a change of it.
    Db().Execute(QStringLiteral("STATION..spNurse_SaveUserRights ?, ?, ?"),
                 {QStringLiteral("G9"), QStringLiteral("|01"), QStringLiteral("IT3001")});
    {
        db::Transaction t(Db());
        EXPECT_THROW(Db().Execute(QStringLiteral("STATION..spNurse_SaveUserRights ?, ?, ?"),
                                  {QStringLiteral("G9"), QStringLiteral("|02"), QStringLiteral("IT3001")}),
                     db::Error);
    }
    {
        db::Transaction t(Db());
        Db().OpenLocked(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
                        {QStringLiteral("G9")});
        EXPECT_NO_THROW(Db().Execute(QStringLiteral("STATION..spNurse_SaveUserRights ?, ?, ?"),
                                     {QStringLiteral("G9"), QStringLiteral("|02"), QStringLiteral("IT3001")}));
        // A new user's row is the save's own.
        EXPECT_NO_THROW(Db().Execute(QStringLiteral("STATION..spNurse_SaveUserRights ?, ?, ?"),
                                     {QStringLiteral("G8"), QStringLiteral("|01"), QStringLiteral("IT3001")}));
        EXPECT_NO_THROW(Db().Execute(QStringLiteral("STATION..spNurse_SaveUserRights ?, ?, ?"),
                                     {QStringLiteral("G8"), QStringLiteral("|03"), QStringLiteral("IT3001")}));
        t.Commit();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = 'G9'"))
                  .toString(),
              QStringLiteral("|02"));
}

// The rows a locked read vouches for are those of its outermost FROM and JOINs, read with the same conditions.
TEST(WriteRule, TheRowsALockedReadReadsAreReadByTheirRowNumbers) {
    const struct {
        const char* read;
        const char* rows; // empty: vouched for by table
        int dropped;
    } cases[] = {
        {"SELECT Remarks FROM STATION..tbA WHERE Idnum = ?", "SELECT TBA.rowid FROM STATION..tbA WHERE Idnum = ?", 0},
        {"SELECT ?, P.N FROM STATION..tbP P LEFT JOIN INVENTORY..tbS S ON S.K = P.K WHERE P.R = ?",
         "SELECT P.rowid, S.rowid FROM STATION..tbP P LEFT JOIN INVENTORY..tbS S ON S.K = P.K WHERE P.R = ?", 1},
        {"SELECT TOP 1 N FROM tbA WHERE X = ? ORDER BY N DESC",
         "SELECT TOP 1 TBA.rowid FROM tbA WHERE X = ? ORDER BY N "
         "DESC",
         0},
        {"SELECT COUNT(*) FROM tbA a WHERE a.X IN (SELECT X FROM tbB) GROUP BY a.Y HAVING COUNT(*) > ?",
         "SELECT A.rowid FROM tbA a WHERE a.X IN (SELECT X FROM tbB) ", 0},
        {"SELECT N FROM tbA UNION SELECT N FROM tbB", "", 0},
        {"STATION..Nurse_CheckDcrNotice ?", "", 0},
    };
    for (const auto& c : cases) {
        const auto rows = db::dialect::RowsReadBy(QString::fromUtf8(c.read));
        if (!*c.rows) {
            EXPECT_FALSE(rows) << c.read;
            continue;
        }
        ASSERT_TRUE(rows) << c.read;
        EXPECT_EQ(rows->sql, QString::fromUtf8(c.rows)) << c.read;
        EXPECT_EQ(rows->dropped, c.dropped) << c.read;
    }
}

// A registered counter is stepped on without a read, but not set to a value of the save's own; a save's own working
// rows are cleared without one. Each table let through says why.
TEST_F(GuardedRead, CountersAndWorkingRowsAreLetThroughByTheirRegistrationAlone) {
    db::Transaction t(Db());
    EXPECT_NO_THROW(Db().Execute(QStringLiteral("Update STATION..tbICUChargeSlip Set ChargeSlip = ChargeSlip + 1")));
    EXPECT_THROW(Db().Execute(QStringLiteral("Update STATION..tbICUChargeSlip Set ChargeSlip = ?"), {qint64(7)}),
                 db::Error);
    EXPECT_NO_THROW(Db().Execute(QStringLiteral("DELETE FROM RADIOLOGY..tbRadioResult WHERE UserID = ? and AdmNum = ?"),
                                 {QStringLiteral("N1001"), QStringLiteral("2612001")}));
    t.Commit();
    for (const db::UnreadTable& u : db::TablesChangedWithoutReading())
        EXPECT_GT(QString::fromLatin1(u.reason).size(), 20) << u.table;
}

// How the rule names what a statement changes and what a locked read vouches for: by database and table, without
// owner or alias; a name without its database is left for the database in use to qualify.
TEST(WriteRule, TheChangedTableAndTheTablesReadAreNamedByDatabaseAndTable) {
    using db::dialect::ChangedTable;
    const struct {
        const char* statement;
        const char* changed;
    } cases[] = {
        {"UPDATE STATION..tbA SET N = 1 WHERE X = ?", "STATION..TBA"},
        {"Update PATIENT_DATA.dbo.tbPatient Set RoomID = ?", "PATIENT_DATA..TBPATIENT"},
        {"DELETE Station..tbA WHERE X = ?", "STATION..TBA"},
        {"DELETE FROM [tbA] WHERE X = ?", "TBA"},
        {"DELETE FROM dbo.tbA WHERE X = ?", "TBA"},
        {"UPDATE p SET p.RoomID = ? FROM PATIENT_DATA..tbPatient p JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID",
         "PATIENT_DATA..TBPATIENT"},
        {"DELETE d FROM STATION..tbPxICDRVS d WHERE d.IDNum = ?", "STATION..TBPXICDRVS"},
        {"UPDATE TOP (1) STATION..tbA SET N = 1", "STATION..TBA"},
        // A procedure body names another database's table with one dot.
        {"UPDATE PATIENT_DATA.tbPatientHistory SET Height = @Height WHERE IDNum = @IdNum",
         "PATIENT_DATA..TBPATIENTHISTORY"},
        {"INSERT INTO STATION..tbA (N) VALUES (1)", ""},
        {"SELECT N FROM STATION..tbA", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangedTable(QString::fromLatin1(c.statement)), QString::fromLatin1(c.changed)) << c.statement;
    EXPECT_EQ(db::dialect::ReadTables(QStringLiteral(
                  "SELECT h.Height FROM PATIENT_DATA..tbPatientHistory h WHERE h.IDNum = ? UNION ALL SELECT o.Height "
                  "FROM PATIENT_DATA.dbo.tbOutPatientHistory o LEFT JOIN tbA a ON a.X = o.IDNum WHERE o.IDNum = ?")),
              (QStringList{"PATIENT_DATA..TBPATIENTHISTORY", "PATIENT_DATA..TBOUTPATIENTHISTORY", "TBA"}));
    EXPECT_EQ(db::dialect::QualifiedTable(QStringLiteral("TBA"), QStringLiteral("billing")),
              QStringLiteral("BILLING..TBA"));
    EXPECT_EQ(db::dialect::QualifiedTable(QStringLiteral("STATION..TBA"), QStringLiteral("BILLING")),
              QStringLiteral("STATION..TBA"));
    EXPECT_TRUE(db::dialect::StepsItsOwnValues(QStringLiteral("UPDATE tbC SET N = N + 1, M = tbC.M - ? WHERE ID = 1")));
    EXPECT_FALSE(db::dialect::StepsItsOwnValues(QStringLiteral("UPDATE tbC SET N = N + 1, M = ? WHERE ID = 1")));
    EXPECT_FALSE(db::dialect::StepsItsOwnValues(QStringLiteral("UPDATE tbC SET N = M + 1")));
}

} // namespace

namespace {

// One row laid in each of two tables at the same row number, keyed alike, as another of the hospital's systems
// keeps them (the test's own look, so that the row numbers meet).
void LayRowsAtOnePlace(db::Connection& c, const QStringList& tables, const QString& key) {
    qint64 row = 0;
    for (const QString& table : tables)
        row =
            std::max(row, c.Inspect(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM %1").arg(table)).Fields(0).Int());
    for (const QString& table : tables) {
        const QString keyColumn =
            table == u"BUILD_FILE.tbPatientProblem" ? QStringLiteral("PPCode") : QStringLiteral("IDNum");
        c.Inspect(QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?, ?)").arg(table, keyColumn), {row + 1, key});
    }
}

// Two of the hospital's databases keep a table of the same name: a row read through the lock in one vouches for
// nothing in the other, not even the row at the same row number.
TEST_F(GuardedRead, ATableOfTheSameNameInAnotherDatabaseIsAnotherTable) {
    const struct {
        const char* read; // a locked read of one row by its key
        const char* readTable;
        const char* changed; // the same-named table of the other database, its row of the same number
        const char* changedTable;
        const char* column;
    } pairs[] = {
        {"SELECT Description FROM BUILD_FILE..tbPatientProblem WHERE PPCode = ?", "BUILD_FILE.tbPatientProblem",
         "UPDATE STATION..tbPatientProblem SET PPCode = 'CHANGED' WHERE IDNum = ?", "main.tbPatientProblem", "PPCode"},
        {"SELECT Remarks FROM STATION..tbBillAdjustInfo WHERE IDNum = ?", "main.tbBillAdjustInfo",
         "UPDATE BILLING..tbBillAdjustInfo SET Remarks = 'CHANGED' WHERE IDNum = ?", "BILLING.tbBillAdjustInfo",
         "Remarks"},
        {"SELECT Remarks FROM BILLING.dbo.tbBillAdjustInfo WHERE IDNum = ?", "BILLING.tbBillAdjustInfo",
         "DELETE FROM STATION..tbBillAdjustInfo WHERE IDNum = ?", "main.tbBillAdjustInfo", "IDNum"},
    };
    for (const auto& p : pairs) {
        const QString key = QStringLiteral("SAME-%1").arg(QLatin1String(p.changedTable));
        LayRowsAtOnePlace(Db(), {QLatin1String(p.readTable), QLatin1String(p.changedTable)}, key);
        const QString stored = QStringLiteral("SELECT %1 FROM %2 WHERE IDNum = ?")
                                   .arg(QLatin1String(p.column), QLatin1String(p.changedTable));
        const QVariant before = Db().Inspect(stored, {key}).Fields(0).Value();
        {
            db::Transaction t(Db());
            EXPECT_EQ(Db().OpenLocked(QString::fromLatin1(p.read), {key}).RecordCount(), 1) << p.read;
            try {
                Db().Execute(QString::fromLatin1(p.changed), {key});
                t.Commit();
                ADD_FAILURE() << "a row of " << p.changedTable << " was changed over a read of " << p.readTable;
            } catch (const db::Error& e) {
                EXPECT_TRUE(e.Description().contains(QStringLiteral("OpenLocked"))) << e.Description().toStdString();
            }
        }
        const db::Recordset after = Db().Inspect(stored, {key});
        ASSERT_FALSE(after.Eof()) << p.changed;
        EXPECT_EQ(after.Fields(0).Value(), before) << p.changed;
    }
}

// Read in its own database, the same change is the save's to make, however the statement names the database.
TEST_F(GuardedRead, ARowReadInItsOwnDatabaseIsTheSavesToChangeHoweverTheDatabaseIsNamed) {
    const QString key = QStringLiteral("OWN1");
    LayRowsAtOnePlace(Db(), {QStringLiteral("BILLING.tbBillAdjustInfo"), QStringLiteral("main.tbBillAdjustInfo")}, key);
    {
        db::Transaction t(Db());
        Db().OpenLocked(QStringLiteral("SELECT Remarks FROM Billing.dbo.tbBillAdjustInfo WHERE IDNum = ?"), {key});
        EXPECT_EQ(
            Db().Execute(QStringLiteral("UPDATE BILLING..tbBillAdjustInfo SET Remarks = 'one' WHERE IDNum = ?"), {key}),
            1);
        t.Commit();
    }
    {
        db::Transaction t(Db());
        Db().OpenLocked(QStringLiteral("SELECT Remarks FROM STATION..tbBillAdjustInfo WHERE IDNum = ?"), {key});
        EXPECT_EQ(Db().Execute(QStringLiteral("DELETE FROM STATION.dbo.tbBillAdjustInfo WHERE IDNum = ?"), {key}), 1);
        t.Commit();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Remarks FROM BILLING..tbBillAdjustInfo WHERE IDNum = ?"), {key}).toString(),
              QStringLiteral("one"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE IDNum = ?"), {key}), 0);
}

// On the server a bare name is the table of the database in use: after a USE in the batch, or the connection's.
TEST(WriteRule, ABareNameIsTheTableOfTheDatabaseInUse) {
    db::StatementTables tables;
    tables.Add(QStringLiteral("UPDATE tbBillAdjustInfo SET Remarks = ? WHERE IDNum = ?"), QStringLiteral("BILLING"));
    EXPECT_EQ(tables.changes, QStringList{QStringLiteral("BILLING..TBBILLADJUSTINFO")});
    EXPECT_FALSE(tables.inDatabaseInUse);
    db::StatementTables inUse;
    inUse.Add(QStringLiteral("SELECT Remarks FROM tbBillAdjustInfo WHERE IDNum = ?"), QString());
    EXPECT_TRUE(inUse.inDatabaseInUse);
    EXPECT_EQ(inUse.In(QStringLiteral("station")).reads, QStringList{QStringLiteral("STATION..TBBILLADJUSTINFO")});
}

} // namespace

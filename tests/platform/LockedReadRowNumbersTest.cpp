// A locked read inside a save answers what it would answer anywhere, and the rows it answered are the save's to
// change, whether their row numbers came with the answer or by a read of their own.
#include "QuellmarTest.h"
#include "platform/db/Dialect.h"

namespace {

using LockedReadRowNumbers = QuellmarTest;

TEST(WriteRule, ALockedReadOfASimpleShapeAnswersItsRowNumbersAfterItsColumns) {
    const struct {
        const char* read;
        const char* both; // empty: read apart
    } cases[] = {
        {"SELECT Remarks FROM STATION..tbA WHERE Idnum = ?",
         "SELECT Remarks, TBA.rowid FROM STATION..tbA WHERE Idnum = ?"},
        {"SELECT TOP 1 N, ? AS K FROM tbA a LEFT JOIN tbB b ON b.X = a.X WHERE a.Y = ? ORDER BY N DESC",
         "SELECT TOP 1 N, ? AS K, A.rowid, B.rowid FROM tbA a LEFT JOIN tbB b ON b.X = a.X WHERE a.Y = ? ORDER BY N "
         "DESC"},
        // The added columns would change what these answer: their rows are read apart.
        {"SELECT COUNT(*) AS N FROM tbA WHERE X = ?", ""},
        {"SELECT ISNULL(MAX(N), 0) FROM tbA", ""},
        {"SELECT DISTINCT N FROM tbA", ""},
        {"SELECT N FROM tbA GROUP BY N", ""},
        {"SELECT N FROM tbA UNION SELECT N FROM tbB", ""},
    };
    for (const auto& c : cases) {
        const auto both = db::dialect::RowsReadWithAnswer(QString::fromUtf8(c.read));
        if (!*c.both) {
            EXPECT_FALSE(both) << c.read;
            continue;
        }
        ASSERT_TRUE(both) << c.read;
        EXPECT_EQ(both->sql, QString::fromUtf8(c.both)) << c.read;
        EXPECT_EQ(both->tables, db::dialect::RowsReadBy(QString::fromUtf8(c.read))->tables) << c.read;
    }
}

// Each shape of locked read answers inside the save what a plain read answers outside it, column for column, and
// lets the save change the rows it read and no other.
TEST_F(LockedReadRowNumbers, TheSaveSeesTheSameAnswerAndMayChangeTheRowsItRead) {
    for (const char* id : {"L1", "L1", "L2"})
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES (?, "
                                    "GETDATE(), 'x')"),
                     {QString::fromLatin1(id)});
    const QString change = QStringLiteral("UPDATE STATION..tbStationLogs SET Remarks = 'y' WHERE Idnum = ?");
    const QString reads[] = {
        QStringLiteral("SELECT Remarks, Idnum FROM STATION..tbStationLogs WHERE Idnum = ?"),
        QStringLiteral("SELECT TOP 5 l.Remarks, ISNULL(u.EmployeeRights, '') AS Rights FROM STATION..tbStationLogs l "
                       "LEFT JOIN STATION..tbNurseUserRights u ON u.EmployeeID = l.UserID WHERE l.Idnum = ? "
                       "ORDER BY l.Remarks"),
        QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbStationLogs WHERE Idnum = ?"),
    };
    for (const QString& read : reads) {
        const db::Recordset outside = Db().Open(read, {QStringLiteral("L1")});
        db::Transaction t(Db());
        const db::Recordset inside = Db().OpenLocked(read, {QStringLiteral("L1")});
        EXPECT_EQ(inside.FieldNames(), outside.FieldNames()) << read.toStdString();
        ASSERT_EQ(inside.RecordCount(), outside.RecordCount()) << read.toStdString();
        for (qsizetype r = 0; r < inside.RecordCount(); ++r)
            for (int c = 0; c < inside.FieldCount(); ++c)
                EXPECT_EQ(db::TextOf(inside.RowAt(r)[static_cast<size_t>(c)]),
                          db::TextOf(outside.RowAt(r)[static_cast<size_t>(c)]))
                    << read.toStdString();
        EXPECT_EQ(Db().Execute(change, {QStringLiteral("L1")}), 2) << read.toStdString();
        EXPECT_THROW(Db().Execute(change, {QStringLiteral("L2")}), db::Error) << read.toStdString();
    }
}

} // namespace

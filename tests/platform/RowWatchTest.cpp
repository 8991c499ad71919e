// The tests' ear on the embedded database: every row a program's statement adds, changes or removes, by its table
// and row number, whether written inside a save or alone; a test's own look is not heard.
#include "platform/db/RowWatch.h"
#include "QuellmarTest.h"

#include <tuple>
#include <vector>

namespace {

using RowWatch = QuellmarTest;

TEST_F(RowWatch, HearsEachRowAStatementWritesAndNothingOnceLetGo) {
    using Heard = std::tuple<QString, qint64, db::RowChange>;
    std::vector<Heard> heard;
    db::SetRowWatch(
        [&heard](const QString& table, qint64 row, db::RowChange change) { heard.emplace_back(table, row, change); });
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES ('W1', "
                                "GETDATE(), 'x')"));
    ASSERT_EQ(heard.size(), 1u);
    const auto [table, row, change] = heard.front();
    EXPECT_EQ(table, QStringLiteral("STATION..TBSTATIONLOGS"));
    EXPECT_EQ(change, db::RowChange::Added);
    {
        db::Transaction t(Db());
        Db().OpenLocked(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = 'W1'"));
        Db().Execute(QStringLiteral("UPDATE STATION..tbStationLogs SET Remarks = 'y' WHERE Idnum = 'W1'"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbStationLogs WHERE Idnum = 'W1'"));
        t.Commit();
    }
    Db().Inspect(QStringLiteral("UPDATE tbStationLogs SET Remarks = 'z'"));
    EXPECT_EQ(heard, (std::vector<Heard>{{table, row, db::RowChange::Added},
                                         {table, row, db::RowChange::Changed},
                                         {table, row, db::RowChange::Removed}}));
    db::SetRowWatch({});
    Db().Execute(QStringLiteral("UPDATE STATION..tbStationLogs SET Remarks = 'w'"));
    EXPECT_EQ(heard.size(), 3u);
}

} // namespace

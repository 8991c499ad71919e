// Texts compare on the embedded database as on the hospital's server: without regard to case, over all of Unicode,
// and to trailing blanks; LIKE likewise, with the server's "[a-c]" sets. Every text column of every embedded table
// collates so, and amounts keep their cents when divided.
#include "QuellmarTest.h"
#include "platform/db/Dialect.h"
#include "platform/db/EmbeddedDatabase.h"

#include <QDir>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

class ServerCollationTest : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        Log("COLL", {"PEÑA", "abc ", "Bravo", "Pena", "x[1]"});
    }
    void Log(const char* idnum, std::initializer_list<const char*> remarks) {
        for (const char* r : remarks)
            Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) "
                                        "VALUES (?, GETDATE(), ?)"),
                         {QString::fromLatin1(idnum), QString::fromUtf8(r)});
    }
    // The remarks the condition finds among the rows above, in the server's order.
    QStringList Found(const QString& condition, const db::Params& params) {
        QStringList found;
        for (db::Recordset rs = Db().Open(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = "
                                                         "'COLL' AND ") +
                                              condition + QStringLiteral(" ORDER BY Remarks"),
                                          params);
             !rs.Eof(); rs.MoveNext())
            found << rs.Fields(0).Text();
        return found;
    }
};

TEST_F(ServerCollationTest, ComparisonsAndPatternsIgnoreCaseAndTrailingBlanks) {
    const struct {
        const char* condition;
        const char* value;
        QStringList found;
    } cases[] = {
        {"Remarks = ?", "peña", {QStringLiteral("PEÑA")}},
        {"Remarks = ?", "Peña", {QStringLiteral("PEÑA")}},
        {"Remarks = ?", "ABC", {QStringLiteral("abc ")}},
        {"Remarks = ?", "abc   ", {QStringLiteral("abc ")}},
        {"Remarks <> ?", "pena", {QStringLiteral("abc "), QStringLiteral("Bravo"), QStringLiteral("PEÑA"),
                                  QStringLiteral("x[1]")}},
        {"Remarks IN (?, 'BRAVO')", "pEÑa", {QStringLiteral("Bravo"), QStringLiteral("PEÑA")}},
        {"Remarks LIKE ? ESCAPE '\\'", "peñ%", {QStringLiteral("PEÑA")}},
        {"Remarks LIKE ? ESCAPE '\\'", "PEN_", {QStringLiteral("Pena")}},
        {"Remarks LIKE ? ESCAPE '\\'", "%ñ%", {QStringLiteral("PEÑA")}},
        {"Remarks LIKE ? ESCAPE '\\'", "abc", {QStringLiteral("abc ")}}, // the text's trailing blanks do not count
        {"Remarks LIKE ? ESCAPE '\\'", "[a-c]%", {QStringLiteral("abc "), QStringLiteral("Bravo")}},
        {"Remarks LIKE ? ESCAPE '\\'", "[^a-c]%", {QStringLiteral("Pena"), QStringLiteral("PEÑA"),
                                                  QStringLiteral("x[1]")}},
        {"Remarks LIKE ? ESCAPE '\\'", "x\\[1]", {QStringLiteral("x[1]")}}, // a typed "[" escaped is a letter
        {"Remarks NOT LIKE ? ESCAPE '\\'", "%e%", {QStringLiteral("abc "), QStringLiteral("Bravo"),
                                                  QStringLiteral("x[1]")}},
        {"LOWER(Remarks) = ?", "peña", {QStringLiteral("PEÑA")}},
        {"UPPER(?) = 'PEÑA'", "Peña", {QStringLiteral("abc "), QStringLiteral("Bravo"), QStringLiteral("Pena"),
                                      QStringLiteral("PEÑA"), QStringLiteral("x[1]")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(QString::fromUtf8(c.condition), {QString::fromUtf8(c.value)}), c.found)
            << c.condition << " " << c.value;
}

// A comparison through an expression compares as the server's does too: ISNULL, UPPER, LTRIM/RTRIM, "+", two
// bound values, an IN list, an ordering.
TEST_F(ServerCollationTest, ComparisonsThroughAnExpressionIgnoreCaseAndTrailingBlanks) {
    const QStringList all{QStringLiteral("abc "), QStringLiteral("Bravo"), QStringLiteral("Pena"),
                          QStringLiteral("PEÑA"), QStringLiteral("x[1]")};
    const struct {
        const char* condition;
        db::Params values;
        QStringList found;
    } cases[] = {
        {"ISNULL(Remarks, '') = ?", {QStringLiteral("abc")}, {QStringLiteral("abc ")}},
        {"ISNULL(Remarks, '') = ?", {QStringLiteral("peña")}, {QStringLiteral("PEÑA")}},
        {"ISNULL(Remarks, '') = ISNULL(?, '')", {QStringLiteral("BRAVO ")}, {QStringLiteral("Bravo")}},
        {"UPPER(Remarks) = ?", {QStringLiteral("bravo")}, {QStringLiteral("Bravo")}},
        {"LTRIM(RTRIM(Remarks)) = ?", {QStringLiteral("ABC")}, {QStringLiteral("abc ")}},
        {"LTRIM(Remarks) = ?", {QStringLiteral("ABC")}, {QStringLiteral("abc ")}},
        {"Remarks + '' = ?", {QStringLiteral("pena")}, {QStringLiteral("Pena")}},
        {"? = ?", {QStringLiteral("ABC"), QStringLiteral("abc  ")}, all},
        {"ISNULL(Remarks, '') <> ?",
         {QStringLiteral("PENA")},
         {QStringLiteral("abc "), QStringLiteral("Bravo"), QStringLiteral("PEÑA"), QStringLiteral("x[1]")}},
        {"ISNULL(Remarks, '') IN (?, 'bravo')",
         {QStringLiteral("ABC")},
         {QStringLiteral("abc "), QStringLiteral("Bravo")}},
        {"ISNULL(Remarks, '') NOT IN (?)",
         {QStringLiteral("pena")},
         {QStringLiteral("abc "), QStringLiteral("Bravo"), QStringLiteral("PEÑA"), QStringLiteral("x[1]")}},
        {"ISNULL(Remarks, '') > ?",
         {QStringLiteral("b")},
         {QStringLiteral("Bravo"), QStringLiteral("Pena"), QStringLiteral("PEÑA"), QStringLiteral("x[1]")}},
        {"ISNULL(Remarks, '') <= ?", {QStringLiteral("BRAVO   ")}, {QStringLiteral("abc "), QStringLiteral("Bravo")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(QString::fromUtf8(c.condition), c.values), c.found) << c.condition;
    // An ordering through an expression mixes cases as the column's own does.
    Log("ORDER", {"penz", "cherry", "Peña", "Banana", "apple", "PENB"});
    QStringList order;
    for (db::Recordset rs = Db().Open(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = 'ORDER' "
                                                     "ORDER BY ISNULL(Remarks, '') DESC, Transdate"));
         !rs.Eof(); rs.MoveNext())
        order << rs.Fields(0).Text();
    EXPECT_EQ(order, (QStringList{QStringLiteral("penz"), QStringLiteral("PENB"), QStringLiteral("Peña"),
                                  QStringLiteral("cherry"), QStringLiteral("Banana"), QStringLiteral("apple")}));
}

// Only a comparison no column's collation reaches is given the server's: one with a column keeps its form, and
// so the index that serves it.
TEST(ServerCollation, OnlyComparisonsWithoutAColumnAreGivenTheCollation) {
    const auto translated = [](const char* sql) {
        return db::dialect::Translate(QString::fromUtf8(sql), db::embedded::SchemaOf, db::embedded::kServerCollation)
            .simplified();
    };
    const struct {
        const char* tsql;
        const char* sqlite;
    } cases[] = {
        {"SELECT a FROM t WHERE IdNum = ? AND t.Name >= ? AND ? = Code",
         "SELECT a FROM t WHERE IdNum = ? AND t.Name >= ? AND ? = Code"},
        {"SELECT a FROM t WHERE x IN (?, ?) ORDER BY LastName, 2",
         "SELECT a FROM t WHERE x IN (?, ?) ORDER BY LastName, 2"},
        {"SELECT a FROM t WHERE ISNULL(x, '') = ?", "SELECT a FROM t WHERE IFNULL(x, '') COLLATE TSQL = ?"},
        {"SELECT a FROM t WHERE ? = ? ORDER BY ISNULL(x, '') DESC",
         "SELECT a FROM t WHERE ? COLLATE TSQL = ? ORDER BY IFNULL(x, '') COLLATE TSQL DESC"},
        {"SELECT a FROM t WHERE UPPER(x) NOT IN (?)", "SELECT a FROM t WHERE UPPER(x) COLLATE TSQL NOT IN (?)"},
        {"SELECT ISNULL(d, k), SUM(a) FROM t GROUP BY ISNULL(d, k), k HAVING SUM(a) > 0 ORDER BY 1",
         "SELECT IFNULL(d, k), SUM(a) FROM t GROUP BY IFNULL(d, k) COLLATE TSQL, k HAVING SUM(a) COLLATE TSQL > 0 "
         "ORDER BY 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translated(c.tsql), QString::fromUtf8(c.sqlite)) << c.tsql;
}

// Names sort by their letters whatever their case, an accented letter beside its plain one.
TEST_F(ServerCollationTest, OrderByMixesCases) {
    Log("ORDER", {"penz", "cherry", "Peña", "Banana", "apple", "PENB"});
    QStringList order;
    for (db::Recordset rs = Db().Open(QStringLiteral(
             "SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = 'order' ORDER BY Remarks"));
         !rs.Eof(); rs.MoveNext())
        order << rs.Fields(0).Text();
    EXPECT_EQ(order, (QStringList{QStringLiteral("apple"), QStringLiteral("Banana"), QStringLiteral("cherry"),
                                  QStringLiteral("Peña"), QStringLiteral("PENB"), QStringLiteral("penz")}));
    // One value however it is written is counted once.
    Log("COLL2", {"pEña", "ABC", "bravo  "});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT Remarks) FROM STATION..tbStationLogs WHERE Idnum IN "
                                   "('COLL', 'COLL2')")),
              5);
}

// Texts grouped through an expression group as the server groups them: two that differ only by case or trailing
// blanks are one line (a statement of account's department named by its description or its code).
TEST_F(ServerCollationTest, GroupingThroughAnExpressionTakesOneValueOnce) {
    Log("GROUP", {"Pharmacy", "PHARMACY ", "pharmacy"});
    const db::Recordset rs = Db().Open(QStringLiteral(
        "SELECT ISNULL(Remarks, Idnum) AS Department, COUNT(*) AS Lines FROM STATION..tbStationLogs "
        "WHERE Idnum = 'GROUP' GROUP BY ISNULL(Remarks, Idnum)"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("Lines")).Int(), 3);
}

// A key column keeps the server's comparison too: an identifier typed in other letters or with a trailing blank
// finds its row, and a second row under it is refused.
TEST_F(ServerCollationTest, KeysCompareAsTheServersDo) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, '|1')"),
                 {QStringLiteral("Ñ1001")});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
                    {QStringLiteral("ñ1001 ")}),
              1);
    EXPECT_THROW(Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) "
                                             "VALUES (?, '|2')"),
                              {QStringLiteral("ñ1001")}),
                 db::Error);
}

// Every text column of every embedded table collates as the server does, and no amount is a bare NUMERIC, whose
// whole values divide as whole numbers.
TEST_F(ServerCollationTest, EveryTextColumnOfTheBuiltDatabaseTakesTheServersCollation) {
    QStringList wrong;
    int textColumns = 0;
    for (const auto& file : db::embedded::Files()) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QDir(TemplateFolder()).filePath(file.file).toUtf8().constData(), &h,
                                  SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        db::embedded::RegisterFunctions(h, [] { return QStringLiteral("STATION"); });
        sqlite3_stmt* tables = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT m.name, c.name, c.type FROM sqlite_master m JOIN pragma_table_info(m.name) c "
                           "WHERE m.type = 'table' AND m.name NOT LIKE 'catalogue%' AND m.name NOT LIKE 'sqlite%'",
                           -1, &tables, nullptr);
        while (sqlite3_step(tables) == SQLITE_ROW) {
            const auto table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
            const auto column = reinterpret_cast<const char*>(sqlite3_column_text(tables, 1));
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 2)));
            const QString where = QStringLiteral("%1.%2.%3 %4").arg(file.file, QString::fromUtf8(table),
                                                                    QString::fromUtf8(column), type);
            const char* collation = nullptr;
            sqlite3_table_column_metadata(h, "main", table, column, nullptr, &collation, nullptr, nullptr, nullptr);
            if (type.contains(QLatin1String("TEXT"), Qt::CaseInsensitive)) {
                ++textColumns;
                if (qstrcmp(collation, db::embedded::kServerCollation) != 0) wrong << where;
            }
            static const QRegularExpression amount(QStringLiteral("amount|price|rate[a-h]?$|cost|balance|discount"),
                                                   QRegularExpression::CaseInsensitiveOption);
            if (type.compare(QLatin1String("NUMERIC"), Qt::CaseInsensitive) == 0 &&
                amount.match(QString::fromUtf8(column)).hasMatch())
                wrong << where;
        }
        sqlite3_finalize(tables);
        sqlite3_close(h);
    }
    EXPECT_GT(textColumns, 1000);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The table scripts say TEXT, VARCHAR(n) and MONEY as the server's tables do; the embedded tables take them with the
// server's behaviour, wherever the declaration stands.
TEST(ServerColumns, ScriptsAreGivenTheServersColumnBehaviour) {
    const struct {
        const char* script;
        const char* built;
    } cases[] = {
        {"CREATE TABLE t (a TEXT, b INTEGER, c MONEY);", "CREATE TABLE t (a TEXT COLLATE TSQL, b INTEGER, c REAL);"},
        {"CREATE TABLE t (\n  id TEXT PRIMARY KEY COLLATE NOCASE, -- the key\n  n VARCHAR(15) NOT NULL\n);",
         "CREATE TABLE t (\n  id TEXT PRIMARY KEY COLLATE TSQL, -- the key\n  n VARCHAR(15) NOT NULL COLLATE TSQL\n);"},
        {"CREATE TABLE t (s TEXT DEFAULT 'A, TEXT', q NUMERIC(12,4), d DECIMAL(10, 0), PRIMARY KEY (s));",
         "CREATE TABLE t (s TEXT DEFAULT 'A, TEXT' COLLATE TSQL, q REAL, d DECIMAL(10, 0), PRIMARY KEY (s));"},
        {"ALTER TABLE t ADD COLUMN x TEXT;\nALTER TABLE t ADD COLUMN y MONEY;",
         "ALTER TABLE t ADD COLUMN x TEXT COLLATE TSQL;\nALTER TABLE t ADD COLUMN y REAL;"},
        {"CREATE VIEW v AS SELECT CAST(a AS TEXT) AS a FROM t;", "CREATE VIEW v AS SELECT CAST(a AS TEXT) AS a FROM t;"},
        {"CREATE TABLE IF NOT EXISTS [t t] ([LineNo] TEXT, untyped);",
         "CREATE TABLE IF NOT EXISTS [t t] ([LineNo] TEXT COLLATE TSQL, untyped);"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::embedded::WithServerColumns(QString::fromUtf8(c.script)), QString::fromUtf8(c.built)) << c.script;
}

} // namespace

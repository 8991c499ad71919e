/*
 * Checks the text-level SQL helpers that let statements written for the server also run on the
 * embedded SQLite database. A table of statement pairs goes through Translate, with SchemaOf
 * supplying the schema for a database name. Separate tests take procedure calls apart with
 * ParseProcedureCall, turn them back into server text with ServerStatement, and cut batches with
 * SplitStatements. Nothing is executed here: results are compared as strings or parsed values, so
 * the cases share no state and their order does not matter.
 */
#include "platform/db/Dialect.h"
#include "platform/db/EmbeddedDatabase.h"

#include <gtest/gtest.h>

using namespace db::dialect;

namespace {

// One statement as written for the server and the text expected for the embedded database. A pair
// with equal sides states that Translate must leave that form alone.
struct TranslateCase {
    const char* tsql;
    const char* sqlite;
};

class Translation : public ::testing::TestWithParam<TranslateCase> {};

// Both sides go through simplified(), which trims the ends and folds each run of whitespace into
// one space. Removing "TOP 1 " or a table hint may therefore leave extra blanks without failing a
// case, while a missing blank between two words still fails.
TEST_P(Translation, TurnsServerSqlIntoEmbeddedSql) {
    const auto& c = GetParam();
    EXPECT_EQ(Translate(QString::fromUtf8(c.tsql), db::embedded::SchemaOf).simplified(),
              QString::fromUtf8(c.sqlite).simplified());
}

// SQLite accepts LIMIT only at the end of a whole compound SELECT, which is why a limited union
// member is wrapped as SELECT * FROM (... LIMIT 1). Placeholders are filled by position: in "top
// (?) a ... where b = ?" the count is value 1, but moved to the end it would become value 2 and
// swap with b. That statement therefore keeps its TOP, while the one with a single placeholder is
// rewritten.
INSTANTIATE_TEST_SUITE_P(
    Dialect, Translation,
    ::testing::Values(
        // database-qualified names; STATION is the main file, PASSWORD shares OTHERS
        TranslateCase{"select * from STATION..tbStationLogs", "select * from main.tbStationLogs"},
        TranslateCase{"select * from PATIENT_DATA..tbPatient p", "select * from PATIENT_DATA.tbPatient p"},
        TranslateCase{"select * from Build_FIle.dbo.tbRoom", "select * from BUILD_FILE.tbRoom"},
        TranslateCase{"select * from password..tbpasswordmain", "select * from OTHERS.tbpasswordmain"},
        TranslateCase{"select * from PATIENT_DATA.tbPatient", "select * from PATIENT_DATA.tbPatient"},
        TranslateCase{"select * from NOSUCHDB..tbX", "select * from NOSUCHDB.tbX"},
        // names inside literals stay as typed
        TranslateCase{"select 'STATION..x' as a", "select 'STATION..x' as a"},
        // column references are not databases
        TranslateCase{"select p.HospNum from PATIENT_DATA..tbPatient p", "select p.HospNum from PATIENT_DATA.tbPatient p"},
        // TOP n becomes LIMIT n
        TranslateCase{"SELECT TOP 1 * FROM STATION..tbStationLogs ORDER BY Transdate DESC",
                      "SELECT * FROM main.tbStationLogs ORDER BY Transdate DESC LIMIT 1"},
        TranslateCase{"select distinct top (5) Remarks from STATION..tbStationLogs;",
                      "select distinct Remarks from main.tbStationLogs LIMIT 5;"},
        // ... inside a subquery, which keeps its own limit
        TranslateCase{"select a from t where b = (select top 1 c from u order by d desc) and e = 1",
                      "select a from t where b = (select c from u order by d desc LIMIT 1) and e = 1"},
        TranslateCase{"select * from (SELECT TOP (3) x FROM u) v order by x",
                      "select * from (SELECT x FROM u LIMIT 3) v order by x"},
        // ... before a closing comment, which would otherwise swallow it
        TranslateCase{"SELECT TOP 1 Remarks FROM t ORDER BY Transdate DESC -- the latest\n",
                      "SELECT Remarks FROM t ORDER BY Transdate DESC LIMIT 1 -- the latest\n"},
        TranslateCase{"SELECT TOP 2 a FROM t /* two */", "SELECT a FROM t LIMIT 2 /* two */"},
        // ... on its own member of a union, never on the union's rows; the closing ORDER BY stays the union's
        TranslateCase{"SELECT TOP 1 a FROM t UNION ALL SELECT a FROM u",
                      "SELECT * FROM (SELECT a FROM t LIMIT 1) UNION ALL SELECT a FROM u"},
        TranslateCase{"SELECT a FROM t UNION SELECT TOP 1 a FROM u ORDER BY a",
                      "SELECT a FROM t UNION SELECT * FROM (SELECT a FROM u LIMIT 1) ORDER BY a"},
        TranslateCase{"insert into x (a) select top 4 a from t", "insert into x (a) select a from t LIMIT 4"},
        // a bound count moves only when no later placeholder would trade places with it
        TranslateCase{"select top (?) a from t", "select a from t LIMIT ?"},
        TranslateCase{"select top (?) a from t where b = ?", "select top (?) a from t where b = ?"},
        // T-SQL functions and string concatenation
        TranslateCase{"select ISNULL(LastName,'') + ', ' + ISNULL(FirstName,'') AS Employee from t",
                      "select IFNULL(LastName,'') || ', ' || IFNULL(FirstName,'') AS Employee from t"},
        TranslateCase{"select Qty + 1 from t", "select Qty + 1 from t"},
        // ... where the left operand follows a concatenation, "+" joins texts too; a sum after a number stays one
        TranslateCase{"select M.Last + ', ' + M.First + ISNULL(' ' + LEFT(M.Mid, 1), '') from t",
                      "select M.Last || ', ' || M.First || IFNULL(' ' || TSQL_LEFT(M.Mid, 1), '') from t"},
        TranslateCase{"select 'x' + Code + Name from t", "select 'x' || Code || Name from t"},
        TranslateCase{"select Qty + Price + 1 from t", "select Qty + Price + 1 from t"},
        TranslateCase{"select N'abc'", "select 'abc'"},
        // the server's DELETE without FROM
        TranslateCase{"DELETE STATION..tbNurse_StatRequest Where UserID = ?",
                      "DELETE FROM main.tbNurse_StatRequest Where UserID = ?"},
        TranslateCase{"delete from STATION..tbX where a = 1", "delete from main.tbX where a = 1"},
        TranslateCase{"select DATEDIFF(day, a, b)", "select DATEDIFF('day', a, b)"},
        TranslateCase{"select CONVERT(varchar(10), GETDATE(), 101)", "select TSQL_CONVERT('varchar(10)', GETDATE(), 101)"},
        TranslateCase{"select LEFT(Code, 2) from t a LEFT JOIN u b on 1=1",
                      "select TSQL_LEFT(Code, 2) from t a LEFT JOIN u b on 1=1"},
        // a database's scalar function is called by its bare name
        TranslateCase{"Select PATIENT_DATA.dbo.fn_GetOldHospNum(?) As OldHospNum", "Select fn_GetOldHospNum(?) As OldHospNum"},
        // ... but a column list after INSERT INTO keeps its table's database, where two databases hold the name
        TranslateCase{"INSERT INTO BILLING..tbBillAdjustInfo (IDNum, RefNum) VALUES (?, ?)",
                      "INSERT INTO BILLING.tbBillAdjustInfo (IDNum, RefNum) VALUES (?, ?)"},
        TranslateCase{"insert into STATION.dbo.tbStationLogs(Idnum) values (?)",
                      "insert into main.tbStationLogs(Idnum) values (?)"},
        TranslateCase{"Select PATIENT_DATA..fn_GetOldHospNum ('x')", "Select fn_GetOldHospNum ('x')"},
        // a table hint is the server's: the embedded database reads its committed rows without it
        TranslateCase{"SELECT COUNT(*) AS Kept FROM STATION..tbStationSaveMark WITH (READCOMMITTEDLOCK) WHERE "
                      "SaveToken = ?",
                      "SELECT COUNT(*) AS Kept FROM main.tbStationSaveMark WHERE SaveToken = ?"},
        // the catalogue views
        TranslateCase{"select COUNT(1) as ParamCount from information_schema.parameters where specific_name='x'",
                      "select COUNT(1) as ParamCount from main.information_schema_parameters where specific_name='x'"},
        TranslateCase{"select 1 from sys.procedures where name=?", "select 1 from main.sys_procedures where name=?"}));

TEST(ProcedureCall, ReadsNameDatabaseAndArguments) {
    // Holds one argument of each kind: a quoted text with a doubled apostrophe, a placeholder, a
    // whole number, a negative decimal, NULL and a bare word.
    const auto call = ParseProcedureCall(QStringLiteral("STATION..sp_X 'O''Brien', ?, 12, -3.5, NULL, ICU"));
    // The ASSERT ends the test here when parsing fails, so that the lines below never dereference
    // an empty result. The size check further down guards the indexing of args in the same way.
    ASSERT_TRUE(call);
    EXPECT_EQ(call->database, QStringLiteral("STATION"));
    EXPECT_EQ(call->name, QStringLiteral("sp_X"));
    ASSERT_EQ(call->args.size(), 6u);
    EXPECT_EQ(call->args[0].value.toString(), QStringLiteral("O'Brien"));
    // A placeholder is marked as bound, because its value is supplied separately when the call is
    // run.
    EXPECT_TRUE(call->args[1].bound);
    EXPECT_EQ(call->args[2].value.toLongLong(), 12);
    EXPECT_DOUBLE_EQ(call->args[3].value.toDouble(), -3.5);
    EXPECT_TRUE(call->args[4].value.isNull());
    // An unquoted word that is neither a number nor NULL is read as text, the way T-SQL treats a
    // bare word in an argument list.
    EXPECT_EQ(call->args[5].value.toString(), QStringLiteral("ICU"));
}

// The optional EXEC, the owner between the dots and the closing semicolon leave no trace in the
// result. The database keeps the spelling of the call, "Station", so a comparison with a database
// name has to allow for case. A named argument keeps its @ in the name.
TEST(ProcedureCall, AcceptsExecOwnerAndNamedArguments) {
    const auto call = ParseProcedureCall(QStringLiteral("exec Station.dbo.sp_Y @Code = ?, @Station='ICU';"));
    ASSERT_TRUE(call);
    EXPECT_EQ(call->database, QStringLiteral("Station"));
    EXPECT_EQ(call->name, QStringLiteral("sp_Y"));
    ASSERT_EQ(call->args.size(), 2u);
    EXPECT_EQ(call->args[0].name, QStringLiteral("@Code"));
    EXPECT_TRUE(call->args[0].bound);
    EXPECT_EQ(call->args[1].value.toString(), QStringLiteral("ICU"));
    // A single word with no arguments also counts as a call, so a caller must not expect args to
    // hold anything.
    EXPECT_TRUE(ParseProcedureCall(QStringLiteral("sp_Z")));
}

// T-SQL accepts a procedure call without EXEC only as the first statement of a batch, so
// ServerStatement puts it in front when the text is a bare call. One that already has it is not
// given a second. Other statements pass through unchanged: ISNULL and DELETE without FROM are the
// server's own syntax, which only Translate rewrites.
TEST(ProcedureCall, GoesToTheServerWithExecAndItsPlaceholders) {
    using db::dialect::ServerStatement;
    EXPECT_EQ(ServerStatement(QStringLiteral("STATION..Nurse_GetExamAmount ?, ?, ?")),
              QStringLiteral("EXEC STATION..Nurse_GetExamAmount ?, ?, ?"));
    EXPECT_EQ(ServerStatement(QStringLiteral("exec STATION..sp_X ?")), QStringLiteral("exec STATION..sp_X ?"));
    EXPECT_EQ(ServerStatement(QStringLiteral("SELECT ISNULL(a, '') FROM STATION..tbX WHERE b = ?")),
              QStringLiteral("SELECT ISNULL(a, '') FROM STATION..tbX WHERE b = ?"));
    EXPECT_EQ(ServerStatement(QStringLiteral("DELETE STATION..tbNurse_StatRequest Where UserID = ?")),
              QStringLiteral("DELETE STATION..tbNurse_StatRequest Where UserID = ?"));
}

// Since a bare word can be a call, statements that begin with an SQL keyword have to be told apart
// from it. The last text starts like a call but has no comma between its two arguments, so it is
// refused as a whole instead of being read up to the first one.
TEST(ProcedureCall, IgnoresOrdinaryStatements) {
    for (const char* sql : {"select 1", "INSERT INTO t VALUES (1)", "update t set a = 1", "USE STATION",
                            "delete from t", "with x as (select 1) select * from x", "sp_X 'a' 'b'"})
        EXPECT_FALSE(ParseProcedureCall(QString::fromUtf8(sql))) << sql;
}

// The input yields two statements: the semicolon inside 'a;b' does not split, and the pieces
// holding only blanks or a comment are dropped. Kept pieces are not trimmed, hence the spaces
// around " select 2 ".
TEST(Batch, SplitsAtSemicolonsOutsideLiterals) {
    EXPECT_EQ(SplitStatements(QStringLiteral("select 'a;b'; select 2 ;  ; -- done;\n")),
              (QStringList{QStringLiteral("select 'a;b'"), QStringLiteral(" select 2 ")}));
    // Unlike the pieces of a split, the name returned by ParseUse comes without the surrounding
    // blanks.
    EXPECT_EQ(ParseUse(QStringLiteral(" use STATION ")), QStringLiteral("STATION"));
    // Of the four question marks, the one in the literal and the one in the comment do not count.
    // The line break ends the comment, so the last one counts again and the total is 2.
    EXPECT_EQ(CountPlaceholders(QStringLiteral("select ? , '?' -- ?\n , ?")), 2);
}

} // namespace

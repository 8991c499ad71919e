/*
 * Checks the database layer end to end: statements written in SQL Server's dialect go through one
 * connection to an embedded SQLite database, and the tests look at what comes back, what is
 * refused and with which words. Tests based on the fixture use its connection, its helpers for a
 * single value or a count, and its fixed clock; where locking or visibility matters, a second
 * connection or a raw SQLite handle on the same data folder plays another workstation. A later
 * group damages copies of a template folder before opening them, and the last ones cover the demo
 * database, number texts and batches of calls. Hooks set on the database layer, such as the write
 * probe and the wait hooks, outlive the call that set them, so the tests that set them also clear
 * them.
 */
#include "QuellmarTest.h"
#include "components/ComponentRegistry.h"
#include "core/modGlobals.h"
#include "platform/db/Dialect.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/Prompter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <unistd.h>

namespace {

using ConnectionTest = QuellmarTest;

// Values travel as bound parameters beside the statement, so quotes, semicolons and comment marks
// inside them stay data. Building the statement by joining texts would break on the first two
// samples.
TEST_F(ConnectionTest, TypedTextReachesTheDatabaseExactlyAsTyped) {
    // The samples hold an apostrophe, double quotes with a second statement and a comment mark,
    // accented letters, and spaces at both ends that must not be trimmed.
    const QStringList texts{QStringLiteral("O'Brien"), QStringLiteral("say \"hi\"; DROP TABLE tbStationLogs; --"),
                            QStringLiteral("Peña, Niño Ñ"), QStringLiteral("  spaced  ")};
    for (const QString& t : texts) {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES (?, GETDATE(), ?)"),
                     {QStringLiteral("T1"), t});
        // The row is looked up by the same bound text, so storing, comparing and reading back must
        // agree on the exact characters.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT TOP 1 Remarks FROM STATION..tbStationLogs WHERE Remarks = ?"), {t}).toString(), t);
    }
    // Four samples must leave four rows: a text that ended its statement early or ran a second one
    // would change the count or lose the table.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'T1'")), texts.size());
    // The same texts through a procedure's body, an empty one and a missing one beside them.
    QVariantList sent{QStringLiteral(""), db::Null<QString>()};
    for (const QString& t : texts) sent << t;
    // Six values go through the procedure: an empty text, a null that has a type, and the four
    // samples.
    for (const QVariant& t : sent) {
        Db().Execute(QStringLiteral("STATION..sp_Save_Station_Logs 'T2', ?, 'N1001', 'ICU'"), {t});
        // The delete at the end of each turn leaves one row for 'T2' at a time, so this read
        // cannot pick up the row of an earlier value.
        const db::Recordset rs = Db().Open(
            QStringLiteral("SELECT TOP 1 Remarks FROM STATION..tbStationLogs WHERE Idnum = 'T2' ORDER BY Transdate DESC, "
                           "Remarks"));
        ASSERT_FALSE(rs.Eof());
        // Keeps the empty text and the null apart. The text comparison after it cannot do so,
        // because Qt counts a null string and an empty one as equal.
        EXPECT_EQ(rs.Fields(QStringLiteral("Remarks")).IsNull(), t.isNull()) << t.toString().toStdString();
        EXPECT_EQ(rs.Fields(QStringLiteral("Remarks")).Text(), t.toString());
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbStationLogs WHERE Idnum = 'T2'"));
    }
}

TEST_F(ConnectionTest, ProcedureCallRunsItsBodyFromTheCatalogue) {
    // Bound values and literals mix in one call: the two placeholders fill the first two arguments
    // and the quoted texts the last two.
    const qint64 changed = Db().Execute(QStringLiteral("STATION..sp_Save_Station_Logs ?, ?, 'N1001', 'ICU'"),
                                        {QStringLiteral("ADM-1"), QStringLiteral("UPDATE PRECAUTIONS: O'Neil")});
    // For a call, the answer of Execute is the number of rows its body wrote, here the single
    // insert.
    EXPECT_EQ(changed, 1);
    const db::Recordset rs = Db().Open(QStringLiteral("SELECT * FROM STATION..tbStationLogs WHERE Idnum = 'ADM-1'"));
    ASSERT_FALSE(rs.Eof());
    // The field is asked for in lower case although the statements write Remarks: names are
    // matched without regard to case.
    EXPECT_EQ(rs.Fields(QStringLiteral("remarks")).Text(), QStringLiteral("UPDATE PRECAUTIONS: O'Neil"));
    EXPECT_EQ(rs.Fields(QStringLiteral("UserID")).Text(), QStringLiteral("N1001"));
    // Exact equality works only because the fixture holds the clock still: GETDATE() inside the
    // procedure's body answers the same moment as FixedNow().
    EXPECT_EQ(rs.Fields(QStringLiteral("Transdate")).DateTime(), FixedNow());
    // No argument carries a host name, so a filled column shows that it was supplied while the
    // procedure ran.
    EXPECT_FALSE(rs.Fields(QStringLiteral("Hostname")).Text().isEmpty());
}

TEST_F(ConnectionTest, ProcedureCallErrorsReadLikeTheServers) {
    // The procedure takes four arguments, so three lack @StationID and five are one too many. The
    // messages are fragments, found anywhere in the error's description.
    struct Case {
        const char* sql;
        const char* message;
    } cases[] = {
        {"STATION..sp_NoSuchProcedure 'a'", "Could not find stored procedure 'sp_NoSuchProcedure'."},
        {"STATION..sp_Save_Station_Logs 'a', 'b', 'c'", "expects parameter '@StationID', which was not supplied."},
        {"STATION..sp_Save_Station_Logs 'a', 'b', 'c', 'd', 'e'", "has too many arguments specified."},
    };
    for (const auto& c : cases) {
        try {
            Db().Execute(QString::fromUtf8(c.sql));
            // Reached only if the call was accepted. ADD_FAILURE records the failure without
            // leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.sql;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.message))) << e.Description().toStdString();
        }
    }
}

// A reserved word of the server written bare as a name stops the statement there; bracketed it is a name.
TEST_F(ConnectionTest, AReservedWordAsABareNameIsRefusedAndBracketedItIsTaken) {
    // Covers three places a name can stand: a column, an alias and an ORDER BY term. The last is
    // in lower case, so the check has to ignore case.
    for (const char* sql : {"SELECT LineNo FROM STATION..tbICUAssessPrint", "SELECT '' AS Key",
                            "SELECT RefNum FROM STATION..tbICUAssessPrint ORDER BY lineno"}) {
        try {
            Db().Open(QString::fromUtf8(sql));
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QStringLiteral("reserved word of T-SQL"))) << e.Description().toStdString();
        }
    }
    // The counterpart to the refusals: the same names in the same three places pass once
    // bracketed.
    EXPECT_NO_THROW(Db().Open(QStringLiteral("SELECT [LineNo], '' AS [Key] FROM STATION..tbICUAssessPrint ORDER BY [LineNo]")));
}

// On the server ISNULL answers in its first value's type, so a value without a type there is refused; a typed
// null is taken.
TEST_F(ConnectionTest, AnUntypedNullFirstInIsNullIsRefused) {
    // A default QVariant has no type at all, which is different from a null of a known type as in
    // the next statement.
    EXPECT_THROW(Db().Open(QStringLiteral("SELECT ISNULL(?, GETDATE()) AS T"), {QVariant()}), db::Error);
    // This variant is null but knows it is a text, so ISNULL has a type to answer in and falls
    // through to 'x'.
    const db::Recordset rs =
        Db().Open(QStringLiteral("SELECT ISNULL(?, 'x') AS T"), {QVariant(QMetaType(QMetaType::QString))});
    EXPECT_EQ(rs.Fields(QStringLiteral("T")).Text(), QStringLiteral("x"));
}

// Every null goes with its type, on the embedded database as on a server, where one without a type goes as a binary
// null that a comparison with a text or a text function then fails on. Each road a statement takes is refused with
// the statement named; a typed null is taken wherever it stands.
TEST_F(ConnectionTest, ANullWithoutATypeIsRefusedOnEveryRoadNamingTheStatement) {
    // Two placeholders, so the offending value can be the second one: the message then has to say
    // "Value 2" and not just "Value 1".
    const QString read = QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbStationLogs WHERE Idnum = ISNULL(NULLIF(?, ''), ?)");
    const QString insert = QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES ('U', GETDATE(), ?)");
    const QString call = QStringLiteral("STATION..sp_Save_Station_Logs 'U', ?, 'N1001', 'ICU'");
    const QString locked = QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbStationLogs WHERE Remarks = ?");
    // Pairs a way of running a statement with its text. The text is kept beside the function
    // because the loop counts its placeholders and looks for its opening words in the error.
    const struct {
        const char* road;
        QString sql;
        std::function<void(const db::Params&)> run;
    } roads[] = {
        {"read", read, [&](const db::Params& p) { Db().Open(read, p); }},
        {"rows read as texts", read, [&](const db::Params& p) { Db().ReadRows(read, p, [](const db::RowTexts&) {}); }},
        {"write", insert, [&](const db::Params& p) { Db().Execute(insert, p); }},
        {"procedure call", call, [&](const db::Params& p) { Db().Execute(call, p); }},
        {"guarding read", locked,
         [&](const db::Params& p) {
             // The locked read runs inside a transaction that is not committed. Leaving the
             // function ends it, also when the read throws, so the next case starts without one.
             db::Transaction t(Db());
             Db().OpenLocked(locked, p);
         }},
    };
    for (const auto& r : roads) {
        // The values start as typed nulls and only the last loses its type. For the read that
        // gives {typed, untyped} and the message must name value 2; for a statement with one
        // placeholder it must name value 1.
        const int values = db::dialect::CountPlaceholders(r.sql);
        db::Params untyped(values, db::Null<QString>());
        untyped.back() = QVariant();
        try {
            r.run(untyped);
            ADD_FAILURE() << "an untyped null was taken by the " << r.road;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QStringLiteral("Value %1 is a null without a type").arg(values)))
                << r.road << ": " << e.Description().toStdString();
            // The first 40 characters of the statement are enough to tell a maintainer which one
            // was refused.
            EXPECT_TRUE(e.Description().contains(r.sql.left(40))) << r.road << ": " << e.Description().toStdString();
        }
        // Runs the same statement again with typed nulls only, which proves the missing type was
        // the reason for the refusal and not the statement itself.
        EXPECT_NO_THROW(r.run(db::Params(values, db::Null<QString>()))) << r.road;
    }
    // Of the five ways only the write and the procedure call insert, and each did so once, with
    // typed nulls. A third row would mean that a refused statement had still been carried out.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'U'")), 2);
}

// A date sent as text to a procedure is read month first on the server (the connection fixes the date order), so
// only a month-first text is sent: a day-first or year-first one would be read wrong or refused.
TEST_F(ConnectionTest, ADateTextGivenToAProcedureMustBeMonthFirst) {
    // The bound value lands in Remarks, a plain text, and is still checked: what counts is that
    // the text looks like a date, not what the procedure does with it.
    const QString call = QStringLiteral("STATION..sp_Save_Station_Logs 'D', ?, 'N1001', 'ICU'");
    // One sample for each wrong shape: 25 cannot be a month, the year stands first, and the year
    // has two digits only.
    for (const char* refused : {"25/03/2026", "2026/03/25 08:15:00", "3/25/26"}) {
        try {
            Db().Execute(call, {QString::fromLatin1(refused)});
            ADD_FAILURE() << "taken: " << refused;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QStringLiteral("month first"))) << e.Description().toStdString();
        }
    }
    // "3/4/2026" passes and means 4 March. "not a date" passes too, because a text without the
    // shape of a date is left alone.
    for (const char* taken : {"03/25/2026", "03/25/2026 08:15:00 AM", "3/4/2026", "not a date", "12/31/2026 11:59 PM"})
        EXPECT_NO_THROW(Db().Execute(call, {QString::fromLatin1(taken)})) << taken;
}

// Tests the check on its own, without a database: one or two digits for month and day, a
// four-digit year, an optional time, and a day that exists.
TEST(MonthFirstDate, ReadsOnlyValidMonthFirstDates) {
    using db::dialect::MonthFirstDate;
    // 2028 is a leap year, so 29 February exists; the same day in 2026, further down, must be
    // refused.
    EXPECT_TRUE(MonthFirstDate(u"02/29/2028"));
    EXPECT_TRUE(MonthFirstDate(u"1/2/2026 01:02:03 PM"));
    EXPECT_FALSE(MonthFirstDate(u"02/29/2026"));
    EXPECT_FALSE(MonthFirstDate(u"13/01/2026"));
    EXPECT_FALSE(MonthFirstDate(u"2026/01/02"));
    EXPECT_FALSE(MonthFirstDate(u"01/02/26"));
    EXPECT_FALSE(MonthFirstDate(u"hello"));
}

// A pattern from a bound value says how it is escaped, and a typed "[" then finds itself on either database.
TEST_F(ConnectionTest, ABoundLikePatternMustBeEscapedAndABracketIsALetter) {
    // The pattern comes from a bound value and the statement has no ESCAPE clause, so it is
    // refused before any wildcard in the value can matter.
    EXPECT_THROW(Db().Open(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Remarks LIKE ? + '%'"),
                           {QStringLiteral("A")}),
                 db::Error);
    // The second row is the trap: on SQL Server an unescaped "[A-C]%" means one letter from A to
    // C, which finds "B ward" and misses "[A-C] ward".
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES "
                                "('X', GETDATE(), '[A-C] ward'), ('X', GETDATE(), 'B ward')"));
    const db::Recordset rs = Db().Open(
        QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Remarks LIKE ? + '%' ESCAPE '\\'"),
        {text::EscapeLike(QStringLiteral("[A-C]"))});
    // Exactly one row may match. The check is an ASSERT because the next line reads a field, which
    // needs a row.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("Remarks")).Text(), QStringLiteral("[A-C] ward"));
}

// The server stops a recursive WITH after 100 steps unless the statement lifts the limit.
TEST_F(ConnectionTest, ARecursiveWithMustLiftTheServersLimit) {
    // Counts from 1 to 400, which takes 399 recursive steps after the first row, well past the
    // server's limit of 100.
    const QString days = QStringLiteral("WITH Days(Day) AS (SELECT 1 UNION ALL SELECT Day + 1 FROM Days WHERE Day < 400) "
                                        "SELECT COUNT(*) AS N FROM Days");
    EXPECT_THROW(Db().Open(days), db::Error);
    // The same text with the limit lifted must run and give the full 400, so the option is
    // understood and not merely tolerated.
    const db::Recordset rs = Db().Open(days + QStringLiteral(" OPTION (MAXRECURSION 0)"));
    EXPECT_EQ(rs.Fields(QStringLiteral("N")).Value().toInt(), 400);
}

// Every statement the program sends must run on a hospital's SQL Server, so the embedded database refuses
// SQLite's own forms in them, naming the form.
TEST_F(ConnectionTest, SqliteOnlySyntaxInAProgramStatementIsRefusedByName) {
    // The second text is the name the message must use. It can differ from the spelling in the
    // statement: lower-case ifnull is reported as IFNULL.
    struct Case {
        const char* sql;
        const char* named;
    } cases[] = {
        {"SELECT LastName || ', ' || FirstName FROM PATIENT_DATA..tbMaster", "||"},
        {"SELECT IFNULL(MiddleName, '') FROM PATIENT_DATA..tbMaster", "IFNULL"},
        {"SELECT ifnull(MiddleName, '') FROM PATIENT_DATA..tbMaster", "IFNULL"},
        {"SELECT SUBSTR(LastName, 1, 1) FROM PATIENT_DATA..tbMaster", "SUBSTR"},
        {"SELECT LastName FROM PATIENT_DATA..tbMaster LIMIT 1", "LIMIT"},
        {"SELECT MAX(rowid) FROM STATION..tbStationLogs", "rowid"},
        {"SELECT strftime('%Y', Transdate) FROM STATION..tbStationLogs", "STRFTIME"},
        {"SELECT datetime('now')", "DATETIME"},
        {"SELECT julianday(Transdate) FROM STATION..tbStationLogs", "JULIANDAY"},
        {"SELECT GROUP_CONCAT(Remarks) FROM STATION..tbStationLogs", "GROUP_CONCAT"},
        {"DELETE FROM STATION..tbStationLogs WHERE Idnum = 'X' RETURNING Remarks", "RETURNING"},
        {"INSERT OR IGNORE INTO STATION..tbStationLogs (Idnum) VALUES ('X')", "INSERT OR IGNORE"},
        {"INSERT OR REPLACE INTO STATION..tbStationLogs (Idnum) VALUES ('X')", "INSERT OR REPLACE"},
        {"REPLACE INTO STATION..tbStationLogs (Idnum) VALUES ('X')", "REPLACE INTO"},
        // A second statement of a batch is read as closely as the first.
        {"SELECT 1; SELECT Remarks FROM STATION..tbStationLogs LIMIT 5", "LIMIT"},
    };
    // Queries and writes alike go through Open here, since the refusal has to come before the
    // statement is run.
    for (const auto& c : cases) {
        try {
            Db().Open(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "accepted: " << c.sql;
        } catch (const db::Error& e) {
            // The comma right after the name pins the whole form, so "INSERT OR REPLACE" cannot be
            // reported as just "INSERT OR".
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("The statement uses %1,").arg(QString::fromUtf8(c.named))))
                << c.sql << " -> " << e.Description().toStdString();
        }
    }
    // The refused inserts for 'X' must have left nothing behind.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'X'")), 0);
}

// The other side of the refusals: the same words are harmless inside a quoted text, a block
// comment or a line comment, so the check has to read the statement piece by piece and not search
// it as plain text.
TEST_F(ConnectionTest, TheServersOwnFormsAndWordsInsideTextsPass) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES (?, GETDATE(), "
                                "'a || b LIMIT 1 rowid IFNULL(x)')"),
                 {QStringLiteral("T2")});
    // Worked through: ISNULL gives "n", the first four characters of the stored text are "a ||",
    // and CONVERT gives "12", which join to "n-a ||-12". The NULL written in the statement is
    // accepted, unlike a bound null without a type.
    const db::Recordset rs = Db().Open(QStringLiteral(
        "SELECT TOP 1 ISNULL(NULL, 'n') + '-' + SUBSTRING(Remarks, 1, 4) + '-' + CONVERT(varchar(10), 12) AS Joined, "
        "Remarks /* rowid || LIMIT */ FROM STATION..tbStationLogs WHERE Idnum = ? -- IFNULL( in a comment"),
        {QStringLiteral("T2")});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("Joined")).Text(), QStringLiteral("n-a ||-12"));
    EXPECT_EQ(rs.Fields(QStringLiteral("Remarks")).Text(), QStringLiteral("a || b LIMIT 1 rowid IFNULL(x)"));
}

// The catalogue counts a call's arguments against the procedure's header as the server does; a header's default
// stands in for an argument left off.
TEST_F(ConnectionTest, ArgumentsAreCountedAgainstTheHeaderAndDefaultsFillTheRest) {
    // One placeholder and 26 more make 27, matching the 27 values below.
    const QString logBook = QStringLiteral("STATION..Nurse_AppendNurseLogBook ?") + QStringLiteral(", ?").repeated(26);
    // Order matters, because arguments are matched by position. The 23rd value, "Dr", is the
    // doctor's name, which the shortest cases below depend on.
    db::Params row{QStringLiteral("H1"), QStringLiteral("2612001"), QStringLiteral("I"), QStringLiteral("LIVP"),
                   QStringLiteral("450"), QStringLiteral("1"), QStringLiteral(" "), QStringLiteral("CC"),
                   QStringLiteral("05/04/2026 09:30:00 AM"), QStringLiteral("LB"), QStringLiteral("109"),
                   QStringLiteral(" "), QStringLiteral("N1001"), QString(), QStringLiteral("Liver"), QStringLiteral("ICU"),
                   QStringLiteral("N"), QStringLiteral("0"), QStringLiteral("SER"), QStringLiteral("0"),
                   QStringLiteral("0"), 0, QStringLiteral("Dr"), 0, QString(), QString(), QString()};
    // Appends values to the base row and writes a call with one placeholder for each: 27 values
    // and 6 more give one "?" plus 32 repeats, 33 in all.
    const auto withMore = [&](const db::Params& more) {
        db::Params all = row;
        all << more;
        return std::pair{QStringLiteral("STATION..Nurse_AppendNurseLogBook ?") +
                             QStringLiteral(", ?").repeated(static_cast<int>(all.size()) - 1),
                         all};
    };
    // The label gives the number of arguments. The header takes up to 34 and needs the first 23;
    // the rest have defaults. The schedule date arrives as the 28th value in one case and as the
    // 34th in another, and in both it must end up in ScheduleDate.
    struct Case {
        const char* what;
        std::pair<QString, db::Params> call;
        const char* error; // empty: the call runs
        const char* schedule;
    } cases[] = {
        {"27", {logBook, row}, "", ""},
        {"28 with the schedule date", withMore({QStringLiteral("05/05/2026 08:00:00 AM")}), "", "05/05/2026 08:00:00 AM"},
        {"33 at the one site", withMore({QString(), QString(), 0, 0, QString(), QStringLiteral("1")}), "", ""},
        {"34 at the one site with the schedule date",
         withMore({QString(), QString(), 0, 0, QString(), QStringLiteral("1"), QStringLiteral("05/06/2026 07:00:00 AM")}),
         "", "05/06/2026 07:00:00 AM"},
        {"35", withMore({QString(), QString(), 0, 0, QString(), QStringLiteral("1"), QString(), QString()}),
         "has too many arguments specified.", ""},
        {"23 of a medicine request", {QStringLiteral("STATION..Nurse_AppendNurseLogBook ?") + QStringLiteral(", ?").repeated(22),
                                      row.mid(0, 23)},
         "", ""},
        {"22", {QStringLiteral("STATION..Nurse_AppendNurseLogBook ?") + QStringLiteral(", ?").repeated(21), row.mid(0, 22)},
         "expects parameter '@DoctorName', which was not supplied.", ""},
    };
    for (const auto& c : cases) {
        try {
            Db().Execute(c.call.first, c.call.second);
            // An accepted call must be one for which no error was expected. The check sits after
            // the call, so a refused call goes straight to the catch.
            EXPECT_STREQ(c.error, "") << c.what;
            // The highest RequestNum is the row this call has just written; earlier cases leave
            // rows for the same patient number.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT TOP 1 ISNULL(ScheduleDate, '') FROM STATION..tbNurseLogBook "
                                            "WHERE HospNum = 'H1' ORDER BY RequestNum DESC"))
                          .toString(),
                      QString::fromUtf8(c.schedule))
                << c.what;
        } catch (const db::Error& e) {
            // The test of the first character is needed: every text contains the empty one, so
            // without it an unexpected error in a case that should run would pass.
            EXPECT_TRUE(*c.error && e.Description().contains(QString::fromUtf8(c.error)))
                << c.what << " -> " << e.Description().toStdString();
        }
    }
    // Three arguments price by the room class; the fourth, 'ICU', by the unit's rate; a fifth is refused, and so
    // is a named argument the header does not have.
    EXPECT_NO_THROW(Db().Open(QStringLiteral("STATION..Nurse_GetExamAmount 'LB', 'A', 'LIVP'")));
    EXPECT_NO_THROW(Db().Open(QStringLiteral("STATION..Nurse_GetExamAmount 'LB', 'A', 'LIVP', 'ICU'")));
    EXPECT_THROW(Db().Open(QStringLiteral("STATION..Nurse_GetExamAmount 'LB', 'A', 'LIVP', 'ICU', 'X'")), db::Error);
    try {
        Db().Open(QStringLiteral("STATION..Nurse_GetExamAmount 'LB', 'A', 'LIVP', @Station = 'ICU'"));
        ADD_FAILURE() << "an unknown named argument was taken";
    } catch (const db::Error& e) {
        // Compared whole and not by a fragment: the message names the procedure without its
        // database, although the call was written with it.
        EXPECT_EQ(e.Description(), QStringLiteral("@Station is not a parameter for procedure Nurse_GetExamAmount."));
    }
    // The third argument has a default here too, so both the short and the long call run.
    EXPECT_NO_THROW(Db().Execute(QStringLiteral("STATION..Nurse_DischargeList 'ICU', '20260504'")));
    EXPECT_NO_THROW(Db().Execute(QStringLiteral("STATION..Nurse_DischargeList 'ICU', '20260504', 'ICU'")));
}

// Too few values and too many are both errors: the count must equal the number of placeholders,
// and nothing is padded or dropped.
TEST_F(ConnectionTest, WrongNumberOfBoundValuesIsRefused) {
    EXPECT_THROW(Db().Open(QStringLiteral("SELECT ?, ?"), {1}), db::Error);
    EXPECT_THROW(Db().Open(QStringLiteral("SELECT ?"), {1, 2}), db::Error);
}

TEST_F(ConnectionTest, TransactionAcrossTwoDatabasesRollsBackWhole) {
    // The table may already hold rows, so the count taken now is what the end of the test compares
    // with, not zero.
    const auto before = Count(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordDepartment"));
    try {
        // Ends with the try block. When the duplicate insert throws, this object is destroyed
        // without a commit before the catch is entered, and that undoes the writes.
        db::Transaction t(Db());
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES ('X', GETDATE(), 'x')"));
        Db().Execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordDepartment (EmployeeID, DeptCode) VALUES ('N1001', 'ER')"));
        // A duplicate key fails the save half-way.
        Db().Execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordDepartment (EmployeeID, DeptCode) VALUES ('N1001', 'ICU')"));
        t.Commit();
        FAIL() << "the duplicate was accepted";
    } catch (const db::Error&) {
    }
    // Holds right after the catch, so the rollback comes from leaving the scope and needs no call
    // of its own.
    EXPECT_FALSE(Db().InTransaction());
    // This insert succeeded by itself and in another database than the failing one, so its absence
    // shows that the rollback spans both.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'X'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordDepartment")), before);
}

TEST_F(ConnectionTest, CommittedTransactionKeepsBothDatabasesWrites) {
    {
        // The block closes the transaction's scope before the second connection looks.
        db::Transaction t(Db());
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES ('Y', GETDATE(), 'y')"));
        Db().Execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordDepartment (EmployeeID, DeptCode) VALUES ('N1001', 'OR')"));
        t.Commit();
    }
    // Seen from a second connection, as another station would.
    auto other = db::Connection::OpenEmbedded(DataFolder());
    // Another connection sees committed rows only, so a count of 1 proves the commit reached the
    // files and not just this connection's own view.
    EXPECT_EQ(other->Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'Y'")).Fields(0).Int(), 1);
    EXPECT_EQ(other->Open(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordDepartment WHERE DeptCode = 'OR'"))
                  .Fields(0).Int(), 1);
}

// A click's reads run in one read transaction; whatever writes among them lands at once, as it would alone, and
// inside a save's transaction the read transaction is nothing of its own.
TEST_F(ConnectionTest, AWriteAmongAClicksReadsLandsAtOnce) {
    auto other = db::Connection::OpenEmbedded(DataFolder());
    // Counts through the second connection, so the answer is 1 only once the row is committed; a
    // row still inside an open transaction would count as 0.
    const auto seenElsewhere = [&](const char* id) {
        return other->Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?"),
                           {QString::fromLatin1(id)})
            .Fields(0)
            .Int();
    };
    {
        const db::ReadTransaction reads(Db());
        EXPECT_TRUE(Db().InReadTransaction());
        // A read has to come first, so that the write after it really falls in the middle of a
        // read transaction already in use.
        Db().Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs"));
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) "
                                    "VALUES ('RD-1', GETDATE(), 'r')"));
        // The write has ended the read transaction. Had it joined it, the row would stay invisible
        // to the other station until the block closed.
        EXPECT_FALSE(Db().InReadTransaction());
        EXPECT_EQ(seenElsewhere("RD-1"), 1);
    }
    {
        const db::ReadTransaction reads(Db());
        // The same again for a write that cannot be told from the method called: Open is given a
        // procedure whose body inserts.
        Db().Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs"));
        // A procedure that writes, called as a read.
        Db().Open(QStringLiteral("STATION..sp_Save_Station_Logs ?, ?, 'N1001', 'ICU'"),
                  {QStringLiteral("RD-2"), QStringLiteral("CHECKED")});
        EXPECT_EQ(seenElsewhere("RD-2"), 1);
    }
    {
        const db::ReadTransaction reads(Db());
        Db().Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs"));
        // A real transaction may start while the read transaction object is alive. It commits
        // normally, and the outer object's end must not undo or disturb it.
        db::Transaction save(Db()); // a save begun among the reads
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate) VALUES ('RD-3', GETDATE())"));
        save.Commit();
    }
    EXPECT_EQ(seenElsewhere("RD-3"), 1);
    {
        // The order is reversed here. Locals are destroyed last to first, so the read transaction
        // goes first and must not commit the save around it; the save then goes without a commit
        // and takes its row with it.
        db::Transaction save(Db());
        const db::ReadTransaction reads(Db());
        EXPECT_FALSE(Db().InReadTransaction());
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate) VALUES ('RD-4', GETDATE())"));
    }
    EXPECT_FALSE(Db().InTransaction());
    // A count of 1 here would mean that the inner read transaction had committed the outer save.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'RD-4'")), 0);
}

// A message among a click's reads ends them first: another station saves while the box waits for the nurse, and
// what the click reads after the box sees that save.
TEST_F(ConnectionTest, AMessageAmongAClicksReadsLetsAnotherStationSave) {
    auto other = db::Connection::OpenEmbedded(DataFolder());
    // A short time-out makes a lock that is still held show up as a quick failure, not a long
    // wait.
    other->SetCommandTimeout(1);
    bool saved = false;
    // The function runs while the message box is up, which is the moment another station must be
    // able to save. The text has to match the one given to MsgBox below.
    prompter().ExpectMessage(QStringLiteral("The patient has a pending room transfer.")).WhileShown([&] {
        EXPECT_FALSE(Db().InReadTransaction());
        // Behind the reads' lock this would wait out its time-out and fail.
        other->Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate) VALUES ('MSG-1', GETDATE())"));
        // Set only after the other station's insert has returned, so the check at the end proves
        // both that the function ran and that the insert did not throw.
        saved = true;
    });
    {
        const db::ReadTransaction reads(Db());
        // Reads 0 and puts the read transaction to use, so there is something for the message box
        // to end.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'MSG-1'")), 0);
        ui::MsgBox(QStringLiteral("The patient has a pending room transfer."));
        // The same count must now be 1. A read transaction kept open across the box would still
        // answer from the earlier state.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'MSG-1'")), 1);
    }
    EXPECT_TRUE(saved);
    EXPECT_FALSE(Db().InReadTransaction());
    prompter().VerifyDone();
}

TEST_F(ConnectionTest, UseSwitchesOnlyTheDatabaseOfBareNames) {
    // The connection starts in STATION, which is why later bare names resolve there until a USE.
    EXPECT_EQ(Db().CurrentDatabase(), QStringLiteral("STATION"));
    Db().Execute(QStringLiteral("USE PASSWORD"));
    EXPECT_EQ(Db().CurrentDatabase(), QStringLiteral("PASSWORD"));
    // The switch has to show inside statements as well, not only in the connection's own record of
    // it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DB_NAME()")).toString(), QStringLiteral("PASSWORD"));
    // Statements that name their database are not affected.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")), 0);
    // An unknown database is an error at the USE itself, not at the next statement that relies on
    // it.
    EXPECT_THROW(Db().Execute(QStringLiteral("USE NOWHERE")), db::Error);
}

TEST_F(ConnectionTest, KeptStatementsAndCallsAnswerAlikeWhateverRunsAroundThem) {
    // A doctor's name read through the catalogue function while its statement runs, in more distinct statements
    // than the program keeps prepared: every answer stays its own.
    const QString name = Scalar(QStringLiteral("SELECT Build_File.dbo.fn_GetDoctorsName ('109')")).toString();
    // An empty name would make the comparisons in the loop meaningless, so the test stops here if
    // the doctor is not found.
    ASSERT_FALSE(name.isEmpty());
    // The number is written into the statement's text, which makes 600 different statements. The
    // second round asks them again, when some may still be kept and others have been dropped.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 600; ++i) {
            const db::Recordset rs = Db().Open(
                QStringLiteral("SELECT %1 AS N, Build_File.dbo.fn_GetDoctorsName (?) AS Doctor").arg(i),
                {QStringLiteral("109")});
            // The number shows that the answer belongs to this statement, and the name that the
            // function's own nested read did not disturb it.
            ASSERT_EQ(rs.Fields(QStringLiteral("N")).Int(), i);
            ASSERT_EQ(rs.Fields(QStringLiteral("Doctor")).Text(), name) << i;
        }
    // A call that names its database reaches it from any database in use; a bare call belongs to the one in use.
    const QString named = QStringLiteral("STATION..sp_Save_Station_Logs ?, 'KEPT', 'N1001', 'ICU'");
    const QString bare = QStringLiteral("sp_Save_Station_Logs ?, 'KEPT', 'N1001', 'ICU'");
    // Bare calls are tried in STATION, then refused in PASSWORD, then tried in STATION again:
    // neither the earlier success nor the refusal may be remembered for the wrong database.
    struct Case {
        const char* use;
        const QString& call;
        bool found;
    } cases[] = {{"STATION", named, true}, {"STATION", bare, true}, {"PASSWORD", named, true},
                 {"PASSWORD", bare, false}, {"STATION", bare, true}};
    int written = 0;
    for (const auto& c : cases) {
        Db().Execute(QStringLiteral("USE %1").arg(QLatin1String(c.use)));
        // The number advances only after a successful call, so the refused fourth case and the
        // fifth both use KEPT-4. Four calls succeed in all.
        const QString id = QStringLiteral("KEPT-%1").arg(written + 1);
        if (c.found) {
            EXPECT_EQ(Db().Execute(c.call, {id}), 1) << c.use << " " << c.call.toStdString();
            ++written;
        } else {
            EXPECT_THROW(Db().Execute(c.call, {id}), db::Error) << c.use;
        }
    }
    Db().Execute(QStringLiteral("USE STATION"));
    // The count matches the successful calls, so the refused bare call wrote nothing in any
    // station's log.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = 'KEPT'")), written);
}

TEST_F(ConnectionTest, ServerFunctionsAnswerAsTheServerDoes) {
    // The clock stands at 12 December 2026. DATEDIFF counts boundaries crossed, not time elapsed:
    // from 23:59 on the 10th gives 2 days, and from 30 November to 1 December gives 1 month. LEN
    // leaves out trailing spaces, so "abc  " is 3. Style 101 reads 3/4/2026 as 4 March and 103
    // reads it as 3 April.
    struct Case {
        const char* expr;
        QVariant expected;
    } cases[] = {
        {"CONVERT(varchar(10), GETDATE(), 101)", QStringLiteral("12/12/2026")},
        {"CONVERT(varchar, '2026-01-05 14:07:09', 108)", QStringLiteral("14:07:09")},
        {"DATEDIFF(day, '2026-12-10 23:59:00', GETDATE())", 2},
        {"DATEDIFF(month, '2026-11-30', '2026-12-01')", 1},
        {"DATEADD(day, 3, '20261230')", QStringLiteral("2027-01-02 00:00:00.000")},
        // A slashed date is read only with the style that names its order.
        {"CONVERT(datetime, '2026/12/09', 111)", QStringLiteral("2026-12-09 00:00:00.000")},
        {"CONVERT(datetime, '3/4/2026', 101)", QStringLiteral("2026-03-04 00:00:00.000")},
        {"CONVERT(datetime, '3/4/2026', 103)", QStringLiteral("2026-04-03 00:00:00.000")},
        {"CONVERT(datetime, '03/4/2026 ', 101)", QStringLiteral("2026-03-04 00:00:00.000")},
        {"CONVERT(datetime, '12/31/2026 11:30 PM', 101)", QStringLiteral("2026-12-31 23:30:00.000")},
        {"DATEADD(day, 1, '2026-02-28T00:00:00')", QStringLiteral("2026-03-01 00:00:00.000")},
        {"LEN('abc  ')", 3},
        {"LEFT('ICU-01', 3) + '/' + RIGHT('ICU-01', 2)", QStringLiteral("ICU/01")},
        {"CHARINDEX('b', 'abcb')", 2},
        {"SUBSTRING('abcdef', 2, 3)", QStringLiteral("bcd")},
        {"ISNUMERIC('12.5')", 1},
        {"ISNUMERIC('12a')", 0},
        {"ISNULL(NULL, 'x')", QStringLiteral("x")},
        {"YEAR(GETDATE())", 2026},
        {"TODATE('2026-12-01')", QStringLiteral("2026-12-01 00:00:00.000")},
    };
    for (const auto& c : cases) {
        const QVariant v = Scalar(QStringLiteral("SELECT ") + QString::fromUtf8(c.expr));
        // Both sides are compared as text, so an integer of another width does not count as a
        // difference. The types of answers are checked in the recordset tests below.
        EXPECT_EQ(v.toString(), c.expected.toString()) << c.expr;
    }
    // A day the calendar lacks is refused as the server refuses it, whatever its pattern.
    for (const char* date : {"02/30/2026", "13/01/2026", "1/1/26", "1/1/2026/", "0/10/2026"})
        EXPECT_THROW(Scalar(QStringLiteral("SELECT DATEADD(day, 1, '%1')").arg(QLatin1String(date))), db::Error) << date;
}

TEST_F(ConnectionTest, RecordsetReadsFieldsByNameAndRefusesMissingOnes) {
    // One row with a number, a null, a decimal and a text that has to be read as a truth value.
    const db::Recordset rs = Db().Open(QStringLiteral("SELECT 1 AS One, NULL AS NoValue, 2.50 AS Amount, 'True' AS Flag"));
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("ONE")).Int(), 1);
    EXPECT_TRUE(rs.Fields(QStringLiteral("novalue")).IsNull());
    // A null reads as an empty text and does not throw; code that must tell the two apart has to
    // ask IsNull.
    EXPECT_EQ(rs.Fields(QStringLiteral("NoValue")).Text(), QString());
    EXPECT_DOUBLE_EQ(rs.Fields(QStringLiteral("Amount")).Double(), 2.5);
    EXPECT_TRUE(rs.Fields(QStringLiteral("Flag")).Bool());
    EXPECT_TRUE(rs.HasField(QStringLiteral("amount")));
    // A misspelt name throws and does not read as null, so it cannot pass for an empty value.
    EXPECT_THROW(rs.Fields(QStringLiteral("Missing")), db::Error);
    db::Recordset empty = Db().Open(QStringLiteral("SELECT 1 AS One WHERE 0"));
    EXPECT_TRUE(empty.Eof());
    // The field is known, but there is no row to take a value from, and that is an error as well.
    EXPECT_THROW(empty.Fields(QStringLiteral("One")).Value(), db::Error);
}

// Each row keeps its own values and their types: numbers, texts (accented names too), nulls and bytes.
TEST_F(ConnectionTest, RowsKeepTheirOwnValuesAndTypesRowAfterRow) {
    // The columns change kind from row to row: Gone is null, then a text, then null again, and Raw
    // is bytes, null and then empty bytes. A type taken from the first row and reused would give
    // wrong answers.
    const db::Recordset rs = Db().Open(QStringLiteral(
        "SELECT 1 AS N, 'Peña, José' AS Name, NULL AS Gone, 2.5 AS Dose, CAST('ab' AS BLOB) AS Raw "
        "UNION ALL SELECT 2, NULL, 'back', 0.25, NULL "
        "UNION ALL SELECT 3, '', NULL, NULL, CAST('' AS BLOB)"));
    ASSERT_EQ(rs.RecordCount(), 3);
    const struct {
        QVariant n, name, gone, dose;
    } rows[] = {
        {qlonglong(1), QStringLiteral("Peña, José"), QVariant(), 2.5},
        {qlonglong(2), QVariant(), QStringLiteral("back"), 0.25},
        {qlonglong(3), QString(""), QVariant(), QVariant()},
    };
    for (qsizetype r = 0; r < 3; ++r) {
        const auto& row = rs.RowAt(r);
        ASSERT_EQ(row.size(), 5u);
        // Lines up the expected values with the first four columns. The fifth, the bytes, is
        // checked separately below.
        const QVariant* want[] = {&rows[r].n, &rows[r].name, &rows[r].gone, &rows[r].dose};
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(row[c].isNull(), want[c]->isNull()) << r << "," << c;
            if (!want[c]->isNull()) {
                // The type needs its own check, because QVariant's equality counts an integer and
                // a double of the same value as equal.
                EXPECT_EQ(row[c].typeId(), want[c]->typeId()) << r << "," << c;
                EXPECT_EQ(row[c], *want[c]) << r << "," << c;
            }
        }
    }
    EXPECT_EQ(rs.RowAt(0)[4], QVariant(QByteArray("ab")));
    // Texts that repeat down a column, or nearly do, read as each row holds them.
    const QStringList texts = {QStringLiteral("ICU-WS1"), QStringLiteral("ICU-WS1"), QStringLiteral("icu-ws1"),
                               QStringLiteral("ICU-WS2"), QStringLiteral("Peña"),    QStringLiteral("Pena"),
                               QStringLiteral("Peña"),    QString(""),               QStringLiteral("ICU-WS1"),
                               QStringLiteral("ICU-WS")};
    QStringList selects;
    // UNION ALL keeps repeated rows, while a plain UNION would drop the duplicates this list is
    // there to test.
    for (const QString& t : texts) selects << QStringLiteral("SELECT '%1' AS T").arg(t);
    const db::Recordset repeated = Db().Open(selects.join(QStringLiteral(" UNION ALL ")));
    ASSERT_EQ(repeated.RecordCount(), texts.size());
    for (qsizetype r = 0; r < texts.size(); ++r)
        EXPECT_EQ(repeated.RowAt(r)[0].toString(), texts[r]) << r;
    EXPECT_TRUE(rs.RowAt(1)[4].isNull());
    // Empty bytes stay bytes and do not turn into a null, which is what row 1 holds in the same
    // column.
    EXPECT_EQ(rs.RowAt(2)[4].typeId(), QMetaType::QByteArray);
}

// Every way of reading an answer gives the same value of the same type: by field, by place, by row and as text,
// for an answer of the database and one the program builds, in several rows, in copies read on their own, and
// an empty answer.
TEST_F(ConnectionTest, AnswersReadAlikeByFieldPlaceRowAndText) {
    const QStringList names = {QStringLiteral("N"), QStringLiteral("Dose"), QStringLiteral("Name"), QStringLiteral("Raw"),
                               QStringLiteral("Gone")};
    // The large number is 2 to the 53rd plus 1, which a double cannot hold, so a detour through
    // floating point would show. The byte array gives its length because its first byte is zero
    // and would otherwise end it.
    const std::vector<std::vector<QVariant>> want = {
        {qlonglong(7), 2.5, QStringLiteral("Peña, José"), QByteArray("ab"), QVariant()},
        {qlonglong(-3), 3.0, QString(""), QVariant(), QVariant()},
        {QVariant(), QVariant(), QVariant(), QByteArray(""), QStringLiteral("back")},
        {qlonglong(9007199254740993), 0.1, QStringLiteral("ICU-WS1"), QByteArray("\0\xff", 2), QStringLiteral("ICU-WS1")},
    };
    // The same values as texts: 3.0 reads as "3", nulls read as empty, and bytes are decoded as
    // UTF-8.
    const QStringList wantText[] = {
        {QStringLiteral("7"), QStringLiteral("2.5"), QStringLiteral("Peña, José"), QStringLiteral("ab"), QString()},
        {QStringLiteral("-3"), QStringLiteral("3"), QString(""), QString(), QString()},
        {QString(), QString(), QString(), QString(), QStringLiteral("back")},
        {QStringLiteral("9007199254740993"), QStringLiteral("0.1"), QStringLiteral("ICU-WS1"),
         QString::fromUtf8(QByteArray("\0\xff", 2)), QStringLiteral("ICU-WS1")},
    };
    const db::Recordset fromDatabase = Db().Open(QStringLiteral(
        "SELECT 7 AS N, 2.5 AS Dose, 'Peña, José' AS Name, CAST('ab' AS BLOB) AS Raw, NULL AS Gone "
        "UNION ALL SELECT -3, 3.0, '', NULL, NULL "
        "UNION ALL SELECT NULL, NULL, NULL, CAST('' AS BLOB), 'back' "
        "UNION ALL SELECT 9007199254740993, 0.1, 'ICU-WS1', CAST(X'00FF' AS BLOB), 'ICU-WS1'"));
    const db::Recordset built(names, want);
    // The same checks run on an answer of the database and on one built from the lists above, so
    // the two ways of filling a recordset cannot drift apart.
    for (const db::Recordset* answer : {&fromDatabase, &built}) {
        const char* source = answer == &fromDatabase ? "database" : "built";
        ASSERT_EQ(answer->FieldNames(), names) << source;
        ASSERT_EQ(answer->RecordCount(), qsizetype(want.size())) << source;
        // Moves through a copy, which leaves the original on its first row for the check further
        // down.
        db::Recordset rs = *answer;
        // The second pass rereads everything after MoveFirst, so reading a value must not change
        // what a later read returns.
        for (int pass = 0; pass < 2; ++pass) {
            rs.MoveFirst();
            for (size_t r = 0; r < want.size(); ++r, rs.MoveNext()) {
                ASSERT_FALSE(rs.Eof()) << source << " row " << r;
                const db::Row row = rs.RowAt(qsizetype(r));
                ASSERT_EQ(qsizetype(row.size()), names.size()) << source;
                for (int c = 0; c < names.size(); ++c) {
                    const QVariant& expected = want[r][size_t(c)];
                    // Four ways to the same cell: by field name, by field number, directly from
                    // the current row, and from the row fetched by its number.
                    const QVariant read[] = {rs.Fields(names[c]).Value(), rs.Fields(c).Value(), rs.ValueAt(c), row[size_t(c)]};
                    for (const QVariant& v : read) {
                        EXPECT_EQ(v.isNull(), expected.isNull()) << source << " row " << r << " column " << c;
                        // Only the fact of being null is compared for a null; its type is left
                        // open.
                        if (expected.isNull()) continue;
                        EXPECT_EQ(v.typeId(), expected.typeId()) << source << " row " << r << " column " << c;
                        EXPECT_EQ(v, expected) << source << " row " << r << " column " << c;
                    }
                    EXPECT_EQ(rs.Fields(c).IsNull(), expected.isNull()) << source << " row " << r << " column " << c;
                    EXPECT_EQ(rs.Fields(c).Text(), wantText[r][c]) << source << " row " << r << " column " << c;
                    EXPECT_EQ(db::TextOf(row[size_t(c)]), wantText[r][c]) << source << " row " << r << " column " << c;
                }
            }
            EXPECT_TRUE(rs.Eof()) << source;
        }
        // A copy keeps its own cursor over the same rows.
        db::Recordset other = *answer;
        other.MoveLast();
        EXPECT_EQ(other.Fields(QStringLiteral("gone")).Text(), QStringLiteral("ICU-WS1")) << source;
        // The copy above went to the last row and the original is still at position 0, so the
        // cursor is not shared.
        EXPECT_EQ(answer->AbsolutePosition(), 0) << source;
        EXPECT_EQ(answer->Fields(QStringLiteral("NAME")).Text(), QStringLiteral("Peña, José")) << source;
    }

    // Bytes that are not UTF-8 read as the decoder reads them, row after row, beside a text of like letters.
    const db::Recordset odd = Db().Open(QStringLiteral(
        "SELECT 'é' AS T UNION ALL SELECT CAST(X'E9' AS TEXT) UNION ALL SELECT CAST(X'E9' AS TEXT) "
        "UNION ALL SELECT 'é' UNION ALL SELECT CAST(X'41E9' AS TEXT) UNION ALL SELECT 'Aé'"));
    // E9 alone is not valid UTF-8, while C3 A9 is the same letter encoded properly. Mixing both in
    // one column shows whether a decoded text is wrongly reused for different bytes.
    const QByteArray oddBytes[] = {"\xc3\xa9", "\xe9", "\xe9", "\xc3\xa9", "A\xe9", "A\xc3\xa9"};
    ASSERT_EQ(odd.RecordCount(), 6);
    for (qsizetype r = 0; r < 6; ++r) EXPECT_EQ(odd.RowAt(r)[0].toString(), QString::fromUtf8(oddBytes[r])) << r;

    // An empty answer keeps its fields; a recordset of no statement has none.
    const db::Recordset empty = Db().Open(QStringLiteral("SELECT 1 AS One, 'x' AS Two WHERE 1 = 0"));
    const db::Recordset none;
    const db::Recordset builtEmpty(QStringList{QStringLiteral("One"), QStringLiteral("Two")}, {});
    // Three kinds of emptiness: a statement without rows, a built recordset without rows, and one
    // that never had fields. In each the cursor is before the start and past the end at once.
    for (const db::Recordset* rs : {&empty, &builtEmpty, &none}) {
        EXPECT_TRUE(rs->Eof());
        EXPECT_TRUE(rs->Bof());
        EXPECT_TRUE(rs->Empty());
        EXPECT_EQ(rs->RecordCount(), 0);
        EXPECT_THROW(rs->ValueAt(0), db::Error);
    }
    EXPECT_EQ(empty.FieldNames(), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    // Names still resolve in an empty answer, without regard to case, so code can look up its
    // columns before it knows whether there are rows.
    EXPECT_EQ(empty.IndexOf(QStringLiteral("two")), 1);
    EXPECT_THROW(empty.Fields(QStringLiteral("Two")).Value(), db::Error);
    EXPECT_EQ(none.FieldCount(), 0);
    EXPECT_TRUE(none.FieldNames().isEmpty());
    EXPECT_FALSE(none.HasField(QStringLiteral("One")));
    EXPECT_THROW(none.Fields(0), db::Error);
}

// Rows read once as texts give what an opened answer's Text gives, column by column and null for null: through the
// statement in place, and through a procedure's answer handed on row by row.
TEST_F(ConnectionTest, RowsReadAsTextsReadAsTheOpenedAnswer) {
    // Covers a mix of types with a bound value and an invalid byte, an answer without rows, a
    // procedure's answer, and a plain table.
    const std::pair<QString, db::Params> reads[] = {
        {QStringLiteral("SELECT 7 AS N, 2.5 AS Dose, 'Peña, José' AS Name, CAST('ab' AS BLOB) AS Raw, NULL AS Gone "
                        "UNION ALL SELECT -3, 3.0, '', NULL, NULL "
                        "UNION ALL SELECT NULL, NULL, NULL, CAST('' AS BLOB), ? "
                        "UNION ALL SELECT 9007199254740993, 0.1, CAST(X'41E9' AS TEXT), CAST(X'00FF' AS BLOB), 'ICU-WS1'"),
         {QStringLiteral("back")}},
        {QStringLiteral("SELECT 1 AS One WHERE 1 = 0"), {}},
        {QStringLiteral("STATION..sp_Get_Patient_ADMTypeMembership ?"), {QStringLiteral("2612001")}},
        {QStringLiteral("SELECT Field, value, Description FROM STATION..tbNurseSetup"), {}},
    };
    for (const auto& [sql, params] : reads) {
        const db::Recordset rs = Db().Open(sql, params);
        // The copy gives the checks a cursor to place on the row being read, while the opened
        // answer stays as the reference.
        db::Recordset cursor = rs;
        qsizetype r = 0;
        Db().ReadRows(sql, params, [&](const db::RowTexts& row) {
            // Inside the function an ASSERT returns from the function only, so a surplus row is
            // recorded as a failure without reading past the reference.
            ASSERT_LT(r, rs.RecordCount()) << sql.toStdString();
            cursor.Move(r);
            for (int c = 0; c < rs.FieldCount(); ++c) {
                EXPECT_EQ(row.IndexOf(rs.FieldNames()[c].toLower()), c) << sql.toStdString();
                const db::Field field = cursor.Fields(c);
                // Checked apart from the text, because null and empty bytes both decode to a
                // string that compares equal to the empty one.
                EXPECT_EQ(row.Text(c).isNull(), field.IsNull()) << sql.toStdString() << " row " << r << " column " << c;
                EXPECT_EQ(QString::fromUtf8(row.Text(c)), field.Text()) << sql.toStdString() << " row " << r << " column " << c;
            }
            // A missing column gives two different answers: IndexOf returns -1 for code that can
            // do without it, and Column throws for code that cannot.
            EXPECT_EQ(row.IndexOf(QStringLiteral("NoSuchColumn")), -1);
            EXPECT_THROW(row.Column(QStringLiteral("NoSuchColumn")), db::Error);
            ++r;
        });
        // Catches rows left out. For the statement without rows it also proves that the function
        // was not called.
        EXPECT_EQ(r, rs.RecordCount()) << sql.toStdString();
    }
    // Without a row from the procedure its comparison above would pass with nothing compared.
    EXPECT_GT(Db().Open(reads[2].first, reads[2].second).RecordCount(), 0) << "the procedure answers a row";
}

// A reader that gives up half-way, a statement that fails and a wrong count of values leave the connection as it
// was: the same read runs again whole, and another station's save is not held.
TEST_F(ConnectionTest, ARowReadThatStopsHoldsNothing) {
    const QString sql = QStringLiteral("SELECT Field FROM STATION..tbNurseSetup");
    const qsizetype rows = Db().Open(sql).RecordCount();
    // More than two rows are needed, since the reader below gives up at the second and that has to
    // be before the end.
    ASSERT_GT(rows, 2);
    int seen = 0;
    // The reader's own exception must come out unchanged, not turned into a database error, and
    // the half-read statement must be released on the way.
    EXPECT_THROW(Db().ReadRows(sql, {}, [&](const db::RowTexts&) {
        if (++seen == 2) throw std::runtime_error("the reader gives up");
    }), std::runtime_error);
    EXPECT_THROW(Db().ReadRows(QStringLiteral("SELECT Field FROM STATION..tbNoSuchTable"), {}, [](const db::RowTexts&) {}),
                 db::Error);
    EXPECT_THROW(Db().ReadRows(QStringLiteral("SELECT Field FROM STATION..tbNurseSetup WHERE Field = ?"), {},
                               [](const db::RowTexts&) {}),
                 db::Error);
    qsizetype again = 0;
    // Uses the very statement that was abandoned at its second row: it has to start from the first
    // again and not go on where it stopped.
    Db().ReadRows(sql, {}, [&](const db::RowTexts&) { ++again; });
    EXPECT_EQ(again, rows);
    auto other = db::Connection::OpenEmbedded(DataFolder());
    other->SetCommandTimeout(1);
    // Writes every row of the table that was being read. A read lock left behind by any of the
    // three failures would make this run into its time-out.
    EXPECT_EQ(other->Execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET Description = Description")), rows);
}

// The same statement asked again answers with its table's columns as they are now, after another workstation
// has added or renamed one.
// The engine was set up before the station's first database: it keeps no count of its memory, so no allocation
// of a statement waits on the count's lock.
// Short texts made once are shared from answer to answer by their bytes: over more texts than are kept, and texts
// alike but for a letter's case, an accent, a byte that is not UTF-8 or their length, every answer reads its own.
TEST_F(ConnectionTest, ShortTextsReadAgainAreEachTheirOwn) {
    // With a different number in each of 6000 rows, four of the columns alone hold 24,000 distinct
    // texts.
    constexpr int kRows = 6000;
    // Upper and Lower differ in case only, Accent starts with a two-byte letter, and Raw starts
    // with FF, which is not valid UTF-8. Run repeats one letter 0 to 26 times, so its texts differ
    // in length only; row 27 gives the empty one.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "SELECT 'K' || i AS Upper, 'k' || i AS Lower, 'é' || i AS Accent, CAST(X'FF' || i AS TEXT) AS Raw, "
        "substr('KKKKKKKKKKKKKKKKKKKKKKKKKK', 1, i % 27) AS Run FROM n").arg(kRows);
    // The second round asks for texts that may have been kept from the first or pushed out by
    // later ones.
    for (int round = 0; round < 2; ++round) {
        // Inspect is used because the statement is written with SQLite's own forms, such as || and
        // substr, which Open refuses.
        db::Recordset rs = Db().Inspect(sql);
        ASSERT_EQ(rs.RecordCount(), kRows);
        for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
            const QString n = QString::number(i);
            ASSERT_EQ(rs.Fields(QStringLiteral("Upper")).Text(), QStringLiteral("K") + n) << round;
            ASSERT_EQ(rs.Fields(QStringLiteral("Lower")).Text(), QStringLiteral("k") + n) << round;
            ASSERT_EQ(rs.Fields(QStringLiteral("Accent")).Text(), QStringLiteral("é") + n) << round;
            ASSERT_EQ(rs.Fields(QStringLiteral("Raw")).Text(), QString::fromUtf8("\xff" + n.toLatin1())) << round;
            ASSERT_EQ(rs.Fields(QStringLiteral("Run")).Text(), QString(i % 27, u'K')) << round;
        }
    }
}

TEST_F(ConnectionTest, TheEngineKeepsNoCountOfItsMemory) {
    // Reads some rows first, so the engine has certainly allocated memory before its counters are
    // looked at.
    for (db::Recordset rs = Db().Open(QStringLiteral("SELECT HospNum, LastName FROM PATIENT_DATA..tbMaster"));
         !rs.Eof(); rs.MoveNext())
        ASSERT_FALSE(rs.Fields(0).Text().isEmpty());
    // Starting at -1 shows that the zeros below were written by the call and are not leftovers.
    sqlite3_int64 used = -1;
    sqlite3_int64 highest = -1;
    ASSERT_EQ(sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &highest, 0), SQLITE_OK);
    // Zero after real work means the engine's memory statistics are switched off. SQLite accepts
    // that setting only before it is initialised, so this also guards the order of set-up.
    EXPECT_EQ(used, 0);
    EXPECT_EQ(highest, 0);
}

TEST_F(ConnectionTest, AStatementAskedAgainNamesTheColumnsTheTableHasNow) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(DataFolder()).filePath(QStringLiteral("STATION.db")).toUtf8().constData(), &other), SQLITE_OK);
    // Another workstation's connection: its text columns' collation is registered, as every connection's is.
    db::embedded::RegisterFunctions(other, [] { return QStringLiteral("STATION"); });
    // Runs a statement on the other workstation's handle. The ASSERT leaves only this function, so
    // the test goes on after a failure, which is then on record.
    const auto run = [other](const char* sql) { ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; };
    run("CREATE TABLE tbShapeCheck (Code TEXT, Qty INTEGER)");
    run("INSERT INTO tbShapeCheck VALUES ('A1', 2)");
    // The text stays the same for all the steps, which lets a prepared statement be reused. The
    // star is expanded when a statement is prepared, so a reused one has to notice that the table
    // has changed.
    const QString all = QStringLiteral("SELECT * FROM STATION..tbShapeCheck");
    // The first step asks for the first time and the second repeats it with nothing changed. The
    // third adds a column, and the last renames one without changing their number, which a check
    // on the count alone would miss.
    const struct {
        const char* change;
        QStringList names;
        QVariantList values;
    } steps[] = {
        {nullptr, {QStringLiteral("Code"), QStringLiteral("Qty")}, {QStringLiteral("A1"), qlonglong(2)}},
        {nullptr, {QStringLiteral("Code"), QStringLiteral("Qty")}, {QStringLiteral("A1"), qlonglong(2)}},
        {"ALTER TABLE tbShapeCheck ADD COLUMN Unit TEXT DEFAULT 'box'",
         {QStringLiteral("Code"), QStringLiteral("Qty"), QStringLiteral("Unit")},
         {QStringLiteral("A1"), qlonglong(2), QStringLiteral("box")}},
        {"ALTER TABLE tbShapeCheck RENAME COLUMN Qty TO Quantity",
         {QStringLiteral("Code"), QStringLiteral("Quantity"), QStringLiteral("Unit")},
         {QStringLiteral("A1"), qlonglong(2), QStringLiteral("box")}},
    };
    for (const auto& step : steps) {
        if (step.change) run(step.change);
        const db::Recordset rs = Db().Open(all);
        EXPECT_EQ(rs.FieldNames(), step.names) << (step.change ? step.change : "again");
        ASSERT_EQ(rs.RecordCount(), 1);
        for (int c = 0; c < step.values.size(); ++c) EXPECT_EQ(rs.ValueAt(c), step.values[c]) << c;
    }
    sqlite3_close(other);
}

// The lock is held through a raw handle, so the connection under test meets it as it would meet
// another program.
TEST_F(ConnectionTest, LockedDatabaseWaitsThenFailsClearly) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(DataFolder()).filePath(QStringLiteral("STATION.db")).toUtf8().constData(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from writing until it ends, so the insert
    // below can only wait and then give up.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate) VALUES ('L', GETDATE())"));
        ADD_FAILURE() << "a locked database accepted the write";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("in use by another program"))) << e.Description().toStdString();
    }
    // Releases the lock so that the last insert can succeed, showing that the failure did not
    // leave the connection unusable.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the other program lets go, work goes on.
    EXPECT_EQ(Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate) VALUES ('L', GETDATE())")), 1);
}

// A nurse whose save waits on another workstation's lock is told so while it lasts, and the wait's end is told once.
TEST_F(ConnectionTest, AWaitForALockedDatabaseIsToldAsItGoesOnAndItsEndOnce) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(DataFolder()).filePath(QStringLiteral("STATION.db")).toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Collects the waiting times told, in milliseconds, so their start, order and end can be
    // checked afterwards.
    std::vector<qint64> waited;
    int ended = 0;
    // The first function is called during a wait with the time waited so far, the second when the
    // wait is over. Both refer to locals of this test.
    db::SetWaitHooks({[&](qint64 ms) {
                          waited.push_back(ms);
                          // The other workstation's save ends after a second and a quarter.
                          if (ms >= 1250 && other) {
                              // Releases the lock from inside the hook itself, so the test needs
                              // no second thread. Setting the handle to null keeps a further call
                              // from closing it twice.
                              sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                              sqlite3_close(other);
                              other = nullptr;
                          }
                      },
                      [&] { ++ended; }});
    const QString insert = QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate) VALUES ('W', GETDATE())");
    // The insert succeeds although it started against a locked file: the wait ended when the hook
    // let go.
    EXPECT_EQ(Db().Execute(insert), 1);
    ASSERT_FALSE(waited.empty());
    // The first report comes at 0, so the user is told as soon as the wait begins and not after
    // some delay.
    EXPECT_EQ(waited.front(), 0);
    EXPECT_GE(waited.back(), 1250);
    EXPECT_TRUE(std::is_sorted(waited.begin(), waited.end()));
    EXPECT_EQ(ended, 1);

    // Nothing to wait for: nothing told.
    waited.clear();
    EXPECT_EQ(Db().Execute(insert), 1);
    // The list was emptied just before, so any entry would be a report for a write that did not
    // have to wait.
    EXPECT_TRUE(waited.empty());
    EXPECT_EQ(ended, 1);

    // A wait that runs out ends too, before its error reaches the nurse.
    ASSERT_EQ(sqlite3_open(QDir(DataFolder()).filePath(QStringLiteral("STATION.db")).toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // These hooks only record and do not release the lock, so this time the wait must run into the
    // time-out.
    db::SetWaitHooks({[&](qint64 ms) { waited.push_back(ms); }, [&] { ++ended; }});
    Db().SetCommandTimeout(1);
    EXPECT_THROW(Db().Execute(insert), db::Error);
    EXPECT_FALSE(waited.empty());
    // One more than before: a wait that fails reports its end exactly once, just like one that
    // succeeds.
    EXPECT_EQ(ended, 2);
    // Clears the hooks before the test returns, because they refer to its local variables and a
    // later wait would call them after those are gone.
    db::SetWaitHooks({});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// Adds nothing to the fixture; it gives the tests of damaged and odd data folders a suite name of
// their own.
class DataFolderFaults : public QuellmarTest {};

TEST_F(DataFolderFaults, MissingDamagedOrAbsentFilesAreNamedInTheMessage) {
    // The last two texts must both appear in the message: what is wrong, and which file or folder
    // it concerns. A message that gave only one would leave the user guessing.
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> damage;
        const char* fragment;
        const char* file;
    } cases[] = {
        {"missing file", [](const QString& f) { QFile::remove(QDir(f).filePath(QStringLiteral("BILLING.db"))); },
         "is missing", "BILLING.db"},
        {"corrupt file",
         [](const QString& f) {
             QFile file(QDir(f).filePath(QStringLiteral("MEDICARE.db")));
             file.open(QIODevice::WriteOnly | QIODevice::Truncate);
             // Two pages' worth of one letter: the size is plausible, but the start is not that of
             // an SQLite file, so a check of the size alone would not notice.
             file.write(QByteArray(8192, 'x'));
         },
         "cannot be read", "MEDICARE.db"},
        {"corrupt main file",
         [](const QString& f) {
             QFile file(QDir(f).filePath(QStringLiteral("STATION.db")));
             file.open(QIODevice::WriteOnly | QIODevice::Truncate);
             file.write(QByteArray(8192, 'y'));
         },
         "cannot be read", "STATION.db"},
        {"no folder", [](const QString& f) { QDir(f).removeRecursively(); }, "does not exist", "hospital"},
        {"empty file",
         [](const QString& f) { QFile(QDir(f).filePath(QStringLiteral("PATIENT_DATA.db"))).resize(0); },
         "is empty", "PATIENT_DATA.db"},
        {"empty main file", [](const QString& f) { QFile(QDir(f).filePath(QStringLiteral("STATION.db"))).resize(0); },
         "is empty", "STATION.db"},
        // Root writes through file permissions, so the write probe's answer stands in for a read-only disk.
        {"read-only file",
         [](const QString&) {
             // Answers no for this one file and yes for the rest, so the message has to name the
             // right one.
             db::embedded::SetWriteProbe([](const QString& p) { return !p.endsWith(QStringLiteral("LABORATORY.db")); });
         },
         "cannot be read and written", "LABORATORY.db"},
        {"read-only folder",
         [](const QString& f) {
             // Refuses the folder itself while its files remain writable. The path is captured by
             // value because the probe is called after this function has returned.
             db::embedded::SetWriteProbe([f](const QString& p) { return QFileInfo(p) != QFileInfo(f); });
         },
         "folder", "cannot be written by this user"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so one kind of damage cannot hide or cause another.
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("hospital"));
        QDir().mkpath(folder);
        // Copies the complete set of sound files first, so that the damage done next is the only
        // thing wrong.
        for (const auto& f : db::embedded::Files())
            QFile::copy(QDir(TemplateFolder()).filePath(f.file), QDir(folder).filePath(f.file));
        c.damage(folder);
        try {
            db::Connection::OpenEmbedded(folder);
            ADD_FAILURE() << c.name;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.fragment))) << c.name << ": " << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.file))) << c.name << ": " << e.Description().toStdString();
        }
        // Takes the probe out again after each case, also for those that did not set it; left in
        // place it would refuse the next case for the wrong reason.
        db::embedded::SetWriteProbe(nullptr);
    }
}

// A super-journal left by a commit that a crash interrupted is removed when the station opens the database; one a
// journal still names, or one another workstation's commit may be writing this moment, stays.
TEST_F(DataFolderFaults, StaleSuperJournalsAreRemovedWhenTheDatabaseOpens) {
    const QDir dir(DataFolder());
    // Writes a file of the given content and sets its age, which is one of the things the clean-up
    // goes by.
    const auto make = [&](const QString& name, int ageSeconds, const QByteArray& content) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        // The content has to reach the file before its time is set, since a buffered write at
        // closing would set the time to now again.
        f.flush();
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    };
    // A super-journal lists the journals of its commit, each name ended by a zero byte. The one
    // named here is not created by this test.
    const QByteArray children = dir.filePath(QStringLiteral("PATIENT_DATA.db-journal")).toUtf8() + '\0';
    // Three candidates with the same content. The first is an hour old and nothing refers to it,
    // so it goes. The second is as old but is named by the journal made below, and the third is
    // five seconds old; both of these must stay.
    make(QStringLiteral("STATION.db-mj1A2B3C9D4"), 3600, children);
    make(QStringLiteral("STATION.db-mj5E6F709A1"), 3600, children);
    make(QStringLiteral("STATION.db-mj0C0D0E9F2"), 5, children);
    // A hot journal of another file of the folder, naming the second one at its end.
    make(QStringLiteral("ARCHIVE.db-journal"), 3600,
         QByteArray(512, '\0') + dir.filePath(QStringLiteral("STATION.db-mj5E6F709A1")).toUtf8());
    auto connection = db::Connection::OpenEmbedded(DataFolder());
    EXPECT_FALSE(dir.exists(QStringLiteral("STATION.db-mj1A2B3C9D4")));
    EXPECT_TRUE(dir.exists(QStringLiteral("STATION.db-mj5E6F709A1")));
    EXPECT_TRUE(dir.exists(QStringLiteral("STATION.db-mj0C0D0E9F2")));
    // The database still opens and reads after the clean-up, so nothing it needed was taken away.
    EXPECT_EQ(connection->Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseSetup")).Fields(0).Int() > 0, true);
}

TEST_F(DataFolderFaults, WriteProbeFindsAFolderThatTakesNoFiles) {
    // The real probe, where permissions bind (not as root): a folder without write permission is found at once.
    if (geteuid() == 0) GTEST_SKIP() << "root writes through permissions; the injected cases above stand in";
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    QDir().mkpath(folder);
    for (const auto& f : db::embedded::Files())
        QFile::copy(QDir(TemplateFolder()).filePath(f.file), QDir(folder).filePath(f.file));
    // Passes before the permission is taken away, so the refusal after it can only come from that
    // change.
    EXPECT_TRUE(db::embedded::ProblemWith(folder).isEmpty());
    // The folder can still be read and entered, but no file can be created in it, so only an
    // attempt to write finds the fault.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(db::embedded::ProblemWith(folder).contains(QStringLiteral("cannot be written")));
    // Gives the write permission back, without which the temporary directory could not delete its
    // contents at the end.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DataFolderFaults, SoundFolderPassesTheRealProbe) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    QDir().mkpath(folder);
    for (const auto& f : db::embedded::Files())
        QFile::copy(QDir(TemplateFolder()).filePath(f.file), QDir(folder).filePath(f.file));
    // No probe is injected here, so this goes through the real attempt to write; an empty text
    // means no problem was found.
    EXPECT_EQ(db::embedded::ProblemWith(folder), QString());
    // Hidden files are counted too, so a probe file left behind under a dotted name would also
    // show.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), static_cast<int>(db::embedded::Files().size()))
        << "the probe leaves no file behind";
}

TEST(DemoDatabase, IsBuiltOnceAndRenewedWhenTheScriptsChange) {
    components::RegisterAll();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    db::embedded::EnsureDemo(folder);
    // The fingerprint stored in the built folder equals the one computed now, which is how a later
    // start can tell that the folder is up to date.
    EXPECT_EQ(db::embedded::BuiltFingerprint(folder), db::embedded::Fingerprint());
    // Work done in the demo survives a restart.
    {
        // The connection lives only within its block, so the files are closed again before
        // EnsureDemo looks at the folder.
        auto c = db::Connection::OpenEmbedded(folder);
        c->Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate) VALUES ('KEEP', GETDATE())"));
    }
    db::embedded::EnsureDemo(folder);
    {
        auto c = db::Connection::OpenEmbedded(folder);
        // The row is still there after the second EnsureDemo: with equal fingerprints the folder
        // is left as it is and not built afresh.
        EXPECT_EQ(c->Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum='KEEP'")).Fields(0).Int(), 1);
        // Overwrites the stored fingerprint, which makes the folder look as if it had been built
        // from other scripts.
        c->Execute(QStringLiteral("UPDATE main.catalogue_info SET value = 'old' WHERE [key] = 'fingerprint'"));
    }
    // Built from other scripts: rebuilt, the old folder kept beside it.
    db::embedded::EnsureDemo(folder);
    EXPECT_EQ(db::embedded::BuiltFingerprint(folder), db::embedded::Fingerprint());
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("hospital.old-*")}, QDir::Dirs);
    // Exactly one: the second EnsureDemo, which found nothing to renew, set no folder aside, and
    // the third set aside one.
    EXPECT_EQ(kept.size(), 1);
}

} // namespace

// A list shows a value as the variant writes it: whole quantities, fractions, large and negative numbers alike.
TEST(ValueText, NumbersReadAsTheVariantWritesThem) {
    // The expected text is the variant's own, so the two have to agree value by value. The samples
    // sit where formatting tends to differ: negative zero, sums with rounding error such as 0.1 +
    // 0.2, very small numbers, and whole numbers around 100000 and a million.
    for (const QVariant& v :
         {QVariant(0.0), QVariant(-0.0), QVariant(5.0), QVariant(-12.0), QVariant(99999.0), QVariant(100000.0),
          QVariant(123456.0), QVariant(1e6), QVariant(2.5), QVariant(0.1 + 0.2), QVariant(-0.5), QVariant(1e-5),
          QVariant(qlonglong(0)), QVariant(qlonglong(-42)), QVariant(qlonglong(1234567890123)), QVariant(7),
          QVariant(QStringLiteral("10")), QVariant(true)})
        EXPECT_EQ(db::VariantText(v), v.toString()) << qPrintable(v.toString());
    EXPECT_TRUE(db::VariantText(QVariant()).isEmpty());
}

// A batch of procedure calls sent as one statement gives each call's answer, in order: opened whole, or read in
// place row by row with the answer's place; a call that fails fails the batch.
TEST_F(ConnectionTest, ABatchOfCallsGivesEachAnswerInOrder) {
    const QString batch = QStringLiteral("EXEC STATION..XrayExams; EXEC STATION..OtherExams; EXEC STATION..NeuroExams");
    const std::vector<db::Recordset> answers = Db().OpenResults(batch);
    // The three answers are used by index below, so the test stops here if the number is wrong.
    ASSERT_EQ(answers.size(), 3u);
    const QString singles[] = {QStringLiteral("STATION..XrayExams"), QStringLiteral("STATION..OtherExams"),
                               QStringLiteral("STATION..NeuroExams")};
    // Gathers the rows of each answer under its place, with a row's cells joined into one text to
    // make comparing simple.
    std::vector<QStringList> read(3);
    // The function is given the answer's place in the batch, counted from 0, along with the row.
    // ReadResults itself returns how many answers there were.
    const int answered = Db().ReadResults(batch, {}, [&](int a, const db::RowTexts& row) {
        ASSERT_GE(a, 0);
        ASSERT_LT(a, 3);
        QStringList cells;
        // The number of columns comes from the answer opened before, so both ways of reading must
        // agree on the shape of each answer.
        for (int c = 0; c < answers[static_cast<size_t>(a)].FieldCount(); ++c)
            cells << (row.Text(c).isNull() ? QStringLiteral("<null>") : QString::fromUtf8(row.Text(c)));
        read[static_cast<size_t>(a)] << cells.join(u'|');
    });
    EXPECT_EQ(answered, 3);
    for (size_t a = 0; a < 3; ++a) {
        // Running each procedure alone gives the reference that both ways of reading the batch are
        // measured against.
        db::Recordset own = Db().Open(singles[a]);
        EXPECT_EQ(answers[a].FieldNames(), own.FieldNames()) << a;
        QStringList expected;
        for (; !own.Eof(); own.MoveNext()) {
            QStringList cells;
            // Nulls are written as a visible mark, here as in the batch read, so a null and an
            // empty text do not pass for each other.
            for (int c = 0; c < own.FieldCount(); ++c)
                cells << (own.Fields(c).IsNull() ? QStringLiteral("<null>") : own.Fields(c).Text());
            expected << cells.join(u'|');
        }
        // An empty reference would match an empty answer and prove nothing, so each procedure has
        // to return rows.
        EXPECT_FALSE(expected.isEmpty()) << a;
        EXPECT_EQ(read[a], expected) << a;
        EXPECT_EQ(answers[a].RecordCount(), expected.size()) << a;
    }
    // The first call is valid and only the second is unknown. The error must still reach the
    // caller; the first answer is not handed back as if the batch had worked.
    EXPECT_THROW(Db().OpenResults(QStringLiteral("EXEC STATION..XrayExams; EXEC STATION..NoSuchExams")), db::Error);
    EXPECT_THROW(Db().ReadResults(QStringLiteral("EXEC STATION..XrayExams; EXEC STATION..NoSuchExams"), {},
                                  [](int, const db::RowTexts&) {}),
                 db::Error);
}

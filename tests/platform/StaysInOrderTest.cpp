// The embedded hospital keeps each admission's moves and the end of its stay in time order, whoever writes them: a
// statement of its own (no window, no save's check) that would date a move or a discharge out of order fails, and
// the stays the census reads stay as they were. The server's move trigger is tried from its script as far as the
// embedded engine can run it.
#include "QuellmarTest.h"
#include "platform/text/ZoneFree.h"

#include <QFile>
#include <QRegularExpression>
#include <tuple>

namespace {

const QString kPatient = QStringLiteral("2612001");

QDateTime At(int hour, int minute, int second = 0, int ms = 0) {
    return text::ZoneFree(QDate(2026, 12, 12), QTime(hour, minute, second, ms));
}
QDateTime OnDay(int day, int hour, int minute, int second = 0) {
    return text::ZoneFree(QDate(2026, 12, day), QTime(hour, minute, second));
}

class StaysInOrder : public QuellmarTest {
protected:
    // Admitting moved him ICU-01 -> ICU-15 at 10:00 and ICU-15 -> 201 at 11:00; he is still admitted.
    void SetUp() override {
        QuellmarTest::SetUp();
        Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, "
                                    "TransferDate, RoomRate, RoomIn, UserID) VALUES (?, 'ICU-01', 'ICU-15', ?, 6500, "
                                    "'0', 'N1001')"),
                     {kPatient, At(10, 0)});
        Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, "
                                    "TransferDate, RoomRate, RoomIn, UserID) VALUES (?, 'ICU-15', '201', ?, 3800, "
                                    "'0', 'N1001')"),
                     {kPatient, At(11, 0)});
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '201' WHERE IDNum = ?"), {kPatient});
    }

    // The database's refusal of the statement, or the empty text when it was stored.
    QString Refusal(const QString& sql, const db::Params& params) {
        try {
            Db().Execute(sql, params);
        } catch (const db::Error& e) {
            return e.Description();
        }
        return QString();
    }
    QString MoveTimeTo(const QVariant& value, const QString& toRoom) {
        return Refusal(QStringLiteral("UPDATE PATIENT_DATA..tbAdmRoomTransfer SET TransferDate = ? "
                                      "WHERE IDNum = ? AND ToRoomID = ?"),
                       {value, kPatient, toRoom});
    }
    QStringList Moves() {
        QStringList moves;
        db::Recordset rs = Db().Open(QStringLiteral("SELECT ToRoomID, TransferDate FROM "
                                                          "PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = ? "
                                                          "ORDER BY TransferDate"),
                                           {kPatient});
        for (; !rs.Eof(); rs.MoveNext())
            moves << rs.Fields(QStringLiteral("ToRoomID")).Text() + u'@' + rs.Fields(QStringLiteral("TransferDate")).Text();
        return moves;
    }
    // The stays the census counts him by: one open, in the room he lies in.
    QString OpenStay() {
        return Scalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..vwRoomStays WHERE IDNum = ? AND StayEnd IS NULL"),
                      {kPatient})
            .toString();
    }
};

const QString kOutOfOrder = QStringLiteral("Invalid transfer time: another room transfer of this patient is recorded");
const QString kUnreadable = QStringLiteral("Conversion failed when converting date and/or time from character string.");
const QString kDischargeBeforeMove =
    QStringLiteral("Invalid discharge date: this patient has a room transfer recorded at the same time or later.");

// A move's time rewritten keeps its place among the others: before or at the other move, or past it, is refused and
// leaves the moves as they were; within its place it is stored.
TEST_F(StaysInOrder, AMovesTimeRewrittenKeepsItsPlace) {
    struct Case {
        const char* name;
        const char* toRoom;
        QDateTime at;
        bool stored;
    };
    const Case cases[] = {
        {"the last move to before the one before it", "201", At(9, 0), false},
        {"the last move to the second of the one before it", "201", At(10, 0), false},
        {"the last move into the second of the one before it", "201", At(10, 0, 0, 500), false},
        {"the first move past the last", "ICU-15", At(11, 30), false},
        {"the first move to the second of the last", "ICU-15", At(11, 0), false},
        {"the last move a little earlier, still after the first", "201", At(10, 30), true},
        {"the first move earlier", "ICU-15", At(9, 30), true},
        {"the last move later", "201", At(12, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = Moves();
        const QString refusal = MoveTimeTo(c.at, QString::fromLatin1(c.toRoom));
        if (c.stored) {
            EXPECT_EQ(refusal, QString());
            ASSERT_EQ(Moves().size(), 2);
            EXPECT_EQ(Moves().constLast().section(u'@', 0, 0), QStringLiteral("201")) << "the moves keep their order";
            // Put back for the next case.
            EXPECT_EQ(MoveTimeTo(c.toRoom == QLatin1String("201") ? At(11, 0) : At(10, 0), QString::fromLatin1(c.toRoom)),
                      QString());
        } else {
            EXPECT_TRUE(refusal.contains(kOutOfOrder)) << refusal.toStdString();
            EXPECT_EQ(Moves(), before);
        }
        EXPECT_EQ(OpenStay(), QStringLiteral("201"));
    }
}

// A move given to another admission comes after all of that one's moves.
TEST_F(StaysInOrder, AMoveGivenToAnotherAdmissionComesAfterItsMoves) {
    Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, TransferDate) "
                                "VALUES ('2612002', 'ICU-02', '305', ?)"),
                 {At(10, 30)});
    EXPECT_TRUE(Refusal(QStringLiteral("UPDATE PATIENT_DATA..tbAdmRoomTransfer SET IDNum = ? WHERE IDNum = '2612002'"),
                        {kPatient})
                    .contains(kOutOfOrder));
    EXPECT_EQ(Moves().size(), 2);
    EXPECT_EQ(Refusal(QStringLiteral("UPDATE PATIENT_DATA..tbAdmRoomTransfer SET IDNum = ?, TransferDate = ? "
                                     "WHERE IDNum = '2612002'"),
                      {kPatient, At(11, 30)}),
              QString());
    EXPECT_EQ(Moves().size(), 3);
}

// A move's time the datetime cannot read is refused, written new or over a stored one, as the server refuses it;
// it is not kept as a move without a place in the order.
TEST_F(StaysInOrder, AMoveTimeThatIsNoDateIsRefused) {
    for (const QString& text : {QStringLiteral("soon"), QStringLiteral("12/12/2026 10:30"), QStringLiteral(" "),
                                QStringLiteral("10:30:00"), QStringLiteral("2026-12-12 soon")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(MoveTimeTo(text, QStringLiteral("201")), kUnreadable);
        EXPECT_EQ(Refusal(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, "
                                         "TransferDate) VALUES (?, '201', '305', ?)"),
                          {kPatient, text}),
                  kUnreadable);
        EXPECT_EQ(Moves().size(), 2);
    }
    // The stored form is read.
    EXPECT_EQ(MoveTimeTo(QStringLiteral("2026-12-12 11:30:00.000"), QStringLiteral("201")), QString());
}

// A discharge or a death dated at or before the last move, to the second, is refused; one second later is stored.
TEST_F(StaysInOrder, TheStayEndsAfterTheLastMove) {
    const auto discharge = [&](const QVariant& at, const char* result) {
        return Refusal(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, ResultID = ? WHERE IDNum = ?"),
                       {at, QString::fromLatin1(result), kPatient});
    };
    const auto dischargedAt = [&] {
        return Scalar(QStringLiteral("SELECT ISNULL(DcrDate, '') FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                      {kPatient})
            .toString();
    };
    for (const char* result : {"2", "4"}) {
        SCOPED_TRACE(result);
        for (const QDateTime& at : {At(9, 0), At(10, 30), At(11, 0), At(11, 0, 0, 400)}) {
            SCOPED_TRACE(at.toString(Qt::ISODateWithMs).toStdString());
            EXPECT_EQ(discharge(at, result), kDischargeBeforeMove);
            EXPECT_EQ(dischargedAt(), QString());
            EXPECT_EQ(OpenStay(), QStringLiteral("201"));
        }
        EXPECT_EQ(discharge(QStringLiteral("after lunch"), result), kUnreadable);
        EXPECT_EQ(discharge(At(11, 0, 1), result), QString());
        EXPECT_EQ(OpenStay(), QString());
        // Taken back, as admitting does for a discharge entered in error.
        EXPECT_EQ(Refusal(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL WHERE IDNum = ?"),
                          {kPatient}),
                  QString());
    }
}

// Another writer's statement on the admissions or the moves (admitting's, IT's) that would put a stay out of order:
// before it is refused, in words that name what is out of order, and the admissions and moves stay as they were;
// the statement next to it, in order, is stored.
struct OrderCase {
    const char* name;
    const char* prepare; // a statement run first, in order, or empty
    QVariantList prepareParams;
    const char* sql;
    QVariantList params;
    const char* refusal; // empty: stored
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

const char* const kInsertMove = "INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, TransferDate, "
                                "RoomRate, RoomIn, UserID) VALUES (?, 'ICU-01', '305', ?, 3800, '0', 'ADM01')";
const char* const kInsertTwoMoves =
    "INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, TransferDate, RoomRate, RoomIn, UserID) "
    "VALUES (?, '201', '305', ?, 3800, '0', 'ADM01'), (?, '305', '306', ?, 3800, '0', 'ADM01')";
const char* const kMoveBeforeTheLast =
    "Invalid transfer time: this patient has a room transfer recorded at the same time or later.";
const char* const kRedateMove = "UPDATE PATIENT_DATA..tbAdmRoomTransfer SET TransferDate = ? WHERE IDNum = ? AND ToRoomID = ?";
const char* const kDischarge = "UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, ResultID = '2' WHERE IDNum = ?";
const char* const kReadmit = "UPDATE PATIENT_DATA..tbPatient SET AdmDate = ? WHERE IDNum = ?";
const char* const kMoveAfterDischarge =
    "Invalid transfer time: this patient's discharge is recorded at the same time or earlier.";
const char* const kMoveBeforeAdmission = "Invalid transfer time: this patient's admission is recorded later.";
const char* const kMoveWithoutTime = "Invalid transfer time: a room transfer must have its date and time.";
const char* const kDischargeBeforeAdmission = "Invalid discharge date: this patient's admission is recorded later.";
const char* const kDischargeNotStored = "Invalid discharge date: the discharge time must be written as yyyy-mm-dd "
                                        "hh:mm:ss.fff, without a T or a time zone.";
const char* const kAdmissionAfterMove = "Invalid admission date: this patient has a room transfer recorded earlier.";
const char* const kAdmissionAfterDischarge = "Invalid admission date: this patient's discharge is recorded earlier.";

// 2612001 was admitted on the 9th at 09:30 and moved at 10:00 and 11:00 on the 12th; 2612004, admitted on the 11th at
// 09:30, was never moved.
const QString kUnmoved = QStringLiteral("2612004");

class StaysStayInOrder : public StaysInOrder, public testing::WithParamInterface<OrderCase> {
protected:
    // What the census reads of both admissions: their admission, their discharge and their moves.
    QStringList Stays() {
        QStringList stays;
        for (const QString& id : {kPatient, kUnmoved}) {
            db::Recordset rs = Db().Open(QStringLiteral("SELECT ISNULL(AdmDate, '') AS A, ISNULL(DcrDate, '') AS D "
                                                        "FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                                         {id});
            stays << id + u' ' + rs.Fields(QStringLiteral("A")).Text() + u' ' + rs.Fields(QStringLiteral("D")).Text();
            db::Recordset moves = Db().Open(QStringLiteral("SELECT ToRoomID, ISNULL(TransferDate, '') AS T FROM "
                                                           "PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = ? "
                                                           "ORDER BY ToRoomID"),
                                            {id});
            for (; !moves.Eof(); moves.MoveNext())
                stays << moves.Fields(QStringLiteral("ToRoomID")).Text() + u'@' + moves.Fields(QStringLiteral("T")).Text();
        }
        return stays;
    }
};

TEST_P(StaysStayInOrder, AnotherWritersStatementKeepsTheStayInOrder) {
    const OrderCase& c = GetParam();
    ASSERT_EQ(Scalar(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {kPatient})
                  .toDateTime(),
              OnDay(9, 9, 30));
    ASSERT_EQ(Scalar(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {kUnmoved})
                  .toDateTime(),
              OnDay(11, 9, 30));
    if (*c.prepare) ASSERT_EQ(Refusal(QString::fromLatin1(c.prepare), c.prepareParams), QString());
    const QStringList before = Stays();
    const QString refusal = Refusal(QString::fromLatin1(c.sql), c.params);
    EXPECT_EQ(refusal, QString::fromLatin1(c.refusal));
    if (*c.refusal) EXPECT_EQ(Stays(), before);
    else EXPECT_NE(Stays(), before);
}

const QVariantList kDischargedAtNoon = {At(12, 0), kPatient};

INSTANTIATE_TEST_SUITE_P(
    Writers, StaysStayInOrder,
    testing::Values(
        // A move after the discharge, or onto its second.
        OrderCase{"MoveInsertedAfterTheDischarge", kDischarge, kDischargedAtNoon, kInsertMove, {kPatient, At(13, 0)},
                  kMoveAfterDischarge},
        OrderCase{"MoveInsertedAtTheDischargesSecond", kDischarge, kDischargedAtNoon, kInsertMove,
                  {kPatient, At(12, 0, 0, 500)}, kMoveAfterDischarge},
        OrderCase{"MoveInsertedBeforeTheDischarge", kDischarge, kDischargedAtNoon, kInsertMove,
                  {kPatient, At(11, 30)}, ""},
        OrderCase{"MoveRedatedPastTheDischarge", kDischarge, kDischargedAtNoon, kRedateMove,
                  {At(12, 30), kPatient, QStringLiteral("201")}, kMoveAfterDischarge},
        OrderCase{"MoveRedatedOntoTheDischarge", kDischarge, kDischargedAtNoon, kRedateMove,
                  {At(12, 0), kPatient, QStringLiteral("201")}, kMoveAfterDischarge},
        OrderCase{"MoveRedatedJustBeforeTheDischarge", kDischarge, kDischargedAtNoon, kRedateMove,
                  {At(11, 59, 59), kPatient, QStringLiteral("201")}, ""},
        // A move or a discharge before the admission, an admission after a move or the discharge.
        OrderCase{"MoveInsertedBeforeTheAdmission", "", {}, kInsertMove, {kUnmoved, OnDay(11, 9, 29, 59)},
                  kMoveBeforeAdmission},
        OrderCase{"MoveInsertedAtTheAdmissionsSecond", "", {}, kInsertMove, {kUnmoved, OnDay(11, 9, 30)}, ""},
        OrderCase{"MoveRedatedBeforeTheAdmission", "", {}, kRedateMove,
                  {OnDay(9, 9, 0), kPatient, QStringLiteral("ICU-15")}, kMoveBeforeAdmission},
        OrderCase{"DischargeBeforeTheAdmission", "", {}, kDischarge, {OnDay(11, 9, 29, 59), kUnmoved},
                  kDischargeBeforeAdmission},
        OrderCase{"DischargeAtTheAdmissionsSecond", "", {}, kDischarge, {OnDay(11, 9, 30), kUnmoved}, ""},
        OrderCase{"AdmissionRedatedAfterAMove", "", {}, kReadmit, {At(10, 30), kPatient}, kAdmissionAfterMove},
        OrderCase{"AdmissionRedatedOntoTheFirstMove", "", {}, kReadmit, {At(10, 0), kPatient}, ""},
        OrderCase{"AdmissionRedatedAfterTheDischarge", kDischarge, {At(9, 0), kUnmoved}, kReadmit,
                  {At(9, 10), kUnmoved}, kAdmissionAfterDischarge},
        OrderCase{"AdmissionRedatedEarlier", kDischarge, {At(9, 0), kUnmoved}, kReadmit, {OnDay(10, 8, 0), kUnmoved},
                  ""},
        // Two moves in one INSERT are judged row by row in the order written (SQLite's triggers see no statement):
        // in time order they are kept; the later written first is refused, where the server judges them together.
        OrderCase{"TwoMovesInOneInsertInTimeOrder", "", {}, kInsertTwoMoves, {kPatient, At(11, 30), kPatient, At(11, 45)},
                  ""},
        OrderCase{"TwoMovesInOneInsertTheLaterFirst", "", {}, kInsertTwoMoves,
                  {kPatient, At(11, 45), kPatient, At(11, 30)}, kMoveBeforeTheLast},
        // A move with no time, new or over a stored one.
        OrderCase{"MoveInsertedWithoutATime", "", {}, kInsertMove, {kPatient, QVariant(QMetaType(QMetaType::QDateTime))},
                  kMoveWithoutTime},
        OrderCase{"MoveTimeErased", "", {}, kRedateMove,
                  {QVariant(QMetaType(QMetaType::QDateTime)), kPatient, QStringLiteral("201")}, kMoveWithoutTime},
        // A discharge time in another text form than the stored one.
        OrderCase{"DischargeWrittenWithAT", "", {}, kDischarge, {QStringLiteral("2026-12-12T12:00:00"), kPatient},
                  kDischargeNotStored},
        OrderCase{"DischargeWrittenWithAnOffset", "", {}, kDischarge,
                  {QStringLiteral("2026-12-12 12:00:00+08:00"), kPatient}, kDischargeNotStored},
        OrderCase{"DischargeWrittenInUniversalTime", "", {}, kDischarge,
                  {QStringLiteral("2026-12-12 12:00:00Z"), kPatient}, kDischargeNotStored},
        OrderCase{"DischargeWrittenInTheStoredForm", "", {}, kDischarge,
                  {QStringLiteral("2026-12-12 12:00:00.000"), kPatient}, ""},
        OrderCase{"DischargeWrittenToTheMinute", "", {}, kDischarge, {QStringLiteral("2026-12-12 12:00"), kPatient},
                  kDischargeNotStored},
        OrderCase{"DischargeWrittenToTheSecond", "", {}, kDischarge, {QStringLiteral("2026-12-12 12:00:00"), kPatient},
                  kDischargeNotStored}),
    [](const auto& info) { return std::string(info.param.name); });

// The moves one INSERT wrote are on file once it ends: a move written by a statement of its own after them, dated at
// or before the last of them, is refused whoever wrote either (the station through its connection, another program
// straight into the file through its own) and the moves stay as they were; one after them all is kept.
TEST_F(StaysInOrder, AMoveWrittenAfterAnInsertOfSeveralComesAfterThemAll) {
    const std::unique_ptr<db::Connection> other = db::Connection::OpenEmbedded(DataFolder());
    // The refusal of the statement, T-SQL through the station's connection or SQLite's own through the other's.
    const auto write = [&](bool station, const char* sql, const db::Params& params) {
        try {
            if (station)
                Db().Execute(QString::fromLatin1(sql), params);
            else
                other->Inspect(QString::fromLatin1(sql).replace(QLatin1String(".."), QLatin1String(".")), params);
        } catch (const db::Error& e) {
            return e.Description();
        }
        return QString();
    };
    const auto moves = [&](const QString& id) {
        return Db()
            .Inspect(QStringLiteral("SELECT group_concat(TransferDate, '|') FROM (SELECT TransferDate FROM "
                                    "PATIENT_DATA.tbAdmRoomTransfer WHERE IDNum = ? ORDER BY rowid)"),
                     {id})
            .Fields(0)
            .Text();
    };
    const char* const several =
        "INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, TransferDate) "
        "VALUES (?, 'ICU-01', '201', ?), (?, '201', '305', ?)";
    const char* const one = "INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, TransferDate) "
                            "VALUES (?, '305', '306', ?)";
    const std::pair<QDateTime, bool> ones[] = {
        {At(11, 40), false},         // between them
        {At(11, 45, 0, 500), false}, // at the later one's second
        {At(11, 29, 59), false},     // before both
        {At(11, 45, 1), true},       // after them all
    };
    int admissions = 0;
    for (const bool severalByStation : {true, false})
        for (const bool oneByStation : {true, false})
            for (const auto& [at, kept] : ones) {
                SCOPED_TRACE(std::string(severalByStation ? "the station's INSERT, " : "another program's INSERT, ") +
                             (oneByStation ? "the station's move " : "another program's move ") +
                             at.toString(Qt::ISODateWithMs).toStdString());
                const QString id = QStringLiteral("2698%1").arg(++admissions, 3, 10, QLatin1Char('0'));
                ASSERT_EQ(write(severalByStation, several, {id, At(11, 30), id, At(11, 45)}), QString());
                const QString before = moves(id);
                EXPECT_EQ(write(oneByStation, one, {id, at}),
                          kept ? QString() : QString::fromLatin1(kMoveBeforeTheLast));
                if (!kept) {
                    EXPECT_EQ(moves(id), before);
                } else {
                    EXPECT_EQ(moves(id).count(u'|'), 2);
                }
            }
}

// Every statement that writes a time of a stay, each on its own admission: the station's INSERT and UPDATE (T-SQL,
// through its own connection) and another writer's REPLACE and upsert (SQLite's own statements, straight into the
// file, as a tool of admitting's may write them; the station never sends them).
struct StayWriter {
    const char* name;
    // The patient row is written anew (the stay's moves are on file, its row is not), or over the stored one.
    bool newRow;
    // Sent through the station's own connection (T-SQL), or SQLite's own statement straight into the file.
    bool station;
    // The statement names the admission after the times it writes (an UPDATE's WHERE), or before them.
    bool admissionLast;
    // Writes the admission's row with its admission and discharge.
    const char* row;
    // Writes a move of the admission (a new move to 305, or the move to 201 re-dated).
    const char* move;

    // The database's refusal of the statement, or the empty text when it was stored.
    QString Write(db::Connection& c, const char* sql, const QString& id, db::Params times) const {
        admissionLast ? times.append(id) : times.prepend(id);
        try {
            if (station) c.Execute(QString::fromLatin1(sql), times);
            else c.Inspect(QString::fromLatin1(sql), times);
        } catch (const db::Error& e) {
            return e.Description();
        }
        return QString();
    }
};

void PrintTo(const StayWriter& w, std::ostream* os) { *os << w.name; }

const StayWriter kStayWriters[] = {
    {"Insert", true, true, false,
     "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES (?, '00100001', ?, ?, '201')",
     "INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, TransferDate, RoomRate, RoomIn, UserID) "
     "VALUES (?, '201', '305', ?, 3800, '0', 'ADM01')"},
    {"Replace", false, false, false,
     "REPLACE INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES (?, '00100001', ?, ?, '201')",
     "REPLACE INTO PATIENT_DATA.tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, TransferDate, RoomRate, RoomIn, UserID) "
     "VALUES (?, '201', '305', ?, 3800, '0', 'ADM01')"},
    {"Upsert", false, false, false,
     "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES (?, '00100001', ?, ?, '201') "
     "ON CONFLICT (IDNum) DO UPDATE SET AdmDate = excluded.AdmDate, DcrDate = excluded.DcrDate",
     "INSERT INTO PATIENT_DATA.tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, TransferDate, RoomRate, RoomIn, UserID) "
     "VALUES (?, '201', '305', ?, 3800, '0', 'ADM01') ON CONFLICT DO NOTHING"},
    {"Update", false, true, true, "UPDATE PATIENT_DATA..tbPatient SET AdmDate = ?, DcrDate = ? WHERE IDNum = ?",
     "UPDATE PATIENT_DATA..tbAdmRoomTransfer SET TransferDate = ? WHERE ToRoomID = '201' AND IDNum = ?"},
    {"InsertSelect", true, false, false,
     "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) SELECT ?, '00100001', ?, ?, '201'",
     "INSERT INTO PATIENT_DATA.tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, TransferDate, RoomRate, RoomIn, UserID) "
     "SELECT ?, '201', '305', ?, 3800, '0', 'ADM01'"},
    {"UpdateFrom", false, false, true,
     "UPDATE PATIENT_DATA.tbPatient SET AdmDate = V.A, DcrDate = V.D FROM (SELECT ? AS A, ? AS D) V WHERE IDNum = ?",
     "UPDATE PATIENT_DATA.tbAdmRoomTransfer SET TransferDate = V.T FROM (SELECT ? AS T) V "
     "WHERE ToRoomID = '201' AND IDNum = ?"},
};

const QVariant kNoDischarge = QVariant(QMetaType(QMetaType::QDateTime));

// Each case on an admission of its own: admitted on the 9th at 09:30, moved ICU-01 -> ICU-15 on the 12th at 10:00
// and ICU-15 -> 201 at 11:00, still admitted.
class EveryWriterOfAStay : public QuellmarTest, public testing::WithParamInterface<StayWriter> {
protected:
    QString NextStay() {
        const QString id = QStringLiteral("2699%1").arg(++stays_, 3, 10, QLatin1Char('0'));
        for (const auto& [from, to, at] : {std::tuple{"ICU-01", "ICU-15", At(10, 0)}, std::tuple{"ICU-15", "201", At(11, 0)}})
            Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, "
                                        "TransferDate, RoomRate, RoomIn, UserID) VALUES (?, ?, ?, ?, 3800, '0', 'ADM01')"),
                         {id, QString::fromLatin1(from), QString::fromLatin1(to), at});
        if (!GetParam().newRow)
            Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID) "
                                        "VALUES (?, '00100001', ?, '201')"),
                         {id, OnDay(9, 9, 30)});
        return id;
    }
    // The admission's row and moves as stored, as texts.
    QStringList Stay(const QString& id) {
        QStringList stay;
        for (db::Recordset rs = Db().Inspect(
                 QStringLiteral("SELECT 'admitted ' || IFNULL(AdmDate, '-') || ', discharged ' || IFNULL(DcrDate, '-'), "
                                "0, 0 FROM PATIENT_DATA.tbPatient WHERE IDNum = ? UNION ALL SELECT ToRoomID || '@' || "
                                "IFNULL(TransferDate, '-'), 1, rowid FROM PATIENT_DATA.tbAdmRoomTransfer WHERE IDNum = ? "
                                "ORDER BY 2, 3"),
                 {id, id});
             !rs.Eof(); rs.MoveNext())
            stay << rs.Fields(0).Text();
        return stay;
    }

private:
    int stays_ = 0;
};

const char* const kAdmissionNotStored = "Invalid admission date: the admission time must be written as yyyy-mm-dd "
                                        "hh:mm:ss.fff, without a T or a time zone.";
const char* const kMoveNotStored =
    "Invalid transfer time: the transfer time must be written as yyyy-mm-dd hh:mm:ss.fff, without a T or a time zone.";

// Every time of a stay, written in every text form by every statement: a form that is no date is refused as the
// server refuses it, a date in another form than the stored one (the census compares the stored texts) in words that
// name the time; the stay is then as it was. The stored forms are kept as written.
TEST_P(EveryWriterOfAStay, KeepsEveryTimeOfAStayInTheStoredForm) {
    enum Outcome { kKept, kOtherForm, kNoDate };
    struct Form {
        const char* name;
        const char* format; // of the time as QDateTime::toString writes it
        Outcome outcome;
    };
    const Form forms[] = {
        {"with a T", "yyyy-MM-dd'T'HH:mm:ss", kOtherForm},
        {"with a T and milliseconds", "yyyy-MM-dd'T'HH:mm:ss.zzz", kOtherForm},
        {"with an offset", "yyyy-MM-dd HH:mm:ss'+08:00'", kOtherForm},
        {"with a T and an offset", "yyyy-MM-dd'T'HH:mm:ss'-05:00'", kOtherForm},
        {"in universal time", "yyyy-MM-dd HH:mm:ss'Z'", kOtherForm},
        {"no date at all", "'tomorrow'", kNoDate},
        {"a time without its day", "HH:mm:ss", kNoDate},
        {"a date with a word", "yyyy-MM-dd' soon'", kNoDate},
        {"a julian day number", "'2461000.5'", kNoDate},
        {"a unix time", "'1797000000'", kNoDate},
        {"a slashed date", "MM/dd/yyyy HH:mm:ss", kNoDate},
        {"a compact date", "yyyyMMdd HH:mm:ss", kNoDate},
        {"hour 24", "yyyy-MM-dd' 24:00:00.000'", kNoDate},
        {"the 31st of November", "'2026-11-31 09:30:00.000'", kNoDate},
        {"the 30th of February", "'2027-02-30 10:00:00.000'", kNoDate},
        {"a date alone", "yyyy-MM-dd", kOtherForm},
        {"to the minute", "yyyy-MM-dd HH:mm", kOtherForm},
        {"to the second", "yyyy-MM-dd HH:mm:ss", kOtherForm},
        {"to the tenth of a second", "yyyy-MM-dd HH:mm:ss'.0'", kOtherForm},
        {"with a blank after it", "yyyy-MM-dd HH:mm:ss.zzz' '", kOtherForm},
        {"the stored form", "yyyy-MM-dd HH:mm:ss.zzz", kKept},
    };
    enum Time { kAdmission, kDischarge, kMove };
    struct StayTime {
        const char* name;
        Time time;
        QDateTime at; // in order with the stay's other times
        const char* otherForm;
    };
    const StayTime times[] = {
        {"the admission", kAdmission, OnDay(10, 8, 0), kAdmissionNotStored},
        {"the discharge", kDischarge, At(12, 0), kDischargeNotStored},
        {"a move", kMove, At(12, 0), kMoveNotStored},
    };
    const StayWriter& writer = GetParam();
    for (const StayTime& time : times) {
        for (const Form& form : forms) {
            SCOPED_TRACE(std::string(time.name) + ", " + form.name);
            const QString id = NextStay();
            const QStringList before = Stay(id);
            const QString text = time.at.toString(QLatin1String(form.format));
            const QString refusal =
                time.time == kAdmission ? writer.Write(Db(), writer.row, id, {text, kNoDischarge})
                : time.time == kDischarge ? writer.Write(Db(), writer.row, id, {OnDay(9, 9, 30), text})
                                          : writer.Write(Db(), writer.move, id, {text});
            EXPECT_EQ(refusal.toStdString(), form.outcome == kKept        ? std::string()
                                             : form.outcome == kOtherForm ? std::string(time.otherForm)
                                                                          : kUnreadable.toStdString());
            if (form.outcome != kKept) {
                EXPECT_EQ(Stay(id).join(u'|').toStdString(), before.join(u'|').toStdString());
                continue;
            }
            const QStringList stay = Stay(id);
            const QString admitted = text::StoredText(OnDay(9, 9, 30));
            if (time.time == kMove)
                EXPECT_TRUE(stay.contains(QStringLiteral("305@") + text) || stay.contains(QStringLiteral("201@") + text))
                    << stay.join(u'|').toStdString();
            else
                EXPECT_EQ(stay.value(0).toStdString(),
                          (time.time == kAdmission ? QStringLiteral("admitted %1, discharged -").arg(text)
                                                   : QStringLiteral("admitted %1, discharged %2").arg(admitted, text))
                              .toStdString());
        }
    }
}

// A patient row's admission and discharge, and the store's refusal of the row (empty: kept).
struct RowCase {
    const char* name;
    QDateTime admitted;
    QVariant discharged;
    QString refusal;
};

// A patient row written by every statement keeps the order of the moves on file, as the UPDATE does: an admission
// after a move, a discharge at or before the last move, a discharge before the admission are refused and leave the
// stay as it was; the row in order is kept.
TEST_P(EveryWriterOfAStay, KeepsThePatientRowInOrderWithTheMovesOnFile) {
    const RowCase cases[] = {
        {"an admission after the first move", At(10, 30), kNoDischarge, QString::fromLatin1(kAdmissionAfterMove)},
        {"an admission after the last move", At(11, 30), kNoDischarge, QString::fromLatin1(kAdmissionAfterMove)},
        {"a discharge before the last move", OnDay(9, 9, 30), At(10, 30), kDischargeBeforeMove},
        {"a discharge within the last move's second", OnDay(9, 9, 30), At(11, 0, 0, 400), kDischargeBeforeMove},
        {"a discharge before the admission", OnDay(9, 9, 30), OnDay(9, 9, 0),
         QString::fromLatin1(kDischargeBeforeAdmission)},
        {"an admission at the first move's second, a discharge a second after the last", At(10, 0), At(11, 0, 1), {}},
        {"an admission before the moves, still admitted", OnDay(11, 22, 0), kNoDischarge, {}},
    };
    const StayWriter& writer = GetParam();
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = NextStay();
        const QStringList before = Stay(id);
        EXPECT_EQ(writer.Write(Db(), writer.row, id, {c.admitted, c.discharged}).toStdString(), c.refusal.toStdString());
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(Stay(id).join(u'|').toStdString(), before.join(u'|').toStdString());
        } else {
            ASSERT_FALSE(Stay(id).isEmpty());
            EXPECT_TRUE(Stay(id).constFirst().startsWith(QStringLiteral("admitted ") + text::StoredText(c.admitted)))
                << Stay(id).constFirst().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, EveryWriterOfAStay, testing::ValuesIn(kStayWriters),
                         [](const auto& info) { return std::string(info.param.name); });

// A patient row renamed onto an admission's moves on file (admitting's or IT's UPDATE of its number) is held to the
// order of those moves as a row written anew is, through the station's statement and SQLite's own: an admission
// after one of them or a discharge at or before the last is refused and leaves both rows as they were.
TEST_P(EveryWriterOfAStay, KeepsAPatientRowRenamedOntoMovesInOrder) {
    const StayWriter& writer = GetParam();
    if (!writer.newRow) GTEST_SKIP() << "the rename is tried once for each road, on the writers of a new row";
    const RowCase cases[] = {
        {"admitted after the first move", At(10, 30), kNoDischarge, QString::fromLatin1(kAdmissionAfterMove)},
        {"admitted the next day", OnDay(13, 9, 0), kNoDischarge, QString::fromLatin1(kAdmissionAfterMove)},
        {"discharged before the last move", OnDay(9, 9, 30), At(10, 30), kDischargeBeforeMove},
        {"discharged at the last move's second", OnDay(9, 9, 30), At(11, 0, 0, 400), kDischargeBeforeMove},
        {"admitted before the moves, discharged after them", OnDay(9, 9, 30), At(11, 0, 1), {}},
        {"admitted before the moves, still admitted", OnDay(11, 22, 0), kNoDischarge, {}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString moved = NextStay(); // the moves, without their row
        const QString other = moved + u'R';
        Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) "
                                    "VALUES (?, '00100001', ?, ?, '201')"),
                     {other, c.admitted, c.discharged});
        const QString before = Stay(moved).join(u'|') + u'/' + Stay(other).join(u'|');
        // The writer's road; the new number is bound first.
        const StayWriter rename{"",
                                false,
                                writer.station,
                                true,
                                writer.station ? "UPDATE PATIENT_DATA..tbPatient SET IDNum = ? WHERE IDNum = ?"
                                               : "UPDATE PATIENT_DATA.tbPatient SET IDNum = ? WHERE IDNum = ?",
                                ""};
        const QString refusal = rename.Write(Db(), rename.row, other, {moved});
        EXPECT_EQ(refusal.toStdString(), c.refusal.toStdString());
        if (!c.refusal.isEmpty())
            EXPECT_EQ((Stay(moved).join(u'|') + u'/' + Stay(other).join(u'|')).toStdString(), before.toStdString());
        else
            EXPECT_TRUE(Stay(moved).value(0).startsWith(QStringLiteral("admitted ") + text::StoredText(c.admitted)))
                << Stay(moved).join(u'|').toStdString();
    }
}

// The server's move trigger, read from its script: the conditions of its branch for an INSERT are run on the
// embedded engine over stand-ins of the server's tables (the moves on file with the statement's own, and the
// statement's `inserted` rows), so that what the branch lets through is what the stays can hold.
class TheServersMoveTrigger : public QuellmarTest {
protected:
    // The conditions of the trigger's IF EXISTS tests between two marks of its script, joined by OR.
    static QString Refuses(const char* script, const char* from, const char* to) {
        QFile file(TestsPath(
            (QStringLiteral("/../database/server/PATIENT_DATA/") + QLatin1String(script)).toUtf8().constData()));
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QString text = QString::fromUtf8(file.readAll());
        const qsizetype begin = text.indexOf(QLatin1String(from));
        const qsizetype end = text.indexOf(QLatin1String(to), begin);
        if (begin < 0 || end < 0) return {};
        const QString branch = text.mid(begin, end - begin);
        static const QRegularExpression condition(QStringLiteral(R"(\n\s*IF\s+(EXISTS.*?)\n\s*BEGIN\b)"),
                                                  QRegularExpression::DotMatchesEverythingOption);
        QStringList conditions;
        for (auto it = condition.globalMatch(branch); it.hasNext();) conditions << u'(' + it.next().captured(1) + u')';
        return conditions.join(QStringLiteral(" OR "));
    }
    // The conditions of the INSERT branch (the part the trigger runs when nothing was deleted).
    static QString InsertBranchRefuses() {
        return Refuses("trAdmRoomTransferInOrder.sql", "IF NOT EXISTS (SELECT 1 FROM deleted)",
                       "IF NOT (UPDATE(TransferDate)");
    }
};

TEST_F(TheServersMoveTrigger, RefusesAnInsertThatPutsTwoMovesOfAnAdmissionAtOneSecond) {
    const QString refuses = InsertBranchRefuses();
    ASSERT_FALSE(refuses.isEmpty());
    // The server's tables, as the trigger names them (dbo.), in a connection of the test's own.
    const std::unique_ptr<db::Connection> server = db::Connection::OpenEmbedded(DataFolder());
    server->Inspect(QStringLiteral("CREATE TEMP TABLE tbAdmRoomTransfer (IDNum TEXT, ToRoomID TEXT, TransferDate TEXT)"));
    server->Inspect(QStringLiteral("CREATE TEMP TABLE inserted (IDNum TEXT, ToRoomID TEXT, TransferDate TEXT)"));
    const QString check = QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END")
                              .arg(QString(refuses).replace(QLatin1String("dbo."), QLatin1String("temp.")));
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QDateTime>> inserted; // admission and time of each move of the INSERT
        bool refused;
    };
    const Case cases[] = {
        {"one move after the last", {{"2612001", At(11, 30)}}, false},
        {"two moves after the last, a second apart", {{"2612001", At(11, 30)}, {"2612001", At(11, 30, 1)}}, false},
        {"two moves at one second", {{"2612001", At(11, 30)}, {"2612001", At(11, 30)}}, true},
        {"two moves within one second", {{"2612001", At(11, 30, 0, 100)}, {"2612001", At(11, 30, 0, 900)}}, true},
        {"the first two moves of an admission at one second", {{"2612002", At(9, 0)}, {"2612002", At(9, 0)}}, true},
        {"two admissions' moves at one second", {{"2612001", At(11, 30)}, {"2612002", At(11, 30)}}, false},
        {"one move at the last one's second", {{"2612001", At(11, 0, 0, 500)}}, true},
        {"one move before the last", {{"2612001", At(10, 30)}}, true},
        {"two moves, one of them before the last", {{"2612001", At(10, 30)}, {"2612001", At(12, 0)}}, true},
        // The statement's moves are a set: the order they are written in is not the order they took effect.
        {"two moves after the last, the later written first",
         {{"2612001", At(11, 45)}, {"2612001", At(11, 30)}},
         false},
        {"three moves after the last, in no order",
         {{"2612001", At(12, 0)}, {"2612001", At(11, 30)}, {"2612001", At(11, 45)}},
         false},
        {"two admissions' moves, each admission's later first",
         {{"2612001", At(11, 45)}, {"2612002", At(9, 30)}, {"2612001", At(11, 30)}, {"2612002", At(9, 0)}},
         false},
        {"three moves, the one written last before the last on file",
         {{"2612001", At(12, 0)}, {"2612001", At(11, 45)}, {"2612001", At(10, 30)}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->Inspect(QStringLiteral("DELETE FROM temp.tbAdmRoomTransfer"));
        server->Inspect(QStringLiteral("DELETE FROM temp.inserted"));
        // On file: 2612001's moves at 10:00 and 11:00; after the trigger, the table holds the statement's rows too.
        for (const QDateTime& at : {At(10, 0), At(11, 0)})
            server->Inspect(QStringLiteral("INSERT INTO temp.tbAdmRoomTransfer VALUES ('2612001', 'ICU', ?)"), {at});
        for (const auto& [id, at] : c.inserted)
            for (const char* table : {"temp.tbAdmRoomTransfer", "temp.inserted"})
                server->Inspect(QStringLiteral("INSERT INTO %1 VALUES (?, '305', ?)").arg(QLatin1String(table)),
                                {QString::fromLatin1(id), at});
        EXPECT_EQ(server->Inspect(check).Fields(0).Value().toInt(), c.refused ? 1 : 0);
    }
}

// The server's patient trigger, read from its script: its tests of a row against the moves on file, run as for an
// UPDATE that writes only IDNum, over stand-ins of the server's tables. A row renamed onto moves it does not fit is
// refused; a row that keeps its number stays as stored.
TEST_F(TheServersMoveTrigger, RefusesAPatientRowRenamedOntoMovesItDoesNotFit) {
    const QString refuses = Refuses("trPatientDischargeAfterLastMove.sql", "DECLARE @Admission", "\nEND\n");
    ASSERT_FALSE(refuses.isEmpty());
    ASSERT_TRUE(refuses.contains(QLatin1String("@Admission")) && refuses.contains(QLatin1String("@Discharge")));
    const std::unique_ptr<db::Connection> server = db::Connection::OpenEmbedded(DataFolder());
    server->Inspect(QStringLiteral("CREATE TEMP TABLE tbAdmRoomTransfer (IDNum TEXT, TransferDate TEXT)"));
    for (const char* table : {"inserted", "deleted"})
        server->Inspect(
            QStringLiteral("CREATE TEMP TABLE %1 (IDNum TEXT, AdmDate TEXT, DcrDate TEXT)").arg(QLatin1String(table)));
    const QString check = QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END")
                              .arg(QString(refuses)
                                       .replace(QLatin1String("dbo."), QLatin1String("temp."))
                                       .replace(QLatin1String("@Admission"), QLatin1String("0"))
                                       .replace(QLatin1String("@Discharge"), QLatin1String("0")));
    const QVariant none = QVariant(QMetaType(QMetaType::QDateTime));
    struct Case {
        const char* name;
        const char* before; // the row's number before the statement
        QDateTime admitted;
        QVariant discharged;
        bool refused;
    };
    const Case cases[] = {
        {"renamed, admitted after the first move", "2612777", At(10, 30), none, true},
        {"renamed, admitted the next day", "2612777", OnDay(13, 9, 0), none, true},
        {"renamed, discharged before the last move", "2612777", OnDay(9, 9, 30), At(10, 30), true},
        {"renamed, discharged at the last move's second", "2612777", OnDay(9, 9, 30), At(11, 0, 0, 400), true},
        {"renamed, in order with the moves", "2612777", OnDay(9, 9, 30), At(11, 0, 1), false},
        {"its own number kept, stored out of order before", "2612001", At(10, 30), At(10, 30), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"tbAdmRoomTransfer", "inserted", "deleted"})
            server->Inspect(QStringLiteral("DELETE FROM temp.%1").arg(QLatin1String(table)));
        // On file: 2612001's moves at 10:00 and 11:00 on the 12th.
        for (const QDateTime& at : {At(10, 0), At(11, 0)})
            server->Inspect(QStringLiteral("INSERT INTO temp.tbAdmRoomTransfer VALUES ('2612001', ?)"), {at});
        server->Inspect(QStringLiteral("INSERT INTO temp.inserted VALUES ('2612001', ?, ?)"),
                        {c.admitted, c.discharged});
        server->Inspect(QStringLiteral("INSERT INTO temp.deleted VALUES (?, ?, ?)"),
                        {QString::fromLatin1(c.before), c.admitted, c.discharged});
        EXPECT_EQ(server->Inspect(check).Fields(0).Value().toInt(), c.refused ? 1 : 0);
    }
}

} // namespace

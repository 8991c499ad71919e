// The embedded hospital keeps each admission's moves and the end of its stay in time order, whoever writes them: a
// statement of its own (no window, no save's check) that would date a move or a discharge out of order fails, and
// the stays the census reads stay as they were.
#include "QuellmarTest.h"
#include "platform/text/ZoneFree.h"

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
    // The stored form and the server's own text of a date are read.
    EXPECT_EQ(MoveTimeTo(QStringLiteral("2026-12-12T11:30:00"), QStringLiteral("201")), QString());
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
const char* const kRedateMove = "UPDATE PATIENT_DATA..tbAdmRoomTransfer SET TransferDate = ? WHERE IDNum = ? AND ToRoomID = ?";
const char* const kDischarge = "UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, ResultID = '2' WHERE IDNum = ?";
const char* const kReadmit = "UPDATE PATIENT_DATA..tbPatient SET AdmDate = ? WHERE IDNum = ?";
const char* const kMoveAfterDischarge =
    "Invalid transfer time: this patient's discharge is recorded at the same time or earlier.";
const char* const kMoveBeforeAdmission = "Invalid transfer time: this patient's admission is recorded later.";
const char* const kMoveWithoutTime = "Invalid transfer time: a room transfer must have its date and time.";
const char* const kDischargeBeforeAdmission = "Invalid discharge date: this patient's admission is recorded later.";
const char* const kDischargeNotStored =
    "Invalid discharge date: the discharge time must be written as yyyy-mm-dd hh:mm:ss, without a T or a time zone.";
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
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

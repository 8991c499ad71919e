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

} // namespace

// The embedded database's comparison of texts, as the server orders them: letters without regard to case, trailing
// blanks not counted, texts beyond ASCII by their letters and then their accents. Plain ASCII texts are compared
// several bytes at once; they must order exactly as one byte after the other does.
#include "QuellmarTest.h"
#include "platform/db/EmbeddedDatabase.h"

#include <QRandomGenerator>
#include <sqlite3.h>

namespace {

class ServerTextOrder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &h_), SQLITE_OK);
        db::embedded::RegisterFunctions(h_, [] { return QStringLiteral("STATION"); });
        ASSERT_EQ(sqlite3_prepare_v2(h_,
                                     "SELECT CASE WHEN ?1 COLLATE TSQL < ?2 THEN -1 WHEN ?1 COLLATE TSQL = ?2 THEN 0 "
                                     "ELSE 1 END",
                                     -1, &order_, nullptr),
                  SQLITE_OK);
    }
    void TearDown() override {
        sqlite3_finalize(order_);
        sqlite3_close(h_);
    }
    // -1, 0 or 1 as the database orders the two texts.
    int Order(const QByteArray& a, const QByteArray& b) {
        sqlite3_reset(order_);
        sqlite3_bind_text(order_, 1, a.constData(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(order_, 2, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(order_), SQLITE_ROW);
        return sqlite3_column_int(order_, 0);
    }

private:
    sqlite3* h_ = nullptr;
    sqlite3_stmt* order_ = nullptr;
};

// Plain ASCII ordered as the server orders it, one byte after the other: small letters for capitals, the trailing
// blanks gone, the shorter first when it begins the longer.
int PlainOrder(QByteArray a, QByteArray b) {
    while (a.endsWith(' ')) a.chop(1);
    while (b.endsWith(' ')) b.chop(1);
    const auto small = [](char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (small(a[i]) != small(b[i])) return small(a[i]) < small(b[i]) ? -1 : 1;
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

TEST_F(ServerTextOrder, ComparesByLettersWithoutCaseOrTrailingBlanks) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"", "", 0},
        {"", "   ", 0},
        {"A", "a", 0},
        {"DELA CRUZ, MARIA", "dela cruz, maria", 0},
        {"DELA CRUZ, MARIA   ", "dela cruz, maria", 0},
        {"3123457", "3123457 ", 0},
        {"3123457", "3123458", -1},
        {"LAST0100", "LAST0101", -1},
        {"LAST01000", "last0100", 1},           // the longer after the text it begins
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", 0},
        {"abcdefghZ", "ABCDEFGHa", 1},          // a difference past the first eight bytes
        {"abcdefgh_", "ABCDEFGHa", -1},         // '_' lies between the capitals and the small letters
        {"abcdefgh[", "ABCDEFGHz", -1},
        {"abcdefgh@", "ABCDEFGHa", -1},         // '@' just before 'A'
        {"abcdefgh`", "ABCDEFGHA", -1},         // '`' just before 'a'
        {"abcdefgh{", "ABCDEFGHZ", 1},          // '{' just after 'z'
        {"ABCDEFGH ", "abcdefgh!", -1},         // the blank is trailing only at the end
        {"ABCDEFGH X", "abcdefgh!", -1},
        {"PATIENT NAME 0001 WITH A LONG TAIL", "patient name 0001 with a long tail   ", 0},
        {"PATIENT NAME 0001 WITH A LONG TAIL", "patient name 0001 with a long taim", -1},
        // Beyond ASCII, by the letters first, then the accents: also when the accent comes after a plain word.
        {"PEÑA", "pena", 1},
        {"PEÑA", "penb", -1},
        {"Peña", "PEÑA", 0},
        {"DELOS SANTOS PEÑA", "delos santos pena", 1},
        {"DELOS SANTOS PEÑA", "delos santos penb", -1},
        {"DELOS SANTOS Peña  ", "delos santos PEÑA", 0},
        {"DELOS SANTOS A", "DELOS SANTOS Ñ", -1},
        {"Ñ", "O", -1},
    };
    for (const auto& c : cases) {
        const QByteArray a = QByteArray(c.a), b = QByteArray(c.b);
        EXPECT_EQ(Order(a, b), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(Order(b, a), -c.order) << c.b << " / " << c.a;
    }
}

// Texts of every plain character, differing anywhere, in capitals or not, with trailing blanks or not: the database
// orders each pair as one byte after the other does.
TEST_F(ServerTextOrder, PlainTextsOrderAsByteByByte) {
    QRandomGenerator random(20261214);
    const QByteArray letters = "AZaz@[`{_ -,.09Mm";
    for (int round = 0; round < 4000; ++round) {
        QByteArray a;
        const int length = random.bounded(0, 30);
        for (int i = 0; i < length; ++i)
            a += random.bounded(4) == 0 ? char(random.bounded(1, 128)) : letters[random.bounded(letters.size())];
        QByteArray b = a;
        switch (random.bounded(4)) {
        case 0: // one character changed
            if (!b.isEmpty()) b[random.bounded(b.size())] = char(random.bounded(1, 128));
            break;
        case 1: // the case of every letter changed
            b = random.bounded(2) ? b.toUpper() : b.toLower();
            break;
        case 2: // blanks or another tail added
            b += random.bounded(2) ? QByteArray(random.bounded(1, 4), ' ') : QByteArray("x");
            break;
        default: // cut short
            b.truncate(random.bounded(b.size() + 1));
            break;
        }
        ASSERT_EQ(Order(a, b), PlainOrder(a, b)) << a.toStdString() << " / " << b.toStdString();
        ASSERT_EQ(Order(b, a), PlainOrder(b, a)) << b.toStdString() << " / " << a.toStdString();
    }
}

} // namespace

/*
 * Pins the exact output of a keyed text scrambler and of the access-code wrapper around it, so
 * that codes already stored still match what a user types. A scrambled text is the seed as two
 * characters, then one two-character group for each input character, which depends on its
 * position, the key and the text before it. encode and decode pass mode E or D to the same
 * function, and groupsOf cuts a result into its groups so that tests can compare single positions.
 */
#include "components/modEncryption.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

using modEncryption::ScrambleAccessCode;
using modEncryption::ScrambleText;

namespace {

const QString Key = QString::fromLatin1(modEncryption::AccessCodeKey);

QString encode(const QString& text, const QString& key = Key) {
    return ScrambleText("E", key, text);
}
QString decode(const QString& text, const QString& key = Key) {
    return ScrambleText("D", key, text);
}

QStringList groupsOf(const QString& scrambled) {
    QStringList groups;
    // Starts at 2 to skip the seed: "5AF260F0" gives F2, 60 and F0.
    for (qsizetype at = 2; at < scrambled.size(); at += 2)
        groups << scrambled.mid(at, 2);
    return groups;
}

// The users' stored access codes were produced with these results; a change here locks every nurse out.
TEST(modEncryption, KnownAccessCodesKeepTheirStoredForm) {
    // The last two rows are the ones with a group below 16, which is written with a leading blank
    // instead of a zero: "5A A" is the seed 5A followed by " A".
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"", "5A"},
        {"A", "5ACA"},
        {"ICU", "5AF260F0"},
        {"nurse123", "5A995B88B750CCBFA0"},
        {"AAAAAAAAAAAAAAA", "5ACA5EDA57D458D84BC256C555D345D3"},
        {"\x01", "5A A"},
        {"\xff", "5A 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(encode(QString::fromLatin1(c.typed)), c.stored);
        EXPECT_EQ(ScrambleAccessCode(QString::fromLatin1(c.typed)), c.stored);
    }
}

TEST(modEncryption, EmptyTextGivesTheSeedAlone) {
    EXPECT_EQ(encode(""), QString::asprintf("%02X", modEncryption::Seed));
    // Four blanks trim to an empty text, so the wrapper also returns the seed alone.
    EXPECT_EQ(ScrambleAccessCode("    "), encode(""));
}

TEST(modEncryption, EveryCharacterGivesOneTwoCharacterGroupBlankPaddedBelowSixteen) {
    int blankPadded = 0;
    for (int code = 1; code < 256; ++code) {
        const QString scrambled = encode(QString(QChar(code)));
        SCOPED_TRACE(testing::Message() << "code " << code << " -> '" << scrambled.toStdString() << "'");
        ASSERT_EQ(scrambled.size(), 4);
        const QString group = scrambled.mid(2);
        bool ok = false;
        const int value = group.trimmed().toInt(&ok, 16);
        ASSERT_TRUE(ok);
        EXPECT_EQ(group, group.toUpper());
        // A blank in front must mean exactly a value below 16: 10 is written " A", while 16 is
        // written "10".
        EXPECT_EQ(group.startsWith(u' '), value < 16);
        EXPECT_FALSE(group.startsWith(u'0'));
        blankPadded += group.startsWith(u' ');
    }
    EXPECT_GT(blankPadded, 0);
    const QString longer = encode("Intensive Care Unit 2024");
    // The text has 24 characters, so the result has 2 for the seed and 48 for the groups, 50 in
    // all.
    EXPECT_EQ(longer.size(), 2 + 2 * 24);
    EXPECT_NE(longer.back(), u' ');
}

TEST(modEncryption, SameCharacterGivesDifferentGroupsAlongTheText) {
    const QStringList groups = groupsOf(encode("AAAAAAAAAAAAA"));
    ASSERT_EQ(groups.size(), 13);
    for (int i = 1; i < groups.size(); ++i)
        EXPECT_NE(groups[i], groups[i - 1]) << "position " << i + 1;
}

TEST(modEncryption, KeyStartsAgainFromItsFirstLetterAtTheFourteenthCharacter) {
    const QString text = "ABCDEFGHIJKLMNOP"; // 16 characters: the 14th to 16th reuse the key's first three letters
    // Three more letters make the key as long as the text, so it is not reused; equal results
    // prove that the 13-letter key wraps to its own start.
    EXPECT_EQ(encode(text), encode(text, Key + Key.left(3)));
    // A key that went on with another letter changes the 14th group, and through the chaining what follows.
    const QStringList wrapped = groupsOf(encode(text));
    const QStringList other = groupsOf(encode(text, Key + "Z"));
    EXPECT_EQ(wrapped.mid(0, 13), other.mid(0, 13));
    EXPECT_NE(wrapped[13], other[13]);
}

TEST(modEncryption, UnscramblingReturnsTheText) {
    QString everyCode;
    for (int code = 1; code < 256; ++code) {
        everyCode += QChar(code);
        EXPECT_EQ(decode(encode(QString(QChar(code)))), QString(QChar(code))) << "code " << code;
    }
    QStringList texts = {everyCode, "nurse123", "  padded  ", QString::fromLatin1("\xe9t\xe9"), QString(40, u'z')};
    // The fixed seed gives the same 200 texts in each run, so a failure can be repeated.
    QRandomGenerator random(20240305);
    for (int i = 0; i < 200; ++i) {
        QString text;
        for (int n = random.bounded(1, 30); n > 0; --n)
            text += QChar(random.bounded(1, 256));
        texts << text;
    }
    for (const QString& text : texts)
        EXPECT_EQ(decode(encode(text)), text);
    // Another key does not unscramble it.
    EXPECT_NE(decode(encode("nurse123"), "ABCDEFGHIJKLM"), "nurse123");
}

TEST(modEncryption, OnlyUpperCaseEAndDAreModes) {
    for (const char* mode : {"e", "d", "", "X", "ED", " E"}) {
        SCOPED_TRACE(mode);
        // An unknown mode answers an empty text, not the text unchanged.
        EXPECT_EQ(ScrambleText(mode, Key, "nurse123"), "");
    }
}

TEST(modEncryption, AccessCodeIsTrimmedOfBlanksOnly) {
    EXPECT_EQ(ScrambleAccessCode("  nurse123 "), encode("nurse123"));
    EXPECT_NE(ScrambleAccessCode("nurse 123"), ScrambleAccessCode("nurse123"));
    EXPECT_NE(ScrambleAccessCode("Nurse123"), ScrambleAccessCode("nurse123"));
}

TEST(modEncryption, CharactersOutsideLatin1CountAsQuestionMarks) {
    // The euro sign has no Latin-1 code, so unscrambling gives back a question mark in its place.
    EXPECT_EQ(encode(QString::fromUtf8("a\u20ac")), encode("a?"));
}

TEST(modEncryption, EmptyKeyIsRefused) {
    EXPECT_THROW(encode("abc", ""), std::invalid_argument);
}

} // namespace

/*
 * Checks the conversion of RTF to plain text and to HTML. One sample reading feeds both
 * conversions, and the HTML is judged only after a QTextDocument has parsed it, by its words and
 * character formats, so the markup itself may change freely. Text that is not RTF goes through
 * both as well.
 */
#include "platform/text/Rtf.h"

#include <QTextDocument>
#include <QTextCursor>
#include <QTextCharFormat>
#include <gtest/gtest.h>

namespace {

const QString kReading = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue128;}"
    "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\f0\\fs20{\\b FINDINGS:}\\par "
    "New \\i haziness\\i0  of both bases.\\par\\par{\\cf1\\b IMPRESSION:}\\par Bilateral \\ul effusion\\ulnone .\\par}");

TEST(Rtf, PlainTextPassesThroughUnchanged) {
    for (const QString& t : {QString(), QStringLiteral("Normal chest."), QStringLiteral("Line one\nLine two"),
                             QStringLiteral("  {not rtf} \\par")})
        EXPECT_EQ(text::RtfToPlainText(t), t);
    EXPECT_FALSE(text::IsRtf(QStringLiteral("Normal chest.")));
    EXPECT_TRUE(text::IsRtf(QStringLiteral("  {\\rtf1 x}")));
}

TEST(Rtf, ReadingBecomesItsWordsOneLinePerParagraph) {
    // One blank ends \i0 and the second is text; the closing \par leaves no newline behind.
    EXPECT_EQ(text::RtfToPlainText(kReading),
              QStringLiteral("FINDINGS:\nNew haziness of both bases.\n\nIMPRESSION:\nBilateral effusion."));
}

TEST(Rtf, EscapesCodePageAndUnicodeCharacters) {
    struct Case {
        const char* rtf;
        QString plain;
    } cases[] = {
        {"{\\rtf1 a \\{b\\} c\\\\d}", QStringLiteral("a {b} c\\d")},
        {"{\\rtf1 patient\\'92s caf\\'e9}", QString::fromUtf8("patient\u2019s caf\u00e9")},
        {"{\\rtf1\\uc1 \\u8804?5 mm}", QString::fromUtf8("\u22645 mm")},
        {"{\\rtf1 \\u-3913?x}", QString(QChar(0xF0B7)) + u'x'},
        {"{\\rtf1 {\\*\\unknowndest hidden}shown\\tab x}", QStringLiteral("shown\tx")},
        {"{\\rtf1{\\info{\\author Dr. Uy}}left\\line right}", QStringLiteral("left\nright")},
    };
    for (const auto& c : cases) EXPECT_EQ(text::RtfToPlainText(QString::fromLatin1(c.rtf)), c.plain) << c.rtf;
}

// What a rich-text box shows: the words with their bold, italic, underline and colour.
TEST(Rtf, HtmlKeepsTheFormatting) {
    QTextDocument doc;
    doc.setHtml(text::RtfToHtml(kReading));
    EXPECT_EQ(doc.toPlainText(),
              QStringLiteral("FINDINGS:\u2028New haziness of both bases.\u2028\u2028IMPRESSION:\u2028Bilateral "
                             "effusion.")
                  .replace(QChar(0x2028), u'\n'));
    // The found cursor stands at the word's end, so charFormat() reads the format of its last
    // letter.
    const auto formatAt = [&](const QString& word) {
        QTextCursor c = doc.find(word);
        EXPECT_FALSE(c.isNull()) << word.toStdString();
        return c.charFormat();
    };
    EXPECT_EQ(formatAt(QStringLiteral("FINDINGS")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(QStringLiteral("haziness")).fontItalic());
    EXPECT_FALSE(formatAt(QStringLiteral("both")).fontItalic());
    EXPECT_TRUE(formatAt(QStringLiteral("effusion")).fontUnderline());
    EXPECT_EQ(formatAt(QStringLiteral("IMPRESSION")).foreground().color(), QColor(0, 0, 128));
    EXPECT_NE(formatAt(QStringLiteral("Bilateral")).fontWeight(), QFont::Bold);
}

// Unescaped, "<" and "&" could be read as markup, and a bare newline would collapse to a blank.
TEST(Rtf, PlainTextIsEscapedForTheBoxAndKeepsItsLines) {
    QTextDocument doc;
    doc.setHtml(text::RtfToHtml(QStringLiteral("Size < 5 mm & stable\nNo change")));
    EXPECT_EQ(doc.toPlainText().replace(QChar(0x2028), u'\n'), QStringLiteral("Size < 5 mm & stable\nNo change"));
}

} // namespace

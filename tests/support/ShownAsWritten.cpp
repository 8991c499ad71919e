/*
 * Supplies awkward names and checks how an open message box shows them. The check compares the
 * text with isolate marks taken out of both sides, then lays out the label's paragraph again,
 * without the screen, to measure where the station's words fall. It must run while the box is open
 * and modal.
 */
#include "ShownAsWritten.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextLayout>

#include <gtest/gtest.h>

// The long name is 21 characters repeated 24 times, 504 in all, cut to 499 and closed with an
// override, so its 500th character can still turn round the words that follow.
const std::vector<HostileName>& HostileNames() {
    static const std::vector<HostileName> names{
        {"Markup", QStringLiteral("<b>Foley</b> &amp; <i>catheter")},
        {"MarkupTable", QStringLiteral("<table><tr><td>Foley</td></tr></table><img src=\"x.png\">")},
        {"RightToLeftOverrideLeftOpen", QStringLiteral("Foley \u202Ecatheter")},
        {"RightToLeftMarkAndHebrew", QStringLiteral("\u200F\u05E7\u05D8\u05D8\u05E8 16")},
        {"ArabicWithEmbeddingLeftOpen", QStringLiteral("\u202B\u0642\u0633\u0637\u0631\u0629 Fr 16")},
        {"StrayIsolateEndThenOverride", QStringLiteral("Foley\u2069\u202E catheter")},
        {"Emoji", QStringLiteral("Foley \U0001FA7A catheter \U0001F489")},
        {"FiveHundredCharacters", QStringLiteral("Foley catheter Fr 16 ").repeated(24).left(499) + u'\u202E'},
    };
    return names;
}

// This also drops a stray isolate end that belongs to the name itself, so both sides of a
// comparison must pass through here.
QString WithoutIsolates(const QString& text) {
    QString out = text;
    out.remove(QChar(0x2068));
    out.remove(QChar(0x2069));
    return out;
}

namespace {

// The station's words after the name, in the paragraph that holds them, go from left to right on the screen.
void ExpectReadLeftToRight(const QString& shown, const QString& wordsAfter, const QFont& font) {
    // Takes the last occurrence, since the name before it may hold the same words.
    const qsizetype at = shown.lastIndexOf(wordsAfter);
    ASSERT_GE(at, 0) << "the words \"" << wordsAfter.toStdString() << "\" are not shown";
    // With no line break before the words, lastIndexOf gives -1 and the paragraph starts at 0.
    const qsizetype start = shown.lastIndexOf(u'\n', at) + 1;
    qsizetype end = shown.indexOf(u'\n', at);
    if (end < 0) end = shown.size();
    // Laid out as a label lays out a paragraph, on one line and in the station's direction.
    QTextLayout layout(shown.mid(start, end - start), font);
    QTextOption option;
    // Fixed, so that a name opening with Hebrew or Arabic does not set the paragraph's direction.
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ASSERT_TRUE(line.isValid());
    const int from = int(at - start);
    // Compares the left edges of neighbouring characters. An override still open from the name
    // would make a later character stand further left and fail here.
    for (int i = from; i + 1 < from + wordsAfter.size(); ++i)
        ASSERT_LT(line.cursorToX(i), line.cursorToX(i + 1))
            << "\"" << wordsAfter.toStdString() << "\" is not read left to right at its character " << i - from;
}

} // namespace

void ExpectMessageShownAsWritten(const QString& expected, const QString& wordsAfter) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no message box is shown";
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(WithoutIsolates(box->text()), WithoutIsolates(expected));
    // Qt's own name for the label that draws the text. The label is checked as well as the box,
    // since its format and text are what reach the screen.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    ExpectReadLeftToRight(label->text(), wordsAfter, label->font());
}

// A box with key rules holds them however the nurse's text comes in: typed, pasted, dropped, committed by an input
// method (dead keys, compose, an on-screen keyboard) or inserted at the caret by the program. A paste ends at a line
// break or tab, and format characters (direction marks, zero-width characters) never enter it. A text the program
// sets from the record shows whole.
#include "platform/ui/KeyAdapter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

// A number box: digits and a point; control keys (Backspace, Ctrl+V) pass.
void digitsOnly(int& key) {
    if (key >= 32 && key != '.' && (key < '0' || key > '9')) key = 0;
}

void commit(QWidget* box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box, &event);
}

enum class Road { CtrlV, ShiftInsert, InputMethod, Program, ProgramInsert };

const char* NameOf(Road road) {
    switch (road) {
    case Road::CtrlV:
        return "Ctrl+V";
    case Road::ShiftInsert:
        return "Shift+Insert";
    case Road::InputMethod:
        return "an input method's commit";
    case Road::Program:
        return "setText";
    case Road::ProgramInsert:
        return "insert";
    }
    return "";
}

void Bring(QLineEdit* box, Road road, const QString& text) {
    switch (road) {
    case Road::CtrlV:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Road::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Road::InputMethod:
        commit(box, text);
        break;
    case Road::Program:
        box->setText(text);
        break;
    case Road::ProgramInsert:
        box->insert(text);
        break;
    }
}

struct Brought {
    QString text;
    QString taken;            // by a road the nurse takes: the keys' rules apply character by character
    QString takenByInsert;    // inserted by the program: only what no one-line number box may hold is left out
};

class RuledBoxRoads : public testing::TestWithParam<Road> {
protected:
    void SetUp() override { kept_ = QGuiApplication::clipboard()->text(); }
    void TearDown() override { QGuiApplication::clipboard()->setText(kept_); }
    QString kept_;
};

TEST_P(RuledBoxRoads, TwoReadingsNeverMergeAndNothingEntersThatTheKeysCouldNotType) {
    const Road road = GetParam();
    const Brought cases[] = {
        // A paste stops at a line break or tab: the first reading enters, the second does not.
        {QStringLiteral("88\n92"), QStringLiteral("88"), QStringLiteral("88")},
        {QStringLiteral("36\r\n37"), QStringLiteral("36"), QStringLiteral("36")},
        {QStringLiteral("18\t24"), QStringLiteral("18"), QStringLiteral("18")},
        {QStringLiteral("12\u202980"), QStringLiteral("12"), QStringLiteral("12")},
        // A direction mark or zero-width character never enters a number box.
        {QStringLiteral("7\u200F3"), QStringLiteral("7"), QStringLiteral("73")},
        {QStringLiteral("\u200E37"), QString(), QStringLiteral("37")},
        {QStringLiteral("3\u200B7"), QStringLiteral("3"), QStringLiteral("37")},
        {QStringLiteral("37\u2066"), QStringLiteral("37"), QStringLiteral("37")},
    };
    for (const Brought& c : cases) {
        QWidget window;
        auto* box = new QLineEdit(&window);
        ui::OnKeyPress(box, digitsOnly);
        window.show();
        box->setFocus();
        Bring(box, road, c.text);
        const QString expected = road == Road::Program         ? c.text
                                 : road == Road::ProgramInsert ? c.takenByInsert
                                                               : c.taken;
        EXPECT_EQ(box->text(), expected) << NameOf(road) << " of \"" << c.text.toStdString() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, RuledBoxRoads,
                         testing::Values(Road::CtrlV, Road::ShiftInsert, Road::InputMethod, Road::Program,
                                         Road::ProgramInsert),
                         [](const testing::TestParamInfo<Road>& info) {
                             switch (info.param) {
                             case Road::CtrlV:
                                 return std::string("CtrlV");
                             case Road::ShiftInsert:
                                 return std::string("ShiftInsert");
                             case Road::InputMethod:
                                 return std::string("InputMethod");
                             case Road::Program:
                                 return std::string("SetText");
                             case Road::ProgramInsert:
                                 return std::string("Insert");
                             }
                             return std::string();
                         });

// An input method's commit is typed through the box's rules as the keys are: dead keys and compose that bring in a
// letter stop there, and what the rules refuse first brings in nothing.
TEST(RuledBoxInputMethod, ACommitPassesTheBoxsRulesAsTheKeysDo) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("37\u00E0\""), QStringLiteral("37")},
        {QStringLiteral("-99999<b>"), QString()},
        {QStringLiteral("36.5"), QStringLiteral("36.5")},
    };
    for (const auto& [committed, taken] : cases) {
        QWidget window;
        auto* box = new QLineEdit(&window);
        ui::OnKeyPress(box, digitsOnly);
        window.show();
        box->setFocus();
        commit(box, committed);
        EXPECT_EQ(box->text(), taken) << "committed \"" << committed.toStdString() << "\"";
    }
    // A box the rules reach through its window's preview is held the same.
    QWidget window;
    ui::KeyPreview(&window, digitsOnly);
    auto* box = new QLineEdit(&window);
    window.show();
    box->setFocus();
    commit(box, QStringLiteral("-99999<b>"));
    EXPECT_EQ(box->text(), QString());
}

// The composing text an input method shows before its commit still shows in the box; only the commit is typed in.
TEST(RuledBoxInputMethod, ComposingTextStillShowsAndTheCommitReplacesIt) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    ui::OnKeyPress(box, digitsOnly);
    window.show();
    box->setFocus();
    QInputMethodEvent composing(QStringLiteral("3"), {});
    QCoreApplication::sendEvent(box, &composing);
    EXPECT_EQ(box->text(), QString()) << "composing text is not yet the box's";
    EXPECT_EQ(box->inputMethodQuery(Qt::ImCursorPosition).toInt(), 0);
    commit(box, QStringLiteral("3"));
    EXPECT_EQ(box->text(), QStringLiteral("3"));
}

// A direction mark typed by its key (a keyboard layout that has one) is refused as a letter would be: a temperature
// of 73 stays 73.
TEST(RuledBoxKeys, ATypedFormatCharacterNeverEntersANumberBox) {
    for (const QString mark : {QStringLiteral("\u200F"), QStringLiteral("\u200E"), QStringLiteral("\u200B"),
                               QStringLiteral("\u2067"), QStringLiteral("\u00AD")}) {
        QWidget window;
        auto* box = new QLineEdit(&window);
        ui::OnKeyPress(box, digitsOnly);
        window.show();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_7);
        QTest::sendKeyEvent(QTest::KeyAction::Click, box, Qt::Key_unknown, mark, Qt::NoModifier);
        QTest::keyClick(box, Qt::Key_3);
        EXPECT_EQ(box->text(), QStringLiteral("73")) << "U+" << QString::number(mark[0].unicode(), 16).toStdString();
    }
}

// A box without rules takes a line as one line too: a paste ends at the line break.
TEST(PlainBoxPaste, APasteEndsAtALineBreak) {
    const QString kept = QGuiApplication::clipboard()->text();
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    box->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("first line\nsecond line"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("first line"));
    QGuiApplication::clipboard()->setText(kept);
}

// What the program shows from the record shows whole in any box, filled before or after its window first showed, and
// what the nurse types around it leaves the rest as it was stored: a height stored with a second line keeps it.
TEST(StoredText, ShowsWholeAndKeepsWhatSheDidNotTouch) {
    const QString stored = QStringLiteral("168\nEST\t\u200F") + QString(300, u'x');
    for (const bool ruled : {false, true})
        for (const bool beforeShow : {true, false}) {
            SCOPED_TRACE(std::string(ruled ? "ruled" : "plain") + (beforeShow ? ", filled before" : ", filled after"));
            QWidget window;
            auto* box = new QLineEdit(&window);
            auto* other = new QLineEdit(&window);
            if (ruled) ui::KeyAdapter::Of(box).UpperCase();
            if (beforeShow) box->setText(stored);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            if (!beforeShow) box->setText(stored);
            EXPECT_EQ(box->text(), stored);
            other->setFocus();
            QTest::keyClicks(other, QStringLiteral("72"));
            EXPECT_EQ(box->text(), stored) << "changed by an entry in another box";
            // Her own entry at the start of the box is hers; the rest stays as stored.
            box->setFocus();
            box->setCursorPosition(0);
            QTest::keyClick(box, Qt::Key_1);
            EXPECT_EQ(box->text(), QStringLiteral("1") + stored);
            QTest::keyClick(box, Qt::Key_Backspace);
            EXPECT_EQ(box->text(), stored);
        }
}

// A box shows a stored text longer than it takes whole; what the nurse types still goes no further than its length.
TEST(StoredText, ALongStoredTextShowsWholeAndTypingKeepsTheBoxsLength) {
    const QString stored = QStringLiteral("150\nSECOND LINE\t(ward 3)\u200F");
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setMaxLength(6);
    ui::OnKeyPress(box, [](int&) {});
    window.show();
    ui::ShowStored(box, stored);
    EXPECT_EQ(box->text(), stored);
    box->setFocus();
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_1);
    EXPECT_EQ(box->text(), stored) << "she typed beyond the box's length";
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("12345678"));
    EXPECT_EQ(box->text(), QStringLiteral("123456"));
}

// A paste into the middle of a box ends at its own line break; the text after the caret stays.
TEST(PlainBoxPaste, APasteInTheMiddleKeepsWhatFollows) {
    const QString kept = QGuiApplication::clipboard()->text();
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    box->setText(QStringLiteral("ab"));
    box->setFocus();
    box->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("X\u200FY\nZ"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("aXYb"));
    EXPECT_EQ(box->cursorPosition(), 3);
    // Pasted over the whole text, a paste that ends as the text did is still cut at its own tab.
    box->setText(QStringLiteral("0"));
    box->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("12\t80"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(kept);
}

} // namespace

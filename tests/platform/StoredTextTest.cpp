// A stored text keeps every character through the station's roads: through the embedded database's reading (a
// byte-order mark included), and through a multi-line box that shows it, where what the nurse leaves of it reads back
// byte for byte and only her edit is hers.
#include "Gestures.h"
#include "QuellmarTest.h"
#include "StoredTexts.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/StoredText.h"

#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

class StoredTextThroughTheRoads : public QuellmarTest {};

// Each class alone and all of them together, read back from a column and through the engine's own text functions.
TEST_F(StoredTextThroughTheRoads, TheEmbeddedDatabaseReadsEveryCharacterBack) {
    QStringList texts;
    for (const stored_texts::CharacterClass& c : stored_texts::CharacterClasses())
        texts << c.text + QStringLiteral("Chest pain") << QStringLiteral("x") + c.text;
    for (int opening = 0; opening < stored_texts::Openings(); ++opening)
        texts << stored_texts::WithEveryClass(QStringLiteral("Chest pain"), opening)
              << stored_texts::WithEveryClass(QStringLiteral("Chest pain").repeated(40), opening);
    texts << QStringLiteral("\uFEFF\uFEFFtwo marks") << QStringLiteral("\uFEFF");
    for (const QString& text : texts) {
        const std::string what = stored_texts::WhatWasLost(text, QString()).toStdString();
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseNotes SET Notes = ? WHERE TransNum = "
                                    "(SELECT MIN(TransNum) FROM STATION..tbNurseNotes)"),
                     {text});
        const db::Recordset rs = Db().Open(QStringLiteral(
            "SELECT Notes, ISNULL(Notes, ''), RTRIM(Notes) + '|', UPPER(Notes) FROM STATION..tbNurseNotes WHERE "
            "TransNum = (SELECT MIN(TransNum) FROM STATION..tbNurseNotes)"));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields(0).Text(), text) << what;
        EXPECT_EQ(rs.Fields(1).Text(), text) << what;
        EXPECT_TRUE(rs.Fields(2).Text().startsWith(text.left(1))) << what;
        EXPECT_EQ(rs.Fields(3).Text(), text.toUpper()) << what;
    }
}

// The boxes as the nurse meets them: shown in a window, clicked, typed into.
template <class Box> class InAMultiLineBox : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        window = new QDialog;
        window->setAttribute(Qt::WA_DeleteOnClose);
        box = new Box(window);
        other = new Box(window);
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(box);
        layout->addWidget(other);
        gesture::Show(window);
    }
    void TearDown() override {
        delete window.data();
        QuellmarTest::TearDown();
    }
    QPointer<QDialog> window;
    Box* box = nullptr;
    Box* other = nullptr;
};

using Boxes = ::testing::Types<QPlainTextEdit, QTextEdit>;
TYPED_TEST_SUITE(InAMultiLineBox, Boxes);

TYPED_TEST(InAMultiLineBox, WhatSheDidNotTouchReadsBackByteForByte) {
    for (int opening = 0; opening < stored_texts::Openings(); ++opening) {
        const QString stored = stored_texts::WithEveryClass(QStringLiteral("Chest pain at rest"), opening);
        ui::ShowText(this->box, stored);
        EXPECT_EQ(ui::TextOf(this->box), stored) << stored_texts::WhatWasLost(stored, ui::TextOf(this->box)).toStdString();
        // She types in the other box: this one is as stored.
        gesture::Click(this->other);
        gesture::Type(QStringLiteral("7"));
        EXPECT_EQ(ui::TextOf(this->box), stored);
        // She types at its end, then at its start: only her letters are new.
        gesture::Click(this->box);
        this->box->moveCursor(QTextCursor::End);
        gesture::Type(QStringLiteral(" seen"));
        EXPECT_EQ(ui::TextOf(this->box), stored + QStringLiteral(" seen"));
        this->box->moveCursor(QTextCursor::Start);
        gesture::Type(QStringLiteral("A"));
        EXPECT_EQ(ui::TextOf(this->box), QStringLiteral("A") + stored + QStringLiteral(" seen"));
        // She takes her letters out again: the text is as stored.
        gesture::Press(Qt::Key_Backspace);
        this->box->moveCursor(QTextCursor::End);
        for (int i = 0; i < 5; ++i)
            gesture::Press(Qt::Key_Backspace);
        EXPECT_EQ(ui::TextOf(this->box), stored);
    }
}

// An edit in the middle changes that place only; the line breaks and spaces around it stay as stored.
TYPED_TEST(InAMultiLineBox, HerEditInTheMiddleChangesOnlyItsPlace) {
    const QString stored = QStringLiteral("BP 120/80\r\nPulse\u00A088\rTemp 37\r\n");
    ui::ShowText(this->box, stored);
    gesture::Click(this->box);
    QTextCursor cursor = this->box->textCursor();
    cursor.setPosition(static_cast<int>(QStringLiteral("BP 120/80\nPulse 8").size()));
    this->box->setTextCursor(cursor);
    gesture::Press(Qt::Key_Delete);
    gesture::Type(QStringLiteral("6"));
    EXPECT_EQ(ui::TextOf(this->box), QStringLiteral("BP 120/80\r\nPulse\u00A086\rTemp 37\r\n"));
}

// Given another text, or emptied, the box holds what it shows now.
TYPED_TEST(InAMultiLineBox, AnotherTextOrAnEmptyBoxIsWhatItShows) {
    ui::ShowText(this->box, QStringLiteral("one\r\ntwo"));
    ui::ShowText(this->box, QStringLiteral("three\nfour"));
    EXPECT_EQ(ui::TextOf(this->box), QStringLiteral("three\nfour"));
    ui::ShowText(this->box, QStringLiteral("one\r\ntwo"));
    this->box->clear();
    EXPECT_EQ(ui::TextOf(this->box), QString());
    gesture::Click(this->box);
    gesture::Type(QStringLiteral("new"));
    EXPECT_EQ(ui::TextOf(this->box), QStringLiteral("new"));
}

// A box kept to a length shows a longer stored text whole; what she types still goes no further.
TEST_F(StoredTextThroughTheRoads, ALengthRuleLetsAStoredTextInWhole) {
    QDialog window;
    auto* box = new QPlainTextEdit(&window);
    ui::LimitLength(box, 10);
    gesture::Show(&window);
    const QString stored = QStringLiteral("Twenty\r\ncharacters long");
    ui::ShowText(box, stored);
    EXPECT_EQ(ui::TextOf(box), stored);
    gesture::Click(box);
    box->moveCursor(QTextCursor::End);
    gesture::Type(QStringLiteral("xyz"));
    EXPECT_EQ(ui::TextOf(box), stored);
}

} // namespace

namespace {

// The windows show and read their multi-line boxes through ui::ShowText and ui::TextOf, so that every box keeps what
// the nurse did not touch; the source is read for a box shown or read otherwise.
TEST(MultiLineBoxesInTheSource, AreShownAndReadThroughTheStoredTextRule) {
    // Files where the plain calls are the rule's own, each for its reason.
    const QStringList own{// The rule itself.
                          QStringLiteral("platform/ui/StoredText.cpp"),
                          // The length rule cuts what the box shows.
                          QStringLiteral("platform/ui/KeyAdapter.cpp"),
                          // What a box shows, compared with what it showed before her touch.
                          QStringLiteral("platform/ui/UnsavedEntries.cpp")};
    static const QRegularExpression call(QStringLiteral(R"((?:->|\.)\s*(setPlainText|toPlainText)\s*\()"));
    static const QRegularExpression comment(QStringLiteral(R"((?m)(?:^|[ \t])//[^\n]*)"));
    const QString root = TestsPath("/../src/");
    QStringList found;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size());
        if (own.contains(relative)) continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString code = QString::fromUtf8(file.readAll()).replace(comment, QStringLiteral(" "));
        for (auto m = call.globalMatch(code); m.hasNext();) {
            const QRegularExpressionMatch hit = m.next();
            found << QStringLiteral("%1:%2 %3").arg(relative).arg(code.left(hit.capturedStart()).count(u'\n') + 1).arg(hit.captured(1));
        }
    }
    EXPECT_TRUE(found.isEmpty()) << "a multi-line box shown or read past ui::ShowText / ui::TextOf:\n"
                                 << found.join(u'\n').toStdString();
}

} // namespace

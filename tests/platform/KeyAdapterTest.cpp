/*
 * Tests the rules a KeyAdapter puts between the keyboard and a box: key-down and character
 * handlers, upper case, dropped apostrophes, window preview and Enter as Tab. A handler gets the
 * key by reference and may leave it, replace it, or set it to zero to discard it. Key-down
 * handlers run before character handlers, and a previewing window's handlers run before the
 * control's, so a key discarded early is not seen further on. The keys are built by hand and sent
 * straight to a widget, and the tests then check the text, the focus or the handlers' calls.
 */
#include "platform/ui/KeyAdapter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Keys as the keyboard sends them: a press carrying the typed text, then a release.
void sendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    // sendEvent delivers at once and does not take the event over, so both events can live on the
    // stack and the box is up to date when this returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Qt numbers its letter keys by their capitals, so 'a' goes out as key 65 with the text "a", and
// 'A' as the same key with Shift. Return and Backspace have key codes of their own and need their
// own branches. Every key goes to the given widget, even if an earlier one moved the focus away.
void type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c == u'\r')
            sendKey(widget, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else if (c == u'\b')
            sendKey(widget, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        else
            sendKey(widget, c.toUpper().unicode(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

// Lets through zero (already discarded), 8 (Backspace) and the digits; '.' (46), Enter (13) and
// Escape (27) become zero.
void digitsOnly(int& key) {
    if (key != 0 && key != 8 && (key < '0' || key > '9')) key = 0;
}

// ---- The typed character as the box finally shows it ----

struct OptionCase {
    // Becomes part of the test's name, so it must be unique in its list and made of characters
    // GoogleTest accepts there.
    const char* name;
    std::function<void(QWidget*)> attach;
    QString typed;
    QString shown;
};

class KeyAdapterOptions : public testing::TestWithParam<OptionCase> {};

// The rules have to be attached before the typing starts, since they act on each key as it arrives
// and not on text already in the box.
TEST_P(KeyAdapterOptions, BoxShowsTheCharactersTheRulesLeave) {
    QLineEdit box;
    GetParam().attach(&box);
    type(&box, GetParam().typed);
    EXPECT_EQ(box.text(), GetParam().shown);
}

// In DigitFilter, "1a2.5-3" leaves 1253, Backspace takes the 3 and the 4 makes 1254.
// UpperCaseLatin1 turns ñ into Ñ but keeps ÿ, whose capital lies outside Latin-1.
// HandlerSeesUpperCase adds UpperCase after the handler, yet the handler still gets 'A', so the
// order of attaching does not decide the order of running.
INSTANTIATE_TEST_SUITE_P(
    Rules, KeyAdapterOptions,
    testing::Values(
        OptionCase{"NoRules", [](QWidget* w) { ui::KeyAdapter::Of(w); }, "dela Cruz's", "dela Cruz's"},
        OptionCase{"UpperCase", [](QWidget* w) { ui::KeyAdapter::Of(w).UpperCase(); }, "dela Cruz 2b", "DELA CRUZ 2B"},
        OptionCase{"UpperCaseLatin1", [](QWidget* w) { ui::KeyAdapter::Of(w).UpperCase(); },
                   QString::fromUtf8("pe\u00f1a \u00ff"), QString::fromUtf8("PE\u00d1A \u00ff")},
        OptionCase{"DropApostrophe", [](QWidget* w) { ui::KeyAdapter::Of(w).DropApostrophe(); }, "O'Neil's", "ONeils"},
        OptionCase{"Both", [](QWidget* w) { ui::KeyAdapter::Of(w).UpperCase().DropApostrophe(); }, "o'neil", "ONEIL"},
        OptionCase{"DigitFilter", [](QWidget* w) { ui::OnKeyPress(w, digitsOnly); }, "1a2.5-3\b4", "1254"},
        OptionCase{"Replace", [](QWidget* w) { ui::OnKeyPress(w, [](int& k) { k = k == ',' ? '.' : k; }); }, "12,5",
                   "12.5"},
        OptionCase{"HandlerSeesUpperCase",
                   [](QWidget* w) { ui::OnKeyPress(w, [](int& k) { k = k == 'A' ? 'B' : k; }).UpperCase(); }, "aa",
                   "BB"},
        OptionCase{"DiscardBackspace", [](QWidget* w) { ui::OnKeyPress(w, [](int& k) { k = k == 8 ? 0 : k; }); },
                   "ab\b\b", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoxKind {
    const char* name;
    // The box belongs to the parent it is given, which deletes it.
    std::function<QWidget*(QWidget* parent)> make;
    // Casts to the type that make created in the same entry, so the two must be changed together.
    std::function<QString(QWidget*)> text;
};

class KeyAdapterBoxes : public testing::TestWithParam<BoxKind> {};

// "ax'b1" becomes "AX'B1" and then "A*'B1". The handler knows only the capital X, so the star
// appears only if upper case is applied first.
TEST_P(KeyAdapterBoxes, ReplacedCharactersAppearInEveryKindOfBox) {
    QWidget window;
    QWidget* box = GetParam().make(&window);
    ui::OnKeyPress(box, [](int& k) { k = k == 'X' ? '*' : k; }).UpperCase(); // the handler sees the upper case
    type(box, "ax'b1");
    EXPECT_EQ(GetParam().text(box), "A*'B1");
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeyAdapterBoxes,
                         testing::Values(BoxKind{"LineEdit", [](QWidget* p) { return new QLineEdit(p); },
                                                 [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
                                         BoxKind{"TextEdit", [](QWidget* p) { return new QTextEdit(p); },
                                                 [](QWidget* w) { return static_cast<QTextEdit*>(w)->toPlainText(); }},
                                         BoxKind{
                                             "PlainTextEdit", [](QWidget* p) { return new QPlainTextEdit(p); },
                                             [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
                                         BoxKind{"EditableCombo",
                                                 [](QWidget* p) {
                                                     auto* combo = new QComboBox(p);
                                                     // Without this the combo has no edit field to type
                                                     // into. The keys are sent to the combo itself, not
                                                     // to that inner field.
                                                     combo->setEditable(true);
                                                     return combo;
                                                 },
                                                 [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyAdapter, CtrlLettersArriveAsControlCodes) {
    QLineEdit box;
    std::vector<int> seen;
    ui::OnKeyPress(&box, [&](int& k) { seen.push_back(k); });
    sendKey(&box, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    // Sent without text, so the 26 has to come from the key and the modifier: Z is the 26th
    // letter.
    sendKey(&box, Qt::Key_Z, Qt::ControlModifier);
    sendKey(&box, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    // F5 and Tab reach no character handler, although Tab carries a text, so the list ends with
    // Escape's 27.
    sendKey(&box, Qt::Key_F5);
    sendKey(&box, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(seen, (std::vector<int>{1, 26, 27}));
}

// The desktop sends Delete with the text "\x7f"; it types no character, so a digits-only amount box lets the
// nurse delete with it, and only key-down handlers see it.
TEST(KeyAdapter, DeleteTypesNoCharacterAndStillDeletes) {
    QLineEdit box("1250");
    // With the cursor in front, Delete has the 1 to remove, which leaves 250.
    box.setCursorPosition(0);
    std::vector<int> pressed, down;
    ui::OnKeyPress(&box, [&](int& k) {
        pressed.push_back(k);
        // Were Delete to arrive here as 127, this would set it to zero and the box would delete
        // nothing.
        digitsOnly(k);
    }).OnKeyDown([&](int& k, Qt::KeyboardModifiers) { down.push_back(k); });
    sendKey(&box, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    EXPECT_EQ(box.text(), "250");
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(down, (std::vector<int>{Qt::Key_Delete}));
}

// ---- Window preview ----

struct Form {
    // Must stay the first member: members are initialised in this order, and the boxes below take
    // the window as their parent. The focus also follows the order of creation, from first to
    // second to notes and round to first again.
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    QTextEdit* notes = new QTextEdit(&window);
    Form() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(notes);
        window.show();
        first->setFocus();
    }
};

TEST(KeyAdapterPreview, WindowSeesEveryKeyBeforeTheControl) {
    Form form;
    QStringList calls;
    // Both handlers write to one list, so the list shows their order as well as their number.
    ui::KeyPreview(&form.window, [&](int& k) { calls << QString("window %1").arg(QChar(k)); });
    ui::OnKeyPress(form.first, [&](int& k) { calls << QString("box %1").arg(QChar(k)); });
    type(form.first, "ab");
    type(form.second, "c"); // a control without its own handler is previewed too
    EXPECT_EQ(calls, QStringList({"window a", "box a", "window b", "box b", "window c"}));
    EXPECT_EQ(form.first->text(), "ab");
    EXPECT_EQ(form.second->text(), "c");
}

TEST(KeyAdapterPreview, KeyDiscardedOrReplacedByTheWindowIsWhatTheControlGets) {
    Form form;
    QString controlSaw;
    // 'o' (111) less 32 is 'O' (79). The apostrophe becomes zero and never reaches the control's
    // handler, which therefore sees OHARA without a gap. The notes box has no handler, and its
    // text is changed all the same.
    ui::KeyPreview(&form.window, [](int& k) {
        if (k == '\'')
            k = 0;
        else if (k >= 'a' && k <= 'z')
            k -= 32;
    });
    ui::OnKeyPress(form.first, [&](int& k) { controlSaw += QChar(k); });
    type(form.first, "o'hara");
    EXPECT_EQ(controlSaw, "OHARA");
    EXPECT_EQ(form.first->text(), "OHARA");
    type(form.notes, "it's");
    EXPECT_EQ(form.notes->toPlainText(), "ITS");
}

TEST(KeyAdapterPreview, WindowWithoutPreviewDoesNotSeeItsControlsKeys) {
    Form form;
    int windowKeys = 0;
    // A handler on the window is not enough: the line edit uses up its letters, so abc leaves the
    // count at zero. Once KeyPreview is switched on, the handler already attached sees the next
    // key.
    ui::OnKeyPress(&form.window, [&](int&) { ++windowKeys; });
    type(form.first, "abc");
    EXPECT_EQ(windowKeys, 0);
    EXPECT_EQ(form.first->text(), "abc");
    ui::KeyAdapter::Of(&form.window).KeyPreview();
    type(form.first, "d");
    EXPECT_EQ(windowKeys, 1);
}

TEST(KeyAdapterPreview, EachKeyIsHandledOnceEvenWhenItTravelsUpToTheWindow) {
    // The line edit does not use F5, so Qt hands it on to the window; the window's rules must not run again.
    Form form;
    int windowDowns = 0, boxDowns = 0;
    // A second run of the window's rules on the way up would make this count two.
    ui::KeyAdapter::Of(&form.window).KeyPreview().OnKeyDown([&](int&, Qt::KeyboardModifiers) { ++windowDowns; });
    ui::OnKeyDown(form.first, [&](int&, Qt::KeyboardModifiers) { ++boxDowns; });
    sendKey(form.first, Qt::Key_F5);
    EXPECT_EQ(windowDowns, 1);
    EXPECT_EQ(boxDowns, 1);
}

// ---- Key-down handlers ----

TEST(KeyAdapterKeyDown, ReceivesFunctionKeysWithModifiers) {
    QLineEdit box;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> seen;
    // Key-down handlers get Qt key codes, not characters: a typed 'a' arrives as Key_A, while the
    // box still shows a small letter. Each key is sent as a press and a release but is reported
    // once, hence three entries.
    ui::OnKeyDown(&box, [&](int& key, Qt::KeyboardModifiers modifiers) { seen.emplace_back(key, modifiers); });
    sendKey(&box, Qt::Key_F2);
    sendKey(&box, Qt::Key_F12, Qt::ShiftModifier);
    sendKey(&box, Qt::Key_A, Qt::NoModifier, "a");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(int(Qt::Key_F2), Qt::KeyboardModifiers(Qt::NoModifier)));
    EXPECT_EQ(seen[1], std::make_pair(int(Qt::Key_F12), Qt::KeyboardModifiers(Qt::ShiftModifier)));
    EXPECT_EQ(seen[2].first, int(Qt::Key_A));
    EXPECT_EQ(box.text(), "a");
}

TEST(KeyAdapterKeyDown, ZeroDiscardsTheKeyBeforeTheBoxOrKeyPressSeeIt) {
    QLineEdit box("abc");
    // At the front, Delete would remove the 'a' if it got through. End later moves the cursor
    // behind the 'c', so the 'd' gives abcd; End types no character and is not counted as a key
    // press.
    box.setCursorPosition(0);
    int keyPresses = 0;
    ui::OnKeyDown(&box, [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete || key == Qt::Key_X) key = 0;
    }).OnKeyPress([&](int&) { ++keyPresses; });
    sendKey(&box, Qt::Key_Delete);
    type(&box, "x");
    EXPECT_EQ(box.text(), "abc");
    EXPECT_EQ(keyPresses, 0);
    sendKey(&box, Qt::Key_End);
    type(&box, "d");
    EXPECT_EQ(box.text(), "abcd");
    EXPECT_EQ(keyPresses, 1);
}

TEST(KeyAdapterKeyDown, WindowDiscardingAKeyKeepsItFromTheControl) {
    Form form;
    int controlDowns = 0;
    ui::KeyAdapter::Of(&form.window).KeyPreview().OnKeyDown([](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F9) key = 0;
    });
    ui::OnKeyDown(form.first, [&](int&, Qt::KeyboardModifiers) { ++controlDowns; });
    sendKey(form.first, Qt::Key_F9);
    EXPECT_EQ(controlDowns, 0);
    // F8 shows that the control's handler does work, so the zero for F9 is the window's doing.
    sendKey(form.first, Qt::Key_F8);
    EXPECT_EQ(controlDowns, 1);
}

// ---- Enter as Tab and the keys a window itself uses ----

TEST(KeyAdapterEnter, EnterMovesToTheNextControlWithoutTyping) {
    Form form;
    ui::KeyAdapter::Of(form.first).EnterAsTab();
    type(form.first, "12\r");
    // QWidget::focusWidget answers for this window whether or not it is the active one.
    EXPECT_EQ(form.window.focusWidget(), form.second);
    EXPECT_EQ(form.first->text(), "12");
}

TEST(KeyAdapterEnter, WindowWideEnterAsTabSkipsDisabledControlsAndLeavesOtherKeys) {
    Form form;
    ui::KeyPreview(&form.window).EnterAsTab();
    form.second->setEnabled(false);
    type(form.first, "a\r");
    EXPECT_EQ(form.window.focusWidget(), form.notes);
    // Enter moves the focus from notes round to first, but type() goes on sending to notes, so the
    // 'c' still lands there and the text is "bc".
    type(form.notes, "b\rc");
    EXPECT_EQ(form.notes->toPlainText(), "bc"); // Enter moved on instead of starting a new line
    EXPECT_EQ(form.window.focusWidget(), form.first);
}

TEST(KeyAdapterEnter, KeysTheBoxDoesNotUseStillReachItsWindow) {
    struct Window : QWidget {
        std::vector<int> keys;
        // Qt offers a key press the box ignores to its parent, where this records it. The digit
        // filter must not swallow keys that type no character.
        void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
    } window;
    auto* box = new QLineEdit(&window);
    ui::OnKeyPress(box, digitsOnly);
    sendKey(box, Qt::Key_F5);
    sendKey(box, Qt::Key_PageDown);
    EXPECT_EQ(window.keys, (std::vector<int>{Qt::Key_F5, Qt::Key_PageDown}));
}

TEST(KeyAdapterEnter, DialogTakesEscapeAndEnterForItsButtonsBeforeTheBoxRules) {
    // A digits-only box discards Escape and Enter, yet they still cancel or confirm the dialog.
    struct Case {
        int key;
        const char* text;
        QDialog::DialogCode result;
    } cases[] = {{Qt::Key_Escape, "\x1b", QDialog::Rejected}, {Qt::Key_Return, "\r", QDialog::Accepted}};
    for (const auto& c : cases) {
        QDialog dialog;
        auto* box = new QLineEdit(&dialog);
        auto* ok = new QPushButton("OK", &dialog);
        // Enter in the box clicks the default button, which accepts the dialog.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        int keyPresses = 0;
        ui::OnKeyPress(box, [&](int& k) {
            ++keyPresses;
            digitsOnly(k);
        });
        // Neither Rejected (0) nor Accepted (1), so the result checked below can only have been
        // set by the key.
        dialog.setResult(-1);
        dialog.show();
        box->setFocus();
        sendKey(box, c.key, Qt::NoModifier, c.text);
        EXPECT_FALSE(dialog.isVisible()) << c.text;
        EXPECT_EQ(dialog.result(), c.result);
        // The dialog took the key before the character handler ran, so the filter had no chance to
        // turn it into zero.
        EXPECT_EQ(keyPresses, 0);
    }
}

TEST(KeyAdapter, AdapterGoesWithItsWidget) {
    int calls = 0;
    {
        QLineEdit box;
        ui::OnKeyPress(&box, [&](int&) { ++calls; });
        // Asking twice gives the same adapter, which is why rules added in separate calls add up
        // on one widget.
        EXPECT_EQ(&ui::KeyAdapter::Of(&box), &ui::KeyAdapter::Of(&box));
    }
    // A new box may be placed at the address of the destroyed one, so an adapter still kept under
    // that address would show itself here as a call.
    QLineEdit other;
    type(&other, "a");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(other.text(), "a");
}

TEST(KeyAdapterTab, TabLeavesAMultiLineBoxAndTypesNoTabInIt) {
    // A nurse at the keyboard walks a form by Tab: a multi-line box (diagnosis, remarks, others) passes it on as a
    // one-line box does, and Enter still starts a new line in it.
    for (const bool rich : {false, true}) {
        for (const bool backwards : {false, true}) {
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            auto* before = new QLineEdit(&window);
            // The cast gives both branches of the choice one pointer type. The test attaches no
            // adapter to the box, and both classes by default take Tab as text, so the behaviour
            // has to be in place before the test runs.
            QWidget* box = rich ? static_cast<QWidget*>(new QTextEdit(&window)) : new QPlainTextEdit(&window);
            auto* after = new QLineEdit(&window);
            layout->addWidget(before);
            layout->addWidget(box);
            layout->addWidget(after);
            window.show();
            // QApplication::focusWidget, checked below, looks only at the active window.
            QApplication::setActiveWindow(&window);
            box->setFocus();
            type(box, QStringLiteral("a\rb"));
            // Qt reports Shift+Tab as a key of its own, Key_Backtab.
            if (backwards)
                sendKey(box, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                sendKey(box, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            const QString text = rich ? static_cast<QTextEdit*>(box)->toPlainText()
                                      : static_cast<QPlainTextEdit*>(box)->toPlainText();
            // One line break and no tab character: Enter was typed into the box, Tab was not.
            EXPECT_EQ(text, QStringLiteral("a\nb")) << (rich ? "rich" : "plain");
            EXPECT_EQ(QApplication::focusWidget(), backwards ? before : after) << (rich ? "rich" : "plain");
        }
    }
}

} // namespace

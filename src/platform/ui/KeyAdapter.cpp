#include "platform/ui/KeyAdapter.h"
#include "platform/ui/StoredText.h"
#include "platform/ui/AltKeys.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/ScreenFit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QValidator>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>

namespace ui {

namespace {

KeyAdapter* adapterOf(const QWidget* widget) {
    for (QObject* child : widget->children())
        if (auto* adapter = dynamic_cast<KeyAdapter*>(child)) return adapter;
    return nullptr;
}

// The adapter of the control the key belongs to; an inner editor that a control hands its focus to counts
// as the control.
KeyAdapter* controlAdapterOf(const QWidget* receiver) {
    if (KeyAdapter* adapter = adapterOf(receiver)) return adapter;
    const QWidget* parent = receiver->parentWidget();
    return parent && !receiver->isWindow() && parent->focusProxy() == receiver ? adapterOf(parent) : nullptr;
}

// The nearest widget from the receiver up to its window whose adapter previews keys.
KeyAdapter* previewFor(QWidget* receiver) {
    for (QWidget* w = receiver; w; w = w->parentWidget()) {
        if (KeyAdapter* adapter = adapterOf(w); adapter && adapter->HasKeyPreview()) return adapter;
        if (w->isWindow()) break;
    }
    return nullptr;
}

// Escape, and Enter when a default button is shown, belong to the dialog before any control's key rules, as
// the Cancel and Default buttons of the original took them before the box saw them.
bool dialogClaims(const QWidget* receiver, const QKeyEvent* key) {
    const auto* dialog = qobject_cast<const QDialog*>(receiver->window());
    if (!dialog || (key->modifiers() & ~Qt::KeypadModifier)) return false;
    if (key->key() == Qt::Key_Escape) return true;
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    const auto buttons = dialog->findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QPushButton* b) { return b->isDefault() && b->isVisible() && b->isEnabled(); });
}

// The character code a key event types, in the 0..255 model; -1 when it types none we model.
int typedCode(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return -1;
    default:
        break;
    }
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    // Ctrl+V above; Shift+Insert pastes as well and is the same key to the rules.
    if (event->matches(QKeySequence::Paste)) return 22;
    // Delete arrives with the text "\x7f" but, as on the original desktop, types no character.
    const QString text = event->text();
    if (text.isEmpty() || text[0].unicode() < 32 || text[0].unicode() == 127) return -1;
    // A character beyond Latin-1 came to the original as "?": the rules judge it so, and a box that takes it gets the
    // character itself.
    if (text[0].unicode() > 255) return text[0].isPrint() ? '?' : -1;
    return text.size() == 1 ? text[0].unicode() : -1;
}

// The Qt key that types a character code.
int qtKeyFor(int code) {
    switch (code) {
    case 13:
        return Qt::Key_Return;
    case 8:
        return Qt::Key_Backspace;
    case 27:
        return Qt::Key_Escape;
    default:
        break;
    }
    if (code >= 1 && code <= 26) return Qt::Key_A + code - 1;
    return QChar(code).toUpper().unicode();
}

QString textFor(int code) {
    if (code == 13) return QStringLiteral("\r");
    return QString(QChar(code));
}

// Enter on a focused button presses it, as it does on the station's desktop; a window that is not a dialog would
// leave it to the Space bar, and a dialog would press its default button instead of the one in focus. F1 opens the
// help from any window. Tab leaves a multi-line box as it leaves any other: no station's box wants a tab character,
// and a form is walked by Tab.
bool StationKey(QWidget* receiver, const QKeyEvent* key) {
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(receiver)) plain->setTabChangesFocus(true);
        else if (auto* rich = qobject_cast<QTextEdit*>(receiver)) rich->setTabChangesFocus(true);
        // A pick list leaves by Tab too, instead of taking the nurse round its cells for ever; the station's grid
        // walks its cells and hands the focus on at its end by its own rule.
        else if (auto* list = qobject_cast<QAbstractItemView*>(receiver); list && !dynamic_cast<FlexGrid*>(list))
            list->setTabKeyNavigation(false);
        return false;
    }
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    if (key->key() == Qt::Key_F1) {
        ShowHelp(receiver);
        return true;
    }
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    auto* button = qobject_cast<QPushButton*>(receiver);
    if (!button || !button->isEnabled() || !button->isVisible() || button->menu()) return false;
    button->click();
    return true;
}

// A one-line box whose text comes in by keys under rules of its own or of its window; null for a box the rules do not
// reach, or a date box, which checks what it is given itself.
QLineEdit* RuledBox(QObject* watched) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || box->isReadOnly() || !box->isEnabled() || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
        return nullptr;
    return previewFor(box) || controlAdapterOf(box) ? box : nullptr;
}

// The rules belong to the box, not to the key press: text pasted (Ctrl+V, Shift+Insert, the box's menu, the middle
// button), dropped or committed by an input method into a ruled one-line box is typed in through them key by key, and
// ends at a line break or tab and at the first key they refuse. Every one-line box keeps what the nurse brings in, by
// any road, to one line without format characters (OneLineCheck); what the program shows from the record it shows
// whole, and what she leaves of it is written back as it was stored.

// A character that ends a line of pasted text: a one-line box takes the line before it and never runs two values
// together ("88" and "92" into one pulse).
bool EndsTheLine(QChar c) {
    return c.unicode() < 32 || c.unicode() == 127 || c.unicode() == 0x85 || c.unicode() == 0x2028 ||
           c.unicode() == 0x2029;
}

// A character that shows nothing yet changes how a text reads (direction marks, zero-width characters, the soft
// hyphen): "7", a right-to-left mark and "3" show as 37. No box of the station takes one from the nurse.
bool IsFormatCharacter(QChar c) {
    return c.category() == QChar::Other_Format;
}

// Set while the rules type text into a box: every character has passed them, so the box's own check has nothing to
// add, and a long paste stays linear.
QLineEdit*& TypingInto() {
    static QLineEdit* box = nullptr;
    return box;
}

// The length a box takes from the nurse where it shows a longer stored text (ShowStored).
constexpr const char* kTypedMost = "quellmarTypedMost";

// The check of every one-line box the nurse types into, for whatever road brings her text in: what she brings ends at
// a line break or tab and holds no format character. The text the program sets (the box then holds no edit of hers)
// is the record's and is taken whole; so is what stands around her edit, a stored second line included.
class OneLineCheck : public QValidator {
public:
    explicit OneLineCheck(QLineEdit* box) : QValidator(box), box_(box), last_(box->text()) {}

    State validate(QString& input, int& pos) const override {
        // A box that shows a stored text longer than it takes still takes no more from her than its length.
        const int typedMost = box_->property(kTypedMost).toInt();
        const bool typedByRules = TypingInto() == box_;
        if (box_->isReadOnly() || !box_->isModified() || (typedByRules && typedMost <= 0)) {
            last_ = input;
            return Acceptable;
        }
        // What she brought in is what differs from the text the box held before, and ends at the caret: what
        // follows the caret is what the box held there.
        const qsizetype common = std::min(input.size(), last_.size());
        const qsizetype caret = std::clamp<qsizetype>(pos, 0, input.size());
        qsizetype head = 0;
        while (head < common && head < caret && input[head] == last_[head])
            ++head;
        qsizetype tail = 0;
        while (tail < common - head && tail < input.size() - caret &&
               input[input.size() - 1 - tail] == last_[last_.size() - 1 - tail])
            ++tail;
        qsizetype end = input.size() - tail;
        const qsizetype room = std::max<qsizetype>(typedMost - (input.size() - (end - head)), 0);
        if (typedMost > 0 && end - head > room) {
            const qsizetype over = end - head - room;
            input.remove(end - over, over);
            if (pos > end - over) pos = static_cast<int>(std::max<qsizetype>(end - over, pos - over));
            end -= over;
        }
        // Every character the rules typed has passed them already.
        qsizetype cut = typedByRules ? end : head;
        while (cut < end && !EndsTheLine(input[cut]))
            ++cut;
        if (cut < end) {
            input.remove(cut, end - cut);
            if (pos > cut) pos = static_cast<int>(std::max<qsizetype>(cut, pos - (end - cut)));
        }
        for (qsizetype i = cut - 1; i >= head && !typedByRules; --i) {
            if (!IsFormatCharacter(input[i])) continue;
            input.remove(i, 1);
            if (pos > i) --pos;
        }
        last_ = input;
        return Acceptable;
    }

private:
    QLineEdit* box_;
    // The text the box held after its last change, to tell what an edit brings in.
    mutable QString last_;
};

// Gives a one-line box its check once; a box that checks itself (a spin box's, one with a check of its own) keeps
// its own.
void EnsureOneLineCheck(QObject* watched) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || box->validator() || qobject_cast<QAbstractSpinBox*>(box->parentWidget())) return;
    box->setValidator(new OneLineCheck(box));
}

// Text pasted, dropped or committed by an input method into a ruled box is typed into it key by key through its
// rules, as the nurse would type it: a number box takes no letter by any road. The text ends at a line break or tab
// (what came before it enters), and at the first key the rules refuse, with a beep, so that nothing of it is taken for
// what it was not (no "99999" out of "-99999<b>"). The box shows what it took and tells its watchers once, at the end:
// a paste of any length is typed in a time that grows with its length alone.
void TypeIn(QLineEdit* box, const QString& text) {
    const QPointer<QLineEdit> guard(box);
    EnsureOneLineCheck(box);
    qsizetype lineEnd = 0;
    while (lineEnd < text.size() && !EndsTheLine(text[lineEnd]))
        ++lineEnd;
    // A line's own ending (a copied line) is no loss; a second value after it is.
    bool refused = !text.mid(lineEnd).trimmed().isEmpty();
    const QString before = box->text();
    const QLineEdit::EchoMode echo = box->echoMode();
    const Qt::InputMethodHints hints = box->inputMethodHints();
    {
        // Shown once at the end instead of laid out again after each character.
        const QSignalBlocker quiet(box);
        QLineEdit* const outer = std::exchange(TypingInto(), box);
        box->setEchoMode(QLineEdit::NoEcho);
        for (qsizetype i = 0; i < lineEnd; ++i) {
            const QChar c = text[i];
            if (!guard || guard->isReadOnly()) break;
            if (IsFormatCharacter(c)) {
                refused = true;
                break;
            }
            KeyAdapter* preview = previewFor(box);
            KeyAdapter* own = controlAdapterOf(box);
            if (own == preview) own = nullptr;
            const int typed = c.unicode() > 255 ? '?' : c.unicode();
            int keyCode = qtKeyFor(typed);
            const int pressed = keyCode;
            bool taken = (!preview || preview->RunKeyDown(keyCode, Qt::NoModifier)) && keyCode == pressed &&
                         (!own || own->RunKeyDown(keyCode, Qt::NoModifier)) && keyCode == pressed;
            int code = typed;
            if (taken && preview && guard) code = preview->RunKeyPress(code, box);
            if (taken && code != 0 && own && guard) code = own->RunKeyPress(code, box);
            if (!taken || code == 0 || code < 32) {
                refused = true;
                break;
            }
            if (guard) guard->insert(code == typed ? QString(c) : textFor(code));
        }
        TypingInto() = outer;
        if (guard) {
            guard->setEchoMode(echo);
            guard->setInputMethodHints(hints);
        }
    }
    if (refused) QApplication::beep();
    if (guard && guard->text() != before) {
        const QString now = guard->text();
        Q_EMIT guard->textChanged(now);
        Q_EMIT guard->textEdited(now);
    }
}

QString ClipboardText(QClipboard::Mode mode = QClipboard::Clipboard) {
    return QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text(mode) : QString();
}

// The box's own menu, whose Paste types the clipboard in through the rules.
void ShowRuledMenu(QLineEdit* box, const QPoint& at) {
    QMenu* menu = box->createStandardContextMenu();
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        // The box's own Paste, by its name where the toolkit gives one, else by its caption.
        if (action->objectName() != QLatin1String("edit-paste") &&
            action->text().section(u'\t', 0, 0) != QLineEdit::tr("&Paste"))
            continue;
        QObject::disconnect(action, nullptr, box, nullptr);
        QObject::connect(action, &QAction::triggered, box, [box] { TypeIn(box, ClipboardText()); });
    }
    menu->popup(at);
}

// The roads other than the keys by which text reaches a ruled box: its menu's Paste, a drop, and the middle button's
// paste of the selection. Each is typed in through the rules.
bool OtherRoad(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::InputMethod:
        break;
    default:
        return false;
    }
    QLineEdit* box = RuledBox(watched);
    if (!box) return false;
    if (event->type() == QEvent::InputMethod) {
        // Dead keys, compose and an on-screen keyboard bring their text without a key press: what they commit is
        // typed in through the rules, and the text they are still composing shows as before.
        static QInputMethodEvent* delivering = nullptr;
        auto* im = static_cast<QInputMethodEvent*>(event);
        if (im == delivering || im->commitString().isEmpty()) return false;
        const QString committed = im->commitString();
        QInputMethodEvent composing(im->preeditString(), im->attributes());
        TypeIn(box, committed);
        const QPointer<QLineEdit> guard(box);
        QInputMethodEvent* const outer = std::exchange(delivering, &composing);
        if (guard) QCoreApplication::sendEvent(guard, &composing);
        delivering = outer;
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        ShowRuledMenu(box, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData() || !drop->mimeData()->hasText()) return false;
        box->deselect();
        box->setCursorPosition(box->cursorPositionAt(drop->position().toPoint()));
        // Taken as a copy: a drag out of the box itself leaves its text where it was.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        TypeIn(box, drop->mimeData()->text());
        return true;
    }
    auto* click = static_cast<QMouseEvent*>(event);
    if (click->button() != Qt::MiddleButton || !QGuiApplication::clipboard() ||
        !QGuiApplication::clipboard()->supportsSelection())
        return false;
    box->deselect();
    box->setCursorPosition(box->cursorPositionAt(click->position().toPoint()));
    TypeIn(box, ClipboardText(QClipboard::Selection));
    return true;
}

bool& StationKeysOn() {
    static bool on = false;
    return on;
}

// Sees every key press of the application once, at the widget it is sent to, and runs the adapters that
// apply. The key is then delivered again as the handlers left it, so a replaced character really appears.
class Dispatcher : public QObject {
public:
    static void Ensure() {
        static QPointer<Dispatcher> instance;
        if (!instance && qApp) {
            instance = new Dispatcher(qApp);
            qApp->installEventFilter(instance);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (StationKeysOn() && watched->isWidgetType() &&
                (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
                // In sight whichever scrolling area Tab came from.
                BringIntoSight(static_cast<QWidget*>(watched));
            return false;
        }
        if (event->type() == QEvent::Show) EnsureOneLineCheck(watched);
        if (OtherRoad(watched, event)) return true;
        if (event->type() != QEvent::KeyPress || event == redelivering_ || !watched->isWidgetType()) return false;
        auto* receiver = static_cast<QWidget*>(watched);
        if (StationKeysOn() && StationKey(receiver, static_cast<QKeyEvent*>(event))) return true;
        KeyAdapter* preview = previewFor(receiver);
        KeyAdapter* own = controlAdapterOf(receiver);
        if (own == preview) own = nullptr;
        if (!preview && !own) return false;

        auto* key = static_cast<QKeyEvent*>(event);
        if (dialogClaims(receiver, key)) return false;
        // A key that types a format character (a direction mark, a zero-width character) types nothing into a
        // ruled box, as a refused letter does not.
        const QString keyText = key->text();
        if (RuledBox(receiver) && std::any_of(keyText.begin(), keyText.end(), IsFormatCharacter)) {
            event->accept();
            QApplication::beep();
            return true;
        }
        int keyCode = key->key();
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        event->accept();
        if (preview && !preview->RunKeyDown(keyCode, modifiers)) return true;
        if (own && !own->RunKeyDown(keyCode, modifiers)) return true;

        const int typed = keyCode == key->key() ? typedCode(key) : -1;
        int code = typed;
        if (code >= 0) {
            if (preview) code = preview->RunKeyPress(code, receiver);
            if (code != 0 && own) code = own->RunKeyPress(code, receiver);
            if (code == 0) return true;
            // A paste the rules let through is typed in by them, key by key.
            if (key->matches(QKeySequence::Paste)) {
                if (QLineEdit* box = RuledBox(receiver)) {
                    TypeIn(box, ClipboardText());
                    return true;
                }
            }
        }

        std::unique_ptr<QKeyEvent> again;
        if (code != typed) {
            again = std::make_unique<QKeyEvent>(QEvent::KeyPress, qtKeyFor(code), modifiers, textFor(code),
                                                key->isAutoRepeat(), key->count());
        } else if (keyCode != key->key()) {
            again = std::make_unique<QKeyEvent>(QEvent::KeyPress, keyCode, modifiers, QString(), key->isAutoRepeat(),
                                                key->count());
        } else {
            again.reset(static_cast<QKeyEvent*>(key->clone()));
        }
        QEvent* const outer = redelivering_;
        redelivering_ = again.get();
        QPointer<QWidget> target(receiver);
        if (target) QCoreApplication::sendEvent(target, again.get());
        redelivering_ = outer;
        return true;
    }

private:
    using QObject::QObject;
    QEvent* redelivering_ = nullptr;
};

} // namespace

void ShowStored(QLineEdit* box, const QString& text) {
    EnsureOneLineCheck(box);
    if (text.size() > box->maxLength()) {
        if (box->property(kTypedMost).toInt() <= 0) box->setProperty(kTypedMost, box->maxLength());
        box->setMaxLength(static_cast<int>(text.size()));
    }
    box->setText(text);
}

void InstallStationKeys() {
    StationKeysOn() = true;
    Dispatcher::Ensure();
    // Installed after the key rules so that it is asked first: an Alt key nothing took never reaches them.
    InstallAltKeys();
}

KeyAdapter::KeyAdapter(QWidget* widget) : QObject(widget) {
    Dispatcher::Ensure();
    EnsureOneLineCheck(widget);
}

KeyAdapter& KeyAdapter::Of(QWidget* widget) {
    if (KeyAdapter* adapter = adapterOf(widget)) return *adapter;
    return *new KeyAdapter(widget);
}

KeyAdapter& KeyAdapter::OnKeyPress(KeyPressHandler handler) {
    keyPress_ = std::move(handler);
    return *this;
}

KeyAdapter& KeyAdapter::OnKeyDown(KeyDownHandler handler) {
    keyDown_ = std::move(handler);
    return *this;
}

KeyAdapter& KeyAdapter::EnterAsTab(bool on) {
    enterAsTab_ = on;
    return *this;
}

KeyAdapter& KeyAdapter::DropApostrophe(bool on) {
    dropApostrophe_ = on;
    return *this;
}

KeyAdapter& KeyAdapter::UpperCase(bool on) {
    upperCase_ = on;
    return *this;
}

KeyAdapter& KeyAdapter::KeyPreview(bool on) {
    preview_ = on;
    return *this;
}

bool KeyAdapter::RunKeyDown(int& keyCode, Qt::KeyboardModifiers modifiers) const {
    if (keyDown_) keyDown_(keyCode, modifiers);
    return keyCode != 0;
}

int KeyAdapter::RunKeyPress(int keyAscii, QWidget* receiver) const {
    if (upperCase_ && keyAscii >= 32) {
        const QChar upper = QChar(keyAscii).toUpper();
        if (upper.unicode() <= 255) keyAscii = upper.unicode();
    }
    if (dropApostrophe_ && keyAscii == '\'') return 0;
    if (enterAsTab_ && keyAscii == 13) {
        FocusNext(receiver);
        return 0;
    }
    if (keyPress_) keyPress_(keyAscii);
    return keyAscii;
}

KeyAdapter& OnKeyPress(QWidget* widget, KeyPressHandler handler) {
    return KeyAdapter::Of(widget).OnKeyPress(std::move(handler));
}

KeyAdapter& OnKeyDown(QWidget* widget, KeyDownHandler handler) {
    return KeyAdapter::Of(widget).OnKeyDown(std::move(handler));
}

KeyAdapter& KeyPreview(QWidget* window, KeyPressHandler handler) {
    KeyAdapter& adapter = KeyAdapter::Of(window).KeyPreview();
    if (handler) adapter.OnKeyPress(std::move(handler));
    return adapter;
}

void LimitLength(QPlainTextEdit* box, int most) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, most] {
        const QString text = box->toPlainText();
        // A stored text longer than the box takes shows whole (ShowText); what she types goes no further.
        const int limit = std::max(most, ShownStoredLength(box));
        if (text.size() <= limit) return;
        const QSignalBlocker block(box);
        box->setPlainText(text.left(limit));
        box->moveCursor(QTextCursor::End);
    });
}

void FocusNext(QWidget* from) {
    if (!from) return;
    QWidget* const window = from->window();
    for (QWidget* next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        if (next->window() == window && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
            next->isVisibleTo(window) && !next->focusProxy()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool FocusPast(QWidget* area, bool forward) {
    if (!area) return false;
    // The keyboard goes round the window the area stands in: a child window of the main window keeps it too.
    QWidget* window = area;
    while (window->parentWidget() && !window->isWindow() && window->windowType() != Qt::SubWindow)
        window = window->parentWidget();
    for (QWidget* w = forward ? area->nextInFocusChain() : area->previousInFocusChain(); w && w != area;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (area->isAncestorOf(w) || !window->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window) && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void PickRowsByKeys(QAbstractItemView* list, std::function<void()> pick, bool spaceToo, bool movesPick) {
    // Set while a key of the nurse's is on its way to the list: the current row it moves to is hers.
    auto byKey = std::make_shared<bool>(false);
    if (movesPick && list->selectionModel()) {
        QObject::connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, list,
                         [byKey, pick](const QModelIndex& current, const QModelIndex& previous) {
                             if (!*byKey || !current.isValid() || current.row() == previous.row()) return;
                             *byKey = false;
                             pick();
                         });
    }
    OnKeyDown(list, [list, pick, spaceToo, byKey](int& key, Qt::KeyboardModifiers modifiers) {
        *byKey = false;
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (!(enter || (spaceToo && key == Qt::Key_Space)) || (modifiers & ~Qt::KeypadModifier)) {
            // The key moves the list as it is delivered; once it is, a later click is the mouse's again.
            *byKey = true;
            QMetaObject::invokeMethod(list, [byKey] { *byKey = false; }, Qt::QueuedConnection);
            return;
        }
        if (!list->currentIndex().isValid()) return;
        key = 0;
        pick();
    });
}

namespace {
const char* const kLeftByCtrlTab = "quellmarLeftByCtrlTab";
} // namespace

void LeavesByCtrlTab(QWidget* widget) {
    widget->setProperty(kLeftByCtrlTab, true);
}

bool IsLeftByCtrlTab(const QObject* receiver) {
    return receiver && receiver->property(kLeftByCtrlTab).toBool();
}

} // namespace ui

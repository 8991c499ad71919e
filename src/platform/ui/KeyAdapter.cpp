#include "platform/ui/KeyAdapter.h"
#include "platform/ui/AltKeys.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/ScreenFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <memory>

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
    // Delete arrives with the text "\x7f" but, as on the original desktop, types no character.
    const QString text = event->text();
    if (text.size() != 1 || text[0].unicode() > 255 || text[0].unicode() < 32 || text[0].unicode() == 127) return -1;
    return text[0].unicode();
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
        if (event->type() != QEvent::KeyPress || event == redelivering_ || !watched->isWidgetType()) return false;
        auto* receiver = static_cast<QWidget*>(watched);
        if (StationKeysOn() && StationKey(receiver, static_cast<QKeyEvent*>(event))) return true;
        KeyAdapter* preview = previewFor(receiver);
        KeyAdapter* own = controlAdapterOf(receiver);
        if (own == preview) own = nullptr;
        if (!preview && !own) return false;

        auto* key = static_cast<QKeyEvent*>(event);
        if (dialogClaims(receiver, key)) return false;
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

void InstallStationKeys() {
    StationKeysOn() = true;
    Dispatcher::Ensure();
    // Installed after the key rules so that it is asked first: an Alt key nothing took never reaches them.
    InstallAltKeys();
}

KeyAdapter::KeyAdapter(QWidget* widget) : QObject(widget) {
    Dispatcher::Ensure();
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
        if (text.size() <= most) return;
        const QSignalBlocker block(box);
        box->setPlainText(text.left(most));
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

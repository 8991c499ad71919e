#pragma once
// Key rules of the station's windows, in the original platform's terms: a key-press handler receives the
// typed character's code (0..255, Latin-1) by reference, 0 discards the key and another code replaces the
// typed character; a key-down handler receives every key with its Qt key code and modifiers (0 discards the
// key). A window with key preview sees every key of its controls before they do.
//
// Order for one key: the previewing window's key-down, the control's key-down, then, for a key that types a
// character (Enter 13, Backspace 8, Escape 27 and Ctrl+letter 1..26 included), the window's options and
// key-press handler, then the control's. A key discarded at any step goes no further.
//
//     ui::OnKeyPress(txtQty, [](int& key) { modGlobals::FilterDigitKey(key); });
//     ui::KeyAdapter::Of(txtName).UpperCase().DropApostrophe();
//     ui::KeyPreview(this, [this](int& key) { ... }).EnterAsTab();
#include <QObject>
#include <functional>

class QAbstractItemView;
class QWidget;

class QLineEdit;
class QPlainTextEdit;

namespace ui {

using KeyPressHandler = std::function<void(int& keyAscii)>;
using KeyDownHandler = std::function<void(int& keyCode, Qt::KeyboardModifiers modifiers)>;

class KeyAdapter : public QObject {
public:
    // The widget's adapter, made on first use; it lives as long as the widget.
    static KeyAdapter& Of(QWidget* widget);

    KeyAdapter& OnKeyPress(KeyPressHandler handler);
    KeyAdapter& OnKeyDown(KeyDownHandler handler);

    // Standing rules applied to the typed character before the key-press handler runs.
    KeyAdapter& EnterAsTab(bool on = true);     // Enter moves to the next control instead of typing
    KeyAdapter& DropApostrophe(bool on = true); // the apostrophe never reaches the box
    KeyAdapter& UpperCase(bool on = true);      // letters are typed in upper case

    // A window's adapter that previews applies to every key of the controls inside the window.
    KeyAdapter& KeyPreview(bool on = true);
    bool HasKeyPreview() const { return preview_; }

    // Runs the key-down handler; false when it discarded the key.
    bool RunKeyDown(int& keyCode, Qt::KeyboardModifiers modifiers) const;
    // Applies the options and the key-press handler to a character code; returns the resulting code.
    int RunKeyPress(int keyAscii, QWidget* receiver) const;

private:
    explicit KeyAdapter(QWidget* widget);

    KeyPressHandler keyPress_;
    KeyDownHandler keyDown_;
    bool enterAsTab_ = false;
    bool dropApostrophe_ = false;
    bool upperCase_ = false;
    bool preview_ = false;
};

KeyAdapter& OnKeyPress(QWidget* widget, KeyPressHandler handler);
KeyAdapter& OnKeyDown(QWidget* widget, KeyDownHandler handler);
// Turns on key preview for the window, with an optional key-press handler.
KeyAdapter& KeyPreview(QWidget* window, KeyPressHandler handler = {});

// Moves the focus from `from` to the next control in tab order, as the original's simulated Tab did.
void FocusNext(QWidget* from);
// Keeps a free-text box to the length its column holds: what is typed or pasted beyond it is cut, the caret at the end.
void LimitLength(QPlainTextEdit* box, int most);
// Shows a text of the record in a one-line box whole, however long another system stored it, so that what the nurse
// leaves of it is written back as stored; what she types still goes no further than the box's length.
void ShowStored(QLineEdit* box, const QString& text);
// Moves the focus out of `area` (a grid with the boxes standing over its cells) to the next control in tab order
// after it, or with `forward` false to the one before it; false when there is none.
bool FocusPast(QWidget* area, bool forward);
// A list whose row is picked otherwise than by a double-click (a click, a button): Enter on its current row, and
// Space where `spaceToo`, runs `pick`, as the grids' Enter does what their double-click does. Where the list shows
// what its picked row holds (`movesPick`), a key that moves the current row picks the row it reaches, so the row
// shown is always the row current.
void PickRowsByKeys(QAbstractItemView* list, std::function<void()> pick, bool spaceToo = false,
                    bool movesPick = false);
// A grid, or the box standing over it, that the nurse leaves by Ctrl+Tab (Ctrl+Shift+Tab backwards): the workspace
// lets the key reach it instead of bringing its next window to the front.
void LeavesByCtrlTab(QWidget* widget);
bool IsLeftByCtrlTab(const QObject* receiver);

// The keys every window of the station shares, taken before any window's own key rules: Enter presses the focused
// button (in a dialog or not), F1 opens the help, and Alt keys follow the station's rule (AltKeys.h). The program and
// the tests install them at start.
void InstallStationKeys();

} // namespace ui

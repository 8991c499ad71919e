#pragma once
// The nurse's hands: a window really shown on the station's 1366x768 screen, focus where her click puts it, and the
// keys and clicks she gives, sent as QTest events to the shown widgets.
#include <QPoint>
#include <QString>
#include <Qt>

class QAbstractItemView;
class QTabWidget;
class QWidget;

namespace gesture {

// Shows the window (a child of the main window's workspace shows its frame) fitted to the screen and active.
void Show(QWidget* window);
// The widget that has the keyboard focus now.
QWidget* Focused();
// A click on the widget (its centre by default), as the mouse gives it: focus follows the click.
void Click(QWidget* widget, QPoint at = QPoint(-1, -1));
void DoubleClick(QWidget* widget, QPoint at = QPoint(-1, -1));
// A click or double-click on one cell of a grid or list.
void ClickCell(QAbstractItemView* view, int row, int column = 0);
// A click on a tab's caption.
void ClickTab(QTabWidget* tabs, int index);
void DoubleClickCell(QAbstractItemView* view, int row, int column = 0);
// A right-click on one cell, as the window system gives it: the right button's press and release, and the request
// for the cell's context menu that follows the press.
void RightClickCell(QAbstractItemView* view, int row, int column = 0);
// A right-click on the widget (its centre by default), as the window system gives it.
void RightClick(QWidget* widget, QPoint at = QPoint(-1, -1));
// A click on the item of the shown context menu whose caption, without its letter's mark and key, is `caption`;
// false when no menu shows such an item (the menu is then closed).
bool ClickMenuItem(const QString& caption);
// Text copied to the clipboard, as another program or window puts it there.
void Copy(const QString& text);
// Typing into the focused widget, one key at a time.
void Type(const QString& text);
// One key on the focused widget.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
inline void Enter() {
    Press(Qt::Key_Return);
}
inline void Tab() {
    Press(Qt::Key_Tab);
}
inline void BackTab() {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
}
inline void Escape() {
    Press(Qt::Key_Escape);
}
// The window system gives the window its activation back (after a list or a question of another window has gone):
// the control that had the keyboard in it takes it again.
void ActivationComesBack(QWidget* window);
// The frame's close box of the window that holds `widget` (its workspace frame when it has one); answers whether
// the window closed.
bool CloseBox(QWidget* widget);

} // namespace gesture

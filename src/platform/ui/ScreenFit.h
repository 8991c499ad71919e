#pragma once
// Windows that fit the station's screen (1366x768 at the least): a window whose controls need more room than the
// screen gives scrolls to them instead of losing the ones past the edge.
#include <QRect>

class QLineEdit;
class QWidget;

namespace ui {

// Puts a scroll area over the whole of `window` and answers the widget inside it, on which the window builds its
// layout. Where the window is at least the content's least size nothing scrolls.
QWidget* ScrollingContent(QWidget* window);

// Widens a read-only box to the value it shows (never narrows it): a name or a date the nurse reads whole.
void WidenToText(QLineEdit* box);

// A read-only box too narrow for its value shows the value's start, where a diet or a diagnosis is read from, at
// every value it is given.
void ShowFromStart(QLineEdit* box);

// Brings a widget the keyboard reached into sight in every scrolling area it stands in: the whole of it where it
// fits, else its top-left corner, where the nurse starts reading.
void BringIntoSight(QWidget* reached);

// Shrinks a top-level window to the screen's work area (`area`, or the work area of the window's screen), room for
// its title bar left, and keeps it inside that area.
void FitOnScreen(QWidget* window, const QRect& area = QRect());

} // namespace ui

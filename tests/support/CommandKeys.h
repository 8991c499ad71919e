#pragma once
// Checks that the nurse can press each command of a window from the keyboard: every button she can press carries
// its own Alt key (or, without a caption, a shortcut), and no two shown together in one window share a letter.
#include <QString>

class QWidget;

// Looks at the window as shown now (its current tab pages); the buttons of a dialog it holds open are that dialog's.
void ExpectEachCommandHasItsOwnKey(QWidget& window, const QString& what);

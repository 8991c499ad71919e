#pragma once
// Checks that the nurse can press each command of a window from the keyboard: every button she can press carries
// its own Alt key (or, without a caption, a shortcut), and no two shown together in one window share a letter.
#include <QString>

class QWidget;

struct CommandKeyRules {
    // Greyed buttons count too: a window that enables its buttons as the nurse works (a row picked, a list loaded)
    // keeps each key its own whatever state it is in.
    bool greyedToo = false;
    // Its check boxes and option buttons too, each reached and flipped by its own letter.
    bool boxesToo = false;
};

// Looks at the window as shown now (its current tab pages); the buttons of a dialog it holds open are that dialog's.
// The letters of its tab bars, and of the main window's menus when it stands in the main window, count as taken.
void ExpectEachCommandHasItsOwnKey(QWidget& window, const QString& what, CommandKeyRules rules = {});

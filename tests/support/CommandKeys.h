#pragma once
// Checks that the nurse can press each command of a window from the keyboard: every button she can press carries
// its own key (the letter its caption shows, or a shortcut) or, where its caption shows no letter, Tab reaches it
// (an option: Tab reaches its group, the arrows the option), and no two shown together in one window share a letter.
#include <QString>

class QMenuBar;
class QWidget;

struct CommandKeyRules {
    // Greyed buttons count too: a window that enables its buttons as the nurse works (a row picked, a list loaded)
    // keeps each key its own whatever state it is in.
    bool greyedToo = false;
    // Its check boxes and option buttons too, each reached and flipped by its own letter.
    bool boxesToo = false;
};

// Looks at the window as shown now (its current tab pages); the buttons of a dialog it holds open are that dialog's.
// The letters of its tab bars count as taken. Where an Alt letter is shown twice, the station's rule gives it to a
// command before a tab, and to the one on the page in front before one shown with every page: the one it goes to
// must stand alone. Standing in the main window, the window may show a letter of the main window's menus (the window
// in front takes it first, Alt alone reaches the menus): the menus are checked on their own.
void ExpectEachCommandHasItsOwnKey(QWidget& window, const QString& what, CommandKeyRules rules = {});

// The main window's menu bar: each menu shows a letter of its own, and the items of each menu differ in theirs.
void ExpectEachMenuHasItsOwnKey(const QMenuBar& bar, const QString& what);

// Presses the keys of every greyed command the window shows, as taken from it at run time: its buttons' letters and
// shortcuts, its greyed tabs' letters, its actions' shortcuts and, standing in a main window, the menu bar's greyed
// menus and commands by their letters (then Down and Enter, as the nurse opens a marked menu) and the greyed items of
// its live menus by their letters and shortcuts. None of them presses, opens, turns to or runs anything. A key a live
// command of the window also answers is that command's and is left out.
void ExpectNoGreyedCommandAnswersItsKeys(QWidget& window, const QString& what);

#pragma once
// What Alt and a letter do at the station, one rule for every window:
//
// - The window in front takes its own letters first: a command, tab or label of the chart (or of any window standing
//   in the main window) answers its letter even where a menu of the menu bar shows the same one. A letter shown by a
//   greyed command of the window in front does nothing (a beep) rather than open a menu the nurse did not mean.
// - Within a window that shows one letter twice, a command takes it before a tab, and of two commands or two tabs the
//   one on the page in front before one shown with every page (a side bar's command, the window's own tabs); a greyed
//   command that goes first keeps it too (the key then does nothing). The other answers its letter wherever the
//   first is not shown, and Ctrl+Page Up and Down reach every tab.
// - The menu bar takes a letter no shown command of the window in front claims. A greyed menu or command of the bar
//   answers no key: where only greyed ones show the letter, the key does nothing (a beep), and the bar is not marked,
//   so neither Down nor Enter after it opens what is greyed.
// - Alt pressed alone always reaches the menu bar where the style lets it (its first menu marked, the arrows and
//   Enter open it, Escape gives the keyboard back). F10 does the same, or opens the first menu where the style has
//   no such way, unless the window in front uses F10 as a key of its own (the chart's ICD check).
// - Alt and a key that nothing took types nothing in any box, grid cell editor or list: the box keeps its text and
//   the station beeps. Ctrl and Alt together still type (AltGr on keyboards that send it so), and so does AltGr on
//   X11, which is not Alt there.
// - A command on the menu bar itself that opens a message or a modal window gives the keyboard back to the window
//   the nurse was in when it closes, as a command of a drop-down does; so does a button of the toolbar, and Escape
//   on the toolbar goes back to the box she came from.
// - A window of the main window's work area that was put behind another (a report shown maximized) gives the
//   keyboard back to the box the nurse was in once it stands in front again.
//
// The program and the tests install the rule at start, with the station's other shared keys.

namespace ui {

void InstallAltKeys();

// A menu bar or toolbar holding the keyboard (Alt or F10 and the arrows, Tab) gives it back to the widget the nurse was in, as
// Escape does. The prompter asks it before any message or modal window waits for her: a command on the bar itself
// runs while the bar still holds the keyboard, and the bar forgets the way back once a modal window takes it.
void LeaveMenuBar();

} // namespace ui

#pragma once
// The Alt letters each window of the station shows, held against the captions of its design: a caption the design
// gives with an '&' shows that letter, one it gives without shows none. The windows come from the program (the
// registry of windows opened by name, the dialogs the windows open for themselves, the chart and the main window),
// and every caption each of them holds is read from it at run time; only the captions that carry a letter are
// written down, window by window, so that a window nobody wrote down fails until its letters are.
#include <QString>
#include <map>
#include <string>
#include <vector>

class QWidget;

// Each window by the name it is opened by: its captions that carry a letter, exactly as its design writes them.
const std::map<std::string, std::vector<QString>>& DesignedLetters();

// Every caption the window holds, shown now or on another of its pages or states (its commands, ticks, options, tabs,
// frames, labels that lead to a box, and a main window's menus): each that carries a letter is one its design gives
// with that letter, and each lettered caption its design gives is held by the window.
void ExpectOnlyDesignedLetters(QWidget& window, const std::string& name);

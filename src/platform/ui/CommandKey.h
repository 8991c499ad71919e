#pragma once
// A command whose caption has no letter left free in its window still answers a key of its own: the key is set in
// place of the caption's letter, and its tooltip says it, since the caption cannot show it.
#include <QKeySequence>

class QAbstractButton;

namespace ui {

// Set after the caption: a caption set later takes its own letter (or none) in the key's place.
void GiveCommandKey(QAbstractButton* button, const QKeySequence& key);

// A command whose caption keeps its own letter answers `key` as well, the key its kind of command answers on every
// page of its window (Ctrl+S for a save); its tooltip says it.
void GiveSecondKey(QAbstractButton* button, const QKeySequence& key);

} // namespace ui

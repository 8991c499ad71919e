#pragma once
// The station's texts are Latin: names, codes, figures. Shaping them (ligatures, kerning) changes nothing a nurse
// reads, yet it was most of the cost of measuring a menu bar or a caption, done again at every window that opens.

namespace ui {

// Lets Qt skip shaping for text whose script does not need it, in the application's font and in the fonts the
// desktop gives its own kinds of widgets; text in a script that needs shaping is still shaped. Once is enough.
void ShapeOnlyWhatNeedsIt();

} // namespace ui

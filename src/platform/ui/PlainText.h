#pragma once
// The station's texts are Latin: names, codes, figures. Shaping them (ligatures, kerning) changes nothing a nurse
// reads, yet it was most of the cost of measuring a menu bar or a caption, done again at every window that opens.

#include <QString>

namespace ui {

// Names from the catalogues and the patient record, and what the nurse typed, are shown as they were written: never
// read as markup, and never turning the station's own words after them around.

// A name or typed text set among the station's words. One that holds right-to-left letters or direction marks is
// isolated (U+2068 ... U+2069), with whatever direction it opened closed inside, so the words after it keep their
// order; any other is returned as it is.
QString Isolated(const QString& name);

// Every label shows its text as plain text, unless its code chose another format. Once is enough.
void ShowLabelsAsPlainText();

// Lets Qt skip shaping for text whose script does not need it, in the application's font and in the fonts the
// desktop gives its own kinds of widgets; text in a script that needs shaping is still shaped. Once is enough.
void ShapeOnlyWhatNeedsIt();

} // namespace ui

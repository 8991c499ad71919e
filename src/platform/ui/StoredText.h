#pragma once
// A multi-line box shows a text as its document holds it: a CR LF, a lone CR and a paragraph or line separator each
// become one line break, and a no-break space reads back as a plain space. A text of the record shown through
// ShowText is kept as it was stored: what the nurse leaves of it is read back by TextOf byte for byte, and only what
// she edits is hers. The windows show and read their multi-line boxes only through here (a test of the source holds
// them to it), so every box of every window keeps what she did not touch.

#include <QStringList>

class QPlainTextEdit;
class QTextEdit;

namespace ui {

// Shows `text` in the box; what the nurse leaves of it reads back through TextOf as given.
void ShowText(QPlainTextEdit* box, const QString& text);
void ShowText(QTextEdit* box, const QString& text);

// The box's text: the text it was given, with her edits (and only them) in their places.
QString TextOf(const QPlainTextEdit* box);
QString TextOf(const QTextEdit* box);

// How many characters the box shows of the text it was given; 0 where it was given none.
int ShownStoredLength(const QPlainTextEdit* box);

namespace stored_text {
// What a box's document gives back of `stored`: every kind of line break one LF, a no-break space a space.
QString Shown(const QString& stored);
// The lines a box shows `stored` in, broken at every kind of line break it shows (a CR LF is one break); every other
// character stays as stored.
QStringList Lines(const QString& stored);
// Whether a box shows `text` over more than one line.
bool HasLineBreak(const QString& text);
} // namespace stored_text

} // namespace ui

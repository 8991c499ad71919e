#pragma once
// Readings saved by a rich-text editor (a radiologist's interpretation) arrive as RTF. The windows show them as
// formatted text and the printed forms as plain text; a text that is not RTF passes through unchanged.
#include <QString>

namespace text {

// True when the text is an RTF document ("{\rtf" after any leading blanks).
bool IsRtf(const QString& text);
// HTML for a rich-text box: paragraphs and line breaks, bold, italic, underline and the colour table's colours.
// Plain text comes back escaped, its line breaks kept.
QString RtfToHtml(const QString& text);
// The words of the document, one line per paragraph; plain text comes back unchanged.
QString RtfToPlainText(const QString& text);

} // namespace text

#pragma once
// Names as a catalogue or a patient record may hold them, and the check that a message shows them as written: as
// plain text, and with the station's own words after them read in their own order.
#include <QString>
#include <vector>

struct HostileName {
    const char* label;
    QString name;
};

// Markup, right-to-left marks and overrides left open, a stray isolate end, emoji and a 500-character name.
const std::vector<HostileName>& HostileNames();

// The text as the nurse reads it: without the invisible marks that set a name apart from the words around it.
QString WithoutIsolates(const QString& text);

// The message box on the screen shows `expected` as written: as plain text, and `wordsAfter`, the station's words
// that follow the name, laid out left to right as the station wrote them.
void ExpectMessageShownAsWritten(const QString& expected, const QString& wordsAfter);

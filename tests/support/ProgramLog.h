#pragma once
#include <QStringList>

// What the program wrote to its log (warnings and the like) since the test began, in order. The test programs'
// main captures it, passing every line on to the terminal as before.
QStringList& ProgramLogLines();
void CaptureProgramLog();

// True when a database failure logged since the test began names `words` (the driver's or server's own).
bool LoggedDatabaseFailure(const QString& words);

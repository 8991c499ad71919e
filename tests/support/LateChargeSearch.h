#pragma once
// The late-charge window's patient search, worked as a nurse works it.
#include <QString>

class ScriptedPrompter;

namespace late_charges {
// Answers the search the window opens next: the admission number typed, Search pressed and the admission's row
// double-clicked; the search is closed if that left it open.
void FindInTheSearch(ScriptedPrompter& nurse, const QString& admission);
} // namespace late_charges

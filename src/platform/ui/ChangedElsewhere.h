#pragma once
// The one message of an edit refused because another station saved the same stored row after this window showed
// it: nothing was written, the nurse's entries stay on the screen.
#include <QString>

namespace ui {

enum class Elsewhere { Changed, Deleted };

// `what` names the stored entry as the nurse knows it, in the middle of a sentence ("this nurses' note").
QString ChangedAtAnotherStationText(const QString& what, Elsewhere how = Elsewhere::Changed);
// Shown after the save's transaction has ended.
void TellChangedAtAnotherStation(const QString& what, Elsewhere how = Elsewhere::Changed);

} // namespace ui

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

// What a question asked her to do with a stored entry: let it go, or answer it.
enum class Gone { Deleted, Revoked, Cancelled, Confirmed, Acknowledged };

// The one message of a deletion, revocation, cancellation or answer refused because the stored entry no longer holds
// what her question or window showed: another station changed it, or it is no longer on file, after she was asked.
// Nothing was done.
QString ChangedBeforeItWentText(const QString& what, Gone gone, Elsewhere how = Elsewhere::Changed);
// Shown after the transaction has ended.
void TellChangedBeforeItWent(const QString& what, Gone gone, Elsewhere how = Elsewhere::Changed);

} // namespace ui

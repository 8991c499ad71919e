#pragma once
#include <QString>

namespace modGlobals {

// Previews a heart-station result on the form its examination was recorded with in the heart station's log book.
// The reader matters only for the Holter form at the one site that prints it as an echocardiogram of its reader.
void PrintHeartStationResult(const QString& RequestNum, const QString& ReaderCode);

} // namespace modGlobals

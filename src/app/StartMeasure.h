#pragma once

class QApplication;

namespace app {

// QUELLMAR_MEASURE_START, read only here, holds the program at a point of its start so that another process can
// read its time and memory: "sign-in" once the sign-in dialog has been painted; "census:USER:CODE" signs USER in
// with CODE once the dialog has been painted, and holds once the patient list has been painted with the census.
// Held, the program stops itself (SIGSTOP); the measuring process reads /proc, then continues it (SIGCONT), and
// the program ends at once without its shutdown. A dialog shown before the sign-in dialog (a message the start
// could not go past) is written to the standard error, and the program ends with 3.
void FollowStartMeasure(QApplication& app);

} // namespace app

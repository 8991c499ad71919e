#pragma once
#include <QString>

// The station's alert sounds: a wave file played without waiting, silent where the workstation has no sound device.
namespace sound {

// Starts the file playing and returns at once. A missing file, or a missing sound module, is logged once, then
// skipped quietly; the alert that called for the sound is shown all the same.
void PlayAsync(const QString& path);

// Ends the process with `status` once everything of the station has gone (its application included). Where an alert
// was played, the sound library is left out of the process's exit: its own teardown there, with its main loop's
// thread still running, can abort a station that has already closed cleanly. Without a sound played it returns
// `status`, for main to return.
int EndProcess(int status);

// The sound module's player: the file exists; silent without a sound device.
using PlayFunction = void(const QString& path);

} // namespace sound

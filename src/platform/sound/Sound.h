#pragma once
#include <QString>

// The station's alert sounds: a wave file played without waiting, silent where the workstation has no sound device.
namespace sound {

// Starts the file playing and returns at once. A missing file, or a missing sound module, is logged once, then
// skipped quietly; the alert that called for the sound is shown all the same.
void PlayAsync(const QString& path);

// The sound module's player: the file exists; silent without a sound device.
using PlayFunction = void(const QString& path);

} // namespace sound

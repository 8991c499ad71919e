#pragma once

namespace app {

// Every subsystem's windows join the registry of windows opened by name: the start calls it before the main window
// reads the registry, and the tests build the registry the station runs with through the same call.
void RegisterStationWindows();

} // namespace app

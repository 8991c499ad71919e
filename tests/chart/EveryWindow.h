#pragma once
// Every subsystem's windows join the registry of windows opened by name, through the start's own registration.
#include "app/StationWindows.h"

inline void RegisterEveryWindowBeyondTheChart() {
    app::RegisterStationWindows();
}

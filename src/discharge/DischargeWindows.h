#pragma once

namespace discharge {

// Registers the discharge and patient-movement windows with the window registry, so the main window's buttons and
// menu items and the chart's commands open them by name. Start-up and the test fixture call it once.
void RegisterWindows();

} // namespace discharge

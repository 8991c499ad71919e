#pragma once

namespace nursing {

// Registers the patient's doctors, the chart's record editors and the fluid sheet with the window registry, so
// the chart's buttons and the main window's menu open them by name. Start-up and the test fixture call it once,
// after the chart's windows.
void RegisterWindows();

} // namespace nursing

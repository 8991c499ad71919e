#pragma once

namespace pharmacy {

// Registers the medicine and supply request windows with the window registry, so the chart's command bar and
// keys open them by name. Start-up and the test fixture call it once, after the chart's windows.
void RegisterWindows();

} // namespace pharmacy

#pragma once

namespace chart {

// Registers the windows of the patient list and the chart (and the patient information inquiry they feed) with
// the window registry, so the main window opens them by name. Start-up and the test fixture call it once.
void RegisterWindows();

} // namespace chart

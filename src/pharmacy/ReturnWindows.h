#pragma once

namespace pharmacy {

// Registers the return windows with the window registry, so the request menu and the return window open them by
// name. Start-up and the test fixture call it once, after the chart's windows.
void RegisterReturnWindows();

} // namespace pharmacy

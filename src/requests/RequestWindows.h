#pragma once

namespace requests {

// Registers the request entry windows, checklists and referral windows with the window registry, so the chart and
// the main window open them by name. Start-up and the test fixture call it once, after the chart's windows.
void RegisterWindows();

} // namespace requests

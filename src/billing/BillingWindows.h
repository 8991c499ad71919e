#pragma once

namespace billing {

// Registers the charge windows with the window registry, so the chart opens them by name. Start-up and the test
// fixture call it once, after the chart's windows.
void RegisterWindows();
// The two discharge-order windows (plain and case-rate), which the chart's Discharge Order opens by name.
void RegisterDischargeOrders();

} // namespace billing

#pragma once
// How a discharge instruction sheet window opens: false with its list of the unit's patients for discharge, true for
// the chart's current patient. The main window's sheet button sets it false, the discharge order windows set it
// true when they load; the chart's sheet button leaves it as it stands.
namespace modGlobals {
extern bool DCRSheetFromCaseRate;
} // namespace modGlobals

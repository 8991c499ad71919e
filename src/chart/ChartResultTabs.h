#pragma once
// The chart's result tabs as a chart opened anew has them: empty lists and details, no View lit for a row the
// nurse has not chosen. Run for every new patient of a chart left open.
class frmFinal;

namespace chart {

void ClearResultTabs(frmFinal& chart);
void ClearHeartAndPulmonaryTabs(frmFinal& chart);

} // namespace chart

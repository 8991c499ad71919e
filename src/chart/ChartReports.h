#pragma once
// The station reports the chart lists on its activity tab, so the nurse prints the unit's daily lists without
// leaving the patient: the list read from the station's report table, its pictures, and what each report type asks
// and opens.
#include "shell/StationReports.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <vector>

namespace ui {
class FlexGrid;
}

namespace chart {

// The pictures of the report list (the chart's imgListReports), numbered from 1.
const QList<QPixmap>& ReportImages();

// The picture a row of the report list shows, by the row's place and not by its report: rows 1, 2 and 5 their own
// picture, row 3 picture 3 under 4, row 4 picture 6 under 5, row 6 and below picture row + 1. Numbers from 1; 0
// for none, also when a number lies beyond the image list.
struct RowPicture {
    int picture = 0;
    int overlay = 0;
    bool operator==(const RowPicture&) const = default;
};
RowPicture ReportRowPicture(int row, int imageCount);
// The overlay drawn over the picture with white as its mask: white pixels of the overlay let the picture show.
QPixmap OverlayPicture(const QPixmap& picture, const QPixmap& overlay);

// Clears the grid and lists the active reports by name: column 1 the report type (hidden), 2 the picture, 3
// "Report Name". With `activeOnly` (the station's newer report list) only rows marked active for the unit are
// listed. No report disables the grid, which keeps one empty row. Errors reach the caller.
void LoadReportList(ui::FlexGrid& grid, bool activeOnly);

// One report type as the chart runs it.
struct ChartReport {
    const char* type;
    stationreports::Command command;
};
// Every report type, with its site rows ("BRAV" at that site, "!BRAV" at every other).
const std::vector<ChartReport>& ChartReportTypes();
// The row of the type for the signed-in site; null for a type the chart does not know.
const stationreports::Command* FindChartReport(const QString& type);

// Runs the report of the type for the admission shown in the chart: its right, its prompt, its preparing
// procedure, then the layout in a modeless viewer. A failure shows the common error message and opens nothing.
void RunChartReport(const QString& type, const QString& IdNum);

} // namespace chart

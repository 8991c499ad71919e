#pragma once
// The chart's orders grid and profile grid, and the price of an exam being ordered.
#include <QString>

namespace ui {
class FlexGrid;
}

namespace modGlobals {
extern QString SelectedExamRate; // the price of the exam being ordered; empty when the hospital has no rate
}

namespace chart {

enum OrderColumn {
    colDept = 1, colCode, colDescription, colQty, colAmount, colSection, colStat, colRemarks, colList, colString,
    colIndex, colSpecimen, colTransplant, colDialysis, colAMPickUp, colPortable, colReason, colExtra1, colExtra2,
    colToInclude
};

void SetUpOrdersGrid(ui::FlexGrid& grid, bool showAmounts);
void SetUpProfileGrid(ui::FlexGrid& grid);

// The first row holding the exam of the department (and, when given, of that list); 0 when none.
int FindOrder(const ui::FlexGrid& grid, const QString& dept, const QString& code, const QString& list = QString());
// Takes the row out; the grid keeps one blank row.
void RemoveOrder(ui::FlexGrid& grid, int row);

// The price cascade: the class rate (or the ICU rate), the HMO rate where one exists, the international mark-up.
// Radiology exams of a patient lying in the ICU take the catalogue's ICU rate when the hospital asks for it.
QString PriceExam(const QString& dept, const QString& code, const QString& IdNum, const QString& RoomID);

} // namespace chart

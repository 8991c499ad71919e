#pragma once
// The chart's orders grid and profile grid, and the price of an exam being ordered.
#include <QString>
#include <QStringList>

struct RemarksResult;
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
QString PriceExam(const QString& dept, const QString& code, const QString& IdNum, const QString& RoomID,
                  const QString& roomClass);
// An amount worked out as 0 (an HMO rate of 0) is not ordered: the exam would be sent free of charge. Shows the
// typed entry's refusal and answers True; an exam without any rate stays unpriced and is not refused here.
bool RefuseZeroAmount(const QString& amount);

// ---- An exam order made from a list item: the chart's exam lists and the other departments' checklists ----
// The list name, the item's full text and its position let the chart give the tick back when the row is removed.
struct ListedExam {
    QString dept;
    QString code;
    QString description;
    QString section; // the laboratory section; empty for the other departments
    QString list;
    QString itemText;
    int index = 0;
};
// The row's cells: the exam with quantity 1, the amount, and what the remarks gave (STAT, remarks, specimen,
// transplant, dialysis, AM pick-up, reason). The portable-machine and to-include marks are the caller's.
QStringList ListedExamCells(const ListedExam& exam, const QString& amount, const RemarksResult& remarks);

} // namespace chart

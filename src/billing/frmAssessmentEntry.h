#pragma once
// The walk-in cash assessment: a customer known only by the name the nurse types, assessed at the unit and paying
// at the cashier. Medicines and supplies sell at the out-patient price, services at the first class; a doctor's
// fee is typed. Its numbers are charge-slip numbers.
#include "billing/AssessmentFrame.h"


class frmAssessmentEntry : public AssessmentFrame {
public:
    explicit frmAssessmentEntry(QWidget* parent = nullptr);

    // Enter in a column of the grid.
    ui::EnterOutcome txtEntry_Enter(int col, int row);

private:
    ui::EnterOutcome DepartmentEnter(int row);
    ui::EnterOutcome ItemEnter(int row);
    ui::EnterOutcome StockItemEnter(int row, const QString& dept);
    ui::EnterOutcome DoctorEnter(int row);
    ui::EnterOutcome ServiceEnter(int row, const QString& dept);
    ui::EnterOutcome QuantityEnter(int row);
    ui::EnterOutcome UnitPriceEnter(int row);
    ui::EnterOutcome PriceCheck(int row);
};

namespace billing {
// Registers "frmAssessmentEntry": "lblDeptCode", "lvwDepartments" (code and name per row) and "Caption"; the window
// opens in the main window and stays open.
void RegisterWalkInAssessment();
} // namespace billing

#pragma once
// The walk-in cash assessment: a customer known only by the name the nurse types, assessed at the unit and paying
// at the cashier. Medicines and supplies sell at the out-patient price, services at the first class; a doctor's
// fee is typed. Its numbers are charge-slip numbers.
#include "billing/assessments/AssessmentFrame.h"


class frmAssessmentEntry : public AssessmentFrame {
public:
    explicit frmAssessmentEntry(QWidget* parent = nullptr);

private:
    ui::EnterOutcome DepartmentEnter(int row) override;
    ui::EnterOutcome ItemEnter(int row) override;
    ui::EnterOutcome StockItemEnter(int row, const QString& dept);
    ui::EnterOutcome DoctorEnter(int row);
    ui::EnterOutcome ServiceEnter(int row, const QString& dept);
    ui::EnterOutcome QuantityEnter(int row) override;
    ui::EnterOutcome UnitPriceEnter(int row) override;
    ui::EnterOutcome PriceCheck(int row);
};

namespace billing {
// Registers "frmAssessmentEntry": "lblDeptCode", "lvwDepartments" (code and name per row) and "Caption"; the window
// opens in the main window and stays open.
void RegisterWalkInAssessment();
} // namespace billing

#pragma once
// The cash assessment of a patient on cash basis: the nurse types each item by department, it is looked up and
// priced for the patient, and the assessment is saved under one number for the patient to pay at the cashier.
#include "billing/assessments/AssessmentFrame.h"


class frmCashAssessment : public AssessmentFrame {
public:
    explicit frmCashAssessment(QWidget* parent = nullptr);

private:
    ui::EnterOutcome ItemEnter(int row) override;
    ui::EnterOutcome StockItemEnter(int row, const QString& dept);
    ui::EnterOutcome DoctorFeeEnter(int row);
    ui::EnterOutcome ServiceEnter(int row, const QString& dept);
    ui::EnterOutcome PriceCheck(int row);
    ui::EnterOutcome QuantityEnter(int row) override;
    ui::EnterOutcome OxygenQuantityEnter(int row);
    ui::EnterOutcome UnitPriceEnter(int row) override;
    void StatQuestion(int row);
    // The row is emptied and the box goes back to its department.
    ui::EnterOutcome GiveUpRow(int row);
};

namespace billing {
// Registers "frmCashAssessment": the chart's header boxes, "lblDeptCode", "lvwDepartments" (code and name per row)
// and "Caption"; the window opens beside the chart and stays open.
void RegisterCashAssessment();
} // namespace billing

#pragma once
// The walk-in cash assessment: a customer known only by the name the nurse types, assessed at the unit and paying
// at the cashier. Its numbers are charge-slip numbers.
#include "billing/AssessmentFrame.h"

class frmAssessmentEntry : public AssessmentFrame {
public:
    explicit frmAssessmentEntry(QWidget* parent = nullptr);
};

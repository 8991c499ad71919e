#pragma once
// The clinical assessment: the ancillary departments' exams and services a patient of the unit pays for before
// the department acts.
#include "billing/AssessmentFrame.h"

class frmAssessmentClinical : public AssessmentFrame {
public:
    explicit frmAssessmentClinical(QWidget* parent = nullptr);
};

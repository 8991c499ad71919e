/*
 * Builds the clinical kind of assessment frame and loads its form.
 */
#include "billing/frmAssessmentClinical.h"

frmAssessmentClinical::frmAssessmentClinical(QWidget* parent) : AssessmentFrame(Kind::Clinical, parent) {
    setObjectName(QStringLiteral("frmAssessmentClinical"));
    Form_Load();
}

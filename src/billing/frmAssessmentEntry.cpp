/*
 * Builds the walk-in kind of assessment frame and loads its form.
 */
#include "billing/frmAssessmentEntry.h"

frmAssessmentEntry::frmAssessmentEntry(QWidget* parent) : AssessmentFrame(Kind::WalkIn, parent) {
    setObjectName(QStringLiteral("frmAssessmentEntry"));
    Form_Load();
}

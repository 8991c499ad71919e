#pragma once
// The clinical assessment: the ancillary departments' exams and services, medicines, supplies and doctors' fees
// that a patient of the unit pays for before the department acts, each item with its remarks and, for a
// laboratory exam, its specimen.
#include "billing/assessments/AssessmentFrame.h"

#include <optional>

class frmAssessmentClinical : public AssessmentFrame {
public:
    explicit frmAssessmentClinical(QWidget* parent = nullptr);

private:
    ui::EnterOutcome ItemEnter(int row) override;
    ui::EnterOutcome StockItemEnter(int row, const QString& dept);
    ui::EnterOutcome DoctorEnter(int row);
    ui::EnterOutcome ServiceEnter(int row, const QString& dept);
    ui::EnterOutcome ExamEnter(int row, const QString& dept, int listing);
    ui::EnterOutcome UnlocatedItemEnter(int row, const QString& dept);
    // The rate class of a service or an exam: the hospital's class for clinical assessments, or the patient's.
    QString RateClass(bool byAccommodation) const;
    std::optional<QString> PriceByClass(const QString& rateClass, const std::array<QString, 8>& rates, int row);
    void ICURateStep(int row);
    // Quantity 1, remarks and specimen, the fixed-rate flag; a zero price or a dialog closed gives the item up.
    ui::EnterOutcome CompleteItem(int row);
    bool ZeroPriceRefused(int row);
    ui::EnterOutcome GiveUpRow(int row);
    ui::EnterOutcome QuantityEnter(int row) override;
    ui::EnterOutcome UnitPriceEnter(int row) override;
    void StatQuestion(int row);
};

namespace billing {
// Registers "frmAssessmentClinical": the chart's header boxes, "lblDeptCode" and "lvwDepartments"; the window is
// shown modally over the chart.
void RegisterClinicalAssessment();
} // namespace billing

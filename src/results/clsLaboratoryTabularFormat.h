#pragma once
#include <QString>

namespace ui {
class FlexGrid;
}

// The admission's laboratory results as a table by day: a header row per section, a row per exam with its normal
// values, one column per calendar day from the first result day, empty days hidden, and the exam's ID in a hidden
// last column.
class clsLaboratoryTabularFormat {
public:
    QString LabExamID() const { return labExamID_; }
    void SetLabExamID(const QString& value) { labExamID_ = value; }
    QString AdmissionNumber() const { return admissionNumber_; }
    void SetAdmissionNumber(const QString& value) { admissionNumber_ = value; }

    // Replaces the grid's content and layout; a database failure reaches the caller.
    void Load_Results(ui::FlexGrid& grid);

private:
    QString labExamID_;
    QString admissionNumber_;
};

namespace results {
// The one table layout of the run, made at its first use.
clsLaboratoryTabularFormat& LaboratoryTabular();
} // namespace results

#pragma once
#include "components/clsPatientSearch.h"

#include <QDialog>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

class QLineEdit;
class QPushButton;

// "Height and Weight Entry": the patient's height and weight from the chart's header, changed and saved with a
// station-log line of the old and new values.
class frmHtWt : public QDialog {
public:
    explicit frmHtWt(QWidget* parent = nullptr);

    std::array<QLineEdit*, 2> txtHeight;   // 1 the height (cm), 0 the weight (kg)
    std::array<QPushButton*, 2> cmdOption; // 0 "&Save", 1 "&Close"

    // The most a nurse can mean: outside these the value is a typing slip.
    static constexpr double MinHeightCm = 20, MaxHeightCm = 250;
    static constexpr double MinWeightKg = 0.3, MaxWeightKg = 400;

    void Form_Load();
    void txtHeight_KeyPress(int Index, int& KeyAscii);
    void cmdOption_Click(int Index);

    void done(int result) override;

private:
    // True when both boxes hold a plausible value or nothing; otherwise the nurse is told which is wrong.
    bool CheckValues();
    void Save();

    // What the boxes showed from the record, and the record's own values: a box she left as shown is written back
    // as stored.
    bool Untouched(int index) const;
    QVariant StoredOrTyped(int index) const;

    QString oldHeight_;
    QString oldWeight_;
    std::array<QVariant, 2> stored_;
    using Measurements = components::clsPatientSearch::StoredMeasurements;
    std::optional<Measurements> seen_; // the stored height and weight as this window showed them
};

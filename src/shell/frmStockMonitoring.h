#pragma once
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

// Asks whether the stock report covers the unit's medicines or its supplies, and previews it.
class frmStockMonitoring : public QDialog {
public:
    explicit frmStockMonitoring(QWidget* parent = nullptr);

    QLabel* lblRevenue;
    std::array<QRadioButton*, 2> optLocations; // 0 "ICU Medicines", 1 "ICU Supplies"
    std::array<QPushButton*, 2> cmdBtn;        // 0 "View", 1 "Close"

    void cmdBtn_Click(int Index);
    void done(int result) override;
};

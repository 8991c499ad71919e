#pragma once
// How much oxygen was drawn from one tank, read in PSI: the nurse types the tank number, the tank's last reading
// becomes the initial one (or she types it for a new tank), she types the last reading, and "Save" writes the
// readings into the caller's row and answers the PSI consumed. The charge, receivable and assessment windows open it
// from the quantity of an oxygen row.
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class FlexGrid;
}

class frmPSIReading : public QDialog {
public:
    explicit frmPSIReading(QWidget* parent = nullptr);

    // Set by the caller before the dialog is shown.
    ui::FlexGrid* Grid = nullptr;
    int SelectedRow = 0;
    QString Code;
    QString Description;

    // The PSI consumed, as the nearest whole number; 0 unless "Save" passed its checks.
    qint32 ReadingQty() const { return readingQty_; }

    QLabel *lblPSI, *lblCode, *lblDescription, *lblConsumed;
    QLineEdit *txtTank, *txtInitialReading, *txtLastReading;
    std::array<QPushButton*, 2> lblExit{}; // 0 Close, 1 Save
    QPushButton* imgLegend;                // "Exit"

    void Form_Load();
    void LookUpTank();
    void txtInitialReading_Enter();
    void txtLastReading_Enter();
    void lblExit_Click(int Index);
    void imgLegend_Click();

private:
    bool ValidateInitialReading();
    bool ValidateLastReading();
    void UnflagRow();
    void Refuse(const QString& text, QLineEdit* box);
    double Reading(const QLineEdit* box) const;

    qint32 readingQty_ = 0;
};

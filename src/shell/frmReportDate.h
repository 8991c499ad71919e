#pragma once
#include <QDialog>
#include <array>

class QDateEdit;
class QLabel;
class QPushButton;

// Asks for one report date, shown as a day, a month, a year or a year and month. The answer, always the full
// picked date, is left in both ReportDateFrom and ReportDateTo; empty when the nurse cancelled. The window stays
// loaded between showings, so the mode stays as last set; each showing loads it afresh.
class frmReportDate : public QDialog {
public:
    explicit frmReportDate(QWidget* parent = nullptr);

    enum Mode { Day = 0, Month = 1, Year = 2, YearAndMonth = 3 };
    // Set before each showing; any other value shows the day.
    void SetMode(int value) { mode_ = value; }
    // "MM/dd/yyyy", "MM/yyyy", "yyyy" or "yyyy-MM".
    static QString DisplayFormat(int mode);

    QLabel* Label1;
    QDateEdit* dtpDate;
    std::array<QPushButton*, 2> cmdOption; // 0 "OK", 1 "Cancel"

    void Form_Load();
    void cmdOption_Click(int Index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int mode_ = Day;
};

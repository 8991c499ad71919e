#pragma once
#include <QDialog>
#include <array>
#include <functional>

class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// Asks for the first and last day a report covers. The answer is ReportDateFrom and ReportDateTo, empty when the
// nurse closed the prompt. The window stays loaded between showings; each showing loads it afresh.
class frmReport : public QDialog {
public:
    explicit frmReport(QWidget* parent = nullptr);

    // Set before showing: the next showing proposes the whole current month and allows later dates.
    void MonthlyMode(bool value) { monthlyMode_ = value; }

    QGroupBox* fraFrom;
    QLabel* lblFrom;
    QDateEdit* dtpFrom;
    QLabel* lblTo;
    QDateEdit* dtpTo;
    std::array<QPushButton*, 2> cmdOption; // 0 "&View", 1 "&Close"

    void Form_Load();
    void cmdOption_Click(int Index);
    // However the prompt closes, the monthly mode lasts one showing only.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitCaption();
    bool monthlyMode_ = false;
};

namespace shell {
// A date picker of the report date prompts: "MM/dd/yyyy" with a drop-down calendar, any date from 1601 on.
QDateEdit* NewReportDatePicker(const QString& name, QWidget* parent);
// The prompts' two buttons, "cmdOption_0" (the default) and "cmdOption_1", in a row on the right; a click calls
// `click` with the button's index.
QHBoxLayout* NewOptionButtons(QDialog* dialog, const std::array<QString, 2>& captions,
                              std::array<QPushButton*, 2>& buttons, const std::function<void(int)>& click);
} // namespace shell

#pragma once
// The chart's laboratory tab: the admission's results as a list coloured by section or as a table by day, the
// laboratory result viewer per exam or per charge slip, a table row's graph and the printed laboratory report.
// The chart runs its load by name ("LoadLaboratoryResults") the first time the tab is shown for a patient.
#include <QString>
#include <QWidget>
#include <array>

class QPushButton;
class frmFinal;
namespace ui {
class FlexGrid;
}

namespace results {

class LaboratoryTab : public QWidget {
public:
    LaboratoryTab(frmFinal& chart, QWidget* parent);

    // The tab of the chart, built on its laboratory page the first time it is asked for.
    static LaboratoryTab& Of(frmFinal& chart);

    ui::FlexGrid* mshflexLab;
    ui::FlexGrid* mshflexLabTabular;
    std::array<QPushButton*, 2> cmdExitResultL{}; // 1 "Refresh"
    std::array<QPushButton*, 2> cmdLabView{};     // 0 per exam, 1 per charge slip
    QPushButton* cmdTabular;
    QPushButton* cmdPrintTab;
    // The charge slip of the list row last clicked.
    QString SelectedLabChargeSlip;

    void LoadLaboratoryResults();
    // Empty lists and no View lit, as the tab is before its first load; the chart runs it for every new patient.
    void ClearLaboratoryResults();
    bool IsLabResultPrintedByStation(const QString& requestNum);

    void cmdExitResultL_Click(int Index);
    void mshflexLab_Click();
    void cmdLabView_Click(int Index);
    void cmdTabular_Click();
    void mshflexLabTabular_Click();
    void cmdPrintTab_Click();

private:
    frmFinal& chart_;
    // The list row the nurse picked since the list was last filled; 0 when none.
    int pickedRow_ = 0;
};

// The laboratory tab's load joins the chart's routines by name; start-up and the tests call it once.
void RegisterWindows();

} // namespace results

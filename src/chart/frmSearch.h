#pragma once
#include <QPointer>
#include <QWidget>
#include <array>

class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class FlexGrid;
}

// "Patient List": the unit's patients (or all patients), searched by last name, hospital or admission number,
// coloured by billing and cash basis; a click makes a patient the current one, a double-click or a link opens the
// chart.
class frmSearch : public QWidget {
public:
    explicit frmSearch(QWidget* parent = nullptr);
    ~frmSearch() override;

    QGroupBox* Frame1;
    std::array<QLineEdit*, 3> txtSearch; // 0 last name, 1 hospital number, 2 admission number
    QPushButton* cmdSearch;
    QPushButton* cmdRefresh;
    QGroupBox* Frame2;
    std::array<QRadioButton*, 2> optSearchType;  // 0 "ICU Patients", 1 "All Patients"
    std::array<QRadioButton*, 2> optPatientType; // 0 "In Patient", 1 "Out Patient"
    QFrame* Picture1;
    std::array<QPushButton*, 3> lblProcedures; // the links to the chart's tabs
    QLabel* lblRecNum;
    std::array<QLabel*, 2> lblLegend; // 0 "LEGEND:", 1 the current row's cash-basis note
    QLabel* lblMultiDiagnosis;        // the legend entry shown with the patient-problem switch
    QFrame* Shape5;
    ui::FlexGrid* mshflexList;

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void cmdSearch_Click();
    void cmdRefresh_Click();
    void optSearchType_Click(int Index);
    void txtSearch_Change(int Index);
    void txtSearch_GotFocus(int Index);
    void mshflexList_EnterCell();
    void mshflexList_Click();
    void mshflexList_DblClick();
    void mshflexList_RightClick();
    void lblProcedures_Click(int Index);

    // The chart was left: the links wait for a new click and the grid has the focus.
    void ReturnFromChart();

    void LoadPatientList();
    // True when the nurse's answer to a waiting room transfer keeps the chart closed for now.
    bool ConfirmPendingRoomTransfer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search(bool keepPickedPatient);
    bool PendingRequestRefused(const QString& IdNum, bool alwaysCheck);
    void OpenChart(int row, int tab, bool withProblemLabel);
    // Picks the admission's row again, whole, as the nurse's click picks it; false when the list does not show it.
    bool PickAdmission(const QString& IdNum);
    void SetLinksEnabled(bool enabled);
    // The nurse typed a letter on the grid: the last-name box takes it as the first letter of a new name.
    void StartLastName(int letter);
    void ShowRecordCounter();
    void ClearPickedPatient();
    // The values that describe the picked patient beyond the two numbers.
    static void ClearPatientValues();
    bool PickRow(int row);
    // The row's patient made the current patient whole (numbers, name, stay), read once per row the nurse moves to;
    // `tell` says a failure. False leaves no other row's name or stay behind.
    bool PickPatientOfRow(int row, bool tell);
    // The row's own cash-basis note, selection colour and record counter.
    void ShowRowState(int row);

    // The admission a click opened last, and its row: a double-click opens only what its click opened.
    QString openedIdNum_;
    int openedRow_ = 0;
    bool loading_ = false;
    bool activationWatched_ = false;
    const QObject* lastActive_ = nullptr; // compared only: the window may be gone
    bool unloaded_ = false;
};

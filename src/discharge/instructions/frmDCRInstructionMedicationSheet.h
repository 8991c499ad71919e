#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QKeyEvent;

class QCheckBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace db {
class Recordset;
}
namespace ui {
class FlexGrid;
}

namespace discharge {

// Puts the rows (cells from column 0) under the grid's heading, one empty data row when there are none; the cells are
// written with the view told once.
void FillGridRows(ui::FlexGrid& grid, const QList<QStringList>& rows);

// The discharge instructions and medication sheet a patient takes home, with the home care plan. One class serves
// both windows: the sheet window keeps the take-home medicines as free text; the new sheet window keeps them in a
// grid and adds the diet and a follow-up date. It opens with the unit's list of patients for discharge, or for the
// chart's patient when `DCRSheetFromCaseRate` is set as it loads.
class frmDCRInstructionMedicationSheet : public QDialog {
public:
    enum class Variant { Sheet, New };
    explicit frmDCRInstructionMedicationSheet(Variant variant = Variant::Sheet, QWidget* parent = nullptr);
    const Variant variant;
    bool IsNew() const { return variant == Variant::New; }

    // Banner
    QLabel* lblInfo = nullptr;
    QLabel* imgPatient = nullptr;
    QLabel* lblPatient = nullptr;
    QPushButton* imgLegend = nullptr;
    QTabWidget* tabDcr = nullptr;

    // List tab
    ui::FlexGrid* mshFlexDcrList = nullptr;
    QLabel* lblLegend = nullptr;
    QPushButton* cmdRefreshList = nullptr;

    // Entry tab
    QPlainTextEdit* txtFinalDiagnosis = nullptr;
    QLineEdit *txtDoctors = nullptr, *txtCS = nullptr, *txtAge = nullptr, *txtSex = nullptr, *txtIDnum = nullptr;
    QLineEdit *txtADMDate = nullptr, *txtADMTime = nullptr, *txtDcrDate = nullptr, *txtDcrTime = nullptr;
    QPlainTextEdit* txtDCRInstructions = nullptr;
    QPlainTextEdit* txtDCRMedications = nullptr; // sheet window only
    QTabWidget* SSTab2 = nullptr;                // new window only
    ui::FlexGrid* grdDrugs = nullptr;            // new window only
    QLineEdit* txtEntry = nullptr;
    QPushButton* cmdFind = nullptr;
    QLineEdit* txtCheckUp = nullptr;
    QPushButton* cmdSearchDoctor = nullptr; // new window only
    QLineEdit* txtCheckInOn = nullptr;      // sheet window only
    QDateEdit* dtpFollowUp = nullptr;       // new window only
    QLineEdit* txtDiet = nullptr;           // new window only
    std::array<QPushButton*, 3> lblExit{};  // "Close", "Save && Print", "Save as Draft"

    // Home care plan tab
    QLineEdit *txtName = nullptr, *txtPhysician = nullptr, *txtAge2 = nullptr, *txtAdmNum = nullptr;
    QDateEdit* dtpOrder = nullptr;
    QLineEdit* txtSearch = nullptr;
    QLineEdit* txtDescID = nullptr;
    QPlainTextEdit *txtActivityLevel = nullptr, *txtDietInstructions = nullptr, *txtTreatments = nullptr,
                   *txtObserve = nullptr, *txtConsideration = nullptr;
    QLineEdit* txtDoc = nullptr;
    QPushButton* cmdShowdoctor = nullptr;
    QDateEdit* dtDocDate = nullptr;
    QLineEdit* txtReceivedBy = nullptr;
    QDateEdit* dtReceivedDate = nullptr;
    QLineEdit *txtGuardian = nullptr, *txtDiscNurse = nullptr;
    std::array<QPushButton*, 3> lblHomeCare{}; // "Close", "Save && Print", "Save As Draft"

    // The bars under the action labels: 0 and 1, 4 under the entry tab's, 3, 2 and 5 under the plan's.
    std::array<QFrame*, 6> imgOption{};
    static constexpr int BlueBar = 4;
    static constexpr int YellowBar = 5;
    int BarImage(int index) const;

    // Window state of the patient shown.
    qint64 SheetTransNum = 0;
    QString LoadedInstructions, LoadedMedications, LoadedCheckUpTo, LoadedCheckUpInOn;
    // The stored sheet as loaded, compared inside the save with the sheet on file then.
    QStringList StoredSheet;
    static QStringList SheetAsStored(const db::Recordset& sheet);
    // Likewise the structured sheet's medicine rows and the home care plan.
    QStringList StoredMedications;
    QStringList StoredPlan;
    static inline const QString kStoredMedications =
        QStringLiteral("SELECT Drug, Dose, Frequency, Duration, TimeA, TimeB, TimeC, Remarks FROM "
                       "Station..tbNurseDischargeMedications "
                       "WHERE IDNum = ? ORDER BY MedNum");
    QString ReportPatientName;
    std::array<int, 9> MedicationColumnLength{0, 200, 20, 50, 50, 20, 20, 20, 0};

    // Frame, list and loading
    void Form_Initialize();
    void Form_Load();
    void LoadInstructionSheetList();
    void mshFlexDcrList_DblClick();
    void mshFlexDcrList_EnterCell();
    void tabDcr_Click();
    void SSTab2_Click();
    void lblExit_MouseMove(int index);
    void tabDcr_MouseMove();
    void imgLegend_Click();
    void cmdRefreshList_Click();
    void LoadDischargeSheet();
    bool SinglePatientMode() const { return fromCaseRate_; }

    // Save and print
    void lblExit_Click(int index);
    bool SheetChanged() const;

    // Home care plan and doctors
    void lblHomeCare_Click(int index);
    bool SaveHomeCarePlan();
    void ShowSaveAndPrintOptions();
    void txtSearch_KeyPress(int& keyAscii);
    void cmdShowdoctor_Click();
    void cmdSearchDoctor_Click();
    void txtCheckUp_KeyPress(int& keyAscii);

    // Discharge medication grid
    void LoadDischargeMedications(const QString& idNum);
    void SaveDischargeMedications(); // inside the sheet save's transaction; database failures reach the caller
    void PlaceEntryBox(int col, int row);
    bool IsMedicationRowComplete(int row) const;
    void AddMedicationRow(int row);
    void grdDrugs_EnterCell();
    void grdDrugs_LeaveCell(int row, int col);
    void txtEntry_KeyDown(int& keyCode);
    void cmdFind_Click();
    int LastEntryCol() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildListTab();
    void BuildEntryTab();
    void BuildPlanTab();
    void SetArrangement(bool print);
    void ShowSheetOnly();
    void AddActions(QWidget* page, QGridLayout* grid, std::array<QPushButton*, 3>& labels, const char* name,
                    std::array<int, 3> bars, const QString& draft);
    // `withMedicines`: the medicines' grid emptied too, unless they are about to be read afresh. The boxes are
    // emptied by SettleBoxes, once the next patient's are written (Put): a box written again with the text it shows
    // is left as it is instead of emptied and laid out twice.
    void ClearPatient(bool withMedicines = true);
    void SettleBoxes();
    void Put(QLineEdit* box, const QString& text);
    void Put(QPlainTextEdit* box, const QString& text);
    void PresetDates();
    // Whether the chart's admission was found and its sheet shown.
    bool FillFromPatientRecord();
    void FillHeaderOf(const QString& idNum);
    void PrintSheet();
    // What follows a saved sheet or plan (or one found kept after its answer was lost), by the label pressed.
    void AfterSheetSaved(int index);
    void AfterPlanSaved(int index);
    void PrintPlan();
    bool AtQEV() const;
    void ShowFind(bool shown);

    bool fromCaseRate_ = false;
    bool movingInGrid_ = false;
    std::vector<QWidget*> staleBoxes_; // of the patient before, emptied by SettleBoxes unless written again
};

// The home care plan templates of the station: a double-click copies the chosen one into the sheet window that
// opened the list.
class frmSearchHCP : public QDialog {
public:
    explicit frmSearchHCP(frmDCRInstructionMedicationSheet& sheet, QWidget* parent = nullptr);
    QLineEdit* txtSearchStr = nullptr;
    ui::FlexGrid* grdDispWindow = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QCheckBox* chkAutoSearch = nullptr;
    QLabel* lblTotal = nullptr;

    void Form_Load();
    void SearchHomeCarePlans();
    void grdDispWindow_DblClick();

private:
    frmDCRInstructionMedicationSheet& sheet_;
};

} // namespace discharge

#pragma once
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTimer;
namespace ui {
class FlexGrid;
}

// The chart of one patient: header, tabs, command bar and the precautions reminder. The patient list opens it
// through OpenPatient; the header loads once the opening handler has ended.
class frmFinal : public QWidget {
public:
    explicit frmFinal(QWidget* parent = nullptr);

    // Opens the chart on the patient (loading it when it is not loaded) on the given tab. With a problem text the
    // patient-problem label shows it. Another patient's unsaved orders are settled first.
    static void OpenPatient(const QString& HospNum, const QString& IdNum, int tab,
                            const std::optional<QString>& problem = std::nullopt);

    // Work that arrives with later windows, called by name: the tab loaders ("LoadXrayResults", "Get_VitalSigns",
    // "LoadNurseNotes", "LoadPatientProfile", "LoadClinicalSummary", "LoadORRooms", "FillScheduleTimes") and the
    // request grids' reload ("Get_CanPenProc").
    using Routine = std::function<void(frmFinal&)>;
    static void RegisterRoutine(const QString& name, Routine routine); // an empty routine removes it
    static bool HasRoutine(const QString& name);
    static void ResetRoutines();

    // Header.
    QLineEdit *txtPatient, *txtPno, *txtId, *txtDob, *txtAge, *txtSex, *txtStatus, *txtHt, *txtWt, *txtRoom,
        *txtDateAdmitted, *txtDateDischarged, *txtDoctor1, *txtDoctor2, *txtDoctor3, *txtAdiet, *txtBloodType,
        *txtPatientType, *txtPxAccount, *txtDiagnosis;
    std::array<QLabel*, 2> lblPhilhealth; // 0 "PHIC TYPE ", 1 the insurer status
    std::array<QLabel*, 2> Label2;        // 1 the patient's first problem
    QFrame* Shape2;
    QPushButton* cmdPrecautions;
    QPushButton* cmdShowdoctor;

    // Tabs: 0 ordering, 1 activity, 2 results, 3 vital signs, 4 notes, 5 profile, 6 summary, 7 schedule.
    QTabWidget* tabSSTab1;
    QTabWidget* tabSSTab2; // the result tabs
    QGroupBox* Frame2;     // the ordering frame
    QListWidget *lstListLaboratory, *lstListXray, *lstListUltra, *lstListOthers;
    std::array<QLabel*, 4> lblInfo;
    QPushButton *cmdLabMore, *cmdXrayMore, *cmdUltraMore, *cmdSave, *cmdDelete;
    ui::FlexGrid* mshflexOrders;
    QLineEdit *txtADMDiagnosis, *txtChiefComplaints, *txtImpression, *txtMannerOfAdmission;

    // The station reports of the activity tab: the list, read again at every initialisation, and its double-click.
    QGroupBox* fraReports;
    ui::FlexGrid* mshflexReports;
    void LoadReportList();
    void mshflexReports_DblClick();

    // Command bar.
    QGroupBox* frmCommand;
    std::array<QPushButton*, 16> cmdNextPatient;
    QPushButton* cmdExit;
    QFrame* pctMeter;
    QLabel* lblMeter;

    // Exam ordering: the profile grid, the shared values of the exam clicks, the clicks and the grid's routines.
    ui::FlexGrid* mshflexProfileList;
    QWidget* checklistHolder; // the other departments' checklists, hidden until their windows arrive
    QString CurrentExamCode;
    QString ClickedItemText;
    bool ExamAlreadyOrdered = false;
    bool PatientRoomChanged = false;
    // The laboratory request of the last save and its charge reference, kept for the request form's reprints.
    QString LabRequestNum;
    QString LabRequestReferenceNum;
    // The key of the last save's work rows (STAT requests, department charges, request-form rows).
    QString LastSaveKey;
    void Form_Initialize();
    void lstListLaboratory_Click();
    void lstListXray_Click();
    void lstListUltra_Click();
    void mshflexOrders_DblClick();
    void cmdDelete_Click();
    void FindOrderRow();
    void RemoveOrderRow();
    // False when the patient has moved to another room or the room cannot be checked: the save stops.
    bool CheckPatientRoom();
    QListWidget* ExamList(const QString& name) const;
    // The other departments' list: the item of that text loses its tick, if it still has one (a checklist's Close
    // and the department dispatch both call it).
    void UntickOtherDepartment(const QString& itemText);

    QTimer* Timer1;
    QTimer* tmrPrecautions;
    QTimer* tmrBlinkPrecautions;
    qint16 BlinkStep = 0;

    void Form_Load();
    void Form_Activate();
    void Timer1_Timer();
    void LoadPatientHeader();
    void ApplyDepartmentCreditFlags();
    void tmrPrecautions_Timer();
    void tmrBlinkPrecautions_Timer();
    void tabSSTab1_Click();
    void cmdSave_Click();
    // Every order of the grid in one transaction, in the validated user's name; a failure shows its message and
    // leaves nothing behind. False when the save failed and was rolled back: the orders stay for another try.
    bool SaveRequests();
    void cmdExit_Click();
    void Form_Unload();
    void ArrangeChartLayout();
    void ArrangeScheduleLayout();

    // True when the orders grid holds orders not yet sent.
    bool HasUnsentOrders() const;
    // The command-bar button's permission from the chart's rules; the button is enabled only when its window
    // exists too.
    bool IsCommandPermitted(int index) const { return permitted_[index]; }

    // Command bar, header buttons and function keys: each guards its work, then opens its window by name; a window
    // not built yet leaves its button greyed and its key without effect.
    void cmdNextPatient_Click(int Index);
    void cmdShowdoctor_Click();
    void cmdPrecautions_Click();
    void Form_KeyDown(int& KeyCode, Qt::KeyboardModifiers Shift);
    // The department request gate in front of the central-supply and pharmacy request entries.
    void CSR();
    void OpenPharmacyRequest();
    // The billing launchers and the discharge order (button 6 and F9), the room transfer (button 4 and F8).
    void OpenPostCharges();
    void OpenCashAssessment();
    void OpenClinicalAssessment();
    void SendDischargeOrder();
    void OpenRoomTransfer(bool withAdmissionDate);
    // Each shows its own refusal and answers True when the discharge order must not be sent; a failed check
    // refuses too.
    bool HasPendingResults();
    bool HasPendingReturns();
    // True when the admission still has a pending request; the request grids are reloaded first.
    bool HasPendingRequests(bool reloadAll);
    // The window the command-bar button opens by name.
    QString CommandTarget(int index) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildHeader(QWidget* header);
    void BuildOrderingTab(QWidget* page);
    void BuildCommandBar();
    void BuildExamOrdering();
    void BuildReportList(QWidget* page);
    void PlaceReportList();
    void ExamClick(int family);
    void SyncTick(QListWidget* list, QListWidgetItem* item);
    void ConnectCommands();
    void RunCommand(int index);
    void ShowDoctors();
    QString ReadDiet() const;
    // The chart's header boxes by name, with the station code, for the charge and assessment windows.
    QVariantMap HeaderInputs() const;
    void PrintPatientsLedger();
    void PermitCommand(int index, bool permitted);
    void ClearPatient();
    void SetInsurerLabel(const QString& status);
    bool RunRoutine(const QString& name);
    // The laboratory request form of the save just committed: its rows, then the form of each section and priority.
    void SaveLabRequestForm();
    void PrintLabRequestForm(const QString& stat, const QString& section);
    // Settles the orders of the patient shown before another one is opened: save them or drop them.
    void SettleUnsentOrders();

    std::array<bool, 16> permitted_{};
    bool unloaded_ = false;
    bool loaded_ = false;
    int lastTab_ = 0;
};

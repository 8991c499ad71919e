#pragma once
#include "core/PatientContext.h"
#include "platform/ui/FaceButton.h"
#include "platform/ui/Prompter.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAbstractScrollArea;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QTextEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTimer;
namespace db {
class Recordset;
} // namespace db
namespace ui {
class DayPlanner;
class FlexGrid;
} // namespace ui

// The chart of one patient: header, tabs, command bar and the precautions reminder. The patient list opens it
// through OpenPatient; the header loads once the opening handler has ended.
class frmFinal : public QWidget {
public:
    explicit frmFinal(QWidget* parent = nullptr);
    ~frmFinal() override;

    // The rate class of the chart's own patient, kept when the header loads: the list's row clicks since do not
    // change it.
    const QString& RoomClass() const { return patient_.RoomClass; }

    // Opens the chart on the patient (loading it when it is not loaded) on the given tab. With a problem text the
    // patient-problem label shows it. What the nurse typed for another patient is settled first; when she stays with
    // that patient (Cancel, Escape, a save that did not go through) nothing changes and the answer is false.
    static bool OpenPatient(const QString& HospNum, const QString& IdNum, int tab,
                            const std::optional<QString>& problem = std::nullopt);

    // Work that arrives with later windows, called by name: the results tab's loaders ("LoadLaboratoryResults",
    // "Get_HeartResults", "LoadPulmonaryResults").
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
    ui::FaceButton* cmdPrecautions;
    QPushButton* cmdShowdoctor;

    // Tabs: 0 ordering, 1 activity, 2 results, 3 vital signs, 4 notes, 5 profile, 6 summary, 7 schedule.
    QTabWidget* tabSSTab1;
    QTabWidget* tabSSTab2; // the result tabs
    QGroupBox* Frame2;     // the ordering frame
    QListWidget *lstListLaboratory, *lstListXray, *lstListUltra, *lstListOthers;
    std::array<QLabel*, 14> lblInfo; // 0 to 3 the ordering lists' captions, 13 the author of the note shown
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

    // The other departments' list and the laboratory, ultrasound and x-ray exam searches: each runs the department
    // request gate, then opens the department's own entry window by name (a checklist, the exam request entry or
    // the rehabilitation request). A search stays greyed until the exam request entry is built.
    void lstListOthers_Click();
    void cmdLabMore_Click();
    void cmdUltraMore_Click();
    void cmdXrayMore_Click();
    void ConnectOtherDepartments();
    void EnableExamSearches();

    QTimer* Timer1;
    QTimer* tmrPrecautions;
    QTimer* tmrBlinkPrecautions;
    qint16 BlinkStep = 0;

    void Form_Load();
    void Form_Activate();
    void Timer1_Timer();
    void LoadPatientHeader();
    // The caption the chart's load set for this patient, before the patient's tags: every run of the tags starts
    // from it, so a reload of the header does not add them again.
    const QString& BaseCaption() const { return baseCaption_; }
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

    // ---- Nurses' activity tab: what became of the patient's requests, the withdrawal of a pending one, the
    // assessments entered and the place of the station reports. Other windows reload the grids through
    // Get_CanPenProc or Reload_PendingRequests and then read mshflexProcessed[1] cell (1, 1): not empty exactly
    // when the admission still has a pending request.
    // 0 cancelled, 1 pending (bound, key last), 2 processed, 3 the vital signs (their own tab)
    std::array<ui::FlexGrid*, 4> mshflexProcessed{};
    std::array<QToolButton*, 4> imgRequest{};        // 1 to 3 enlarge the grid below; 0 heads the report list
    std::array<QToolButton*, 2> imgPendingRequest{}; // the pending-requests report: 0 this station, 1 all stations
    std::array<QLabel*, 2> lblPendingRequest{};
    QGroupBox* fraList = nullptr; // "List of Assessment Entered"
    ui::FlexGrid* mshflexList = nullptr;
    QLineEdit* txtMessage = nullptr; // "No Assessment Entered"
    std::array<QPushButton*, 1> cmdView{}; // 0 "Refresh"
    QProgressBar* ProgressBarMeter = nullptr;
    bool ActivityGridEnlarged = false;
    // Every grid of the tab but the report list; a failure shows the common error message.
    void Get_CanPenProc();
    // The pending grid alone; a failure reaches the caller.
    void Reload_PendingRequests();
    void cmdView_Click(int Index);
    void fraList_Click();
    void imgRequest_Click(int Index);
    void imgPendingRequest_Click(int Index);
    // On the pending grid: withdraws the current row's request after the checks, the nurse's confirmation and
    // her validation with the reason; on the others: a reload.
    void mshflexProcessed_DblClick(int Index);
    void ArrangeActivityGrids();
    void BuildActivityTab(QWidget* page);
    void LayOutRequestGrid(int Index, int codeWidthExtra);
    void LoadRequestGrid(int Index, db::Recordset rs);
    void LoadPendingGrid(const db::Recordset& rs);
    // Null: the list could not be read, and is left empty.
    void LoadAssessmentList(const db::Recordset* rs);
    // The header's reading of the tab's lists. With the tab in front the grids take them at once, the progress
    // panel shown meanwhile; otherwise they are kept until the tab is shown (ShowActivityListsRead).
    void ReadActivityLists();
    // The lists the header read while the tab was behind another, shown in its grids: when the tab comes to the
    // front, before anything on it is used.
    void ShowActivityListsRead();
    // True when the request was withdrawn; otherwise the nurse has been told why not.
    bool RevokeRequest(const QString& requestKey, const QStringList& shown);

    // ---- Results tab: the eleven department tabs of tabSSTab2, each list loaded the first time its tab is shown
    // for a patient (its pending flag), again by its Refresh. The radiology-type lists (x-ray, ultrasound, CT-scan,
    // MRI, women's centre) show a clicked result's header and interpretation and print it through View.
    ui::FlexGrid *mshflexXray = nullptr, *mshflexUltra = nullptr, *mshflexCT = nullptr, *MSHFlexMRI = nullptr,
                 *mshWCResults = nullptr;
    QTextEdit *txtXrayInterp = nullptr, *txtUltraInterp = nullptr, *txtCTInterp = nullptr, *txtMRIInterp = nullptr,
              *txtWCInterpretation = nullptr;
    std::array<QPushButton*, 3> cmdResultX{}, cmdResultU{}, cmdCTExit{}, cmdMRIResult{}; // 0 Refresh, 2 View
    std::array<QPushButton*, 4> cmdResultWC{};                                           // 3 Refresh, 1 View
    std::array<QLabel*, 48> lblXrayInfo{};
    std::array<QLabel*, 12> lblMRIInfo{};
    void tabSSTab2_Click();
    void LoadXrayResults();
    void LoadUltrasoundResults();
    void LoadCTResults();
    void LoadMRIResults();
    void LoadWomensCenterResults();
    void mshflexXray_Click();
    void mshflexUltra_Click();
    void mshflexCT_Click();
    void MSHFlexMRI_Click();
    void mshWCResults_Click();
    void cmdResultX_Click(int Index);
    void cmdResultU_Click(int Index);
    void cmdCTExit_Click(int Index);
    void cmdMRIResult_Click(int Index);
    void cmdResultWC_Click(int Index);
    void BuildResultsTab(QWidget* page);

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
    // The billing launchers, the discharge order (button 6) and the room transfer (button 4), each behind its checks;
    // F8 opens the transfer and discharge window without them, told the admission's date and time.
    void OpenPostCharges();
    void OpenCashAssessment();
    void OpenClinicalAssessment();
    void SendDischargeOrder();
    void OpenRoomTransfer();
    void OpenTransferWindow();
    // Each shows its own refusal and answers True when the discharge order must not be sent; a failed check
    // refuses too.
    bool HasPendingResults();
    bool HasPendingReturns();
    // True when the admission still has a pending request; the request grids are reloaded first.
    bool HasPendingRequests(bool reloadAll);
    // The window the command-bar button opens by name.
    QString CommandTarget(int index) const;

    // ---- Vital signs tab: the readings of the stay, their entry with the checks of each box, correction,
    // deletion and the vital-signs sheet. The tab corrects a reading while Cancel is shown.
    QGroupBox* fraVitalSigns = nullptr;
    QGroupBox* fraMonitoringProfile = nullptr;
    QComboBox* cmbProfile = nullptr;                // the eight monitoring protocols, numbered from 1
    std::array<QLineEdit*, 2> txtBloodPressure{};   // 0 systolic, 1 diastolic
    QLineEdit *txtTemperature = nullptr, *txtRespiratoryrate = nullptr, *txtPulserate = nullptr, *txtO2Sat = nullptr;
    std::array<QDateTimeEdit*, 2> dtpVitalSigns{};  // 0 the date, 1 the time taken
    QPushButton *cmdSaveVitalSign = nullptr, *cmdCancelEditVitalSigns = nullptr, *cmdEditVitalSigns = nullptr,
                *cmdDeleteVitalSign = nullptr, *cmdPrintVitalSigns = nullptr;
    std::array<QPushButton*, 2> cmdVitalExit{};     // 1 "Refresh"
    QString EditingVitalSignTransNum;               // the reading being corrected; empty for a new one
    void BuildVitalSignsTab(QWidget* page);
    // Empties the entry, leaves a correction and lists the readings again.
    void Get_VitalSigns();
    bool IsVitalSignOwner(const QString& TransNum, const QString& IdNum, const QString& UserID);
    void txtBloodPressure_KeyPress(int Index, int& KeyAscii);
    void txtTemperature_KeyPress(int& KeyAscii);
    void txtRespiratoryrate_KeyPress(int& KeyAscii);
    void txtPulserate_KeyPress(int& KeyAscii);
    void txtO2Sat_KeyPress(int& KeyAscii);
    void cmdSaveVitalSign_Click();
    void cmdEditVitalSigns_Click();
    void cmdCancelEditVitalSigns_Click();
    void cmdDeleteVitalSign_Click();
    void cmdPrintVitalSigns_Click();
    void cmdVitalExit_Click(int Index);

    // ---- Nurses' notes tab: a new note on its page, the stay's notes on the other, each signed by its author,
    // who alone corrects or deletes it.
    QTabWidget* SSNotebookNotes = nullptr;          // 0 "Notes Entry", 1 "Past Notes"
    std::array<QDateTimeEdit*, 4> dtpNotes{};       // 0, 1 the new note's date and time; 2, 3 the shown note's
    std::array<QComboBox*, 2> cboShift{};           // 0 the new note's shift, 1 the shown note's
    QPlainTextEdit* txtNotesEntry = nullptr;
    QPlainTextEdit* txtPrevNotes = nullptr;
    ui::FlexGrid* mshflexPrevNotes = nullptr;
    std::array<QPushButton*, 3> cmdSaveNotes{};     // 0 "Save", 1 "Edit", 2 "Update"
    QPushButton *cmdNotesPrint = nullptr, *cmdDeleteNote = nullptr, *cmdPrintAll = nullptr;
    void BuildNotesTab(QWidget* page);
    void LoadNurseNotes();
    void mshflexPrevNotes_Click();
    void txtNotesEntry_Change();
    void cmdSaveNotes_Click(int Index);
    void cmdDeleteNote_Click();
    void cmdNotesPrint_Click();
    void cmdPrintAll_Click();

    // ---- Patient profile tab: the admitting data, allergies, family, personal and past history, the brief history
    // and the physical examination; Edit opens the boxes, Save signs and stores them in one transaction.
    QTabWidget* tabPatientProfile = nullptr; // 0 "Admitting Information", 1 "Physical Examination"
    std::array<QCheckBox*, 12> chkAllergy{};
    std::array<QCheckBox*, 18> chkPH{};
    std::array<QCheckBox*, 8> chkFH{};
    std::array<QCheckBox*, 3> chkPSH{};
    QLineEdit *txtAllergyOthers = nullptr, *txtFMOthers = nullptr, *txtSkin = nullptr, *txtHeadNeck = nullptr,
              *txtThorax = nullptr, *txtAbdomen = nullptr, *txtExtremeties = nullptr, *txtLympNodes = nullptr,
              *txtGenitalia = nullptr, *txtRectal = nullptr, *txtNeurological = nullptr;
    QPlainTextEdit *txtBriefHistory = nullptr, *txtOtherPE = nullptr;
    QPushButton *cmdUpdate = nullptr, *cmdSaveprofile = nullptr, *cmdProfileRefresh = nullptr,
                *cmdViewSummary = nullptr;
    void BuildProfileTab(QWidget* page);
    void LoadPatientProfile();
    void cmdUpdate_Click();
    void cmdSaveprofile_Click();
    void cmdProfileRefresh_Click();
    void cmdViewSummary_Click();
    void chkAllergy_Click(int Index);
    void chkFH_Click(int Index);
    void chkPH_Click(int Index);
    void txtLympNodes_KeyPress(int& KeyAscii);

    // ---- Clinical summary tab: the patient's personal data, the list of stays and the formatted summary of one.
    std::array<QLabel*, 19> lblClinHEad{};
    ui::FlexGrid* mshflexClin = nullptr;
    QTextEdit* rtbClinical = nullptr;
    std::array<QPushButton*, 1> cmdClinical{};       // 0 "&View"
    std::array<QPushButton*, 2> cmdClinicalOption{}; // 0 "Refresh", 1 "Print"
    QString SelectedConfinementIdNum;
    void BuildSummaryTab(QWidget* page);
    void LoadClinicalSummary();
    void mshflexClin_Click();
    void mshflexClin_DblClick();
    void cmdClinical_Click(int Index);
    void cmdClinicalOption_Click(int Index);

    // ---- Operating-room schedule tab ----
    // The day's bookings per operating room, the month calendar that picks the day, and the request for a slot.
    ui::DayPlanner* Schedule1;
    QCalendarWidget* MonthView1;
    QGroupBox* fraSchedule;
    QDateTimeEdit* dtpSchedule;
    QComboBox* cboStartTime;
    std::array<QLineEdit*, 2> txtOperation;        // 0 the procedure's code (hidden), 1 its name
    std::array<QLineEdit*, 2> txtSurgeon;          // 0 code (hidden), 1 name
    std::array<QLineEdit*, 2> txtAnesthesiologist; // 0 code (hidden), 1 name
    QPushButton *cmdProcedure, *Command1, *Command2;
    QPlainTextEdit* txtScheduleRemarks;
    std::array<QPushButton*, 4> cmdSaveSchedule; // 0 Save, 2 Exit of the details box, 3 List of Requests Entered
    // The details of the booking chosen in the planner.
    QFrame* pictSchedule;
    QLineEdit* txtScheduleRoom;
    std::array<QLineEdit*, 6> txtDuration; // 2 start, 3 length, 5 day
    QPlainTextEdit* txtScheduleDetails;
    void BuildScheduleTab(QWidget* page);
    void LoadORRooms();
    // Resets the request entry to the scheduling server's time and shows the calendar day's bookings.
    void FillScheduleTimes();
    void LoadORSchedule();
    void MonthView1_DateClick(const QDate& DateClicked);
    void Schedule1_SelectedAppointment(int& Cancel);
    void cmdProcedure_Click();
    void Command1_Click();
    void Command2_Click();
    void txtSurgeon_KeyPress(int Index, int& KeyAscii);
    void txtAnesthesiologist_KeyPress(int Index, int& KeyAscii);
    void txtOperation_KeyPress(int Index, int& KeyAscii);
    void cmdSaveSchedule_Click(int Index);

    // ---- Heart station and pulmonary tabs of tabSSTab2 (loaded by name from the tab strip, see RegisterResultLoads).
    ui::FlexGrid *mshflexHeart = nullptr, *mshflexPulmo = nullptr;
    QGroupBox *fraHeart = nullptr, *fraPulmo = nullptr;
    std::array<QLabel*, 12> lblHEart{};     // 0-5 captions, 6-11 the clicked examination
    std::array<QLabel*, 10> lblPulmoInfo{}; // 0-4 captions, 5-9 the clicked examination
    QLabel *lblHeadHeart = nullptr, *lblHeadPulmoList = nullptr, *lblHeadPulmoInterp = nullptr;
    QTextEdit* txtPulmoInterpretation = nullptr;
    std::array<QPushButton*, 3> cmdExitResultE{}, cmdPulmo{}; // heart: 1 Refresh, 2 View; pulmonary: 0 Refresh, 2 View
    void Get_HeartResults();
    void mshflexHeart_Click();
    void mshflexHeart_DblClick();
    void cmdExitResultE_Click(int Index);
    void PrintHeartStationPackage(const QString& IdNum, const QString& RequestNum);
    void LoadPulmonaryResults();
    // Whether View has a row to print: her pick, or the blank form of an empty list.
    bool PulmonaryViewHasItsRow() const;
    void mshflexPulmo_Click();
    void cmdPulmo_Click(int Index);
    void BuildHeartAndPulmonaryTabs();
    void ArrangePulmonaryTab(); // at each activation, where the station prints pulmonary results
    static void RegisterResultLoads();
    // The scrolling places built under `within` (the window's own at its making; a tab built later, its own) are
    // watched, so that a new patient brings back to their beginning only those the nurse moved.
    void WatchScrolling(QWidget* within);
    void ScrollToTop();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Tab and Shift+Tab go round the chart's stops in its own order (OrderTabStops), whatever else the main window
    // holds; a command reached comes into sight in the bar.
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* header_ = nullptr;
    // Tab takes the chart as the nurse reads it: the header's commands, the tab bar, the pages, then the command
    // bar from top to bottom; the header's read-only boxes are not stops.
    void OrderTabStops();
    // A page brought to the front by its key, a click or Ctrl+PgDn takes the keyboard to its first entry; walked to
    // by the arrows on its tab bar, the keyboard stays on the bar.
    void KeyboardToPageShown(QTabWidget* tabs);
    // The chart opens with the keyboard where the nurse types first, the first entry of its page, unless she already
    // holds it somewhere in the chart; never in a box of the header she can only read.
    void KeyboardToFirstEntry();
    // Ctrl+Shift+L: the laboratory's results, with the keyboard in their list.
    void ReachLaboratoryResults();
    void BuildHeader(QWidget* header);
    void BuildOrderingTab(QWidget* page);
    void BuildCommandBar();
    void KeyPageCommands();
    static void GiveKeyOfItsKind(QPushButton* button, const QKeySequence& key);
    void BuildExamOrdering();
    void BuildReportList(QWidget* page);
    void ExamClick(int family);
    void SyncTick(QListWidget* list, QListWidgetItem* item);
    void ConnectCommands();
    void RunCommand(int index);
    void ShowDoctors();
    void ShowMeter();
    // The activity lists read and not shown yet (none once shown, or when the grids were filled at once).
    struct ActivityLists;
    std::shared_ptr<ActivityLists> activityListsRead_;
    void FillActivityGrids(std::array<db::Recordset, 3> requests, const db::Recordset* assessments);
    QString ReadDiet() const;
    // The chart's header boxes by name, with the station code, for the charge and assessment windows.
    QVariantMap HeaderInputs() const;
    void PrintPatientsLedger();
    void PermitCommand(int index, bool permitted);
    void ClearPatient();
    // Until the header is loaded the nurse may not work in the tabs: the tab bar is greyed and what is on the pages
    // takes no click or key.
    void HoldTabs();
    void ReleaseTabs();
    void SetInsurerLabel(const QString& status);
    bool RunRoutine(const QString& name);
    // The laboratory request form of the save, inside its transaction: its rows (a failure fails the save), then the
    // form of each section and priority laid out from them. True when a form is laid out, to be shown after the
    // commit; a form that cannot be laid out leaves its error for after the commit.
    bool SaveLabRequestForm(QString& formError);
    void PrintLabRequestForm(const QString& stat, const QString& section);
    // What the nurse has typed on the chart and not yet saved, by where it lies. One rule for the whole chart: a
    // reload, a pick or a day that would empty it asks first, and moving between tabs and pages keeps it.
    enum class TypedWork { NewNote, NoteCorrection, Readings, Profile, OperatingRoomRequest };
    bool HoldsTypedWork(TypedWork where) const;
    // Before `action` empties the work typed there: true when nothing is typed or the nurse lets it go ("<action>
    // and lose what you typed?", No preselected); No keeps it as she left it.
    bool MayDropTypedWork(TypedWork where, const QString& action) const;
    // Work typed there and not saved is offered for saving ("<what><patient> has not been saved. Save it now?") before
    // the chart leaves its patient; `save` is the work's own Save. With `mayStay` the nurse may also cancel; false
    // when she stays, or when the save did not go through.
    bool SettleTypedWork(TypedWork where, const QString& what, const std::function<void()>& save, bool mayStay);
    // The profile and the operating-room request so settled, in this order; false when she stays.
    bool SettleTypedProfileAndRequest(bool mayStay);
    // The profile's ticks and boxes, the admitting diagnosis and chief complaint among them, as they stand.
    QStringList ProfileShown() const;
    // The profile as the tab last read or saved it; empty while no profile of this patient has been read.
    QStringList profileFrom_;
    // The operating-room request as it stands, and as the schedule tab last emptied it.
    QStringList RequestShown() const;
    QStringList requestFrom_;
    // A click on a past note: shown as on file, or the list kept at the note being corrected when the nurse keeps
    // the correction she typed.
    void PickPastNoteByClick();
    // Settles the note, the readings and the orders typed for the patient shown before another one is opened: each
    // is saved or dropped as the nurse says; false when she stays with this patient.
    bool SettleBeforeAnotherPatient();
    // Readings typed and not saved are offered for saving before the chart leaves its patient, as a note is. With
    // `mayStay` the nurse may also cancel; false when she stays, or when the save did not go through.
    bool SettleTypedVitalSigns(bool mayStay = false);
    // True when the vital signs entry holds readings the nurse typed and has not saved.
    bool HasTypedVitalSigns() const;
    // In a correction, a reading box she left as it showed the stored reading.
    bool LeftAsStored(const QLineEdit* box) const;
    QStringList TypedVitalSigns() const;
    QStringList vitalSignsShown_; // the readings the entry showed when it was emptied or a correction opened
    // The patient the chart's questions name: her name, or the admission number before the header shows it.
    QString PatientForQuestions() const;

    // The schedule tab's own work: the save, the entry reset to a clock, a doctor's lookup into code and name.
    void SaveScheduleRequest();
    void FillScheduleEntry(const QDateTime& now);
    bool LookUpDoctor(std::array<QLineEdit*, 2>& boxes);

    // The vital signs and notes tabs' own work.
    bool CheckReadingsForSave();
    void CheckReadingOnEnter(QLineEdit* box);
    void ResetVitalSignEntry();
    // Nothing typed, picked or corrected for one patient stays for the next.
    void ClearNursingTabs();
    // A note typed and not saved is offered for saving before the chart leaves its patient. With `mayStay` the
    // nurse may also cancel; false when she stays, or when the save did not go through.
    bool SettleUnsavedNote(bool mayStay = false);
    // The same for a past note's correction opened by Edit and changed since.
    bool SettleNoteCorrection(bool mayStay = false);
    // The note shown for correction as it stands in its boxes: text, date, time and shift.
    QStringList CorrectionShown() const;
    QStringList correctionFrom_; // the note as Edit opened it for correction
    // The new note's date, time and shift as they stand, and as the notes' loader last preset them (empty when the
    // next load presets them afresh).
    QStringList NewNoteWhen() const;
    QStringList newNotePresets_;
    // "Save it now?" about work typed and not saved for the patient shown: Yes, No, or with `mayStay` also Cancel.
    ui::Answer AskToSaveTyped(const QString& what, bool mayStay) const;
    void SetNotesEntryState(bool enable);
    bool SaveNewNote();
    QString editingEncoder_;   // who signed the reading being corrected, as the list shows it
    QStringList editingReading_; // the reading being corrected, as the list showed it
    QStringList shownNote_;      // the note shown, as it was on file when it was picked
    QStringList storedProfile_;  // the patient profile on file when the tab read it
    QString storedProfileHospNum_, storedProfileIdNum_; // whose profile that is
    QString shownNoteTransNum_; // the note picked in the list and shown; empty until one is
    QString editedNoteTransNum_; // the note a passed Edit opened for correction; empty when none is open
    // The list's row of the note, or 0.
    int NoteRow(const QString& transNum) const;
    std::array<bool, 16> permitted_{};
    bool unloaded_ = false;
    bool loaded_ = false;
    int lastTab_ = 0;
    bool tabsHeld_ = false;
    QWidget* tabsHold_ = nullptr; // the pane over the tabs while they are held
    QList<QPointer<QAbstractScrollArea>> watchedAreas_;
    QList<QPointer<QAbstractScrollArea>> scrolledAreas_; // moved from their beginning since the last patient's opening
    // Every box of the chart, all built with the window: a new patient empties them without searching the window.
    QList<QPointer<QLineEdit>> boxes_;
    // The opening has just read the hospital's settings; the header load that follows it keeps them.
    bool settingsReadAtOpening_ = false;
    // The admission number and package name the opening read for the caption, for the header load that follows it.
    std::optional<std::pair<QString, QString>> packageAtOpening_;
    QString baseCaption_ = QStringLiteral("Clinical Procedures");
    // The precautions the header's admission was read with, for the header's own check.
    std::optional<QString> precautionsRead_;
    void ShowPrecautionsState(const QString& precautions);
    // The chart's own patient, taken once when the header loads; the windows it opens are handed her.
    modGlobals::PatientContext patient_;
};

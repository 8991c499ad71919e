#pragma once
// The case-rate discharge order: final diagnoses and procedures as ICD and RVS rows with the national insurer's
// (PhilHealth) first and second case-rate tags, the operation, the doctors' professional fees, the billing checklist,
// the order date and time, the bill-up-to date and remarks. The chart opens it modally where the hospital bills by
// case rate; it reads the order once, while it loads.
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimeEdit;
class QTimer;

namespace ui {
class FlexGrid;
}
namespace billing::dcr {
struct OrderDates;
}
namespace db {
class Recordset;
}

class frmHBPSCaseRate : public QDialog {
public:
    // Row tags of the diagnosis grid (0xBBGGRR).
    static constexpr quint32 FirstCaseRateColor = 0xC0FFC0;
    static constexpr quint32 SecondCaseRateColor = 0xFFFFC0;
    static constexpr quint32 UntaggedColor = 0xFFFFFF;

    explicit frmHBPSCaseRate(QWidget* parent = nullptr);

    // Set by the chart before loading; both stored trimmed.
    void SetIdNum(const QString& value);
    void SetPName(const QString& value);
    // Set by the Cancel buttons of the description pickers, cleared by the ICD entry before it opens one.
    bool blnCanceled = false;

    // Final diagnosis (ICD) frame.
    QGroupBox* fraICDDiagnosis;
    ui::FlexGrid* mshflxICD;
    QLineEdit* txtDiagEntry;
    std::array<QPushButton*, 10> cmdICDSearch;
    QPushButton* cmdCommon;
    std::array<QLabel*, 3> Label7;
    QLabel* lblNote;
    QLabel* lblTotalPHICLegend;
    std::array<QLabel*, 2> Label12;
    QLabel* lblHF;
    QLabel* lblPF;
    QFrame* Shape1;
    // Free-text final diagnosis.
    QGroupBox* fraOldDiagnosis;
    QPlainTextEdit* txtMedDiagnosis;
    // Posted procedures.
    QGroupBox* fraNewOR;
    ui::FlexGrid* flxRVS;
    QLineEdit* txtOREntry;
    // Operation, where case-rate options are hidden.
    QGroupBox* fraOperationBRAV;
    QLabel* lblWOperation;
    std::array<QRadioButton*, 2> optWithOperation; // 0 "Yes", 1 "No"
    QDateEdit* dtpOperation;
    QTimeEdit* dtpOperTime;
    QPlainTextEdit* txtOperation;
    QCheckBox* chkNoOperation;
    // Billing checklist.
    QGroupBox* fraCheckList;
    ui::FlexGrid* mshFlexCheckList;
    // Discharge information and remarks.
    QGroupBox* fraDcrInfo;
    QDateEdit* dtpOrder;
    QTimeEdit* dtpOrderTime;
    QLabel* lblAuto;
    QDateEdit* dtpBill;
    QGroupBox* fraRemarks;
    QPlainTextEdit* txtRemarks;
    // Professional fees: free text, or the doctor grids.
    QGroupBox* fraOldPF;
    QLabel* lblMed;
    QPlainTextEdit* txtMedicalFees;
    QGroupBox* fraGridPF;
    QLabel* lblCase1;
    ui::FlexGrid* flxCaseRate1Dr;
    QLineEdit* txtCase1Dr;
    QLabel* lblcase2;
    ui::FlexGrid* flxCaseRate2Dr;
    QLineEdit* txtCase2Dr;
    std::array<QLabel*, 1> Label13;
    ui::FlexGrid* mshflxPF;
    QLineEdit* txtEntry;
    std::array<QLabel*, 5> lblRoles;
    QLabel* Label5;
    QPushButton* cmdResetDoctors;
    // The button line, the clock and the status bar.
    QPushButton* btnDischargeMedication;
    QPushButton* cmdSMSDoctor;
    std::array<QPushButton*, 3> Command1; // 0 "&Save", 1 send final, 2 "Close"
    QPushButton* cmdRevoke;
    QLabel* lblServerDateTime;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 7> Panels; // status-bar panels 1 to 6
    QTimer* Timer1;
    QTimer* tmrServerDateTime;
    // The diagnosis grid's right-click menu.
    QMenu* mnuPop;
    QAction* mnuCase1;
    QAction* mnuCase2;
    QAction* mnuUntag;
    QAction* mnuEdit;
    QAction* mnuEditRVS;
    // The doctors' roles (where fees go in one grid and roles are shown): the menu and its items, never shown here.
    QMenu* mnuDocClass;
    std::vector<QAction*> mnuRoles;
    // 0 first case rate, 1 second, 2 untag, 3 edit the ICD description, 4 the RVS description, 5 nothing chosen.
    int CaseRateMenuChoice = 5;

    void Form_Load();
    void Form_Activate();
    bool Check_Notice();

    void Timer1_Timer();
    void tmrServerDateTime_Timer();
    void dtpOrder_Validate();
    void dtpBill_Validate();
    void dtpOperation_Validate();
    void optWithOperation_Click(int Index);
    void btnDischargeMedication_Click();
    void cmdSMSDoctor_Click();
    void Command1_Click(int Index);
    void cmdRevoke_Click();

    // Diagnosis and procedure rows.
    void cmdICDSearch_Click(int Index);
    void mshflxICD_Click();
    void ConnectCodeCellKeys();
    void txtDiagEntry_KeyPress(int& KeyAscii);
    void txtDiagEntry_KeyUp();
    void txtDiagEntry_KeyDown(int& KeyCode);
    void ShowDiagnosisEditor(int col, int row);
    // Case-rate tags: the right button on a row offers the menu; the chosen item acts once the menu has closed.
    // `at` is where the menu stands on the screen: the click, or the current row when the keyboard opened it.
    void mshflxICD_MouseDown(Qt::MouseButton Button, int row, const QPoint& at);
    // Makes the row current and sets the menu's items; false when the row offers none.
    bool PrepareCaseRateMenu(int row);
    void ActOnCaseRateMenuChoice();
    void ComputeCaseRateTotals();
    void ClearDiagnosisRowCode();
    bool AnySecondCaseRateAllowed();
    bool IsICDListed(const QString& code, int row) const;
    bool IsRVSListed(const QString& code, int row) const;
    bool IsProcedurePosted(const QString& RVSCode) const;
    // The doctors' fee grids: 1 the other doctors, 2 the first case rate's, 3 the second's.
    void LoadProfessionalFees();
    void LoadDoctorRoles();
    // A role's text colour (0xBBGGRR); black when the role is unknown.
    qint32 GetRoleColor(const QString& role);
    // The doctor stands in the other doctors' grid or in grid `gridNumber` (not counting its row `row`); for the
    // other doctors' grid also in either case-rate grid.
    bool IsDoctorListed(const QString& code, int row, qint16 gridNumber) const;
    // The tag of a row: its cell's background (0xBBGGRR), or the window colour where it was never set.
    quint32 RowTag(int row) const;
    // Fee entry: a box floated over the clicked cell of a fee grid; Enter moves along the row (code, name for a
    // doctor without a code, amount) and on to the next row.
    void flxDx_Click(ui::FlexGrid* grid, QLineEdit* box);
    void mshflxPF_Click();
    void flxCaseRate1Dr_Click();
    void flxCaseRate2Dr_Click();
    void txtEntry_KeyDown(int KeyCode);
    void mnuRoles_Click(int index);
    void cmdResetDoctors_Click();
    // The billing checklist: a click makes an item pending, the next done; items 1 to 5 stand in the remarks while
    // pending.
    void mshFlexCheckList_Click();
    // Gives the current row of the other doctors' grid the role's colour and name.
    void ColorizeDx(const QString& role);
    // The total of a fee grid's amounts.
    int ComputeTotalPF(const ui::FlexGrid* grid) const;
    // True after telling the nurse that a doctor of the other doctors' grid has no fee.
    bool CheckPFForAllDoctors();
    // A doctor role's ID, empty when no role has that text.
    QString GetRoleID(const QString& role);
    int FirstCaseRatePF() const { return firstCaseRatePF_; }
    int SecondCaseRatePF() const { return secondCaseRatePF_; }

    // The state the order was loaded in.
    const QString& IdNum() const { return idNum_; }
    const QString& PName() const { return pName_; }
    bool HasNotice() const { return hasNotice_; }
    const QString& NoticeStatus() const { return noticeStatus_; }
    bool DoctorMode() const { return doctorMode_; }
    bool DoctorMayResend() const { return doctorMayResend_; }
    // What the order's state allows: the order may still be changed and sent, saved, or revoked.
    bool MaySend() const { return maySend_; }
    bool MaySave() const { return maySave_; }
    bool MayRevoke() const { return mayRevoke_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void BuildLayout();
    void SetUpGrids();
    void SetUpDiagnosisGrid();
    void SetUpOtherDoctorsGrid();
    void LoadDiagnosisRows();
    // The saved tag and procedure of every row of the admission, read once for the loading.
    void ReadSavedRows();
    void RestoreSavedICDRow(const QString& ICDCode, int row);
    void RestoreSavedCaseRateTag(const QString& ICDCode, const QString& RVSCode, int row);
    void ApplySavedCaseType(const QString& caseType, const QString& savedRVS, int row);
    void LoadPostedProcedures();
    void AddPostedProceduresToDiagnoses();
    void PlaceICDSearchButtons();
    void EnterCode();
    void EnterICD(const QString& typed);
    void EnterRVS(const QString& typed);
    void SetCaseRateColumns(int row, const QString& packageName, const QString& hospitalFee, const QString& fee);
    void SetAmounts(int row, const QString& packageId, qint16 caseType);
    void ColorPackageCell(int row);
    void UntagRowForNewCode(int row);
    void DropCaseRateDoctorAmount(int row);
    // The package of a row: its procedure's when it has one, else its diagnosis's; empty with neither code.
    QString RowPackage(int row) const;
    bool RowHasCode(int row) const;
    void TagRow(int row, int choice);
    void UntagRow(int row);
    void EditICDDescription(int row);
    void EditRVSDescription(int row);
    void ClearDoctorAmounts(ui::FlexGrid* grid);
    ui::FlexGrid* FeeGrid(qint16 gridNumber) const;
    void ShowSavedFees(ui::FlexGrid* grid, db::Recordset rows);
    void PreListDoctors();
    void AddPreListedDoctor(const QString& code, const QString& name, ui::FlexGrid* grid, qint16 gridNumber);
    void LoadAdditionalDoctors();
    void AppendAdditionalDoctor(const QString& code, const QString& name);
    void SetOperationControls(bool on, quint32 textBack);
    void ApplyOrderButtons();
    void MoveCheckListAside();
    void HideCaseRateOptions();
    void EnterDoctorMode();
    bool IsBrav() const;
    QDate AdmissionDate() const;
    billing::dcr::OrderDates Dates() const;
    void Unload();
    void ConnectFeeEntry();
    void LoadBillingCheckList();
    void ShowCheckMark(int row);
    void ShowFeeEditor(int col, int row, ui::FlexGrid* grid, QLineEdit* box);
    void CommitFeeEntry(int KeyCode, ui::FlexGrid* grid, QLineEdit* box, qint16 gridNumber);
    int FilterFeeEntryKey(int KeyAscii, const ui::FlexGrid* grid) const;
    void EchoFeeEntry(ui::FlexGrid* grid, QLineEdit* box);
    void CommitDoctorCode(ui::FlexGrid* grid, QLineEdit* box, qint16 gridNumber);
    bool RefusesLeastTotal(ui::FlexGrid* grid, qint16 gridNumber);
    QString GetDoctorPHICRole(const QString& code);
    QString GetRoleName(const QString& roleID);
    // Saving and sending.
    void SaveOrder();
    void SendOrder();
    // The diagnosis grid's codes, row by row (empty cells included).
    QStringList GridCodes() const;
    bool PassesSaveChecks();
    bool PassesSendChecks();
    bool ReadDcrInstructionsSetting();
    bool DischargeInstructionsComplete();
    bool HasOpenOxygenTank();
    QString WriteFeeRows();
    QString WriteDiagnosisRows();
    QString OperationFromRows() const;
    void WriteNotice(const QString& status, const QString& diagnosis, const QString& operation, const QString& fees);
    void WriteCheckList();

    QString idNum_;
    QString pName_;
    bool hasNotice_ = false;
    QString noticeStatus_;
    QStringList storedOrder_; // the stored order as this window loaded it
    bool doctorMode_ = false;
    bool doctorMayResend_ = false;
    bool maySave_ = true;
    bool maySend_ = true;
    bool mayRevoke_ = false;
    bool noticeUnreadable_ = false;
    int firstCaseRatePF_ = 0;
    int secondCaseRatePF_ = 0;
    struct SavedRow {
        QString icd;
        QString rvs;
        QString caseType;
    };
    std::vector<SavedRow> saved_;
    bool closing_ = false;
};

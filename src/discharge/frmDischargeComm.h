#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QKeyEvent;

class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
namespace ui {
class FlexGrid;
}

namespace discharge {


// The unit's patients ready to go home (or elsewhere): pick one, record the final diagnosis, result, disposition
// and reason, then discharge (or, in the save-only mode, only record) in one transaction.
class frmDischargeComm : public QDialog {
public:
    explicit frmDischargeComm(QWidget* parent = nullptr);

    QLabel* lblInfo = nullptr;
    QLabel* lblPatient = nullptr;
    QPushButton* imgLegend = nullptr;
    QTabWidget* tabDcr = nullptr;
    ui::FlexGrid* mshFlexDcrList = nullptr;
    std::array<QPushButton*, 2> lblExit{};
    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtADMDate = nullptr;
    QLineEdit* txtADMTime = nullptr;
    QLabel* lblDcrDate = nullptr;
    QLabel* lblDcrTime = nullptr;
    QDateTimeEdit* dtpDCR = nullptr;
    QTextEdit* txtFinalDiagnosis = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    std::array<QRadioButton*, 5> optResults{};
    std::array<QRadioButton*, 6> optDisposition{};
    QPushButton* pctTransferred = nullptr;
    QPushButton* pctHama = nullptr;
    QGroupBox* frmNewDisposition = nullptr;
    QComboBox* cboResult = nullptr;
    QComboBox* cboDisposition = nullptr;
    QPushButton* pctNewReason = nullptr;
    QGroupBox* frReason = nullptr;
    QTextEdit* txtReason = nullptr;
    QLabel* lblTransferTo = nullptr;
    QLineEdit* txtTransferTo = nullptr;
    QPushButton* cmdSearchHosp = nullptr;
    QPushButton* cmdCloseHama = nullptr;

    void Form_Load();
    void LoadDischargeList();
    void mshFlexDcrList_DblClick();
    void tabDcr_Click();
    void lblExit_Click(int index);
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift);
    void optDisposition_Click(int index);
    void optResults_Click(int index);
    void cboDisposition_Click();
    void pctTransferred_Click();
    void pctHama_Click();
    void pctNewReason_Click();
    void cmdCloseHama_Click();
    void cmdSearchHosp_Click();

    // Selects an option as the nurse's click does, running its reaction.
    void ChooseResult(int index);
    void ChooseDisposition(int index);

    bool GetShowNewResultSetting();
    bool CheckReasonLength(const QString& what);
    bool IsValidDischargeDate(const QDateTime& value);
    QString GetSavedResultID(const QString& IdNum);
    QString GetSavedDispositionID(const QString& IdNum);
    QString GetResultName(const QString& code);
    QString GetDispositionName(const QString& code);
    QString GetReasonReferredTo(const QString& IdNum);
    QString GetTransferredTo(const QString& IdNum);
    QString GetHAMAReason(const QString& IdNum);
    QString GetResultID(const QString& text);
    QString GetDispositionID(const QString& text);
    QString GetHospitalID(const QString& name);

    const QString& SelectedIdNum() const { return selectedIdNum_; }
    bool OneDayStayOverride() const { return oneDayStayOverride_; }

private:
    void Save();
    bool SaveChecked();
    void WriteEntries(bool discharging);
    void SaveReasons();
    void SaveHAMAReason(const QString& reason);
    void SaveTransferDetails(const QString& reason, const QString& hospital);
    void MarkReason(int code);
    void ShowTransferRow(bool shown);
    void ClearChoices();
    // Empties what was chosen, typed or granted for the patient picked last, before another is picked.
    void ClearPatientEntries();
    QString ChosenResultCode() const;
    QString ChosenDispositionCode() const;

    QString selectedIdNum_;
    // The reason as stored and as the box showed it: left as shown, it is written back as stored.
    void ShowStoredReason(const QString& stored);
    QString ReasonToWrite() const;
    QString storedReason_;
    QString shownReason_;
    QString selectedRoom_;
    QString selectedDoctorCode_;
    QString savedFinalDiagnosis_;
    QStringList seenOutcome_; // the picked patient's stored diagnosis, result, disposition and reasons
    QString selectedResultID_;
    QString selectedDispositionID_;
    bool isLoadingPatient_ = false;
    bool oneDayStayOverride_ = false;
    bool listLayout_ = false;
};

} // namespace discharge

#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class FlexGrid;
}

// "Notification for Hemodialysis": the ward asks the hemodialysis unit to dialyse the chart's patient, and keeps
// an eye on the station's notifications, revoking one the unit has not taken yet.
class frmNotificationforHemodialysis : public QDialog {
public:
    explicit frmNotificationforHemodialysis(QWidget* parent = nullptr);

    // Set by the chart before the window is shown.
    QString IdNum;
    QString HospNum;

    QGroupBox* fraHemodialysis;
    std::array<QLabel*, 9> lblInfo;
    std::array<QLabel*, 9> lblData;

    std::array<QDateTimeEdit*, 2> dtpHemo; // 0 the date, 1 the time
    QComboBox* cboDuration;
    QComboBox* cboAccessType;
    std::array<QLineEdit*, 2> txtDialyzer; // 0 the description, 1 the code sent
    QPushButton* cmdDialyzer;
    std::array<QLineEdit*, 2> txtConsultant; // 0 the name, 1 the doctor code sent
    QPushButton* cmdConsultant;
    std::array<QLineEdit*, 2> txtResident;
    QPushButton* cmdResident;
    QPlainTextEdit* txtDiagnosis;
    QComboBox* cboDialyzate;
    QComboBox* cboHeparin;
    QLineEdit* txtPS;
    QComboBox* cboBFR;
    QComboBox* cboDFR;
    std::array<QRadioButton*, 3> optLevel;       // A, B, C
    std::array<QRadioButton*, 4> optTreatment;   // HD, HDF, SLED, CRRT
    std::array<QRadioButton*, 2> optTransaction; // Cash, Charge
    QPlainTextEdit* txtOthers;
    std::array<QPushButton*, 2> cmdOption; // 0 save and send, 1 exit
    QPushButton* cmdList;

    QFrame* Picture6; // the dialyzer panel, floating under the dialyzer box
    ui::FlexGrid* mshflexDialyzer;

    QGroupBox* fraList;
    ui::FlexGrid* mshflexLsitHemodialysis;

    // Runs when the chart shows the window, after it set IdNum and HospNum. False when the window could not open.
    bool Form_Load();
    // False when the access types could not be read: the window then closes.
    bool Get_AccessType();

    void txtDialyzer_KeyPress(int Index, int& KeyAscii);
    void cmdDialyzer_Click();
    void mshflexDialyzer_Click();
    void cmdConsultant_Click();
    void cmdResident_Click();
    void cmdOption_Click(int Index);
    void cmdList_Click();
    void mshflexLsitHemodialysis_DblClick();

    bool IsTall() const { return tall_; }

    // However the window is closed, it unloads.
    void done(int result) override;

private:
    void LoadPatientData(const QString& a);
    void LoadDialyzerList();
    void HideDialyzerPanel();
    bool LookUpDoctor(std::array<QLineEdit*, 2>& boxes);
    // True when a pending notification stops the save (also when the check itself could not run).
    bool IsHemoRequestPending(const QString& a);
    void LoadHemoRequestList();
    QString MissingInputs() const;
    void SaveNotification();
    void RevokeNotification(int row);

    QButtonGroup* levelGroup_;
    QButtonGroup* treatmentGroup_;
    QButtonGroup* transactionGroup_;
    bool tall_ = false;
};

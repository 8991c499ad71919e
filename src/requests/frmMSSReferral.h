#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Referral to BRAV-Medical Social Service": refers a service patient of the station to the social service, or
// shows a saved referral read-only.
class frmMSSReferral : public QDialog {
public:
    explicit frmMSSReferral(QWidget* parent = nullptr);

    // Set by the opener before the window is shown.
    bool ViewMode = false;
    QString ReferralNo;
    QString IDNo;
    QString HospNo;
    QString PName;
    QString Diagnosis;
    std::array<int, 5> CheckBox{0, 0, 0, 0, 0}; // CheckBox1 to CheckBox5, used when Mode is 1
    int Mode = 0;
    QString Others; // used when Mode is 2

    QGroupBox* fraPatInfo;
    std::array<QLabel*, 10> lblPatInfo{}; // 0 hospital no., 2 name, 3 diagnosis, 9 admission no.
    std::array<QCheckBox*, 5> chk;        // chk1 to chk5
    QLineEdit* txtOthers;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    // Runs when the opener shows the window, after it set the properties above.
    void Form_Load();
    void LoadSavedReferral();
    void cmdSave_Click();
    void cmdClose_Click();

    // However the window is closed, it unloads.
    void done(int result) override;
};

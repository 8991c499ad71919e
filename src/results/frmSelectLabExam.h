#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Select Laboratory Exam": the historical laboratory report of a date range, for all exams or for the one the
// nurse picks. The caller gives the patient's header values and the range, then shows it modally.
class frmSelectLabExam : public QDialog {
public:
    explicit frmSelectLabExam(QWidget* parent = nullptr);

    void SetEndDate(const QString& value) { endDate_ = value; }
    void SetStartDate(const QString& value) { startDate_ = value; }
    void SetBloodType(const QString& value) { bloodType_ = value; }
    void SetDoctor(const QString& value) { doctor_ = value; }
    void SetAge(const QString& value) { age_ = value; }
    void SetSex(const QString& value) { sex_ = value; }
    void SetPName(const QString& value) { pName_ = value; }
    void SetHospNo(const QString& value) { hospNo_ = value; }

    QCheckBox* chkAllExams;
    QLineEdit* txtCode;
    QPushButton* cmdSearchExam;
    QLineEdit* txtExam;
    QPushButton* cmdView;
    QPushButton* cmdCancel;

    // Each showing starts with all exams ticked and the code and name empty.
    void Form_Load();
    void chkAllExams_Click();
    void cmdCancel_Click();
    void cmdSearchExam_Click();
    void cmdView_Click();

private:
    QString endDate_, startDate_, bloodType_, doctor_, age_, sex_, pName_, hospNo_;
};

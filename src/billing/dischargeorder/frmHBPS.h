#pragma once
// The plain discharge order: the nurse writes the final diagnosis, the medical fees, the operation and remarks as
// free text, and sends the order to billing or takes it back. The chart opens it modally for its patient.
#include <QDialog>
#include <QString>
#include <array>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimeEdit;
class QTimer;

namespace billing::dcr {
struct OrderDates;
}

class frmHBPS : public QDialog {
public:
    explicit frmHBPS(QWidget* parent = nullptr);

    QDateEdit* dtpOrder;
    QTimeEdit* dtpOrderTime;
    QLabel* lblAuto;
    QDateEdit* dtpBill;
    QPlainTextEdit* txtMedDiagnosis;
    QPlainTextEdit* txtMedicalFees;
    QLabel* lblMed;
    QPlainTextEdit* txtRemarks;
    std::array<QRadioButton*, 2> optWithOperation; // 0 "Yes", 1 "No"
    QDateEdit* dtpOperation;
    QTimeEdit* dtpOperTime;
    QPlainTextEdit* txtOperation;
    std::array<QPushButton*, 3> Command1; // 1 send final, 2 close; 0 unused
    QPushButton* cmdRevoke;
    QPushButton* btnDischargeMedication;
    QLabel* lblServerDateTime;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 7> Panels; // status-bar panels 1 to 6
    QTimer* Timer1;
    QTimer* tmrServerDateTime;

    // Reads the order of the chart's patient; a load that fails reaches the caller and the window is not shown.
    void Form_Load();
    void Form_Activate();
    // Reads the admission's order and sets the window from it; true when there was one.
    bool Check_Notice();
    QString GetMedicalFeesText(const QString& IdNum);
    QString GetAttendingDoctorsText();

    void Timer1_Timer();
    void tmrServerDateTime_Timer();
    void dtpOrder_Validate();
    void dtpBill_Validate();
    void dtpOperation_Validate();
    void optWithOperation_Click(int Index);
    void btnDischargeMedication_Click();
    void Command1_Click(int Index);
    void cmdRevoke_Click();

    const QString& IdNum() const { return idNum_; }
    bool HasNotice() const { return hasNotice_; }
    const QString& NoticeStatus() const { return noticeStatus_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SendFinal();
    void Unload();
    bool IsInPatient() const;
    QDate AdmissionDate() const;
    billing::dcr::OrderDates Dates() const;
    void SetOperationControls(bool on);
    void TextKey(int& KeyAscii) const;

    QString idNum_;
    QString noticeStatus_;
    QStringList storedOrder_; // the stored order as the window loaded it, compared before a send or a revocation
    bool hasNotice_ = false;
    // A notice that could not be read: nothing may be sent or revoked over it.
    bool noticeUnreadable_ = false;
};

#pragma once
#include <QDialog>
#include <QStringList>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace discharge {

// One discharge notice in full; the signed-in nurse clears the patient for discharge with remarks of her own.
class frmClearPatient : public QDialog {
public:
    explicit frmClearPatient(QWidget* parent = nullptr);

    QString IdNum; // the admission whose notice is shown, set before the window loads

    QLineEdit *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr;
    QLineEdit *txtHospNo = nullptr, *txtAdmNo = nullptr, *txtAdmDate = nullptr, *txtRoomNo = nullptr,
              *txtDoctor = nullptr;
    QLineEdit *txtNoticeDate = nullptr, *txtOrderDate = nullptr, *txtDischargeNurse = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QLineEdit *txtClearDate = nullptr, *txtClearedBy = nullptr;
    QPlainTextEdit* txtClearRemarks = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdIgnore = nullptr;

    void Form_Load();
    void cmdSave_Click();
    bool Cleared() const { return cleared_; }

private:
    bool cleared_ = false;
    // The notice as the window showed it, compared inside the save.
    QStringList shown_;
};

} // namespace discharge

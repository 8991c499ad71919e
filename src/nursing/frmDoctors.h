#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The doctors of one admission: attending doctors 1 to 15, the admitting and the referring doctor, each a code with
// the doctor's name. Saved as one list after the nurse's validation. Opened from the discharge order in SMS mode,
// each row also sends the doctor the discharge-order notice.
class frmDoctors : public QDialog {
public:
    static constexpr int Rows = 17;

    explicit frmDoctors(QWidget* parent = nullptr);

    // Set by the opener before the window is shown; they describe one opening.
    bool SMSMode = false;
    QString PName;
    QString IdNum;

    std::array<QLabel*, 1> lblPatient;
    QGroupBox* fraDoctors;
    std::array<QLabel*, Rows> lblDoctors;
    std::array<QLineEdit*, Rows> txtDoctor;
    std::array<QPushButton*, Rows> cmdDoc;
    std::array<QLabel*, Rows> lblDoctorName;
    std::array<QLabel*, Rows> lblDateEncoded;
    std::array<QLineEdit*, Rows> txtCPNo;
    std::array<QPushButton*, Rows> cmdSend;
    std::array<QPushButton*, 3> cmdOption; // 0 "&Save", 1 "&Close", 2 "SMS &Logs"

    // The layout for the mode and the site.
    void Form_Load();
    // The rows from the admission and the database, once per opening.
    void Form_Activate();
    void txtDoctor_Edited(int Index);
    void txtDoctor_KeyDown(int Index, int& KeyCode);
    void cmdDoc_Click(int Index);
    void cmdOption_Click(int Index);
    void cmdSend_Click(int Index);

    // True when the row was filled at loading or the nurse changed it: only those rows are saved, so a doctor
    // the window did not show is never wiped.
    bool IsRowShown(int Index) const { return shown_[Index]; }

    void done(int result) override;

private:
    void Arrange(int windowWidth, int frameWidth, int saveLeft, int closeLeft);
    void LoadReferralDates();
    // Each listed doctor's cellphone number from the doctor file, in one query.
    void FillCellphoneNumbers();
    void SetRow(int Index, const QString& code, const QString& name);
    void LookUpDoctor(int Index, const QString& text);
    // Codes the nurse typed without the lookup: named from the doctor file, or refused when it has none.
    bool CheckTypedCodes();
    void Save();
    // What follows a save of the doctors, the plain one and one found kept after its answer was lost: the admission's
    // doctors read again, and the window goes.
    void LeaveSaved();

    std::array<bool, Rows> shown_{};
    std::array<bool, Rows> typed_{};
    std::array<QString, Rows> storedCodes_; // each shown row's doctor on file when the window read them
    // The doctors on file now, row by row as the window shows them, read with the locking read inside the save.
    std::array<QString, Rows> StoredCodesLocked() const;
    bool loaded_ = false;
};

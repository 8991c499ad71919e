#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "Fluid Intake and Output Entry": one patient's intake (oral, parenteral, total) and output (urine, drainage,
// others, total) per shift and for the 24 hours of a date, each column saved on its own, and the printed sheet.
// Modeless: the patient is the one it was opened for, whatever the patient list shows later.
class frmFluid : public QWidget {
public:
    static constexpr int Columns = 4; // 0 to 2 the shifts, 3 the 24 hours

    explicit frmFluid(QWidget* parent = nullptr);

    QLabel* lblID;      // the admission number
    QLabel* lblPatient; // the patient's name
    QDateEdit* dtpDate;
    QLabel* Label29; // the shifts' header
    std::array<QLabel*, Columns> lblShift;
    std::array<QLineEdit*, Columns> txtOral, txtParenteral, txtInputTotal, txtUrine, txtDrainage, txtOthers,
        txtOutputTotal;
    std::array<QPushButton*, Columns> cmdSave;
    std::array<QPushButton*, 3> Command1; // 0 "Close", 1 "Print", 2 "Print All"

    // Takes the patient for as long as the window is open: the hospital number the rows are kept under.
    void SetPatient(const QString& HospNum, const QString& IdNum, const QString& PatientName);
    const QString& Key() const { return key_; }

    void Form_Load();
    void dtpDate_Change();
    void cmdSave_Click(int Index);
    void Command1_Click(int Index);

    // The date as the rows keep it: "yyyy-mm-dd".
    static QString DateKey(const QDate& date);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadFluidSheet(const QDate& date);
    void ClearFluidSheet();
    void Print(const QString& date);
    std::array<QLineEdit*, 7> ColumnBoxes(int Index) const;

    QString key_;
    std::array<QStringList, Columns> stored_; // each column's row on file when the sheet was read
};

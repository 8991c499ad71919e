#pragma once
// Finding the billed or discharged patient who is to receive late charges: by last name, hospital number or
// admission number, in-patients or out-patients. Billed patients show in blue, patients on cash basis in red; an
// account already invoiced is refused. The pick goes back to the receivable window alone: the unit's current
// patient and the chart's stay as they are.
#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPixmap;
class QPushButton;
class QRadioButton;
namespace components {
class clsPatientSearch;
}
namespace ui {
class FlexGrid;
}

class frmSearchRecievable : public QDialog {
public:
    // `record` is the receivable window's own patient record, which the pick loads.
    frmSearchRecievable(components::clsPatientSearch& record, QWidget* parent);
    // The unit's current patient as it was before the first pick, given back when the nurse leaves late charges.
    void RestoreUnitPatient();
    // The picture tiled over the dialog's background.
    static const QPixmap& BackgroundTile();

    std::array<QLineEdit*, 3> txtSearch{};         // 0 last name, 1 hospital number, 2 admission number
    std::array<QRadioButton*, 2> optPatientType{}; // 0 In Patient, 1 Out Patient
    QPushButton* Command1;                         // "&Search"
    QPushButton* Command2;                         // "&Close"
    ui::FlexGrid* mshflexList;
    QProgressBar* ProgressBar1;
    QLabel* lblMessage;

    // The patient picked last; both numbers empty after a refused pick or none.
    struct Pick {
        QString HospNum, IdNum, Company, PatientName, Address, AccountNum, RoomID;
        QString AdmissionDate, DischargeDate;
        QString PatientType; // "I" or "O", by the kind searched
    };
    Pick Picked;
    bool HasPick() const { return !Picked.HospNum.isEmpty() && !Picked.IdNum.isEmpty(); }

    void Form_Load();
    void SearchPatients();
    void ColorPatientRows();
    void ResetPatientList();
    void mshflexList_DblClick();
    void Command1_Click();
    void Command2_Click();
    void txtSearch_GotFocus(int Index);
    void txtSearch_Change(int Index);
    void txtSearch_KeyPress(int Index, int& KeyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormatList();
    QString PatientTypeCode() const;
    components::clsPatientSearch& record_;
    std::optional<std::array<QString, 10>> unitPatient_;
};

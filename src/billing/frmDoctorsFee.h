#pragma once
// Which of a doctor's professional fees applies to a doctor's-fee row: the doctor's active fees by description; a
// double-click or Enter picks one. Escape or Cancel closes the list without a fee, and the caller gives up the row.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
namespace ui {
class FlexGrid;
}

class frmDoctorsFee : public QDialog {
public:
    explicit frmDoctorsFee(QWidget* parent = nullptr);

    QString DoctorCode;
    QString DoctorName;
    // The amount of the fee picked; meaningful only when the dialog was accepted.
    double SelectedDoctorFee = 0;

    ui::FlexGrid* mshFlexDoctorsFee;
    QLabel* lblDoctor;
    QLabel* lblMsg;
    QPushButton* cmdCancel;

    // True when the doctor has at least one active fee above 0. Database failures reach the caller.
    bool SearchRecord();
    void LoadDoctorFees();
    void mshFlexDoctorsFee_DblClick();
};

#pragma once
// Which of a doctor's professional fees applies to a doctor's-fee row: the doctor's active fees by description; a
// double-click or Enter picks one, and picking is the only way out. The picker is made once for the run and keeps
// the doctor and the fee it was last given.
#include <QDialog>
#include <QString>

class QLabel;
namespace ui {
class FlexGrid;
}

class frmDoctorsFee : public QDialog {
public:
    explicit frmDoctorsFee(QWidget* parent = nullptr);

    // The run's one picker, made at its first use, shown centred on `owner`.
    static frmDoctorsFee& Picker(QWidget* owner);

    QString DoctorCode;
    QString DoctorName;
    // The amount of the fee picked last.
    double SelectedDoctorFee = 0;

    ui::FlexGrid* mshFlexDoctorsFee;
    QLabel* lblDoctor;
    QLabel* lblMsg;

    // True when the doctor has at least one active fee above 0. Database failures reach the caller.
    bool SearchRecord();
    // Lists the doctor's fees; false when none came back (the fee table changed since SearchRecord), and then the
    // picker is not to be shown: it could never be left.
    bool LoadDoctorFees();
    void mshFlexDoctorsFee_DblClick();

    // Neither Escape nor closing the window leaves it: the row waits for its fee.
    void reject() override {}
};

#pragma once
// "Medicine - Advanced Quantity Entry": part of a posted item given in its own unit (2 mL of a 10 mL vial). The
// dialog works out the quantity of the posted item for the administration window and hands it the entry, which is
// written together with the administration.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class frmMedQuantity : public QDialog {
public:
    explicit frmMedQuantity(QWidget* parent = nullptr);

    QString IdNum;
    QString DrugID;
    // Shows the name and loads the last entry for the admission and drug (IdNum and DrugID are set first).
    void SetDrugName(const QString& name);
    void SetQtyPosted(int quantity);
    QString DrugName() const { return drugName_; }

    QLabel* lblMedicine;
    QLabel* lblPosted;
    QLineEdit* txtUnit;
    QLineEdit* txtAmtPosted;
    QLineEdit* txtCurrentAmt;
    QLineEdit* txtAmtAdministered;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void LoadLastAdvanceEntry();
    void txtAmtAdministered_Change();
    void cmdSave_Click();

    void done(int result) override;

private:
    QString drugName_;
};

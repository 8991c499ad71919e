#pragma once
#include <QHash>
#include <QStringList>
// The medication administration record of the chart's patient: the medicines posted to the admission, what was
// given of each, when and by whom; the doctor's order date and what the patient brought; what was not used or goes
// home; and the medication sheet.
#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui {
class FlexGrid;
}

// A part of the posted item given in its own unit, waiting for the administration it belongs to.
struct AdvanceEntry {
    QString IdNum, DrugID, DrugName, Unit, PostedAmount, CurrentAmount, AmountAdministered;
};

class frmAdministeredMeds : public QDialog {
public:
    explicit frmAdministeredMeds(QWidget* parent = nullptr);

    // The medicine list's columns.
    enum ListColumn {
        colCode = 1,
        colDescription,
        colDosage,
        colQty,
        colAdministered,
        colRequestNum,
        colFromPatient,
        colOrderDate,
        colUnused,
        colSequence,
        colRefNum
    };

    ui::FlexGrid* mshflexList;
    std::array<QLabel*, 8> lblMed{}; // 4 request number, 5 drug name, 6 posted, 7 administered (each after a blank)
    QPushButton* cmdPrintMedsSheet;
    QPushButton* cmdUpdate;
    QGroupBox* fraFromPx;
    QCheckBox* chkFromPx;
    QLineEdit* txtRecievedFromPx;
    QGroupBox* fraOrder;
    QCheckBox* chkOrder;
    QDateTimeEdit* dtpOrder;
    QGroupBox* fraDetails;
    ui::FlexGrid* mshflexDetails;
    std::array<QPushButton*, 2> cmdOption{}; // 0 "&Save", 1 "&Close"
    QGroupBox* fraEntry;
    QDateTimeEdit* dtpADM;
    QLineEdit* txtQuantity;
    QLabel* lblEquivalent;
    QLineEdit* txtRemarks;
    QPushButton* cmdAdvQty;
    QPushButton* cmdReset;
    QTabWidget* tabAdministered;
    ui::FlexGrid* mshflexMeds;
    ui::FlexGrid* mshFlexTrans;
    QGroupBox* fraUnusedMeds;
    QCheckBox* chkUnusedEntry;
    QLineEdit* txtUnused;
    QPushButton* cmdUpdateUnusedMeds;

    // The picked medicine.
    QString ItemIdNum, ItemDrugCode, ItemRequestNum, TransRequestNum;
    // The advance entry waiting for the next administration; written with it, in its transaction.
    std::optional<AdvanceEntry> AdvanceQtyQuery;

    // The nurse the chart validated before opening the window: the administrations are recorded under her, until
    // a validation inside the window accepts another.
    void SetAdministeringUser(const QString& userId) { administeringUser_ = userId; }
    const QString& AdministeringUser() const { return administeringUser_; }

    void Form_Load();
    // Form_Load's steps; `takeIn` takes the patient's newly posted medicines into the list's table first.
    void LoadWindow(bool takeIn);
    void mshflexList_Click();
    void mshflexMeds_Click();
    void txtQuantity_GotFocus();
    void cmdOption_Click(int Index);
    void chkFromPx_Click();
    void chkOrder_Click();
    void cmdUpdate_Click();
    void cmdPrintMedsSheet_Click();
    void tabAdministered_Click();
    void cmdAdvQty_Click();
    void cmdReset_Click();
    void chkUnusedEntry_Click();
    void cmdUpdateUnusedMeds_Click();

    // The quantity the advance dialog worked out, with its pending entry (the quantity box is locked meanwhile).
    void TakeAdvanceEntry(const AdvanceEntry& entry, const QString& quantity, const QString& equivalent);

    // Checks the quantity, asks, and records the administration (with its advance entry) in one transaction;
    // true when it was recorded. "&Save" reloads the window after it.
    bool SaveAdministration();

    void done(int result) override;

private:
    void LoadMedicineList(bool takeIn);
    void LoadItemTransactions();
    void PickTransaction(int row);
    void LoadDetails();
    void ResetDetailLists();
    void CloseUnusedEntry();
    void UnlockQuantity();
    void ResetAdministrationTime();
    QString LabelValue(int index) const; // the value label's text without its leading blank

    QString administeringUser_;
    // The picked medicine's stored quantities, order date and unused quantity, as the nurse started from them.
    QStringList seenItem_;
    // Every listed medicine's stored values as they stood when the list was read, by request number: a medicine is
    // saved only over what its row showed.
    QHash<QString, QStringList> seenList_;
    // Inside the save's transaction: whether the picked medicine is still as picked; otherwise the nurse is told
    // after the transaction has ended.
    bool ItemStillAsSeen();
};

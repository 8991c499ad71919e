#pragma once
// Late charges: items used by a patient whose account was already billed or who has gone home reach the account
// here. The nurse finds the patient through the window's own search, types the charges by department and code
// into the entry grid (priced as the charge window prices them), and saves them under one charge-slip number; the
// list below shows what was posted at the station, where a line can be revoked or its slip printed again. The
// window keeps its own patient: the unit's current patient and the chart's stay as they are.
#include "core/PatientContext.h"
#include "platform/ui/EntryGrid.h"

#include <QString>
#include <QVariantList>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class frmSearchRecievable;
namespace components {
class clsCodeSearch;
class clsDrug;
class clsPatientSearch;
} // namespace components
namespace ui {
class FlexGrid;
}

class frmRecievable : public QWidget {
public:
    explicit frmRecievable(QWidget* parent = nullptr);
    ~frmRecievable() override;

    // The entry grid's columns, as the charge window keeps a line; 7 to 17 are hidden.
    enum Column {
        colNumber,
        colDept,
        colCode,
        colDescription,
        colQty,
        colUnitPrice,
        colAmount,
        colLocation,
        colARCode,
        colLookedUpPrice,
        colUnused10,
        colPSI, // "1" for an oxygen row read off a tank
        colInitialReading,
        colLastReading,
        colTankNum,
        colUnused15,
        colUnused16,
        colUnused17,
        colDosageID,
        colCount
    };

    // ---- header ----
    QLineEdit *txtPatient, *txtSex, *txtStatus, *txtDob, *txtDiagnosis, *txtAge, *txtPno, *txtId, *txtRoom,
        *txtDateAdmitted, *txtDateDischarged, *txtDoctor1, *txtDoctor2, *txtDoctor3, *txtBloodType, *txtAdiet;
    QTreeWidget* lvwDepartments;
    ui::EntryGrid* entry;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QLabel* lblMessage;
    ui::FlexGrid* mshflexList;
    QLabel* txtMessage; // "No Charges Entered"
    QLabel* lblNote;
    // 0 Save, 1 Ignore, 2 Close, 3 Search Patient, 4 Delete, 5 Refresh
    std::array<QPushButton*, 6> Command1{};
    std::array<QPushButton*, 2> cmdOption{}; // 0 Reprint, 1 Revoke

    // The receivable patient, held by this window alone.
    QString ReceivableHospNum, ReceivableIdNum, ReceivableCompany, ReceivableMembership, ReceivableAdmType;
    QString ReceivablePatientType; // "I" in-patient, "O" out-patient
    QString RoomClass;             // the patient's rate class, "A" for an out-patient
    QString StationDescription;    // the station of the patient's room, "ER/OP Department" for an out-patient
    // The picked patient as her slips and reprints name her, built from what the window read for her.
    modGlobals::PatientContext Patient;

    // The slip number of the last save.
    QString SlipNumber;

    void Form_Load();
    void Command1_Click(int Index);
    void cmdOption_Click(int Index);
    void mshflexList_Click();
    void mshflexList_DblClick();
    void lvwDepartments_DblClick();

    // ---- patient and lists ----
    bool LoadReceivablePatient();
    void LoadDepartments();
    void Get_Charges();
    bool CheckDepartment(const QString& code) const;
    // Another row of the grid (the last one included) already holds this department and item.
    bool Check_Code(const QString& code) const;
    bool HasDuplicateItems() const;
    frmSearchRecievable& SearchDialog();

    // ---- entry ----
    ui::EnterOutcome txtEntry_Enter(int col, int row);
    void MoveOn(int col);
    // Whether the box skips the cell: the row's own department decides (a doctor's fee keeps its price open).
    bool ColumnExempt(int col, int row) const;

    // ---- posting ----
    // Checks every row, asks, validates the nurse, then posts the whole grid under one charge-slip number in one
    // transaction and prints the slip. True when the charges were posted.
    bool SaveLateCharges();
    // The save's writes for the user validated: one transaction, then the slip. True when the charges were posted.
    bool PostLateCharges();
    // Revokes the list's current line. True when it was revoked.
    bool RevokeCharge();
    void ReprintChargeSlip();

protected:
    // The close box (and the main window's exit) asks as Close does.
    void closeEvent(QCloseEvent* e) override;

private:
    // Asks whether the nurse leaves Receivable Entry; on Yes the window and its frame go.
    bool Leave();
    ui::EnterOutcome DepartmentEnter(int row);
    ui::EnterOutcome QuantityEnter(int row);
    ui::EnterOutcome UnitPriceEnter(int row);
    ui::EnterOutcome AmountEnter(int row);
    ui::EnterOutcome ItemEnter(int row);
    ui::EnterOutcome InventoryItemEnter(int row, const QString& dept);
    ui::EnterOutcome DoctorEnter(int row);
    ui::EnterOutcome ServiceEnter(int row, const QString& dept);
    ui::EnterOutcome PriceCheck(int row);
    int LastColumnOfRow() const;
    void ReenterCell(int row, int col);
    void ClearEntries();
    bool SaveChecks();
    void PostRow(int row);
    // The slip's layout and parameters, as the site lays it out; a reprint asks for the paper.
    struct SlipChoice {
        QString layout;
        QVariantList parameters;
    };
    SlipChoice SlipOf(const QString& slip, const QString& when, const QString& user, const QString& userCode,
                      bool reprint);
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    void EmptyCells(int row, int from, int to);
    components::clsDrug& Catalogue();
    components::clsCodeSearch& Lookup();

    std::shared_ptr<components::clsPatientSearch> record_;
    std::shared_ptr<components::clsDrug> catalogue_;
    std::shared_ptr<components::clsCodeSearch> codeSearch_;
    frmSearchRecievable* search_ = nullptr;
    bool headerLoaded_ = false;
};

namespace billing {
// Registers "frmRecievable", which the main window's Receivable Update opens (one window, shown again when open).
void RegisterReceivables();
} // namespace billing

#pragma once
// Posting charges at the bedside: the nurse picks a department, types an item code (or the first letters of a
// name), and the row is looked up, checked and priced for the patient; the quantity and, where the hospital allows
// it, the unit price follow. The lower list shows what was posted for the patient at this station.
#include "billing/SlipInSave.h"
#include "core/PatientContext.h"
#include "platform/ui/EntryGrid.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace components {
class clsCodeSearch;
class clsDrug;
} // namespace components
namespace ui {
class FlexGrid;
}
namespace billing {
struct PostedLine;
}

class frmCharge : public QWidget {
public:
    explicit frmCharge(QWidget* parent = nullptr);

    // The entry grid's columns; 7 to 17 are the row's hidden posting data.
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
        colPackagePrice,
        colPSIOrSupervisor, // oxygen rows: "1" read off a tank, "0" not; other rows: the supervisor of a changed price
        colInitialReading,
        colLastReading,
        colTankNum,
        colPackageID,
        colFixRate, // "N" lets the nurse change the unit price
        colLabSection,
        colDosageID,
        colCount
    };

    // ---- header, copied from the chart ----
    QLineEdit *txtPatient, *txtId, *txtPno, *txtRoom, *txtSex, *txtAge, *txtDoctor1, *txtDoctor2, *txtDoctor3,
        *txtStatus, *txtDob, *txtBloodType, *txtDateAdmitted, *txtDateDischarged, *txtAdiet, *txtDiagnosis;
    QLabel* lblDeptCode;
    QTreeWidget* lvwDepartments;

    ui::EntryGrid* entry;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QLabel* lblMessage;
    QLabel* lblTotal; // the entry grid's amounts added up
    ui::FlexGrid* mshflexList;
    ui::FlexGrid* mshflexPackageItems;
    QLabel* txtMessage; // "No Charges Entered"
    QLabel* lblNote;
    QGroupBox* frOxLegend;
    // 0 Save, 1 View ICU Packages, 2 Close, 3 Refresh, 4 Delete, 5 Ignore All
    std::array<QPushButton*, 6> Command1{};
    std::array<QPushButton*, 2> cmdOption{}; // 0 Reprint, 1 Revoke
    QPushButton* cmdCloseTank;
    QPushButton* cmdCDF;

    void Form_Load();
    void Form_Activate();
    void Command1_Click(int Index);
    void lvwDepartments_DblClick();

    // ---- the patient's fund (site BRAV) ----
    // Computes this window's patient's fund figures and offers the CDF button while a balance remains; a failure
    // is told and leaves the button hidden, never the window closed.
    void LoadFundBalance();
    void cmdCDF_Click();
    QVariantMap FundFigures; // as computed for this window's patient

    // ---- row operations ----
    void InitEntryGrid();
    bool CheckDepartment(const QString& code) const;
    bool HasDuplicateRows() const;
    bool IsPackageItem(int row) const;
    void ColorPackageRows();
    void HidePackagePrices();
    void Get_Charges();
    void MarkRevokedCharges();
    void ShowTotal();

    // ---- pricing members ----
    bool GetCompanyPrice(const QString& IdNum);
    bool Check_IfHMO(const QString& IdNum);

    // Enter in a column of the entry grid.
    ui::EnterOutcome txtEntry_Enter(int col, int row);
    // The end of every column's Enter: a new row when this one is complete, then the next cell.
    void MoveOn();

    // The markup state of the patient's admission type.
    QString AdmissionMarkup = QStringLiteral("0");
    bool MarkupApplies = false;

    // A STAT or holiday answer belongs to its row.
    bool RowIsStat(int row) const;

    // ---- posting ----
    // Save: checks every row, asks, validates the nurse, then posts the whole grid under one charge-slip number in
    // one transaction. True when the charges were posted.
    bool SaveCharges();
    // The posting of the grid once checked and validated: the slip number and every complete row in one
    // transaction. False when the unit has no counter row; database failures reach the caller.
    bool PostGrid();
    // Takes the next free charge-slip number into SlipNumber, advancing the counter row; call inside the save's
    // transaction. False when the unit has no counter row (the message has been shown).
    bool TakeChargeSlipNumber();
    // The number taken by the last save.
    QString SlipNumber;
    // The patient the window was opened for; her slips and reprints name her whatever the chart shows since.
    modGlobals::PatientContext Patient;

    // ---- the slip ----
    // Adds a posted stock row to the lines of the slip being printed.
    void AddSlipPrintLine(int row);
    // Inside the save's transaction, its lines posted: the slip read from the print table on every layout the
    // nurse may yet choose.
    void LayChargeSlip();
    // After the commit: the slip of the last save on the layout the site and the nurse choose.
    void PrintChargeSlipReport();

    // ---- the posted list: revoke, reprint, tanks ----
    void mshflexList_Click();
    void mshflexList_DblClick();
    void cmdOption_Click(int Index);
    // Takes back the posted line of the list's current row; true when it was revoked.
    bool RevokeCharge();
    // The reversal of the line the nurse picked and confirmed, once asked, validated and approved: one transaction
    // that takes back what she confirmed or nothing. Database failures reach the caller.
    bool PostRevocation(const billing::PostedLine& line, const QString& reason);

    // ---- oxygen tanks ----
    bool IsTankItem(const QString& dept, const QString& code) const;
    bool IsTankListRow(int row) const;
    bool TankRecordExists(const QString& slip, const QString& IdNum);
    bool IsTankClosed(const QString& slip, const QString& IdNum, bool silent);
    void MarkTankRows();
    void cmdCloseTank_Click();

protected:
    bool event(QEvent* e) override;
    // The close box (and the main window's exit) asks as Close does.
    void closeEvent(QCloseEvent* e) override;

private:
    // Asks whether the nurse leaves Post Charges; on Yes the window and its frame go.
    bool Leave();
    ui::EnterOutcome DepartmentEnter(int row);
    ui::EnterOutcome QuantityEnter(int row);
    ui::EnterOutcome UnitPriceEnter(int row);
    ui::EnterOutcome ItemEnter(int row);
    ui::EnterOutcome InventoryItemEnter(int row, const QString& dept);
    ui::EnterOutcome ProfessionalFeeEnter(int row, const QString& dept);
    ui::EnterOutcome ServiceEnter(int row, const QString& dept);
    bool DosageStep(int row, const QString& dept);
    bool FormularyRefuses(bool exemptCentralSupply);
    ui::EnterOutcome PriceCheck(int row);
    void RefreshMarkup();
    void ApplyCompanyPrice(int row);
    void RefuseQuantity(int row, bool emptyCell);
    void ReenterCell(int row, int col);
    bool LastTypedColumn(int col, int row) const;
    bool RowTakesPrice(int row) const;
    bool PackageRowLocked(int row) const;
    void UpDownKey(int& keyCode);
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    void EmptyCells(int row, int from, int to);
    components::clsDrug& Catalogue();
    // The checks before anything is asked or written; false after the refusal was shown.
    bool SaveChecks();
    void PostRow(int row);
    // Inside the save: opens the record of the tank charged on the row.
    void OpenOxygenTank(int row);
    // Thrown inside the save when the patient already has an open tank; the save rolls back.
    struct TankStillOpen {};
    int tanksOpened_ = 0;
    // The slip's parameters in the layout's order: the discount site's list, or the preprinted and blank list.
    QVariantList SlipParameters(const QString& slip, const QString& postedOn, const QString& printedBy,
                                const QString& postedBy, const QString& signedBy, const QString& copyMark) const;
    // The layouts the site lets the nurse choose between (one where she is not asked), and her choice.
    QStringList SlipLayouts() const;
    QString ChooseSlipLayout(bool reprint) const;
    billing::SlipInSave slip_;
    // The other commands.
    void ViewPackages();
    void DeleteEntryRow();
    void IgnoreAll();
    components::clsCodeSearch& Lookup();

    std::shared_ptr<components::clsDrug> catalogue_;
    std::shared_ptr<components::clsCodeSearch> codeSearch_;
};

namespace billing {
// Registers "frmCharge": the chart's header boxes, "lblDeptCode", "lvwDepartments" (code and name per row) and
// "Caption"; the window opens beside the chart and stays open.
void RegisterChargeEntry();
// True while the admission has an oxygen tank open at the bedside (also when that cannot be read: no second tank
// is handed out unseen).
bool HasOpenOxygenTank(const QString& IdNum);
} // namespace billing

#pragma once
// What a patient, or a walk-in customer, must pay at the cashier before a department acts. The cash, clinical and
// walk-in assessment windows share this frame: the department list, the entry grid, the five commands, and the
// list of assessments already entered with its Reprint and Revoke. Each window adds its own item entry.
#include "billing/modCDF.h"
#include "core/PatientContext.h"
#include "platform/ui/EntryGrid.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

namespace db {
class Recordset;
}
namespace components {
class clsCodeSearch;
class clsDrug;
} // namespace components
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace ui {
class FlexGrid;
enum class Icon;
} // namespace ui

class AssessmentFrame : public QWidget {
public:
    enum class Kind { Cash, Clinical, WalkIn };

    // The assessment grid's columns; from 7 on the row's hidden data.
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
        colUnused,
        colFirstPrice, // the unit price as first priced
        colPSI,        // "1" while the row's tank readings are to be saved
        colInitialReading,
        colLastReading,
        colTankNum,
        colFixRate,   // cash: "N" lets the nurse change the unit price; clinical: the laboratory specimen
        colRemarks,   // clinical only
        colClinicalFixRate,
    };
    static constexpr int colSpecimen = colFixRate;
    // Columns of the list of assessments that reprint and revocation read.
    enum ListColumn { listKey = 1, listName = 2, listItem = 3, listNumber = 6, listDescription = 8, listDate = 9,
                      listStatus = 11, listRemarks = 12 };

    const Kind kind;

    // ---- header (cash and clinical) or the customer's name (walk-in) ----
    QLineEdit *txtPatient = nullptr, *txtId = nullptr, *txtPno = nullptr, *txtRoom = nullptr, *txtSex = nullptr,
              *txtAge = nullptr, *txtDoctor1 = nullptr, *txtDoctor2 = nullptr, *txtDoctor3 = nullptr,
              *txtStatus = nullptr, *txtDob = nullptr, *txtBloodType = nullptr, *txtDateAdmitted = nullptr,
              *txtDateDischarged = nullptr, *txtAdiet = nullptr, *txtDiagnosis = nullptr;
    QLineEdit* txtName = nullptr;
    // The patient the window was opened for (cash and clinical): her slips and package prices follow her, not the
    // chart's patient of the moment.
    modGlobals::PatientContext Patient;
    QPushButton* cmdCDF = nullptr;
    QLabel* lblDeptCode;
    QTreeWidget* lvwDepartments;

    ui::EntryGrid* entry;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QLabel* lblMessage;
    // 0 Save, 1 Ignore, 2 Close (Exit), 3 Refresh, 4 Delete
    std::array<QPushButton*, 5> Command1{};
    QGroupBox* fraList;
    ui::FlexGrid* mshflexList;
    QLabel* txtMessage; // "No Assessment Entered"
    std::array<QPushButton*, 2> cmdOption{}; // 0 Reprint, 1 Revoke
    QLabel* lblNote;

    void Form_Load();
    void Form_Activate();
    void LoadAssessmentList();
    void Command1_Click(int Index);
    void cmdOption_Click(int Index);
    void cmdCDF_Click();
    void mshflexList_Click();
    void mshflexList_DblClick();
    void lvwDepartments_DblClick();
    bool CheckDepartment(const QString& code) const;

    // Save: checks every row, asks, validates the nurse, then writes the whole grid under one assessment number in
    // one transaction and prints the slip. True when the assessment was saved; its number is in AssessmentNumber.
    bool SaveAssessment();
    QString AssessmentNumber;
    // The slip of the list's current row again; revoking its item.
    void Reprint();
    void Revoke();

    // Enter in a column: the window's own work for the column; the frame completes the row and moves on after Move.
    ui::EnterOutcome txtEntry_Enter(int col, int row);
    // After the row's work: a new row when it is complete, then the next cell to type.
    void MoveOn(int col);
    // The box placed back over a cell, emptied.
    void ReenterCell(int row, int col);

    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    void EmptyCells(int row, int from, int to);
    // The unit price of the row is the nurse's to type: a doctor's fee, a price not fixed, or by the hospital.
    bool RowTakesPrice(int row) const;
    // A row answered Yes to "Is it Stat/Holiday?" keeps its answer with it.
    bool RowIsStat(int row) const;
    void SetRowStat(int row, bool stat);

    // The cash window's patient's fund against the bill, read for the window's own patient; "CDF" is offered while
    // a balance remains.
    void RefreshFundBalance();

protected:
    AssessmentFrame(Kind kind, QWidget* parent);
    bool event(QEvent* e) override;
    // The close box (and the main window's exit) asks as Exit does.
    void closeEvent(QCloseEvent* e) override;
    // Asks whether the nurse leaves (the walk-in window asks nothing); on Yes the window and its frame go.
    bool Leave();

    // The medicine or supply typed as a number or picked from the list, found at the department's location; false
    // after the refusal was shown. `picked` says whether it came from the list.
    bool FindStockItem(const QString& IdNum, bool& picked);
    // The found item is inactive: refused with its message.
    bool InactiveItemRefused();
    // The found item into the row, unless another row of the department holds it; false after the refusal.
    bool PutStockItem(int row);
    // Messages of the item entry: "Notification" with OK, "Confirmation" Yes or No (No the safe answer).
    static void Notify(const QString& text);
    static void Notify(const QString& text, ui::Icon icon);
    static bool AskYesNo(const QString& text, bool noByDefault = false);
    // Why a walk-in quantity is refused, in the nurse's words; empty when it is a quantity to charge.
    static QString QuantityRefusal(const QString& typed);
    // An amount or price as the grid holds it: plain decimal text.
    static QString Amount(double value);
    // The tank reading dialog over an oxygen row: its readings into the row; the PSI consumed (0 when none).
    qint32 ReadTank(int row);
    // Enter in the department column: a listed department; changing a priced row's department empties it first.
    virtual ui::EnterOutcome DepartmentEnter(int row);
    // Enter in the item code, quantity and unit price columns: each window's own lookup and pricing.
    virtual ui::EnterOutcome ItemEnter(int row) = 0;
    virtual ui::EnterOutcome QuantityEnter(int row) = 0;
    virtual ui::EnterOutcome UnitPriceEnter(int row) = 0;
    // The run's components when start-up made them; the window's own otherwise, held while it is open.
    components::clsDrug& Catalogue();
    components::clsCodeSearch& Lookup();

private:
    void InitEntryGrid();
    bool LastTypedColumn(int col, int row) const;
    void UpDownKey(int& keyCode);
    bool MayAddRow() const;
    // Before anything is asked: the window's refusals, shown; false when the save stops.
    bool SaveChecks();
    bool AskSaveValidation();
    QString TakeAssessmentNumber();
    void WriteRow(int row);
    void PrintSlip(const QString& number, const QString& when, const QString& name, const QString& copy,
                   const QString& remarks, bool fillRows);
    QString ListCell(int col) const;
    // The current row of the assessments' answer as the list shows it, from column 0.
    static QStringList ListedCells(const db::Recordset& rs);
    QString SlipRemarks() const;

    std::shared_ptr<components::clsDrug> catalogue_;
    std::shared_ptr<components::clsCodeSearch> codeSearch_;
    modCDF::CdfFigures fund_;
};

#pragma once
// The exam request entry: the nurse types exam codes, or the first letters of exam names, of one department into
// an entry grid; each row is looked up, priced and checked against duplicates, pending and processed requests and
// laboratory profiles, then completed through the remarks dialog. Accept hands the rows and the profiles' member
// exams to the chart's orders and profile grids; the chart saves them.
#include "platform/ui/EntryGrid.h"

#include <QDialog>
#include <QString>
#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class frmFinal;
namespace ui {
class FlexGrid;
}

class frmRequest : public QDialog {
public:
    explicit frmRequest(QWidget* parent = nullptr);

    // The entry grid's columns.
    enum Column {
        colNumber,
        colCode,
        colDescription,
        colQty,
        colAmount,
        colSection,
        colStat,
        colRemarks,
        colSpecimen,
        colTransplant,
        colDialysis,
        colAMPickUp,
        colPortable,
        colReason,
        colUnitPrice,
        colSpare,
        colToInclude,
        colCount
    };

    ui::EntryGrid* entry;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QGroupBox *fraReq, *fraMessage;
    QLineEdit* txtDept;
    std::array<QPushButton*, 3> cmdOption{}; // 0 Accept, 1 Exit, 2 Delete
    ui::FlexGrid* mshflexProfileList;        // the member exams of the profiles typed here

    // "LB", "XR", "US" or another department's two-letter code; set by the caller with txtDept.
    QString Department;

    void Form_Load();
    void Form_Activate();
    void cmdOption_Click(int Index);

    // The exam is in the chart's orders grid for this department.
    bool CheckOrdersList(const QString& code) const;
    // The exam may not be ordered for a cash-basis patient (or is not in the catalogue at all): the row's code
    // and description are emptied and the nurse is told.
    bool CheckRestrictedItem(const QString& dept, const QString& code);
    void TransferProfileList();

    // Enter in a column of the entry grid: the lookup, checks and price of a code, the quantity, STAT and remarks.
    ui::EnterOutcome txtEntry_Enter(int col, int row);

private:
    ui::EnterOutcome CodeEnter(int row);
    ui::EnterOutcome QuantityEnter(int row);
    ui::EnterOutcome StatEnter(int row);
    // A refused exam: every cell of the row emptied, and the members of a profile it held leave the profile grid.
    void RefuseRow(int row, bool emptyBox);
    bool RowChecksRefuse(int row, const QString& dept);
    bool ProfileCheckRefuses(int row, const QString& code);
    bool FillFromRemarks(int row, const QString& dept);
    void ApplyMaxQuantity(const QString& dept, const QString& code);
    // The members of the profile the row holds leave the profile grid, unless another row holds it too.
    void DropProfileMembers(int row);
    frmFinal* Chart() const;
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
};

namespace requests {
// Registers "frmRequest": inputs "Caption", "txtDept" and "Department"; shown modally, nothing handed back.
void RegisterRequestEntry();
} // namespace requests

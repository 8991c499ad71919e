#pragma once
// The items issued to an account, one line per charge slip and item with what is left of it after returns: the
// nurse picks the line that comes back. Medicines or supplies by the location's kind; all slips or one.
#include "pharmacy/frmReturn.h"

#include <QDialog>

class QTableWidget;
class QPushButton;

namespace pharmacy {

class IssuedItemsPicker : public QDialog {
public:
    explicit IssuedItemsPicker(QWidget* parent = nullptr);

    QTableWidget* lstItems;
    QPushButton* cmdOK;
    QPushButton* cmdExit;

    // Lists the lines still issued to the account; an empty charge slip lists every slip. Database failures reach
    // the caller.
    void Fill(const QString& idNum, const QString& chargeSlip, bool supplies);
    // The chosen line at OK.
    IssuedPick Picked() const;
    // Chooses the line of this slip and item, as the nurse's click (tests and the keyboard).
    bool Choose(const QString& chargeSlip, const QString& itemCode);
};

} // namespace pharmacy

#pragma once
// The ledger of the medicines or supplies posted to an account: every issue and return with the totals, and the
// reprint of a return's credit memo slip. The emergency-room ledger (frmListPostedER) is the same window given the
// dispensing location of the emergency room's visit.
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;
class QGroupBox;

namespace ui {
class FlexGrid;
}

namespace pharmacy {

class frmListPosted : public QDialog {
public:
    explicit frmListPosted(QWidget* parent = nullptr);

    // Set by the opener before Form_Load.
    bool isCSRMode = false;
    QString IdNum;
    QString LocationID; // empty: every location of the kind

    std::array<QLabel*, 8> lblPatInfo{};
    QGroupBox* fraList;
    ui::FlexGrid* flexMSHList;
    QLabel *lblTotalPosted, *lblTotalReturn, *lblAdjusted, *lblTotal;
    QPushButton *cmdPrint, *cmdClose;

    void Form_Load();
    void flexMSHList_Click();
    void cmdPrint_Click();
    // Prints the credit memo slip of the memo again; errors reach the caller.
    void GetChargeRecords(const QString& admission, const QString& creditMemo);

private:
    void ResetListGrid();
    void ListPosted();
    void ComputeTotals();
    QString listed_;
};

} // namespace pharmacy

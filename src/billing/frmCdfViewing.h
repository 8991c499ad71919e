#pragma once
// The fund figures of one patient, read-only: the hospital bill, the fund's total, its utilized part, its balance
// and the bill left after the fund. The window shows what its opener computed; it computes nothing itself.
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmCdfViewing : public QDialog {
public:
    explicit frmCdfViewing(QWidget* parent = nullptr);

    QLineEdit *txtHospBill, *txtTotalCDF, *txtPaidCDF, *txtCDFBalance, *txtNetHospBill;
    QPushButton* cmdClose;

    void HospBill(double value) { hospBill_ = value; }
    void TotalCDF(double value) { totalCDF_ = value; }
    void PaidCDF(double value) { paidCDF_ = value; }
    void CDFBalance(double value) { cdfBalance_ = value; }
    void NetHospBill(double value) { netHospBill_ = value; }

    // Puts the figures into their boxes: two decimals, thousands grouped, a negative figure in parentheses.
    void Form_Load();
    void cmdClose_Click();

    static QString AmountText(double value);

private:
    double hospBill_ = 0, totalCDF_ = 0, paidCDF_ = 0, cdfBalance_ = 0, netHospBill_ = 0;
};

namespace billing {
// Registers "frmCdfViewing": inputs HospBill, TotalCDF, PaidCDF, CDFBalance, NetHospBill (numbers); shown modally.
void RegisterFundBalance();
} // namespace billing

#pragma once
// The next number of the unit's charge-slip counter: looked at, moved past every number billing or the stock
// card already holds, and written at each verification (Save, a station picked, a key the box refuses).
#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmChargeSlipVerification : public QDialog {
public:
    explicit frmChargeSlipVerification(QWidget* parent = nullptr);

    QLabel* lblHeading;
    std::array<QLabel*, 2> lblInfo{};
    QLineEdit* txtChargeSlip;
    std::array<QLabel*, 2> lblStation{}; // 0 code, 1 name
    QToolButton* imgSearch;
    std::array<QPushButton*, 2> lblExit{}; // 0 Close, 1 Save

    // Reads the counter into the box; false, after saying so, when the unit has no counter row.
    bool Form_Activate();
    // Moves the box to the first number, counting up from the typed one, that nobody has used, writes it into the
    // counter and says which it is. No value when it could not be checked or written.
    std::optional<qint64> VerifyChargeSlipNumber();
    // Save verifies, writes and closes; Close closes.
    void lblExit_Click(int Index);
    void txtChargeSlip_KeyPress(int& KeyAscii);
    // Station lookup, for users of every station: the picked station's code and name, and the counter checked.
    void imgSearch_Click();

private:
    std::optional<qint64> ReadCounter();
};

namespace billing {
// Registers "frmChargeSlipVerification", shown modally.
void RegisterChargeSlipSetting();
} // namespace billing

#pragma once
#include <QDialog>
#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace modGlobals {
// The inventory location picked in frmLocation; both empty after Cancel.
extern QString InventoryLocationCode;
extern QString InventoryLocationName;
void ResetInventoryLocation();
} // namespace modGlobals

// Asks which inventory location a stock report covers: the locations of the revenue codes active at the ICU.
class frmLocation : public QDialog {
public:
    explicit frmLocation(QWidget* parent = nullptr);

    QLabel* lblLocation;
    QComboBox* cboLocation;
    std::array<QPushButton*, 2> cmdCommand; // 0 "Cancel", 1 "Select"

    // Position 0 stays empty, so that no pick gives no code.
    QStringList LocationCodes;
    QStringList LocationNames;

    void Form_Load();
    void cmdCommand_Click(int Index);
    // The close box answers as Cancel does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadLocations();
};

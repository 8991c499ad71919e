#pragma once
// The return requests of an admission that the pharmacy or central supply has not taken back yet, and their
// revocation by the nurse who sent them.
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace pharmacy {

class frmPendingReturnedItems : public QDialog {
public:
    explicit frmPendingReturnedItems(QWidget* parent = nullptr);

    // Set by the opener before Form_Load.
    void SetIdNum(const QString& value); // every blank removed
    QString IdNum, HospNo, Station, PName, Doctor, Room, Age, Sex;

    std::array<QLabel*, 10> lblPatInfo{};
    ui::FlexGrid* grdPending;
    QPushButton *cmdRefresh, *cmdRevoke, *cmdClose;

    void Form_Load();
    void LoadPendingList();
    void cmdRevoke_Click();

private:
    void FormatPendingGrid();
    void ColourPendingRows();
};

} // namespace pharmacy

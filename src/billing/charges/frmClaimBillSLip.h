#pragma once
// The station's bill claim slips waiting to be printed. A double-click on one asks who prints it, prints the
// admission's slip through the report viewer and, once the viewer has printed it, marks the admission's slips
// printed by that user.
#include <QDialog>
#include <array>

class QLabel;
namespace ui {
class FlexGrid;
}

class frmClaimBillSLip : public QDialog {
public:
    explicit frmClaimBillSLip(QWidget* parent = nullptr);

    QLabel* lblInfo;
    QLabel* lblNote;
    std::array<QLabel*, 2> lblExit{}; // 0 "Close"; the second is never shown
    std::array<QLabel*, 2> imgOption{};
    ui::FlexGrid* mshflexClaimBillSlip; // column 1 the admission number

    void Form_Load();
    void LoadClaimSlips();
    void mshflexClaimBillSlip_DblClick();
    void lblExit_Click(int Index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Hover(int index);
};

namespace billing {
// Registers "frmClaimBillSLip", shown modally (the main window's claim-slip button).
void RegisterClaimSlips();
} // namespace billing

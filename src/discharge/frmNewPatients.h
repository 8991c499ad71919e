#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
namespace ui {
class FlexGrid;
}

namespace discharge {

// The station's new patients, not yet taken in by a nurse of the unit; one is acknowledged at a time, with the
// emergency room's fee and the consolidation of its bill for a patient who came through it.
class frmNewPatients : public QDialog {
public:
    explicit frmNewPatients(QWidget* parent = nullptr);

    ui::FlexGrid* grdNewPx = nullptr;
    QPushButton* cmdAcknowledge = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblNote = nullptr;

    // False when no new patient is left: the nurse has been told and the window closes.
    bool Refresh();
    void cmdAcknowledge_Click();

private:
    void SetUpGrid();
    bool LoadNewPatientList();
    bool Acknowledge(const QString& hospNum, const QString& idNum);

    bool read_ = false; // the list was read once
};

} // namespace discharge

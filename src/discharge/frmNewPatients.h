#pragma once
#include <QDialog>
#include <QStringList>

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
    // What the acknowledgement found of the patient she picked, under its lock.
    enum class Found { Acknowledged, AlreadyAcknowledged, Changed, Gone };
    Found Acknowledge(const QStringList& shown);

    bool read_ = false; // the list was read once
};

} // namespace discharge

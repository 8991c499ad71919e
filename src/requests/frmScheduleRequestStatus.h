#pragma once
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class FlexGrid;
}

// "List of OR Schedule Requests": the station's operating-room schedule requests with their status, and the
// revocation of one the operating room has neither confirmed nor revoked yet. Modal; takes and gives back nothing.
class frmScheduleRequestStatus : public QDialog {
public:
    explicit frmScheduleRequestStatus(QWidget* parent = nullptr);

    QGroupBox* fraPendingRequest;
    ui::FlexGrid* mshflexPending;
    std::array<QPushButton*, 3> cmdPending; // 1 "&Revoke", 2 "&Close"
    QLabel* lblRecNum;

    // The listing: run when the window opens and again after each revocation.
    void Form_Load();
    void mshflexPending_Click();
    void mshflexPending_EnterCell();
    void cmdPending_Click(int Index);

    // What a status word means to the list: it is read trimmed and without regard to case.
    enum class RequestState { Waiting, Confirmed, Revoked };
    static RequestState StateOf(const QString& status);

private:
    void SetupScheduleGrid();
    void ColorScheduleRows();
    void ShowCounter();
    // The request number of the grid row, empty when the row has none the operating room could know it by.
    QString RequestNumberOf(int row) const;
    void Revoke();
};

namespace requests {
// Makes the list openable by name from the chart's operating-room tab.
void RegisterScheduleRequestStatus();
} // namespace requests

#pragma once
#include <QDialog>
#include <array>

class QGroupBox;
class QPushButton;
namespace ui {
class FlexGrid;
}

namespace discharge {

// The room-transfer notices this station sent that the receiving station has not answered yet; the nurse may
// revoke one.
class frmNotificationOfRoomTransfer : public QDialog {
public:
    explicit frmNotificationOfRoomTransfer(QWidget* parent = nullptr);

    QGroupBox* fraList = nullptr;
    ui::FlexGrid* mshflexnotification = nullptr;
    std::array<QPushButton*, 2> cmdOption{}; // 0 "Revoke Request", 1 "Exit"

    // False when the list could not be read: the error has been shown and the window closes.
    bool Form_Load();
    void mshflexnotification_Click();
    void cmdOption_Click(int index);
};

} // namespace discharge

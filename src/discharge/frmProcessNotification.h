#pragma once
#include <QDialog>
#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class FlexGrid;
}

namespace discharge {

// Room-transfer notices between stations: those other stations addressed to this one (ShowType 1), to take the
// patient in or turn the move back, or those this station sent (any other ShowType), to revoke one.
class frmProcessNotification : public QDialog {
public:
    explicit frmProcessNotification(QWidget* parent = nullptr);

    qint16 ShowType = 0;

    QGroupBox* fraList = nullptr;
    ui::FlexGrid* mshflexnotification = nullptr;
    QPushButton* cmdConfirm = nullptr;
    std::array<QPushButton*, 2> cmdOption{}; // 0 "Revoke Request", 1 "Close"
    QGroupBox* pctDetails = nullptr;
    std::array<QLabel*, 7> lblInfo{};
    std::array<QLineEdit*, 7> txtInfo{};
    std::array<QPushButton*, 2> cmdSave{}; // 0 "Save", 1 "Cancel"

    // False when the notices could not be read: the error has been shown and the window closes.
    bool Form_Load();
    void mshflexnotification_Click();
    void cmdConfirm_Click();
    void cmdOption_Click(int index);
    void cmdSave_Click(int index);

    // The new room's rate of the picked notice in centavos; nothing when its cell holds no number.
    std::optional<qint64> RoomRateCents() const { return roomRateCents_; }
    bool Confirmed() const { return confirmed_; }

private:
    void LoadNotices();
    bool SaveChecked();
    bool RevokeChecked();
    void HideDetails();

    std::optional<qint64> roomRateCents_;
    // The notice as the list showed it when she picked it (its cells 0 to 11); empty when none is picked.
    QStringList picked_;
    // The patient's room and last move as they stood when the notice was opened: the transfer is confirmed only
    // while both still stand so.
    QString roomAtOpen_;
    QStringList lastMoveAtOpen_;
    QDateTime lastMoveTimeAtOpen_; // invalid when the patient had no move on record
    bool confirmed_ = false;
};

} // namespace discharge

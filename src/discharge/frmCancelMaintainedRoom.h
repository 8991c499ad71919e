/*
 * Declares the dialog that shows a patient's kept room and ends it on request.
 */
#pragma once
#include "discharge/frmMaintainedRoom.h"

namespace discharge {

// The kept room given up.
class frmCancelMaintainedRoom : public QDialog {
public:
    explicit frmCancelMaintainedRoom(QWidget* parent = nullptr);

    std::array<QLabel*, 8> lblInfo{};
    std::array<QLabel*, 6> lblMaintainedRoom{};
    std::array<QPushButton*, 2> cmdOption{}; // 0 "&Revoke", 1 "&Exit"

    void Form_Load();
    void cmdOption_Click(int index);
    // True only after a committed revoke, so a caller can tell it from a window simply closed.
    bool Revoked() const { return revoked_; }

private:
    QString idNum_;
    bool revoked_ = false;
};

} // namespace discharge

#pragma once
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

// The choice dialog: a picture, a message and two buttons. Its answer is MessageFirstOption. It unloads itself
// however it closes, so whatever a caller changed does not carry over to the next caller.
class frmMessage : public QDialog {
public:
    explicit frmMessage(QWidget* parent = nullptr);

    // The design message about orders not yet sent, one line each.
    static QString DesignMessage();

    QLabel* Image1;
    QLabel* lblMessage;
    std::array<QPushButton*, 2> cmdOption; // 0 "YES", 1 "NO"

    void cmdOption_Click(int Index);
    void done(int result) override;
};

namespace modGlobals {
// Shows the choice dialog as a one-button alert ("OK" centred under the centred text). MessageFirstOption ends False
// when OK is pressed.
void ShowOneButtonAlert(const QString& text);
} // namespace modGlobals

#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace components {

class clsCurrentuser;

// The sign-in dialog of the sign-in component; also re-asks the signed-in
// user's access code before the rights window opens.
class frmLogin : public QDialog {
public:
    enum class Mode { SignIn, Recheck };
    frmLogin(clsCurrentuser* user, Mode mode, QWidget* parent = nullptr);

    QLineEdit* txtUserID;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* lblStation;

    void cmdOK_Click();
    void cmdCancel_Click();

    // After this many refusals the dialog closes without a sign-in.
    static constexpr int MaxAttempts = 3;
    int Attempts() const { return attempts_; }
    // Closed by the nurse (Cancel or Escape) rather than refused after the last attempt.
    bool Cancelled() const { return result() == QDialog::Rejected && !refused_; }
    // Closed after the last refused attempt.
    bool Refused() const { return refused_; }

private:
    clsCurrentuser* user_;
    Mode mode_;
    int attempts_ = 0;
    bool refused_ = false;
};

} // namespace components

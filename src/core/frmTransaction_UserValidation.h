#pragma once
#include "core/Validation.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// Asks whoever performs a posting or a cancellation for user ID and access code, and in cancellation mode for the
// reason. One attempt per showing; the result is left in ValidatedUserID (see core/Validation.h).
class frmTransaction_UserValidation : public validation::SignInDialog {
public:
    explicit frmTransaction_UserValidation(QWidget* parent = nullptr);

    // 0 posting, 1 cancellation; set just before showing, back to 0 at every close.
    qint16 PostOrCancel = 0;

    static constexpr int PostingHeight = 2505;      // twips: the sign-in part alone
    static constexpr int CancellationHeight = 4155; // twips: with the reason

    QGroupBox* fraRemarks;
    QPlainTextEdit* txtRemarks;
    QToolButton* Command1;
    QPushButton* cmdOK; // in cancellation mode only

    void Form_Load() override;
    void cmdOK_Click();
    void Command1_Click();
    // Escape: nobody validated.
    void reject() override;
    void done(int result) override;

protected:
    void Submit() override;
};

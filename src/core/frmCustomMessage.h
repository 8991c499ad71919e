/*
 * A dialog that shows a long text with an icon and keeps the keyboard focus on its OK button.
 */
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

// The message window for long texts.
class frmCustomMessage : public QDialog {
public:
    explicit frmCustomMessage(QWidget* parent = nullptr);

    QTextEdit* txtMessage;
    QLabel* Picture1;
    QPushButton* Command1;

    void Command1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

#pragma once
#include <QDialog>

class QLabel;
class QTimer;

// The product's splash window, shown once at start-up; it closes itself after one second.
class frmSplash : public QDialog {
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* imgLogo;
    QLabel* lblPlatform;
    QTimer* Timer1;

    void Form_Load();
    void Timer1_Timer();

    // However it closes, the splash is unloaded.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};

#pragma once
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;

// "Patient Information": the picked patient's admission and whom to notify in an emergency. It only shows.
class frmInfo : public QDialog {
public:
    explicit frmInfo(QWidget* parent = nullptr);

    QLabel* lblPatient;
    // 0 hospital number, 1 admission number, 2 admission date, 3 room, 4..7 the emergency contact.
    std::array<QLabel*, 8> lblInfo;
    QGroupBox* fraNotify;

    void Form_Load();
};

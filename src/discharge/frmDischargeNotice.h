#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace discharge {

// The unit's discharge notices, each marked cleared or not; the nurse chooses one to clear.
class frmDischargeNotice : public QDialog {
public:
    explicit frmDischargeNotice(QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QTreeWidget* lvwRequest = nullptr;
    QLabel* imgClear = nullptr;
    QLabel* imgOpen = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    // The chosen notice, read after the window closes; empty and false when none was chosen.
    QString IdNum;
    bool Valid = false;

    // False when the notices could not be read: the error has been shown.
    bool Form_Load();
    void cmdSelect_Click();
    void cmdClose_Click();
};

} // namespace discharge

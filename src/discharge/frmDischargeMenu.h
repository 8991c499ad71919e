#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;

namespace discharge {

// Moves the chart's in-patient to another room: straight away, as a request to admitting, or (at BRAV) as a
// notice the receiving station takes in. The patient is taken from the chart once, when the window loads.
class frmDischargeMenu : public QDialog {
public:
    explicit frmDischargeMenu(QWidget* parent = nullptr);

    QTabWidget* tabMenu = nullptr;
    QLineEdit* txtOldRoom = nullptr;
    QLineEdit* txtOldStation = nullptr;
    QLineEdit* txtNewRoom = nullptr;
    QLineEdit* txtNewStation = nullptr;
    QLabel* lblTimetransfer = nullptr;
    QTimeEdit* dtpTimeTransfer = nullptr;
    QCheckBox* chkRoomIn = nullptr;
    QCheckBox* chkAdditionBeds = nullptr;
    std::array<QPushButton*, 2> cmdTransfer{}; // 0 "Save New Room", 1 "Close"
    QPushButton* cmdNotification = nullptr;
    // The discharge tab, never shown.
    QLineEdit* txtADMDate = nullptr;
    QLineEdit* txtADMTime = nullptr;
    QDateTimeEdit* dtpDCR = nullptr;

    void Form_Load();
    // False when the typed room is unknown: the focus stays in the box.
    bool txtNewRoom_Validate();
    // False when the time lies outside the stay so far: the picker is reset to the server time.
    bool dtpTimeTransfer_Validate();
    void cmdTransfer_Click(int index);

    const QString& NewStationCode() const { return newStationCode_; }
    // The rate of the last accepted room, in centavos.
    qint64 NewRoomRateCents() const { return newRoomRateCents_; }
    bool Transferred() const { return transferred_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool SaveChecked();
    QDateTime TransferDateTime() const;

    QString idNum_;
    QString hospNum_;
    QString oldStationCode_;
    QString newStationCode_;
    qint64 currentRateCents_ = 0;
    qint64 newRoomRateCents_ = 0;
    bool transferred_ = false;
};

} // namespace discharge

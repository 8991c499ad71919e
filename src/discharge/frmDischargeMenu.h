#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QRadioButton;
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
    // The discharge tab: shown only after a granted one-day-stay override (F2), for the result and disposition.
    QWidget* tabDischarge = nullptr;
    QLineEdit* txtADMDate = nullptr;
    QLineEdit* txtADMTime = nullptr;
    QDateTimeEdit* dtpDCR = nullptr;
    std::array<QRadioButton*, 5> optResults{};
    std::array<QRadioButton*, 6> optDisposition{};
    std::array<QPushButton*, 2> cmdOptions{}; // 0 "Save Discharge", 1 "Cancel"

    void Form_Load();
    // False when the typed room is unknown: the focus stays in the box.
    bool txtNewRoom_Validate();
    // False when the time lies outside the stay so far (the picker is reset to the server time) or is not after the
    // patient's last move (the typed time is kept for the nurse to correct).
    bool dtpTimeTransfer_Validate();
    void cmdTransfer_Click(int index);
    void cmdNotification_Click();
    // Every key first ends an override; F2 asks for one when the insurer's one-day-stay rule is on.
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift);
    void cmdOptions_Click(int index);
    bool IsValidDischargeDate(const QDateTime& value) const;
    // "Save New Room" only while this patient has no notice waiting at the receiving station.
    void CheckSentNotification();

    const QString& NewStationCode() const { return newStationCode_; }
    // The rate of the last accepted room, in centavos.
    qint64 NewRoomRateCents() const { return newRoomRateCents_; }
    bool Transferred() const { return transferred_; }
    bool Discharged() const { return discharged_; }
    bool OneDayStayOverride() const { return oneDayStayOverride_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool SaveChecked();
    // A transfer that failed: the nurse is told the patient was not moved, that her entries stay, and the cause.
    void TransferFailed(const std::exception& error) const;
    // After a transfer saved (or found kept after its answer was lost): the window and the chart close.
    void AfterTransfer();
    bool DischargeChecked();
    void LoadMaintainedRoom();
    void ShowDischargeTab(bool shown);
    // The transfer time judged on `day` against the stay and the patient's last move; the server's clock is read.
    bool TransferTimeChecked(const QDate& day);
    QDateTime TransferDateTime() const;

    QString idNum_;
    QString hospNum_;
    QString oldStationCode_;
    QString newStationCode_;
    qint64 currentRateCents_ = 0;
    qint64 newRoomRateCents_ = 0;
    QString acceptedRoom_; // the room the box's check last accepted, its station and rate as above
    // The day of the time in the picker: the server's day when the window loaded or the time was last accepted. The
    // move is stored on it, whatever the clock says when the save writes (it may have been set back meanwhile).
    QDate transferDay_;
    bool timeRefused_ = false; // the picker's time was refused as the focus left it, and not changed since
    bool transferred_ = false;
    bool discharged_ = false;
    bool oneDayStayOverride_ = false;
    bool dischargeTabOpen_ = false;
};

} // namespace discharge

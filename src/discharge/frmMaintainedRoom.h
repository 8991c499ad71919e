#pragma once
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace discharge {

// The patient header both maintained-room windows show: name, admission date, hospital and admission numbers of
// the admission loaded in the patient record.
void FillMaintainedRoomHeader(std::array<QLabel*, 8>& lblInfo);
QGroupBox* MaintainedRoomHeader(QWidget* parent, std::array<QLabel*, 8>& lblInfo, const QStringList& captions);

// Another room to be kept for the patient instead of the one kept now.
class frmMaintainedRoom : public QDialog {
public:
    explicit frmMaintainedRoom(QWidget* parent = nullptr);

    std::array<QLabel*, 8> lblInfo{};
    std::array<QLabel*, 3> lblMaintainedRoom{};
    QLineEdit* txtRoom = nullptr;
    QPushButton* cmdRoom = nullptr;
    std::array<QPushButton*, 2> cmdOption{}; // 0 "&Save", 1 "&Exit"

    void Form_Load();
    // The typed room (or, with an empty box, one picked from the list); false keeps the focus in the box.
    bool txtRoom_Validate();
    void cmdRoom_Click();
    void cmdOption_Click(int index);

    const QString& NewStation() const { return newStation_; }
    qint64 NewRoomRate() const { return newRoomRate_; }
    bool Saved() const { return saved_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TakeRoom(bool pick);

    QString idNum_;
    QString heldRoom_;
    QString newStation_;
    qint64 newRoomRate_ = 0; // a whole number of pesos, halves to the even neighbour
    bool saved_ = false;
};

} // namespace discharge

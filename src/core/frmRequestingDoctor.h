#pragma once
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Asks which doctor requested what is about to be saved: a doctor-file code, or "0" with a typed name. It closes
// only through OK with both boxes filled; the result is left in RequestingDoctorCode and RequestingDoctorName.
class frmRequestingDoctor : public QDialog {
public:
    explicit frmRequestingDoctor(QWidget* parent = nullptr);

    static constexpr int NameBox = 0;
    static constexpr int CodeBox = 1;

    QLabel* lblRequestingDoctor;
    std::array<QLineEdit*, 2> txtRequestingDoctor; // 0 name, 1 code
    QLabel* lblDash;
    QToolButton* cmdReqDoc;
    QPushButton* cmdOption;

    void Form_Load();
    void txtRequestingDoctor_KeyPress(int Index, int& KeyAscii);
    // Runs when the focus leaves either box; always works on the code. Cancel keeps the focus in the box.
    void txtRequestingDoctor_Validate(int Index, bool& Cancel);
    void cmdReqDoc_Click();
    void cmdOption_Click();
    // There is no way to leave without a doctor: Escape and closing do nothing.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Works on the code whichever box is left (`leaving`).
    bool validateCode(int leaving = CodeBox);
    bool lookUpDoctor(const QString& code);
    void keepFocusIn(int Index);
    bool validating_ = false;
};

#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace ui {
class FlexGrid;
}

// A free-text request to rehabilitation medicine for the chart's patient: the requesting doctor and his remarks,
// saved as a waiting request of the admission. The window also lists the admission's rehabilitation requests and
// cancels one the department has not processed yet. It saves by itself; the chart reads nothing back.
class frmPTRequestEntry : public QDialog {
public:
    explicit frmPTRequestEntry(QWidget* parent = nullptr);

    static constexpr int NameBox = 0;
    static constexpr int CodeBox = 1;
    static constexpr int MaxRemarks = 500;

    // Set by the chart before the window is shown; copied into the header when it loads.
    QString PName, AdmMD, AtnMD, ID, Hosp, Room, AdmDate, Bdate, Sex, Age;

    QLineEdit *txtPatient, *txtDoctor1, *txtDoctor2, *txtId, *txtPno, *txtDateAdmitted, *txtDob, *txtRoom, *txtAge,
        *txtSex;
    QGroupBox* fraNewRequest;
    std::array<QLineEdit*, 2> txtRequestingDoctor; // 0 the doctor's name, 1 his code
    QToolButton* cmdReqDoc;
    QPlainTextEdit* txtRemarks;
    QGroupBox* fraList;
    ui::FlexGrid* mshflexList;
    QPushButton* cmdRevoke;
    std::array<QPushButton*, 7> Command1{}; // 0 save, 2 close, 6 refresh

    void Form_Load();
    void txtRequestingDoctor_KeyPress(int Index, int& KeyAscii);
    // Runs when the focus leaves either box; always checks the code. Cancel keeps the focus in the box.
    void txtRequestingDoctor_Validate(int Index, bool& Cancel);
    void cmdReqDoc_Click();
    void Command1_Click(int Index);
    void mshflexList_Click();
    void cmdRevoke_Click();
    // Close asks first; Escape and the title bar's button ask the same.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupRequestGrid();
    void LoadRequestList();
    void ColorRequestRows();
    void SaveRequest();
    void CancelRequest(const QString& requestNum, const QStringList& shown);
    void RefreshList();
    bool CheckDoctor(int leaving);
    bool LookUpDoctor(const QString& code);
    bool validating_ = false;
};

namespace requests {
// Registers "frmPTRequestEntry" with the window registry: the chart's other-departments list opens it.
void RegisterRehabilitationRequest();
} // namespace requests

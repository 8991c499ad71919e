#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class FlexGrid;
}

// A cytology or surgical pathology examination requested for the chart's patient: the specimen, the clinical data
// and the requesting doctor, saved as a waiting request of the admission that the laboratory takes from
// STATION..tbNurseHistopathRequest. The window lists the admission's requests below the entry.
class frmHistopathRequest : public QDialog {
public:
    explicit frmHistopathRequest(QWidget* parent = nullptr);

    static constexpr int MaxSpecimen = 100;
    static constexpr int MaxClinicalData = 500;

    QLineEdit *txtId, *txtPatient;
    std::array<QRadioButton*, 2> optExam{}; // 0 cytology, 1 surgical pathology
    QLineEdit* txtSpecimen;
    QLineEdit* txtDoctorCode;
    QLineEdit* txtDoctorName;
    QPlainTextEdit* txtClinicalData;
    ui::FlexGrid* mshflexList;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    // The admission, whether the window only shows the list, and who requests, as the chart hands them over.
    void showform(const QString& idNum, bool viewOnly, const QString& requestedBy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CheckDoctor();
    void Save();
    void LoadRequests();
    QButtonGroup* exams_ = nullptr;
    QString requestedBy_;
    bool checkingDoctor_ = false;
};

namespace requests {
// Registers "HistopathRequest": the chart's command bar opens it with the admission, False and the nurse's name.
void RegisterHistopathRequest();
} // namespace requests

#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QPlainTextEdit;
class QPushButton;

// "Precautions Entry": the precautions to be taken for the chart's patient, shown, then edited and saved after a
// confirmation and the nurse's validation.
class frmPrecautions : public QDialog {
public:
    explicit frmPrecautions(QWidget* parent = nullptr);

    QPlainTextEdit* txtPrecautions;
    std::array<QPushButton*, 2> cmdBtn; // 0 "Close", 1 "Edit" (then "Save")

    void Form_Load();
    void cmdBtn_Click(int Index);

    void done(int result) override;

private:
    void Save();
    QString stored_; // the precautions on file when the window read them
};
